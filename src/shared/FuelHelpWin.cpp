/*
 * Builds one frameless help window and uses it again for each request. A caller takes it from
 * instance and calls ShowWithin, which ties it to the caller's window and brings it to the front;
 * the Close button only hides it, so its size and its owner are kept for the next time.
 */
#include "shared/FuelHelpWin.h"

#include "platform/widgets/Anchors.h"
#include "shared/WindowFonts.h"

#include <QLabel>
#include <QPointer>
#include <QSizeGrip>
#include <QStringList>
#include <QToolButton>

namespace {

// A QPointer turns null when its object is destroyed. Once the window has an owner it is deleted
// along with it, and instance then builds a new one instead of returning a dangling pointer.
QPointer<FuelHelpWin> s_window;

constexpr int kWidth = 619;
constexpr int kHeight = 435;

} // namespace

FuelHelpWin* FuelHelpWin::instance()
{
    if (!s_window)
        s_window = new FuelHelpWin;
    return s_window;
}

QString FuelHelpWin::HelpText()
{
    // The entries are joined by a blank line, so each heading and each text becomes a paragraph of
    // its own.
    return QStringList{
        QStringLiteral("First entry for a vehicle: "),
        QStringLiteral("Fill vehicle with fuel. Enter Vehicle's name, date, odometer reading. Entering zeros in "
                       "gallons, cost, and previous odometer reading. This will 'tell' the program to use this as "
                       "a 'starting' point in the calculation of performance of your vehicle."),
        QStringLiteral("Subsequence entrie for Vehicle:"),
        QStringLiteral("In the list select previous entry for the vehicle, then select the 'New' button. That will "
                       "result in the filling in of the vehicle's previous odometer reading by copying the odometer "
                       "reading. Complete the entry."),
        QStringLiteral("Sequence of list:"),
        QStringLiteral("List is sorted by odometer reading by vehicle name."),
        QStringLiteral("Failure to record each purchase with correct odometer reading, gallons, and cost may result "
                       "in invalid calculation."),
        QStringLiteral("EXCLUDE: This entry will be excluded from all totals and averages. This can be used when "
                       "entries failed to be entered and purchase receipts were lost."),
    }
        .join(QStringLiteral("\n\n"));
}

FuelHelpWin::FuelHelpWin()
    : QFrame(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    // A plain box: a border and no title bar.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setWindowTitle(QStringLiteral("Vehicle Fuel - Entry Help"));
    resize(kWidth, kHeight);
    auto* anchors = new platform::Anchors(this, QSize(kWidth, kHeight));

    info = new QLabel(HelpText(), this);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    info->setWordWrap(true);
    info->setTextInteractionFlags(Qt::NoTextInteraction);
    GlobalModule::SetPixelSize(info, 14);
    anchors->Place(info, 20, 14, 579, 401, platform::LockLeft | platform::LockTop | platform::LockRight
                                               | platform::LockBottom);

    BevelButton1 = new QToolButton(this);
    BevelButton1->setText(QStringLiteral("Close"));
    anchors->Place(BevelButton1, 539, 393, 60, 22, platform::LockRight | platform::LockBottom);
    connect(BevelButton1, &QToolButton::clicked, this, &FuelHelpWin::BevelButton1_Action);

    // Without a title bar the corner grip is what resizes the window.
    auto* grip = new QSizeGrip(this);
    anchors->Place(grip, kWidth - 16, kHeight - 16, 16, 16, platform::LockRight | platform::LockBottom);
    // The button shares the label's lower right corner, as 539 + 60 = 20 + 579 and 393 + 22 = 14 +
    // 401, so it must lie above the label to get the clicks.
    BevelButton1->raise();
}

void FuelHelpWin::ShowWithin(QWidget* owner)
{
    QWidget* window = owner ? owner->window() : nullptr;
    // The flags are passed along because setParent without them would turn the window into a plain
    // child inside its owner. Changing the parent also hides a widget, so show has to come
    // afterwards. Without an owner the earlier parent stays.
    if (window && parentWidget() != window)
        setParent(window, windowFlags());
    show();
    raise();
    activateWindow();
}

void FuelHelpWin::BevelButton1_Action()
{
    hide();
}
