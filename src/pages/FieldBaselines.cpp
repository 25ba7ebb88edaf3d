#include "pages/FieldBaselines.h"

#include "platform/widgets/ComboBox.h"
#include "shared/ControlHelpers.h"

#include <QLineEdit>

FieldBaselines::~FieldBaselines()
{
    Forget();
}

void FieldBaselines::Show(QLineEdit* field, const QString& text, const QVariant& stored)
{
    forget(field);
    // An unchanged text is not set again: its change handlers would run.
    if (field->text() != text)
        field->setText(text);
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
    FieldValue v{fieldText(field), std::nullopt};
    if (const std::optional<QVariant> stored = Untouched(field))
        v.stored = stored->toDouble();
    return v;
}

void FieldBaselines::Forget()
{
    for (const Entry& e : std::as_const(m_entries))
        QObject::disconnect(e.watch);
    m_entries.clear();
}

void FieldBaselines::forget(const QLineEdit* field)
{
    const auto it = m_entries.find(field);
    if (it == m_entries.end())
        return;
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
    return QString::number(stored.toDouble(), 'f', 4);
}
