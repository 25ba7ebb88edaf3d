/*
 * Builds a fixed-size modal message and reports its tick box through a global flag. The
 * constructor lays out the controls and connects their handlers; ShowModal then resets box and
 * flag and runs the dialog, a click on the box copies its state into the flag, and OK ends the
 * run. The flag has to be read before the next showing, which clears it.
 */
#include "shared/MyDialogWin.h"

#include "data/GlobalModule.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/EscapeIgnored.h"
#include "platform/widgets/ModalRunner.h"
#include "shared/WindowFonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kWidth = 444;
constexpr int kHeight = 191;

} // namespace

MyDialogWin::MyDialogWin(QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // OK is not a cancel button: the dialog closes only by OK.
    platform::EscapeIgnored::Install(this);
    // The heading inside says what went wrong; the title bar names the program.
    setWindowTitle(QStringLiteral("Wendmoor"));
    setFixedSize(kWidth, kHeight);
    auto* anchors = new platform::Anchors(this, QSize(kWidth, kHeight));

    Title = new QLabel(this);
    Title->setAlignment(Qt::AlignCenter);
    GlobalModule::SetPixelSize(Title, 14);
    Message = new QLabel(this);
    Message->setAlignment(Qt::AlignCenter);
    Message->setWordWrap(true);
    Message->setTextInteractionFlags(Qt::NoTextInteraction);
    GlobalModule::SetPixelSize(Message, 14);
    CheckBox1 = new QCheckBox(QStringLiteral("Ignore this error"), this);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    // QDialog makes push buttons automatic defaults; with both settings off, Return typed
    // elsewhere in the dialog does not press OK.
    PushButton1->setAutoDefault(false);
    PushButton1->setDefault(false);

    anchors->Place(Title, 20, 0, 404, 32);
    anchors->Place(Message, 20, 60, 404, 80);
    anchors->Place(CheckBox1, 20, 151, 141, 20);
    anchors->Place(PushButton1, 344, 151, 80, 20);
    setTabOrder(CheckBox1, PushButton1);

    connect(CheckBox1, &QCheckBox::clicked, this, &MyDialogWin::CheckBox1_Action);
    connect(PushButton1, &QPushButton::clicked, this, &MyDialogWin::PushButton1_Action);
}

void MyDialogWin::ShowModal()
{
    // setChecked does not emit clicked, so CheckBox1_Action stays out of this and the flag needs
    // its own reset.
    CheckBox1->setChecked(false);
    GlobalModule::Boxchecked = false;
    platform::RunModal(*this);
}

void MyDialogWin::CheckBox1_Action()
{
    GlobalModule::Boxchecked = CheckBox1->isChecked();
}

void MyDialogWin::PushButton1_Action()
{
    accept();
}
