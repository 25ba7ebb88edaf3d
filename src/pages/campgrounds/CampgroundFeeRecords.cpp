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

const char* const kPeriods[] = {"daily", "weekly", "monthly", "seasonal", "annual"};

QStringList seasonColumns(const QString& season)
{
    QStringList columns;
    for (const char* period : kPeriods)
        columns << season + QLatin1Char('_') + QLatin1String(period);
    return columns;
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
            if (!p.isNull())
                r.prime[std::size_t(i)] = p.toDouble();
            if (!o.isNull())
                r.off[std::size_t(i)] = o.toDouble();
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
    if (season != QLatin1String("ps") && season != QLatin1String("os")) {
        platform::dialogs().msgBox(QStringLiteral("Invalid parm, CGFeeUpdate"));
        return false;
    }
    const QString name = campground.trimmed();
    if (!CampgroundRecords::CGVerityData(name))
        return false;
    platform::Database& db = *Data::MainDB;
    Data::Transaction tx(db);
    if (!tx.begun()) {
        tx.ShowError(where);
        return false;
    }
    const QStringList columns = seasonColumns(season);
    // One statement inserts the row or, when the campground has one for the
    // site type, rewrites this season's rates only.
    QStringList updates;
    for (const QString& c : columns)
        updates << c + QStringLiteral(" = excluded.") + c;
    auto st = db.prepare(QStringLiteral("INSERT INTO CGFee (cg_item, campground, flag, site_type, ")
                         + columns.join(QStringLiteral(", "))
                         + QStringLiteral(", mod_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                          "ON CONFLICT(cg_item) DO UPDATE SET campground = excluded.campground, "
                                          "flag = excluded.flag, site_type = excluded.site_type, ")
                         + updates.join(QStringLiteral(", ")) + QStringLiteral(", mod_time = excluded.mod_time"));
    if (st) {
        st->bindText(0, name + siteType);
        st->bindText(1, name);
        st->bindText(2, flag);
        st->bindText(3, siteType);
        for (int i = 0; i < 5; ++i) {
            if (texts[std::size_t(i)].isValid())
                st->bindText(4 + i, texts[std::size_t(i)].toString());
            else if (const std::optional<double>& r = rates[std::size_t(i)])
                st->bindDouble(4 + i, *r);
            else
                st->bindNull(4 + i);
        }
        st->bindText(9, CampgroundRecords::NowText());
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
    Data::Transaction tx(db);
    if (!tx.begun()) {
        tx.ShowError(where);
        return false;
    }
    if (auto st = db.prepare(QStringLiteral("DELETE FROM CGFee WHERE cg_item = ? "))) {
        st->bindText(0, name + siteType);
        st->execute();
    }
    return modWMRDB::FinishWrite(tx, where);
}

} // namespace CampgroundFeeRecords
