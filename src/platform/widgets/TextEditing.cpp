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

// Both text areas take the same calls.
template <typename Area>
void editArea(Area* area, Edit e)
{
    if (area->isReadOnly() && changes(e))
        return;
    switch (e) {
    case Edit::Undo: area->undo(); break;
    case Edit::Redo: area->redo(); break;
    case Edit::Cut: area->cut(); break;
    case Edit::Copy: area->copy(); break;
    case Edit::Paste: area->paste(); break;
    case Edit::Clear: area->textCursor().removeSelectedText(); break;
    case Edit::SelectAll: area->selectAll(); break;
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
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (line->isReadOnly() && changes(e))
            return true;
        switch (e) {
        case Edit::Undo: line->undo(); break;
        case Edit::Redo: line->redo(); break;
        case Edit::Cut: line->cut(); break;
        case Edit::Copy: line->copy(); break;
        case Edit::Paste: line->paste(); break;
        case Edit::Clear:
            if (line->hasSelectedText())
                line->del();
            break;
        case Edit::SelectAll: line->selectAll(); break;
        case Edit::None: break;
        }
        return true;
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        editArea(text, e);
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        editArea(plain, e);
        return true;
    }
    return false;
}

} // namespace platform
