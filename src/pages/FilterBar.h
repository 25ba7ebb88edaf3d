#pragma once

// How a control that filters a record list takes a new choice: a pop-up,
// segments or a search field, its choice kept for the session or in a
// stored preference. Choosing another first asks the editor's question
// about unsaved edits (the control goes back to the kept choice when the
// user keeps them), then keeps the choice and refills the list.

#include <QString>

#include <functional>
#include <optional>

class PageHost;
class QButtonGroup;
class QLineEdit;
class RecordEditor;

namespace platform {
class PopupMenu;
}

namespace FilterBar {

// What a filter control offers: its choice now (nothing while it shows
// none), how to show a kept choice again, and when two choices are one.
template <class Value>
struct Source {
    std::function<std::optional<Value>()> chosen;
    std::function<void(const Value&)> show;
    std::function<bool(const Value&, const Value&)> same = [](const Value& a, const Value& b) { return a == b; };
};

// A pop-up's row text. With a host, what the program itself selects while
// it updates the controls is no choice.
Source<QString> Popup(platform::PopupMenu* popup, Qt::CaseSensitivity letterCase = Qt::CaseInsensitive,
                      const PageHost* quietWhileUpdating = nullptr);
// The checked button's id.
Source<int> Segments(QButtonGroup* group);
// The text as typed.
Source<QString> Typed(QLineEdit* field, const PageHost* quietWhileUpdating = nullptr);

enum class Kept { ForTheSession, InPreferences };

// What the editor (if any) lets a new choice do.
enum class Admission { Refill, KeepOnly, Refused };
// Before the editor's start the choice is only kept (the start lists under
// it); after it, the editor's question about unsaved edits decides.
Admission Admit(RecordEditor* editor);
void SavePreferences();

// The one shape of a filter change.
template <class Value>
void Follow(const Source<Value>& source, RecordEditor* editor, Value* kept, Kept where,
            const std::function<void()>& refill)
{
    const std::optional<Value> chosen = source.chosen();
    if (!chosen || source.same(*chosen, *kept))
        return;
    switch (Admit(editor)) {
    case Admission::Refused: source.show(*kept); return;
    case Admission::KeepOnly: *kept = *chosen; return;
    case Admission::Refill: break;
    }
    *kept = *chosen;
    if (where == Kept::InPreferences)
        SavePreferences();
    refill();
}

// A pop-up whose choice is a stored preference (`stored` outlives it).
// Letter case does not make a choice new.
void Connect(platform::PopupMenu* popup, RecordEditor* editor, QString* stored, std::function<void()> refill);

} // namespace FilterBar
