// Opening the shared connection, registering the record classes on it and
// closing it again.

#include "RecordClasses.h"
#include "RecordsFixture.h"

#include "data/activerecord/ZRB_ActiveRecord.h"
#include "data/records/inventory_table.h"

#include <QFile>
#include <QFileInfo>

namespace {

using records_test::RecordClass;
using records_test::recordClasses;
using records_test::RecordsFixture;

// Starts from the connection that the records fixture has prepared. The mappings live in the
// shared ActiveRecord context and not in the connection, so closing the database is not enough to
// start afresh: a test clears them itself before it checks what OpenDB registers.
class OpenDBTest : public RecordsFixture {
protected:
    // Forgets every record class's mapping, as at program start.
    static void forgetMappings()
    {
        for (const RecordClass& rc : recordClasses())
            ZRB_ActiveRecord::GetContext().TableInfo_Set(rc.cls, nullptr);
    }
    static bool mapped(const RecordClass& rc)
    {
        return ZRB_ActiveRecord::GetContext().TableInfo_Get(rc.cls) != nullptr;
    }
};

TEST_F(OpenDBTest, OpensTheFileAndRegistersEveryClassButTheOldInventory)
{
    // Holding on to the old connection keeps its address in use, so the comparison below cannot
    // mistake a new object for it.
    const auto prepared = Data::MainDB;
    Data::CloseDB();
    forgetMappings();

    ASSERT_TRUE(Data::OpenDB(databasePath()));
    ASSERT_TRUE(Data::MainDB);
    EXPECT_NE(Data::MainDB, prepared);
    EXPECT_TRUE(Data::MainDB->isConnected());
    EXPECT_EQ(Data::MainDB->databaseFile(), databasePath());

    int registered = 0;
    for (const RecordClass& rc : recordClasses()) {
        SCOPED_TRACE(rc.table.toStdString());
        // Checks both directions: classes marked for registration are mapped, and the one that is
        // not marked stays unmapped.
        EXPECT_EQ(mapped(rc), rc.registeredAtOpen);
        if (mapped(rc)) {
            ++registered;
            EXPECT_EQ(ZRB_ActiveRecord::GetContext().TableInfo_Get(rc.cls)->sTableName, rc.table);
        }
    }
    // The list has 39 classes, and inventory_table is the one not registered at open.
    EXPECT_EQ(registered, 38);

    // The old inventory class is mapped onto its table on first use.
    Data::inventory_table item;
    item.sitem_name = QStringLiteral("Fire extinguisher");
    item.Save();
    const auto items = Data::inventory_table::List();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->sitem_name, QStringLiteral("Fire extinguisher"));
    EXPECT_EQ(ZRB_ActiveRecord::GetContext().TableInfo_Get(&Data::inventory_table::staticClassInfo())->sTableName,
              QStringLiteral("inventory_table"));
}

TEST_F(OpenDBTest, AFileThatCannotBeOpenedLeavesTheConnectionAsItWas)
{
    const QString garbage = tempPath(QStringLiteral("notes.wmrl"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4,096 bytes of the letter x: a file that exists but has no SQLite header.
        f.write(QByteArray(4096, 'x'));
    }
    struct Case {
        const char* what;
        QString file;
        bool exists;
    };
    const Case cases[] = {
        {"missing file", tempPath(QStringLiteral("missing.wmrl")), false},
        {"not a database", garbage, true},
    };
    const auto before = Data::MainDB;
    // With the mappings cleared first, any found after the loop would have come from a failed
    // open.
    forgetMappings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Data::OpenDB(c.file));
        EXPECT_EQ(Data::MainDB, before);
        EXPECT_TRUE(Data::MainDB->isConnected());
        EXPECT_EQ(QFileInfo::exists(c.file), c.exists);
    }
    // a missing file is not made, a foreign one not touched
    EXPECT_EQ(QFileInfo(garbage).size(), 4096);
    for (const RecordClass& rc : recordClasses())
        EXPECT_FALSE(mapped(rc)) << rc.table.toStdString();
    // A failed open is told by the result alone, without a log line or a box, so informing the
    // user is left to the caller.
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(OpenDBTest, CloseDBClosesAndKeepsTheReferenceAndCanBeRepeated)
{
    const auto open = Data::MainDB;
    Data::CloseDB();
    // The reference stays set after closing, so a non-null MainDB does not mean an open database;
    // isConnected has to be asked.
    EXPECT_EQ(Data::MainDB, open);
    EXPECT_FALSE(Data::MainDB->isConnected());
    Data::CloseDB();
    EXPECT_FALSE(Data::MainDB->isConnected());

    Data::MainDB.reset();
    Data::CloseDB();   // nothing opened yet
    EXPECT_FALSE(Data::MainDB);
}

} // namespace
