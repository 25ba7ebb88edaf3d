#pragma once

// An editable pop-up menu: a text field with a list of rows to pick from.
// Refilling the list keeps the text; picking a row puts its text into the
// field. Text changes, typed or set from code, raise `textChanged`.

#include "platform/widgets/PopupMenu.h"

namespace platform {

class ComboBox : public PopupMenu {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

    void SetText(const QString& text);
    // -1 also empties the field: the text belonged to the row.
    void SetListIndex(int row);

signals:
    void textChanged(const QString& text);
};

} // namespace platform
