#pragma once

// The Service page's record form: the services that pass the page's three
// filters as list rows, one service in the form's four tabs, the checks
// before a save, and what adding, updating and deleting a service posts to
// the cost counters.

#include "data/GlobalModule.h"
#include "pages/KeptForRollback.h"
#include "pages/RecordEditor.h"
#include "pages/service/ServiceRecords.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class ServiceContainerControl;

class ServiceForm final : public RecordForm {
public:
    explicit ServiceForm(ServiceContainerControl& page);

    void FillList(platform::ListBox& list) override;
    bool ListedEveryRecord() const override { return m_listedAll; }
    bool LoadRecord(int row) override;
    // Shown under the chosen row, the record on show would be saved or
    // deleted as the chosen one.
    bool FailedLoadReselectsOpenRow() const override { return true; }
    // The service record deleted is gone from the file: when the one chosen next
    // cannot be read, the form shows none rather than the deleted one.
    bool FailedLoadAfterDeleteEmptiesForm() const override { return true; }
    // A new service let go whose service to show next cannot be read stays new:
    // taken for a stored service, its Save was refused or written over that one.
    bool FailedCancelKeepsEdits() const override { return true; }
    void ClearForm() override;
    // Emptied with no service open, the form takes a new one: its component
    // and facility can be chosen, as after New.
    void ClearWithoutRecord() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    bool HasStoredRecords() override;
    // No service id on show (nothing listed, or the form emptied): Save adds.
    bool HoldsNoStoredRecord() const override;
    bool ShownRecordGone() const override;
    QString FormKey() const override;
    void OnNew() override;
    bool NewFilledIn() const override { return m_clearedContent; }
    void OnCancel() override;
    bool WriteRow(platform::ListBox& list, int row) override;
    void PlaceRow(platform::ListBox& list, int row) override;
    void AfterWrite() override;
    void AfterRefusedSave() override;
    void AfterRefusedDelete() override;

    // Whether the row's "component + date key" comes before `text`
    // (letter case aside), when the row still waits for its cells and its
    // segment's components alone tell; nothing otherwise.
    std::optional<bool> WaitingKeyBefore(int row, const QString& text) const;
    // While rows wait, loads those of the stored service's component; false
    // when no rows wait or the service is not stored.
    bool LoadRowsOfService(qint64 id);
    // The PM Info tab's component values read again, as they were last
    // read; kept as shown when the component is gone or cannot be read.
    void RefreshComponentPM();

private:
    ServiceContainerControl& m_page;
    // The component of the service just written or deleted.
    QString m_writtenComponent;
    // The form as the last check read it: the add or update stores it.
    std::optional<ServiceRecords::ServiceEntry> m_checked;
    // The last clear emptied a field whose change marks the record edited.
    bool m_clearedContent = false;
    // A service was just added: its component and facility choices close
    // before it is shown (the load opens the facility again when it has one).
    bool m_addedAwaitingLoad = false;
    // The service an add counted and listed, until its commit: an add the
    // database rolls back is taken out of the count and the id list again.
    std::optional<qint64> m_countedAdd;
    // The count and the id list before a delete: one the database rolls
    // back at its commit leaves the service stored, counted and listed.
    KeptForRollback<qint64, GlobalModule::IdList> m_countedBeforeDelete{GlobalModule::NumOfServiceRecords, GlobalModule::ServiceList};
    // A service was just updated: its row is rewritten where it stands.
    bool m_rewriteInPlace = false;
    // A service was added or deleted: the keyboard goes to the list.
    bool m_listTakesFocus = false;
    // The facility and reoccurrence vendor of the service last loaded.
    QString m_loadedVendor;
    QString m_loadedRecurredVendor;
    // The component's PM intervals could not be read when the service was
    // loaded: the update reads them again instead of taking none.
    bool m_pmUnread = false;
    // Whether the component and facility choices were open before Cancel
    // closed them: a Cancel whose record cannot be read keeps the edits,
    // and with them the choices they were made with.
    std::optional<std::pair<bool, bool>> m_choicesBeforeCancel;
    // The stored component a service's component name chooses, under the
    // name it is stored with.
    QString listedComponent(const QString& stored) const;
    void closeChoicesAfterAdd();
    // The entry the check read, or the form read now when no check ran.
    std::optional<ServiceRecords::ServiceEntry> checkedEntry();

    // Unfiltered, with components enough: rows added without cells, a
    // segment of components read when first drawn or asked for; the count
    // of services listed. Nothing when the list must be read whole.
    std::optional<qint64> fillOnDemand(platform::ListBox& list);
    // Waiting rows could not be read: the list ends as a fill that could
    // not read the services does.
    void segmentReadFailed();
    // Before a new service is written, the waiting rows of its component
    // are loaded: a segment loaded after it would find one service more
    // than it has rows for. (An update or delete is of a row already read,
    // whose segment is loaded, and a stored service keeps its component.)
    void loadSegmentOf(const QString& component);
    // The folded first component of each segment of a list filled on
    // demand, in list order; empty for a list read whole.
    std::vector<std::u16string> m_segments;
    // The last fill listed every service passing the filters: neither its
    // read nor a read of its waiting rows failed.
    bool m_listedAll = false;
};
