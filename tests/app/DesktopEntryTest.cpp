// What `cmake --install` puts on the desktop: the menu entry, the icon and
// the file type of the databases, installed into a folder of the test's own.

#include "app/AboutWindow.h"
#include "app/EmbeddedPictures.h"
#include "app/WendmoorApplication.h"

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

    // The shared MIME database, built from the installed type, knows ".wmrl".
    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (updater.isEmpty())
        return;
    const auto [code, output] = run(updater, {installed(QStringLiteral("share/mime"))});
    ASSERT_EQ(code, 0) << output.toStdString();
    QFile globs(installed(QStringLiteral("share/mime/globs2")));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(globs.readAll()).contains(QStringLiteral("application/x-wendmoor-database:*.wmrl")));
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
