/*
 * Reads, writes and deletes CGFee rows through the shared main database. Loading selects by the
 * campground column, while writing and deleting find a row by cg_item, the trimmed campground name
 * joined to the site type. The write first counts the rows under that key to choose between UPDATE
 * and INSERT, then runs the statement in a transaction. Both seasons share one row, so a write
 * names only the columns of the season it was given. Failed reads are kept apart from empty
 * results, and the public functions report them.
 */
#include "pages/campgrounds/CampgroundFeeRecords.h"

#include "data/Data.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "pages/campgrounds/CampgroundRecords.h"
#include "platform/Database.h"
#include "platform/Seams.h"

#include <QStringList>

namespace CampgroundFeeRecords {

namespace {

// The order matters: position i here is position i in Rates and RateTexts, and also the
// placeholder number when a season is written.
const char* const kPeriods[] = {"daily", "weekly", "monthly", "seasonal", "annual"};

// For "ps" this gives ps_daily, ps_weekly, ps_monthly, ps_seasonal, ps_annual.
QStringList seasonColumns(const QString& season)
{
    QStringList columns;
    for (const char* period : kPeriods)
        columns << season + QLatin1Char('_') + QLatin1String(period);
    return columns;
}

// Runs a read of the row keyed `key`: whether it gives a row, or for a
// count whether the count is above 0; nothing when it fails.
std::optional<bool> readRow(const QString& sql, const QString& key, bool counts = false)
{
    platform::Database& db = *Data::MainDB;
    platform::RecordSet rs;
    if (auto st = db.prepare(sql)) {
        st->bindText(0, key);
        rs = st->select();
    }
    // Tested before the record set is looked at, since after a failed prepare rs is still the
    // empty one and would pass for "no such row".
    if (db.error())
        return std::nullopt;
    if (counts)
        return !rs.eof() && rs.column(0).toInt64() > 0;
    return !rs.eof();
}

} // namespace

std::optional<std::vector<FeeRecord>> CGFeeLoad(const QString& campground)
{
    platform::Database& db = *Data::MainDB;
    platform::RecordSet rs;
    if (auto st = db.prepare(QStringLiteral("SELECT * FROM CGFee WHERE campground = ? "))) {
        st->bindText(0, campground);
        rs = st->select();
    }
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(true, QStringLiteral("CampgroundContainerControl.PopFee"));
        return std::nullopt;
    }
    const QStringList prime = seasonColumns(QStringLiteral("ps"));
    const QStringList off = seasonColumns(QStringLiteral("os"));
    std::vector<FeeRecord> records;
    for (; !rs.eof(); rs.moveNext()) {
        FeeRecord r;
        r.siteType = rs.field(QStringLiteral("site_type")).toString();
        r.flag = rs.field(QStringLiteral("flag")).toString();
        r.modTime = rs.field(QStringLiteral("mod_time")).toString();
        for (int i = 0; i < 5; ++i) {
            const platform::DbValue p = rs.field(prime.at(i));
            const platform::DbValue o = rs.field(off.at(i));
            // A NULL column leaves the rate without a value, which keeps "no rate" distinct from a
            // stored 0.
            if (!p.isNull())
                r.prime[std::size_t(i)] = p.toDouble();
            if (!o.isNull())
                r.off[std::size_t(i)] = o.toDouble();
            // The text is kept beside the converted number, so that a caller can hand it back to
            // CGFeeUpdate and have it stored unchanged.
            if (p.kind() == platform::DbValue::Kind::Text)
                r.primeTexts[std::size_t(i)] = p.toString();
            if (o.kind() == platform::DbValue::Kind::Text)
                r.offTexts[std::size_t(i)] = o.toString();
        }
        records.push_back(r);
    }
    return records;
}

bool CGFeeUpdate(const QString& campground, const QString& season, const QString& siteType, const QString& flag,
                 const Rates& rates, const RateTexts& texts)
{
    const QString where = QStringLiteral("CampgroundContainerControl.CGFeeUpdate");
    // The season becomes part of the column names, which cannot be bound as parameters, so any
    // other value stops here before SQL is built from it.
    if (season != QLatin1String("ps") && season != QLatin1String("os")) {
        platform::dialogs().msgBox(QStringLiteral("Invalid parm, CGFeeUpdate"));
        return false;
    }
    const QString name = campground.trimmed();
    if (!CampgroundRecords::CGVerityData(name))
        return false;
    platform::Database& db = *Data::MainDB;
    // Name and site type are joined without a separator: " Oak Park " and "Tent" give "Oak
    // ParkTent". CGFeeDelete must build the key the same way to find the row.
    const QString key = name + siteType;
    const std::optional<bool> stored = readRow(QStringLiteral("SELECT count(*) FROM CGFee WHERE cg_item = ? "), key, true);
    // The second read runs only when the count is above 0, and only its failure matters here, not
    // whether it gives a row.
    if (!stored || (*stored && !readRow(QStringLiteral("SELECT * FROM CGFee WHERE cg_item = ? "), key))) {
        modWMRDB::DisplayDatabaseError(true, where);
        return false;
    }
    Data::Transaction tx(db);
    if (!tx.begun()) {
        tx.ShowError(where);
        return false;
    }
    // Both statements take the same values in the same order: rates at 0 to 4, then site type,
    // flag, key, name and time at 5 to 9. Only the UPDATE has an eleventh placeholder, 10, for its
    // WHERE.
    const QStringList columns = seasonColumns(season);
    // Only this season's rates: the other season's stay as stored, or NULL
    // in a new row.
    auto st = *stored ? db.prepare(QStringLiteral("UPDATE CGFee SET ") + columns.join(QStringLiteral(" = ?, "))
                                   + QStringLiteral(" = ?, site_type = ?, flag = ?, cg_item = ?, campground = ?, "
                                                    "mod_time = ? WHERE cg_item = ?"))
                      : db.prepare(QStringLiteral("INSERT INTO CGFee (") + columns.join(QStringLiteral(", "))
                                   + QStringLiteral(", site_type, flag, cg_item, campground, mod_time) "
                                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    if (st) {
        for (int i = 0; i < 5; ++i) {
            // A text wins over a figure for the same period. With neither, NULL is bound, which
            // clears a rate stored earlier.
            if (texts[std::size_t(i)].isValid())
                st->bindText(i, texts[std::size_t(i)].toString());
            else if (const std::optional<double>& r = rates[std::size_t(i)])
                st->bindDouble(i, *r);
            else
                st->bindNull(i);
        }
        st->bindText(5, siteType);
        st->bindText(6, flag);
        st->bindText(7, key);
        st->bindText(8, name);
        st->bindText(9, CampgroundRecords::NowText());
        if (*stored)
            st->bindText(10, key);
        st->execute();
    }
    return modWMRDB::FinishWrite(tx, where);
}

bool CGFeeDelete(const QString& campground, const QString& siteType)
{
    const QString where = QStringLiteral("CampgroundContainerControl.CGFeeDelete");
    const QString name = campground.trimmed();
    if (!CampgroundRecords::CGVerityData(name))
        return false;
    platform::Database& db = *Data::MainDB;
    const QString key = name + siteType;
    // The row is read first; the delete then takes effect on its own.
    const std::optional<bool> stored = readRow(QStringLiteral("SELECT * FROM CGFee WHERE cg_item = ? "), key);
    if (!stored) {
        modWMRDB::DisplayDatabaseError(true, where);
        return false;
    }
    // Nothing stored under the key counts as success, so deleting a site type that was never saved
    // raises no error.
    if (!*stored)
        return true;
    if (auto st = db.prepare(QStringLiteral("DELETE FROM CGFee WHERE cg_item = ? "))) {
        st->bindText(0, key);
        st->execute();
    }
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(true, where);
        return false;
    }
    return true;
}

} // namespace CampgroundFeeRecords
