/*
 * Runs a named Edit menu item on the widget with the focus. EditText turns the name into an Edit
 * value, works out which kind of text control it was given, and passes both to one template that
 * makes the matching Qt call. IsTextEditItem and IsTextControl ask the same lookups without
 * acting, so their answers agree with what EditText accepts.
 */
#include "platform/widgets/TextEditing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {

namespace {

enum class Edit { Undo, Redo, Cut, Copy, Paste, Clear, SelectAll, None };

Edit editOf(const QString& item)
{
    static const std::pair<const char*, Edit> kItems[] = {
        {"EditUndo", Edit::Undo},   {"EditRedo", Edit::Redo},   {"EditCut", Edit::Cut},
        {"EditCopy", Edit::Copy},   {"EditPaste", Edit::Paste}, {"EditClear", Edit::Clear},
        {"EditSelectAll", Edit::SelectAll},
    };
    for (const auto& [name, edit] : kItems)
        if (item.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return edit;
    return Edit::None;
}

bool changes(Edit e)
{
    // Undo, Redo and Clear count as changes, as Cut and Paste do; edit() refuses them all on a
    // read-only control.
    return e != Edit::Copy && e != Edit::SelectAll;
}

void removeSelection(QLineEdit* field)
{
    // Without a selection, del() would delete the character to the right of the cursor.
    if (field->hasSelectedText())
        field->del();
}

template <typename Area>
void removeSelection(Area* area)
{
    area->textCursor().removeSelectedText();
}

// Fields and both kinds of text area take the same calls.
template <typename Control>
void edit(Control* control, Edit e)
{
    // EditText still returns true after this refusal: the item was meant for this control, even
    // though nothing happened.
    if (control->isReadOnly() && changes(e))
        return;
    switch (e) {
    case Edit::Undo: control->undo(); break;
    case Edit::Redo: control->redo(); break;
    case Edit::Cut: control->cut(); break;
    case Edit::Copy: control->copy(); break;
    case Edit::Paste: control->paste(); break;
    case Edit::Clear: removeSelection(control); break;
    case Edit::SelectAll: control->selectAll(); break;
    case Edit::None: break;
    }
}

// A pick box keeps the focus itself; what is typed goes into its field.
QLineEdit* fieldOf(const QWidget* focus)
{
    if (auto* line = qobject_cast<QLineEdit*>(const_cast<QWidget*>(focus)))
        return line;
    // A box that is not editable has no line edit, so it does not count as a text control. A null
    // focus fails both casts and ends at nullptr.
    if (auto* box = qobject_cast<const QComboBox*>(focus); box && box->isEditable())
        return box->lineEdit();
    return nullptr;
}

} // namespace

bool IsTextEditItem(const QString& item)
{
    return editOf(item) != Edit::None;
}

bool IsTextControl(const QWidget* focus)
{
    return fieldOf(focus) || qobject_cast<const QTextEdit*>(focus) || qobject_cast<const QPlainTextEdit*>(focus);
}

bool EditText(QWidget* focus, const QString& item)
{
    const Edit e = editOf(item);
    if (e == Edit::None)
        return false;
    if (QLineEdit* line = fieldOf(focus))
        edit(line, e);
    else if (auto* text = qobject_cast<QTextEdit*>(focus))
        edit(text, e);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        edit(plain, e);
    else
        return false;
    return true;
}

} // namespace platform
