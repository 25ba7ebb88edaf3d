#pragma once

// What the Fuel and DEF tabs tell the shared record editor, written once:
// how a list of fills is read (with its totals, reading only), how a fill is
// shown and checked, how it is added, updated and deleted together with the
// previous-odometer chain and monthly counters that change with it, how the
// list follows in place, and the form's live figures. FuelForm and DEFForm
// configure it with their tab's controls and names.

#include "pages/FieldBaselines.h"
#include "pages/RecordEditor.h"
#include "pages/fuel/FuelRecords.h"
#include "data/records/MonthlyCounters.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FuelContainerControl;
class PageHost;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QAbstractButton;
class QPushButton;

namespace platform {
class ComboBox;
class Database;
class ListBox;
class PopupMenu;
}

// The controls of one fill tab that the form reads and writes. The APU ones
// are null on the DEF tab.
struct FillControls {
    FuelContainerControl* page = nullptr;
    platform::ListBox* list = nullptr;
    platform::PopupMenu* vehicle = nullptr;
    platform::ComboBox* location = nullptr;
    platform::PopupMenu* paytype = nullptr;
    QLineEdit* date = nullptr;
    QLineEdit* odometer = nullptr;
    QLineEdit* previous = nullptr;
    QLineEdit* units = nullptr;
    QLineEdit* cost = nullptr;
    QCheckBox* exclude = nullptr;
    QCheckBox* fuelAPU = nullptr;
    QLineEdit* apuPerHour = nullptr;
    QLineEdit* apuHours = nullptr;
    QLabel* apuUsed = nullptr;
    QLabel* apuCost = nullptr;
    QFrame* apuBox = nullptr;
    QLabel* distance = nullptr;
    QLabel* mpg = nullptr;
    QLabel* cpg = nullptr;
    QLabel* id = nullptr;
    QLabel* rowLabel = nullptr;
    QLabel* totCost = nullptr;
    QLabel* totUnits = nullptr;
    QLabel* totDistance = nullptr;
    QLabel* totCostPerUnit = nullptr;
    QLabel* totCostPerDistance = nullptr;
    QLabel* totDistancePerUnit = nullptr;
    QLabel* recordCount = nullptr;
    QPushButton* totalsSwitch = nullptr;
    QAbstractButton* saveButton = nullptr;
    QAbstractButton* deleteButton = nullptr;
};

// The names and rules that set the two tabs apart.
struct FillConfig {
    const FuelRecords::FillKind* kind = nullptr;
    const MonthlyCounters::CounterTable* counters = nullptr;
    qint64* recordCount = nullptr;      // GlobalModule.NumOfFuelRecords or NumOfDEFRecords
    QString addWhere;                   // "ccFuel_Data.FuelAdd"
    QString updateWhere;                // "ccFuel_Data.FuelUpdate"
    QString deleteWhere;                // "ccFuel_Data.FuelDelete"
    QString loadWhere;                  // "ccFuel_Data.FuelPopData"
    QString chainWhere;                 // "ccFuel_Data.FuelcheckPrevOd"
    QString recordName;                 // "Fuel" in "Error updating Vehicle Fuel record=" and "Could not delete Fuel data: "
    QString purchase;                   // "fuel" in the tooltips ("Date fuel purchased.")
    // A new fill takes the page's vehicle (Fuel), or the one the user
    // chooses in the pop-up (DEF, whose pop-up the user sees).
    bool takesFilterVehicle = true;
    // An add with a negative distance asks and goes on (Fuel) or refuses (DEF).
    bool addRefusesNegative = false;
    // Emptying the form ends by putting "Delete" and then "New" back on the
    // buttons (DEF: a New started from a blank Save caption reads "New"), or
    // leaves both captions (Fuel).
    bool clearingRestsButtons = false;
    // New on a shown fill: emptying its fields is an edit (Fuel, whose
    // clearing runs the fields' change handling), or the form rests at "New"
    // until the user types (DEF, whose clearing puts the captions back last).
    bool clearingEdits = false;
    // Until the page's opening has filled the list once, the buttons and
    // the form keep what they were laid out with (Fuel: "id#", "dis", ...
    // stay on show while no fill is stored).
    bool opensLaidOut = false;
};

class FillForm : public RecordForm {
public:
    FillForm(const FillControls& controls, const FillConfig& config);

    void FillList(platform::ListBox& list) override;
    bool ListedEveryRecord() const override { return !m_listFailed; }
    bool LoadRecord(int row) override;
    // A fill whose read failed leaves the form on the fill shown: its row is
    // selected again, or Delete would take the row chosen instead.
    bool FailedLoadReselectsOpenRow() const override { return true; }
    // The fill deleted is gone from the file: when the fill above cannot
    // be read, the form shows no fill rather than the deleted one.
    bool FailedLoadAfterDeleteEmptiesForm() const override { return true; }
    // A cancelled new fill whose Cancel cannot read the fill chosen stays
    // new: taken for a stored fill, its Save was refused as not found.
    bool FailedCancelKeepsEdits() const override { return true; }
    void ClearForm() override;
    // As New's clearing, and the vehicle pop-up offers the stored vehicles
    // only, its choice kept while that vehicle is still stored.
    void ClearWithoutRecord() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    // A fill deleted behind the page, or the one above the fill deleted:
    // the list is filled again (its count and totals no longer hold it).
    bool DeleteRefillsList() const override { return m_goneDeleted; }
    QString DeleteRoutine() const override { return m_config.deleteWhere; }
    bool WriteRow(platform::ListBox& list, int row) override;
    void PlaceRow(platform::ListBox& list, int row) override;
    bool HasStoredRecords() override;
    // Emptied with no fill open (a delete whose next fill cannot be read),
    // the form holds no id: a save adds the fill typed there, where as an
    // update it was refused.
    bool HoldsNoStoredRecord() const override { return FormKey().isEmpty(); }
    bool ShownRecordGone() const override;
    // The fill above the deleted one; none when the first went.
    AfterDelete RowAfterDelete() const override { return AfterDelete::RowAbove; }
    // By position, not by fill: an update keeps the row that was selected,
    // an add takes the row after it (or that row when none follows).
    int RowAfterSave(bool added, int rowBefore, int rows) const override;
    // A fill just saved that the list does not show (another vehicle's)
    // goes by position all the same.
    int RowAfterFill(int rows) const override;
    // A stored fill saved at the row question: the update's own reselection
    // by position stands, so the row at the clicked place opens, whichever
    // fill the refill put there; a new fill opens the row chosen.
    AfterSavedRowChange RowAfterSavedChange(bool added) const override
    {
        return added ? AfterSavedRowChange::OpenChosen : AfterSavedRowChange::KeepSaved;
    }
    QString FormKey() const override;
    // A failed commit names the tab's add or update.
    QString SaveRoutine(bool adding) const override { return adding ? m_config.addWhere : m_config.updateWhere; }
    bool MayStartNew() override;
    bool MaySave() override;
    // A fill started for the user from another tab's fill asks nothing
    // first; its Save still needs a vehicle.
    void SetNewChecksVehicles(bool checks) { m_newChecksVehicles = checks; }
    void OnNew() override;
    bool NewFilledIn() const override { return m_config.clearingEdits && m_clearedText; }
    // The form emptied for want of fills (the only fill deleted) reads as
    // the edit of every field it changed, as after New; a page refill stays
    // quiet.
    bool ClearAtRestMarksEdited() const override;
    AfterCancelledRowChange RowAfterCancelledChange(bool saveRefused) const override
    {
        return saveRefused ? AfterCancelledRowChange::ChosenRow : AfterCancelledRowChange::OpenRow;
    }
    void AfterWrite() override;
    void AfterRefusedSave() override;
    void AfterRefusedDelete() override;
    bool KeepsLaidOutState() const override { return m_config.opensLaidOut && !m_openingFilled; }
    // The page's opening has filled the list: the states act from now on.
    void OpeningFilled() { m_openingFilled = true; }

    const FillControls& Controls() const { return c; }
    // The list shows the fills of that vehicle (all of them when read).
    bool Lists(const QString& vehicle) const { return listed(vehicle); }
    // Chooses the vehicle of that very name, else the first whose name
    // differs only in letter case; names such as "Bus" and "BUS" are two
    // vehicles, and a fill shown under the other one would move to it at
    // the next save.
    static void SelectVehicle(platform::PopupMenu& menu, const QString& vehicle);
    // The table's count is read again at the next list fill (a vehicle
    // delete took fills).
    void ForgetCount() { m_countedOn.reset(); }
    // Inside a vehicle's delete, once its fills are gone: those it left
    // (stored with blanks round its name) are linked again among
    // themselves; the delete then counts them again as stored. False after
    // the error box.
    bool RelinkLeftFills(const QString& vehicle) const;
    // Every fill just read (and settled) for this file: the next list fill
    // under "All" shows them instead of reading them again, and no fill
    // looks for unsettled chains in this file. Nothing for a file that
    // could not be settled.
    void TakeFills(std::optional<FuelRecords::FuelList> all);
    // The file was settled by an earlier run and is open for writing: the
    // writes since kept its chains whole, and its lists need no marks.
    void ChainsSettled() { rememberWholeChains(); }
    // The list fill of a tab: every row rebuilt, then the last row (for one
    // vehicle its highest reading) selected and shown without the question,
    // as a refill ends any editing. A fill that cannot read the table leaves
    // the form and its buttons as they were, edits included. False when
    // nothing was filled (no file open, or the read failed). The row of
    // `selectKey`, when listed, is selected instead of the last.
    bool PopLB(RecordEditor& editor, const QString& selectKey = QString());
    // The list column of a fill's id.
    int IdColumn() const { return IdColumnOf(*m_config.kind); }
    static int IdColumnOf(const FuelRecords::FillKind& kind) { return kind.apu ? 11 : 9; }
    // The list's order, vehicle then odometer: the text of the two written
    // together (FuelFigures::SortKey) for the fill in that row. The hidden
    // column after the id sorts by it.
    static QString SortKeyOf(const platform::ListBox& list, int row);
    // Fills the three pick controls from the shared lists.
    void FillPickLists();
    // The form's values: the figures the check read, the rest read here;
    // nothing when a figure does not read.
    std::optional<FuelRecords::FuelEntry> ReadEntry();
    // Totals over the cells of every row, or of the selected rows.
    FuelFigures::Totals CellTotals(bool selectedOnly) const;
    void ShowTotals(const FuelFigures::Totals& totals);
    // The totals row: over every row, or the selected ones while "ON".
    void DoTotal();
    // The "Selected Line Calculation" switch: "ON" lets the list select
    // several rows (one vehicle only); "OFF" refills the list with `refill`,
    // unless `editor` holds edits: they stay on show, the list as it is.
    void SwitchTotals(PageHost* host, const RecordEditor& editor, const std::function<void()>& refill);
    const std::vector<int>& Marks() const { return m_marks; }
    bool Marked(int row) const;

    // The tooltips of the form's 21 controls, or none, by the preference;
    // the buttons' follow their captions of the moment.
    void HelpTagSet();

    // The live figures while the user types.
    void CostTyped();
    void UnitsTyped();
    void OdometerTyped();

protected:
    const FillControls c;

private:
    // Writes that stored fill into the form, with its figures.
    void showFill(const QString& id, const FuelRecords::FuelRow& f, const FuelRecords::StoredAmounts& amounts);
    // The fill on show, read again and shown as stored.
    void showAgainAsStored();
    FuelFigures::EntryRead readFigures() const;
    // The filter's vehicle, or the one given, chosen in the vehicle pop-up;
    // false when the form takes none (the filter is "All").
    bool selectFilterVehicle(const std::optional<QString>& vehicle = std::nullopt);
    // The vehicle pop-up refilled from the stored vehicles, `chosen` chosen
    // again when given and still stored.
    void offerStoredVehicles(const std::optional<QString>& chosen);
    // Raises the vehicle's reading on the Vehicles page (never lowers it).
    void raiseOdometer(const FuelRecords::FuelEntry& e) const;
    void setMarks(std::vector<int> rows);
    // Links the vehicle's fills again inside the write and posts the
    // distances that changed; false after the error was shown.
    bool relink(const QString& vehicle);
    // What the write in progress changed, for the list once it is committed.
    void forgetWrite();
    // The table's count follows an add or delete in progress.
    void countWrite(int change);
    void keepWrite(const FuelRecords::FuelEntry& e, qint64 id, const std::optional<FuelRecords::FuelRow>& before);
    // The list shows the fills of that vehicle.
    bool listed(const QString& vehicle) const;
    // The "All" list with each vehicle's rows read when first needed;
    // false when that cannot give the whole read's order (or a read failed).
    bool fillOnDemand(platform::ListBox& list);
    // A vehicle's fills could not be read when its rows were first needed:
    // the list ends as a fill that could not read the table does.
    void segmentReadFailed(const QString& message);
    // Loads the rows of that vehicle before a write changes its fills: rows
    // loaded later must find their vehicle's fills as listed.
    void loadVehicleRows(const QString& vehicle) const;
    // After a write: a counter row its postings left at 0 goes once no
    // stored fill of that year and vehicle counts in it.
    bool dropEmptiedCounters(std::initializer_list<MonthlyCounters::Posting> postings) const;
    // Rewrites that row for the fill.
    // The headings, with the unit words of the moment.
    void setHeadings(platform::ListBox& list) const;
    // The list's number columns with the money mask of the moment.
    void setNumberFormats(platform::ListBox& list) const;
    void writeCells(platform::ListBox& list, int row, const FuelRecords::FuelRow& f) const;

    FillConfig m_config;
    // The figures as loaded: untouched, they are saved as stored.
    FieldBaselines m_shown;
    // What the save's check read, for the add or update that follows it.
    std::optional<FuelFigures::EntryFigures> m_checked;
    std::vector<int> m_marks;
    FuelFigures::Totals m_totals;
    std::weak_ptr<platform::Database> m_countedOn;
    std::optional<FuelRecords::FuelRow> m_saved;
    std::optional<FuelRecords::FuelRow> m_replaced;
    std::optional<FuelRecords::FuelEntry> m_raise;
    // The save in progress: an add or not, and the row selected before it.
    std::optional<std::pair<bool, int>> m_savePosition;
    std::vector<FuelRecords::Relinked> m_relinked;
    int m_countChange = 0;
    // The count before a delete lowered it, until its commit.
    std::optional<qint64> m_countBeforeDelete;
    bool m_refilled = false;
    bool m_goneDeleted = false;   // the last delete found its fill, or the one above, gone
    // The last list fill could not read the table.
    bool m_listFailed = false;
    // The payment type as loaded: one the pop-up no longer offers is kept.
    QString m_storedPaytype;
    // The pop-up's row as that fill was shown; none for a new fill.
    std::optional<int> m_shownPaytypeRow;
    // The vehicle as loaded and the pop-up's row it was shown with: kept
    // until the user picks another row.
    std::optional<QString> m_storedVehicle;
    // The quantity and cost as stored, kept by a save while untouched.
    FuelRecords::StoredAmounts m_storedAmounts;
    std::optional<int> m_shownVehicleRow;
    // The filter the list was last filled for: while a filter chosen since
    // waits for the edits to be saved, still the vehicle whose fills it shows,
    // and the vehicle a new fill is typed for.
    std::optional<QString> m_listVehicle;
    // The last clearing emptied or changed a text field.
    bool m_clearedText = false;
    bool m_openingFilled = false;
    bool m_newChecksVehicles = true;
    std::optional<FuelRecords::FuelList> m_readAll;
    // The list's segments (one a vehicle, as named when filled on demand),
    // by folded trimmed name; empty after a whole read.
    std::vector<std::u16string> m_segmentNames;
    // The form's table as something about its fills was found: the file,
    // the rows written to the table and the file's version then. It still
    // holds while nothing but this form's own writes (which keep it up)
    // has changed the table; writes to other tables (the stored filter
    // choice) change nothing of it.
    struct TableState {
        std::weak_ptr<platform::Database> file;
        qint64 writes = -1;
        qint64 version = -1;
    };
    TableState tableState() const;
    // As found then, and nothing written since (or before the write that
    // began at `writes`).
    bool stillHolds(const TableState& state, std::optional<qint64> writes = std::nullopt) const;
    // Where every chain was last found whole (at the file's settling, or by
    // a list of every vehicle without marks): while it holds, a list needs
    // no marks.
    TableState m_whole;
    qint64 m_changesBeforeWrite = -1;
    bool chainsKnownWhole(std::optional<qint64> writes = std::nullopt) const { return stillHolds(m_whole, writes); }
    // The totals and count of every fill as last found, kept by this
    // form's writes: a list of every fill reads them again only once they
    // no longer hold.
    struct AllSums {
        TableState state;
        FuelFigures::Totals totals;
        qint64 count = 0;
    };
    AllSums m_allSums;
    void rememberAllSums(const FuelFigures::Totals& totals, qint64 count);
    qint64 fillWrites() const;
    void rememberWholeChains();
};
