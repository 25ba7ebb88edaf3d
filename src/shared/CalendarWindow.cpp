/*
 * Lets the user pick a day from a month grid and returns it as total seconds. instance() builds
 * the window and fills its years; GetDate then puts whichDate on the first of the month, draws it
 * through update() and blocks in the modal run. The pop-ups write their choice to whichDate and
 * redraw, and the arrow buttons normally work by moving the pop-ups. A day button completes
 * whichDate, sets m_chosen and closes the window, after which GetDate reads the result and
 * discards the window.
 */
#include "shared/CalendarWindow.h"

#include "platform/NumberFormat.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/EscapeIgnored.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/PopupMenu.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

// Becomes null by itself if the parent window destroys the calendar, so instance() then builds a
// new one instead of returning a dangling pointer.
QPointer<CalendarWindow> s_window;

constexpr int kWidth = 213;
constexpr int kHeight = 229;

QPushButton* monthButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    // Push buttons in a dialog are auto-default unless told otherwise, and Return could then press
    // one of them.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

CalendarWindow* CalendarWindow::instance()
{
    if (!s_window) {
        s_window = new CalendarWindow(QApplication::activeWindow());
        s_window->Event_Open();
    }
    return s_window;
}

CalendarWindow::CalendarWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // None of its buttons is a cancel button: a day or the close box ends it.
    platform::EscapeIgnored::Install(this);
    setWindowTitle(QStringLiteral("Choose a Date"));
    setFixedSize(kWidth, kHeight);
    CreateControls();
}

void CalendarWindow::CreateControls()
{
    auto* anchors = new platform::Anchors(this, QSize(kWidth, kHeight));

    PopupMonth = new platform::PopupMenu(this);
    for (const char* name : {"January", "February", "March", "April", "May", "June", "July", "August",
                             "September", "October", "November", "December"})
        PopupMonth->AddRow(QString::fromLatin1(name));
    anchors->Place(PopupMonth, 14, 13, 90, 20);
    PopupYear = new platform::PopupMenu(this);
    anchors->Place(PopupYear, 112, 13, 86, 20);
    // No caption stands beside them.
    PopupMonth->setAccessibleName(QStringLiteral("Month"));
    PopupYear->setAccessibleName(QStringLiteral("Year"));
    connect(PopupMonth, &platform::PopupMenu::change, this, &CalendarWindow::PopupMonth_Change);
    connect(PopupYear, &platform::PopupMenu::change, this, &CalendarWindow::PopupYear_Change);

    const char* weekdays[7] = {"S", "M", "T", "W", "T", "F", "S"};
    for (int c = 0; c < 7; ++c) {
        QLabel* l = new QLabel(QString::fromLatin1(weekdays[c]), this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        // The weekend in grey; the weekdays in the text colour, black unless
        // the desktop is dark.
        if (c == 0 || c == 6) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
            l->setPalette(p);
        }
        anchors->Place(l, 13 + 27 * c, 41, 24, 16);
        Label1[c] = l;
    }

    // Each button is linked after the one before it, so Tab runs from the pop-ups through the days
    // in order and on to the month buttons.
    QWidget* previous = PopupYear;
    setTabOrder(PopupMonth, PopupYear);
    for (int i = 0; i < kDayButtons; ++i) {
        auto* b = new QToolButton(this);
        // A month needs at most 6 blank cells plus 31 days, which makes 37 buttons. The last, i =
        // 36, stands in row 5, column 1, at x = 40 and y = 176; it ends at 198, just above the
        // month buttons at 200.
        anchors->Place(b, 13 + 27 * (i % 7), 61 + 23 * (i / 7), 24, 22);
        connect(b, &QToolButton::clicked, this, [this, i] { BevelButton1_Action(i); });
        setTabOrder(previous, b);
        previous = b;
        BevelButton1[i] = b;
    }

    PushButton2 = monthButton(QStringLiteral("<"), this);
    PushButton3 = monthButton(QStringLiteral("-"), this);
    PushButton1 = monthButton(QStringLiteral(">"), this);
    // A screen reader would read the signs alone.
    PushButton2->setAccessibleName(QStringLiteral("Previous Month"));
    PushButton3->setAccessibleName(QStringLiteral("Current Month"));
    PushButton1->setAccessibleName(QStringLiteral("Next Month"));
    anchors->Place(PushButton2, 61, 200, 26, 16);
    anchors->Place(PushButton3, 94, 200, 26, 16);
    anchors->Place(PushButton1, 127, 200, 26, 16);
    connect(PushButton1, &QPushButton::clicked, this, &CalendarWindow::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &CalendarWindow::PushButton2_Action);
    connect(PushButton3, &QPushButton::clicked, this, &CalendarWindow::PushButton3_Action);
    setTabOrder(previous, PushButton2);
    setTabOrder(PushButton2, PushButton3);
    setTabOrder(PushButton3, PushButton1);
}

void CalendarWindow::Event_Open()
{
    // Emptied first so that a second call does not double the list. Row 0 must be kFirstYear and
    // the years must run without gaps, because update() computes the row from the year.
    PopupYear->DeleteAllRows();
    for (int year = kFirstYear; year <= kLastYear; ++year)
        PopupYear->AddRow(QString::number(year));
}

double CalendarWindow::GetDate(const platform::XDate& date)
{
    whichDate = platform::XDate::fromTotalSeconds(date.totalSeconds());
    // On day 1 a change of month cannot land on a day the new month lacks, such as 31 February.
    // The weekday of this date also places the grid in update().
    whichDate->setDay(1);
    whichDate->normalize();
    m_chosen = false;
    update();
    platform::RunModal(*this);
    // Closing the window without a day leaves m_chosen false, and the browsed month must not pass
    // for an answer.
    const double answer = m_chosen ? whichDate->totalSeconds() : 0.0;
    // Closed means ended: the next use builds a new window.
    if (s_window == this)
        s_window = nullptr;
    hide();
    // Deletion waits for the event loop. s_window is cleared before that, or instance() could hand
    // out a window about to be deleted.
    deleteLater();
    return answer;
}

void CalendarWindow::update()
{
    if (!whichDate)
        return;
    const int month = whichDate->month();
    const int year = whichDate->year();
    {
        // The pop-ups already agree with whichDate: their change handling
        // would only write the same month and year back.
        const bool was = m_updating;
        m_updating = true;
        PopupMonth->SetListIndex(month - 1);
        // The year 2000 is row 96 (2000 - 1904). A year outside the list selects no row, and the
        // arrow buttons take that as the sign to step whichDate directly.
        PopupYear->SetListIndex(year >= kFirstYear && year <= kLastYear ? year - kFirstYear : -1);
        m_updating = was;
    }
    const int days = QDate(year, month, 1).daysInMonth();
    const int first = whichDate->dayOfWeek();
    for (int i = 0; i < kDayButtons; ++i) {
        // dayOfWeek counts Sunday as 1. If the month starts on a Wednesday, first is 4: button 0
        // gives -2 and is hidden, and button 3 gives day 1. A 31-day month starting on Saturday
        // (7) ends on button 36, the last.
        const int d = i + 2 - first;
        if (d >= 1 && d <= days) {
            BevelButton1[i]->setText(QString::number(d));
            BevelButton1[i]->setVisible(true);
        } else {
            BevelButton1[i]->setVisible(false);
        }
    }
    // The class's own update() hides the one from QWidget; an unqualified call here would recurse
    // without end.
    QWidget::update();
}

void CalendarWindow::PopupMonth_Change()
{
    const int row = PopupMonth->ListIndex();
    // Ignores changes made by update() itself, and a pop-up left without a selection.
    if (!whichDate || m_updating || row < 0)
        return;
    whichDate->setMonth(row + 1);
    whichDate->normalize();
    update();
}

void CalendarWindow::PopupYear_Change()
{
    if (!whichDate || m_updating || PopupYear->ListIndex() < 0)
        return;
    whichDate->setYear(static_cast<int>(platform::Val(PopupYear->Text())));
    whichDate->normalize();
    update();
}

void CalendarWindow::stepOutsideYearList(int months)
{
    // The month may become 13 or 0 here; normalize() is relied on to carry it into the next or
    // previous year. Once the year is back in the list, update() selects its row and later steps
    // go through the pop-ups again.
    whichDate->setMonth(whichDate->month() + months);
    whichDate->normalize();
    update();
}

void CalendarWindow::PushButton1_Action()
{
    if (!whichDate)
        return;
    const int yearRow = PopupYear->ListIndex();
    if (yearRow < 0) {
        stepOutsideYearList(1);
        return;
    }
    // Month and year are read before either pop-up moves, since each move changes whichDate and
    // redraws at once.
    const int m = PopupMonth->ListIndex() + 1;
    const int y = static_cast<int>(platform::Val(PopupYear->Text()));
    // December 2038 moves the year to 2039 and then the month to January. December 2039 matches
    // neither branch and stays.
    if (m == 12 && y < kLastYearForward) {
        PopupYear->SetListIndex(yearRow + 1);
        PopupMonth->SetListIndex(0);
    } else if (m < 12) {
        // m counts from 1 and rows from 0, so m is already the row of the next month: March is 3,
        // and row 3 is April.
        PopupMonth->SetListIndex(m);
    }
}

void CalendarWindow::PushButton2_Action()
{
    if (!whichDate)
        return;
    const int yearRow = PopupYear->ListIndex();
    if (yearRow < 0) {
        stepOutsideYearList(-1);
        return;
    }
    const int m = PopupMonth->ListIndex() + 1;
    const int y = static_cast<int>(platform::Val(PopupYear->Text()));
    // January 1904 stays where it is, as there is no earlier row to move to.
    if (m == 1 && y > kFirstYear) {
        PopupYear->SetListIndex(yearRow - 1);
        PopupMonth->SetListIndex(11);
    } else if (m > 1) {
        // Two less, once for the zero-based row and once for the step: March is 3, and row 1 is
        // February.
        PopupMonth->SetListIndex(m - 2);
    }
}

void CalendarWindow::PushButton3_Action()
{
    // Sets whichDate directly and lets update() bring the pop-ups into line, so this also works
    // when no year row is selected.
    whichDate = platform::XDate::now();
    whichDate->setDay(1);
    whichDate->normalize();
    update();
}

void CalendarWindow::BevelButton1_Action(int index)
{
    if (!whichDate || index < 0 || index >= kDayButtons)
        return;
    // The caption update() wrote is the day number. whichDate already holds the displayed month
    // and year, so only the day is missing.
    whichDate->setDay(static_cast<int>(platform::Val(BevelButton1[index]->text())));
    whichDate->normalize();
    // Must be set before accept() ends the modal run, because GetDate looks at it next.
    m_chosen = true;
    accept();
}
