#pragma once

// The DEF tab's form for the record editor: the shared fill form with the
// DEF table (its amount in "paid", no APU), its counters and names.

#include "pages/fuel/FillForm.h"

class DEFForm : public FillForm {
public:
    explicit DEFForm(const FillControls& controls);
};
