/*
 * Checks the repair that empties picture columns holding a stray piece of dialog text, for parts
 * found by name and services found by id. The tests fill rows by raw SQL, run BLOBFixPart or
 * BLOBFixService and read the columns back; one calls BLOBFixPicture directly on a row held in
 * memory. Other damage has to stay byte for byte, and a row without the text must not be written
 * at all. Missing rows and database errors are shown through dialogs, while having no database
 * object throws.
 */
#include "data/PictureRepair.h"
#include "data/PictureText.h"
#include "platform/Exceptions.h"

#include "OpenDataFixture.h"

#include <QImage>

namespace {

using namespace GlobalModule;

class PictureRepairTest : public OpenDataFixture {
protected:
    // Sets one picture column of the row with that id to raw bytes.
    void setPic(const QString& table, qint64 id, int column, const QByteArray& bytes)
    {
        // SQL cannot bind table and column names, so these go into the text, while the bytes and
        // the id are bound. A failed ASSERT leaves only this helper, not the test that called it.
        auto st = Data::MainDB->prepare(QStringLiteral("UPDATE %1 SET pic%2 = ? WHERE id = ?").arg(table).arg(column));
        ASSERT_TRUE(st);
        st->bindBlob(0, bytes);
        st->bindInt64(1, id);
        st->execute();
        ASSERT_FALSE(Data::MainDB->error());
    }

    QByteArray pic(const QString& table, qint64 id, int column)
    {
        return scalar(QStringLiteral("SELECT pic%1 FROM %2 WHERE id = %3").arg(column).arg(table).arg(id)).toBytes();
    }
};

TEST_F(PictureRepairTest, OnlyTheOldDialogTextIsClearedAndTheRowStays)
{
    QImage photo(12, 9, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QByteArray png = PictureToString(photo);
    // Damaged in other ways, but not by the old dialog: read as no picture,
    // yet kept as stored.
    const QByteArray kept[] = {png, png.toBase64(), png.left(png.size() / 2), QByteArray("not a picture")};

    struct Case {
        QString table;
        std::function<void()> repair;
    };
    exec(QStringLiteral("INSERT INTO t_parts (id, name) VALUES (7, 'Water Pump')"));
    exec(QStringLiteral("INSERT INTO t_service (id) VALUES (7)"));
    const Case cases[] = {
        {QStringLiteral("t_parts"), [] { BLOBFixPart(QStringLiteral("Water Pump")); }},
        {QStringLiteral("t_service"), [] { BLOBFixService(7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        for (int i = 0; i < 4; ++i)
            setPic(c.table, 7, i + 1, kept[i]);
        // Column 5 holds only the dialog text, column 10 has it behind a complete PNG: finding it
        // anywhere in the bytes is enough to clear the column.
        setPic(c.table, 7, 5, QByteArray("GetSaveFolderItem(filter=\"jpg\")"));
        setPic(c.table, 7, 10, png + "GetSaveFolderItem(filter");
        c.repair();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pic(c.table, 7, i + 1), kept[i]) << "pic" << i + 1;
        EXPECT_TRUE(pic(c.table, 7, 5).isEmpty());
        EXPECT_TRUE(pic(c.table, 7, 10).isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ") + c.table).toInt64(), 1);
        EXPECT_FALSE(Data::MainDB->inTransaction());
        // Column 3 holds the first half of a PNG. It reads as no picture, yet the repair has kept
        // it.
        EXPECT_TRUE(StringToPicture(pic(c.table, 7, 3)).isNull());
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(PictureRepairTest, RowsWithoutTheOldTextAreNotWritten)
{
    exec(QStringLiteral("INSERT INTO t_parts (id, name, pic2) VALUES (3, 'Fan', x'00ff')"));
    exec(QStringLiteral("CREATE TABLE writes (id integer)"));
    // The trigger notes each updated row, so even an UPDATE that put back the same values would be
    // counted.
    exec(QStringLiteral("CREATE TRIGGER count_writes AFTER UPDATE ON t_parts BEGIN INSERT INTO writes VALUES (new.id); END"));
    BLOBFixPart(QStringLiteral("Fan"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM writes")).toInt64(), 0);
    EXPECT_FALSE(Data::MainDB->inTransaction());
}

TEST_F(PictureRepairTest, ColumnsAreMarkedOnceForWriting)
{
    PictureRow row;
    row.row = platform::RecordSet({QStringLiteral("pic1"), QStringLiteral("pic2")},
                                  {platform::DbValue::blob("..GetSaveFolderItem(filter.."), platform::DbValue::blob("ok")});
    BLOBFixPicture(row, QStringLiteral("pic1"));
    BLOBFixPicture(row, QStringLiteral("pic2"));
    // Neither the other spelling nor the repeated call may add a second entry to cleared, and pic2
    // without the text adds none.
    BLOBFixPicture(row, QStringLiteral("PIC1"));
    BLOBFixPicture(row, QStringLiteral("pic1"));
    EXPECT_EQ(row.cleared, QStringList{QStringLiteral("pic1")});
}

TEST_F(PictureRepairTest, MissingRowsAndFailuresAreReported)
{
    dialogs.expect(QStringLiteral("Error updating Component record=GlobalModule.BLOBFixPart"));
    BLOBFixPart(QStringLiteral(" Water Pump"));
    dialogs.expect(QStringLiteral("Error updating Service record=GlobalModule.BLOBFixService"));
    BLOBFixService(99);
    EXPECT_EQ(dialogs.shownTexts()[0], QStringLiteral("Error updating Component record=GlobalModule.BLOBFixPart"));

    // Without the table the statement itself fails, which gives another message than a row that is
    // not found.
    exec(QStringLiteral("DROP TABLE t_service"));
    dialogs.expect(QStringLiteral("Database Error: "));
    BLOBFixService(1);
    EXPECT_TRUE(dialogs.shownTexts().last().contains(QStringLiteral("GlobalModule.BLOBFixService")));
    EXPECT_FALSE(Data::MainDB->inTransaction());

    Data::CloseDB();
    // This has to stay at the end, since the checks above use MainDB. With the pointer empty, the
    // repair throws instead of showing a message.
    Data::MainDB.reset();
    EXPECT_THROW(BLOBFixPart(QStringLiteral("Fan")), platform::NilObjectException);
}

} // namespace
