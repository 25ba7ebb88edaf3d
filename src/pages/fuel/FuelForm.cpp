#include "pages/fuel/FuelForm.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/TextHelpers.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "pages/fuel/FuelContainerControl.h"
#include "pages/fuel/MonthlyCounters.h"
#include "pages/fuel/ccFuel_Data.h"
#include "pages/fuel/ccFuel_Sum.h"
#include "pages/vehicles/VehicleContainerControl.h"
#include "pages/vehicles/VehicleRecords.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace FuelFigures;

const QString kReading = QStringLiteral("###,##0.0");
const QString kAll = QStringLiteral("All");

bool isAll(const QString& filter)
{
    return filter.compare(kAll, Qt::CaseInsensitive) == 0;
}

// An optional number field: empty is 0, anything else must be one number.
std::optional<double> optionalNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return ReadNumber(text);
}

void setRed(QLabel* label, bool red)
{
    label->setStyleSheet(red ? QStringLiteral("color: #ff0000;") : QString());
}

} // namespace

// ---- the list

void FuelForm::FillList(platform::ListBox& list)
{
    if (!GlobalModule::MainDBOpen || !Data::MainDB)
        return;
    // The fill's writes (chain and counters) are one unit of work.
    Data::Transaction tx;

    list.SetColumnCount(13);
    const QStringList headings = FuelListHeadings();
    for (int c = 0; c < 13; ++c) {
        list.SetHeading(c, headings[c]);
        list.SetColumnAlignment(c, c >= 1 && c <= 10 ? platform::ListBox::Alignment::Right
                                                     : platform::ListBox::Alignment::Default);
    }
    list.SetColumnWidths(QStringLiteral("15%,11%,08%,08%,11%,11%,07%,06%,06%,08%,10%,00%,00%"));

    const QString filterText = GlobalModule::FuelVehicle;
    GlobalModule::NumOfFuelRecords = 0;
    std::optional<FuelRecords::FuelList> read = FuelRecords::ReadFuelList(filterText.isEmpty() ? kAll : filterText);
    if (!read) {
        MonthlyCounters::InitCnt(MonthlyCounters::Fuel(), QStringLiteral("0000"), filterText);
        if (tx.begun())
            tx.commit();
        return;
    }
    if (filterText.isEmpty())
        GlobalModule::FuelVehicle = kAll;
    GlobalModule::NumOfFuelRecords = read->total;
    std::vector<FuelRecords::FuelRow>& rows = read->rows;

    // The chain: only fills whose figures change are written; when that
    // fails the list shows what is stored, and the marks show where.
    const std::vector<ChainFigures> chain = RunChain(FuelRecords::ChainRows(rows));
    bool chainWritten = false;
    {
        Data::Transaction chainTx;
        if (FuelRecords::WriteChain(rows, chain))
            chainWritten = chainTx.commit();
        else
            modWMRDB::DisplayDatabaseError(false, QStringLiteral("ccFuel_Data.FuelcheckPrevOd"));
    }
    if (chainWritten) {
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].previous = chain[i].previous;
            rows[i].distance = chain[i].distance;
            rows[i].mpg = chain[i].mpg;
            rows[i].cpg = chain[i].cpg;
        }
    }

    std::vector<MonthlyCounters::Posting> postings;
    postings.reserve(rows.size());
    Totals totals;
    {
        platform::ListBox::Appender add(list, qsizetype(rows.size()));
        QString lastLocation;
        for (const FuelRecords::FuelRow& f : rows) {
            FuelListCells(f, add.Add());
            const QString location = f.location.trimmed();
            if (location != lastLocation || &f == &rows.front())
                GlobalModule::AddLocTab(location);
            lastLocation = location;
            totals.add(f.units, f.cost, f.distance, f.odometer);
            postings.push_back({f.units, f.cost, MonthlyCounters::CountedDistance(f.distance, f.odometer),
                                f.date.trimmed(), f.vehicle.trimmed()});
        }
    }
    MonthlyCounters::Rebuild(MonthlyCounters::Fuel(), filterText, postings);
    ShowTotals(totals);
    // Written, the chain holds everywhere; otherwise the marks show where not.
    t.SetMarks(chainWritten ? std::vector<int>() : BrokenLinks());
    if (tx.begun() && !tx.commit())
        tx.ShowError(QStringLiteral("ccFuel_Data.FuelPopLB"));
}

void FuelForm::ShowTotals(const Totals& totals)
{
    const TotalsTexts x = FormatTotals(totals);
    t.tffueltotcost->setText(x.cost);
    t.tffueltotgal->setText(x.units);
    t.tffueltotdis->setText(x.distance);
    t.tffueltotpergal->setText(x.costPerUnit);
    t.tffueltotcostpermile->setText(x.costPerDistance);
    t.tffueltotmpg->setText(x.distancePerUnit);
    t.fldfuerec->setText(platform::FormatNumber(double(GlobalModule::NumOfFuelRecords), QStringLiteral("#,##0")));
}

Totals FuelForm::CellTotals(bool selectedOnly) const
{
    Totals totals;
    const platform::ListBox& list = *t.LBFuel;
    for (int row = 0; row < list.ListCount(); ++row) {
        if (selectedOnly && !list.Selected(row))
            continue;
        AddCells(totals, list.CellText(row, 2), list.CellText(row, 3), list.CellText(row, 4), list.CellText(row, 6));
    }
    return totals;
}

std::vector<int> FuelForm::BrokenLinks() const
{
    std::vector<int> out;
    const platform::ListBox& list = *t.LBFuel;
    for (int row = 1; row < list.ListCount(); ++row) {
        // A fill of another vehicle starts its own chain.
        if (list.CellText(row, 0) != list.CellText(row - 1, 0))
            continue;
        if (CellNumber(list.CellText(row, 5)) != CellNumber(list.CellText(row - 1, 4)))
            out.push_back(row);
    }
    return out;
}

QString FuelForm::RowKey(const platform::ListBox& list, int row) const
{
    return list.Cell(row, 11);
}

QString FuelForm::FormKey() const
{
    return t.FTfuelID->text().trimmed();
}

bool FuelForm::HasStoredRecords()
{
    return GlobalModule::NumOfFuelRecords > 0;
}

// ---- showing a fill

void FuelForm::FillPickLists()
{
    t.cobFuelLoc->DeleteAllRows();
    t.cobFuelLoc->AddRow(QString());
    for (const QString& location : GlobalModule::arLocationTable)
        t.cobFuelLoc->AddRow(location);
    t.pufuelpaytype->DeleteAllRows();
    for (const QString& pay : GlobalModule::arPayType)
        t.pufuelpaytype->AddRow(pay);
    t.pufuelveh->DeleteAllRows();
    for (const QString& vehicle : GlobalModule::VehicleList)
        t.pufuelveh->AddRow(vehicle);
}

bool FuelForm::LoadRecord(int row)
{
    if (!GlobalModule::MainDBOpen || row < 0 || row >= t.LBFuel->ListCount())
        return false;
    FillPickLists();
    t.FTfuelID->setText(t.LBFuel->Cell(row, 11));
    bool failed = false;
    const std::optional<FuelRecords::FuelRow> found = FuelRecords::FindFuel(t.FTfuelID->text().toLongLong(), &failed);
    t.laLBRow->setVisible(false);
    if (failed) {
        modWMRDB::DisplayDatabaseError(false, QStringLiteral("ccFuel_Data.FuelPopData"));
        return false;
    }
    if (!found)
        return false;
    const FuelRecords::FuelRow& f = *found;
    t.m_vRow = row;
    GlobalModule::SetComboBoxIndex(f.location, t.cobFuelLoc);
    t.tffuelgal->setText(platform::FormatNumber(f.units, QStringLiteral("##0.0")));
    t.TFfuelcost->setText(platform::FormatNumber(f.cost, GlobalModule::gDolMask5));
    t.lafuelmpg->setText(platform::FormatNumber(f.mpg, QStringLiteral("##0.0")));
    t.tffueldate->setText(f.date);
    t.tffuelodom->setText(platform::FormatNumber(f.odometer, kReading));
    t.TFfuelPrevOD->setText(platform::FormatNumber(f.previous, kReading));
    GlobalModule::SetPopUpMenuItem(f.paytype, t.pufuelpaytype);
    // A vehicle or payment no longer offered leaves its pop-up without a
    // selection.
    GlobalModule::SetPopUpMenuItem(f.vehicle, t.pufuelveh);
    t.cbExclude->setChecked(f.exclude);
    t.cbFuelAPU->setChecked(f.fuelAPU);
    t.tfFuelAPUGPH->setText(platform::FormatNumber(f.apuPerHour, QStringLiteral("##0.00")));
    t.tffuelAPUHrs->setText(platform::FormatNumber(f.apuHours, QStringLiteral("##0.0")));

    const double distance = f.previous + f.cost + f.units != 0 ? f.odometer - f.previous : 0;
    t.lafueldis->setText(platform::FormatNumber(distance, kReading));
    if (distance < 0) {
        setRed(t.lafueldis, true);
        platform::dialogs().msgBox(QStringLiteral("Previous odometer is greater than current odometer, please correct."));
    }
    setRed(t.lafueldis, false);
    const double cpg = f.units != 0 ? f.cost / f.units : 0;
    t.lafuelcpg->setText(platform::FormatNumber(cpg, GlobalModule::gDolMask5));
    const double apuUsed = GlobalModule::KillDSCM(t.tfFuelAPUGPH->text()) * GlobalModule::KillDSCM(t.tffuelAPUHrs->text());
    t.laAPUgalused->setText(platform::FormatNumber(apuUsed, QStringLiteral("##0.00")));
    t.laAPUCost->setText(platform::FormatNumber(apuUsed * cpg, GlobalModule::gDolMask1));
    t.rtFuelAPU->setVisible(t.cbFuelAPU->isChecked());
    return true;
}

void FuelForm::ClearForm()
{
    t.TFfuelPrevOD->setText(t.tffuelodom->text());
    t.FTfuelID->clear();
    t.tffuelgal->clear();
    t.TFfuelcost->clear();
    t.lafuelmpg->clear();
    t.tffueldate->clear();
    t.tffuelodom->clear();
    t.lafueldis->clear();
    t.lafuelcpg->clear();
}

void FuelForm::selectFilterVehicle()
{
    // A new fill belongs to the vehicle the page shows, whatever was shown
    // before; the hidden pop-up is refilled in case a vehicle was added since.
    if (isAll(GlobalModule::FuelVehicle))
        return;
    t.pufuelveh->DeleteAllRows();
    for (const QString& vehicle : GlobalModule::VehicleList)
        t.pufuelveh->AddRow(vehicle);
    GlobalModule::SetPopUpMenuItem(GlobalModule::FuelVehicle, t.pufuelveh);
}

void FuelForm::OnNew()
{
    selectFilterVehicle();
    t.tffueldate->setFocus();
}

// ---- checks and writes

bool FuelForm::Verify()
{
    EntryTexts texts{t.tffuelodom->text(), t.TFfuelPrevOD->text(), t.tffuelgal->text(), t.TFfuelcost->text(),
                     t.tffueldate->text()};
    QString message = VerifyEntry(texts);
    if (message.isEmpty() && !optionalNumber(t.tfFuelAPUGPH->text()))
        message = QStringLiteral("APU fuel per hour not numeric, please correct.");
    if (message.isEmpty() && !optionalNumber(t.tffuelAPUHrs->text()))
        message = QStringLiteral("APU hours not numeric, please correct.");
    if (message.isEmpty())
        return true;
    platform::dialogs().msgBox(message);
    return false;
}

std::optional<FuelRecords::FuelEntry> FuelForm::ReadEntry() const
{
    const auto odometer = ReadNumber(t.tffuelodom->text());
    const auto previous = ReadNumber(t.TFfuelPrevOD->text());
    const auto units = ReadNumber(t.tffuelgal->text());
    const auto cost = ReadNumber(t.TFfuelcost->text());
    const auto perHour = optionalNumber(t.tfFuelAPUGPH->text());
    const auto hours = optionalNumber(t.tffuelAPUHrs->text());
    if (!odometer || !previous || !units || !cost || !perHour || !hours)
        return std::nullopt;
    FuelRecords::FuelEntry e;
    e.date = t.tffueldate->text().trimmed();
    e.odometer = *odometer;
    e.previous = *previous;
    e.units = *units;
    e.cost = *cost;
    e.location = t.cobFuelLoc->Text().trimmed();
    e.paytype = t.pufuelpaytype->ListIndex() >= 0 ? t.pufuelpaytype->Text().trimmed() : QString();
    e.vehicle = t.pufuelveh->ListIndex() >= 0 ? t.pufuelveh->Text().trimmed() : QString();
    e.apuPerHour = *perHour;
    e.apuHours = *hours;
    e.exclude = t.cbExclude->isChecked();
    e.fuelAPU = t.cbFuelAPU->isChecked();
    e.distance = CalDist(e.odometer, e.previous, e.exclude, e.cost, WholeUnits(e.units));
    e.mpg = CalMPG(OneDecimal(e.distance), e.units, e.apuPerHour * e.apuHours, e.exclude);
    e.cpg = CalCPG(e.cost, e.units, e.exclude);
    return e;
}

void FuelForm::raiseOdometer(const FuelRecords::FuelEntry& e) const
{
    const QString reading = QString::number(e.odometer, 'f', 2);
    PageHost* host = t.Page()->Host();
    auto* vehicles = host ? qobject_cast<VehicleContainerControl*>(host->Page(Pages::Vehicles)) : nullptr;
    if (vehicles)
        vehicles->VehOdometerUpdate(e.vehicle, reading, e.date);
    else
        VehicleRecords::RaiseOdometer(e.vehicle, reading, e.date);
}

bool FuelForm::AddRecord()
{
    selectFilterVehicle();
    std::optional<FuelRecords::FuelEntry> entry = ReadEntry();
    if (!entry)
        return false;
    FuelRecords::FuelEntry& e = *entry;
    if (e.vehicle.isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Vehicle not selected, please correct."));
        return false;
    }
    t.lafueldis->setText(platform::FormatNumber(e.distance, kReading));
    if (e.distance < 0) {
        setRed(t.lafueldis, true);
        platform::dialogs().msgBox(QStringLiteral("Previous odometer is greater than current odometer. Are you sure?"));
    }
    t.lafuelmpg->setText(platform::FormatNumber(e.mpg, QStringLiteral("##0.0")));
    t.lafuelcpg->setText(platform::FormatNumber(e.cpg, GlobalModule::gDolMask1));
    // Stored at the decimals shown; the chain keeps them from then on.
    e.distance = OneDecimal(e.distance);
    e.mpg = GlobalModule::KillDSCM(platform::FormatNumber(e.mpg, QStringLiteral("##0.0")));
    e.cpg = std::round(e.cpg * 100) / 100;

    const QString where = QStringLiteral("ccFuel_Data.FuelAdd");
    if (!MonthlyCounters::AccumCost(MonthlyCounters::Fuel(),
                                    {e.units, e.cost, MonthlyCounters::CountedDistance(e.distance, e.odometer),
                                     t.tffueldate->text(), e.vehicle}))
        return false;
    if (!modWMRDB::DBCkDup(QStringLiteral("t_fuel"), QStringLiteral("id"), t.FTfuelID->text().trimmed(), where))
        return false;
    const std::optional<qint64> id = FuelRecords::InsertFuel(e);
    if (!id) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    raiseOdometer(e);
    t.FTfuelID->setText(QString::number(*id));
    return true;
}

bool FuelForm::UpdateRecord()
{
    std::optional<FuelRecords::FuelEntry> entry = ReadEntry();
    if (!entry)
        return false;
    FuelRecords::FuelEntry& e = *entry;
    t.lafueldis->setText(platform::FormatNumber(e.distance, kReading));
    if (e.distance < 0) {
        setRed(t.lafueldis, true);
        platform::dialogs().msgBox(QStringLiteral("Previous odometer is greater than current odometer, please correct."));
        return false;
    }
    t.lafuelmpg->setText(platform::FormatNumber(e.mpg, QStringLiteral("#,##0.0")));
    t.lafuelcpg->setText(platform::FormatNumber(e.cpg, GlobalModule::gDolMask5));
    e.distance = OneDecimal(e.distance);
    e.mpg = GlobalModule::KillDSCM(platform::FormatNumber(e.mpg, QStringLiteral("##0.0")));
    e.cpg = std::round(e.cpg * 100) / 100;

    const QString where = QStringLiteral("ccFuel_Data.FuelUpdate");
    const qint64 id = FormKey().toLongLong();
    bool failed = false;
    const std::optional<FuelRecords::FuelRow> stored = id > 0 ? FuelRecords::FindFuel(id, &failed) : std::nullopt;
    if (failed) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    if (!stored) {
        platform::dialogs().msgBox(QStringLiteral("Error updating Vehicle Fuel record=") + where);
        return false;
    }
    // A fill whose vehicle is no longer offered keeps its own.
    if (e.vehicle.isEmpty())
        e.vehicle = stored->vehicle.trimmed();
    const MonthlyCounters::CounterTable& counters = MonthlyCounters::Fuel();
    if (!MonthlyCounters::AccumCost(counters, {-stored->units, -stored->cost,
                                               -MonthlyCounters::CountedDistance(stored->distance, stored->odometer),
                                               stored->date, e.vehicle}))
        return false;
    if (!MonthlyCounters::AccumCost(counters, {e.units, e.cost, MonthlyCounters::CountedDistance(e.distance, e.odometer),
                                               e.date, e.vehicle}))
        return false;
    if (!FuelRecords::UpdateFuel(id, e)) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    raiseOdometer(e);
    return true;
}

bool FuelForm::DeleteRecord(int row)
{
    const qint64 id = t.LBFuel->Cell(row, 11).toLongLong();
    const QString where = QStringLiteral("ccFuel_Data.FuelDelete");
    bool failed = false;
    const std::optional<FuelRecords::FuelRow> stored = FuelRecords::FindFuel(id, &failed);
    if (failed) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    // Already gone: the refill shows the list as it is.
    if (!stored)
        return true;
    if (!MonthlyCounters::AccumCost(MonthlyCounters::Fuel(),
                                    {-stored->units, -stored->cost,
                                     -MonthlyCounters::CountedDistance(stored->distance, stored->odometer),
                                     stored->date, stored->vehicle}))
        return false;
    if (!FuelRecords::DeleteFuel(id)) {
        platform::dialogs().msgBox(QStringLiteral("Could not delete Fuel data: ") + Data::MainDB->errorMessage()
                                   + QStringLiteral("\n") + where);
        return false;
    }
    --GlobalModule::NumOfFuelRecords;
    return true;
}

void FuelForm::AfterWrite()
{
    t.Page()->ccFuel_Sum1->FuelSummary();
}
