#include "pages/enhancements/IndirectCostForm.h"

#include "pages/FieldBaselines.h"
#include "pages/enhancements/EnhancementRecords.h"
#include "pages/enhancements/ccEnhData.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "shared/Alerts.h"

using namespace EnhancementRecords;

namespace {

constexpr int kCost = 2;

// The stored texts of a row, kept in its cells' tags for a Cancel.
void setStored(platform::ListBox& list, int row, const QString& description, double cost)
{
    list.SetCell(row, 1, description);
    list.SetCell(row, kCost, RowAmount(cost));
    list.SetCellTag(row, 1, description);
    list.SetCellTag(row, kCost, cost);
}

} // namespace

void IndirectCostForm::FillList(platform::ListBox& list)
{
    m_edited = 0;
    m_typed = false;
    m_stored = 0;
    m_total = 0;
    m_storedCosts.clear();
    m_listedAll = true;
    m_details.IdcListedFor = m_details.CurEhID;
    m_details.IdcListedSum = 0;
    for (int c : {1, kCost})
        list.SetColumnType(c, platform::ListBox::CellType::TextField);
    // The costs stand in stored order, their total last: no heading is marked.
    list.SetSortedColumn(-1);
    if (m_details.CurEhID <= 0)
        return;
    const std::vector<CostRow> costs = IndirectCosts(m_details.CurEhID, &m_listedAll);
    for (const CostRow& c : costs) {
        list.AddRow(QStringList{QString::number(c.id)});
        setStored(list, list.LastIndex(), c.name, c.cost);
        m_storedCosts[c.id] = c.storedCost;
        m_total += c.cost;
        ++m_stored;
    }
    m_details.IdcListedSum = m_total;
    // The total row is no cost of its own: it is not typed into.
    list.AddRow(QStringList{QString(), kIndirectTotalLabel, TotalRowAmount(m_total)});
    for (int c : {1, kCost})
        list.SetCellType(list.LastIndex(), c, platform::ListBox::CellType::Normal);
}

int IndirectCostForm::editedRow() const
{
    const platform::ListBox& list = *m_details.lbIDC;
    if (m_edited == 0)
        return -1;
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.RowIdentity(row) == m_edited)
            return row;
    return -1;
}

void IndirectCostForm::dropEdits()
{
    platform::ListBox& list = *m_details.lbIDC;
    for (int row = list.ListCount() - 1; row >= 0; --row) {
        if (!list.Cell(row, 0).isEmpty()) {
            if (list.CellTag(row, 1).isValid())
                setStored(list, row, list.CellTag(row, 1).toString(), list.CellTag(row, kCost).toDouble());
        } else if (list.Cell(row, 1) != kIndirectTotalLabel
                   && !(list.Cell(row, 1).isEmpty() && list.Cell(row, kCost).isEmpty())) {
            // A row begun with New and not typed into holds nothing to lose:
            // it stays until the costs are read again.
            list.RemoveRow(row);
        }
    }
}

bool IndirectCostForm::LoadRecord(int row)
{
    platform::ListBox& list = *m_details.lbIDC;
    const quint64 chosen = list.RowIdentity(row);
    // Whatever another row held unsaved goes; the chosen row is the one edited.
    const bool unsavedRow = list.Cell(row, 0).isEmpty() && list.Cell(row, 1) != kIndirectTotalLabel;
    dropEdits();
    // A row begun with New and left empty is still listed: it is the one Save checks.
    m_edited = 0;
    m_typed = false;
    for (int r = 0; r < list.ListCount(); ++r)
        if (list.RowIdentity(r) == chosen)
            m_edited = chosen;
    return !unsavedRow;
}

void IndirectCostForm::ClearForm()
{
    dropEdits();
    m_edited = 0;
    m_typed = false;
}

QList<platform::ListBox*> IndirectCostForm::TypedLists() const
{
    return {m_details.lbIDC};
}

void IndirectCostForm::OnNew()
{
    platform::ListBox& list = *m_details.lbIDC;
    if (m_details.CurEhID <= 0)
        return;
    list.AddRow(QStringList{QString(), QString(), QString()});
    const int row = list.LastIndex();
    m_edited = list.RowIdentity(row);
    m_typed = false;
    // Chosen by the program: no question about the edits this row begins.
    list.blockSignals(true);
    list.SetListIndex(row);
    list.blockSignals(false);
    list.setFocus();
    list.EditCell(row, 1);
}

void IndirectCostForm::CellEdited(int row)
{
    if (m_edited == 0)
        m_edited = m_details.lbIDC->RowIdentity(row);
    m_typed = true;
}

bool IndirectCostForm::Verify()
{
    const platform::ListBox& list = *m_details.lbIDC;
    // Save stores the row chosen; with none chosen (a click below the rows
    // leaves a row's edits on show), the row typed into, else nothing.
    if (list.ListIndex() < 0 && !m_typed)
        return false;
    const int row = editedRow();
    // The total row, or a row gone meanwhile, is no cost to store.
    if (row < 0 || list.Cell(row, 1) == kIndirectTotalLabel)
        return false;
    // A cost left as shown is saved as stored, not as rounded for the list.
    const QVariant tag = list.CellTag(row, kCost);
    const std::optional<QVariant> untouched =
        tag.isValid() ? StoredWhileShown(list.Cell(row, kCost), RowAmount(tag.toDouble()), tag) : std::nullopt;
    const std::optional<double> amount =
        VerifyIndirectCost(list.Cell(row, 1), list.Cell(row, kCost),
                           untouched ? std::optional<double>(untouched->toDouble()) : std::nullopt);
    if (!amount)
        return false;
    m_amount = *amount;
    // Left alone, the cost goes back as stored, also one that is none or
    // no figure ("TBD"), which the list shows as 0.00.
    m_keptCost.reset();
    const auto stored = m_storedCosts.find(list.Cell(row, 0).toLongLong());
    if (untouched && stored != m_storedCosts.end())
        m_keptCost = stored->second;
    return true;
}

bool IndirectCostForm::save(qint64 id)
{
    const int row = editedRow();
    if (row < 0 || m_details.CurEhID <= 0)
        return false;
    m_description = m_details.lbIDC->Cell(row, 1);
    m_saved = SaveIndirectCost(id, m_details.CurEhID, m_description, m_amount,
                               id > 0 ? m_keptCost : std::nullopt);
    return m_saved > 0;
}

bool IndirectCostForm::AddRecord()
{
    return save(0);
}

bool IndirectCostForm::UpdateRecord()
{
    const int row = editedRow();
    return row >= 0 && save(m_details.lbIDC->Cell(row, 0).toLongLong());
}

void IndirectCostForm::NoRowToDelete()
{
    platform::dialogs().msgBox(QStringLiteral("No row selected."));
    if (refillCosts)
        refillCosts();
}

bool IndirectCostForm::ConfirmDelete(int row)
{
    const int answer = GlobalModule::Alert(GlobalModule::AlertType::Question, QStringLiteral("Delete selected row?"),
                                           QString(), QStringLiteral("Yes"), QStringLiteral("No"), QString());
    // The total row and a row never saved have nothing to delete.
    return answer == 1 && !m_details.lbIDC->Cell(row, 0).isEmpty();
}

bool IndirectCostForm::DeleteRecord(int row)
{
    return DeleteIndirectCost(m_details.lbIDC->Cell(row, 0).toLongLong());
}

bool IndirectCostForm::WriteRow(platform::ListBox& list, int row)
{
    if (m_listedAll || m_saved <= 0 || row < 1)
        return false;
    // The editor appended the row after the total row: the cost takes the
    // total's row and the total moves below it, now its sum.
    list.SetCell(row - 1, 0, QString::number(m_saved));
    for (int c : {1, kCost})
        list.SetCellType(row - 1, c, platform::ListBox::CellType::TextField);
    setStored(list, row - 1, m_description, m_amount);
    m_storedCosts[m_saved] = m_amount;
    m_total += m_amount;
    ++m_stored;
    m_details.IdcListedSum = m_total;
    list.SetCell(row, 0, QString());
    list.SetCell(row, 1, kIndirectTotalLabel);
    list.SetCell(row, kCost, TotalRowAmount(m_total));
    for (int c : {1, kCost})
        list.SetCellType(row, c, platform::ListBox::CellType::Normal);
    return true;
}

QString IndirectCostForm::FormKey() const
{
    // A save reads the costs again, as a fill does, with none chosen.
    return QString();
}

void IndirectCostForm::AfterWrite()
{
    m_saved = 0;
    emit m_details.costsChanged();
    // The next cost is typed into the list: it has the keyboard after a save.
    m_details.lbIDC->setFocus();
}
