#pragma once

// What the two weighing tabs share as record forms: a weighing is keyed by
// its key bar's vehicle and date, holds the tab's typed inputs and the
// content calculator's, and is listed in the page's one list of both kinds.
// Each kind's own form (its tables and the order its tab is emptied in)
// derives from it.

#include "pages/FieldBaselines.h"
#include "pages/RecordEditor.h"
#include "pages/weight/WeightRecords.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QLineEdit;
class WeightFilterContainerControl;
class ccFYR;

namespace platform {
class ListBox;
class PopupMenu;
}

class WeighingForm : public RecordForm {
public:
    // What a weighing tab's form reaches of its page.
    struct PageParts {
        WeightFilterContainerControl* bar = nullptr;
        ccFYR* content = nullptr;
        platform::ListBox* list = nullptr;
        QAbstractButton* deleteButton = nullptr;
        // A field by its panel instance and control name.
        std::function<QLineEdit*(const QString& panel, const QString& control)> field;
        // New was pressed: the page shows this tab, the other weighing closed.
        std::function<void()> opening;
        // A save or delete was committed: the page shows the list, its first
        // row chosen unless a refill since the write stopped at a table.
        std::function<void(bool listComplete)> written;
        // Whether the last fill of the one list, by either tab's form,
        // listed every stored weighing.
        std::shared_ptr<bool> listedAll;
    };

    explicit WeighingForm(PageParts parts);

    virtual WeightRecords::Kind WeighingKind() const = 0;
    // The table name the tab's commands pass ("weight_mh" to the motorhome
    // save, "weight_MH" to its delete; the trailer tab "weight_TT" to both).
    virtual QString SaveTable() const = 0;
    virtual QString DeleteTable() const = 0;
    // "WeightContainerControl.MH<routine>" and the trailer tab's twin.
    virtual QString Where(const char* routine) const = 0;

    // The weighing as the tab shows it, each figure read once; `refused`
    // names the first field whose figure does not read (kept as its text).
    WeightRecords::Weighing Read(QLineEdit** refused = nullptr) const;
    // Puts a stored weighing back: the key bar, then every stored field in
    // the table's order, then the fuel type; the figures follow through the
    // fields' own changes.
    void Show(const WeightRecords::Weighing& w);
    // Empties the key bar's date, every field of the tab's panels and the
    // content calculator's quantities, in the order that leaves the computed
    // figures as the calculations give them.
    void Clear();
    // The key bar locked, as a stored weighing shows it.
    void Lock();

    // RecordForm
    void FillList(platform::ListBox& list) override;
    // A fill that stopped at a table it could not read selects no row.
    bool ListFillComplete() const override { return m_listComplete; }
    // A weighing saved after such a fill lists them all again.
    bool ListedEveryRecord() const override { return !m_parts.listedAll || *m_parts.listedAll; }
    bool LoadRecord(int row) override;
    void ClearForm() override;
    // A closed tab (locked, no date) has nothing to empty: the contents then
    // belong to the weighing open on the other tab.
    void ClearWithoutRecord() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    // A failed commit names the tab's save routine, adding or updating.
    QString SaveRoutine(bool adding) const override
    {
        Q_UNUSED(adding);
        return Where("Update");
    }
    bool ConfirmDelete(int row) override;
    bool DeleteRecord(int row) override;
    QString FailedDeleteText(const QString& message, bool begun) const override;
    bool HasStoredRecords() override;
    // A delete lists the weighings again from the first.
    AfterDelete RowAfterDelete() const override { return AfterDelete::FirstRow; }
    QString RowKey(const platform::ListBox& list, int row) const override;
    QString FormKey() const override;
    // The vehicle and date of the stored weighing the tab shows; empty while
    // a new one is entered or none is shown.
    const std::pair<QString, QString>& OpenKey() const { return m_openKey; }
    // The tab shows a stored weighing, one loaded or saved.
    bool ShowsStored() const { return m_showsStored; }
    bool WriteRow(platform::ListBox& list, int row) override;
    bool DeleteRefillsList() const override { return m_deleteRefills; }
    // Delete takes the weighing the key bar names, also one typed into the
    // date left open after a save.
    bool DeletesFormKeyWithoutRow() const override { return true; }
    void OnNew() override;
    // A new weighing whose vehicle, towed vehicle or vendor is still the one
    // New kept from the tab's last weighing chooses none there when that one
    // was deleted since: the user never chose it for this weighing.
    void FollowPickLists();
    // A tab emptied with none of its kind stored (closed by the other kind)
    // is no new weighing: its button reads "Delete" again.
    void OnNoRecords() override;
    void AfterWrite() override;
    void AfterRefusedSave() override;
    bool CancelStartsAgain() const override { return true; }
    SavedAs LastSavedAs() const override { return m_savedAs; }

protected:
    struct Place {
        const char* panel;
        const char* control;
    };
    // Every field of the tab in the order it is emptied: a computed field
    // emptied before the last input of its calculation ends showing 0.
    virtual const std::vector<Place>& ClearOrder() const = 0;

private:
    bool save(bool adding);
    QString keyName(const platform::PopupMenu* menu, const QString& stored, const QString& shownAs) const;
    void rememberShownNames();
    bool keyLocked() const;
    // The tab's key is the stored weighing's it shows, as loaded or saved.
    bool showsStoredKey(const WeightRecords::Weighing& w) const;

    PageParts m_parts;
    // The key of the stored weighing the tab shows; empty while a new one
    // is entered.
    std::pair<QString, QString> m_openKey;
    // The tab shows a stored weighing (a load found it, or a save stored it).
    bool m_showsStored = false;
    // What the last checks found stored under the key, and what the last
    // write did.
    qint64 m_storedUnderKey = 0;
    SavedAs m_savedAs = SavedAs::AsAsked;
    enum class Write { None, Saved, Inserted, Deleted };
    Write m_lastWrite = Write::None;
    bool m_deleteRefills = false;
    // The list was filled again, and so counted, since the last save began.
    bool m_filledSinceSave = false;
    // A save was written and is being listed; what its reads of the list
    // have told.
    bool m_saving = false;
    QString m_toldInSave;
    bool m_listComplete = true;
    FieldBaselines m_shown;   // the figures and the fuel choice as loaded
    // The names the stored weighing was loaded with: vehicle, towed
    // vehicle, vendor.
    QString m_storedVehicle, m_storedTowVehicle, m_storedVendor;
    // The names the three pop-ups then showed, none where they chose no row.
    QString m_vehicleShown, m_towVehicleShown, m_vendorShown;
    // The key bar's columns the stored weighing holds none in.
    QStringList m_noneKeys;
    // The vehicle, towed vehicle and vendor New left chosen.
    QString m_newVehicle, m_newTowVehicle, m_newVendor;
    // What the save's check read, for the write that follows it.
    std::optional<WeightRecords::Weighing> m_checked;
};
