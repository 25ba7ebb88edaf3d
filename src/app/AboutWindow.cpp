/*
 * Builds the about window at a fixed size, with labels and buttons at fixed positions, and keeps
 * at most one of it through s_window. The constructor makes the children first, then colours them,
 * adds the menu handlers and lets Event_Open fill in what depends on the build. Each label carries
 * its grey level as a property, from which colourTexts works out the colour again whenever the
 * palette changes. The buttons hand their addresses to platform::opener().
 */
#include "app/AboutWindow.h"

#include "app/App.h"
#include "app/PictureCanvas.h"
#include "app/WindowCommands.h"
#include "platform/Seams.h"
#include "shared/RowStripes.h"
#include "shared/WindowFonts.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

// Closing deletes the window (WA_DeleteOnClose), and QPointer then turns null by itself; a plain
// pointer would dangle and Get would return it.
QPointer<AboutWindow> s_window;

// The grey level, 0 for black up to 255 for white, is only stored here; the label gets its colour
// when colourTexts runs. The parent owns the label.
QLabel* label(QWidget* parent, const char* name, const QString& text, QRect frame, int points, bool bold,
              bool wrap, int grey = 0)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(frame);
    // Sizes count in the same units as the frames: as points the texts
    // outgrow their frames on a 96 dpi screen and lose their last lines.
    GlobalModule::SetPixelSize(l, points, bold);
    l->setWordWrap(wrap);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setTextFormat(Qt::PlainText);
    l->setProperty("grey", grey);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect frame)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(frame);
    b->setAutoDefault(false);
    return b;
}

} // namespace

QString AboutWindow::AppStorePage = QStringLiteral("https://apps.apple.com/app/wendmoor?action=write-review");

// Makes the window on first use and again after it was closed. It has no parent to own it and is
// not shown here.
AboutWindow* AboutWindow::Get()
{
    if (!s_window)
        s_window = new AboutWindow(nullptr);
    return s_window;
}

// Unlike Get, never makes a window: the result is null when none exists.
AboutWindow* AboutWindow::Current()
{
    return s_window;
}

// A short version of 3.1 with a NonReleaseVersion of 42 gives "Version 3.1 (42)".
QString AboutWindow::VersionText()
{
    return QStringLiteral("Version ") + App::ShortVersion() + QStringLiteral(" (")
           + QString::number(App::NonReleaseVersion) + QLatin1Char(')');
}

AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                          | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Wendmoor"));
    setFixedSize(586, 331);

    canLogo = new PictureCanvas(&EmbeddedPictures::AboutLogo, this);
    canLogo->setObjectName(QStringLiteral("canLogo"));
    canLogo->setGeometry(43, 79, 160, 160);
    Label1 = label(this, "Label1", QStringLiteral("Wendmoor"), {252, 23, 193, 29}, 22, false, false);
    lblCopyright = label(this, "lblCopyright", QStringLiteral("Copyright \u00a9 2026 Wendmoor Software. All rights reserved."),
                         {252, 261, 314, 18}, 10, false, true, 76);
    // The text is a placeholder that Event_Open replaces before the constructor ends.
    lblVersion = label(this, "lblVersion", QStringLiteral("version"), {252, 50, 193, 17}, 11, true, false, 178);
    Label6 = label(this, "Label6", QStringLiteral("Problems? Suggestions?"), {252, 79, 314, 20}, 11, true, true);
    Label7 = label(this, "Label7", QStringLiteral("Please email us using the button below."), {252, 94, 314, 28}, 11,
                   false, true);
    Label8 = label(this, "Label8", QStringLiteral("Newsletter"), {252, 126, 314, 20}, 11, true, true);
    Label9 = label(this, "Label9",
                   QStringLiteral("Keep in touch with our email newsletter. Includes insider info on future updates, "
                                  "tips and more! Sign up on our website."),
                   {252, 140, 314, 48}, 11, false, true);
    btnEmailSupport = button(this, "btnEmailSupport", QStringLiteral("Email Support"), {463, 291, 103, 20});
    btnWebsite = button(this, "btnWebsite", QStringLiteral("Website"), {348, 291, 103, 20});
    btnReview = button(this, "btnReview", QStringLiteral("Review on App Store"), {20, 291, 145, 20});
    Label10 = label(this, "Label10", QStringLiteral("Special Thanks"), {252, 200, 314, 20}, 11, true, true);
    Label11 = label(this, "Label11", QStringLiteral("To the program's first author, whose work this continues."),
                    {252, 214, 314, 27}, 11, false, true);
    BetaCanvas = new PictureCanvas(&EmbeddedPictures::beta, this);
    BetaCanvas->setObjectName(QStringLiteral("BetaCanvas"));
    BetaCanvas->setGeometry(433, 6, 98, 64);
    BetaCanvas->setAccessibleName(QStringLiteral("Beta"));
    BetaCanvas->hide();
    canLogo->setAccessibleName(QStringLiteral("Wendmoor logo"));

    connect(btnEmailSupport, &QPushButton::clicked, this,
            [] { platform::opener().openUrl(QUrl(QStringLiteral("mailto:") + App::SupportMail())); });
    connect(btnWebsite, &QPushButton::clicked, this,
            [] { platform::opener().openUrl(QUrl(QStringLiteral("https://") + App::WebSite())); });
    // AppStorePage is a static member, read at the click and not captured, so a changed value also
    // counts for a window already open.
    connect(btnReview, &QPushButton::clicked, this, [] { platform::opener().openUrl(QUrl(AppStorePage)); });

    // This has to follow the making of the labels, since it finds them as children of the window;
    // Event_Open likewise needs lblVersion and BetaCanvas.
    colourTexts();
    AddMenuHandlers();
    Event_Open();
    // With no screen the window keeps its default position. On an available area of 1920 x 1040 at
    // 0,0 the centres are (959, 519) and (292, 165), so the window moves to (667, 354).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Black and dark grey vanish on a dark window background: there the black
// texts take the appearance's own text colour and the dark grey line the
// version's light grey.
void AboutWindow::colourTexts()
{
    const bool dark = GlobalModule::IsDarkAppearance(this);
    for (QLabel* l : findChildren<QLabel*>()) {
        const int grey = l->property("grey").toInt();
        QPalette p = l->palette();
        // The colour comes from the window's palette, not the label's: an earlier light pass has
        // set the label's own WindowText to black. In the dark, grey 76 becomes 178 and 178 stays;
        // in the light, each level is used as it is.
        if (dark && grey == 0)
            p.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        else
            p.setColor(QPalette::WindowText, dark && grey < 128 ? QColor(178, 178, 178) : QColor(grey, grey, grey));
        l->setPalette(p);
    }
}

// Recolours when the appearance switches while the window is open. The setPalette calls in
// colourTexts notify the labels, not this window, so they do not lead back here.
void AboutWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        colourTexts();
    QWidget::changeEvent(event);
}

void AboutWindow::Event_Open()
{
    lblVersion->setText(VersionText());
    // The window itself is not visible yet; show() here only undoes the earlier hide(), and the
    // picture appears together with the window.
    if (App::StageCode == 2)
        BetaCanvas->show();
}

void AboutWindow::AddMenuHandlers()
{
    AddFileCloseHandler(this);
}
