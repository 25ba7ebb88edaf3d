/*
 * Drives the date picker as a user would and checks its layout, its month arithmetic and the text
 * PickDate answers. Each pick() queues a script for the modal window and then calls PickDate, so
 * the checks inside the script run while the picker is open and the answer is compared after it
 * has closed. CalendarWindow::instance() hands out one shared window until that window is
 * destroyed, which is why loops call settle() between two picks. The current date is 14 March 2026
 * in these tests, and expected values such as "3/2026" depend on it.
 */
#include "shared/CalendarWindow.h"
#include "shared/PickDate.h"

#include "platform/widgets/PopupMenu.h"

#include "ModalScript.h"
#include "TestFixture.h"
#include "UserInput.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace testing_support;

namespace {

class CalendarWindowTest : public AppFixture {
protected:
    void TearDown() override
    {
        // A closed picker is destroyed during settle(), as the last test shows; that has to happen
        // while the base fixture still stands.
        settle();
        AppFixture::TearDown();
    }

    // Opens the picker on `text`, runs `script` on the window and answers
    // what PickDate returns.
    QString pick(const QString& text, std::function<void(CalendarWindow&)> script)
    {
        // The script must be in place first: PickDate does not return until the picker has closed,
        // so nothing after the call could reach the open window.
        modal.expect(std::move(script));
        return GlobalModule::PickDate(text);
    }

    static void press(QAbstractButton* b) { click(b, b->rect().center()); }
    static void pressDay(CalendarWindow& w, int day)
    {
        // Finds the day by its caption among the visible members, since the member index shifts
        // with the weekday of the first. Hidden members are passed over because they show no day
        // of the month.
        for (QToolButton* b : w.BevelButton1)
            if (!b->isHidden() && b->text() == QString::number(day)) {
                press(b);
                return;
            }
        ADD_FAILURE() << "no button for day " << day;
    }
    // The month on display as "M/yyyy", from the pop-ups.
    static QString shown(const CalendarWindow& w)
    {
        // ListIndex counts from 0, so February is row 1 and gives "2/2021". A year outside the
        // list has no row, so the test for 2060 reads whichDate instead.
        return QString::number(w.PopupMonth->ListIndex() + 1) + QLatin1Char('/') + w.PopupYear->Text();
    }
    // The members that show a day: first, last and how many.
    struct Grid {
        // first and last stay -1 if no member is visible.
        int first = -1, last = -1, count = 0;
        QString lastCaption;
    };
    // Counts the visible members separately from their range, so that a gap between first and last
    // shows up as a count that is too small.
    static Grid grid(const CalendarWindow& w)
    {
        Grid g;
        for (int i = 0; i < CalendarWindow::kDayButtons; ++i) {
            if (w.BevelButton1[i]->isHidden())
                continue;
            if (g.first < 0)
                g.first = i;
            g.last = i;
            g.lastCaption = w.BevelButton1[i]->text();
            ++g.count;
        }
        return g;
    }

    ModalScript modal;
};

TEST_F(CalendarWindowTest, FormOfTheWindow)
{
    pick(QStringLiteral("2/15/2021"), [](CalendarWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Choose a Date");
        EXPECT_EQ(w.size(), QSize(213, 229));
        // Equal minimum and maximum sizes make the window impossible to resize.
        EXPECT_EQ(w.minimumSize(), w.maximumSize());
        EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

        EXPECT_EQ(w.PopupMonth->ListCount(), 12);
        EXPECT_EQ(w.PopupMonth->RowText(0), "January");
        EXPECT_EQ(w.PopupMonth->RowText(11), "December");
        // 1904 to 2049 inclusive: 2049 - 1904 + 1 = 146 rows.
        EXPECT_EQ(w.PopupYear->ListCount(), 146);
        EXPECT_EQ(w.PopupYear->RowText(0), "1904");
        EXPECT_EQ(w.PopupYear->RowText(145), "2049");
        EXPECT_EQ(w.PopupMonth->geometry().topLeft(), QPoint(14, 13));
        EXPECT_EQ(w.PopupYear->geometry().topLeft(), QPoint(112, 13));

        QStringList heads;
        for (const QLabel* l : w.Label1)
            heads << l->text();
        EXPECT_EQ(heads.join(QString()), "SMTWTFS");
        EXPECT_TRUE(w.Label1[0]->font().bold());
        EXPECT_EQ(w.Label1[0]->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
        EXPECT_EQ(w.Label1[6]->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
        EXPECT_EQ(w.Label1[3]->palette().color(QPalette::WindowText), w.palette().color(QPalette::WindowText));
        EXPECT_EQ(w.Label1[2]->geometry(), QRect(67, 41, 24, 16));
        EXPECT_EQ(w.BevelButton1[0]->geometry(), QRect(13, 61, 24, 22));
        // Columns are 27 apart and rows 23. Member 36 is 5 * 7 + 1, so row 5, column 1: x = 13 +
        // 27 = 40 and y = 61 + 5 * 23 = 176.
        EXPECT_EQ(w.BevelButton1[36]->geometry(), QRect(40, 176, 24, 22));

        EXPECT_EQ(w.PushButton2->text(), "<");
        EXPECT_EQ(w.PushButton3->text(), "-");
        EXPECT_EQ(w.PushButton1->text(), ">");
        EXPECT_EQ(w.PushButton2->geometry(), QRect(61, 200, 26, 16));
        EXPECT_EQ(w.PushButton3->geometry(), QRect(94, 200, 26, 16));
        EXPECT_EQ(w.PushButton1->geometry(), QRect(127, 200, 26, 16));
        // A default or auto-default button could take Return, which must not do anything in this
        // window.
        for (const QPushButton* b : {w.PushButton1, w.PushButton2, w.PushButton3})
            EXPECT_FALSE(b->isDefault() || b->autoDefault());

        // Tab order: the pop-ups, the days, then the month buttons left to right.
        EXPECT_EQ(w.PopupMonth->nextInFocusChain(), w.PopupYear);
        EXPECT_EQ(w.BevelButton1[36]->nextInFocusChain(), w.PushButton2);
        EXPECT_EQ(w.PushButton2->nextInFocusChain(), w.PushButton3);
        EXPECT_EQ(w.PushButton3->nextInFocusChain(), w.PushButton1);
        w.close();
    });
}

// A screen reader reads the month buttons by what they do, not as their
// signs, and each day button as its day.
TEST_F(CalendarWindowTest, AScreenReaderReadsTheMonthButtonsByWhatTheyDo)
{
    pick(QStringLiteral("2/15/2021"), [](CalendarWindow& w) {
        const auto name = [](QWidget* control) {
            return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).toStdString();
        };
        EXPECT_EQ(name(w.PushButton2), "Previous Month");
        EXPECT_EQ(name(w.PushButton3), "Current Month");
        EXPECT_EQ(name(w.PushButton1), "Next Month");
        // February 2021 begins at member 1, so index and day number happen to agree in this month.
        EXPECT_EQ(name(w.BevelButton1[20]), "20");
        w.close();
    });
}

TEST_F(CalendarWindowTest, AClickOnADayAnswersItAsShortDate)
{
    const QString answer = pick(QStringLiteral("2/15/2021"), [](CalendarWindow& w) {
        EXPECT_EQ(shown(w), "2/2021");
        // The first is a Monday: members 1 to 28.
        EXPECT_TRUE(w.BevelButton1[0]->isHidden());
        EXPECT_EQ(w.BevelButton1[20]->text(), "20");
        press(w.BevelButton1[20]);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(answer, "2/20/2021");
}

TEST_F(CalendarWindowTest, TheGridFollowsTheMonth)
{
    // first and last are indexes into BevelButton1, not day numbers.
    struct Case {
        const char* start;
        int first, last;
        const char* lastDay;
    };
    // first is the weekday of the first of the month with Sunday as 0, and last is first + days -
    // 1. February 2000 began on a Tuesday and had 29 days: 2 and 2 + 29 - 1 = 30.
    const Case cases[] = {
        {"2/15/2021", 1, 28, "28"},    // Monday the first
        {"1/9/2022", 6, 36, "31"},     // Saturday the first, 31 days: every member used
        {"2/3/2015", 0, 27, "28"},     // Sunday the first: rows 4 and 5 empty
        {"2/10/1904", 1, 29, "29"},
        {"2/10/2000", 2, 30, "29"},
        {"2/10/2001", 4, 31, "28"},
        {"4/30/2026", 3, 32, "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        pick(QString::fromLatin1(c.start), [&](CalendarWindow& w) {
            const Grid g = grid(w);
            EXPECT_EQ(g.first, c.first);
            EXPECT_EQ(g.last, c.last);
            // Holds only if the days lie side by side without a hidden member among them.
            EXPECT_EQ(g.count, c.last - c.first + 1);
            EXPECT_EQ(g.lastCaption, c.lastDay);
            EXPECT_EQ(w.BevelButton1[c.first]->text(), "1");
            w.close();
        });
        // Destroys the closed window, so that the next case starts with a new one.
        settle();
    }
}

TEST_F(CalendarWindowTest, MonthButtonsStepWithinTheYearList)
{
    struct Case {
        const char* start;
        const char* button;
        const char* after;
    };
    // Next goes from 12/2038 to 1/2039, while December of 2039 and of 2045 are expected to stay as
    // they are. Previous crosses from 1/1905 to 12/1904 and stops at 1/1904, the first month of
    // the list.
    const Case cases[] = {
        {"3/10/2021", ">", "4/2021"},  {"3/10/2021", "<", "2/2021"},   {"12/1/2038", ">", "1/2039"},
        {"12/1/2039", ">", "12/2039"}, {"12/25/2045", ">", "12/2045"}, {"11/5/2049", ">", "12/2049"},
        {"1/5/1905", "<", "12/1904"},  {"1/5/1904", "<", "1/1904"},    {"1/31/2030", "<", "12/2029"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.button);
        pick(QString::fromLatin1(c.start), [&](CalendarWindow& w) {
            QPushButton* b = QString::fromLatin1(c.button) == ">" ? w.PushButton1 : w.PushButton2;
            press(b);
            EXPECT_EQ(shown(w), c.after);
            // whichDate follows the pop-ups and stays on the first.
            EXPECT_EQ(QString::number(w.whichDate->month()) + "/" + QString::number(w.whichDate->year()), c.after);
            // From the first, a step by one month cannot land on a day the new month lacks, even
            // when the field held 1/31/2030.
            EXPECT_EQ(w.whichDate->day(), 1);
            // The grid has to be laid out anew after the step, with "1" on its first visible
            // member.
            EXPECT_EQ(w.BevelButton1[grid(w).first]->text(), "1");
            w.close();
        });
        settle();
    }
}

TEST_F(CalendarWindowTest, ThePopUpsAndTheCurrentMonthButtonChangeTheMonth)
{
    const QString answer = pick(QStringLiteral("7/4/1999"), [](CalendarWindow& w) {
        // Row 0 is 1904, so 2024 is row 120.
        w.PopupYear->SetListIndex(2024 - 1904);
        EXPECT_EQ(shown(w), "7/2024");
        EXPECT_EQ(grid(w).first, 1);   // 1 July 2024 was a Monday
        w.PopupMonth->SetListIndex(1);
        EXPECT_EQ(shown(w), "2/2024");
        EXPECT_EQ(grid(w).lastCaption, "29");
        // The button changes only the month on display; the picker stays open until a day is
        // pressed.
        press(w.PushButton3);   // today is 14 March 2026
        EXPECT_EQ(shown(w), "3/2026");
        EXPECT_TRUE(w.isVisible());
        pressDay(w, 9);
    });
    EXPECT_EQ(answer, "3/9/2026");
}

TEST_F(CalendarWindowTest, ClosingWithoutADayLeavesTheFieldAsItWas)
{
    struct Case {
        const char* field;
        const char* shows;
    };
    // An empty field and one that holds no date both open on the current month.
    const Case cases[] = {
        {"", "3/2026"}, {"2/15/2021", "2/2021"}, {"not a date", "3/2026"}, {"1/1/1904", "1/1904"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const QString answer = pick(QString::fromLatin1(c.field), [&](CalendarWindow& w) {
            EXPECT_EQ(shown(w), c.shows);
            w.close();   // the close box
        });
        // Even "not a date" comes back unchanged: closing neither clears the text nor puts it into
        // another form.
        EXPECT_EQ(answer, c.field);
        settle();
    }
}

TEST_F(CalendarWindowTest, EscapeAndReturnLeaveItOpenWhereverTheFocusIs)
{
    // No button is the default or the cancel button: only a day or the close
    // box ends the picker.
    const QString answer = pick(QStringLiteral("2/15/2021"), [](CalendarWindow& w) {
        // The casts give the list one element type, without which its type could not be deduced
        // from the mixed controls.
        for (QWidget* focus : {static_cast<QWidget*>(w.PopupMonth), static_cast<QWidget*>(w.PopupYear),
                               static_cast<QWidget*>(w.BevelButton1[3]), static_cast<QWidget*>(w.PushButton3)}) {
            for (const Qt::Key k : {Qt::Key_Escape, Qt::Key_Return}) {
                SCOPED_TRACE(std::string(focus->metaObject()->className()) + " key " + std::to_string(int(k)));
                focus->setFocus();
                // Sends the character a keyboard would deliver with the key, carriage return or
                // escape (27), along with the key code.
                key(focus, k, k == Qt::Key_Return ? QStringLiteral("\r") : QString(QChar(27)));
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(shown(w), "2/2021");
            }
        }
        pressDay(w, 20);
    });
    EXPECT_EQ(answer, "2/20/2021");
}

TEST_F(CalendarWindowTest, TextThatIsNoDateOpensOnTheCurrentMonth)
{
    // Once a day is pressed, its date replaces the unusable text.
    EXPECT_EQ(pick(QStringLiteral("soon"), [](CalendarWindow& w) { pressDay(w, 1); }), "3/1/2026");
    EXPECT_EQ(pick(QString(), [](CalendarWindow& w) { pressDay(w, 31); }), "3/31/2026");
}

TEST_F(CalendarWindowTest, PickingTheEmptyDateKeepsThePreviousText)
{
    const QString answer = pick(QStringLiteral("2/3/1904"), [](CalendarWindow& w) {
        // Steps from February to January 1904. The first of that month, 1/1/1904, counts as the
        // empty date, so pressing day 1 below answers the old text.
        press(w.PushButton2);
        EXPECT_EQ(shown(w), "1/1904");
        EXPECT_EQ(grid(w).first, 5);   // 1 January 1904 was a Friday
        pressDay(w, 1);
    });
    EXPECT_EQ(answer, "2/3/1904");
}

TEST_F(CalendarWindowTest, AYearBeyondTheListStillShowsItsMonth)
{
    const QString answer = pick(QStringLiteral("12/5/2060"), [](CalendarWindow& w) {
        // The list ends at 2049, so no row matches 2060. The month row and the grid still have to
        // follow the date itself.
        EXPECT_EQ(w.PopupYear->ListIndex(), -1);
        EXPECT_EQ(w.PopupMonth->ListIndex(), 11);
        EXPECT_EQ(grid(w).first, 3);   // 1 December 2060 is a Wednesday
        press(w.PushButton1);
        // Here the step crosses into a year that is not in the list either, so the date is checked
        // and not the pop-ups.
        EXPECT_EQ(w.whichDate->shortDate(), "1/1/2061");
        press(w.PushButton2);
        press(w.PushButton2);
        // Two steps back from 1/2061 pass 12/2060 and reach 11/2060.
        EXPECT_EQ(w.whichDate->shortDate(), "11/1/2060");
        pressDay(w, 30);
    });
    EXPECT_EQ(answer, "11/30/2060");
}

TEST_F(CalendarWindowTest, OneWindowAtATimeAndANewOneAfterClosing)
{
    // A QPointer turns null when its window is destroyed, which is what the check after settle()
    // relies on; a plain pointer would dangle.
    QPointer<CalendarWindow> first = CalendarWindow::instance();
    EXPECT_EQ(CalendarWindow::instance(), first.data());
    // No date is set until the window is opened through PickDate.
    EXPECT_FALSE(first->whichDate.has_value());
    pick(QStringLiteral("5/5/2025"), [&](CalendarWindow& w) {
        // PickDate uses the window that already exists instead of making another.
        EXPECT_EQ(&w, first.data());
        pressDay(w, 6);
    });
    settle();
    EXPECT_TRUE(first.isNull());
    CalendarWindow* second = CalendarWindow::instance();
    // A new window fills its year list from the start: still 146 rows, and none chosen.
    EXPECT_EQ(second->PopupYear->ListCount(), 146);
    EXPECT_EQ(second->PopupYear->ListIndex(), -1);
    // Only the one pick opened a picker; calling instance() alone shows nothing.
    EXPECT_EQ(modal.shown, 1);
    // This window was never opened or closed, so the test has to delete it.
    delete second;
}

} // namespace
