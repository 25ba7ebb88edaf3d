#pragma once

// The indirect costs of the project on the Details tab: each is a row of
// its list, typed in place (description and cost) and stored by its own
// Save; the list ends in the total row. A dependent of the project's form.

#include "pages/RecordEditor.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>

class ccEnhData;

namespace platform {
class ListBox;
}

class IndirectCostForm final : public RecordForm {
public:
    explicit IndirectCostForm(ccEnhData& details) : m_details(details) {}

    void FillList(platform::ListBox& list) override;
    bool ListedEveryRecord() const override { return m_listedAll; }
    // A cost added while the list stays unread is listed alone by its id.
    QString KeyListedAlone(const QString& savedKey) const override
    {
        return m_saved > 0 ? QString::number(m_saved) : savedKey;
    }
    // Only a cost added while the list stays unread is written into a row:
    // it is listed alone, before the total row.
    bool WriteRow(platform::ListBox& list, int row) override;
    void PlaceRow(platform::ListBox&, int) override {}
    bool LoadRecord(int row) override;
    void ClearForm() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    // A cost's save and delete are its own buttons', not the project's.
    QString SaveRoutine(bool) const override { return QStringLiteral("ccEnhData.bbIDCostSave"); }
    QString DeleteRoutine() const override { return QStringLiteral("ccEnhData.bbIDCostDel"); }
    // "No row selected.", then the costs are read again, unsaved rows going,
    // unless a cost typed and not saved is on show.
    void NoRowToDelete() override;
    bool ConfirmDelete(int row) override;
    bool DeleteRecord(int row) override;
    bool HasStoredRecords() override { return m_stored > 0; }
    QString FormKey() const override;
    bool DeleteRefillsList() const override { return true; }
    // "Del" always deletes the chosen row; unsaved rows and edits go when
    // the costs are read again.
    bool DeleteButtonCancels() const override { return false; }
    // The list is filled again with nothing selected.
    AfterDelete RowAfterDelete() const override { return AfterDelete::NoRow; }
    // A fill chooses no cost: Del then says that none is chosen.
    int RowAfterFill(int) const override { return -1; }
    QList<platform::ListBox*> TypedLists() const override;
    void OnNew() override;
    void AfterWrite() override;

    // Reads the tab's cost lists and total again while no cost edit is
    // held (set by the page).
    std::function<void()> refillCosts;
    // A cell of `row` was typed into: that row is the one being edited.
    void CellEdited(int row);
    // The sum of the listed costs.
    double Total() const { return m_total; }

private:
    // The row being edited, found again wherever it moved; -1 when gone.
    int editedRow() const;
    // Cells of stored rows back to their stored texts; rows never saved that
    // were typed into removed.
    void dropEdits();
    bool save(qint64 id);

    ccEnhData& m_details;
    quint64 m_edited = 0;   // the identity of the row being edited; 0 for none
    bool m_typed = false;   // that row was typed into
    qint64 m_stored = 0;
    qint64 m_saved = 0;
    double m_total = 0;
    double m_amount = 0;   // the cost the checks read
    QString m_description; // the description the last save wrote
    bool m_listedAll = true;   // the last fill read the project's costs
    // The stored rows' cost cells as read, by id; the one a save writes back
    // while the user left it alone.
    std::map<qint64, QVariant> m_storedCosts;
    std::optional<QVariant> m_keptCost;
};
