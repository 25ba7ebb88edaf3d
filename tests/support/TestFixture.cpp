/*
 * Gives a test its own data, config and home folders inside one temporary folder and hands the
 * fixture's scripted objects to the program's seams, then checks them and resets the seams
 * afterwards. The support and database paths follow from those variables, so they hold only once
 * the setup has run.
 */
#include "TestFixture.h"

#include <QDir>
#include <QStandardPaths>

namespace testing_support {

void AppFixture::SetUp()
{
    ASSERT_TRUE(tmp.isValid());
    qputenv("XDG_DATA_HOME", tmp.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", tmp.filePath(QStringLiteral("config")).toUtf8());
    qputenv("HOME", tmp.path().toUtf8());
    auto& s = platform::seams();
    s.dialogs = &dialogs;
    s.files = &files;
    s.opener = &opener;
    s.log = &log;
    s.clock = &clock;
    s.quitter = &quitter;
    s.beeper = &beeper;
    printer.folder = tmp.path();
    s.printer = &printer;
    s.http = &http;
    s.progress = &progress;
}

void AppFixture::TearDown()
{
    dialogs.verifyAllShown();
    EXPECT_FALSE(progress.open_) << "a progress window was left open";
    // The seams point at members of this fixture, so they are reset before those members are
    // destroyed.
    platform::seams() = platform::Seams{};
}

QString AppFixture::tempPath(const QString& name) const
{
    return tmp.filePath(name);
}

QString AppFixture::supportFolder() const
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir;
}

QString AppFixture::databasePath() const
{
    return QDir(supportFolder()).filePath(QStringLiteral("WendmoorDB.wmrl"));
}

} // namespace testing_support
