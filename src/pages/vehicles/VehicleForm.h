#pragma once

// The Vehicles page's record form: how a vehicle fills a row of the list and
// the five panels, the checks before a save (with the offer to add a vendor
// that is missing), and what adding, updating and deleting a vehicle does.

#include "data/VehicleRecords.h"
#include "data/GlobalModule.h"
#include "pages/FieldBaselines.h"
#include "pages/KeptForRollback.h"
#include "pages/RecordEditor.h"

#include <QByteArray>
#include <QMetaObject>
#include <QtGlobal>

#include <optional>

class VehicleContainerControl;


namespace platform {
class ComboBox;
}

class VehicleForm final : public RecordForm {
public:
    explicit VehicleForm(VehicleContainerControl& page) : m_page(page) {}
    ~VehicleForm() override { QObject::disconnect(m_pictureWatch); }

    // The name of the vehicle in the form as stored (a new one's once saved).
    const QString& CurrentVehicleName() const { return m_currentVehicleName; }
    // The list row the vehicle was loaded from.
    qint64 LoadedListRow() const { return m_vRow; }
    // The shown vehicle's cost block read again (services saved elsewhere).
    void RefreshCostBlock();
    // The reading another page raised, shown beside the user's pending edits
    // where the user has not typed a reading or date of their own.
    void ShowRaisedReading(qint64 reading, const QString& date);

    void FillList(platform::ListBox& list) override;
    bool ListedEveryRecord() const override { return m_listedAll; }
    bool LoadRecord(int row) override;
    // Shown under the chosen row, the record on show would be saved or
    // deleted as the chosen one.
    bool FailedLoadReselectsOpenRow() const override { return true; }
    // The vehicle deleted is gone from the file: when the one chosen next
    // cannot be read, the form shows none rather than the deleted one.
    bool FailedLoadAfterDeleteEmptiesForm() const override { return true; }
    void ClearForm() override;
    // Emptied without New, the form holds no vehicle: a save adds what is
    // typed instead of updating the vehicle shown before.
    void ClearWithoutRecord() override;
    bool HoldsNoStoredRecord() const override { return !m_holdsVehicle; }
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    bool HasStoredRecords() override;
    // A save writes its one row: appended after an add, rewritten after an
    // update; the list is not sorted again.
    bool WriteRow(platform::ListBox& list, int row) override;
    void PlaceRow(platform::ListBox&, int) override {}
    // A new vehicle saved at the question before another row stays on show
    // with its row; an update shows the row chosen.
    AfterSavedRowChange RowAfterSavedChange(bool added) const override
    {
        return added ? AfterSavedRowChange::KeepSaved : AfterSavedRowChange::OpenChosen;
    }
    // A save refused at that question leaves the row chosen selected under
    // the edited vehicle; Cancel there goes back to the vehicle's own row.
    AfterCancelledRowChange RowAfterCancelledChange(bool saveRefused) const override
    {
        return saveRefused ? AfterCancelledRowChange::ChosenRow : AfterCancelledRowChange::OpenRow;
    }
    // Cancel lists the vehicles again from the first.
    bool CancelRefillsList() const override { return true; }
    // Shown at rest after a failed read, cancelled edits would be saved
    // with the next edit, a cancelled new vehicle's name as a rename of the
    // vehicle shown before.
    bool FailedCancelKeepsEdits() const override { return true; }
    // A delete lists the vehicles again from the table and shows the first.
    bool DeleteRefillsList() const override { return true; }
    AfterDelete RowAfterDelete() const override { return AfterDelete::FirstRow; }
    // An upgraded older file may store a vehicle with an empty name.
    bool KeyedByText() const override { return true; }
    bool OpensOtherPages() const override { return true; }
    QString FormKey() const override;
    void OnNew() override;
    bool NewFilledIn() const override { return m_clearedContent; }
    bool ClearAtRestMarksEdited() const override { return true; }
    void OnNoRecords() override;
    void AfterWrite() override;
    void AfterRefusedSave() override;
    void AfterRefusedDelete() override;

private:
    // The checks of a vehicle's three vendor fields: the vendor question for
    // a name that is not a vendor.
    bool isVendor(const QString& text) const;
    bool vendorQuestion(platform::ComboBox* field, const QString& typed, const QString& piece);
    VehicleRecords::VehicleFields formFields() const;
    // The entry the last check read, or the form read now when none ran.
    std::optional<VehicleRecords::VehicleEntry> checkedEntry();
    QString savedName() const;
    void showAsSaved();

    VehicleContainerControl& m_page;
    QString m_currentVehicleName;
    // The form shows a stored vehicle (an older file's may have an empty
    // name): a save updates it rather than adding a copy.
    bool m_holdsVehicle = false;
    // The last fill listed every stored vehicle it was to list.
    bool m_listedAll = false;
    qint64 m_vRow = 0;
    FieldBaselines m_shown;   // the purchase price, reading, its date and vendor names as loaded
    // The picture as stored, while the photo shown is the one it was loaded
    // as: a save keeps its bytes rather than writing the photo out again.
    std::optional<QByteArray> m_storedPicture;
    QMetaObject::Connection m_pictureWatch;
    // The form as the last check read it: the add or update stores it.
    std::optional<VehicleRecords::VehicleEntry> m_checked;
    // The save written, until the editor has shown it.
    struct Saved {
        VehicleRecords::VehicleEntry entry;
        bool added;
    };
    std::optional<Saved> m_saved;
    // The last clear emptied a field that marks an edit when its content changes.
    bool m_clearedContent = false;
    // The vehicle names and their count, and the component names and count
    // a delete takes its components from, put back when a save or a delete
    // is rolled back.
    KeptForRollback<QStringList, qint64, QStringList, qint64> m_namesBeforeWrite{
        GlobalModule::VehicleList, GlobalModule::NumOfVehicleRecords, GlobalModule::PartList,
        GlobalModule::NumOfPartRecords};
};
