/*
 * Tests the update check from its rules up to the windows it opens. The first tests hand version
 * texts and whole feeds straight to the parsing and judging functions. Later ones run checks
 * through HTTP, over a socket to a small local server or from queued answers, and look at windows,
 * dialogs, log lines and stored preferences. Those tests share the updater's global site address,
 * executable path and user flag, which their fixture sets up and puts back. Answers arrive through
 * the event loop, so a test must keep it running while it waits.
 */
#include "AppFixture.h"

#include "app/App.h"
#include "app/Preferences.h"
#include "app/UpdateWindow.h"
#include "app/Updater.h"
#include "app/WhatsNewWindow.h"
#include "platform/QtHttp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QElapsedTimer>

#include <algorithm>

namespace {

using namespace Updater;

// Runs the event loop until `done` holds or the time is up.
bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    // The condition is tested before any events are run, so one that already holds returns at
    // once. It is tested again at the end, so a change made in the last round still counts. The
    // limit of 20 ms on a round keeps the elapsed time checked often.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(UpdaterVersions, OrderAndSkipRules)
{
    // The parts compare as numbers; as text, 4.10.0 would sort before 4.9.0.
    EXPECT_TRUE(IsOlder(*ReadVersion("4.9.0"), *ReadVersion("4.10.0")));
    EXPECT_FALSE(IsOlder(*ReadVersion("4.10.0"), *ReadVersion("4.9.0")));
    EXPECT_FALSE(IsOlder(*ReadVersion("4.0.0"), *ReadVersion("4.0.0")));
    // The build decides between equal versions alone: 1800 is newer than 1792 under 4.0.0, while
    // build 9999 of 3.9.9 is still older than build 1 of 4.0.0.
    EXPECT_TRUE(IsOlder(*ReadVersion("4.0.0"), 1792, *ReadVersion("4.0.0"), 1800));
    EXPECT_FALSE(IsOlder(*ReadVersion("4.0.0"), 1792, *ReadVersion("4.0.0"), 1792));
    EXPECT_TRUE(IsOlder(*ReadVersion("3.9.9"), 9999, *ReadVersion("4.0.0"), 1));
    for (const char* bad : {"4", "", "4.0"})
        EXPECT_FALSE(ReadVersion(QString::fromLatin1(bad))) << bad;
    // Each of the first three parts counts by its leading number.
    const struct {
        // A part with no leading digits reads as 0, a blank in front is passed over, and a fourth
        // part is dropped. A number too large to hold is capped at 1000000000000000 instead of
        // overflowing.
        const char* text;
        Version read;
    } versions[] = {{"4.x.1", {4, 0, 1}},      {"4.0.0.1", {4, 0, 0}},  {"-1.0.0", {-1, 0, 0}},
                    {"4.0.0 beta", {4, 0, 0}}, {"4.2.0rc1", {4, 2, 0}}, {" 5.1.2", {5, 1, 2}},
                    {"99999999999999999999.0.0", {1000000000000000, 0, 0}}};
    for (const auto& v : versions) {
        const std::optional<Version> read = ReadVersion(QString::fromLatin1(v.text));
        ASSERT_TRUE(read) << v.text;
        EXPECT_EQ(*read, v.read) << v.text;
    }

    // A skipped version may end in b and a build. Without the b the build is -1, and with a b but
    // no digits after it 0. In 4.1.0B12x the capital B counts and the trailing x is ignored,
    // giving 12.
    const struct {
        const char* text;
        qint64 build;
    } skips[] = {{"4.0.0b1800", 1800}, {"4.1.0", -1}, {"4.1.0b", 0}, {"4.1.0bx", 0}, {"4.1.0B12x", 12}};
    for (const auto& k : skips) {
        const std::optional<Skipped> skipped = ReadSkipped(QString::fromLatin1(k.text));
        ASSERT_TRUE(skipped) << k.text;
        EXPECT_EQ(skipped->build, k.build) << k.text;
    }
    for (const char* bad : {"garbage", "b12", "4.1b3"})
        EXPECT_FALSE(ReadSkipped(QString::fromLatin1(bad))) << bad;
}

// Wraps entries, already joined by commas, in the JSON array the judge expects. Nothing is checked
// here, so a caller can pass malformed entries on purpose.
QByteArray feed(const QString& entries)
{
    return (QStringLiteral("[") + entries + QStringLiteral("]")).toUtf8();
}
// Builds a stage 2 entry, which carries its build in nonrelease. The first arg call fills %1 and
// %2 in one pass, leaving %3 as the lowest marker for the build.
QString beta(const char* version, int build, const char* name = "Wendmoor")
{
    return QStringLiteral(R"({"appName":"%1","stage":2,"version":"%2","nonrelease":%3,"MacDownloadURL":"https://wendmoor.app/d.zip","notes":"n"})")
        .arg(QString::fromLatin1(name), QString::fromLatin1(version))
        .arg(build);
}
// Builds a stage 3 entry, which has no nonrelease. Its appName is in lower case while the judge is
// given "Wendmoor", so each final that is offered also shows that case does not matter in the
// name. C++ reserves the word final in certain positions only, so it can name a function.
QString final(const char* version)
{
    return QStringLiteral(R"({"appName":"wendmoor","stage":3,"version":"%1","MacDownloadURL":"https://wendmoor.app/f.zip","notes":"f"})")
        .arg(QString::fromLatin1(version));
}

// With betas allowed, a beta in the feed hides the finals, so build 1792 of 4.0.0 keeps final
// 4.1.0 from being offered. Among entries of one stage the last counts, even when its version is
// empty. Skipping 4.1.0b1800 silences that build and final 4.1.0, but not build 1801 or 4.1.1, and
// a check the user asked for passes over the skip. A blank body is up to date, text that does not
// parse is InvalidJson, and JSON other than an array is NotAFeed.
TEST(UpdaterJudge, WhatEachFeedComesTo)
{
    using K = Judgement::Kind;
    const std::optional<QString> none;
    // Each case is judged against an installed 4.0.0, build 1792. The field skip is the stored
    // version to pass over, user tells whether the check was asked for, and offered is compared
    // only when kind is Offer.
    struct Case {
        const char* what;
        QByteArray body;
        bool betas;
        std::optional<QString> skip;
        bool user;
        K kind;
        const char* offered;
    } const cases[] = {
        {"newer beta build", feed(beta("4.0.0", 1800)), true, none, false, K::Offer, "4.0.0"},
        {"same beta build", feed(beta("4.0.0", 1792)), true, none, false, K::UpToDate, ""},
        {"final same as installed beta", feed(final("4.0.0")), false, none, false, K::UpToDate, ""},
        {"beta present hides a newer final", feed(beta("4.0.0", 1792) + "," + final("4.1.0")), true, none, false,
         K::UpToDate, ""},
        {"numbers, not text", feed(final("4.10.0")), false, none, false, K::Offer, "4.10.0"},
        {"other names pass", feed(beta("9.0.0", 1, "Other") + "," + final("3.0.0")), true, none, false, K::UpToDate,
         ""},
        {"later entry counts", feed(beta("4.0.0", 1900) + "," + beta("4.0.0", 1795)), true, none, false, K::Offer,
         "4.0.0"},
        {"skipped final, quiet", feed(final("4.1.0")), false, QStringLiteral("4.1.0"), false, K::Skip, ""},
        {"skipped final, asked", feed(final("4.1.0")), false, QStringLiteral("4.1.0"), true, K::Offer, "4.1.0"},
        {"skipped beta build only", feed(beta("4.1.0", 1800)), true, QStringLiteral("4.0.0b1800"), false, K::Offer,
         "4.1.0"},
        {"skipped that beta", feed(beta("4.1.0", 1800)), true, QStringLiteral("4.1.0b1800"), false, K::Skip, ""},
        {"next beta build", feed(beta("4.1.0", 1801)), true, QStringLiteral("4.1.0b1800"), false, K::Offer, "4.1.0"},
        {"final against a skipped beta", feed(final("4.1.0")), false, QStringLiteral("4.1.0b1800"), false, K::Skip,
         ""},
        {"a newer final past a skipped beta", feed(final("4.1.1")), false, QStringLiteral("4.1.0b1800"), false,
         K::Offer, "4.1.1"},
        {"skipped final counts as build -1", feed(beta("4.1.0", 5)), true, QStringLiteral("4.1.0"), false, K::Offer,
         "4.1.0"},
        {"garbage skip skips nothing", feed(final("4.1.0")), false, QStringLiteral("junk"), false, K::Offer, "4.1.0"},
        {"a build below zero is still a build", feed(beta("4.1.0", -5)), true, none, false, K::Offer, "4.1.0"},
        {"parts by their leading numbers", feed(beta("4.0.1rc2", 1)), true, none, false, K::Offer, "4.0.1rc2"},
        {"four parts", feed(final("4.0.0.9") + "," + final("4.1.0.0")), false, none, false, K::Offer, "4.1.0.0"},
        {"a later entry without a version stands for none", feed(final("4.1.0") + "," + final("")), false, none,
         false, K::UpToDate, ""},
        {"empty body", QByteArray(" \n"), true, none, false, K::UpToDate, ""},
        {"html", QByteArray("<html><body>404 Not Found</body></html>"), true, none, false, K::InvalidJson, ""},
        {"truncated", feed(beta("4.1.0", 1)).chopped(3), true, none, false, K::InvalidJson, ""},
        {"object", QByteArray(R"({"appName":"Wendmoor"})"), true, none, false, K::NotAFeed, ""},
        {"bad entries pass", feed(QStringLiteral(R"({"appName":"Wendmoor","stage":"2","version":"9.0.0"},)"
                                                 R"({"appName":"Wendmoor","stage":2,"version":"4","nonrelease":1},)"
                                                 R"({"appName":"Wendmoor","stage":2,"version":"4.x.1","nonrelease":1},)"
                                                 R"({"appName":"Wendmoor","stage":2,"version":"","nonrelease":1},)"
                                                 R"({"appName":"Wendmoor","stage":2,"version":"9.0.0"},)"
                                                 R"({"appName":7},3,null)")),
         true, none, false, K::UpToDate, ""},
    };
    for (const Case& c : cases) {
        const Judgement j = Judge(c.body, QStringLiteral("Wendmoor"), QStringLiteral("4.0.0"), 1792, c.betas, c.skip,
                                  c.user);
        EXPECT_EQ(j.kind, c.kind) << c.what;
        if (c.kind == K::Offer) {
            EXPECT_EQ(j.entry.version, QString::fromLatin1(c.offered)) << c.what;
        }
    }
    // This judgement is made for its log, whose first six lines are compared in order. The feed
    // holds no final, so the latest stable version is logged with nothing after the colon rather
    // than left out.
    const Judgement j = Judge(feed(beta("4.0.0", 1800)), QStringLiteral("Wendmoor"), QStringLiteral("4.0.0"), 1792,
                              true, std::nullopt, false);
    EXPECT_EQ(j.log.mid(0, 6), (QStringList{"Installed version: 4.0.0", "Installed stage: 2",
                                             "Installed nonrelease version: 1792", "Latest stable version: ",
                                             "Latest beta version: 4.0.0", "Latest beta nonrelease version: 1800"}));
    EXPECT_TRUE(j.beta);
    EXPECT_EQ(j.entry.nonrelease, 1800);
}

TEST(UpdaterTexts, OfferSentenceAndReleaseNotesHeading)
{
    // A beta offer names the build on both sides, since two builds of 4.0.0 would otherwise read
    // alike. For a final the builds 35 and 34 are passed in but do not appear.
    EXPECT_EQ(UpdateWindow::VersionSentence("4.0.0", true, 1800, "4.0.0", 1792),
              QStringLiteral("4.0.0 Beta (build 1800) is now available - you have 4.0.0 Beta (build 1792). Would you "
                             "like to download it now?"));
    EXPECT_EQ(UpdateWindow::VersionSentence("4.0.1", false, 35, "4.0.0", 34),
              QStringLiteral("4.0.1 is now available - you have 4.0.0. Would you like to download it now?"));
    // The last argument is the stage: 2 adds "Beta" and the build, 3 leaves both out.
    EXPECT_EQ(WhatsNewWindow::Heading("4.0.0", 34, 2), QStringLiteral("What's New In WMRL 4.0.0 Beta (Build 34)"));
    EXPECT_EQ(WhatsNewWindow::Heading("4.0.0", 34, 3), QStringLiteral("What's New In WMRL 4.0.0"));
}

// A one-shot HTTP server on the loopback address that answers every request
// with the given status and body.
class LoopbackServer {
public:
    // No port is given to listen, so the system picks a free one and address() reports it. The
    // server lives in the test's own thread and answers while the event loop runs, so it must
    // outlive the wait for the answer.
    LoopbackServer(int status, QByteArray body) : m_status(status), m_body(std::move(body))
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so sockets are taken until
            // none is left.
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    m_request += s->readAll();
                    // A request can arrive in pieces, so nothing is answered until the blank line
                    // that ends the headers has come in.
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    // The length is the body's size in bytes and has to match what follows it, or
                    // the client would wait for more or stop short.
                    s->write("HTTP/1.1 " + QByteArray::number(m_status) + " X\r\nContent-Type: text/html\r\n"
                             "Content-Length: " + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n"
                             + m_body);
                    // The socket closes after its pending bytes have been written, so the answer
                    // is not cut off.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    QByteArray request() const { return m_request; }

private:
    QTcpServer m_server;
    int m_status;
    QByteArray m_body;
    QByteArray m_request;
};

class UpdaterCheckTest : public StartedAppFixture {
protected:
    // The base class goes first and the real HTTP object is put in the seam after it, so that this
    // choice stands. A test that wants queued answers switches the seam to http itself. The site
    // address is kept because the tests overwrite it.
    void SetUp() override
    {
        StartedAppFixture::SetUp();
        platform::seams().http = &m_real;
        Updater::ExecutablePath = QStringLiteral("/opt/Wendmoor.app");
        Updater::UserIsCheckingVersion = false;
        m_site = Updater::SiteAddress;
    }
    // An offer window that a test left open is deleted here, or the next test would find it
    // through Current() and take it for its own.
    void TearDown() override
    {
        Updater::SiteAddress = m_site;
        Updater::ExecutablePath.clear();
        Updater::UserIsCheckingVersion = false;
        if (UpdateWindow* w = UpdateWindow::Current())
            delete w;
        StartedAppFixture::TearDown();
    }
    // Runs a check against the server until its answer was handled.
    void check(const QString& site, bool user)
    {
        Updater::SiteAddress = site;
        Updater::UserIsCheckingVersion = user;
        Updater::CheckForUpdates();
        // For a check the user asked for, the flag must have dropped and some trace of the answer
        // must exist. For a quiet check the flag is false from the start, so answered() alone
        // holds the wait, and an answer that leaves no trace would run into the time limit.
        EXPECT_TRUE(waitFor([this] { return !Updater::UserIsCheckingVersion && answered(); }));
    }
    // Log lines and windows from an earlier check count too, so a test that checks several times
    // has to clear them between rounds.
    bool answered()
    {
        return UpdateWindow::Current() || !log.lines.isEmpty() || !dialogs.shown().empty();
    }
    platform::QtHttp m_real;
    QString m_site;
};

// The installed program's name comes from its file, the lower-case file this
// platform installs included.
TEST(UpdaterName, TheInstalledNameIsTheProgramsOwnWhateverTheFilesCase)
{
    // The application name belongs to the whole process, so it is kept here and put back at the
    // end for the tests that follow.
    const QString before = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Wendmoor"));
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/usr/bin/wendmoor", "Wendmoor"},
        {"/opt/Wendmoor.app", "Wendmoor"},
        {"/opt/WENDMOOR.exe", "Wendmoor"},
        {"/opt/Other.app", "Other"},
    };
    for (const auto& c : cases) {
        // A file name that differs from the application name in case alone gives the application's
        // spelling, so wendmoor and WENDMOOR.exe both become Wendmoor. Other.app does not match,
        // so its own name is used without the suffix.
        Updater::ExecutablePath = QLatin1String(c.path);
        EXPECT_EQ(Updater::InstalledAppName(), QLatin1String(c.name)) << c.path;
    }
    Updater::ExecutablePath.clear();
    QCoreApplication::setApplicationName(before);
}

TEST_F(UpdaterCheckTest, AGoodFeedOverLoopbackShowsTheOfferWithItsNotesAsPlainText)
{
    // The download address shares its host with the site, which enables the button below; the
    // site's port does not have to appear in it.
    LoopbackServer server(200, feed(QStringLiteral(
        R"({"appName":"WENDMOOR","stage":3,"version":"4.1.0","MacDownloadURL":"https://127.0.0.1/w.zip","notes":"<b>bold</b> <a href='https://x.example'>x</a>"})")));
    check(server.address(), false);
    EXPECT_TRUE(server.request().startsWith("GET /download/latest HTTP/1.1\r\n"));
    UpdateWindow* w = UpdateWindow::Current();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TitleLabel->text(), QStringLiteral("A new version of Wendmoor is available!"));
    // The tags must come back as the characters that were sent. Had the notes been rendered as
    // HTML, the plain text would have lost them.
    EXPECT_EQ(w->ReleaseNotesArea->toPlainText(), QStringLiteral("<b>bold</b> <a href='https://x.example'>x</a>"));
    EXPECT_EQ(w->VersionLabel->textFormat(), Qt::PlainText);
    EXPECT_TRUE(w->DownloadButton->isEnabled());
    // The message is announced before the click because it is shown while the click is being
    // handled.
    dialogs.expect(QStringLiteral("Update Downloading"));
    w->DownloadButton->click();
    EXPECT_EQ(opener.opened, QStringList{QStringLiteral("https://127.0.0.1/w.zip")});
}

TEST_F(UpdaterCheckTest, HugeReleaseNotesAreShownInPartAtOnce)
{
    // Three million characters on one line, as a hostile or broken feed may send.
    const QString notes = QStringLiteral("Fixes:") + QString(3000000, QLatin1Char('x'));
    LoopbackServer server(200, feed(QStringLiteral(
        R"({"appName":"Wendmoor","stage":3,"version":"4.1.0","MacDownloadURL":"https://127.0.0.1/w.zip","notes":"%1"})")
                                        .arg(notes)));
    // The clock covers fetching, judging and filling the window, not the building of the text.
    QElapsedTimer t;
    t.start();
    check(server.address(), false);
    UpdateWindow* w = UpdateWindow::Current();
    ASSERT_NE(w, nullptr);
    EXPECT_LT(t.elapsed(), 10000);
    const QString shown = w->ReleaseNotesArea->toPlainText();
    // 64 * 1024 = 65536 characters of the notes are kept, and the one extra is the ellipsis that
    // marks the cut.
    EXPECT_EQ(shown.size(), 64 * 1024 + 1);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Fixes:xxx")));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    // The feed's judgement is not touched: the offer stands.
    EXPECT_TRUE(w->DownloadButton->isEnabled());
}

TEST_F(UpdaterCheckTest, DownloadAddressesOffTheSiteGoNowhere)
{
    for (const char* address : {"http://127.0.0.1/w.zip", "file:///etc/passwd", "javascript:alert(1)",
                                "https://evil.example/w.zip", "https://user@127.0.0.1/w.zip", ""}) {
        LoopbackServer server(200, feed(QStringLiteral(R"({"appName":"Wendmoor","stage":3,"version":"4.1.0","MacDownloadURL":"%1","notes":""})")
                                            .arg(QString::fromLatin1(address))));
        check(server.address(), false);
        UpdateWindow* w = UpdateWindow::Current();
        ASSERT_NE(w, nullptr) << address;
        EXPECT_FALSE(w->DownloadButton->isEnabled()) << address;
        // A click on a disabled button does nothing, which the empty list of opened addresses
        // confirms after the loop.
        w->DownloadButton->click();
        // The window and the log lines would each satisfy answered() at once in the next round,
        // before its own answer had come.
        delete w;
        log.lines.clear();
    }
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(UpdaterCheckTest, AnHtmlErrorPageOnlyLogsEvenWhenAskedFor)
{
    LoopbackServer server(404, "<html><body>Not Found</body></html>");
    check(server.address(), true);
    // The message concerns the body, which is not JSON, and not the 404 status. No dialog appears
    // although the check was asked for.
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("Update check error: invalid JSON")});
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(UpdateWindow::Current(), nullptr);
}

TEST_F(UpdaterCheckTest, ARefusedConnectionIsShownOnlyWhenAskedFor)
{
    // Listening and closing again yields a port number on which nothing should be listening, so a
    // connection to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();

    Updater::SiteAddress = address;
    Updater::CheckForUpdates();
    // A quiet failure may leave nothing to wait for, so a condition that never holds is used to
    // run the event loop for the full 500 ms.
    waitFor([] { return false; }, 500);
    EXPECT_TRUE(dialogs.shown().empty());

    dialogs.expect(QStringLiteral("Error"));
    check(address, true);
    dialogs.verifyAllShown();
    EXPECT_EQ(dialogs.shown().front().title, QStringLiteral("Software Update"));
    EXPECT_FALSE(Updater::UserIsCheckingVersion);
}

TEST_F(UpdaterCheckTest, OtherSchemesAreRefusedAndTheAnswerForTheUserSaysUpToDate)
{
    // Plain http passes for the IPv4 and IPv6 loopback addresses but not for a named host, which
    // needs https. This is what lets the tests use a local server.
    EXPECT_FALSE(platform::QtHttp::Allowed(QUrl(QStringLiteral("http://wendmoor.app/download/latest"))));
    EXPECT_FALSE(platform::QtHttp::Allowed(QUrl(QStringLiteral("ftp://127.0.0.1/x"))));
    EXPECT_FALSE(platform::QtHttp::Allowed(QUrl(QStringLiteral("file:///tmp/x"))));
    EXPECT_TRUE(platform::QtHttp::Allowed(QUrl(QStringLiteral("https://wendmoor.app/download/latest"))));
    EXPECT_TRUE(platform::QtHttp::Allowed(QUrl(QStringLiteral("http://[::1]:8080/x"))));

    // An empty array is a valid feed without entries, so the result is up to date, and the user
    // who asked is told so.
    LoopbackServer server(200, "[]");
    dialogs.expect(QStringLiteral("You're up-to-date!"));
    check(server.address(), true);
    dialogs.verifyAllShown();
    const platform::Message& m = dialogs.shown().front();
    EXPECT_EQ(m.title, QStringLiteral("Wendmoor Software Update"));
    EXPECT_EQ(m.explanation, QStringLiteral("Wendmoor 4.0.0 is currently the latest version available."));
}

TEST_F(UpdaterCheckTest, SkipStoresTheBuildOfABetaAndTheNotesShowOncePerVersion)
{
    // The answer comes from the queue instead of a socket, so the seam is switched away from the
    // real object set up by the fixture. Betas are turned on because the feed holds nothing but a
    // beta.
    http.answers.push_back({200, feed(beta("4.0.0", 1800)), {}});
    platform::seams().http = &http;
    Preferences::Set(Preferences::Key::CheckForBetas, true);
    Updater::CheckForUpdates();
    ASSERT_TRUE(waitFor([] { return UpdateWindow::Current() != nullptr; }));
    EXPECT_EQ(http.requested.front().toString(), QStringLiteral("https://wendmoor.app/download/latest"));
    EXPECT_EQ(http.timeouts.front(), 60);
    // A preferences file that cannot be written keeps the window open.
    QFile::remove(Preferences::PrefsFile());
    // A directory in the file's place makes writing fail whatever rights the user has, which a
    // read-only file would not do for root. The file has to be removed first, since no directory
    // can be made over it.
    ASSERT_TRUE(QDir().mkpath(Preferences::PrefsFile()));
    UpdateWindow::Current()->SkipButton->click();
    // Events are run after the click so that a close that was merely queued would have taken
    // effect before the window is looked for.
    QCoreApplication::processEvents();
    EXPECT_NE(UpdateWindow::Current(), nullptr);
    ASSERT_TRUE(QDir().rmdir(Preferences::PrefsFile()));
    UpdateWindow::Current()->SkipButton->click();
    QCoreApplication::processEvents();
    // The stored text has the form that ReadSkipped takes, the version followed by b and the
    // build, so a later build of 4.0.0 can still be offered.
    EXPECT_EQ(Preferences::Value(Preferences::Key::VersionToSkip), QStringLiteral("4.0.0b1800"));
    EXPECT_EQ(UpdateWindow::Current(), nullptr);

    // The release notes: shown for a missing or three-part record, not again once recorded.
    for (const char* stored : {"", "4.0.0"}) {
        // The empty entry is not stored; it selects the case in which the key is missing
        // altogether. A stored "4.0.0" carries no build, so it does not count as a record for
        // 4.0.0.1792.
        if (*stored)
            Preferences::Set(Preferences::Key::ReleaseNotesShownFor, QString::fromLatin1(stored));
        else
            Preferences::Prefs.remove(QStringLiteral("ReleaseNotesShownFor"));
        // An empty feed is queued for each call of Initialize, so that a check made during it
        // brings no offer.
        http.answers.push_back({200, "[]", {}});
        Updater::Initialize();
        WhatsNewWindow* w = WhatsNewWindow::Current();
        ASSERT_NE(w, nullptr) << stored;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("What's New"));
        EXPECT_EQ(w->VersionLabel->text(), QStringLiteral("What's New In WMRL 4.0.0 Beta (Build 1792)"));
        EXPECT_EQ(Preferences::Value(Preferences::Key::ReleaseNotesShownFor), QStringLiteral("4.0.0.1792"));
        // The window is deleted so that Current() is null again and the next round, or the check
        // after the loop, sees a window just if a new one opens.
        delete w;
    }
    // The last round left 4.0.0.1792 on record, which matches the installed version and build, so
    // nothing may open now.
    http.answers.push_back({200, "[]", {}});
    Updater::Initialize();
    EXPECT_EQ(WhatsNewWindow::Current(), nullptr);
    QCoreApplication::processEvents();

    // A record that cannot be written still leaves the notes to read.
    QFile::remove(Preferences::PrefsFile());
    ASSERT_TRUE(QDir().mkpath(Preferences::PrefsFile()));
    WhatsNewWindow* w = WhatsNewWindow::Get(nullptr);
    EXPECT_EQ(w->VersionLabel->text(), QStringLiteral("What's New In WMRL 4.0.0 Beta (Build 1792)"));
    EXPECT_EQ(w->ReleaseNotesArea->toPlainText(), WhatsNewWindow::NotesText());
    delete w;
    // The directory is taken away again so that the preferences path is free for later writes.
    ASSERT_TRUE(QDir().rmdir(Preferences::PrefsFile()));
}

} // namespace

namespace {

// Both windows open centred over the window in front, and stay on its screen
// when that window is near an edge.
// A record of the notes shown whose numbers pass any whole number is read
// as a version beyond this one, as such a number in the feed's versions is:
// the notes stay closed. Cast as it stood, such a number was undefined and
// read as the lowest one, the notes opening at every start.
TEST_F(UpdaterCheckTest, ARecordOfNotesShownBeyondAnyWholeNumberOpensNoNotes)
{
    platform::seams().http = &http;
    // The oversized number changes place and form: twenty digits or an exponent in the first part,
    // 1e30 in the fourth, which is the build, and 1e300 in the second. 1e400 is beyond the range
    // of a double as well.
    for (const char* stored : {"99999999999999999999.0.0.0", "1e400.0.0", "4.0.0.1e30", "4.1e300.0"}) {
        Preferences::Set(Preferences::Key::ReleaseNotesShownFor, QString::fromLatin1(stored));
        http.answers.push_back({200, "[]", {}});
        Updater::Initialize();
        EXPECT_EQ(WhatsNewWindow::Current(), nullptr) << stored;
        // After a pass this deletes null, which does nothing. After a failure it removes the
        // window, so the next text is judged afresh.
        delete WhatsNewWindow::Current();
        // The record must stay as it was, as writing the installed version over it would lose the
        // higher one.
        EXPECT_EQ(Preferences::Value(Preferences::Key::ReleaseNotesShownFor), QString::fromLatin1(stored));
    }
}

TEST_F(UpdaterCheckTest, TheOfferAndTheReleaseNotesOpenOverTheWindowInFront)
{
    // The three front windows are one of ordinary size, one small one, and one in the bottom right
    // corner, where plain centring would push the new window off the screen.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QRect front;
    } const cases[] = {{QRect(area.left() + 60, area.top() + 40, 700, 500)},
                       {QRect(area.left() + 300, area.top() + 200, 200, 150)},
                       {QRect(area.right() - 120, area.bottom() - 80, 100, 60)}};
    for (const Case& c : cases) {
        QWidget front;
        front.setGeometry(c.front);
        front.show();
        front.activateWindow();
        // Activation reaches the application through the event loop, and the position depends on
        // which window is active, so the test waits for it.
        ASSERT_TRUE(waitFor([&front] { return QApplication::activeWindow() == &front; }));
        const QPoint centre = front.frameGeometry().center();
        // Both windows are created while the list is built, before the first is measured. No
        // parent is passed, so the place has to come from the active window.
        for (QWidget* w : {static_cast<QWidget*>(UpdateWindow::Get()), static_cast<QWidget*>(WhatsNewWindow::Get())}) {
            const QRect placed = w->frameGeometry();
            EXPECT_TRUE(area.contains(placed)) << c.front.x();
            // Centred on the front window as far as the screen allows.
            const QPoint wanted(std::clamp(centre.x(), area.left() + placed.width() / 2,
                                           area.right() - placed.width() / 2),
                                std::clamp(centre.y(), area.top() + placed.height() / 2,
                                           area.bottom() - placed.height() / 2));
            // The wanted point is the front window's centre, held half the new window's size away
            // from each screen edge. Two pixels are allowed because the halvings and
            // QRect::center() both round.
            EXPECT_LE((placed.center() - wanted).manhattanLength(), 2)
                << c.front.x() << " " << w->objectName().toStdString();
            delete w;
        }
    }
}

// Return in either window presses its default button, wherever the
// keyboard is in it.
TEST_F(UpdaterCheckTest, ReturnPressesTheDefaultButtonOfTheOfferAndTheReleaseNotes)
{
    // No check is run here, so the site is set by hand; the download address must be on the same
    // host for the button to work.
    Updater::SiteAddress = QStringLiteral("https://wendmoor.app");
    UpdateWindow* offer = UpdateWindow::Get(nullptr);
    offer->LatestVersion = QStringLiteral("4.1.0");
    offer->LatestDownloadURL = QStringLiteral("https://wendmoor.app/w.zip");
    // The fields were set directly, so the window has to be refreshed before it shows them and
    // enables its button.
    offer->RefreshAll();
    offer->show();
    offer->ReleaseNotesArea->setFocus();
    dialogs.expect(QStringLiteral("Update Downloading"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key goes to the notes area, a text widget that could keep Return for itself. sendEvent
    // delivers at once, so the dialog has been shown by the time it returns.
    QCoreApplication::sendEvent(offer->ReleaseNotesArea, &press);
    dialogs.verifyAllShown();
    EXPECT_EQ(opener.opened, QStringList{QStringLiteral("https://wendmoor.app/w.zip")});
    // The window may go away through the event loop rather than during the key press, so its end
    // is waited for.
    EXPECT_TRUE(waitFor([] { return UpdateWindow::Current() == nullptr; }, 2000));

    WhatsNewWindow* notes = WhatsNewWindow::Get(nullptr);
    notes->show();
    notes->ReleaseNotesArea->setFocus();
    // Enter on the number pad is a key of its own with its own modifier, so this half covers it
    // beside the Return key above.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::sendEvent(notes->ReleaseNotesArea, &enter);
    EXPECT_TRUE(waitFor([] { return WhatsNewWindow::Current() == nullptr; }, 2000));
}

} // namespace
