#include "pages/inventory/ValueSetForm.h"

#include "pages/inventory/EditCategoriesAndLocationsWindow.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"

#include <utility>

ValueSetForm::ValueSetForm(EditCategoriesAndLocationsWindow& window, const InventoryRecords::ValueSet& set,
                           platform::ListBox*& list, qint64& count, const QString& kind)
    : m_window(window), m_set(set), m_list(list), m_count(count), m_kind(kind)
{
}

QString ValueSetForm::Routine(const char* name) const
{
    return QStringLiteral("EditCategoriesAndLocationsWindow.") + m_kind + QString::fromLatin1(name);
}

void ValueSetForm::FillList(platform::ListBox& list)
{
    QString error;
    const QStringList values = InventoryRecords::ReadSet(m_set, &error);
    if (!error.isEmpty())
        platform::systemLog().warning(QStringLiteral("EditCategoriesAndLocationsWindow.Open: ") + error);
    for (const QString& value : values)
        list.AddRow(value);
    m_count = values.size();
}

bool ValueSetForm::Verify()
{
    const QString value = ValueToAdd();
    const QString refusal = Refusal(value);
    if (!refusal.isEmpty()) {
        m_checked.reset();
        platform::dialogs().msgBox(refusal);
        return false;
    }
    m_checked = value;
    return true;
}

QString ValueSetForm::checkedValue()
{
    const std::optional<QString> value = std::exchange(m_checked, std::nullopt);
    return value ? *value : ValueToAdd();
}

bool ValueSetForm::AddRecord()
{
    m_saved = checkedValue();
    return InventoryRecords::AddSetValue(m_set, m_saved, Routine("Add"));
}

bool ValueSetForm::UpdateRecord()
{
    // The edit goes to the value it was begun on, whichever row is chosen now.
    m_saved = RenameValue(checkedValue());
    return InventoryRecords::RenameSetValue(m_set, m_loaded, m_saved, Routine("Update"), NotFoundText());
}

bool ValueSetForm::ConfirmDelete(int row)
{
    const QString value = m_list->Cell(row, 0);
    const qint64 count = InventoryRecords::CountItemsUsing(m_set, value, Routine("DelCkItem"));
    return EditCategoriesAndLocationsWindow::AskDeleteUsed(m_kind, count, value);
}

bool ValueSetForm::DeleteRecord(int row)
{
    return InventoryRecords::DeleteSetValue(m_set, m_list->Cell(row, 0), Routine("Delete"));
}

bool ValueSetForm::HasStoredRecords()
{
    return m_list->ListCount() > 0;
}

QString ValueSetForm::FormKey() const
{
    return m_saved.isEmpty() ? ValueToAdd() : m_saved;
}

bool ValueSetForm::WriteRow(platform::ListBox& list, int row)
{
    list.SetCell(row, 0, FormKey());
    return true;
}

void ValueSetForm::AfterWrite()
{
    m_count = m_list->ListCount();
    m_window.RefreshInventoryPage();
}
