/*
 * Brings the stored chain figures and monthly counters into line with the fills, and keeps a key
 * in the file saying that this was done. Settle recomputes both and commits them together, but
 * does not set the key: RecordSettled does, and Settled tests it. SettleAgainAfterUndatedWrite
 * removes the key again.
 */
#include "pages/fuel/FillCheck.h"

#include "data/AppControl.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"

#include <algorithm>

namespace FillCheck {

namespace {

const QString kSettledKey = QString::fromLatin1(AppControl::kFillsSettledKey);

} // namespace

bool Settled(platform::Database& db)
{
    // Counters the file lost since are made again by settling it.
    return !db.isReadOnly() && !db.refusesWrites() && AppControl::isRecorded(db, kSettledKey)
        && GlobalModule::DoesTableExist(&db, MonthlyCounters::Fuel().table)
        && GlobalModule::DoesTableExist(&db, MonthlyCounters::DEF().table);
}

// A list that could not be read also gives false, so false alone does not prove that every fill is
// dated.
bool HoldsUndated(const std::optional<FuelRecords::FuelList>& fills)
{
    return fills && std::any_of(fills->rows.begin(), fills->rows.end(),
                                [](const FuelRecords::FuelRow& f) { return f.date.trimmed().isEmpty(); });
}

void RecordSettled(platform::Database& db)
{
    if (db.isReadOnly() || db.refusesWrites())
        return;
    if (!AppControl::record(db, kSettledKey))
        platform::systemLog().info(QStringLiteral("FillCheck.RecordSettled ") + db.errorMessage());
}

void SettleAgainAfterUndatedWrite(platform::Database& db, std::initializer_list<QString> dates)
{
    // One blank date is enough: an edit passes the old and the new date, so giving an undated fill
    // its date also removes the key.
    if (std::none_of(dates.begin(), dates.end(), [](const QString& d) { return d.trimmed().isEmpty(); }))
        return;
    if (!AppControl::forget(db, kSettledKey))
        platform::systemLog().info(QStringLiteral("FillCheck.SettleAgainAfterUndatedWrite ") + db.errorMessage());
}

std::vector<MonthlyCounters::Posting> Postings(const std::vector<FuelRecords::FuelRow>& rows)
{
    std::vector<MonthlyCounters::Posting> out;
    out.reserve(rows.size());
    // Counters go by the trimmed vehicle name, and the distance is taken from the row, so the rows
    // must hold their final distances by now.
    for (const FuelRecords::FuelRow& f : rows)
        out.push_back({f.units, f.cost, MonthlyCounters::CountedDistance(f.distance, f.odometer),
                       MonthlyCounters::FillMonth(f.date.trimmed()),
                       f.vehicle.trimmed()});
    return out;
}

bool Settle(const FuelRecords::FillKind& kind, const MonthlyCounters::CounterTable& counters,
            const QString& filterText, std::optional<FuelRecords::FuelList>* read)
{
    // Emptied first, so every early return leaves it empty, including the true one for a file that
    // takes no writes.
    if (read)
        read->reset();
    if (!Data::MainDB)
        return false;
    platform::Database& db = *Data::MainDB;
    if (db.isReadOnly() || db.refusesWrites())
        return true;
    // All vehicles are needed: the counters are rebuilt from these rows, and one vehicle's fills
    // would leave the others out.
    std::optional<FuelRecords::FuelList> all = FuelRecords::ReadFuelList(kind, QStringLiteral("All"), false);
    if (!all)
        return false;
    std::vector<FuelRecords::FuelRow>& rows = all->rows;
    const std::vector<FuelFigures::ChainFigures> chain = FuelFigures::RunChain(FuelRecords::ChainRows(rows));

    Data::Transaction tx;
    if (!tx.begun()) {
        tx.ShowError(kind.listWhere);
        return false;
    }
    // Must run before the loop below, while rows still hold the stored figures to set against the
    // new chain.
    if (!FuelRecords::WriteChain(kind, rows, chain)) {
        modWMRDB::DisplayDatabaseError(false, kind.listWhere);
        return false;
    }
    // chain[i] belongs to rows[i]. Without this copy the counters would be rebuilt from the old
    // distances, and the caller would get outdated figures.
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].previous = chain[i].previous;
        rows[i].distance = chain[i].distance;
        rows[i].mpg = chain[i].mpg;
        rows[i].cpg = chain[i].cpg;
    }
    if (!MonthlyCounters::Rebuild(counters, filterText, Postings(rows)))
        return false;
    if (!tx.commit()) {
        tx.ShowError(kind.listWhere);
        return false;
    }
    // Handed over only after the commit, so the caller never receives figures that were not
    // stored.
    if (read)
        *read = std::move(all);
    return true;
}

} // namespace FillCheck
