#pragma once

// The look of a pop-up menu of very many rows: its list drops down below the
// control instead of opening over it, as a menu sized to its widest row would
// (which measures every row each time it opens).

#include <QProxyStyle>

namespace platform {

class DropDownListStyle : public QProxyStyle {
public:
    // Follows the application's style in everything else.
    DropDownListStyle();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace platform
