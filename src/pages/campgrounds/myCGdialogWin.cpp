/*
 * Asks the user for one line of text in a modal window and returns it, or nothing when the user
 * cancels. The question label doubles as the result: the slot of either button overwrites it with
 * "ok" or "cancel" before closing, and Ask() reads it once the modal run is over. Ask() sets the
 * label anew each time, so the shared window carries no result into the next question.
 */
#include "pages/campgrounds/myCGdialogWin.h"

#include "platform/widgets/Anchors.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/NoLengthLimit.h"
#include "shared/WindowFonts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

myCGdialogWin::myCGdialogWin(QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("myCGdialogWin"));
    setWindowTitle(QStringLiteral("Untitled"));
    setMinimumSize(326, 292);

    laTitle = new QLabel(QStringLiteral("Untitled"), this);
    laTitle->setAlignment(Qt::AlignCenter);
    GlobalModule::SetPixelSize(laTitle, 14);
    laQ = new QLabel(QStringLiteral("Untitled"), this);
    laQ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    laQ->setWordWrap(true);
    GlobalModule::SetPixelSize(laQ, 14);
    tfAns = platform::NoLengthLimit(new QLineEdit(this));
    tfAns->setObjectName(QStringLiteral("tfAns"));
    GlobalModule::SetPixelSize(tfAns, 14);
    laQ->setBuddy(tfAns);
    pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    // Buttons in a QDialog are auto-default, so a focused Cancel would take over Enter. With that
    // off, Enter presses OK wherever the focus is, and Space presses a focused Cancel.
    pbCancel->setAutoDefault(false);
    pbOK->setAutoDefault(false);
    pbOK->setDefault(true);

    auto* anchors = new platform::Anchors(this, QSize(326, 292));
    using namespace platform;
    anchors->Place(tfAns, 20, 204, 286, 22, LockLeft | LockTop | LockRight);
    anchors->Place(pbCancel, 122, 252, 80, 20, LockRight | LockBottom);
    anchors->Place(pbOK, 226, 252, 80, 20, LockRight | LockBottom);
    anchors->Place(laTitle, 20, 14, 286, 20, LockLeft | LockTop);
    anchors->Place(laQ, 20, 65, 286, 112, LockLeft | LockTop);
    resize(326, 292);
    setTabOrder(tfAns, pbCancel);
    setTabOrder(pbCancel, pbOK);

    connect(pbOK, &QPushButton::clicked, this, &myCGdialogWin::pbOK_Action);
    connect(pbCancel, &QPushButton::clicked, this, &myCGdialogWin::pbCancel_Action);
}

myCGdialogWin& myCGdialogWin::Shared(QWidget* owner)
{
    // The pointer turns null when the window owning the dialog is deleted, and the next call makes
    // a new one. While the dialog lives, a different owner has no effect.
    static QPointer<myCGdialogWin> window;
    if (!window)
        window = new myCGdialogWin(owner ? owner->window() : nullptr);
    return *window;
}

void myCGdialogWin::pbOK_Action()
{
    laQ->setText(QStringLiteral("ok"));
    accept();
}

void myCGdialogWin::pbCancel_Action()
{
    laQ->setText(QStringLiteral("cancel"));
    // The qualified call is needed: a plain reject() would reach the override below, which calls
    // this method again without end.
    QDialog::reject();
}

void myCGdialogWin::reject()
{
    pbCancel_Action();
}

std::optional<QString> myCGdialogWin::Ask(const QString& title, const QString& question)
{
    laTitle->setText(title);
    laQ->setText(question);
    tfAns->clear();
    tfAns->setFocus();
    platform::RunModal(*this);
    // OK on an empty field returns an empty string, which is different from nothing; the text is
    // returned untrimmed.
    if (laQ->text() != QLatin1String("ok"))
        return std::nullopt;
    return tfAns->text();
}
