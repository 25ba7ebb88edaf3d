#pragma once

// A pop-up that filters a record list: its choice is kept in a stored
// preference; choosing another first asks the editor's question about unsaved
// edits (the pop-up goes back to the stored choice when the user keeps them),
// then stores the choice and refills the list.

#include <QString>

#include <functional>

class RecordEditor;

namespace platform {
class PopupMenu;
}

namespace FilterBar {

// `stored` is the preference the choice is kept in (it outlives the pop-up);
// `refill` fills the list under the new choice. Letter case does not make
// a choice new.
void Connect(platform::PopupMenu* popup, RecordEditor* editor, QString* stored, std::function<void()> refill);

} // namespace FilterBar
