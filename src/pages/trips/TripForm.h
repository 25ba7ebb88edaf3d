#pragma once

// The Trip Log's record form: how a trip fills a row of the trip list and
// the form below it, the checks and figures before a save, and what adding,
// updating and deleting a trip does (its stops go with it).

#include "pages/FieldBaselines.h"
#include "pages/RecordEditor.h"
#include "pages/trips/TripRecords.h"

#include <optional>

class TripLogContainerControl;

class TripForm final : public RecordForm {
public:
    explicit TripForm(TripLogContainerControl& page) : RecordForm(TripRecords::ColId), m_page(page) {}

    // The form's values as the user sees them.
    TripRecords::TripFields FormFields() const;
    // The id of the trip in the form; 0 for none (a cleared form).
    qint64 ShownTripId() const { return m_shownId; }
    // The stops of the trip last loaded, as stored.
    const QList<TripRecords::StopRow>& LoadedStops() const { return m_loadedStops; }

    void FillList(platform::ListBox& list) override;
    bool ListedEveryRecord() const override { return m_listRead; }
    // False after a fill whose read failed (it lists no trip).
    bool ListRead() const { return m_listRead; }
    bool LoadRecord(int row) override;
    // After a failed read the row of the record on show is selected again:
    // under the chosen row, Delete took that row's record instead.
    bool FailedLoadReselectsOpenRow() const override { return true; }
    // The trip deleted is gone from the file: when the one chosen next
    // cannot be read, the form shows none rather than the deleted one.
    bool FailedLoadAfterDeleteEmptiesForm() const override { return true; }
    // A Cancel that cannot read the trip to show leaves the cancelled edits
    // open, a new trip still new: as an edit of the trip chosen before, a
    // Save was refused as a trip no longer stored.
    bool FailedCancelKeepsEdits() const override { return true; }
    void ClearForm() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteButtonActs() const override;
    bool DeleteRecord(int row) override;
    QString DeleteRoutine() const override { return QStringLiteral("TripDelete"); }
    // A trip the refill on the way no longer lists (added under the filter
    // of another vehicle) leaves the refill's first row chosen.
    AfterDelete RowAfterDelete() const override
    {
        return m_deletedRow < 0 ? AfterDelete::FirstRow : AfterDelete::RowMovedIn;
    }
    int RowOfDeletedRecord(int row) const override
    {
        Q_UNUSED(row);
        return m_deletedRow;
    }
    bool HasStoredRecords() override;
    // Emptied with no trip open (a delete whose next trip cannot be read),
    // the form holds no trip: a save adds the trip typed there, where as an
    // update it was refused as no longer stored.
    bool HoldsNoStoredRecord() const override { return m_shownId <= 0; }
    bool ShownRecordGone() const override;
    QString FormKey() const override;
    bool WriteRow(platform::ListBox& list, int row) override;
    // A trip added stays the list's last row and an updated one keeps its
    // place until the list is next filled.
    void PlaceRow(platform::ListBox& list, int row) override;
    // Without a vehicle record no trip is started.
    bool MayStartNew() override;
    void OnNew() override;
    // A new trip whose vehicle or towed vehicle is still the one New or the
    // emptied form gave it takes the vehicles as they now stand when that one
    // was deleted since: the user never chose it.
    void FollowVehicleList();
    // The copy menu chose these from a marked trip: when one is deleted
    // while the trip is typed, it gives way too, to no row as after a copy
    // of a vehicle not offered.
    void VehiclesCopied();
    // The vehicle pop-ups were filled again from these rows: the rows the
    // trip's vehicles were shown in move with them, so a vehicle chosen since
    // is not taken for the one shown because it now stands in that row.
    void VehicleRowsRefilled(const QStringList& vehicleRows, const QStringList& towRows);
    // Emptying a shown trip, or copying the last one's end into the start,
    // is an edit: Save at once.
    bool NewFilledIn() const override { return m_clearedValues || m_startCopied; }
    // With no trip left, the fields that emptying changed read as an edit.
    bool ClearAtRestMarksEdited() const override { return true; }
    // A save refused in the row-change question keeps the clicked row.
    AfterCancelledRowChange RowAfterCancelledChange(bool saveRefused) const override
    {
        return saveRefused ? AfterCancelledRowChange::ChosenRow : AfterCancelledRowChange::OpenRow;
    }
    void AfterWrite() override;
    void AfterRefusedSave() override { m_savedStops.reset(); }
    QString SaveRoutine(bool adding) const override
    {
        return adding ? QStringLiteral("TripAdd") : QStringLiteral("TripUpdate");
    }

private:
    enum class Write { None, Added, Updated, Deleted };

    // The vehicle pop-ups and the location lists, rebuilt from the pick lists.
    void fillPickLists();
    QList<TripRecords::StopRow> stopRows() const;

    TripLogContainerControl& m_page;
    qint64 m_shownId = 0;
    QList<TripRecords::StopRow> m_loadedStops;
    // The stops as the save just made stored them, until it is shown again:
    // if their read then fails, the list shows these, ids and all.
    std::optional<QList<TripRecords::StopRow>> m_savedStops;
    // The vehicles as loaded: one the pop-up no longer offers is kept.
    // The readings, dates and times as stored: one left alone is saved as
    // stored.
    FieldBaselines m_texts;
    QString m_storedVehicle;
    QString m_storedTowVehicle;
    // The rows an empty stored vehicle was shown with: saved empty until the
    // user picks another row.
    std::optional<int> m_shownVehicleRow;
    std::optional<int> m_shownTowRow;
    // The trip's distance and hours as stored.
    QString m_storedDistance;
    QString m_storedHours;
    // The columns the trip on show holds none in.
    QStringList m_storedNone;
    // The readings as stored, kept by a save while their fields are untouched.
    QVariant m_storedStartOdometer;
    QVariant m_storedEndOdometer;
    // What the last check passed, for the write that follows it.
    TripRecords::TripFields m_checked;
    TripRecords::Figures m_figures;
    Write m_lastWrite = Write::None;
    // The list was filled again, and so counted, since the last add.
    bool m_filledSinceAdd = false;
    int m_deletedRow = -1;   // where the trip deleted last stood in the refilled list
    bool m_startCopied = false;
    // The vehicle and towed vehicle New or the emptied form gave the trip
    // being typed.
    QString m_newVehicle;
    QString m_newTowVehicle;
    QString m_copiedVehicle;
    QString m_copiedTowVehicle;
    bool m_clearedValues = false;
    bool m_listRead = true;
};
