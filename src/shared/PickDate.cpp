#include "shared/PickDate.h"

#include "platform/XDate.h"
#include "shared/CalendarWindow.h"

namespace GlobalModule {

QString PickDate(const QString& text)
{
    platform::XDate start = platform::XDate::now();
    // Text that is no date leaves the start at today.
    if (!text.isEmpty())
        platform::ParseDate(text, start);
    const double seconds = CalendarWindow::instance()->GetDate(start);
    const platform::XDate chosen = platform::XDate::fromTotalSeconds(seconds);
    return chosen.isEmptyDate() ? text : chosen.shortDate();
}

} // namespace GlobalModule
