/*
 * Asks the site for the list of released versions, judges the answer against the installed version
 * and offers a newer one. CheckForUpdates sends the request; its answer goes to ContentReceived,
 * which hands the body and the stored preferences to Judge and acts on the verdict, or to
 * ConnectionError. Both take over and clear UserIsCheckingVersion, which decides whether the user
 * hears of a check that found nothing or failed. Initialize starts the check at start-up and also
 * shows the What's New window when its notes were last shown for an older version.
 */
#include "app/Updater.h"

#include "app/App.h"
#include "app/Preferences.h"
#include "app/UpdateWindow.h"
#include "app/WhatsNewWindow.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Updater {

// The feed request and the host test in UpdateWindow::TrustedDownload both read this, so a change
// moves the two together.
QString SiteAddress = QStringLiteral("https://") + App::WebSite();
QString ExecutablePath;
bool UserIsCheckingVersion = false;

namespace {

// Answers of an earlier check that arrive after a new one started are dropped.
quint64 s_check = 0;

QString versionText(const Version& v)
{
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.patch);
}

// Unreadable text gives a default Version instead of none, so the callers have something to
// compare.
Version installed(const QString& text)
{
    return ReadVersion(text).value_or(Version{});
}

void upToDateBox(const QString& appName)
{
    platform::Message m;
    m.icon = platform::Icon::Note;
    m.title = appName + QStringLiteral(" Software Update");
    m.text = QStringLiteral("You're up-to-date!");
    m.explanation = appName + QLatin1Char(' ') + App::ShortVersion()
                    + QStringLiteral(" is currently the latest version available.");
    platform::dialogs().show(m);
}

} // namespace

namespace {

// A part of a version, or a build: its leading number cut to a whole number
// towards zero, kept within what a comparison can hold.
qint64 wholeNumber(const QString& text)
{
    const double v = std::trunc(platform::Val(text));
    constexpr double limit = 1e15;
    // NaN is caught first, because clamp would let it through and converting it to an integer is
    // undefined. Within the limit a double holds whole numbers exactly.
    return std::isnan(v) ? 0 : qint64(std::clamp(v, -limit, limit));
}

} // namespace

std::optional<Version> ReadVersion(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 3)
        return std::nullopt;
    return Version{wholeNumber(parts.at(0)), wholeNumber(parts.at(1)), wholeNumber(parts.at(2))};
}

// The first part that differs decides, compared as a number: 4.9.0 is older than 4.10.0, which a
// text comparison would get wrong. Equal versions are not older.
bool IsOlder(const Version& a, const Version& b)
{
    if (a.major != b.major)
        return a.major < b.major;
    if (a.minor != b.minor)
        return a.minor < b.minor;
    return a.patch < b.patch;
}

// The build only breaks a tie: 4.0.1 build 34 is older than 4.0.1 build 35, but 4.0.2 build 1 is
// not older than 4.0.1 build 99.
bool IsOlder(const Version& a, qint64 buildA, const Version& b, qint64 buildB)
{
    if (a == b)
        return buildA < buildB;
    return IsOlder(a, b);
}

// Reads what UpdateWindow::SkipValue writes. In "4.0.1b35" the b is at index 5, so the version
// comes from "4.0.1" and the build from "35"; without a b the build keeps its default.
std::optional<Skipped> ReadSkipped(const QString& text)
{
    const int b = text.indexOf(QLatin1Char('b'), 0, Qt::CaseInsensitive);
    Skipped s;
    const std::optional<Version> v = ReadVersion(b < 0 ? text : text.left(b));
    if (!v)
        return std::nullopt;
    s.version = *v;
    if (b >= 0)
        s.build = wholeNumber(text.mid(b + 1));
    return s;
}

QString InstalledAppName()
{
    QString name = QFileInfo(ExecutablePath.isEmpty() ? QCoreApplication::applicationFilePath() : ExecutablePath)
                       .fileName();
    // Removes the first occurrence of each part, wherever it stands in the name. ".debug" goes
    // before "Debug" so that its dot goes too; "wendmoorDebug.exe" loses ".exe", then "Debug", and
    // becomes "wendmoor".
    for (const char* part : {".app", ".exe", ".debug", "Debug"}) {
        const int at = name.indexOf(QLatin1String(part), 0, Qt::CaseInsensitive);
        if (at >= 0)
            name.remove(at, int(qstrlen(part)));
    }
    // Programs here are installed under a lower-case file name ("wendmoor"):
    // that one is the program, named as it names itself.
    if (name.compare(QCoreApplication::applicationName(), Qt::CaseInsensitive) == 0)
        return QCoreApplication::applicationName();
    return name;
}

// Reaches a verdict without showing or storing anything; the lines to log travel back in the
// result. It picks one entry per stage, compares the chosen one with the installed version, and
// weighs the skipped version last.
Judgement Judge(const QByteArray& body, const QString& appName, const QString& installedVersion,
                qint64 installedBuild, bool checkForBetas, const std::optional<QString>& versionToSkip,
                bool userChecking)
{
    Judgement j;
    QJsonArray entries;
    // A blank body counts as a list without entries and ends as UpToDate; the JSON parser would
    // report it as an error.
    if (!body.trimmed().isEmpty()) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
        if (error.error != QJsonParseError::NoError) {
            j.kind = Judgement::InvalidJson;
            j.log << QStringLiteral("Update check error: invalid JSON");
            return j;
        }
        if (!doc.isArray()) {
            j.kind = Judgement::NotAFeed;
            j.log << QStringLiteral("Update check error: the feed is not a list of versions");
            return j;
        }
        entries = doc.array();
    }

    // The last well-formed entry of each stage counts; a malformed one is passed over.
    std::optional<Entry> beta;
    std::optional<Entry> final;
    int malformed = 0;
    for (const QJsonValue& value : entries) {
        const QJsonObject o = value.toObject();
        if (o.value(QLatin1String("appName")).toString().compare(appName, Qt::CaseInsensitive) != 0)
            continue;
        const QJsonValue stage = o.value(QLatin1String("stage"));
        // Stage 2 is a beta and 3 a final version; entries of another stage are passed over
        // without counting as malformed.
        if (!stage.isDouble() || (stage.toDouble() != 2 && stage.toDouble() != 3))
            continue;
        Entry e;
        e.version = o.value(QLatin1String("version")).toString();
        e.downloadUrl = o.value(QLatin1String("MacDownloadURL")).toString();
        e.notes = o.value(QLatin1String("notes")).toString();
        const QJsonValue nonrelease = o.value(QLatin1String("nonrelease"));
        // An entry without a version also wipes out an earlier one: a beta 4.0.1 followed by a
        // beta with no version leaves no beta.
        const bool isBeta = stage.toDouble() == 2;
        // An entry without a version stands for none of its stage.
        if (e.version.isEmpty()) {
            (isBeta ? beta : final).reset();
            continue;
        }
        // A beta needs a whole build number: 35 passes, while 35.5, a text or a missing value does
        // not. The bound keeps the later conversion to qint64 exact.
        const bool buildOk = !isBeta
                             || (nonrelease.isDouble() && std::abs(nonrelease.toDouble()) < 1e15
                                 && std::floor(nonrelease.toDouble()) == nonrelease.toDouble());
        // The code below dereferences ReadVersion of the kept entries without a check, and relies
        // on unreadable versions being turned away here.
        if (!ReadVersion(e.version) || !buildOk) {
            ++malformed;
            continue;
        }
        if (isBeta) {
            e.nonrelease = qint64(nonrelease.toDouble());
            beta = e;
        } else {
            final = e;
        }
    }

    const Version mine = installed(installedVersion);
    j.log << QStringLiteral("Installed version: ") + versionText(mine)
          << QStringLiteral("Installed stage: ") + QString::number(App::StageCode)
          << QStringLiteral("Installed nonrelease version: ") + QString::number(installedBuild)
          << QStringLiteral("Latest stable version: ") + (final ? final->version : QString())
          << QStringLiteral("Latest beta version: ") + (beta ? beta->version : QString())
          << QStringLiteral("Latest beta nonrelease version: ") + QString::number(beta ? beta->nonrelease : 0);
    if (malformed)
        j.log << QStringLiteral("Update check: %1 malformed entries passed over").arg(malformed);

    bool newer = false;
    if (checkForBetas && beta) {
        j.beta = true;
        j.entry = *beta;
        newer = IsOlder(mine, installedBuild, *ReadVersion(beta->version), beta->nonrelease);
    } else if (final) {
        j.entry = *final;
        newer = IsOlder(mine, *ReadVersion(final->version));
    }
    // Also reached when the list held no usable entry for this program.
    if (!newer) {
        j.kind = Judgement::UpToDate;
        return j;
    }

    bool beyondSkipped = true;
    // The offer must be newer than the skipped version. With "4.0.1b35" stored, beta 4.0.1 build
    // 35 gives Skip and build 36 gives Offer. A check the user asked for ignores the stored value.
    if (versionToSkip && !versionToSkip->isEmpty() && !userChecking) {
        const std::optional<Skipped> skipped = ReadSkipped(*versionToSkip);
        if (!skipped) {
            j.log << QStringLiteral("Update check: the skipped version is not readable; nothing is skipped");
        } else {
            const Version offered = *ReadVersion(j.entry.version);
            beyondSkipped = j.beta ? IsOlder(skipped->version, skipped->build, offered, j.entry.nonrelease)
                                   : IsOlder(skipped->version, offered);
        }
    }
    j.kind = beyondSkipped ? Judgement::Offer : Judgement::Skip;
    return j;
}

void CheckForUpdates()
{
    if (App::StageCode != 2)
        return;
    // The callbacks keep their own number. If a second check starts before the first is answered,
    // the first carries 1 while s_check is 2, so its answer is dropped and leaves
    // UserIsCheckingVersion to the second.
    const quint64 check = ++s_check;
    QUrl url(SiteAddress);
    url.setPath(QStringLiteral("/download/latest"));
    platform::http().get(
        url, 60,
        [check](int, const QByteArray& body) {
            if (check == s_check)
                ContentReceived(body);
        },
        [check](const QString& error) {
            if (check == s_check)
                ConnectionError(error);
        });
}

void ContentReceived(const QByteArray& body)
{
    // Taken and cleared before any return, so that a later background check does not pass for one
    // the user asked for.
    const bool user = UserIsCheckingVersion;
    UserIsCheckingVersion = false;
    const QString appName = InstalledAppName();
    std::optional<QString> skip;
    if (Preferences::Contains(Preferences::Key::VersionToSkip))
        skip = Preferences::Value(Preferences::Key::VersionToSkip);
    const Judgement j = Judge(body, appName, App::ShortVersion(), App::NonReleaseVersion,
                              Preferences::Value(Preferences::Key::CheckForBetas), skip, user);
    for (const QString& line : j.log)
        platform::systemLog().info(line);
    switch (j.kind) {
    case Judgement::InvalidJson:
    case Judgement::NotAFeed:
    case Judgement::Skip:
        return;
    case Judgement::UpToDate:
        if (user)
            upToDateBox(appName);
        return;
    case Judgement::Offer:
        break;
    }
    // This may be a window still open from an earlier check; its properties are overwritten, and
    // RefreshAll must follow to show them.
    UpdateWindow* w = UpdateWindow::Get();
    w->AppName = appName;
    w->LatestVersion = j.entry.version;
    w->IsBeta = j.beta;
    // For a final version the old number may stay: the window uses it only when IsBeta is set.
    if (j.beta)
        w->LatestNonrelease = j.entry.nonrelease;
    w->LatestNotes = j.entry.notes;
    w->LatestDownloadURL = j.entry.downloadUrl;
    w->RefreshAll();
    w->show();
    w->raise();
}

void ConnectionError(const QString& error)
{
    const bool user = UserIsCheckingVersion;
    UserIsCheckingVersion = false;
    // A background check that fails stays silent.
    if (!user)
        return;
    platform::Message m;
    m.icon = platform::Icon::Note;
    m.title = QStringLiteral("Software Update");
    m.text = QStringLiteral("Error");
    m.explanation = error;
    platform::dialogs().show(m);
}

void Initialize()
{
    if (App::StageCode == 2)
        CheckForUpdates();
    const Version mine = installed(App::ShortVersion());
    const QStringList parts = Preferences::Value(Preferences::Key::ReleaseNotesShownFor).split(QLatin1Char('.'));
    Version shown;
    qint64 shownBuild = 0;
    // Missing parts read as 0, where ReadVersion would refuse a text with fewer than three.
    auto number = [&](int i) { return i < parts.size() ? wholeNumber(parts.at(i)) : qint64(0); };
    shown.major = number(0);
    shown.minor = number(1);
    shown.patch = number(2);
    if (parts.size() == 4)
        shownBuild = number(3);
    if (IsOlder(shown, shownBuild, mine, App::NonReleaseVersion)) {
        WhatsNewWindow* w = WhatsNewWindow::Get();
        w->show();
    }
    Preferences::Save();
}

} // namespace Updater
