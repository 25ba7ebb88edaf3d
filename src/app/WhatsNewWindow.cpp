/*
 * Shows the release notes in a single fixed-size window that records the installed version as
 * shown while it is being built. Get creates the window or returns the open one, and Current only
 * looks. The constructor lays out the controls, then Event_Open stores the version and fills in
 * the texts, and last the window is placed. Closing it deletes it, so the next Get builds, and
 * records, anew.
 */
#include "app/WhatsNewWindow.h"

#include "app/App.h"
#include "app/PictureCanvas.h"
#include "app/Preferences.h"
#include "app/WindowPlacement.h"
#include "platform/widgets/DefaultButtons.h"
#include "shared/WindowFonts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// A QPointer turns null by itself when the window is deleted, so Get and Current do not return a
// dangling pointer after a close.
QPointer<WhatsNewWindow> s_window;

} // namespace

WhatsNewWindow* WhatsNewWindow::Get(QWidget* parent)
{
    if (!s_window)
        s_window = new WhatsNewWindow(parent);
    return s_window;
}

WhatsNewWindow* WhatsNewWindow::Current()
{
    return s_window;
}

QString WhatsNewWindow::InstalledVersionValue()
{
    // This text is compared between runs, so a change of its form makes every installed version
    // look not yet shown.
    return App::ShortVersion() + QLatin1Char('.') + QString::number(App::NonReleaseVersion);
}

QString WhatsNewWindow::Heading(const QString& shortVersion, int build, int stage)
{
    QString heading = QStringLiteral("What's New In WMRL ") + shortVersion;
    // Stage 2 is the beta stage: 4.0.0, 1792 and 2 give "4.0.0 Beta (Build 1792)" after the title
    // words, any other stage the version alone.
    if (stage == 2)
        heading += QStringLiteral(" Beta (Build ") + QString::number(build) + QLatin1Char(')');
    return heading;
}

QString WhatsNewWindow::NotesText()
{
    return QStringLiteral("What's new in Wendmoor 4\n\nNotes should now appear in the Trips pane again.");
}

WhatsNewWindow::WhatsNewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                          | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("WhatsNewWindow"));
    // Continue and the title bar both end in close(), which deletes the window; it must therefore
    // live on the heap, as Get makes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("What's New"));
    setFixedSize(600, 482);

    LogoCanvas = new PictureCanvas(&EmbeddedPictures::AboutLogo, this);
    LogoCanvas->setObjectName(QStringLiteral("LogoCanvas"));
    LogoCanvas->setGeometry(220, 20, 160, 160);
    LogoCanvas->setAccessibleName(QStringLiteral("Wendmoor logo"));
    VersionLabel = new QLabel(QStringLiteral("What's New"), this);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    VersionLabel->setGeometry(20, 190, 560, 40);
    VersionLabel->setAlignment(Qt::AlignCenter);
    VersionLabel->setTextFormat(Qt::PlainText);
    // In the frame's units: as points the heading runs past both its ends.
    GlobalModule::SetPixelSize(VersionLabel, 22);
    ReleaseNotesArea = new QPlainTextEdit(this);
    ReleaseNotesArea->setObjectName(QStringLiteral("ReleaseNotesArea"));
    ReleaseNotesArea->setGeometry(20, 242, 560, 188);
    ReleaseNotesArea->setReadOnly(true);
    ReleaseNotesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ReleaseNotesArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ReleaseNotesArea->setAccessibleName(QStringLiteral("Release notes"));
    ReleaseNotesArea->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; }"));
    ContinueButton = new QPushButton(QStringLiteral("Continue"), this);
    ContinueButton->setObjectName(QStringLiteral("ContinueButton"));
    ContinueButton->setGeometry(240, 442, 120, 20);
    // Not a dialog: Return reaches the button only through the window.
    (new platform::DefaultButtons(this))->SetDefault(ContinueButton);
    connect(ContinueButton, &QPushButton::clicked, this, &QWidget::close);

    // Needs the label and the notes area made above. Placing comes last because it works from the
    // window's size.
    Event_Open();
    CentreOverFrontWindow(this, parent);
}

// Runs inside the constructor, before Get has stored the pointer: a call to Get from here would
// build a second window.
void WhatsNewWindow::Event_Open()
{
    // Counted as shown from the moment it opens, read or not.
    Preferences::Set(Preferences::Key::ReleaseNotesShownFor, InstalledVersionValue());
    Preferences::Save();
    VersionLabel->setText(Heading(App::ShortVersion(), App::NonReleaseVersion, App::StageCode));
    ReleaseNotesArea->setPlainText(NotesText());
}
