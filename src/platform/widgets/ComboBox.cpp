#include "platform/widgets/ComboBox.h"

#include "platform/widgets/NoLengthLimit.h"

#include <QLineEdit>

namespace platform {

ComboBox::ComboBox(QWidget* parent) : PopupMenu(parent)
{
    setEditable(true);
    NoLengthLimit(lineEdit());
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!filling())
            emit textChanged(text);
    });
}

void ComboBox::SetText(const QString& text)
{
    setEditText(text);
}

void ComboBox::SetListIndex(int row)
{
    PopupMenu::SetListIndex(row);
    if (ListIndex() < 0)
        setEditText(QString());
}

} // namespace platform
