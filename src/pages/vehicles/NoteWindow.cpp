#include "pages/vehicles/NoteWindow.h"

#include "platform/widgets/Anchors.h"
#include "platform/widgets/EscapeIgnored.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/UnfocusedSelection.h"
#include "shared/ControlHelpers.h"

#include <QPushButton>
#include <QTextEdit>

NoteWindow::NoteWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)
{
    // The window has no cancel button: it closes only by "Done" or the close box.
    platform::EscapeIgnored::Install(this);
    setObjectName(QStringLiteral("NoteWindow"));
    setWindowTitle(QStringLiteral("Note"));
    resize(580, 680);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    NoteArea = new QTextEdit(this);
    NoteArea->setObjectName(QStringLiteral("NoteArea"));
    NoteArea->setAccessibleName(QStringLiteral("Note"));
    // Styled text may be pasted here; the page's note receives the characters.
    NoteArea->setAcceptRichText(true);
    NoteArea->setTabChangesFocus(true);
    NoteArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    NoteArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GlobalModule::WhiteField(NoteArea);
    // Its selection is hidden while the window is not in use.
    platform::UnfocusedSelection::Install(NoteArea);
    // The text fills the window; "Done" lies over it, keeping to the lower
    // right corner as the window is resized.
    (new platform::Anchors(this, QSize(580, 680)))
        ->Place(NoteArea, 0, 0, 580, 680, platform::LockLeft | platform::LockTop | platform::LockRight
                                               | platform::LockBottom);
    CloseButton = new QPushButton(QStringLiteral("Done"), NoteArea);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    CloseButton->setAutoDefault(true);
    (new platform::Anchors(NoteArea, QSize(580, 680)))
        ->Place(CloseButton, 480, 640, 80, 20, platform::LockRight | platform::LockBottom);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(NoteArea, &QTextEdit::textChanged, this, &NoteWindow::NoteArea_TextChange);
}

NoteWindow* NoteWindow::instance()
{
    static QPointer<NoteWindow> window;
    if (!window)
        window = new NoteWindow;
    return window;
}

void NoteWindow::Edit(QTextEdit* area, const QString& title)
{
    // The target is set first, so that filling the window writes back to it.
    ParentArea = area;
    setWindowTitle(title);
    // Every opening starts at the window's own size, whatever the last one
    // was resized to.
    resize(580, 680);
    NoteArea->setPlainText(area ? area->toPlainText() : QString());
    // An area showing only part of its note is not edited here either.
    NoteArea->setReadOnly(area && area->isReadOnly());
    platform::RunModal(*this);
}

void NoteWindow::NoteArea_TextChange()
{
    if (!ParentArea || ParentArea->isReadOnly())
        return;
    const QString text = NoteArea->toPlainText();
    if (ParentArea->toPlainText() != text)
        ParentArea->setPlainText(text);
}
