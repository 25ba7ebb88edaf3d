#pragma once

// What pages do with their list boxes, pop-up menus, combo boxes, number
// fields and buttons in the same way everywhere.

#include <QString>

#include <initializer_list>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QObject;
class QWidget;

namespace platform {
class ComboBox;
class ListBox;
class PopupMenu;
} // namespace platform

namespace GlobalModule {

// Text typed or pasted into the field that is no valid UTF-16 (a lone
// surrogate) is replaced there and then with U+FFFD, so that what the field
// shows is what a save stores.
void KeepTextValid(QLineEdit* field);
// The text with each lone surrogate replaced by U+FFFD.
QString ValidText(const QString& text);

// True, after telling the user, when no row of the list is selected.
bool IsNOTvalidRow(platform::ListBox* list);

// Selects the first row whose text equals the trimmed text, letter case
// ignored; an empty text selects row 0, a text in no row selects nothing.
void SetPopUpMenuItem(const QString& text, platform::PopupMenu* menu);
void SetComboBoxIndex(const QString& text, platform::ComboBox* combo);
// A stored name shown in a pop-up: the row of exactly that (trimmed) name
// when there is one, so that of two names differing only in letter case
// each shows as itself; otherwise as SetPopUpMenuItem chooses.
void SelectStoredName(const QString& name, platform::PopupMenu* menu);
// A stored name shown in a combo box: its row chosen as SelectStoredName
// chooses it; a name no row holds still shows, trimmed, with no row chosen.
void ShowStoredName(const QString& name, platform::ComboBox* combo);
// The pop-up's choice; `stored` while it shows none (a stored text it does
// not offer), so a save of the other fields keeps it.
QString ChoiceOrStored(const platform::PopupMenu& menu, const QString& stored);
// The pop-up's choice once the user chose another row than `shownRow` (the
// row a loaded record was shown with); `stored` while it still shows that
// row or none, so an untouched save writes back what was stored.
QString KeptChoice(const platform::PopupMenu& menu, const QString& stored, std::optional<int> shownRow);
// Whether KeptChoice gives the stored text: the pop-up shows `shownRow` or no row.
bool ChoiceUntouched(const platform::PopupMenu& menu, std::optional<int> shownRow);
// A stored value shown in a combo box: its row is chosen (as SelectStoredName
// chooses it), so the list opens on it, and the box keeps the text as stored,
// so a save writes it back unchanged whatever the row's letter case or blanks.
void showStoredChoice(platform::ComboBox* combo, const QString& text);

// Makes the field refuse every typed character that CheckNumberKeyed
// refuses; editing and navigation keys keep working. The filter belongs to
// the field.
QObject* FilterNumberKeys(QLineEdit* field);

// Kept for the pages that call them when they set up: the buttons stay as
// they are on every platform.
void SwapButtonPos(QAbstractButton* first, QAbstractButton* second);
void SwapButtons(QAbstractButton* first, QAbstractButton* second);

// The text a line field, text area or pop-up menu shows (a pop-up with no
// row chosen: none), and setting it (a pop-up chooses the row of that text
// as SetPopUpMenuItem does). Other controls give and take nothing.
QString ControlText(const QWidget* control);
void SetControlText(QWidget* control, const QString& text);

// Tab goes from each control to the next, in the order given.
void setTabChain(std::initializer_list<QWidget*> widgets);

// A field or text area drawn white with black text (its cue text greyed)
// in either appearance.
void WhiteField(QWidget* field);

} // namespace GlobalModule
