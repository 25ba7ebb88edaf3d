#include "platform/widgets/TextEditing.h"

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
    return e != Edit::Copy && e != Edit::SelectAll;
}

void removeSelection(QLineEdit* field)
{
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

} // namespace

bool IsTextEditItem(const QString& item)
{
    return editOf(item) != Edit::None;
}

bool IsTextControl(const QWidget* focus)
{
    return qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QTextEdit*>(focus)
        || qobject_cast<const QPlainTextEdit*>(focus);
}

bool EditText(QWidget* focus, const QString& item)
{
    const Edit e = editOf(item);
    if (e == Edit::None)
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(focus))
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
