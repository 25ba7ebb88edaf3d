#pragma once

// How soon a component's next preventive maintenance is due: the due class
// of a Maintenance list row, worked out from its next-due date and odometer,
// and the colour of the dot that marks it.

#include "platform/XDate.h"

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace PMSchedule {

enum DueClass {
    DueWithinMonth = 1,
    PastDue = 2,
    DueIn3Months = 3,
    DueIn6Months = 4,
    DueLater = 5,      // no colour of its own
    DueByOdometer = 6,
};

// The dot's colour; invalid for a class that has none.
QColor DueColor(int dueClass);

// The instants a fill compares next-due dates with: now, and now with its
// month raised by one, three and six (carried over as the date type does).
struct ReferenceInstants {
    platform::XDate now;
    platform::XDate month1;
    platform::XDate month3;
    platform::XDate month6;
    static ReferenceInstants at(const platform::XDate& now);
};

// A stored next-due date text as a date: nothing for an empty text, the
// empty date "1/1/1904" or a text that is not a date.
std::optional<platform::XDate> NextDate(const QString& text);

// The class of a component. Without a next-due date it is classed by its
// odometer alone; a next-due odometer of 0 or less means none. Passing the
// next-due odometer (strictly) outranks every date class.
int ClassOf(const std::optional<platform::XDate>& nextDate, qint64 nextOdometer, qint64 currentOdometer,
            const ReferenceInstants& at);

} // namespace PMSchedule
