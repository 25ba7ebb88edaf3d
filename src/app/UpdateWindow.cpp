/*
 * Shows the offer of a newer version and carries out the user's answer. The caller takes the
 * window from Get, fills in its public properties and then calls RefreshAll, which turns them into
 * the visible texts and decides whether Download is enabled. Download opens the address in the
 * browser, Later just closes, and Skip stores a value that the next update check compares with.
 * Closing deletes the window and so empties the shared pointer, after which Get builds a new one.
 */
#include "app/UpdateWindow.h"

#include "app/App.h"
#include "app/PictureCanvas.h"
#include "app/Preferences.h"
#include "app/Updater.h"
#include "app/WindowPlacement.h"
#include "platform/Seams.h"
#include "platform/ShownText.h"
#include "platform/widgets/DefaultButtons.h"
#include "shared/WindowFonts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

QPointer<UpdateWindow> s_window;

// The three buttons share one row and one size, so just the left edge varies. Auto-default is off
// so that the choice of default button rests with DefaultButtons in the constructor.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, 326, 138, 20);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The parent counts only when the window is made; a call that finds one already open ignores it.
UpdateWindow* UpdateWindow::Get(QWidget* parent)
{
    if (!s_window)
        s_window = new UpdateWindow(parent);
    return s_window;
}

UpdateWindow* UpdateWindow::Current()
{
    return s_window;
}

UpdateWindow::UpdateWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                          | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("UpdateWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Software Update"));
    setFixedSize(620, 366);

    LogoCanvas = new PictureCanvas(&EmbeddedPictures::AboutLogo, this);
    LogoCanvas->setObjectName(QStringLiteral("LogoCanvas"));
    LogoCanvas->setGeometry(25, 20, 60, 60);
    LogoCanvas->setAccessibleName(QStringLiteral("Wendmoor logo"));
    TitleLabel = new QLabel(QStringLiteral("A new version of is available!"), this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setGeometry(110, 12, 489, 20);
    QFont bold = TitleLabel->font();
    bold.setBold(true);
    TitleLabel->setFont(bold);
    VersionLabel = new QLabel(
        QStringLiteral("x.x.x is now available - you have x.x.x. Would you like to download it now?"), this);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    VersionLabel->setGeometry(110, 37, 490, 35);
    VersionLabel->setWordWrap(true);
    // Sizes count in the frames' units: as points the sentence outgrows
    // its two lines.
    GlobalModule::SetPixelSize(VersionLabel, 11);
    ReleaseNotesLabel = new QLabel(QStringLiteral("Release Notes:"), this);
    ReleaseNotesLabel->setObjectName(QStringLiteral("ReleaseNotesLabel"));
    ReleaseNotesLabel->setGeometry(110, 75, 490, 17);
    GlobalModule::SetPixelSize(ReleaseNotesLabel, 11, true);
    for (QLabel* l : {TitleLabel, VersionLabel, ReleaseNotesLabel})
        l->setTextFormat(Qt::PlainText);   // feed texts never become markup or links
    ReleaseNotesArea = new QPlainTextEdit(this);
    ReleaseNotesArea->setObjectName(QStringLiteral("ReleaseNotesArea"));
    ReleaseNotesArea->setGeometry(110, 94, 490, 220);
    ReleaseNotesArea->setReadOnly(true);
    // The editor wraps lines at its own width by default, so no sideways scrolling is needed.
    ReleaseNotesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ReleaseNotesArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Background and text colour are set together: with one alone, a dark palette could put light
    // text on white.
    ReleaseNotesArea->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; }"));
    ReleaseNotesLabel->setBuddy(ReleaseNotesArea);
    ReleaseNotesArea->setAccessibleName(QStringLiteral("Release Notes"));
    SkipButton = button(this, "SkipButton", QStringLiteral("Skip This Version"), 110);
    LaterButton = button(this, "LaterButton", QStringLiteral("Remind Me Later"), 312);
    DownloadButton = button(this, "DownloadButton", QStringLiteral("Download Update"), 462);
    // Not a dialog: Return reaches the button only through the window.
    (new platform::DefaultButtons(this))->SetDefault(DownloadButton);
    // The buttons are created from left to right, but Tab goes from the notes to Download first
    // and to Skip last.
    setTabOrder(ReleaseNotesArea, DownloadButton);
    setTabOrder(DownloadButton, LaterButton);
    setTabOrder(LaterButton, SkipButton);

    connect(DownloadButton, &QPushButton::clicked, this, &UpdateWindow::DownloadButton_Action);
    connect(LaterButton, &QPushButton::clicked, this, &QWidget::close);
    connect(SkipButton, &QPushButton::clicked, this, &UpdateWindow::SkipButton_Action);
    CentreOverFrontWindow(this, parent);
}

// The build numbers count only for a beta. With "4.0.1", false and "4.0.0" the result is "4.0.1 is
// now available - you have 4.0.0. Would you like to download it now?".
QString UpdateWindow::VersionSentence(const QString& latest, bool beta, qint64 latestBuild, const QString& installed,
                                      qint64 installedBuild)
{
    QString s = latest;
    if (beta)
        s += QStringLiteral(" Beta (build ") + QString::number(latestBuild) + QLatin1Char(')');
    s += QStringLiteral(" is now available - you have ") + installed;
    if (beta)
        s += QStringLiteral(" Beta (build ") + QString::number(installedBuild) + QLatin1Char(')');
    return s + QStringLiteral(". Would you like to download it now?");
}

// Strict parsing refuses a malformed address instead of repairing it. The host must equal the
// site's host apart from letter case, so a subdomain of it fails, as do plain http and an address
// with a user name in it. The test for an empty host keeps two empty hosts from counting as a
// match.
bool UpdateWindow::TrustedDownload(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QUrl site(Updater::SiteAddress);
    return url.isValid() && url.scheme() == QLatin1String("https") && url.userInfo().isEmpty()
           && !url.host().isEmpty() && url.host().compare(site.host(), Qt::CaseInsensitive) == 0;
}

// Nothing calls this when a property changes, so it must run after the properties are set and
// again after a later change.
void UpdateWindow::RefreshAll()
{
    TitleLabel->setText(QStringLiteral("A new version of ") + AppName + QStringLiteral(" is available!"));
    VersionLabel->setText(
        VersionSentence(LatestVersion, IsBeta, LatestNonrelease, App::ShortVersion(), App::NonReleaseVersion));
    // The feed's notes are shown only as far as a window can take at once.
    ReleaseNotesArea->setPlainText(platform::ShownText(LatestNotes));
    // An address the site did not give goes nowhere.
    DownloadButton->setEnabled(TrustedDownload(LatestDownloadURL));
}

// Updater::ReadSkipped takes this text apart again at the letter b, so the two must keep the same
// form.
QString UpdateWindow::SkipValue() const
{
    return IsBeta ? LatestVersion + QLatin1Char('b') + QString::number(LatestNonrelease) : LatestVersion;
}

void UpdateWindow::DownloadButton_Action()
{
    // Tested again here, because the address is a public property and may have changed since
    // RefreshAll set the button's state.
    if (!TrustedDownload(LatestDownloadURL))
        return;
    platform::opener().openUrl(QUrl(LatestDownloadURL, QUrl::StrictMode));
    platform::Message m;
    m.icon = platform::Icon::Note;
    m.text = QStringLiteral("Update Downloading");
    m.explanation = QStringLiteral("Your browser is now downloading the update. Please quit the app and install the "
                                   "new version when the download is complete.");
    m.parent = this;
    platform::dialogs().show(m);
    // Closing comes last: it marks the window for deletion, and the message above still uses it as
    // parent.
    close();
}

void UpdateWindow::SkipButton_Action()
{
    Preferences::Set(Preferences::Key::VersionToSkip, SkipValue());
    // A skip that could not be written stays on offer: the window stays open.
    if (!Preferences::Save())
        return;
    close();
}
