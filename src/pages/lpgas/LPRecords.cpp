/*
 * Stores propane purchases in LP_DBT and keeps their sums by month and year in LPcounters_DBT.
 * Typed figures pass through ReadEntry before Add or Update stores them, and Post moves the
 * counters by one purchase at a time. SumPurchases and RebuildCounters produce the same sums from
 * scratch, so Post and AddToSums must follow the same rules on what counts. ReadCounters feeds
 * SummaryRows, whose formatted cells are in turn what ChartFor reads its points from. The database
 * functions share the one connection in Data::MainDB and test its error state after a step, before
 * anything else uses it.
 */
#include "pages/lpgas/LPRecords.h"

#include "data/Amount.h"
#include "data/CsvExport.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/TextHelpers.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "data/records/ActiveRecordBase.h"
#include "data/schema/SchemaTables.h"
#include "data/records/MonthlyCounters.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/XDate.h"

namespace LPRecords {

namespace {

const QString kTable = QStringLiteral("LPcounters_DBT");
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Index 0 to 11 is a month and 12 the year: column("cost", 2) gives cost_03 and column("gal", 12)
// gives gal_total. The names have to match the columns the counter table is created with.
QString column(const char* kind, int index)
{
    return index == 12 ? QLatin1String(kind) + QStringLiteral("_total")
                       : QLatin1String(kind) + QStringLiteral("_%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

// All 13 cost columns come first, then the 13 gal columns. insertYear binds its values in this
// same order, so a change here needs the same change there.
QStringList valueColumns()
{
    QStringList out;
    for (const char* kind : {"cost", "gal"})
        for (int i = 0; i <= 12; ++i)
            out << column(kind, i);
    return out;
}

// The text comes from the connection's current error, so call this before a rollback or another
// statement can replace it.
void showFailure(const QString& head, const QString& where)
{
    platform::dialogs().msgBox(head + Data::MainDB->errorMessage() + QStringLiteral("\n") + where);
}

bool insertYear(int year, const YearSums& sums)
{
    platform::Database& db = *Data::MainDB;
    // The year takes one placeholder and the sums 26 more, 13 for cost and 13 for quantity. A
    // further kind of sum would change the repeat count.
    QString sql = QStringLiteral("INSERT INTO LPcounters_DBT (year,") + valueColumns().join(QLatin1Char(','))
        + QStringLiteral(") VALUES (?") + QStringLiteral(",?").repeated(26) + QLatin1Char(')');
    auto st = db.prepare(sql);
    if (!st)
        return false;
    st->bindInt64(0, year);
    int pos = 1;
    for (const auto* values : {&sums.cost, &sums.units})
        for (double v : *values)
            st->bindDouble(pos++, v);
    st->execute();
    return !db.error();
}

// The seven values an add or update writes, in that order.
void bindPurchase(platform::PreparedStatement& st, const Purchase& p)
{
    // The kept stored value goes first and the typed one is only the fallback, so saving another
    // field leaves a NULL or a text such as "TBD" in the column as it was.
    st.bindKeptOr(0, p.storedDate, p.date);
    st.bindText(1, p.location);
    st.bindText(2, p.paytype);
    st.bindKeptOr(3, p.storedGal, p.gal);
    st.bindKeptOr(4, p.storedCost, p.cost);
    st.bindDouble(5, p.costPerGal);
    // The write time is taken here and not from the purchase. It fills position 6, the last of the
    // shared ones; Update puts its id after it.
    st.bindText(6, Data::ActiveRecordBase::NowSQLDateTime());
}

} // namespace

double CostPerUnit(double units, double cost)
{
    // Without this test a purchase with no quantity would give infinity or NaN, which would then
    // be formatted or stored.
    return units != 0 ? cost / units : 0.0;
}

QString PricePerGal(double units, double cost)
{
    return platform::FormatNumber(CostPerUnit(units, cost), GlobalModule::gDolMask1);
}

EntryRead ReadEntry(const FieldValue& gal, const FieldValue& cost, const QString& date, bool dateUntouched)
{
    auto refuse = [](const char* message) { return EntryRead{std::nullopt, QString::fromUtf8(message)}; };
    // Blank is tested ahead of numeric for both fields, so an empty field gets the "not entered"
    // message and not the "not numeric" one. The first failing check ends the reading, which means
    // one message per attempt.
    if (gal.blank())
        return refuse("Gallons not entered, please correct.");
    if (cost.blank())
        return refuse("Cost not entered, please correct.");
    const std::optional<double> units = gal.read(GlobalModule::ReadMoneyText);
    if (!units)
        return refuse("Gallons not numeric, please correct.");
    const std::optional<double> amount = cost.read(GlobalModule::ReadMoneyText);
    if (!amount)
        return refuse("Cost not numeric, please correct.");
    Entry e{*units, *amount, date.trimmed(), std::nullopt};
    // The month is settled here once, from the trimmed date, so that the caller can hand it on to
    // Post without reading the date again.
    e.month = MonthlyCounters::YearMonth(e.date);
    // An older file's date that reads as none must not stop a save of
    // another field; the counters post it nowhere, as a rebuild does.
    if (!e.month && !dateUntouched)
        return refuse("Date not valid, please correct.");
    return {e, QString()};
}

std::optional<Purchase> Load(const QString& id, const QString& where, bool* failed)
{
    // Cleared up front, so a caller that gets nothing back can tell a missing row (false) from a
    // failed read (true).
    if (failed)
        *failed = false;
    platform::Database& db = *Data::MainDB;
    auto st = db.prepare(QStringLiteral("SELECT * FROM LP_DBT WHERE id = ? "));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, id);
        rs = st->select();
    }
    if (!st || db.error()) {
        modWMRDB::DisplayDatabaseError(true, where);
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    if (rs.eof())
        return std::nullopt;
    Purchase p;
    p.id = rs.field(QStringLiteral("id")).toString();
    p.location = rs.field(QStringLiteral("location")).toString();
    p.date = rs.field(QStringLiteral("date")).toString();
    p.paytype = rs.field(QStringLiteral("paytype")).toString();
    // The quantity is read three ways: as text for the form, as a number for sums, and below as
    // the raw stored value that a save can write back unchanged.
    p.gal = rs.field(QStringLiteral("gal")).toString();
    p.units = rs.field(QStringLiteral("gal")).toDouble();
    p.cost = rs.field(QStringLiteral("cost")).toDouble();
    p.storedGal = rs.field(QStringLiteral("gal")).toVariant();
    p.storedCost = rs.field(QStringLiteral("cost")).toVariant();
    p.storedDate = rs.field(QStringLiteral("date")).toVariant();
    p.costPerGal = rs.field(QStringLiteral("cost_per_gal")).toDouble();
    return p;
}

namespace {
// Columns are read by position, so their order is a contract with whoever reads the rows; the id
// stays last, at position 6.
const QString kListSelect = QStringLiteral("SELECT date, location, paytype, gal, cost, cost_per_gal, id FROM LP_DBT");
}

std::unique_ptr<platform::RowReader> ReadListRows()
{
    return std::make_unique<platform::RowReader>(*Data::MainDB, kListSelect);
}

std::unique_ptr<platform::RowReader> ReadListRow(qint64 id)
{
    auto read = std::make_unique<platform::RowReader>(*Data::MainDB, kListSelect + QStringLiteral(" WHERE id = ?"));
    read->bindInt64(0, id);
    return read;
}

qint64 Add(const Purchase& p)
{
    platform::Database& db = *Data::MainDB;
    auto st = db.prepare(QStringLiteral(
        "INSERT INTO LP_DBT (date, location, paytype, gal, cost, cost_per_gal, mod_time) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    if (st) {
        bindPurchase(*st, p);
        st->execute();
    }
    if (!st || db.error()) {
        modWMRDB::DisplayDatabaseError(true, QStringLiteral("LPFuelContainerControl.LPAdd"));
        return 0;
    }
    // Read straight after the insert. Posting to a year without a counter row inserts one too, and
    // a later insert could change which id this answers.
    return db.lastRowID();
}

bool Update(const Purchase& p)
{
    platform::Database& db = *Data::MainDB;
    auto st = db.prepare(QStringLiteral("UPDATE LP_DBT SET date = ?, location = ?, paytype = ?, gal = ?, cost = ?, "
                                        "cost_per_gal = ?, mod_time = ? WHERE id = ?"));
    if (st) {
        bindPurchase(*st, p);
        // The id follows the seven values bindPurchase sets at positions 0 to 6, so a column added
        // to the shared part moves this index as well.
        st->bindText(7, p.id);
        st->execute();
    }
    if (!st || db.error()) {
        modWMRDB::DisplayDatabaseError(true, QStringLiteral("LPFuelContainerControl.LPUpdate"));
        return false;
    }
    return true;
}

bool Delete(const QString& id)
{
    platform::Database& db = *Data::MainDB;
    auto st = db.prepare(QStringLiteral("DELETE FROM LP_DBT WHERE id = ?"));
    if (st) {
        st->bindText(0, id);
        st->execute();
    }
    if (!st || db.error()) {
        showFailure(QStringLiteral("Could not delete LP data: "), QStringLiteral("LPFuelContainerControl.LPDelete"));
        return false;
    }
    return true;
}

bool Post(double units, double cost, const std::optional<MonthlyCounters::Month>& ym)
{
    // The quantity is skipped along with the cost: 50 units at a cost of 0 leave both sums alone.
    // AddToSums has the same test, and the two must stay alike or a rebuild would give other
    // figures than posting did.
    if (cost == 0)
        return true;
    // A purchase without a month is a valid case, so this answers true and the caller's
    // transaction goes on.
    if (!ym)
        return true;
    platform::Database& db = *Data::MainDB;
    const QString where = QStringLiteral("LPFuelContainerControl.AccumLPCost");
    // The year's row must exist before the update below, because an UPDATE that matches no row
    // changes nothing and reports no error. A year seen for the first time gets a row of zeros.
    auto count = db.prepare(QStringLiteral("SELECT count(*) FROM LPcounters_DBT WHERE year = ? "));
    platform::RecordSet rs;
    if (count) {
        count->bindInt64(0, ym->first);
        rs = count->select();
    }
    if (!count || db.error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    if (rs.column(0).toInt64() == 0 && !insertYear(ym->first, YearSums())) {
        modWMRDB::DisplayDatabaseError(false, QStringLiteral("LPFuelContainerControl.InitLPCnt"));
        return false;
    }
    // Months count from 1 and columns from 0. For March m is 2, so the update adds to cost_03,
    // cost_total, gal_03 and gal_total in one statement, which keeps the month and the year's
    // total in step.
    const int m = ym->second - 1;
    const QString sql = QStringLiteral("UPDATE LPcounters_DBT SET %1 = %1 + ?, %2 = %2 + ?, %3 = %3 + ?, %4 = %4 + ? "
                                       "WHERE year = ?")
                            .arg(column("cost", m), column("cost", 12), column("gal", m), column("gal", 12));
    auto update = db.prepare(sql);
    if (update) {
        update->bindDouble(0, cost);
        update->bindDouble(1, cost);
        update->bindDouble(2, units);
        update->bindDouble(3, units);
        update->bindInt64(4, ym->first);
        update->execute();
    }
    if (!update || db.error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    return true;
}

void AddToSums(Counters& sums, double units, double cost, const QString& date)
{
    if (cost == 0)
        return;
    const auto ym = MonthlyCounters::YearMonth(date.trimmed());
    if (!ym)
        return;
    // The lookup creates a zeroed year when there is none yet, the counterpart of the row Post
    // inserts. A purchase of 10 units for 30 in March adds 30 to cost[2] and cost[12], and 10 to
    // units[2] and units[12].
    YearSums& s = sums[ym->first];
    s.cost[ym->second - 1] += cost;
    s.cost[12] += cost;
    s.units[ym->second - 1] += units;
    s.units[12] += units;
}

std::optional<Counters> SumPurchases()
{
    Counters out;
    platform::RowReader r(*Data::MainDB, QStringLiteral("SELECT gal, cost, date FROM LP_DBT"));
    while (r.next())
        AddToSums(out, r.real(0), r.real(1), r.text(2));
    // The loop ends on a failure just as it does after the last row, so only this test tells a
    // full sum from a partial one.
    if (Data::MainDB->error())
        return std::nullopt;
    return out;
}

bool RebuildFromPurchases()
{
    // Sums of only the purchases read before a failure would be stored as
    // the totals.
    const std::optional<Counters> sums = SumPurchases();
    if (!sums) {
        platform::dialogs().msgBox(QStringLiteral("Could not fill LP list: ") + Data::MainDB->errorMessage()
                                   + QStringLiteral("\nLPFuelContainerControl.LPPopListBox"));
        return false;
    }
    return RebuildCounters(*sums);
}

bool RebuildCounters(const Counters& sums)
{
    platform::Database& db = *Data::MainDB;
    // A fill that finds the table as it would leave it writes nothing: the
    // file is not written (nor synced) for a list that did not change.
    Counters wanted = sums;
    // The year-0 row is part of the table but holds only zeros. Whatever the sums carry under 0 is
    // replaced, so that the comparison is made against exactly what would be written.
    wanted.erase(0);
    wanted.emplace(0, YearSums());
    // The match is exact on doubles, so counters that drifted by a rounding through repeated
    // posting count as different and are written anew. A table that cannot be read also goes on to
    // the rebuild.
    if (const std::optional<Counters> stored = ReadCounters(); stored && *stored == wanted)
        return true;
    // Drop, creation and inserts share one unit of work, so a failure at any of them rolls back to
    // the table as it stood.
    Data::Transaction work;
    if (!work.begun()) {
        platform::dialogs().msgBox(QStringLiteral("Begin transaction error: ") + work.errorMessage()
                                   + QStringLiteral("\nLPFuelContainerControl.InitLPCnt"));
        return false;
    }
    db.sqlExecute(QStringLiteral("Drop table if exists ") + kTable + QLatin1Char(' '));
    if (db.error()) {
        showFailure(QStringLiteral("Could not remove LPcounters table: "), QStringLiteral("LPFuelContainerControl.CreateTableCountLP"));
        work.rollback();
        return false;
    }
    db.sqlExecute(SchemaTables::lpCounterCreateSql());
    if (db.error()) {
        showFailure(QStringLiteral("Could not create LPcounters_DBT table: "), QStringLiteral("LPFuelContainerControl.CreateTableCountLP"));
        work.rollback();
        return false;
    }
    bool ok = insertYear(0, YearSums());
    // The loop stops at the first insert that fails. Year 0 is passed over because its row was
    // written just above.
    for (auto it = sums.begin(); ok && it != sums.end(); ++it)
        ok = it->first != 0 ? insertYear(it->first, it->second) : true;
    // The error is shown before the rollback, while the connection still holds the one that
    // belongs to the insert.
    if (!ok) {
        modWMRDB::DisplayDatabaseError(false, QStringLiteral("LPFuelContainerControl.InitLPCnt"));
        work.rollback();
        return false;
    }
    if (!work.commit()) {
        work.ShowError(QStringLiteral("LPFuelContainerControl.CreateTableCountLP"));
        return false;
    }
    return true;
}

std::optional<Counters> ReadCounters()
{
    platform::Database& db = *Data::MainDB;
    platform::RecordSet rs = db.sqlSelect(QStringLiteral("Select * FROM LPcounters_DBT"));
    if (db.error())
        return std::nullopt;
    Counters out;
    for (; !rs.eof(); rs.moveNext()) {
        // Rows are keyed by year, so the map hands them on in ascending order whatever order the
        // table gives, and the summary relies on that.
        YearSums& s = out[int(rs.field(QStringLiteral("year")).toInt64())];
        for (int i = 0; i <= 12; ++i) {
            s.cost[i] = rs.field(column("cost", i)).toDouble();
            s.units[i] = rs.field(column("gal", i)).toDouble();
        }
    }
    return out;
}

std::vector<QStringList> SummaryRows(const Counters& counters)
{
    std::vector<QStringList> rows;
    const QString& money = GlobalModule::gDolMask1;
    const QString units = QStringLiteral("##0.00");
    // The cost per unit is worked out from the cost and quantity as their
    // cells show them (to the cent and the hundredth), so a row's three
    // figures agree.
    const auto shown = [](double v) { return platform::Val(platform::FormatNumber(v, QStringLiteral("0.00"))); };
    auto row = [&](const QString& year, const QString& month, double cost, double quantity) {
        return QStringList{year, month, platform::FormatNumber(cost, money), platform::FormatNumber(quantity, units),
                           PricePerGal(shown(quantity), shown(cost))};
    };
    for (const auto& [year, s] : counters) {
        if (year == 0)
            continue;
        const QString y = QString::number(year);
        for (int m = 0; m < 12; ++m) {
            // The test is on cost and quantity added together, so a month of cost -5 and quantity
            // 5 is left out. Its amounts are still in the TOTAL row, which comes from index 12 and
            // not from the rows listed.
            if (!(s.cost[m] + s.units[m] > 0))
                continue;
            rows.push_back(row(y, QLatin1String(kMonths[m]), s.cost[m], s.units[m]));
        }
        // Written for each year that has a counter row, even when none of its months were listed.
        rows.push_back(row(y, QStringLiteral("TOTAL"), s.cost[12], s.units[12]));
        rows.push_back({QString(), QString(), QString(), QString(), QString()});
    }
    return rows;
}

WinChart::ChartData ChartFor(Chart chart, const QList<QStringList>& rows, bool quantities, const QString& unitWord)
{
    WinChart::ChartData d;
    d.names = {QString()};
    d.colours = {QColor(0x7F, 0x00, 0x7F)};
    d.columns = chart == Chart::BarMonths || chart == Chart::BarYears;
    const bool years = chart == Chart::BarYears || chart == Chart::LineYears;
    d.rotateLabels = years ? 0 : 1;
    // Cells are taken by position: 0 year, 1 month, 2 cost, 3 quantity. A change to the cell order
    // in SummaryRows has to be followed here.
    for (const QStringList& r : rows) {
        const QString month = r.value(1);
        const bool total = month == QLatin1String("TOTAL");
        // The bar chart by month keeps the empty row that ends each year.
        const bool taken = years ? total : (chart == Chart::BarMonths ? !total : !total && !month.isEmpty());
        if (!taken)
            continue;
        // Set inside the loop, so a chart for which no row is taken keeps its default title.
        d.title = quantities ? QStringLiteral("LP ") + unitWord + QStringLiteral(" - by Month-Year")
                             : QStringLiteral("LP Cost - by Month-Year");
        // Costs carry money formatting and need the other reader to become numbers again. Points
        // are therefore as exact as the list shows them, not as the counters hold them.
        d.values << (quantities ? platform::Val(r.value(3)) : GlobalModule::KillDSCM(r.value(2)));
        // A month gives a label such as "2024-Jan" and a year "2024-TOTAL". The empty row kept for
        // the monthly bars has neither part, so its label is just "-".
        d.labels << r.value(0) + QLatin1Char('-') + month;
    }
    return d;
}

void HandleExport_csv()
{
    const GlobalModule::ExportKind kind{QStringLiteral("WMRL Export LP.csv"), QStringLiteral("LP records exported: "),
                                        QStringLiteral("Error reading LP Table: "),
                                        QStringLiteral("LPFuelContainerControl.HandleExport_csv")};
    const QStringList columns = {QStringLiteral("location"), QStringLiteral("date"), QStringLiteral("cost"),
                                 GlobalModule::PrefUnitFuel + QStringLiteral("s"), QStringLiteral("paytype")};
    GlobalModule::RunExport(kind, columns, 0, [](GlobalModule::CsvExportFile& file) {
        platform::Database& db = *Data::MainDB;
        platform::RecordSet rs = db.sqlSelect(QStringLiteral("Select * FROM LP_DBT"));
        if (db.error())
            return GlobalModule::ExportRead::Failed;
        const QString number = QStringLiteral("##0.00");
        const auto figure = [&](const char* name) {
            return platform::FormatNumber(rs.field(QLatin1String(name)).toDouble(), number);
        };
        // Writing stops at the first failed write and does not run through the remaining rows. The
        // cells must stay in the order of the headings above: location, date, cost, quantity,
        // payment type.
        for (; !rs.eof() && !file.failed(); rs.moveNext())
            file.writeRecord({rs.field(QStringLiteral("location")).toString(), rs.field(QStringLiteral("date")).toString(),
                              figure("cost"), figure("gal"), rs.field(QStringLiteral("paytype")).toString()});
        return GlobalModule::ExportRead::Done;
    });
}

} // namespace LPRecords
