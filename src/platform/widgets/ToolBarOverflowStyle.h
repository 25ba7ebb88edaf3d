#pragma once

// The look of a toolbar whose overflow button (the chevron that opens the
// buttons that do not fit) is wide enough to see and to hit, in the style
// of the rest of the program.

#include <QProxyStyle>

namespace platform {

class ToolBarOverflowStyle : public QProxyStyle {
public:
    // Follows the application's style in everything else.
    ToolBarOverflowStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

} // namespace platform
