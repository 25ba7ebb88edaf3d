#pragma once

// The Fuel tab's form for the record editor: the shared fill form with the
// fuel table, its counters and names, and the rule that a new fill always
// belongs to the vehicle the page shows.

#include "pages/fuel/FillForm.h"

class FuelForm : public FillForm {
public:
    explicit FuelForm(const FillControls& controls);
};
