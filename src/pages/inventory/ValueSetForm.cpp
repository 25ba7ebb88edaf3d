#include "pages/inventory/ValueSetForm.h"

#include "pages/inventory/EditCategoriesAndLocationsWindow.h"
#include "data/Data.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"

#include <utility>

namespace {

// A value's row from the list's read row: the value as stored.
void valueCells(platform::ListBox::RowCells& out, const platform::RowReader& rs)
{
    out.SetText(0, rs.text(0));
}

} // namespace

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
    qint64 count = 0;
    {
        const std::unique_ptr<platform::RowReader> rs = InventoryRecords::ReadSetRows(m_set);
        platform::ListBox::Appender add(list);
        while (rs->next()) {
            add.Add();
            valueCells(add, *rs);
            ++count;
        }
    }
    // A failed read lists nothing.
    if (Data::MainDB->error()) {
        platform::systemLog().warning(QStringLiteral("EditCategoriesAndLocationsWindow.Open: ") + Data::MainDB->errorMessage());
        list.DeleteAllRows();
        count = 0;
    }
    m_listedAll = !Data::MainDB->error();
    m_count = count;
}

bool ValueSetForm::Verify()
{
    if (!Editor().NewFlag() && m_holdsValue && ShowsStoredUntouched()) {
        m_checked = m_loaded;
        return true;
    }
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
    m_added = true;
    m_saved = checkedValue();
    return InventoryRecords::AddSetValue(m_set, m_saved, Routine("Add"));
}

bool ValueSetForm::UpdateRecord()
{
    // The edit goes to the value it was begun on, whichever row is chosen now.
    if (!m_holdsValue)
        return AddRecord();
    m_added = false;
    const QString value = checkedValue();
    m_saved = ShowsStoredUntouched() ? m_loaded : RenameValue(value);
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

QString ValueSetForm::formValue() const
{
    return m_saved.isEmpty() ? ValueToAdd() : m_saved;
}

QString ValueSetForm::FormKey() const
{
    return TextKey(formValue());
}

bool ValueSetForm::WriteRow(platform::ListBox& list, int row)
{
    // The row is the value as the add or rename stored it. Nothing is read
    // for it: a read back that failed would leave the list empty.
    list.SetCell(row, 0, formValue());
    return true;
}

void ValueSetForm::PlaceRow(platform::ListBox& list, int row)
{
    if (m_added)
        RecordForm::PlaceRow(list, row);
}

void ValueSetForm::AfterRefusedSave()
{
    RecordEditor& editor = Editor();
    if (editor.NewFlag())
        return;
    // After the question before another row the selection has moved on:
    // the row chosen is not loaded then.
    const int row = m_list->ListIndex();
    if (!m_holdsValue || row < 0 || m_list->Cell(row, 0) != m_loaded)
        return;
    editor.PopData();
}

void ValueSetForm::AfterWrite()
{
    m_count = m_list->ListCount();
    m_window.RefreshInventoryPage();
}
