#pragma once

// The date picker: one month as a grid of day buttons under a month and a
// year pop-up, with buttons for the previous, the current and the next
// month. A click on a day closes the window and answers that day. There is
// one window at a time; closing it ends it.

#include "platform/XDate.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace platform {
class PopupMenu;
}

class CalendarWindow : public QDialog {
public:
    static constexpr int kDayButtons = 37;
    static constexpr int kFirstYear = 1904;
    static constexpr int kLastYear = 2049;
    // ">" leaves December alone from this year on.
    static constexpr int kLastYearForward = 2039;

    // The window that exists, or a new one (built, its year list filled).
    static CalendarWindow* instance();

    // Shows the month of `date` modally; when the window has closed, answers
    // the chosen day's total seconds (with the time of day of `date`), or 0
    // (the empty date) when it was closed without a day being chosen. The
    // window is ended afterwards.
    double GetDate(const platform::XDate& date);
    // Sets both pop-ups and the day grid from whichDate and redraws.
    void update();
    using QWidget::update;

    void PopupMonth_Change();
    void PopupYear_Change();
    void BevelButton1_Action(int index);
    void PushButton1_Action();   // ">"
    void PushButton2_Action();   // "<"
    void PushButton3_Action();   // "-"
    void Event_Open();

    // The month on display, as its first day; unset until GetDate.
    std::optional<platform::XDate> whichDate;

    platform::PopupMenu* PopupMonth = nullptr;
    platform::PopupMenu* PopupYear = nullptr;
    std::array<QLabel*, 7> Label1{};
    // Member i stands in row i / 7 and column i % 7, Sunday first.
    std::array<QToolButton*, kDayButtons> BevelButton1{};
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton3 = nullptr;

protected:

private:
    explicit CalendarWindow(QWidget* parent);
    void CreateControls();
    // Steps the month of a date whose year the year list does not hold.
    void stepOutsideYearList(int months);

    bool m_updating = false;
    bool m_chosen = false;
};
