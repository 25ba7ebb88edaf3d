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
    // -1 also empties the field, whether its text came from a row or was
    // typed: a form loaded with a value that is in no row must not go on
    // showing the value of the record before.
    void SetListIndex(int row) override;

signals:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString m_typedAtReturn;   // the field's text as Return was pressed
    bool m_typed = false;      // the user edited the text since the program last set it
};

} // namespace platform
