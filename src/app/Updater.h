#pragma once

// The update check: asks the product site's feed for the latest versions and
// offers a newer one in the update window; also the launch routine that
// shows the release notes once per installed version.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace Updater {

// The product site the feed is read from (https; tests use a loopback
// address). The feed is "/download/latest" on it.
extern QString SiteAddress;
// The executable whose file name names the installed program; empty: the
// running one.
extern QString ExecutablePath;
// The next answer counts as asked for by the user (Check Now); every answer
// or error clears it.
extern bool UserIsCheckingVersion;

struct Version {
    qint64 major = 0;
    qint64 minor = 0;
    qint64 patch = 0;
    friend bool operator==(const Version&, const Version&) = default;
};
// The leading numbers of the first three parts between "."; nothing for a
// text of fewer parts.
std::optional<Version> ReadVersion(const QString& text);
bool IsOlder(const Version& a, const Version& b);
bool IsOlder(const Version& a, qint64 buildA, const Version& b, qint64 buildB);

// "VersionToSkip": "4.1.0" (build -1: every build of it) or "4.1.0b1800".
struct Skipped {
    Version version;
    qint64 build = -1;
};
std::optional<Skipped> ReadSkipped(const QString& text);

// One entry of the feed for this program.
struct Entry {
    QString version;
    qint64 nonrelease = 0;
    QString downloadUrl;
    QString notes;
};

// What an answer comes to.
struct Judgement {
    enum Kind { InvalidJson, NotAFeed, UpToDate, Offer, Skip } kind = UpToDate;
    bool beta = false;
    Entry entry;
    QStringList log;   // the lines for the system log
};
// Judges a feed body for the installed program (name, version, build).
Judgement Judge(const QByteArray& body, const QString& appName, const QString& installedVersion,
                qint64 installedBuild, bool checkForBetas, const std::optional<QString>& versionToSkip,
                bool userChecking);

// The installed program's name: the executable's file name less ".app",
// ".exe", ".debug" and "Debug".
QString InstalledAppName();

// Starts one check (a beta build only) and returns; the answer is handled
// when it arrives.
void CheckForUpdates();
// The handlers of the answer and of a failed fetch.
void ContentReceived(const QByteArray& body);
void ConnectionError(const QString& error);
// The launch routine: a check, and the release notes when this version's
// have not been shown. Nothing at start-up runs it.
void Initialize();

} // namespace Updater
