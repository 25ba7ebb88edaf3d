/*
 * Ties the state a control shows to the stored value behind it, in one hash keyed by widget. Show
 * drops the old entry, sets the control, and only then records and watches it; the first change
 * signal removes the entry again. Untouched compares the present state with the recorded one and
 * gives the stored value or nothing.
 */
#include "pages/FieldBaselines.h"

#include "platform/widgets/ComboBox.h"
#include "shared/ControlHelpers.h"

#include <QAbstractButton>
#include <QLineEdit>

FieldBaselines::~FieldBaselines()
{
    Forget();
}

void FieldBaselines::Show(QLineEdit* field, const QString& text, const QVariant& stored)
{
    // The old watch goes first: a new text would set it off, and the insert below would replace
    // its entry without disconnecting it.
    forget(field);
    // An unchanged text is not set again: its change handlers would run.
    if (field->text() != text)
        field->setText(text);
    // Read back from the field, since a line edit may cut a text to its maximum length.
    Entry e{field->text(), stored, {}};
    // Any later change of the text, by the user or the program, ends it.
    e.watch = QObject::connect(field, &QLineEdit::textChanged, field, [this, field] { forget(field); });
    m_entries.insert(field, std::move(e));
}

void FieldBaselines::Show(platform::ComboBox* combo, const QString& text, const QVariant& stored)
{
    QLineEdit* field = combo->lineEdit();
    forget(field);
    if (combo->Text() != text)
        combo->SetText(text);
    Entry e{field->text(), stored, {}};
    // The signal comes from the pop-up, but the entry is kept under its line edit, so the pop-up
    // must be editable.
    e.watch = QObject::connect(combo, &platform::ComboBox::textChanged, field, [this, field] { forget(field); });
    m_entries.insert(field, std::move(e));
}

void FieldBaselines::ShowStoredChoice(platform::ComboBox* combo, const QString& name, const QVariant& stored)
{
    GlobalModule::showStoredChoice(combo, name);
    Show(combo, combo->Text(), stored);
}

std::optional<QVariant> FieldBaselines::Untouched(const platform::ComboBox* combo) const
{
    return Untouched(combo->lineEdit());
}

namespace {

// Gives a box a text form, so that Entry and StoredWhileShown serve it as they do a field.
QString boxState(const QAbstractButton* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void FieldBaselines::Show(QAbstractButton* box, bool checked, const QVariant& stored)
{
    forget(box);
    box->setChecked(checked);
    Entry e{boxState(box), stored, {}};
    e.watch = QObject::connect(box, &QAbstractButton::toggled, box, [this, box] { forget(box); });
    m_entries.insert(box, std::move(e));
}

std::optional<QVariant> FieldBaselines::Untouched(const QAbstractButton* box) const
{
    const auto it = m_entries.constFind(box);
    if (it == m_entries.constEnd())
        return std::nullopt;
    return StoredWhileShown(boxState(box), it->shown, it->stored);
}

void FieldBaselines::ShowIfStored(QLineEdit* field, const QString& text, const std::optional<QVariant>& stored)
{
    if (stored)
        Show(field, text, *stored);
    else
        field->setText(text);
}

std::optional<QVariant> FieldBaselines::Untouched(const QLineEdit* field) const
{
    const auto it = m_entries.constFind(field);
    if (it == m_entries.constEnd())
        return std::nullopt;
    return StoredWhileShown(field->text(), it->shown, it->stored);
}

FieldValue FieldBaselines::Value(const QLineEdit* field) const
{
    // A field showing 12.35 for a stored 12.3456 yields that text and the figure 12.3456; after an
    // edit, the new text alone.
    FieldValue v{fieldText(field), std::nullopt};
    if (const std::optional<QVariant> stored = Untouched(field))
        v.stored = stored->toDouble();
    return v;
}

void FieldBaselines::Forget()
{
    // The watches capture this object but belong to the controls, which may outlive it, so they
    // are cut here.
    for (const Entry& e : std::as_const(m_entries))
        QObject::disconnect(e.watch);
    m_entries.clear();
}

void FieldBaselines::forget(const QObject* control)
{
    const auto it = m_entries.find(control);
    if (it == m_entries.end())
        return;
    // This may run from within the very connection it cuts, which Qt allows.
    QObject::disconnect(it->watch);
    m_entries.erase(it);
}

QString FieldBaselines::fieldText(const QLineEdit* field)
{
    return field->text();
}

std::optional<QVariant> StoredWhileShown(const QString& text, const QString& shown, const QVariant& stored)
{
    if (text != shown)
        return std::nullopt;
    return stored;
}

QString StoredFigureText(const QVariant& stored)
{
    // 12.5 becomes 12.5000; a value that cannot be read as a number becomes 0.0000.
    return QString::number(stored.toDouble(), 'f', 4);
}
