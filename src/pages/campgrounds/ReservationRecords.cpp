#include "pages/campgrounds/ReservationRecords.h"

#include "data/Data.h"
#include "data/modWMRDB.h"
#include "pages/campgrounds/CampgroundRecords.h"
#include "pages/campgrounds/VisitDates.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"

#include <utility>
#include <vector>

namespace ReservationRecords {

namespace {

const QString kUpdate = QStringLiteral("ccCGResv.ResUpdate");
const QString kDelete = QStringLiteral("ccCGResv.ResDelete");

platform::Database& db()
{
    return *Data::MainDB;
}

} // namespace

const QStringList& Columns()
{
    static const QStringList columns{
        QStringLiteral("pumPayMethod"),  QStringLiteral("pumSiteType"),  QStringLiteral("taNote"),
        QStringLiteral("tfArrivalDate"), QStringLiteral("tfCancelFee"),  QStringLiteral("tfConfirm"),
        QStringLiteral("tfCost"),        QStringLiteral("tfDateResMade"), QStringLiteral("tfDepartDate"),
        QStringLiteral("tfDepositAmt"),  QStringLiteral("tfNights"),     QStringLiteral("tfResPerson"),
        QStringLiteral("tfSitesRes")};
    return columns;
}

bool ListDates(const QString& campground, platform::ListBox& list)
{
    if (!VisitDates::ListArrivalDates(QStringLiteral("CGReservations"), campground, list)) {
        modWMRDB::DisplayDatabaseError(true, QStringLiteral("ccCGResv.ResPopLB"));
        return false;
    }
    return true;
}

std::optional<Fields> Load(const QString& campground, const QString& arrival)
{
    platform::RowReader rs(db(), QStringLiteral("SELECT ") + Columns().join(QStringLiteral(", "))
                                     + QStringLiteral(" FROM CGReservations WHERE campground = ? AND tfArrivalDate = ?"));
    rs.bindText(0, campground);
    rs.bindText(1, arrival);
    const bool found = rs.next();
    if (db().error()) {
        platform::dialogs().msgBox(QStringLiteral("cgreservations table error (PopRes): ") + db().errorMessage()
                                   + QStringLiteral("\nccCGResv.ResPopData"));
        return std::nullopt;
    }
    if (!found)
        return std::nullopt;
    Fields fields;
    for (int c = 0; c < Columns().size(); ++c)
        fields.insert(Columns().at(c), rs.text(c));
    return fields;
}

Saved Save(const QString& campground, const Fields& fields)
{
    const QString arrival = fields.value(QStringLiteral("tfArrivalDate"));
    qint64 held = 0;
    {
        platform::RowReader rs(db(), QStringLiteral("SELECT count(*) FROM cgreservations WHERE tfArrivalDate = ? "));
        rs.bindText(0, arrival);
        if (rs.next())
            held = rs.int64(0);
    }
    if (db().error()) {
        modWMRDB::DisplayDatabaseError(false, kUpdate);
        return Saved::Refused;
    }
    if (held == 0) {
        std::vector<std::pair<QString, QVariant>> values;
        values.emplace_back(QStringLiteral("mod_time"), CampgroundRecords::NowText());
        values.emplace_back(QStringLiteral("campground"), campground);
        for (const QString& column : Columns())
            values.emplace_back(column, fields.value(column));
        db().insertRecord(QStringLiteral("cgreservations"), values);
        if (db().error()) {
            modWMRDB::DisplayDatabaseError(false, kUpdate);
            return Saved::Refused;
        }
        return Saved::Added;
    }
    // The date is held: rewrite this campground's reservation of that date,
    // never another campground's.
    QStringList sets;
    for (const QString& column : Columns())
        sets << column + QStringLiteral(" = ?");
    sets << QStringLiteral("mod_time = ?");
    auto st = db().prepare(QStringLiteral("UPDATE cgreservations SET ") + sets.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE campground = ? AND tfArrivalDate = ?"));
    if (st) {
        int i = 0;
        for (const QString& column : Columns())
            st->bindText(i++, fields.value(column));
        st->bindText(i++, CampgroundRecords::NowText());
        st->bindText(i++, campground);
        st->bindText(i++, arrival);
        st->execute();
    }
    if (db().error()) {
        modWMRDB::DisplayDatabaseError(false, kUpdate);
        return Saved::Refused;
    }
    if (db().changes() < 1) {
        platform::dialogs().msgBox(QStringLiteral("Error updating cgreservations record=") + kUpdate);
        return Saved::Refused;
    }
    return Saved::Updated;
}

bool Delete(const QString& campground, const QString& arrival)
{
    auto st = db().prepare(QStringLiteral("DELETE FROM cgreservations WHERE campground = ? AND tfArrivalDate = ?"));
    if (st) {
        st->bindText(0, campground);
        st->bindText(1, arrival);
        st->execute();
    }
    if (db().error()) {
        platform::dialogs().msgBox(db().errorMessage() + QStringLiteral("\n") + kDelete);
        return false;
    }
    if (db().changes() < 1) {
        platform::dialogs().msgBox(QStringLiteral("Could not find CGReservations record in database: ")
                                   + db().errorMessage() + QStringLiteral("\n") + kDelete);
        return false;
    }
    return true;
}

} // namespace ReservationRecords
