/*
 * Keeps totals of cost, quantity and distance per vehicle and year in the fuel and DEF counter
 * tables, one row holding twelve months and a year total for each amount. Single changes go
 * through AccumCost or AccumDistance to post, which makes a missing row and adds to it. Rebuild
 * instead sums a whole list of postings and rewrites the table only when SameSums finds a
 * difference. Both ways use the same key, a four-digit year followed by the vehicle, and leave out
 * postings with a cost of 0 or no month, so these rules have to change together.
 */
#include "data/records/MonthlyCounters.h"

#include "data/Data.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "data/schema/SchemaTables.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/XDate.h"

#include <QStringList>

#include <cmath>

namespace MonthlyCounters {

namespace {

// The order is that of cost, units and distance in insertRow, readCounters and post, which match
// values to columns by position alone.
const char* const kKinds[] = {"cost", "gal", "dis"};

// Index 0 to 11 is a month and 12 the year total: column("gal", 2) gives "gal_03" and
// column("gal", 12) gives "gal_total".
QString column(const char* kind, int index)
{
    return index == 12 ? QLatin1String(kind) + QStringLiteral("_total")
                       : QLatin1String(kind) + QStringLiteral("_%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

// Every column after the key, in table order.
const QStringList& valueColumns()
{
    // Built on the first call and kept: 3 kinds of 13 columns, 39 names from cost_01 to dis_total.
    static const QStringList columns = [] {
        QStringList out;
        for (const char* kind : kKinds)
            for (int i = 0; i <= 12; ++i)
                out << column(kind, i);
        return out;
    }();
    return columns;
}

// The statement has 40 placeholders, the key and then the 39 values, in the order insertRow binds
// them.
QString insertSql(const CounterTable& t)
{
    QString sql = QStringLiteral("INSERT INTO ") + t.table + QStringLiteral(" (year_vehicle,")
        + valueColumns().join(QLatin1Char(',')) + QStringLiteral(") VALUES (?");
    for (qsizetype i = 0; i < valueColumns().size(); ++i)
        sql += QStringLiteral(",?");
    return sql + QLatin1Char(')');
}

// The three message boxes of a failed step: the table's own text, the
// database's message and the routine.
void showFailure(const QString& head, const QString& where)
{
    platform::dialogs().msgBox(head + Data::MainDB->errorMessage() + QStringLiteral("\n") + where);
}

// Reports nothing itself: the caller shows the box, or, as Rebuild does for its zero row, tries
// another way first.
bool insertRow(const CounterTable& t, const QString& key, const Sums& sums)
{
    platform::Database& db = *Data::MainDB;
    platform::PreparedStatement* st = db.prepareCached(insertSql(t), true);
    if (!st)
        return false;
    // Parameters count from 0 here, so the key takes 0 and the values 1 to 39.
    st->bindText(0, key);
    int pos = 1;
    for (const auto* values : {&sums.cost, &sums.units, &sums.distance})
        for (double v : *values)
            st->bindDouble(pos++, v);
    st->execute();
    return !db.error();
}

// One statement on the row of `key`, its one parameter; its rows when asked
// for. False after the database's box naming the posting.
bool onRow(const CounterTable& t, const QString& sql, const QString& key, platform::RecordSet* rows = nullptr)
{
    platform::Database& db = *Data::MainDB;
    auto st = db.prepare(sql);
    if (st) {
        st->bindText(0, key);
        if (rows)
            *rows = st->select();
        else
            st->execute();
    }
    if (!st || db.error()) {
        // No rollback is asked for, since a Transaction open in the caller undoes its own part
        // when it goes out of scope.
        modWMRDB::DisplayDatabaseError(false, t.accumWhere);
        return false;
    }
    return true;
}

} // namespace

const CounterTable& Fuel()
{
    static const CounterTable t{QStringLiteral("Fuelcounters_DBT"), QStringLiteral("ccFuel_Data.CreateTableCountFuel"),
                                QStringLiteral("ccFuel_Data.InitFuelCnt"), QStringLiteral("ccFuel_Data.AccumFuelCost"),
                                QStringLiteral("Could not remove Fuelcounters table: ")};
    return t;
}

const CounterTable& DEF()
{
    static const CounterTable t{QStringLiteral("DEFcounters_DBT"), QStringLiteral("ccDEF_DEF.CreateTableCountDEF"),
                                QStringLiteral("ccDEF_DEF.InitDEFCnt"), QStringLiteral("ccDEF_DEF.AccumDEFCost"),
                                QStringLiteral("Could not remove DEFcounters table: ")};
    return t;
}

// A distance equal to the whole odometer reading, which is what subtracting a previous reading of
// 0 gives, counts as 0: 12000 at odometer 12000 gives 0, while 310 at 12310 stays 310.
double CountedDistance(double distance, double odometer)
{
    return distance != odometer ? distance : 0;
}

// An empty date means the current month; a date that cannot be read gives no month, which the
// counters then pass over.
std::optional<Month> YearMonth(const QString& date)
{
    if (date.isEmpty()) {
        const platform::XDate today = platform::XDate::today();
        return std::make_pair(today.year(), today.month());
    }
    // The short dates the date picker writes ("3/14/2024") are read here;
    // anything else as a date typed by a user.
    int part[3] = {0, 0, 0};
    // The digits of each part are counted as well as its value, so that an empty part or a
    // two-digit year is not taken for a short date.
    int digits[3] = {0, 0, 0};
    int k = 0;
    // Ten characters are the longest short date, as in "12/28/2024".
    bool plain = date.size() <= 10;
    // "3/14/2024" ends with part 3, 14, 2024 and digits 1, 2, 4. A fifth digit in a part, a third
    // slash or a slash with no digit before it ends the quick reading.
    for (qsizetype i = 0; plain && i < date.size(); ++i) {
        const QChar c = date[i];
        if (c == QLatin1Char('/') && k < 2 && digits[k] > 0)
            ++k;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits[k] < 4)
            part[k] = part[k] * 10 + (c.unicode() - '0'), ++digits[k];
        else
            plain = false;
    }
    // Month comes first. Days up to 28 exist in every month and need no calendar check; 29 to 31
    // are left to the parser, so "2/30/2024" is not accepted here.
    if (plain && k == 2 && digits[0] <= 2 && digits[1] <= 2 && digits[2] == 4 && part[2] >= 1 && part[0] >= 1
        && part[0] <= 12 && part[1] >= 1 && part[1] <= 28)
        return std::make_pair(part[2], part[0]);
    const std::optional<platform::XDate> d = platform::XDate::parse(date);
    if (!d)
        return std::nullopt;
    return std::make_pair(d->year(), d->month());
}

namespace {
// The month given to undated fills, set by the first one and shared by later ones until
// ForgetFillMonth.
std::optional<Month> s_undatedFillMonth;

// Four digits, so a key's year is its first four characters whatever the
// year ("0224" typed for 2024 included).
QString yearText(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}
}

// Undated fills keep one month between them even when the calendar month changes meanwhile; dated
// ones do not touch the kept value.
std::optional<Month> FillMonth(const QString& date)
{
    if (!date.isEmpty())
        return YearMonth(date);
    if (!s_undatedFillMonth)
        s_undatedFillMonth = YearMonth(date);
    return s_undatedFillMonth;
}

// After this the next undated fill takes the month of the day on which it is asked for.
void ForgetFillMonth()
{
    s_undatedFillMonth.reset();
}

// Sums in memory what posting one by one would add to the table. A negative cost counts; only
// exactly 0 is left out.
std::map<QString, Sums> SumPostings(const std::vector<Posting>& postings)
{
    std::map<QString, Sums> out;
    for (const Posting& p : postings) {
        if (p.cost == 0)
            continue;
        const std::optional<Month>& ym = p.month;
        if (!ym)
            continue;
        // A March 2024 posting for "Truck" goes to the key "2024Truck", into index 2 for the month
        // and 12 for the year.
        Sums& s = out[yearText(ym->first) + p.vehicle];
        const int m = ym->second - 1;
        s.cost[m] += p.cost;
        s.cost[12] += p.cost;
        s.units[m] += p.units;
        s.units[12] += p.units;
        s.distance[m] += p.distance;
        s.distance[12] += p.distance;
    }
    return out;
}

namespace {

// A failed read gives no map at all, while an empty table gives an empty map. The condition text
// must start with its own space, as it is joined straight to the table name.
std::optional<std::map<QString, Sums>> readCounters(const CounterTable& t, const QString& where,
                                                     const QStringList& binds)
{
    platform::Database& db = *Data::MainDB;
    std::map<QString, Sums> out;
    platform::RowReader r(db,
                          QStringLiteral("SELECT year_vehicle,") + valueColumns().join(QLatin1Char(','))
                              + QStringLiteral(" FROM ") + t.table + where,
                          binds);
    while (r.next()) {
        // Column 0 is the key, 1 to 13 are cost, 14 to 26 quantity and 27 to 39 distance, as
        // valueColumns lists them.
        Sums& s = out[r.text(0)];
        for (int i = 0; i < 13; ++i) {
            s.cost[size_t(i)] = r.real(1 + i);
            s.units[size_t(i)] = r.real(14 + i);
            s.distance[size_t(i)] = r.real(27 + i);
        }
    }
    // Looked at after the loop, so that a read broken off by an error is not taken for the full
    // set of rows.
    if (db.error())
        return std::nullopt;
    return out;
}

} // namespace

std::optional<std::map<QString, Sums>> ReadCounters(const CounterTable& t)
{
    return readCounters(t, QString(), {});
}

// The result can hold rows of other vehicles, so the caller still has to compare names: a name
// with characters outside printable ASCII reads the whole table, and otherwise rows whose key has
// such characters come along.
std::optional<std::map<QString, Sums>> ReadCounters(const CounterTable& t, const QString& vehicle)
{
    // NOCASE folds A to Z alone: a name with any other letter is matched
    // by the caller among every row.
    for (const QChar c : vehicle)
        if (c < QLatin1Char(' ') || c > QLatin1Char('~'))
            return ReadCounters(t);
    // substr counts from 1, so position 5 is the first character after the year: "2024Truck" gives
    // "Truck", which also matches "truck".
    return readCounters(t,
                        QStringLiteral(" WHERE substr(year_vehicle, 5) = ? COLLATE NOCASE "
                                       "OR year_vehicle GLOB '*[^ -~]*'"),
                        {vehicle});
}

// Loses every stored counter when the drop succeeds. The new table is empty; its zero row comes
// from InitCnt.
bool CreateTableCount(const CounterTable& t)
{
    platform::Database& db = *Data::MainDB;
    {
        // The drop has a guard of its own, which ends with this block, so that a failed drop is
        // over before the create begins.
        Data::Transaction tx;
        db.sqlExecute(QStringLiteral("Drop table if exists ") + t.table + QLatin1Char(' '));
        if (db.error()) {
            // The create is still tried: a table that could not be dropped
            // makes it fail with its own message.
            showFailure(t.removeText, t.createWhere);
        } else if (!tx.commit()) {
            tx.ShowError(t.createWhere);
            return false;
        }
    }
    Data::Transaction tx;
    db.sqlExecute(SchemaTables::monthlyCounterCreateSql(t.table));
    if (db.error()) {
        showFailure(QStringLiteral("Could not create ") + t.table + QStringLiteral(" table: "), t.createWhere);
        return false;
    }
    if (!tx.commit()) {
        tx.ShowError(t.createWhere);
        return false;
    }
    return true;
}

// The year "0000" makes the table afresh before adding its row, so it must be passed only when all
// counters may go. Any other year just adds a row of zeros: "2024" and "Truck" give the key
// "2024Truck".
bool InitCnt(const CounterTable& t, const QString& year, const QString& vehicle)
{
    if (year == QLatin1String("0000") && !CreateTableCount(t))
        return false;
    Data::Transaction tx;
    if (!tx.begun()) {
        platform::dialogs().msgBox(QStringLiteral("Begin transaction error: ") + tx.errorMessage() + QStringLiteral("\n")
                                   + t.initWhere);
        return false;
    }
    if (!insertRow(t, year + vehicle, Sums())) {
        modWMRDB::DisplayDatabaseError(false, t.initWhere);
        return false;
    }
    if (!tx.commit()) {
        tx.ShowError(t.initWhere);
        return false;
    }
    return true;
}

namespace {

// Adds the posting's three amounts to its month and year, whatever its cost.
bool post(const CounterTable& t, const Posting& p)
{
    // A date the counters cannot place counts nowhere; the forms refuse one.
    const std::optional<Month>& ym = p.month;
    // Counted as success, so that the caller can go on with its own save.
    if (!ym)
        return true;
    platform::Database& db = *Data::MainDB;
    const QString key = yearText(ym->first) + p.vehicle;
    const int m = ym->second - 1;

    Data::Transaction tx;
    if (!tx.begun()) {
        tx.ShowError(t.accumWhere);
        return false;
    }
    // The update below would change no row, without an error, if the key were missing; the row is
    // therefore counted first and made with zeros when there is none.
    platform::RecordSet rs;
    if (!onRow(t, QStringLiteral("SELECT count(*) FROM ") + t.table + QStringLiteral(" WHERE year_vehicle = ? "), key, &rs))
        return false;
    if (rs.column(0).toInt64() <= 0 && !InitCnt(t, yearText(ym->first), p.vehicle))
        return false;

    QString sql = QStringLiteral("UPDATE ") + t.table + QStringLiteral(" SET ");
    QStringList sets;
    // Each kind sets its month and then its total. For March the first two are "cost_03 =
    // round(cost_03 + ?, 6)" and the same for cost_total.
    for (const char* kind : kKinds)
        for (int i : {m, 12})
            // Rounded past the cent: a fill taken out leaves its month at 0
            // exactly, not at what binary fractions leave.
            sets << column(kind, i) + QStringLiteral(" = round(") + column(kind, i) + QStringLiteral(" + ?, 6)");
    sql += sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE year_vehicle = ?");
    auto update = db.prepare(sql);
    if (update) {
        int pos = 0;
        // Each amount appears twice, for the month and for the total, in the order of the SET
        // list; pos then stands at 6, the place of the key.
        for (double v : {p.cost, p.cost, p.units, p.units, p.distance, p.distance})
            update->bindDouble(pos++, v);
        update->bindText(pos, key);
        update->execute();
    }
    if (!update || db.error()) {
        modWMRDB::DisplayDatabaseError(false, t.accumWhere);
        return false;
    }
    if (!tx.commit()) {
        tx.ShowError(t.accumWhere);
        return false;
    }
    return true;
}

// The zero row carries the filter text of a rebuild in place of a vehicle, and holds no amounts.
bool isZeroRow(const QString& key)
{
    return key.startsWith(QLatin1String("0000"));
}

} // namespace

// Skips a cost of 0 just as SumPostings does, so that single postings and a rebuild reach the same
// sums. Negative amounts take an earlier posting out again.
bool AccumCost(const CounterTable& t, const Posting& p)
{
    if (p.cost == 0)
        return true;
    return post(t, p);
}

bool AccumDistance(const CounterTable& t, double cost, double delta, const std::optional<Month>& month,
                   const QString& vehicle)
{
    // A fill with a cost of 0 counts nowhere, its distance neither.
    if (cost == 0 || delta == 0)
        return true;
    // Goes to post directly with cost and units at 0, because AccumCost would drop a posting
    // without a cost.
    return post(t, {0, 0, delta, month, vehicle});
}

// Gives the row a posting belongs to, or an empty key when it has no month, which DropEmptied
// takes as nothing to do.
QString Key(const Posting& p)
{
    return p.month ? yearText(p.month->first) + p.vehicle : QString();
}

// Removes the row of a vehicle and year once nothing is counted in it. stillCounted answers
// whether postings remain for it, or gives no value when that check failed.
bool DropEmptied(const CounterTable& t, const QString& key, const std::function<std::optional<bool>()>& stillCounted)
{
    if (key.isEmpty())
        return true;
    // join puts the test between the names only, so the last column, dis_total, needs its own.
    // Testing for exactly 0 relies on the rounding in post.
    static const QString allZero = valueColumns().join(QStringLiteral(" = 0 AND ")) + QStringLiteral(" = 0");
    platform::RecordSet rs;
    if (!onRow(t, QStringLiteral("SELECT count(*) FROM ") + t.table + QStringLiteral(" WHERE year_vehicle = ? AND ") + allZero,
               key, &rs))
        return false;
    if (rs.column(0).toInt64() <= 0)
        return true;
    // Zeros alone do not prove the row unused: costs of 20 and -20 cancel while both postings
    // remain. The question is put only for a row of zeros.
    const std::optional<bool> counted = stillCounted();
    if (!counted) {
        modWMRDB::DisplayDatabaseError(false, t.accumWhere);
        return false;
    }
    if (*counted)
        return true;
    Data::Transaction tx;
    if (!tx.begun()) {
        tx.ShowError(t.accumWhere);
        return false;
    }
    if (!onRow(t, QStringLiteral("DELETE FROM ") + t.table + QStringLiteral(" WHERE year_vehicle = ?"), key))
        return false;
    if (!tx.commit()) {
        tx.ShowError(t.accumWhere);
        return false;
    }
    return true;
}

// Walks both maps together, which works because each is sorted by key. Zero rows are passed over
// on both sides, so a different filter text alone does not make the sums differ.
bool SameSums(const std::map<QString, Sums>& a, const std::map<QString, Sums>& b)
{
    auto next = [](const std::map<QString, Sums>& m, std::map<QString, Sums>::const_iterator i) {
        while (i != m.end() && isZeroRow(i->first))
            ++i;
        return i;
    };
    auto i = next(a, a.begin());
    auto j = next(b, b.begin());
    // Sums posted one by one and taken out again differ from a fresh sum in
    // their last bits only.
    auto close = [](const std::array<double, 13>& x, const std::array<double, 13>& y) {
        for (size_t k = 0; k < x.size(); ++k)
            if (std::abs(x[k] - y[k]) > 0.005)
                return false;
        return true;
    };
    // With the limit of 0.005, stored 10.004 equals a fresh 10, while 10.01 does not.
    for (; i != a.end() && j != b.end(); i = next(a, ++i), j = next(b, ++j)) {
        if (i->first != j->first || !close(i->second.cost, j->second.cost) || !close(i->second.units, j->second.units)
            || !close(i->second.distance, j->second.distance))
            return false;
    }
    // A row left over on either side means the sets of keys differ.
    return i == a.end() && j == b.end();
}

// Replaces the table's content with the sums of the given postings, which must be the complete
// list: rows for other keys are removed.
bool Rebuild(const CounterTable& t, const QString& filterText, const std::vector<Posting>& postings)
{
    std::map<QString, Sums> wanted = SumPostings(postings);
    // The zero row of the rebuild; a posting never has the year "0000".
    wanted.emplace(QStringLiteral("0000") + filterText, Sums());
    // A refill that finds the table as it would leave it writes nothing: the
    // file is not written (nor synced) for a list that did not change.
    if (std::optional<std::map<QString, Sums>> stored = ReadCounters(t); stored && SameSums(*stored, wanted))
        return true;

    // Spans the emptying, the zero row and the sums, each of which comes before the final commit.
    Data::Transaction tx;
    if (!tx.begun()) {
        tx.ShowError(t.initWhere);
        return false;
    }
    // Emptying the table leaves what dropping and making it again would, for
    // much less work; a table that cannot be emptied is made afresh.
    platform::Database& db = *Data::MainDB;
    // Tells whether the quick way worked; a failure in it shows no message, since InitCnt is tried
    // next.
    bool emptied = false;
    {
        Data::Transaction empty;
        db.sqlExecute(QStringLiteral("DELETE FROM ") + t.table);
        emptied = !db.error() && empty.commit();
    }
    if (emptied) {
        Data::Transaction zero;
        // The zero row is part of the test: if it cannot be written, the table is made afresh as
        // well.
        emptied = insertRow(t, QStringLiteral("0000") + filterText, Sums()) && zero.commit();
    }
    // With "0000" InitCnt drops and creates the table and writes the zero row, so both ways arrive
    // at the same state here.
    if (!emptied && !InitCnt(t, QStringLiteral("0000"), filterText))
        return false;
    for (const auto& [key, sums] : wanted) {
        // The zero row is already stored by now, and inserting it again would repeat its key.
        if (key == QStringLiteral("0000") + filterText)
            continue;
        if (!insertRow(t, key, sums)) {
            modWMRDB::DisplayDatabaseError(false, t.accumWhere);
            return false;
        }
    }
    if (!tx.commit()) {
        tx.ShowError(t.accumWhere);
        return false;
    }
    return true;
}

} // namespace MonthlyCounters
