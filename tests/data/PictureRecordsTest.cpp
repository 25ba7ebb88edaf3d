/*
 * Runs the picture store against an open test database and checks both what its calls return and
 * what the rows of t_picture277 hold afterwards. The tests write and read through the store's own
 * functions, then look at the columns with raw SQL through the fixture's scalar and exec. Messages
 * for the user are announced to dialogs before the call that shows them, and log.lines collects
 * what was logged, so a failed write can be checked for its result, its message, its log entry and
 * a transaction left open. The last two tests need no database: they cover name and size texts and
 * the shell form of document paths.
 */
#include "data/PictureRecords.h"

#include "data/DocumentPaths.h"
#include "data/PictureText.h"

#include "OpenDataFixture.h"
#include "StatementFault.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace PictureRecords;

// A picture of one colour. Another colour gives other PNG bytes, which is how the update tests
// tell the new data from the old.
QImage filled(int w, int h, QColor c = Qt::darkCyan)
{
    QImage p(w, h, QImage::Format_RGB32);
    p.fill(c);
    return p;
}

class PictureRecordsTest : public OpenDataFixture {
protected:
    // The condition is pasted into the SQL as it stands, so it must be a valid expression; the
    // default 1 is true for each row and counts the whole table.
    qint64 count(const QString& where = QStringLiteral("1"))
    {
        return scalar(QStringLiteral("SELECT count(*) FROM t_picture277 WHERE ") + where).toInt64();
    }
};

TEST_F(PictureRecordsTest, EachKindStoresUnderItsOwnWordAndListsOnlyItsOwnPictures)
{
    // The same bytes go into each row, so only kind, owner id, name and picture id can tell the
    // rows apart.
    const QByteArray png = GlobalModule::PictureToString(filled(8, 6));
    const qint64 a = AddPicRecord(Owner::Component, 7, QStringLiteral("front"), png);
    const qint64 b = AddPicRecord(Owner::Enhancement, 7, QStringLiteral("solar"), png);
    const qint64 c = AddPicRecord(Owner::Service, 7, QStringLiteral("invoice"), png);
    // Added after the enhancement and service pictures, so the component list has to skip the rows
    // between a and d and still give them in the order they were stored.
    const qint64 d = AddPicRecord(Owner::Component, 7, QStringLiteral("rear"), png);
    // Same kind but another owner id: it must not turn up in the list for 7.
    AddPicRecord(Owner::Component, 8, QStringLiteral("other"), png);
    ASSERT_GT(a, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT owner FROM t_picture277 WHERE id = %1").arg(b)).toString(), "enha");

    const std::vector<Picture> parts = OwnerPictures(Owner::Component, 7);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].id, a);
    EXPECT_EQ(parts[0].name, "front");
    EXPECT_EQ(parts[0].data, png);
    EXPECT_EQ(parts[1].id, d);
    ASSERT_EQ(OwnerPictures(Owner::Service, 7).size(), 1u);
    EXPECT_EQ(OwnerPictures(Owner::Service, 7)[0].id, c);
    // Id 0, no record shown, lists what a file holds under 0, of its own
    // word only; a negative id lists nothing.
    exec(QStringLiteral("INSERT INTO t_picture277 (owner, ownerid, picturename, picturedata) "
                        "VALUES ('serv', 0, 'loose', 'x'), ('serv', -1, 'stray', 'x')"));
    // Both rows had to go in by raw SQL, since AddPicRecord returns 0 and stores nothing for the
    // owner ids 0 and -1.
    ASSERT_EQ(OwnerPictures(Owner::Service, 0).size(), 1u);
    EXPECT_EQ(OwnerPictures(Owner::Service, 0)[0].name, "loose");
    EXPECT_TRUE(OwnerPictures(Owner::Component, 0).empty());
    EXPECT_TRUE(OwnerPictures(Owner::Service, -1).empty());

    // Components and enhancements carry version and an empty note; services
    // leave both empty, as the earlier versions did.
    EXPECT_EQ(scalar(QStringLiteral("SELECT version FROM t_picture277 WHERE id = %1").arg(a)).toInt64(), 277);
    EXPECT_EQ(scalar(QStringLiteral("SELECT note FROM t_picture277 WHERE id = %1").arg(a)).toString(), "");
    EXPECT_TRUE(scalar(QStringLiteral("SELECT version FROM t_picture277 WHERE id = %1").arg(c)).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT note FROM t_picture277 WHERE id = %1").arg(c)).isNull());
    // This is the time of the fixture's clock, not of the machine, so the text can be compared
    // exactly.
    EXPECT_EQ(scalar(QStringLiteral("SELECT created FROM t_picture277 WHERE id = %1").arg(c)).toString(),
              "2026-03-14 09:26:53");
}

// A read that fails finds nothing and is logged in the database's words
// alone, for every gallery.
TEST_F(PictureRecordsTest, AFailedReadFindsNothingAndLogsTheDatabasesWords)
{
    const QByteArray png = GlobalModule::PictureToString(filled(8, 6));
    // The component list and the name lookup would find this picture if their reads worked, so an
    // empty answer from them comes from the failure and not from an empty table.
    const qint64 id = AddPicRecord(Owner::Component, 7, QStringLiteral("front"), png);
    ASSERT_GT(id, 0);
    expectEachFailedReadLoggedAlone({
        {"component list", [&] { return OwnerPictures(Owner::Component, 7).empty(); }},
        {"enhancement list", [&] { return OwnerPictures(Owner::Enhancement, 7).empty(); }},
        {"service list", [&] { return OwnerPictures(Owner::Service, 7).empty(); }},
        {"name and note", [&] { return !FindNameAndNote(Owner::Component, 7, id).has_value(); }},
    });
}

TEST_F(PictureRecordsTest, NothingIsStoredForAnOwnerWithoutAnId)
{
    // 0 stands for nothing stored; elsewhere in these tests an id above 0 is taken as success.
    EXPECT_EQ(AddPicRecord(Owner::Service, 0, QStringLiteral("x"), GlobalModule::PictureToString(filled(4, 4))), 0);
    EXPECT_EQ(AddPicRecord(Owner::Component, -1, QStringLiteral("x"), GlobalModule::PictureToString(filled(4, 4))), 0);
    // Owner id 3 is usable, so the missing picture bytes alone are the reason for this refusal.
    EXPECT_EQ(AddPicRecord(Owner::Component, 3, QStringLiteral("x"), QByteArray()), 0);
    EXPECT_EQ(count(), 0);
}

TEST_F(PictureRecordsTest, UpdatesKeepCreatedAndTouchOnlyTheirColumns)
{
    const QByteArray first = GlobalModule::PictureToString(filled(4, 4));
    const QByteArray second = GlobalModule::PictureToString(filled(4, 4, Qt::red));
    const qint64 part = AddPicRecord(Owner::Component, 5, QStringLiteral("a"), first);
    const qint64 serv = AddPicRecord(Owner::Service, 5, QStringLiteral("b"), first);
    // The clock moves on only after both rows exist. An update that rewrote created would then
    // show 2026-03-16 instead of 2026-03-14, and modified must show the later day.
    clock.time = clock.time.addDays(2);

    ASSERT_TRUE(ImageUpdatePicRecord(Owner::Component, 5, part, QStringLiteral("a2"), second, QStringLiteral("n")));
    ASSERT_TRUE(ImageUpdatePicRecord(Owner::Service, 5, serv, QStringLiteral("b2"), second, QStringLiteral("n")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT created FROM t_picture277 WHERE id = %1").arg(part)).toString(),
              "2026-03-14 09:26:53");
    EXPECT_EQ(scalar(QStringLiteral("SELECT modified FROM t_picture277 WHERE id = %1").arg(part)).toString(),
              "2026-03-16 09:26:53");
    EXPECT_EQ(scalar(QStringLiteral("SELECT note FROM t_picture277 WHERE id = %1").arg(part)).toString(), "n");
    EXPECT_EQ(scalar(QStringLiteral("SELECT picturedata FROM t_picture277 WHERE id = %1").arg(serv)).toBytes(),
              second);
    EXPECT_EQ(scalar(QStringLiteral("SELECT picturename FROM t_picture277 WHERE id = %1").arg(serv)).toString(),
              "b2");
    // The update was given the note "n" as well, but a service picture's note column stays NULL.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT note FROM t_picture277 WHERE id = %1").arg(serv)).isNull());

    // A picture that is gone: nothing written; services say so.
    EXPECT_FALSE(ImageUpdatePicRecord(Owner::Component, 5, 999, QStringLiteral("x"), second, QString()));
    // Announced only now because the component update above returns false without a message, while
    // the service update below shows this one. No row has the id 999.
    dialogs.expect(QStringLiteral("Error updating t_picture277 record=ServiceContainerControl.ImageUpdatePicRecord"));
    EXPECT_FALSE(ImageUpdatePicRecord(Owner::Service, 5, 999, QStringLiteral("x"), second, QString()));
    // An update that finds no row must not turn into an insert, so just the two original pictures
    // remain.
    EXPECT_EQ(count(), 2);
}

// Picture ids are reused: the id of a picture that went with its record may
// since be another record's picture, which a rename, a turn or a remove of
// the gone picture must leave as it is, and whose name and note are not the
// gone picture's.
TEST_F(PictureRecordsTest, AWriteForOneRecordsPictureNeverReachesAnothersOfTheSameId)
{
    const QByteArray first = GlobalModule::PictureToString(filled(4, 4));
    const QByteArray second = GlobalModule::PictureToString(filled(4, 4, Qt::red));
    const qint64 id = AddPicRecord(Owner::Component, 5, QStringLiteral("theirs"), first);
    ASSERT_GT(id, 0);
    // Each case gets one part of the key wrong: the first has the right kind but owner id 6
    // instead of 5, the other two have owner id 5 but the wrong kind. The picture id is right in
    // each of them, so a write that went by the id alone would hit the component's row.
    const struct {
        Owner owner;
        qint64 ownerId;
        const char* message;   // nullptr: nothing shown
    } cases[] = {
        {Owner::Component, 6, nullptr},
        {Owner::Enhancement, 5, nullptr},
        {Owner::Service, 5, "Error updating t_picture277 record=ServiceContainerControl.ImageUpdatePicRecord"},
    };
    for (const auto& c : cases) {
        if (c.message)
            dialogs.expect(QString::fromLatin1(c.message));
        EXPECT_FALSE(ImageUpdatePicRecord(c.owner, c.ownerId, id, QStringLiteral("mine"), second, QStringLiteral("n")))
            << c.ownerId;
        // The result is not looked at; what counts is that the row is still there, which the count
        // and the stored bytes show below.
        ImagePicDelete(c.owner, c.ownerId, id);
        dialogs.verifyAllShown();
        EXPECT_EQ(count(), 1) << c.ownerId;
        EXPECT_FALSE(FindNameAndNote(c.owner, c.ownerId, id)) << c.ownerId;
        EXPECT_EQ(FindNameAndNote(Owner::Component, 5, id)->name, QStringLiteral("theirs")) << c.ownerId;
        EXPECT_EQ(scalar(QStringLiteral("SELECT picturedata FROM t_picture277 WHERE id = %1").arg(id)).toBytes(), first);
        // Checked in each round, because a transaction left open by a refused write would carry
        // over into the next case.
        EXPECT_FALSE(Data::MainDB->inTransaction());
    }
}

TEST_F(PictureRecordsTest, HostileNamesAreStoredAsTheyAre)
{
    // Pasted into the SQL text, the quote and bracket would close a value list and the rest would
    // drop the table. The accented letter also takes the name beyond ASCII. It has to come back
    // character for character.
    const QString name = QStringLiteral("x'); DROP TABLE t_picture277; --\u00e9");
    const qint64 id = AddPicRecord(Owner::Service, 2, name, GlobalModule::PictureToString(filled(3, 3)));
    ASSERT_GT(id, 0);
    EXPECT_EQ(FindNameAndNote(Owner::Service, 2, id)->name, name);
    ASSERT_TRUE(ImagePicDelete(Owner::Service, 2, id));
    EXPECT_FALSE(FindNameAndNote(Owner::Service, 2, id).has_value());
    EXPECT_EQ(count(), 0);
}

TEST_F(PictureRecordsTest, AFailedWriteIsReportedAndLeavesNoRow)
{
    // The trigger lets the database itself refuse the insert. In SQLite, RAISE(ABORT) undoes only
    // the failing statement and leaves an open transaction open, so the check at the end of this
    // test shows that the store has ended its own.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON t_picture277 BEGIN SELECT RAISE(ABORT, 'full'); END"));
    dialogs.expect(QStringLiteral("ServiceContainerControl.AddPicRecord"));
    EXPECT_EQ(AddPicRecord(Owner::Service, 4, QStringLiteral("x"), GlobalModule::PictureToString(filled(3, 3))), 0);
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(Data::MainDB->inTransaction());
}

// A service picture's delete looks the picture up first: each failing
// statement has its own message, and the picture stays.
TEST_F(PictureRecordsTest, AFailedServiceDeleteNamesTheStepThatFailed)
{
    const struct {
        const char* failing;   // the statement that fails
        const char* message;   // the start of what the user is shown
    } cases[] = {
        {"SELECT", "Database Error: "},
        {"DELETE", "Could not delete t_picture277 data: "},
    };
    // One picture serves both rounds: a failed delete must keep it, so the second round still has
    // something to look up and delete.
    const qint64 id = AddPicRecord(Owner::Service, 2, QStringLiteral("x"), GlobalModule::PictureToString(filled(3, 3)));
    ASSERT_GT(id, 0);
    for (const auto& c : cases) {
        // Made inside the loop, so the fault of one round is destroyed before the next round sets
        // up its own.
        testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
        dialogs.expect(QString::fromLatin1(c.message));
        EXPECT_FALSE(ImagePicDelete(Owner::Service, 2, id)) << c.failing;
        dialogs.verifyAllShown();
        EXPECT_EQ(count(), 1) << c.failing;
        EXPECT_FALSE(Data::MainDB->inTransaction());
    }
}

// A component or enhancement picture that cannot be written is logged
// under its gallery's routine as well as shown; a service picture's is
// shown only.
TEST_F(PictureRecordsTest, AFailedGalleryWriteIsLoggedForComponentsAndEnhancements)
{
    const QByteArray png = GlobalModule::PictureToString(filled(3, 3));
    const qint64 part = AddPicRecord(Owner::Component, 2, QStringLiteral("a"), png);
    ASSERT_GT(part, 0);
    const struct {
        Owner owner;
        const char* failing;
        // True if the write went through; for an insert that means an id above 0. The lambdas hold
        // part and png by reference, so they can only be run while this test's variables exist.
        std::function<bool()> write;
        const char* logged;   // nullptr: nothing logged
    } cases[] = {
        {Owner::Component, "INSERT", [&] { return AddPicRecord(Owner::Component, 2, QStringLiteral("b"), png) > 0; },
         "ImageContainerControl.AddPicRecord "},
        {Owner::Enhancement, "INSERT", [&] { return AddPicRecord(Owner::Enhancement, 2, QStringLiteral("b"), png) > 0; },
         "ccEnhImages.AddPicRecord "},
        {Owner::Component, "UPDATE",
         [&] { return ImageUpdatePicRecord(Owner::Component, 2, part, QStringLiteral("c"), png, QString()); },
         "ImageContainerControl.ImageUpdatePicRecord "},
        {Owner::Component, "DELETE", [&] { return ImagePicDelete(Owner::Component, 2, part); },
         "ImageContainerControl.ImagePicDelete "},
        {Owner::Service, "INSERT", [&] { return AddPicRecord(Owner::Service, 2, QStringLiteral("b"), png) > 0; },
         nullptr},
    };
    for (const auto& c : cases) {
        // Emptied in each round, so that the size check below counts only what this write logged.
        log.lines.clear();
        testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
        dialogs.expect(QStringLiteral("Database Error: "));
        EXPECT_FALSE(c.write()) << c.failing;
        dialogs.verifyAllShown();
        if (c.logged) {
            // An ASSERT, because the next line reads the first entry and must not run on an empty
            // list.
            ASSERT_EQ(log.lines.size(), 1) << c.logged;
            EXPECT_TRUE(log.lines[0].startsWith(QLatin1String(c.logged))) << log.lines[0].toStdString();
        } else {
            EXPECT_TRUE(log.lines.isEmpty());
        }
    }
    // Only the picture stored at the start is left: the refused inserts added nothing, and the
    // refused delete did not take it away.
    EXPECT_EQ(count(), 1);
}

TEST(PictureRecordsHelpers, NamesAndSizes)
{
    EXPECT_EQ(PictureName(QStringLiteral("IMG_0412.JPG")), "IMG_0412");
    // The name ends at the first dot, not the last, so "axle" is lost as well. In the same way a
    // name that starts with a dot comes out empty, while one without a dot gives kNoName.
    EXPECT_EQ(PictureName(QStringLiteral("front.axle.png")), "front");
    EXPECT_EQ(PictureName(QStringLiteral("README")), kNoName);
    EXPECT_EQ(PictureName(QStringLiteral(".hidden.png")), "");
    // Sizes are whole units of 1024 bytes, rounded down: 2047 / 1024 gives 1, and 1 to 1023 bytes
    // still show "0k". Only a size of 0 gives an empty text.
    const std::pair<qint64, const char*> sizes[] = {{0, ""}, {1, "0k"}, {1023, "0k"}, {1024, "1k"},
                                                    {2047, "1k"}, {2048, "2k"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(SizeText(bytes), text) << bytes;
}

TEST(DocumentPathsTest, ShellFormRoundTripsHostilePaths)
{
    // Blanks, quotes and other characters a shell would act on, line breaks, letters beyond ASCII,
    // and a backslash. The last one needs the escape character itself to be escaped: otherwise
    // "back\slash" would be read back as "backslash".
    const QString paths[] = {
        QStringLiteral("/home/me/My Documents/manual.pdf"),
        QStringLiteral("/tmp/a'b\"c$HOME;rm -rf ~|&<>()[]{}*?!#`^,=.pdf"),
        QStringLiteral("/tmp/line\nbreak\ttab.pdf"),
        QStringLiteral("/tmp/\u00c4rger \u65e5\u672c.pdf"),
        QStringLiteral("/tmp/back\\slash.pdf"),
    };
    // NativePath gives an optional, and an empty one never equals a path, so a refused path fails
    // this check too.
    for (const QString& p : paths)
        EXPECT_EQ(DocumentPaths::NativePath(DocumentPaths::ShellPath(p)), p) << p.toStdString();
    EXPECT_EQ(DocumentPaths::ShellPath(QStringLiteral("/a b/c")), "/a\\ b/c");
    // Stored by earlier versions: only blanks escaped.
    EXPECT_EQ(DocumentPaths::NativePath(QStringLiteral("/Users/x/Tire\\ Manual.pdf")), "/Users/x/Tire Manual.pdf");
    EXPECT_FALSE(DocumentPaths::NativePath(QString()).has_value());
    EXPECT_FALSE(DocumentPaths::NativePath(QStringLiteral("relative/file.pdf")).has_value());
    // A path handed to the system ends at its first zero character, so this one would quietly name
    // "/a"; it is refused instead.
    EXPECT_FALSE(DocumentPaths::NativePath(QStringLiteral("/a") + QChar(0) + QStringLiteral("b")).has_value());
}

} // namespace
