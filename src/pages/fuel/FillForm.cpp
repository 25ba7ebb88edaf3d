#include "pages/fuel/FillForm.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/TextHelpers.h"
#include "data/Transaction.h"
#include "data/VehicleMatch.h"
#include "data/modWMRDB.h"
#include "pages/PageContainer.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "pages/RowPlace.h"
#include "pages/fuel/FillCheck.h"
#include "pages/fuel/FillTabParts.h"
#include "pages/fuel/FuelContainerControl.h"
#include "data/records/MonthlyCounters.h"
#include "pages/fuel/ccFuel_Sum.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include "data/VehicleRecords.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/TextFold.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"
#include "shared/HelpTags.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace FuelFigures;

const QString kReading = QStringLiteral("###,##0.0");
const QString kAll = QStringLiteral("All");

bool isAll(const QString& filter)
{
    return filter.compare(kAll, Qt::CaseInsensitive) == 0;
}

void setRed(QLabel* label, bool red)
{
    label->setStyleSheet(red ? QStringLiteral("color: #ff0000;") : QString());
}

// The texts that repeat down the list, kept once each.
struct SharedTexts {
    platform::TextPool vehicles, dates;
};

// A fill's row: vehicle, date, units, cost, odometer, previous reading,
// distance, distance per unit and price, the APU's units and cost (fuel
// only), and the id. The figures are kept as numbers, written when a cell is
// first read. The hidden sort column keeps nothing: its order comes from
// the vehicle and odometer cells.
void fillCells(platform::ListBox::RowCells& out, SharedTexts& shared, const FuelRecords::FuelRow& f, bool apu)
{
    out.SetSharedText(0, shared.vehicles, f.vehicle.trimmed());
    out.SetSharedText(1, shared.dates, f.date.trimmed());
    const double figures[] = {f.units, f.cost, f.odometer, f.previous, f.distance, f.mpg, f.cpg};
    for (int col = 2; col <= 8; ++col)
        out.SetNumber(col, figures[col - 2]);
    if (apu) {
        QString used, cost;
        ApuCells(f, used, cost);
        out.SetText(9, used);
        out.SetText(10, cost);
    }
    out.SetId(apu ? 11 : 9, f.id);
}

} // namespace

FillForm::FillForm(const FillControls& controls, const FillConfig& config)
    : RecordForm(IdColumnOf(*config.kind)), c(controls), m_config(config)
{
    if (!c.list)
        return;
    // The hidden sort column orders by the vehicle and odometer cells.
    platform::ListBox* list = c.list;
    const int keyColumn = IdColumn() + 1;
    list->onSortColumn = [list, keyColumn](int column) {
        if (column != keyColumn)
            return false;
        std::vector<QString> keys(size_t(list->ListCount()));
        for (int row = 0; row < list->ListCount(); ++row)
            keys[size_t(row)] = SortKeyOf(*list, row);
        list->SetOrder(ListOrder(
            int(keys.size()), [&keys](int i) -> const QString& { return keys[size_t(i)]; },
            [list](int i) -> const QString& { return list->CellText(i, 0); },
            list->ColumnSortDirection(column) == platform::ListBox::Descending));
        return true;
    };
}

void FillForm::TakeFills(std::optional<FuelRecords::FuelList> all)
{
    if (all)
        rememberWholeChains();
    m_readAll = std::move(all);
}

FillForm::TableState FillForm::tableState() const
{
    TableState state;
    if (!Data::MainDB)
        return state;
    state.file = Data::MainDB;
    state.writes = fillWrites();
    state.version = Data::MainDB->dataVersion();
    return state;
}

bool FillForm::stillHolds(const TableState& state, std::optional<qint64> writes) const
{
    const std::shared_ptr<platform::Database> db = state.file.lock();
    return db && db == Data::MainDB && writes.value_or(fillWrites()) == state.writes
        && db->dataVersion() == state.version;
}

void FillForm::rememberWholeChains()
{
    m_whole = tableState();
}

void FillForm::rememberAllSums(const Totals& totals, qint64 count)
{
    m_allSums.state = tableState();
    m_allSums.totals = totals;
    m_allSums.count = count;
}

qint64 FillForm::fillWrites() const
{
    return Data::MainDB ? Data::MainDB->tableWrites(m_config.kind->table) : -1;
}

QString FillForm::SortKeyOf(const platform::ListBox& list, int row)
{
    return SortKey(list.CellText(row, 0), list.CellNumber(row, 4).value_or(0));
}

// ---- the list

void FillForm::FillList(platform::ListBox& list)
{
    m_listFailed = false;
    if (!GlobalModule::MainDBOpen || !Data::MainDB)
        return;
    const bool apu = m_config.kind->apu;
    list.SetColumnCount(apu ? int(FuelListHeadings().size()) : int(DEFListHeadings().size()));
    setHeadings(list);
    for (int col = 0; col < list.ColumnCount(); ++col)
        list.SetColumnAlignment(col, col >= 1 && col < IdColumn() ? platform::ListBox::Alignment::Right
                                                                 : platform::ListBox::Alignment::Default);
    list.SetColumnWidths(apu ? QStringLiteral("15%,11%,08%,08%,11%,11%,07%,06%,06%,08%,10%,00%,00%")
                             : QStringLiteral("15%,11%,08%,08%,11%,11%,07%,06%,06%,00%,00%"));

    setNumberFormats(list);

    const QString filterText = GlobalModule::FuelVehicle;
    // The table's count is kept by the writes; it is read again only for
    // another file or after a vehicle delete took fills.
    const bool count = m_countedOn.lock() != Data::MainDB;
    const QString filter = filterText.isEmpty() ? kAll : filterText;
    m_listVehicle = filter;
    m_segmentNames.clear();
    // Every fill of a file whose chains need no marks: each vehicle's fills
    // are read when first drawn or asked for.
    if (!m_readAll && isAll(filter) && chainsKnownWhole() && fillOnDemand(list)) {
        if (filterText.isEmpty())
            GlobalModule::FuelVehicle = kAll;
        return;
    }
    std::optional<FuelRecords::FuelList> read;
    if (m_readAll && isAll(filter))
        read = std::move(m_readAll);
    else
        read = FuelRecords::ReadFuelList(*m_config.kind, filter, count);
    m_readAll.reset();
    if (!read) {
        // The count stays as last read: a save of the fill still shown
        // updates it rather than storing it a second time.
        m_listFailed = true;
        m_countedOn.reset();
        return;
    }
    if (filterText.isEmpty())
        GlobalModule::FuelVehicle = kAll;
    if (count || isAll(GlobalModule::FuelVehicle)) {
        (*m_config.recordCount) = read->total;
        m_countedOn = Data::MainDB;
    }
    const std::vector<FuelRecords::FuelRow>& rows = read->rows;

    m_totals = Totals();
    m_refilled = true;
    {
        SharedTexts shared;
        platform::ListBox::Appender add(list, qsizetype(rows.size()));
        QString lastLocation;
        for (const FuelRecords::FuelRow& f : rows) {
            add.Add();
            fillCells(add, shared, f, apu);
            const QString location = f.location.trimmed();
            if (location != lastLocation || &f == &rows.front())
                GlobalModule::AddLocTab(location);
            lastLocation = location;
            m_totals.add(f.units, f.cost, f.distance, f.odometer);
        }
        add.SetSharedTexts(0, shared.vehicles.texts());
        add.SetSharedTexts(1, shared.dates.texts());
    }
    if (isAll(filter))
        rememberAllSums(m_totals, read->total);
    ShowTotals(m_totals);
    // The writes keep the chain of a settled file whole; the marks show
    // where a file that could not be settled (one open for reading only)
    // disagrees.
    if (chainsKnownWhole()) {
        setMarks({});
        return;
    }
    const std::vector<ChainFigures> chain = RunChain(FuelRecords::ChainRows(rows));
    std::vector<int> marks;
    // Compared as the cells show them: a stored reading that differs only
    // past the shown decimal shows the same number as the row above.
    for (size_t i = 1; i < rows.size(); ++i)
        if (chain[i].previous != OneDecimal(rows[i].previous)
            && rows[i].vehicle.trimmed() == rows[i - 1].vehicle.trimmed())
            marks.push_back(int(i));
    if (marks.empty() && isAll(filter))
        rememberWholeChains();
    setMarks(std::move(marks));
}

void FillForm::setHeadings(platform::ListBox& list) const
{
    const QStringList headings = m_config.kind->apu ? FuelListHeadings() : DEFListHeadings();
    for (int col = 0; col < int(headings.size()) && col < list.ColumnCount(); ++col)
        list.SetHeading(col, headings[col]);
}

bool FillForm::fillOnDemand(platform::ListBox& list)
{
    const FuelRecords::FillKind& kind = *m_config.kind;
    // The sums are read with the counts, in one pass, while this form's
    // own writes have not kept them.
    std::optional<FuelRecords::FillSums> sums;
    std::optional<std::vector<FuelRecords::VehicleCount>> counts;
    if (stillHolds(m_allSums.state)) {
        counts = FuelRecords::CountByVehicle(kind);
    } else {
        sums = FuelRecords::SumFills(kind);
        if (sums)
            counts = std::move(sums->vehicles);
    }
    // One vehicle is read quickly whole; a failed read is reported by the
    // whole read.
    if (!counts || counts->size() < 2)
        return false;
    std::vector<QString> names;
    names.reserve(counts->size());
    for (const FuelRecords::VehicleCount& v : *counts) {
        if (!v.text)
            return false;
        names.push_back(v.vehicle.trimmed());
    }
    // A vehicle a segment, in the list's order. Where one name starts
    // another (or equals it), letter case aside, their fills may interleave
    // in that order: such a file is read whole.
    const std::vector<int> order = platform::CaseBlindOrder(
        int(names.size()), [&names](int i) -> const QString& { return names[size_t(i)]; }, false);
    std::vector<std::u16string> folded;
    folded.reserve(order.size());
    for (int i : order) {
        std::u16string name;
        platform::AppendCaseFolded(name, names[size_t(i)]);
        if (!folded.empty() && name.compare(0, folded.back().size(), folded.back()) == 0)
            return false;
        folded.push_back(std::move(name));
    }
    if (sums) {
        GlobalModule::AddLocTabs(sums->locations);
        rememberAllSums(sums->totals, sums->count);
    }

    std::vector<int> sizes;
    std::vector<QString> vehicles;
    for (int i : order) {
        sizes.push_back((*counts)[size_t(i)].fills);
        vehicles.push_back((*counts)[size_t(i)].vehicle);
    }
    m_segmentNames = std::move(folded);
    (*m_config.recordCount) = m_allSums.count;
    m_countedOn = Data::MainDB;
    m_totals = m_allSums.totals;
    m_refilled = true;
    auto shared = std::make_shared<SharedTexts>();
    const std::weak_ptr<platform::Database> file = Data::MainDB;
    const FuelRecords::FillKind* k = &kind;
    platform::ListBox* out = &list;
    // The first failed read's words, told once the read is over.
    auto failure = std::make_shared<QString>();
    FillForm* form = this;
    list.AddRowsOnDemand(
        sizes,
        [out, shared, file, k, failure, vehicles = std::move(vehicles)](int segment, int first, int rows) {
            // Runs while the list is read, often as it is drawn: reads only.
            const std::shared_ptr<platform::Database> db = file.lock();
            if (!db || db != Data::MainDB)
                return true;
            const std::optional<std::vector<FuelRecords::FuelRow>> fills =
                FuelRecords::ReadVehicleFills(*k, vehicles[size_t(segment)]);
            if (!fills) {
                if (failure->isEmpty())
                    *failure = k->listError + db->errorMessage() + QStringLiteral("\n") + k->listWhere;
                return false;
            }
            const int n = std::min(rows, int(fills->size()));
            for (int i = 0; i < n; ++i) {
                platform::ListBox::RowCells cells(*out, first + i);
                fillCells(cells, *shared, (*fills)[size_t(i)], k->apu);
            }
            return true;
        },
        {}, {}, [form, failure] { form->segmentReadFailed(*failure); });
    ShowTotals(m_totals);
    setMarks({});
    return true;
}

void FillForm::segmentReadFailed(const QString& message)
{
    // As a list fill that could not read the table: nothing listed, and the
    // form and its buttons as they are; a fill added next lists every fill
    // again.
    m_listFailed = true;
    m_segmentNames.clear();
    m_countedOn.reset();
    setMarks({});
    c.list->DeleteAllRows();
    platform::dialogs().msgBox(message);
}

void FillForm::loadVehicleRows(const QString& vehicle) const
{
    if (m_segmentNames.empty() || c.list->SegmentsLeft() == 0)
        return;
    std::u16string name;
    platform::AppendCaseFolded(name, vehicle.trimmed());
    for (size_t i = 0; i < m_segmentNames.size(); ++i)
        if (m_segmentNames[i] == name)
            c.list->LoadSegment(int(i));
}

void FillForm::ShowTotals(const Totals& totals)
{
    const TotalsTexts x = FormatTotals(totals);
    c.totCost->setText(x.cost);
    c.totUnits->setText(x.units);
    c.totDistance->setText(x.distance);
    c.totCostPerUnit->setText(x.costPerUnit);
    c.totCostPerDistance->setText(x.costPerDistance);
    c.totDistancePerUnit->setText(x.distancePerUnit);
    c.recordCount->setText(platform::FormatNumber(double((*m_config.recordCount)), QStringLiteral("#,##0")));
}

Totals FillForm::CellTotals(bool selectedOnly) const
{
    Totals totals;
    const platform::ListBox& list = *c.list;
    for (int row = 0; row < list.ListCount(); ++row) {
        if (selectedOnly && !list.Selected(row))
            continue;
        AddCells(totals, list.CellText(row, 2), list.CellText(row, 3), list.CellText(row, 4), list.CellText(row, 6));
    }
    return totals;
}

bool FillForm::ShownRecordGone() const
{
    bool stored = false;
    const qint64 id = FormKey().toLongLong(&stored);
    if (!stored || id <= 0 || !Data::MainDB)
        return false;
    bool failed = false;
    const bool found = FuelRecords::FindFuel(*m_config.kind, id, &failed).has_value();
    return !failed && !found;
}

QString FillForm::FormKey() const
{
    return c.id->text().trimmed();
}

bool FillForm::HasStoredRecords()
{
    return (*m_config.recordCount) > 0;
}

// ---- showing a fill

void FillForm::FillPickLists()
{
    c.location->DeleteAllRows();
    c.location->AddRow(QString());
    for (const QString& location : GlobalModule::arLocationTable)
        c.location->AddRow(location);
    c.paytype->DeleteAllRows();
    for (const QString& pay : GlobalModule::arPayType)
        c.paytype->AddRow(pay);
    c.vehicle->DeleteAllRows();
    for (const QString& vehicle : GlobalModule::VehicleList)
        c.vehicle->AddRow(vehicle);
}

bool FillForm::LoadRecord(int row)
{
    if (!GlobalModule::MainDBOpen || row < 0 || row >= c.list->ListCount())
        return false;
    // A read that fails leaves the form as it was, its fill's id and pick
    // choices included: the next Save must still write the fill shown.
    const QString id = c.list->Cell(row, IdColumn());
    bool failed = false;
    FuelRecords::StoredAmounts amounts;
    const std::optional<FuelRecords::FuelRow> found =
        FuelRecords::FindFuel(*m_config.kind, id.toLongLong(), &failed, &amounts);
    if (failed) {
        modWMRDB::DisplayDatabaseError(false, m_config.loadWhere);
        LoadFailed();
        return false;
    }
    // A fill gone meanwhile opens nothing: the form keeps the fill on show
    // and the id its fields are saved under (with the gone fill's id a save
    // wrote the fill on show over whichever fill took that id).
    if (!found) {
        showAgainAsStored();
        c.rowLabel->setVisible(false);
        return false;
    }
    showFill(id, *found, amounts);
    return true;
}

void FillForm::showAgainAsStored()
{
    // Edits let go at the row question are not kept on show, where the next
    // save of another edit stored them unasked: the fill on show is shown
    // as stored. A new fill let go (Cancel, "Don't Save") has nothing stored
    // to show: the form is emptied. A fill that cannot be read stays.
    const QString shown = FormKey();
    if (shown.isEmpty()) {
        ClearWithoutRecord();
        return;
    }
    bool stored = false;
    const qint64 id = shown.toLongLong(&stored);
    if (!stored || id <= 0)
        return;
    FuelRecords::StoredAmounts amounts;
    const std::optional<FuelRecords::FuelRow> f = FuelRecords::FindFuel(*m_config.kind, id, nullptr, &amounts);
    if (f)
        showFill(shown, *f, amounts);
}

void FillForm::showFill(const QString& id, const FuelRecords::FuelRow& f, const FuelRecords::StoredAmounts& amounts)
{
    FillPickLists();
    c.id->setText(id);
    c.rowLabel->setVisible(false);
    // Of places named alike but for letter case the fill shows its own,
    // which a later save then keeps; a place the pick list does not hold
    // still shows, with no row chosen.
    GlobalModule::ShowStoredName(f.location, c.location);
    m_shown.Show(c.location, c.location->Text(), f.location);
    m_shown.Show(c.units, platform::FormatNumber(f.units, QStringLiteral("##0.0")), f.units);
    m_shown.Show(c.cost, platform::FormatNumber(f.cost, GlobalModule::gDolMask5), f.cost);
    m_storedAmounts = amounts;
    c.mpg->setText(platform::FormatNumber(f.mpg, QStringLiteral("##0.0")));
    m_shown.Show(c.date, f.date, f.date);
    m_shown.Show(c.odometer, platform::FormatNumber(f.odometer, kReading), f.odometer);
    m_shown.Show(c.previous, platform::FormatNumber(f.previous, kReading), f.previous);
    // A fill stored without a payment shows none, not the first one offered,
    // which the next save would then store.
    m_storedPaytype = f.paytype;
    if (f.paytype.trimmed().isEmpty())
        c.paytype->SetListIndex(-1);
    else
        GlobalModule::SetPopUpMenuItem(f.paytype, c.paytype);
    m_shownPaytypeRow = c.paytype->ListIndex();
    // A vehicle or payment no longer offered leaves its pop-up without a
    // selection.
    SelectVehicle(*c.vehicle, f.vehicle);
    m_storedVehicle = f.vehicle;
    m_shownVehicleRow = c.vehicle->ListIndex();
    m_shown.Show(c.exclude, f.exclude, amounts.exclude);
    if (c.fuelAPU) {
        m_shown.Show(c.fuelAPU, f.fuelAPU, amounts.fuelAPU);
        m_shown.Show(c.apuPerHour, platform::FormatNumber(f.apuPerHour, QStringLiteral("##0.00")), f.apuPerHour);
        m_shown.Show(c.apuHours, platform::FormatNumber(f.apuHours, QStringLiteral("##0.0")), f.apuHours);
    }

    const double distance = f.previous + f.cost + f.units != 0 ? f.odometer - f.previous : 0;
    c.distance->setText(platform::FormatNumber(distance, kReading));
    if (distance < 0) {
        setRed(c.distance, true);
        platform::dialogs().msgBox(QStringLiteral("Previous odometer is greater than current odometer, please correct."));
    }
    setRed(c.distance, false);
    const double cpg = f.units != 0 ? f.cost / f.units : 0;
    c.cpg->setText(platform::FormatNumber(cpg, GlobalModule::gDolMask5));
    if (c.fuelAPU) {
        const double apuUsed = CellNumber(c.apuPerHour->text()) * CellNumber(c.apuHours->text());
        c.apuUsed->setText(platform::FormatNumber(apuUsed, QStringLiteral("##0.00")));
        c.apuCost->setText(platform::FormatNumber(apuUsed * cpg, GlobalModule::gDolMask1));
        c.apuBox->setVisible(c.fuelAPU->isChecked());
    }
}

void FillForm::ClearForm()
{
    m_shown.Forget();
    m_storedPaytype.clear();
    m_shownPaytypeRow.reset();
    m_storedVehicle.reset();
    m_shownVehicleRow.reset();
    m_storedAmounts = {};
    m_clearedText = c.previous->text() != c.odometer->text();
    for (const QLineEdit* f : {c.units, c.cost, c.date, c.odometer})
        m_clearedText = m_clearedText || !f->text().isEmpty();
    c.previous->setText(c.odometer->text());
    c.id->clear();
    c.units->clear();
    c.cost->clear();
    c.mpg->clear();
    c.date->clear();
    c.odometer->clear();
    c.distance->clear();
    c.cpg->clear();
    if (m_config.clearingRestsButtons) {
        c.deleteButton->setText(RecordEditor::kDelete);
        c.saveButton->setText(RecordEditor::kNew);
    }
}

void FillForm::SelectVehicle(platform::PopupMenu& menu, const QString& vehicle)
{
    GlobalModule::SelectStoredName(vehicle, &menu);
}

int FillForm::RowAfterSave(bool added, int rowBefore, int rows) const
{
    const int row = added && rowBefore + 1 < rows ? rowBefore + 1 : rowBefore;
    return row >= 0 && row < rows ? row : -1;
}

int FillForm::RowAfterFill(int rows) const
{
    if (m_savePosition)
        return RowAfterSave(m_savePosition->first, m_savePosition->second, rows);
    return RecordForm::RowAfterFill(rows);
}

bool FillForm::ClearAtRestMarksEdited() const
{
    return m_config.clearingEdits && !(c.page && c.page->Host() && c.page->Host()->IsUpdatingUI());
}

bool FillForm::selectFilterVehicle(const std::optional<QString>& vehicle)
{
    // A new fill belongs to the vehicle whose fills the list shows, whatever
    // fill was shown before; the pop-up is refilled in case a vehicle was
    // added since.
    const QString chosen = vehicle.value_or(GlobalModule::FuelVehicle);
    if (!m_config.takesFilterVehicle || isAll(chosen) || chosen.isEmpty())
        return false;
    offerStoredVehicles(chosen);
    return true;
}

void FillForm::offerStoredVehicles(const std::optional<QString>& chosen)
{
    c.vehicle->DeleteAllRows();
    for (const QString& v : GlobalModule::VehicleList)
        c.vehicle->AddRow(v);
    if (chosen)
        SelectVehicle(*c.vehicle, *chosen);
}

void FillForm::ClearWithoutRecord()
{
    ClearForm();
    // Emptied after a vehicle delete took the fill on show, the pop-up still
    // held the deleted vehicle, chosen: a fill typed there was stored for it.
    offerStoredVehicles(c.vehicle->ListIndex() >= 0 ? std::optional(c.vehicle->Text()) : std::nullopt);
}

namespace {

// A fill needs a vehicle: with none stored, New and Save both say so and do
// nothing else.
bool noVehicles()
{
    if (GlobalModule::NumOfVehicleRecords >= 1)
        return false;
    platform::dialogs().msgBox(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
    return true;
}

} // namespace

bool FillForm::MayStartNew()
{
    return !m_newChecksVehicles || !noVehicles();
}

void FillForm::OnNew()
{
    selectFilterVehicle(m_listVehicle);
    // The Fuel tab's vehicle pop-up is never shown: the date comes first.
    if (c.vehicle->isVisibleTo(c.list->parentWidget()))
        c.vehicle->setFocus();
    else
        c.date->setFocus();
}

// ---- checks and writes

FuelFigures::EntryRead FillForm::readFigures() const
{
    auto field = [this](const QLineEdit* f) { return m_shown.Value(f); };
    EntryFields fields{field(c.odometer), field(c.previous), field(c.units), field(c.cost), c.date->text(),
                       c.fuelAPU != nullptr, {}, {}};
    if (c.fuelAPU) {
        fields.apuPerHour = field(c.apuPerHour);
        fields.apuHours = field(c.apuHours);
    }
    fields.dateUntouched = m_shown.IsUntouched(c.date);
    return FuelFigures::ReadEntry(fields);
}

bool FillForm::MaySave()
{
    return !noVehicles();
}

bool FillForm::Verify()
{
    EntryRead read = readFigures();
    m_checked = read.figures;
    if (read.figures)
        return true;
    platform::dialogs().msgBox(read.refusal);
    return false;
}

std::optional<FuelRecords::FuelEntry> FillForm::ReadEntry()
{
    // The figures the check just read; read here only when no check ran.
    std::optional<EntryFigures> figures = std::exchange(m_checked, std::nullopt);
    if (!figures)
        figures = readFigures().figures;
    if (!figures)
        return std::nullopt;
    FuelRecords::FuelEntry e;
    // A date left as loaded is written back as stored.
    const std::optional<QVariant> storedDate = m_shown.Untouched(c.date);
    e.date = storedDate ? storedDate->toString() : figures->date;
    if (storedDate)
        e.keptDate = m_storedAmounts.date;
    e.yearMonth = figures->yearMonth;
    e.odometer = figures->odometer;
    e.previous = figures->previous;
    e.units = figures->units;
    e.cost = figures->cost;
    // Also one that is none or no figure ("TBD"), which the form shows as 0.
    if (m_shown.IsUntouched(c.units))
        e.keptUnits = m_storedAmounts.units;
    if (m_shown.IsUntouched(c.cost))
        e.keptCost = m_storedAmounts.cost;
    // A place or vehicle the user left alone is written back as stored.
    const std::optional<QVariant> storedLocation = m_shown.Untouched(c.location);
    e.location = storedLocation ? storedLocation->toString() : c.location->Text().trimmed();
    if (storedLocation)
        e.keptLocation = m_storedAmounts.location;
    // The payment as stored while the pop-up shows the row it was loaded with.
    const int payRow = c.paytype->ListIndex();
    if (payRow >= 0 && m_shownPaytypeRow != payRow) {
        e.paytype = c.paytype->Text().trimmed();
    } else {
        e.paytype = m_storedPaytype;
        if (m_shownPaytypeRow)
            e.keptPaytype = m_storedAmounts.paytype;
    }
    if (m_storedVehicle && GlobalModule::ChoiceUntouched(*c.vehicle, m_shownVehicleRow))
        e.keptVehicle = m_storedVehicle;
    else if (c.vehicle->ListIndex() >= 0)
        e.vehicle = c.vehicle->Text().trimmed();
    e.apuPerHour = figures->apuPerHour;
    e.apuHours = figures->apuHours;
    if (c.fuelAPU && m_shown.IsUntouched(c.apuPerHour))
        e.keptApuPerHour = m_storedAmounts.apuPerHour;
    if (c.fuelAPU && m_shown.IsUntouched(c.apuHours))
        e.keptApuHours = m_storedAmounts.apuHours;
    if (m_shown.IsUntouched(c.odometer))
        e.keptOdometer = m_storedAmounts.odometer;
    if (m_shown.IsUntouched(c.previous))
        e.keptPrevious = m_storedAmounts.previous;
    e.exclude = c.exclude->isChecked();
    e.keptExclude = m_shown.Untouched(c.exclude);
    e.fuelAPU = c.fuelAPU && c.fuelAPU->isChecked();
    if (c.fuelAPU)
        e.keptFuelAPU = m_shown.Untouched(c.fuelAPU);
    e.distance = CalDist(e.odometer, e.previous, e.exclude, e.cost, WholeUnits(e.units));
    e.mpg = CalMPG(OneDecimal(e.distance), e.units, e.apuPerHour * e.apuHours, e.exclude);
    e.cpg = CalCPG(e.cost, e.units, e.exclude);
    return e;
}

void FillForm::raiseOdometer(const FuelRecords::FuelEntry& e) const
{
    // The fill's own date may be kept as stored, blanks and all; the vehicle
    // takes the day.
    if (!VehicleRecords::VehOdometerUpdate(e.vehicle, e.odometer, e.date.trimmed()))
        return;
    PageHost* host = c.page->Host();
    if (PageContainer* vehicles = host ? host->BuiltPage(Pages::Vehicles) : nullptr)
        vehicles->RecordChanged(e.vehicle);
}

bool FillForm::AddRecord()
{
    m_savePosition = std::pair(true, c.list->ListIndex());
    // Begun with New or typed into a form emptied of its fill, it belongs to
    // the vehicle whose fills the list shows: a choice made since waits for
    // the save, and one the list already follows is the fill's vehicle too.
    bool listsOneVehicle = selectFilterVehicle(m_listVehicle);
    // That vehicle deleted since, the list shows none of its fills: the one
    // chosen after it, while the list waits for this save, is the user's.
    if (listsOneVehicle && c.vehicle->ListIndex() < 0 && m_listVehicle != GlobalModule::FuelVehicle)
        listsOneVehicle = selectFilterVehicle();
    std::optional<FuelRecords::FuelEntry> entry = ReadEntry();
    if (!entry)
        return false;
    FuelRecords::FuelEntry& e = *entry;
    // Under "All" the page takes no new fill: one typed into a form emptied
    // of its fill and saved from a question would take the hidden pop-up's
    // vehicle, one the user never chose.
    if (m_config.takesFilterVehicle && !listsOneVehicle)
        e.vehicle.clear();
    if (e.vehicle.isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Vehicle not selected, please correct."));
        return false;
    }
    c.distance->setText(platform::FormatNumber(e.distance, kReading));
    if (e.distance < 0) {
        setRed(c.distance, true);
        if (m_config.addRefusesNegative) {
            platform::dialogs().msgBox(QStringLiteral("Previous odometer is greater than current odometer, please correct."));
            return false;
        }
        platform::dialogs().msgBox(QStringLiteral("Previous odometer is greater than current odometer. Are you sure?"));
    }
    c.mpg->setText(platform::FormatNumber(e.mpg, QStringLiteral("##0.0")));
    c.cpg->setText(platform::FormatNumber(e.cpg, GlobalModule::gDolMask1));
    // Stored at the decimals shown; the chain keeps them from then on.
    e.distance = OneDecimal(e.distance);
    e.mpg = OneDecimal(e.mpg);
    e.cpg = std::round(e.cpg * 100) / 100;

    const QString& where = m_config.addWhere;
    loadVehicleRows(e.vehicle);
    forgetWrite();
    const MonthlyCounters::Posting added{e.units, e.cost, MonthlyCounters::CountedDistance(e.distance, e.odometer),
                                         e.yearMonth, e.vehicle};
    if (!MonthlyCounters::AccumCost(*m_config.counters, added))
        return false;
    const std::optional<qint64> id = FuelRecords::InsertFuel(*m_config.kind, e);
    if (!id) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    if (!relink(e.vehicle) || !dropEmptiedCounters({added}))
        return false;
    FillCheck::SettleAgainAfterUndatedWrite(*Data::MainDB, {e.date});
    c.id->setText(QString::number(*id));
    keepWrite(e, *id, std::nullopt);
    countWrite(1);
    return true;
}

bool FillForm::UpdateRecord()
{
    m_savePosition = std::pair(false, c.list->ListIndex());
    std::optional<FuelRecords::FuelEntry> entry = ReadEntry();
    if (!entry)
        return false;
    FuelRecords::FuelEntry& e = *entry;
    c.distance->setText(platform::FormatNumber(e.distance, kReading));
    if (e.distance < 0) {
        setRed(c.distance, true);
        platform::dialogs().msgBox(QStringLiteral("Previous odometer is greater than current odometer, please correct."));
        return false;
    }
    c.mpg->setText(platform::FormatNumber(e.mpg, QStringLiteral("#,##0.0")));
    c.cpg->setText(platform::FormatNumber(e.cpg, GlobalModule::gDolMask5));
    e.distance = OneDecimal(e.distance);
    e.mpg = OneDecimal(e.mpg);
    e.cpg = std::round(e.cpg * 100) / 100;

    const QString& where = m_config.updateWhere;
    const qint64 id = FormKey().toLongLong();
    bool failed = false;
    const std::optional<FuelRecords::FuelRow> stored = id > 0 ? FuelRecords::FindFuel(*m_config.kind, id, &failed) : std::nullopt;
    if (failed) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    if (!stored) {
        platform::dialogs().msgBox(QStringLiteral("Error updating Vehicle ") + m_config.recordName
                                   + QStringLiteral(" record=") + where);
        return false;
    }
    // A fill whose vehicle the user left alone, or no longer offered, keeps
    // its own.
    if (e.vehicle.isEmpty())
        e.vehicle = stored->vehicle.trimmed();
    loadVehicleRows(e.vehicle);
    loadVehicleRows(stored->vehicle);
    forgetWrite();
    const MonthlyCounters::CounterTable& counters = *m_config.counters;
    // Taken out where it was counted: under its stored vehicle.
    const QString oldVehicle = stored->vehicle.trimmed();
    const MonthlyCounters::Posting takenOut{-stored->units, -stored->cost,
                                            -MonthlyCounters::CountedDistance(stored->distance, stored->odometer),
                                            MonthlyCounters::FillMonth(stored->date.trimmed()), oldVehicle};
    const MonthlyCounters::Posting added{e.units, e.cost, MonthlyCounters::CountedDistance(e.distance, e.odometer),
                                         e.yearMonth, e.vehicle};
    if (!MonthlyCounters::AccumCost(counters, takenOut) || !MonthlyCounters::AccumCost(counters, added))
        return false;
    if (!FuelRecords::UpdateFuel(*m_config.kind, id, e)) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    if (!relink(e.vehicle) || (stored->vehicle.trimmed() != e.vehicle.trimmed() && !relink(stored->vehicle))
        || !dropEmptiedCounters({takenOut, added}))
        return false;
    FillCheck::SettleAgainAfterUndatedWrite(*Data::MainDB, {stored->date, e.date});
    keepWrite(e, id, stored);
    // The reading goes to the vehicle the pop-up shows the fill under: a
    // fill stored as "bus" is the Bus's, and no vehicle is named "bus".
    if (c.vehicle->ListIndex() >= 0)
        m_raise->vehicle = c.vehicle->Text().trimmed();
    return true;
}

bool FillForm::DeleteRecord(int row)
{
    m_goneDeleted = false;
    const qint64 id = c.list->Cell(row, IdColumn()).toLongLong();
    const QString& where = m_config.deleteWhere;
    bool failed = false;
    const std::optional<FuelRecords::FuelRow> stored = FuelRecords::FindFuel(*m_config.kind, id, &failed);
    if (failed) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    forgetWrite();
    // Already gone: the fills of its vehicle link past it, and the list is
    // filled again without it.
    if (!stored) {
        if (!relink(c.list->Cell(row, 0)))
            return false;
        m_goneDeleted = true;
        return true;
    }
    loadVehicleRows(stored->vehicle);
    const MonthlyCounters::Posting takenOut{-stored->units, -stored->cost,
                                            -MonthlyCounters::CountedDistance(stored->distance, stored->odometer),
                                            MonthlyCounters::FillMonth(stored->date.trimmed()),
                                            stored->vehicle.trimmed()};
    if (!MonthlyCounters::AccumCost(*m_config.counters, takenOut))
        return false;
    if (!FuelRecords::DeleteFuel(*m_config.kind, id)) {
        platform::dialogs().msgBox(QStringLiteral("Could not delete ") + m_config.recordName + QStringLiteral(" data: ")
                                   + Data::MainDB->errorMessage()
                                   + QStringLiteral("\n") + where);
        return false;
    }
    if (!relink(stored->vehicle) || !dropEmptiedCounters({takenOut}))
        return false;
    FillCheck::SettleAgainAfterUndatedWrite(*Data::MainDB, {stored->date});
    m_replaced = stored;
    m_countBeforeDelete = *m_config.recordCount;
    countWrite(-1);
    // The fill above opens next. Gone as well (its vehicle deleted while
    // the list waited for this tab's edits), it left the deleted fill
    // on show: the list is read again, as after a gone fill's delete.
    if (row > 0)
        m_goneDeleted =
            FuelRecords::FillStored(*m_config.kind, c.list->Cell(row - 1, IdColumn()).toLongLong()) == false;
    return true;
}

bool FillForm::RelinkLeftFills(const QString& vehicle) const
{
    std::vector<FuelRecords::Relinked> changed;
    if (FuelRecords::Relink(*m_config.kind, vehicle, changed))
        return true;
    modWMRDB::DisplayDatabaseError(false, m_config.chainWhere);
    return false;
}

bool FillForm::relink(const QString& vehicle)
{
    std::vector<FuelRecords::Relinked> changed;
    if (!FuelRecords::Relink(*m_config.kind, vehicle, changed)) {
        modWMRDB::DisplayDatabaseError(false, m_config.chainWhere);
        return false;
    }
    // The counters follow each fill's new distance.
    for (const FuelRecords::Relinked& r : changed) {
        const FuelRecords::FuelRow& f = r.before;
        const double delta = MonthlyCounters::CountedDistance(r.after.distance, f.odometer)
            - MonthlyCounters::CountedDistance(f.distance, f.odometer);
        if (!MonthlyCounters::AccumDistance(*m_config.counters, f.cost, delta, MonthlyCounters::FillMonth(f.date.trimmed()),
                                            f.vehicle.trimmed()))
            return false;
    }
    m_relinked.insert(m_relinked.end(), changed.begin(), changed.end());
    return true;
}

bool FillForm::dropEmptiedCounters(std::initializer_list<MonthlyCounters::Posting> postings) const
{
    for (const MonthlyCounters::Posting& p : postings) {
        if (p.cost == 0)
            continue;
        const int year = p.month ? p.month->first : 0;
        auto stillCounted = [&]() -> std::optional<bool> {
            // Counted under the trimmed name: stored with blanks around it too.
            const std::optional<std::vector<FuelRecords::FuelRow>> fills =
                FuelRecords::ReadFillsNaming(*m_config.kind, p.vehicle);
            if (!fills)
                return std::nullopt;
            for (const FuelRecords::FuelRow& f : *fills) {
                const std::optional<MonthlyCounters::Month> ym = MonthlyCounters::FillMonth(f.date.trimmed());
                if (f.cost != 0 && ym && ym->first == year)
                    return true;
            }
            return false;
        };
        if (!MonthlyCounters::DropEmptied(*m_config.counters, MonthlyCounters::Key(p), stillCounted))
            return false;
    }
    return true;
}

void FillForm::countWrite(int change)
{
    // Counted at once: the editor asks for the count before AfterWrite.
    m_countChange = change;
    (*m_config.recordCount) += change;
}

void FillForm::AfterRefusedSave()
{
    // An add undone at its commit was never stored: no id is shown for it.
    if (m_countChange > 0)
        c.id->clear();
    m_savePosition.reset();
    (*m_config.recordCount) -= m_countChange;
    forgetWrite();
}

void FillForm::AfterRefusedDelete()
{
    // Rolled back at its commit: the fill is still stored, and counted.
    if (const std::optional<qint64> before = std::exchange(m_countBeforeDelete, std::nullopt)) {
        *m_config.recordCount = *before;
        m_countChange = 0;
    }
}

void FillForm::forgetWrite()
{
    m_changesBeforeWrite = fillWrites();
    m_saved.reset();
    m_replaced.reset();
    m_raise.reset();
    m_relinked.clear();
    m_countChange = 0;
    m_refilled = false;
}

void FillForm::keepWrite(const FuelRecords::FuelEntry& e, qint64 id, const std::optional<FuelRecords::FuelRow>& before)
{
    FuelRecords::FuelRow f;
    f.id = id;
    f.vehicle = e.vehicle;
    f.date = e.date;
    f.units = e.units;
    f.cost = e.cost;
    f.odometer = e.odometer;
    f.previous = e.previous;
    f.distance = e.distance;
    f.mpg = e.mpg;
    f.cpg = e.cpg;
    f.apuPerHour = e.apuPerHour;
    f.apuHours = e.apuHours;
    f.location = e.location;
    f.paytype = e.paytype;
    f.exclude = e.exclude;
    f.fuelAPU = e.fuelAPU;
    // The chain's figures where it rewrote the fill just written.
    for (const FuelRecords::Relinked& r : m_relinked) {
        if (r.before.id != id)
            continue;
        f.previous = r.after.previous;
        f.distance = r.after.distance;
        f.mpg = r.after.mpg;
        f.cpg = r.after.cpg;
    }
    m_saved = f;
    m_replaced = before;
    m_raise = e;
}

bool FillForm::listed(const QString& vehicle) const
{
    // As the list's read matches it.
    if (m_config.kind->vehicleAnyCase)
        return isAll(GlobalModule::FuelVehicle)
               || (FuelRecords::SameVehicleAnyCase(vehicle, GlobalModule::FuelVehicle)
                   && !VehicleMatch::IsOtherVehicle(vehicle, GlobalModule::FuelVehicle, VehicleMatch::StoredNames()));
    return isAll(GlobalModule::FuelVehicle) || vehicle == GlobalModule::FuelVehicle;
}

void FillForm::setNumberFormats(platform::ListBox& list) const
{
    const QStringList patterns = FuelNumberPatterns();
    for (int col = 2; col <= 8; ++col)
        list.SetColumnFormat(col, patterns[col - 2]);
    list.SetColumnFormat(IdColumn(), platform::ListBox::Appender::kIdPattern);
}

void FillForm::writeCells(platform::ListBox& list, int row, const FuelRecords::FuelRow& f) const
{
    // With the money mask of the moment, as a refill would write the row.
    setNumberFormats(list);
    SharedTexts shared;
    platform::ListBox::RowCells out(list, row);
    fillCells(out, shared, f, m_config.kind->apu);
}

bool FillForm::WriteRow(platform::ListBox& list, int row)
{
    // A fill that left the list's vehicle: the list is filled again.
    if (!m_saved || !listed(m_saved->vehicle))
        return false;
    // Another row still lists a fill under this id (one gone with its
    // vehicle while the list waited for this tab's edits): that row
    // would open this fill, and its Delete take it. The list is read again.
    for (int other = 0; other < list.ListCount(); ++other)
        if (other != row && list.RowLoaded(other) && list.CellNumber(other, IdColumn()) == double(m_saved->id))
            return false;
    writeCells(list, row, *m_saved);
    GlobalModule::AddLocTab(m_saved->location.trimmed());
    return true;
}

void FillForm::PlaceRow(platform::ListBox& list, int row)
{
    const int keyColumn = IdColumn() + 1;
    if (list.SortedColumn() >= 0 && list.SortedColumn() != keyColumn) {
        list.Sort();
        return;
    }
    const QString key = SortKeyOf(list, row);
    const QString vehicle = list.Cell(row, 0);
    PlaceRowAfterEqual(list, row, [&](int other) {
        return CompareListed(SortKeyOf(list, other), list.CellText(other, 0), key, vehicle);
    });
}

void FillForm::AfterWrite()
{
    m_countBeforeDelete.reset();
    // A list filled again since the write shows it all already.
    if (m_refilled) {
        m_relinked.clear();
        m_replaced.reset();
        m_saved.reset();
    }
    // The sums of every fill follow the write when they were taken before it.
    const bool allSums = !m_refilled && stillHolds(m_allSums.state, m_changesBeforeWrite);
    auto apply = [this, allSums](const FuelRecords::FuelRow& f, double sign) {
        const auto add = [&f, sign](Totals& totals) {
            totals.add(sign * f.units, sign * f.cost, sign * f.distance, sign * f.odometer);
        };
        if (allSums)
            add(m_allSums.totals);
        if (listed(f.vehicle.trimmed()) || listed(f.vehicle))
            add(m_totals);
    };
    // The totals: the fill as it was out, as it is in; chain rows likewise.
    if (m_replaced)
        apply(*m_replaced, -1);
    if (m_saved)
        apply(*m_saved, 1);
    platform::ListBox& list = *c.list;
    std::map<qint64, int> rowOf;
    if (!m_relinked.empty()) {
        const int idColumn = IdColumn();
        // Rows still waiting for their load are of vehicles the write did
        // not touch: they show it when loaded.
        for (int row = 0; row < list.ListCount(); ++row)
            if (list.RowLoaded(row))
                rowOf.emplace(list.CellText(row, idColumn).toLongLong(), row);
    }
    for (const FuelRecords::Relinked& r : m_relinked) {
        const bool self = (m_saved && r.before.id == m_saved->id) || (m_replaced && r.before.id == m_replaced->id);
        FuelRecords::FuelRow f = r.before;
        f.previous = r.after.previous;
        f.distance = r.after.distance;
        f.mpg = r.after.mpg;
        f.cpg = r.after.cpg;
        if (!self) {
            apply(r.before, -1);
            apply(f, 1);
        }
        const auto found = rowOf.find(f.id);
        if (found != rowOf.end() && !(m_saved && f.id == m_saved->id))
            writeCells(list, found->second, f);
    }
    ShowTotals(m_totals);
    // The headings as a refill sets them, over any the preferences set since.
    setHeadings(list);
    if (allSums) {
        m_allSums.count += m_countChange;
        m_allSums.state = tableState();
        if (m_saved)
            GlobalModule::AddLocTab(m_saved->location.trimmed());
    }
    // A write leaves its vehicle's chain whole.
    setMarks({});
    c.page->ccFuel_Sum1->FuelSummary();
    // Raised once the fill is stored, never lowered.
    if (m_raise)
        raiseOdometer(*m_raise);
    // This form's writes keep the chains whole.
    if (chainsKnownWhole(m_changesBeforeWrite))
        rememberWholeChains();
    forgetWrite();
    m_savePosition.reset();
}

// ---- marks, totals and the live figures

bool FillForm::PopLB(RecordEditor& editor, const QString& selectKey)
{
    if (!GlobalModule::MainDBOpen)
        return false;
    editor.RefillList();
    if (m_listFailed)
        return false;
    // "add" blanks the Save caption: the row selected below loads without
    // the question.
    editor.SetState(RecordEditor::State::Add);
    const int kept = editor.RowOfKey(selectKey);
    const int row = kept >= 0 ? kept : c.list->ListCount() - 1;
    if (row >= 0)
        c.list->SetListIndex(row);
    editor.SetState(RecordEditor::State::New);
    return true;
}

void FillForm::setMarks(std::vector<int> rows)
{
    m_marks = std::move(rows);
    c.list->viewport()->update();
}

bool FillForm::Marked(int row) const
{
    return std::binary_search(m_marks.begin(), m_marks.end(), row);
}

void FillForm::DoTotal()
{
    const bool selectedOnly = c.totalsSwitch->text().compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0;
    ShowTotals(CellTotals(selectedOnly));
}

void FillForm::SwitchTotals(PageHost* host, const RecordEditor& editor, const std::function<void()>& refill)
{
    if (c.list->SelectionMode() == platform::ListBox::SelectionType::Multiple) {
        c.list->SetSelectionMode(platform::ListBox::SelectionType::Single);
        FillTabParts::SetTotalsMode(c.totalsSwitch, QStringLiteral("OFF"));
        // The refill would show the last fill in place of the edits, unasked;
        // the rows stand as every write left them.
        if (!editor.HoldsEdits())
            refill();
    } else if (!host || host->SelectedVehicleName().compare(kAll, Qt::CaseInsensitive) == 0) {
        platform::dialogs().msgBox(QStringLiteral("Please select one Vehicle, otherwise calculation will be meaningless."));
    } else {
        c.list->SetSelectionMode(platform::ListBox::SelectionType::Multiple);
        FillTabParts::SetTotalsMode(c.totalsSwitch, QStringLiteral("ON"));
    }
    DoTotal();
}

void FillForm::HelpTagSet()
{
    const bool on = GlobalModule::PrefToolTip;
    const QString eol = QStringLiteral("\n");
    const QString& what = m_config.purchase;
    HelpTags::Apply(
        {
            {c.list, QStringLiteral("Data from highlighted row is shown below.")},
            {c.cpg, QStringLiteral("Cost per unit.")},
            {c.distance, QStringLiteral("Distance calculation. Current odometer reading minus previous odometer reading.")},
            {c.mpg, QStringLiteral("Calculation. Distance divided by units.")},
            {c.paytype, QStringLiteral("How %1 was paid for.").arg(what) + eol + eol
                            + QStringLiteral("Menu option may be modified, see Options/Preference.")},
            {c.vehicle, QStringLiteral("Vehicle %1 purchased for.").arg(what) + eol
                            + QStringLiteral("If the vehicle you want is not in the list go to the vehicle panel and "
                                             "create record for vehicle.")},
            {c.cost, QStringLiteral("Cost for this %1 purchase.").arg(what)},
            {c.date, QStringLiteral("Date %1 purchased.").arg(what)},
            {c.units, QStringLiteral("Number of units purchased.")},
            {c.location, QStringLiteral("Location of purchase.")},
            {c.odometer, QStringLiteral("Odometer reading at time of purchase")},
            {c.previous, QStringLiteral("Previous odometer reading. Will be picked up from previous record, or may be entered.")},
            {c.totCost, QStringLiteral("Total cost of %1 for records in list above.").arg(what)},
            {{c.totCostPerDistance, c.totDistance, c.totUnits, c.totDistancePerUnit, c.totCostPerUnit}, QString()},
        },
        on, eol);
    HelpTags::Apply(
        {
            {c.recordCount, QStringLiteral("Number of Vehicle %1 Records").arg(m_config.recordName)},
            {c.saveButton, c.saveButton->text() == RecordEditor::kSave
                               ? QStringLiteral("Save changes made to record.")
                               : QStringLiteral("Clears data for keying data for new record.")},
            {c.deleteButton, c.deleteButton->text() == RecordEditor::kDelete ? QStringLiteral("Delete displayed record.")
                                                                             : QStringLiteral("Cancel entering new record.")},
        },
        on);
}

void FillForm::CostTyped()
{
    const double cpg = CalCPG(CellNumber(c.cost->text()), CellNumber(c.units->text()), c.exclude->isChecked());
    c.cpg->setText(platform::FormatNumber(cpg, GlobalModule::gDolMask1));
}

void FillForm::UnitsTyped()
{
    const double apu = c.apuUsed ? CellNumber(c.apuUsed->text()) : 0;
    const double mpg = CalMPG(CellNumber(c.distance->text()), CellNumber(c.units->text()), apu, c.exclude->isChecked());
    c.mpg->setText(platform::FormatNumber(mpg, QStringLiteral("##0.0")));
}

void FillForm::OdometerTyped()
{
    const double d = CalDist(CellNumber(c.odometer->text()), CellNumber(c.previous->text()), c.exclude->isChecked(),
                             CellNumber(c.cost->text()), WholeUnits(CellNumber(c.units->text())));
    c.distance->setText(platform::FormatNumber(d, kReading));
}
