#pragma once

// The Vendors page's record form: how a vendor fills a row of the directory
// and the form below it, the checks before a save, and what adding, updating
// and deleting a vendor does.

#include "data/GlobalModule.h"
#include "data/VendorRecords.h"
#include "pages/FieldBaselines.h"
#include "pages/KeptForRollback.h"
#include "pages/RecordEditor.h"

#include <optional>

class VendorContainerControl;

class VendorForm final : public RecordForm {
public:
    explicit VendorForm(VendorContainerControl& page) : m_page(page) {}

    // The form's values as the user sees them.
    VendorRecords::VendorFields FormFields() const;
    // The shown vendor's cost block read again (services saved elsewhere).
    void RefreshCostBlock();
    bool ListedEveryRecord() const override { return m_listedAll; }
    qint64* RecordCount() override { return &GlobalModule::NumOfVendorRecords; }

    void FillList(platform::ListBox& list) override;
    bool LoadRecord(int row) override;
    // Shown under the chosen row, the record on show would be saved or
    // deleted as the chosen one.
    bool FailedLoadReselectsOpenRow() const override { return true; }
    // The vendor deleted is gone from the file: when the one chosen next
    // cannot be read, the form shows none rather than the deleted one.
    bool FailedLoadAfterDeleteEmptiesForm() const override { return true; }
    // A new vendor let go whose vendor to show next cannot be read stays new:
    // taken for a stored vendor, its Save was refused or written over that one.
    bool FailedCancelKeepsEdits() const override { return true; }
    void ClearForm() override;
    // Emptied with no vendor open, the form takes a typed name, and a save
    // adds the vendor typed there: updated by that name, it would be written
    // over a stored one, or refused as gone.
    void ClearWithoutRecord() override;
    bool HoldsNoStoredRecord() const override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    bool HasStoredRecords() override;
    // After deleting the last row nothing is selected.
    AfterDelete RowAfterDelete() const override { return AfterDelete::RowMovedInOrNone; }
    // An older file may store a vendor with an empty name.
    bool KeyedByText() const override { return true; }
    QString FormKey() const override;
    bool WriteRow(platform::ListBox& list, int row) override;
    // An update rewrites its row where it stands, whatever heading the list
    // is sorted by; an added vendor is sorted in.
    void PlaceRow(platform::ListBox& list, int row) override;
    // A new vendor saved at the question before another row stays on show
    // with its row; an update shows the row chosen.
    AfterSavedRowChange RowAfterSavedChange(bool added) const override
    {
        return added ? AfterSavedRowChange::KeepSaved : AfterSavedRowChange::OpenChosen;
    }
    // A new vendor refused there leaves the row chosen selected: no stored
    // vendor is on show to go back to.
    AfterCancelledRowChange RowAfterCancelledChange(bool saveRefused) const override;
    // Writes that row of the list as the stored vendor of that name, as the
    // fill lists it; false when no vendor has the name.
    static bool WriteVendorRow(platform::ListBox& list, int row, const QString& name);
    void OnNew() override;
    bool NewFilledIn() const override { return m_clearedContent; }
    bool ClearAtRestMarksEdited() const override { return true; }
    void OnNoRecords() override;
    void AfterWrite() override;
    void AfterRefusedSave() override;
    void AfterRefusedDelete() override;

private:
    // The vendor's name as a save stores it.
    QString name() const;
    VendorContainerControl& m_page;
    // The plain copy of the note as stored beside its RTF: a save keeps both
    // while the note is untouched.
    QString m_storedNotes;
    // The address and contact texts as loaded, for a save that keeps them.
    FieldBaselines m_texts;
    // The last contact as the vendor was shown: a save that finds it so
    // takes today's date.
    QString m_shownLastContact;
    // The last clear emptied something: New then holds an edited vendor.
    bool m_clearedContent = false;
    // The form as the last check read it: the add or update stores it.
    VendorRecords::VendorFields m_checked;
    // An add or a delete leaves the keyboard with the list.
    bool m_listTakesFocus = false;
    // The last save stored a new vendor.
    bool m_savedNew = false;
    // The last fill listed every stored vendor.
    bool m_listedAll = false;
    // The last contact the update in progress stored, shown once committed.
    std::optional<QString> m_updatedLastContact;
    // The name an add put in the vendor list and count, until its commit:
    // an add the database rolls back takes them out again.
    std::optional<QString> m_listedAdd;
    // The vendor list and count as they were before a delete took the
    // vendor out of them: a delete the database rolls back puts them back.
    KeptForRollback<QStringList, qint64> m_listsBeforeDelete{GlobalModule::VendorList, GlobalModule::NumOfVendorRecords};
};
