// The files beside the database: reading never blocks or floods, writing
// never follows a link, and outside numbers come back inside their range.

#include "platform/ClampedInteger.h"
#include "platform/LocalFiles.h"

#include "TestFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>
#include <sys/stat.h>

namespace {

using platform::SmallFileRead;

// Files are made under paths from the fixture's tempPath, and read back with plain Qt calls so
// that the checks do not lean on the functions under test.
class LocalFilesTest : public testing_support::AppFixture {
protected:
    // The file is closed when f goes out of scope, so the bytes are on disk before the caller uses
    // the path. The check is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A file that cannot be opened reads as empty, so a comparison means something only against
    // text that is not empty.
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(LocalFilesTest, OnlyARegularFileWithinTheLimitIsRead)
{
    const QString regular = write(QStringLiteral("prefs"), "{\"a\":1}");
    // One byte more than the limit of 100 passed to readSmallFile below.
    const QString big = write(QStringLiteral("big"), QByteArray(101, 'x'));
    const QString folder = tempPath(QStringLiteral("folder"));
    QDir().mkpath(folder);
    const QString fifo = tempPath(QStringLiteral("fifo"));
    // The system call takes the path as bytes in the file system's encoding, hence encodeName.
    // Without the pipe the blocking case could not be tried, so a failure ends the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = tempPath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(regular, link));

    struct Case {
        QString path;
        SmallFileRead result;
        QByteArray bytes;
    };
    const Case cases[] = {
        {regular, SmallFileRead::Ok, "{\"a\":1}"},
        {link, SmallFileRead::Ok, "{\"a\":1}"},   // a link to a regular file reads its target
        {tempPath(QStringLiteral("missing")), SmallFileRead::Missing, {}},
        {big, SmallFileRead::TooLarge, {}},
        {folder, SmallFileRead::NotRegular, {}},
        {fifo, SmallFileRead::NotRegular, {}},   // no writer: a blocking open would hang here
        {QStringLiteral("/dev/zero"), SmallFileRead::NotRegular, {}},
    };
    for (const Case& c : cases) {
        // The buffer starts with old content to show that a refused read clears it: a caller must
        // not mistake earlier bytes for the file's.
        QByteArray bytes("left over");
        QString why;
        EXPECT_EQ(platform::readSmallFile(c.path, 100, &bytes, &why), c.result) << c.path.toStdString();
        EXPECT_EQ(bytes, c.bytes) << c.path.toStdString();
        // A missing file is not required to come with a reason, while the other refusals have to
        // give one.
        if (c.result != SmallFileRead::Ok && c.result != SmallFileRead::Missing) {
            EXPECT_FALSE(why.isEmpty()) << c.path.toStdString();
        }
    }
}

TEST_F(LocalFilesTest, ReplacingALinkWritesANewFileAndLeavesItsTargetAlone)
{
    // The link stands where the program is about to write. Opening it for writing in the ordinary
    // way would follow it and overwrite these notes.
    const QString target = write(QStringLiteral("my notes.txt"), "ten years of notes\n");
    const QString place = tempPath(QStringLiteral("wmrl Path.txt"));
    ASSERT_TRUE(QFile::link(target, place));

    ASSERT_TRUE(platform::replaceFile(place, "/data/WendmoorDB.wmrl\n"));

    // The link itself has to be gone. Correct text read from this path would not prove that, since
    // it could have been written through the link into the target.
    EXPECT_FALSE(QFileInfo(place).isSymLink());
    EXPECT_EQ(bytesOf(place), QByteArray("/data/WendmoorDB.wmrl\n"));
    EXPECT_EQ(bytesOf(target), QByteArray("ten years of notes\n"));

    // A regular file is replaced whole; a folder in the place is not touched.
    ASSERT_TRUE(platform::replaceFile(place, "second"));
    EXPECT_EQ(bytesOf(place), QByteArray("second"));
    const QString folder = tempPath(QStringLiteral("a folder"));
    QDir().mkpath(folder);
    QString why;
    // The refusal must be reported with a reason, and the folder must still be there afterwards.
    EXPECT_FALSE(platform::replaceFile(folder, "x", &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(LocalFilesTest, WriteProtectionIsReadFromThePermissionBits)
{
    const QString path = write(QStringLiteral("db.wmrl"), "x");
    EXPECT_FALSE(platform::isWriteProtected(path));
    // Holds for the superuser too, whom the system would let write anyway.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Only the read bits are left, so the answer has to come from the bits and not from trying to
    // open the file.
    EXPECT_TRUE(platform::isWriteProtected(path));
    // A missing file does not count as protected, so a caller cannot use this answer to tell
    // whether the file exists.
    EXPECT_FALSE(platform::isWriteProtected(tempPath(QStringLiteral("missing"))));
}

TEST(ClampedIntegerTest, NumbersComeBackInsideTheRangeAndOthersGiveTheFallback)
{
    const platform::IntegerRange window{-100, 100};
    // Without bounds the range is the whole of qint64, as the rows that expect kMax and kMin show.
    const platform::IntegerRange any{};
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    struct Case {
        QVariant value;
        platform::IntegerRange range;
        qint64 expected;
    };
    // Fractions are cut off, so 99.9 gives 99. Large doubles have to be compared with the range
    // before they are converted, because converting a double that does not fit an integer is
    // undefined in C++. The largest quint64 would turn into -1 if it were simply cast to a signed
    // number. NaN has no place in a range and gives the fallback 7, as do text, booleans and an
    // empty value, even when the text reads "12".
    const Case cases[] = {
        {QVariant(42), window, 42},
        {QVariant(qlonglong(-5000)), window, -100},
        {QVariant(1e300), window, 100},
        {QVariant(-1e300), window, -100},
        {QVariant(99.9), window, 99},
        {QVariant(std::numeric_limits<double>::infinity()), window, 100},
        {QVariant(std::nan("")), window, 7},
        {QVariant(1e300), any, kMax},
        {QVariant(-1e300), any, kMin},
        {QVariant(9.3e18), any, kMax},   // just past the largest 64-bit integer
        {QVariant(qulonglong(std::numeric_limits<quint64>::max())), any, kMax},
        {QVariant(qulonglong(12)), window, 12},
        {QVariant(QStringLiteral("12")), window, 7},
        {QVariant(true), window, 7},
        {QVariant(), window, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::clampedInteger(c.value, c.range, 7), c.expected) << c.value.toString().toStdString();
}

} // namespace
