/*
 * Sorts a next service into a due class and picks the dot colour for it. NextDate turns stored
 * text into an optional date, ClassOf weighs that and the odometer against the instants built by
 * ReferenceInstants::at, and DueColor takes the resulting number. Nothing is kept between calls.
 */
#include "pages/maintenance/PMSchedule.h"

namespace PMSchedule {

QColor DueColor(int dueClass)
{
    switch (dueClass) {
    case DueByOdometer:
        return QColor(0xFF, 0xCC, 0x66);
    case DueIn6Months:
        return QColor(0x80, 0xFF, 0x00);
    case DueIn3Months:
        return QColor(0x66, 0xCC, 0xFF);
    case PastDue:
        return QColor(0xFF, 0x47, 0x70);
    case DueWithinMonth:
        return QColor(0xFF, 0xFF, 0x00);
    default:
        return QColor();
    }
}

ReferenceInstants ReferenceInstants::at(const platform::XDate& now)
{
    auto plus = [&now](int months) {
        platform::XDate d = now;
        d.setMonth(now.month() + months);
        d.normalize();
        return d;
    };
    return {now, plus(1), plus(3), plus(6)};
}

std::optional<platform::XDate> NextDate(const QString& text)
{
    platform::XDate d;
    if (!platform::ParseDate(text, d) || d.isEmptyDate())
        return std::nullopt;
    return d;
}

int ClassOf(const std::optional<platform::XDate>& nextDate, qint64 nextOdometer, qint64 currentOdometer,
            const ReferenceInstants& at)
{
    if (nextOdometer > 0 && nextOdometer < currentOdometer)
        return DueByOdometer;
    if (!nextDate)
        return DueLater;
    const platform::XDate& due = *nextDate;
    // Nearest limit first, since each test relies on the ones before it having failed. With now 10
    // May, a service due 1 July is not before 10 June but is before 10 August: DueIn3Months.
    if (at.now > due)
        return PastDue;
    if (at.month1 > due)
        return DueWithinMonth;
    if (at.month3 > due)
        return DueIn3Months;
    if (at.month6 > due)
        return DueIn6Months;
    return DueLater;
}

} // namespace PMSchedule
