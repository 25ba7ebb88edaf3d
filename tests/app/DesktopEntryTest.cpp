// What `cmake --install` puts on the desktop: the menu entry, the icon and
// the file type of the databases, installed into a folder of the test's own,
// and the desktop's caches it brings up to date.

#include "app/AboutWindow.h"
#include "app/WendmoorApplication.h"
#include "shared/EmbeddedPictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs a program with its arguments (no shell); its output, or why it failed.
std::pair<int, QString> run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(60000))
        return {-1, p.errorString()};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

class DesktopEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefix.isValid());
        const auto [code, output] =
            run(QStringLiteral(WM_CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(WM_BUILD_DIR),
                                                    QStringLiteral("--prefix"), prefix.path(),
                                                    QStringLiteral("--component"), QStringLiteral("desktop")});
        ASSERT_EQ(code, 0) << output.toStdString();
    }

    QString installed(const QString& relative) const { return QDir(prefix.path()).filePath(relative); }

    QTemporaryDir prefix;
};

TEST_F(DesktopEntryTest, InstallsTheEntryTheIconAndTheDatabaseFileType)
{
    QFile entry(installed(QStringLiteral("share/applications/wendmoor.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    for (const char* line : {"Exec=wendmoor\n", "Icon=wendmoor\n", "Name=Wendmoor\n", "Type=Application\n"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
    EXPECT_EQ(QImage(installed(QStringLiteral("share/pixmaps/wendmoor.png"))).size(), QSize(160, 160));
    ASSERT_TRUE(QFile::exists(installed(QStringLiteral("share/mime/packages/wendmoor.xml"))));
}

// Icon themes find the icon under icons/hicolor, one picture for each of the
// theme's usual sizes, each drawn at its size.
TEST_F(DesktopEntryTest, TheIconThemeHasTheIconAtEachUsualSize)
{
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(side);
        const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/wendmoor.png").arg(side)));
        EXPECT_EQ(icon.size(), QSize(side, side));
        EXPECT_TRUE(icon.hasAlphaChannel());
    }
}

// The install brings the desktop's caches up to date with each tool that is
// there: ".wmrl" is known at once, and so are the entry and the icon.
TEST_F(DesktopEntryTest, TheInstallUpdatesTheCachesWhoseToolsAreThere)
{
    struct Cache {
        const char* tool;
        const char* file;
        const char* holds;   // a line of it, or null
    };
    const Cache caches[] = {
        {"update-mime-database", "share/mime/globs2", "application/x-wendmoor-database:*.wmrl"},
        {"update-desktop-database", "share/applications/mimeinfo.cache", nullptr},
        {"gtk-update-icon-cache", "share/icons/hicolor/icon-theme.cache", nullptr},
    };
    int found = 0;
    for (const Cache& c : caches) {
        SCOPED_TRACE(c.tool);
        if (QStandardPaths::findExecutable(QString::fromLatin1(c.tool)).isEmpty()) {
            EXPECT_FALSE(QFile::exists(installed(QString::fromLatin1(c.file))));
            continue;
        }
        ++found;
        QFile cache(installed(QString::fromLatin1(c.file)));
        ASSERT_TRUE(cache.open(QIODevice::ReadOnly)) << c.file;
        if (c.holds) {
            EXPECT_TRUE(QString::fromUtf8(cache.readAll()).contains(QLatin1String(c.holds)));
        }
    }
    if (found == 0)
        GTEST_SKIP() << "none of the cache tools is installed";
}

// A staged install, as for a package, leaves the caches to the package.
TEST(StagedDesktopInstallTest, LeavesTheCachesAlone)
{
    QTemporaryDir stage;
    ASSERT_TRUE(stage.isValid());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), stage.path());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(WM_CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(WM_BUILD_DIR),
                                               QStringLiteral("--prefix"), QStringLiteral("/usr"),
                                               QStringLiteral("--component"), QStringLiteral("desktop")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    const QDir share(stage.path() + QStringLiteral("/usr/share"));
    EXPECT_TRUE(share.exists(QStringLiteral("mime/packages/wendmoor.xml")));
    EXPECT_TRUE(share.exists(QStringLiteral("icons/hicolor/48x48/apps/wendmoor.png")));
    EXPECT_FALSE(share.exists(QStringLiteral("mime/globs2")));
    EXPECT_FALSE(share.exists(QStringLiteral("icons/hicolor/icon-theme.cache")));
}

TEST_F(DesktopEntryTest, TheEntryPassesDesktopFileValidate)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    const auto [code, output] = run(validator, {installed(QStringLiteral("share/applications/wendmoor.desktop"))});
    EXPECT_EQ(code, 0) << output.toStdString();
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
}

TEST(ProgramIconTest, TheWindowsShowTheProgramsIconAndTheTaskbarFindsItsEntry)
{
    WendmoorApplication::UseProgramIcon();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("wendmoor"));
    AboutWindow* about = AboutWindow::Get();
    const QImage shown = about->windowIcon().pixmap(QSize(160, 160)).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, EmbeddedPictures::AboutLogo()->convertToFormat(QImage::Format_ARGB32));
    about->close();
    QWidget window;
    EXPECT_FALSE(window.windowIcon().isNull());
}

} // namespace
