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
    // Return reaches the box itself when the user presses it: the field
    // has the box as its focus proxy.
    void keyPressEvent(QKeyEvent* e) override;
    // Leaving the field chooses no row: Qt would put the text of the row
    // that matches it ignoring letter case in its place.
    void focusOutEvent(QFocusEvent* e) override;

private:
    // True when Return is to pass the box by: the text is the one it was
    // given, so Qt must not put a row's spelling in its place.
    bool passesReturn(QKeyEvent* e);

    QString m_typedAtReturn;   // the field's text as Return was pressed
    QString m_given;           // the text last set from code or by a row chosen
    bool m_leaving = false;
};

} // namespace platform
