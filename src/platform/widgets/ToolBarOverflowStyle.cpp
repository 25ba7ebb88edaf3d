#include "platform/widgets/ToolBarOverflowStyle.h"

namespace platform {

ToolBarOverflowStyle::ToolBarOverflowStyle() : QProxyStyle(nullptr) {}

int ToolBarOverflowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    if (metric != PM_ToolBarExtensionExtent)
        return value;
    // Room for a small icon with a margin each side; the styles' own few
    // pixels are hard to find on a toolbar of large buttons.
    return qMax(value, QProxyStyle::pixelMetric(PM_SmallIconSize, option, widget) + 8);
}

} // namespace platform
