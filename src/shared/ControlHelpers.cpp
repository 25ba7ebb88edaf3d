/*
 * Helpers that move text between records and controls: selecting rows by name, keeping stored
 * names a list lacks, reading and filling controls of different kinds, and limiting what can be
 * typed. The row setters end in selectByText, with SelectStoredName trying an exact match first.
 * The choice readers work the other way and fall back on the stored text when the user has picked
 * nothing. The two typing helpers attach themselves to a field and work from its events.
 */
#include "shared/ControlHelpers.h"

#include "data/TextHelpers.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/StyledText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTextEdit>
#include <QWidget>

namespace GlobalModule {

namespace {

void selectByText(const QString& text, platform::PopupMenu* menu, const char* caller)
{
    if (!menu)
        throw platform::NilObjectException(QString::fromLatin1(caller) + QStringLiteral(": no control"));
    const QString wanted = text.trimmed();
    // Blank text selects the first row, whereas text that matches no row clears the selection
    // below.
    if (wanted.isEmpty()) {
        menu->SetListIndex(0);
        return;
    }
    for (int row = 0; row < menu->ListCount(); ++row) {
        // The first match wins, whatever its letter case: " smith " finds "Smith".
        if (menu->RowText(row).compare(wanted, Qt::CaseInsensitive) == 0) {
            menu->SetListIndex(row);
            return;
        }
    }
    menu->SetListIndex(-1);
}

// Judges only keys that type a character; the rest (arrows, Delete, Tab,
// Return, shortcuts) are the field's own business.
class NumberKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent*>(e)->text();
            // Backspace and similar keys carry a single control character, which isPrint()
            // rejects, so they reach the field. For the rest, a true result from CheckNumberKeyed
            // swallows the key.
            if (t.size() == 1 && t.at(0).isPrint())
                return CheckNumberKeyed(t);
        }
        return QObject::eventFilter(watched, e);
    }
};

} // namespace

bool IsNOTvalidRow(platform::ListBox* list)
{
    if (!list)
        throw platform::NilObjectException(QStringLiteral("GlobalModule.IsNOTvalidRow: no list box"));
    // True means the caller should stop, and the user has already been told why.
    if (list->ListIndex() != -1)
        return false;
    platform::dialogs().msgBox(QStringLiteral("Please select a Row in the List Box and try again."));
    return true;
}

void SetPopUpMenuItem(const QString& text, platform::PopupMenu* menu)
{
    selectByText(text, menu, "GlobalModule.SetPopUpMenuItem");
}

void SetComboBoxIndex(const QString& text, platform::ComboBox* combo)
{
    selectByText(text, combo, "GlobalModule.SetComboBoxIndex");
}

void SelectStoredName(const QString& name, platform::PopupMenu* menu)
{
    // With the rows "SMITH" and "Smith", the name "Smith" must get the second, where the
    // case-blind search would stop at the first. A null menu falls through to SetPopUpMenuItem,
    // which throws.
    const int exact = menu ? menu->findText(name.trimmed()) : -1;   // letter case counts
    if (exact >= 0)
        menu->SetListIndex(exact);
    else
        SetPopUpMenuItem(name, menu);
}

void ShowStoredName(const QString& name, platform::ComboBox* combo)
{
    SelectStoredName(name, combo);
    // A name the list lacks is shown as text without a row. A null combo has already thrown in the
    // call above.
    if (combo->ListIndex() < 0)
        combo->SetText(name.trimmed());
}

QString ChoiceOrStored(const platform::PopupMenu& menu, const QString& stored)
{
    // With no row selected the stored name stands, so a name missing from the list is not lost.
    return menu.ListIndex() >= 0 ? menu.Text() : stored;
}

QString KeptChoice(const platform::PopupMenu& menu, const QString& stored, std::optional<int> shownRow)
{
    // An untouched menu gives back the stored text itself: "smith" shown by the row "Smith" stays
    // "smith".
    return ChoiceUntouched(menu, shownRow) ? stored : menu.Text();
}

bool ChoiceUntouched(const platform::PopupMenu& menu, std::optional<int> shownRow)
{
    const int row = menu.ListIndex();
    // No selection counts as untouched. An empty shownRow equals no row, so a selected row then
    // counts as the user's choice. With shownRow 3, row 3 is untouched and row 4 is not.
    return row < 0 || shownRow == row;
}

void showStoredChoice(platform::ComboBox* combo, const QString& text)
{
    SelectStoredName(text, combo);
    // Set even when a row matched, so the stored spelling shows, letter case and outer spaces
    // included.
    combo->SetText(text);
}

QObject* FilterNumberKeys(QLineEdit* field)
{
    if (!field)
        throw platform::NilObjectException(QStringLiteral("GlobalModule.FilterNumberKeys: no field"));
    // The field is the filter's parent and deletes it; callers must not keep the returned pointer
    // longer than the field.
    auto* filter = new NumberKeyFilter(field);
    field->installEventFilter(filter);
    return filter;
}

void SwapButtonPos(QAbstractButton* /*first*/, QAbstractButton* /*second*/) {}

void SwapButtons(QAbstractButton* /*first*/, QAbstractButton* /*second*/) {}

QString ControlText(const QWidget* control)
{
    if (auto* f = qobject_cast<const QLineEdit*>(control))
        return f->text();
    if (auto* a = qobject_cast<const QTextEdit*>(control))
        return StyledText::plainText(*a);
    // Combo boxes come here too, being pop-up menus by type. A null or other kind of control reads
    // as empty.
    if (auto* p = qobject_cast<const platform::PopupMenu*>(control))
        return p->ListIndex() >= 0 ? p->Text() : QString();
    return QString();
}

void SetControlText(QWidget* control, const QString& text)
{
    // Not an exact inverse of ControlText: blank text puts a pop-up on its first row, which then
    // reads back as that row's text.
    if (auto* f = qobject_cast<QLineEdit*>(control))
        f->setText(text);
    else if (auto* a = qobject_cast<QTextEdit*>(control))
        StyledText::fillPlain(*a, text);
    else if (auto* p = qobject_cast<platform::PopupMenu*>(control))
        SetPopUpMenuItem(text, p);
}

void WhiteField(QWidget* field)
{
    QPalette colours = field->palette();
    // A palette keeps separate colours for each group, so setting one alone would let the field
    // change colour on losing the focus or being disabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(g, QPalette::Base, Qt::white);
        colours.setColor(g, QPalette::Text, g == QPalette::Disabled ? QColor(0x80, 0x80, 0x80) : QColor(Qt::black));
        colours.setColor(g, QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    }
    field->setPalette(colours);
}

void setTabChain(std::initializer_list<QWidget*> widgets)
{
    QWidget* const* w = widgets.begin();
    // Links neighbours from front to back, each pair building on the one before. A list of one or
    // none does nothing.
    for (std::size_t i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(w[i - 1], w[i]);
}

QString ValidText(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        // A proper pair is stepped over whole. A surrogate on its own becomes the replacement
        // character, one unit for one, so the length never changes.
        if (c.isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            out[i] = QChar(QChar::ReplacementCharacter);
    }
    return out;
}

void KeepTextValid(QLineEdit* field)
{
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        if (text.isValidUtf16())
            return;
        // One unit for one: the cursor stays where it was.
        const int cursor = field->cursorPosition();
        // setText() does not emit textEdited, so this handler is not entered again. It does move
        // the cursor to the end, hence the position saved above.
        field->setText(ValidText(text));
        field->setCursorPosition(cursor);
    });
}

} // namespace GlobalModule
