/*
 * Checks how items of the legacy inventory_table are carried into t_inventory_item. The fixture
 * writes legacy rows through legacyItem, then the tests call CreateInventoryItemTable or
 * CopyLegacyInventory on the shared Data::MainDB and compare what arrived. The state that matters
 * is both tables and the t_app_control record with the key 'inventory_table copied': with the
 * record present a further call copies nothing, so a test that wants a copy after the table was
 * made deletes the record first. Failures come from a trigger or a StatementFault, and a dialog is
 * announced with dialogs.expect before the call.
 */
#include "data/schema/InventoryCarryOver.h"

#include "data/PictureText.h"
#include "data/schema/DatabaseSchema.h"

#include "../OpenDataFixture.h"
#include "StatementFault.h"

#include <QBuffer>

namespace {

// An older document: its items in inventory_table, as the upgrades leave them.
class InventoryCarryOverTest : public OpenDataFixture {
protected:
    void legacyItem(const QString& name, const QByteArray& pic, const QString& category = QStringLiteral("Tools"))
    {
        auto st = Data::MainDB->prepare(QStringLiteral(
            "INSERT INTO inventory_table (item_name, version, mod_time, location, category, categoryID, inventoryID, "
            "count, warranty, alwaysRV, aq_date, value, make, docref1, docrefpath1, note_rtf, pic) "
            "VALUES (?, '277', '2019-05-01 10:00:00', 'RV->Basement', ?, '7', '9', '3', 1, 0, '5/1/2019', 12.5, "
            "'Acme', 'Manual', '/docs/Manual.pdf', 'a note', ?)"));
        ASSERT_TRUE(st);
        st->bindText(0, name);
        st->bindText(1, category);
        st->bindBlob(2, pic);
        st->execute();
        ASSERT_FALSE(Data::MainDB->error()) << Data::MainDB->errorMessage().toStdString();
    }
    qint64 items() { return scalar(QStringLiteral("SELECT count(*) FROM t_inventory_item")).toInt64(); }
    QImage picture()
    {
        // A flat picture without alpha in Format_RGB32: PNG keeps it exactly, and two QImages
        // compare equal only in the same format, which is why the test converts what it reads
        // back.
        QImage p(6, 4, QImage::Format_RGB32);
        p.fill(QColor(200, 20, 90));
        return p;
    }
};

TEST_F(InventoryCarryOverTest, OlderItemsArriveOnceWithTheirPictures)
{
    DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);   // a file without older items: nothing copied
    exec(QStringLiteral("INSERT INTO t_inventory_item (item_name, category) VALUES ('Jack', 'Current')"));
    // The call above has left its record although it had nothing to copy. Without this delete the
    // call after the legacy rows are written would skip them.
    exec(QStringLiteral("DELETE FROM t_app_control WHERE keyfield = 'inventory_table copied'"));
    QByteArray base64;
    {
        QBuffer buffer(&base64);
        buffer.open(QIODevice::WriteOnly);
        picture().save(&buffer, "PNG");
    }
    legacyItem(QStringLiteral("Drill \"pro\" ü"), GlobalModule::PictureToString(picture()));
    // The same picture in a second stored form, the base64 text of its PNG bytes; both forms have
    // to arrive as plain PNG.
    legacyItem(QStringLiteral("Saw"), base64.toBase64());
    // Eleven bytes that begin like a PNG and then break off, so a look at the first bytes is not
    // enough to accept them.
    legacyItem(QStringLiteral("Torn"), QByteArray("\x89PNG broken", 11));
    legacyItem(QStringLiteral("Jack"), QByteArray(), QStringLiteral("Legacy"));
    legacyItem(QStringLiteral("Bare"), QByteArray());

    DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
    // Five legacy rows and one current row give five, not six: the legacy Jack meets the Jack
    // already there and is left out.
    EXPECT_EQ(items(), 5);
    EXPECT_EQ(scalar("SELECT category FROM t_inventory_item WHERE item_name = 'Jack'").toString(),
              QStringLiteral("Current"));
    // In SQLite a NULL operand makes the whole || chain NULL, so one lost column would blank this
    // entire text.
    EXPECT_EQ(scalar("SELECT location || '|' || count || '|' || value || '|' || docrefpath1 || '|' || note_rtf "
                     "FROM t_inventory_item WHERE item_name = 'Saw'")
                  .toString(),
              QStringLiteral("RV->Basement|3|12.5|/docs/Manual.pdf|a note"));
    for (const char* name : {"Drill \"pro\" ü", "Saw"}) {
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT pic FROM t_inventory_item WHERE item_name = ?"));
        st->bindText(0, QString::fromUtf8(name));
        const QByteArray png = st->select().column(0).toBytes();
        EXPECT_TRUE(png.startsWith("\x89PNG")) << name;
        EXPECT_EQ(QImage::fromData(png).convertToFormat(QImage::Format_RGB32), picture()) << name;
    }
    EXPECT_TRUE(scalar("SELECT pic FROM t_inventory_item WHERE item_name = 'Torn'").isNull());
    EXPECT_TRUE(scalar("SELECT pic FROM t_inventory_item WHERE item_name = 'Bare'").isNull());
    EXPECT_EQ(log.lines.filter(QStringLiteral("\"Torn\" could not be read")).size(), 1);
    EXPECT_EQ(log.lines.filter(QStringLiteral("\"Jack\" is kept")).size(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM inventory_table").toInt64(), 5);

    // A second start copies nothing; a deleted item stays deleted.
    exec(QStringLiteral("DELETE FROM t_inventory_item WHERE item_name = 'Saw'"));
    closeData();
    openData();
    DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
    // Five less the deleted Saw. The record, still a single row, keeps the legacy Saw from coming
    // back after the file is opened anew.
    EXPECT_EQ(items(), 4);
    EXPECT_EQ(scalar("SELECT count(*) FROM t_app_control WHERE keyfield = 'inventory_table copied'").toInt64(), 1);
}

TEST_F(InventoryCarryOverTest, AFailedCopyIsUndoneAndTriedAgain)
{
    DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
    exec(QStringLiteral("DELETE FROM t_app_control WHERE keyfield = 'inventory_table copied'"));
    legacyItem(QStringLiteral("Saw"), QByteArray());
    legacyItem(QStringLiteral("Fail"), QByteArray());
    // RAISE(ABORT) takes back just the refused insert. Saw may already be in by then, so the zero
    // count below shows that the copy as a whole was rolled back.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON t_inventory_item WHEN NEW.item_name = 'Fail' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    dialogs.expect(QStringLiteral("refused"));
    DatabaseSchema::CopyLegacyInventory(*Data::MainDB);
    dialogs.verifyAllShown();
    EXPECT_EQ(items(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM t_app_control WHERE keyfield = 'inventory_table copied'").toInt64(), 0);

    exec(QStringLiteral("DROP TRIGGER refuse"));
    DatabaseSchema::CopyLegacyInventory(*Data::MainDB);
    EXPECT_EQ(items(), 2);
}

TEST_F(InventoryCarryOverTest, AColumnListThatCannotBeReadLeavesTheCopyForTheNextStart)
{
    for (const char* list : {"PRAGMA table_info(t_inventory_item)", "PRAGMA table_info(inventory_table)"}) {
        SCOPED_TRACE(list);
        DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
        // The second round finds the rows of the first, so both tables and the record are cleared
        // before the one legacy item is written.
        exec(QStringLiteral("DELETE FROM t_inventory_item"));
        exec(QStringLiteral("DELETE FROM inventory_table"));
        exec(QStringLiteral("DELETE FROM t_app_control WHERE keyfield = 'inventory_table copied'"));
        legacyItem(QStringLiteral("Saw"), QByteArray());
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), list);
            dialogs.expect(QStringLiteral("interrupted"));
            DatabaseSchema::CopyLegacyInventory(*Data::MainDB);
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(items(), 0);
        EXPECT_EQ(scalar("SELECT count(*) FROM t_app_control WHERE keyfield = 'inventory_table copied'").toInt64(), 0);

        DatabaseSchema::CopyLegacyInventory(*Data::MainDB);
        EXPECT_EQ(items(), 1);
    }
}

// Whether the copy was made cannot be read: it is not made again over the
// items the user has deleted since.
TEST_F(InventoryCarryOverTest, AnUnreadRecordOfTheCopyCopiesNothingAgain)
{
    DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
    exec(QStringLiteral("DELETE FROM t_app_control WHERE keyfield = 'inventory_table copied'"));
    legacyItem(QStringLiteral("Saw"), QByteArray());
    legacyItem(QStringLiteral("Drill"), QByteArray());
    DatabaseSchema::CopyLegacyInventory(*Data::MainDB);
    ASSERT_EQ(items(), 2);
    exec(QStringLiteral("DELETE FROM t_inventory_item WHERE item_name = 'Saw'"));
    for (const char* read : {"SELECT count(*) FROM t_app_control", "SELECT name FROM sqlite_master"}) {
        SCOPED_TRACE(read);
        testing_support::StatementFault fault(Data::MainDB->handle(), read);
        // The sqlite_master query is let through once and fails at its next run, while the count
        // on t_app_control fails at its first.
        fault.spareFirst(std::string_view(read).find("sqlite_master") != std::string_view::npos ? 1 : 0);
        DatabaseSchema::CopyLegacyInventory(*Data::MainDB);
        EXPECT_EQ(fault.fired(), 1);
        // Saw is still in inventory_table, so a repeated copy would raise this to 2.
        EXPECT_EQ(items(), 1);
        EXPECT_EQ(scalar("SELECT count(*) FROM t_app_control WHERE keyfield = 'inventory_table copied'").toInt64(), 1);
    }
    DatabaseSchema::CopyLegacyInventory(*Data::MainDB);
    EXPECT_EQ(items(), 1);
}

} // namespace
