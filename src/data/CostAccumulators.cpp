/*
 * Keeps running cost sums in three counter tables by adding signed differences to stored rows.
 * PostServiceChange posts the old service negated and then the new one, each through the
 * ten-argument AccumCost, which splits a service into single postings for the four-argument
 * AccumCost. That one adds a missing year column, creates a missing row and then runs the UPDATE,
 * in that order. Each level opens a Data::Transaction and commits as its last step, so a false
 * result has to be passed up at once, before the level above commits.
 */
#include "data/CostAccumulators.h"

#include "data/Amount.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "data/activerecord/DatabaseAdapter.h"
#include "data/modWMRDB.h"
#include "data/records/t_service.h"
#include "data/schema/SchemaTables.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"
#include "platform/XDate.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace GlobalModule {

namespace {

const QString kPostWhere = QStringLiteral("GlobalModule.AccumCost");

const QStringList& counterTables()
{
    // The order matters: AccumCost pairs positions 0, 1 and 2 with the vehicle, component and
    // vendor names.
    static const QStringList tables{QStringLiteral("vehiclecounters"), QStringLiteral("partcounters"),
                                    QStringLiteral("vendorcounters")};
    return tables;
}

platform::Database& mainDb()
{
    // A missing database is raised as an exception rather than returned as false, so the functions
    // here have no branch for it.
    if (!Data::MainDB)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB is not set"));
    return *Data::MainDB;
}

// A NULL column reaches a record as a huge sentinel, and an old row may hold
// an amount no field takes: neither is ever summed, in or out.
double amountOf(double v)
{
    return IsPostableAmount(v) ? v : 0;
}

QString yearColumn(int year)
{
    return QStringLiteral("cost_") + QString::number(year);
}

// The years of the table's cost_YYYY columns; nothing when they cannot be read.
std::optional<std::vector<int>> costYears(platform::Database& db, const QString& table)
{
    // Case is ignored because SQL column names ignore it too. The anchors and the four digits keep
    // out name, total and anything longer, such as cost_20245.
    static const QRegularExpression pattern(QStringLiteral("^cost_(\\d{4})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    platform::RecordSet rs = db.fieldSchema(table);
    // Checked before the walk, so that a failed read is not taken for a table without year
    // columns; ensureYearColumn would then try to add a column that may already exist.
    if (db.error())
        return std::nullopt;
    std::vector<int> years;
    for (; !rs.eof(); rs.moveNext()) {
        const QRegularExpressionMatch m = pattern.match(rs.field(QStringLiteral("ColumnName")).toString());
        if (m.hasMatch())
            years.push_back(m.captured(1).toInt());
    }
    return years;
}

bool hasYear(const std::vector<int>& years, int year)
{
    for (int y : years)
        if (y == year)
            return true;
    return false;
}

// The three tables keep the same year columns, so a chart of any of them
// and a later posting to any of them find the year.
bool ensureYearColumn(platform::Database& db, int year)
{
    for (const QString& table : counterTables()) {
        const std::optional<std::vector<int>> years = costYears(db, table);
        if (!years) {
            modWMRDB::DisplayDatabaseError(false, kPostWhere);
            return false;
        }
        // Each table is tested for itself, since adding a column that exists is an error. If only
        // two tables have the year, just the third is altered.
        if (hasYear(*years, year))
            continue;
        db.sqlExecute(SchemaTables::costYearColumnAddSql(table, yearColumn(year)));
        if (db.error()) {
            modWMRDB::DisplayDatabaseError(false, kPostWhere);
            return false;
        }
    }
    return true;
}

// The database error box for a transaction that could not be opened or written.
bool reportTransactionFailure(const Data::Transaction& tx, const QString& where)
{
    // Reads the error from the transaction object, and returns false so that callers can chain it
    // after a commit with ||.
    modWMRDB::ShowDatabaseError(tx.errorCode(), tx.errorMessage(), false, where, GlobalModule::dbshellpath);
    return false;
}

// How a row creation tells of a transaction it could not open.
enum class BeginFailure { Message, ErrorBox, Silent };

// The zero row: name, every year column and total. When its own transaction
// cannot be opened the row is still made, inside the caller's.
bool initCounterRow(const QString& table, const QString& name, const QString& where, BeginFailure told)
{
    platform::Database& db = mainDb();
    Data::Transaction tx;
    if (!tx.begun() && told == BeginFailure::Message)
        platform::dialogs().msgBox(QStringLiteral("Begin transaction error: ") + tx.errorMessage()
                                   + QStringLiteral("\n") + where);
    else if (!tx.begun() && told == BeginFailure::ErrorBox)
        reportTransactionFailure(tx, where);
    // Read from the table each time, so a column that ensureYearColumn added a moment ago also
    // starts at 0 in the new row.
    const std::optional<std::vector<int>> years = costYears(db, table);
    if (!years) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    std::vector<std::pair<QString, QVariant>> values;
    values.emplace_back(QStringLiteral("name"), name);
    for (int y : *years)
        values.emplace_back(yearColumn(y), 0);
    values.emplace_back(QStringLiteral("total"), 0);
    db.insertRecord(table, values);
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    // Without a transaction of its own there is nothing to commit here, and the insert has already
    // been checked, so the result is true.
    return !tx.begun() || tx.commit() || reportTransactionFailure(tx, where);
}

} // namespace

ServiceCost ServiceCost::FromRecord(const Data::t_service& s)
{
    // Every amount passes the same filter whether the record is the old or the new side of a
    // change, so one that was left out going in is left out coming out as well.
    ServiceCost c;
    c.amount = amountOf(s.dcost);
    c.labor = amountOf(s.dcost_labor);
    c.parts = amountOf(s.dcost_parts);
    c.shop = amountOf(s.dcost_shop_supplies);
    c.discount = amountOf(s.dcost_disc);
    c.tax = amountOf(s.dcost_tax);
    c.vehicle = s.svehicle;
    c.date = s.sserv_comp_date;
    c.component = s.scomponent;
    c.vendor = s.sserv_vendor;
    return c;
}

QString CounterTableName(const QString& table)
{
    // Returns the list's own spelling, not the caller's: AccumCost puts it into SQL text and
    // compares it case-sensitively to choose the Init function.
    for (const QString& t : counterTables())
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return t;
    return QString();
}

int NewestCostYear(const QString& table)
{
    // The starting value is also the answer for an unknown table or a failed read, and neither
    // shows a message.
    int newest = kLastCreatedCostYear;
    const QString t = CounterTableName(table);
    if (t.isEmpty())
        return newest;
    if (const std::optional<std::vector<int>> years = costYears(mainDb(), t))
        for (int y : *years)
            newest = std::max(newest, y);
    return newest;
}

bool PostServiceChange(const std::optional<ServiceCost>& before, const std::optional<ServiceCost>& after)
{
    // Taking the same amounts out and in again could only add rounding noise.
    if (before && after && *before == *after)
        return true;
    Data::Transaction tx;
    if (!tx.begun())
        return reportTransactionFailure(tx, kPostWhere);
    // With the same names and year, a cost going from 100 to 120 posts -100 and then 120, a net
    // 20. If the vehicle changed, the old one's row loses 100 and the new one's gains 120.
    if (before) {
        const ServiceCost& b = *before;
        if (!AccumCost(-b.amount, b.vehicle, b.date, b.component, b.vendor, -b.labor, -b.parts, -b.shop,
                       -b.discount, -b.tax))
            return false;
    }
    if (after) {
        const ServiceCost& a = *after;
        if (!AccumCost(a.amount, a.vehicle, a.date, a.component, a.vendor, a.labor, a.parts, a.shop, a.discount,
                       a.tax))
            return false;
    }
    return tx.commit() || reportTransactionFailure(tx, kPostWhere);
}

bool AccumCost(double amount, const QString& vehicle, const QString& date, const QString& component,
               const QString& vendor, double labor, double parts, double shop, double discount, double tax)
{
    Data::Transaction tx;
    if (!tx.begun())
        return reportTransactionFailure(tx, kPostWhere);
    const QString names[3] = {vehicle, component, vendor};
    const std::pair<const char*, double> parts6[6] = {
        {"", amount}, {"_labor", labor}, {"_parts", parts}, {"_shop", shop}, {"_tax", tax}, {"_disc", discount},
    };
    // Groups 1-6 go under each table's own name, groups 7-12 under "total".
    for (bool grandTotal : {false, true}) {
        for (const auto& [suffix, value] : parts6) {
            // A service without a vendor skips six of the 36 postings but still counts in the
            // "total" rows of vendorcounters.
            for (int i = 0; i < 3; ++i) {
                // A suffix on an empty name would make a row of the suffix alone.
                if (!grandTotal && names[i].isEmpty())
                    continue;
                // Labor of 50 for vehicle "Bus" goes to row "Bus_labor" of vehiclecounters, and to
                // "total_labor" in each of the three tables.
                const QString row = (grandTotal ? QStringLiteral("total") : names[i]) + QLatin1String(suffix);
                if (!AccumCost(value, row, date, counterTables().at(i)))
                    return false;
            }
        }
    }
    return tx.commit() || reportTransactionFailure(tx, kPostWhere);
}

bool AccumCost(double amount, const QString& name, const QString& date, const QString& table)
{
    // Returns true because a skipped amount is no failure; false would stop the service's
    // remaining postings.
    if (!IsPostableAmount(amount)) {
        platform::systemLog().warning(QStringLiteral("GlobalModule.AccumCost amount not posted for ") + name);
        return true;
    }
    // Leaving here creates no row, so a service without a discount makes no "_disc" row. An empty
    // date keeps the amount out of total too, unlike a date that cannot be parsed.
    if (amount == 0 || name.isEmpty() || date.isEmpty())
        return true;
    const QString counterTable = CounterTableName(table);
    if (counterTable.isEmpty()) {
        platform::systemLog().warning(QStringLiteral("GlobalModule.AccumCost not a counter table: ") + table);
        return false;
    }

    platform::Database& db = mainDb();
    Data::Transaction tx;
    if (!tx.begun())
        return reportTransactionFailure(tx, kPostWhere);

    // Only total takes a date before the first year column or one that does
    // not read as a date.
    QString column;
    platform::XDate day;
    // The column stays empty for 1999, is cost_2025 for 2025 without a look at the schema, and for
    // 2026 is first ensured in all three tables.
    if (platform::ParseDate(date, day) && day.year() >= kFirstCostYear) {
        if (day.year() > kLastCreatedCostYear && !ensureYearColumn(db, day.year()))
            return false;
        column = yearColumn(day.year());
    }

    // A table name cannot be a bound parameter, so the one from the fixed list is spliced in; the
    // row name is bound, so quotes in it stay plain text.
    auto count = db.prepare(QStringLiteral("SELECT count(*) FROM '") + counterTable
                            + QStringLiteral("' WHERE name = ? "));
    platform::RecordSet rs;
    if (count) {
        count->bindText(0, name);
        rs = count->select();
    }
    // Must come before the count is read: after a failed prepare the record set is still empty.
    if (db.error() || !count) {
        modWMRDB::DisplayDatabaseError(false, kPostWhere);
        return false;
    }
    // An UPDATE that matches no row succeeds without changing anything, so the amount would be
    // lost silently if the row were not made first.
    if (rs.column(0).toInt64() == 0) {
        const bool made = counterTable == QLatin1String("partcounters")      ? InitPartCnt(name)
                          : counterTable == QLatin1String("vehiclecounters") ? InitVehicleCnt(name)
                                                                             : InitVendorCnt(name);
        if (!made)
            return false;
    }

    // In SQL, NULL plus a number is NULL, so without ifnull a column holding NULL would never take
    // up an amount.
    QString sql = QStringLiteral("UPDATE '") + counterTable + QStringLiteral("' SET ");
    if (!column.isEmpty())
        sql += column + QStringLiteral(" = ifnull(") + column + QStringLiteral(", 0) + ?, ");
    sql += QStringLiteral("total = ifnull(total, 0) + ? WHERE name = ?");
    auto update = db.prepare(sql);
    if (update) {
        // The number of placeholders varies: amount, amount, name with a year column, but only
        // amount, name without one. The running position keeps the binds in step with the text
        // built above.
        int pos = 0;
        if (!column.isEmpty())
            update->bindDouble(pos++, amount);
        update->bindDouble(pos++, amount);
        update->bindText(pos, name);
        update->execute();
    }
    if (db.error() || !update) {
        modWMRDB::DisplayDatabaseError(false, kPostWhere);
        return false;
    }
    return tx.commit() || reportTransactionFailure(tx, kPostWhere);
}

// The three Init functions differ in their table, the place named in messages and how a failed
// begin is told.
bool InitPartCnt(const QString& name)
{
    return initCounterRow(QStringLiteral("partcounters"), name, QStringLiteral("GlobalModule.InitPartCnt"),
                          BeginFailure::Message);
}

bool InitVehicleCnt(const QString& name)
{
    return initCounterRow(QStringLiteral("vehiclecounters"), name, QStringLiteral("GlobalModule.InitVehicleCnt"),
                          BeginFailure::ErrorBox);
}

// Silent covers only the failed begin; a failed column read or insert still shows the error box.
bool InitVendorCnt(const QString& name)
{
    return initCounterRow(QStringLiteral("vendorcounters"), name, QStringLiteral("GlobalModule.InitVendorCnt"),
                          BeginFailure::Silent);
}

} // namespace GlobalModule
