#pragma once

// A scroll area that holds a page's or a tab's panel of controls.

class QScrollArea;
class QWidget;

namespace platform {

// Frameless, its panel following its width, and no Tab stop of its own: Tab
// goes from the control before it straight to the panel's first control, as
// the area shows no focus. Tabbing on still scrolls each control into view.
QScrollArea* panelScroll(QWidget* parent = nullptr);

} // namespace platform
