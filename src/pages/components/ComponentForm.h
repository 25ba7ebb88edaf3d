#pragma once

// The Components page's record form: how a component fills a row of the list
// and the Description, Service Log, Documents and Images tabs, the checks
// before a save, and what adding, updating and deleting a component does.

#include "data/ComponentRecords.h"
#include "data/GlobalModule.h"
#include "pages/KeptForRollback.h"
#include "pages/RecordEditor.h"

#include <optional>
#include <utility>

class ComponentsContainerControl;

class ComponentForm final : public RecordForm {
public:
    explicit ComponentForm(ComponentsContainerControl& page) : RecordForm(1), m_page(page) {}

    // The shown component's cost block read again (services saved elsewhere).
    void RefreshCostBlock();
    // Reads the shown component's Service Log again.
    void RefreshServiceLog();
    // The next-due values another page stored for that component: in its
    // list row, and in the form while it is shown there, unless the user
    // changed them.
    void FollowPMSchedule(const QString& name, const ComponentRecords::PMValues& stored);

    void FillList(platform::ListBox& list) override;
    bool ListedEveryRecord() const override { return m_listedAll; }
    qint64* RecordCount() override { return &GlobalModule::NumOfPartRecords; }
    bool LoadRecord(int row) override;
    // Shown under the chosen row, the record on show would be saved or
    // deleted as the chosen one.
    bool FailedLoadReselectsOpenRow() const override { return true; }
    // The component deleted is gone from the file: when the one chosen next
    // cannot be read, the form shows none rather than the deleted one.
    bool FailedLoadAfterDeleteEmptiesForm() const override { return true; }
    // With no row selected the load changes nothing, the buttons included.
    // A component just saved rests though it cannot be read back: nothing
    // of it is unsaved.
    bool RestsAfterLoad(LoadEnd why) const override
    {
        return why == LoadEnd::NotFound || why == LoadEnd::FailedAfterSave;
    }
    void ClearForm() override;
    // Emptied with no component open, the form takes a typed name, and a
    // save adds the component typed there: updated by that name, it would
    // be written over a stored one, or refused as gone.
    void ClearWithoutRecord() override;
    bool HoldsNoStoredRecord() const override;
    bool ShownRecordGone() const override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    bool HasStoredRecords() override;
    // An updated component's line takes the typed next PM date and odometer
    // where it stands; an added one's line is written from the form and
    // sorted into place.
    bool WriteRow(platform::ListBox& list, int row) override;
    void PlaceRow(platform::ListBox& list, int row) override;
    // A save refused at the question before another row leaves that row
    // chosen under the edited component, so the user can correct and save.
    AfterCancelledRowChange RowAfterCancelledChange(bool saveRefused) const override
    {
        return saveRefused ? AfterCancelledRowChange::ChosenRow : AfterCancelledRowChange::OpenRow;
    }
    // The Save button's update shows the row selected when it was pressed:
    // after such a refusal, the row the user chose.
    int RowAfterSave(bool added, int rowBefore, int rows) const override;
    // A delete lists the components again from the table, so one deleted
    // behind the page leaves the list too; the last row is shown then,
    // whichever went.
    bool DeleteRefillsList() const override { return true; }
    AfterDelete RowAfterDelete() const override { return AfterDelete::LastRow; }
    bool CancelWithoutRowKeepsForm() const override;
    // A cancelled new component whose Cancel cannot read the row chosen
    // stays new: saved as the component chosen, it would rename that one.
    bool FailedCancelKeepsEdits() const override { return true; }
    // An upgraded older file may store a component with an empty name.
    bool KeyedByText() const override { return true; }
    QString FormKey() const override;
    void OnNew() override;
    bool NewFilledIn() const override { return m_clearedContent; }
    void OnNoRecords() override;
    void AfterWrite() override;
    void AfterRefusedSave() override;
    void AfterRefusedDelete() override;

private:
    // Fills the Service Log of the component of that name; the services
    // listed, nothing when they could not be read.
    std::optional<QList<ComponentRecords::PartService>> showServiceLog(const QString& name);
    // The component's name as a save stores it.
    QString name() const;
    void PartPopDataMenus();
    // A PM component takes its schedule from its newest PM service when that
    // is newer; the record is written only when a value changed.
    void PartPopDataServUpDt(const QList<ComponentRecords::PartService>& log, int row);

    ComponentsContainerControl& m_page;
    // The form as the last check read it: the add or update stores it.
    std::optional<ComponentRecords::PartEntry> m_checked;
    // A component was added or deleted: the keyboard goes to the list.
    bool m_listTakesFocus = false;
    // The name an add put in the component list and count, until its
    // commit: an add the database rolls back takes them out again.
    std::optional<QString> m_listedAdd;
    // The vehicle a component begun with New was begun for: a vehicle chosen
    // on another page while it waits to be saved does not take it over.
    std::optional<QString> m_newVehicle;
    // The vehicle the list was last filled for: a component typed into a
    // form emptied with none open belongs to it, whatever was chosen since.
    QString m_listedVehicle;
    // The last fill listed every component of its vehicle.
    bool m_listedAll = false;
    // The pick list and the count before a delete: one the database rolls
    // back at its commit leaves the component stored, offered and counted.
    KeptForRollback<QStringList, qint64> m_listsBeforeDelete{GlobalModule::PartList, GlobalModule::NumOfPartRecords};
    // What the last save wrote: an added component's line comes from the
    // form, an updated one's takes its next PM figures.
    enum class LastWrite { None, Added, Updated };
    LastWrite m_lastWrite = LastWrite::None;
    // The line just written is the added component's: it goes to its place.
    bool m_placesAdded = false;
    // The last clear emptied something: New then holds an edited component.
    bool m_clearedContent = false;
};
