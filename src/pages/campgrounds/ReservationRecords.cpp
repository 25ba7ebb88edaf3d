/*
 * Reads and writes reservations as column-to-text maps through the CampgroundSubRecords helpers,
 * which get the table and its key from one shared descriptor. The column list drives both
 * directions: a load asks for the columns in that order and a save writes them in it. Failures are
 * shown to the user here, so callers only act on the result. NULL columns travel in a set beside
 * the texts, because a text alone cannot tell NULL from empty.
 */
#include "pages/campgrounds/ReservationRecords.h"

#include "data/Data.h"
#include "data/modWMRDB.h"
#include "pages/campgrounds/CampgroundSubRecords.h"
#include "platform/Database.h"
#include "platform/Seams.h"


namespace ReservationRecords {

namespace {

const QString kUpdate = QStringLiteral("ccCGResv.ResUpdate");
const QString kDelete = QStringLiteral("ccCGResv.ResDelete");
const CampgroundSubRecords::SubTable kTable{QStringLiteral("CGReservations"), QStringLiteral("tfArrivalDate"), true};

platform::Database& db()
{
    return *Data::MainDB;
}

// A column named in the nulls set is written as NULL whatever text the fields hold for it; a
// column missing from the fields is written as an empty text.
CampgroundSubRecords::Values values(const Fields& fields, const QSet<QString>& nulls)
{
    CampgroundSubRecords::Values out;
    for (const QString& column : Columns())
        out.emplace_back(column, nulls.contains(column) ? QVariant() : QVariant(fields.value(column)));
    return out;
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
    if (!CampgroundSubRecords::ListDates(kTable, campground, list)) {
        modWMRDB::DisplayDatabaseError(true, QStringLiteral("ccCGResv.ResPopLB"));
        return false;
    }
    return true;
}

std::optional<Fields> Load(const QString& campground, const QString& arrival, bool* readFailed, QSet<QString>* nulls)
{
    bool failed = false;
    const auto row = CampgroundSubRecords::Find(kTable, Columns(), campground, arrival, &failed);
    // Set on success too, so the caller's flag never keeps an old value.
    if (readFailed)
        *readFailed = failed;
    if (failed) {
        platform::dialogs().msgBox(QStringLiteral("cgreservations table error (PopRes): ") + db().errorMessage()
                                   + QStringLiteral("\nccCGResv.ResPopData"));
        return std::nullopt;
    }
    if (!row)
        return std::nullopt;
    Fields fields;
    for (int c = 0; c < Columns().size(); ++c) {
        // Values are matched to names by position alone, which holds because the lookup was given
        // the same Columns() list.
        const platform::DbValue& value = (*row)[std::size_t(c)];
        fields.insert(Columns().at(c), value.toString());
        // Names are only added: a caller reusing a set must empty it first, or columns of an
        // earlier reservation stay marked as NULL.
        if (nulls && value.isNull())
            nulls->insert(Columns().at(c));
    }
    return fields;
}

Saved Save(const QString& campground, const Fields& fields, const QSet<QString>& nulls)
{
    const QString arrival = fields.value(QStringLiteral("tfArrivalDate"));
    // The count takes the date alone, without the campground, as the date is the key across all of
    // them. It decides between adding and rewriting.
    const qint64 held = CampgroundSubRecords::Count(kTable, arrival);
    if (held < 0) {
        modWMRDB::DisplayDatabaseError(false, kUpdate);
        return Saved::Refused;
    }
    if (held == 0) {
        if (!CampgroundSubRecords::Insert(kTable, campground, values(fields, nulls))) {
            modWMRDB::DisplayDatabaseError(false, kUpdate);
            return Saved::Refused;
        }
        return Saved::Added;
    }
    // The date is held: rewrite this campground's reservation of that date,
    // never another campground's.
    const qint64 changed = CampgroundSubRecords::Update(kTable, campground, arrival, values(fields, nulls));
    if (changed < 0) {
        modWMRDB::DisplayDatabaseError(false, kUpdate);
        return Saved::Refused;
    }
    // The date was counted but no row of this campground has it: with the date held only by
    // another campground, held is 1 and changed is 0, so the save is refused and that other
    // reservation stays as it was.
    if (changed < 1) {
        platform::dialogs().msgBox(QStringLiteral("Error updating cgreservations record=") + kUpdate);
        return Saved::Refused;
    }
    return Saved::Updated;
}

bool Delete(const QString& campground, const QString& arrival)
{
    const auto notFound = [] {
        platform::dialogs().msgBox(QStringLiteral("Could not find CGReservations record in database: ")
                                   + db().errorMessage() + QStringLiteral("\n") + kDelete);
        return false;
    };
    // The reservation is looked up first: a lookup that fails is told as
    // not found, a deletion that fails in the database's own words.
    if (!CampgroundSubRecords::Find(kTable, {kTable.key}, campground, arrival, nullptr))
        return notFound();
    const qint64 deleted = CampgroundSubRecords::Delete(kTable, campground, arrival);
    if (deleted < 0) {
        platform::dialogs().msgBox(db().errorMessage() + QStringLiteral("\n") + kDelete);
        return false;
    }
    // A row found by the lookup but not removed by the deletion is told as not found too.
    if (deleted < 1)
        return notFound();
    return true;
}

} // namespace ReservationRecords
