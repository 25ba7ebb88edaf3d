#include "pages/campgrounds/BusinessRecords.h"

#include "data/Data.h"
#include "data/modWMRDB.h"
#include "pages/campgrounds/BusinessTags.h"
#include "pages/campgrounds/CampgroundSubRecords.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"

#include <optional>
#include <utility>

namespace BusinessRecords {

namespace {

const QString kUpdate = QStringLiteral("ccCGBuz.BuzUpdate");
// A business's name as listed: one an older file stores as NULL is listed,
// saved and deleted under the empty name it shows.
const QString kName = QStringLiteral("coalesce(item, '')");
// The rows a campground lists; one of them is written under its own stored
// campground text, so two listed rows of one name never change together.
const CampgroundSubRecords::SubTable kListed{QStringLiteral("CGBuz"), kName, true};
const CampgroundSubRecords::SubTable kStored{QStringLiteral("CGBuz"), kName};

platform::Database& db()
{
    return *Data::MainDB;
}

// A business's row from its read row: name, rating, tags and comment as
// stored, and the campground text it is stored under.
void businessCells(platform::ListBox::RowCells& out, const platform::RowReader& rs)
{
    for (int c = 0; c < 4; ++c)
        out.SetText(c, rs.text(c));
    out.SetRowTag(rs.text(4));
}

// Appends the campground's businesses whose tags match; false after a
// database error was shown (the list then empty).
bool fill(const QString& campground, const QString* search, platform::ListBox& list, const QString& where)
{
    {
        platform::ListBox::Appender add(list);
        platform::RowReader rs(db(),
                               QStringLiteral("SELECT item, rate, tag, note, campground FROM CGBuz WHERE ")
                                   + CampgroundSubRecords::CampgroundIs(kListed),
                               CampgroundSubRecords::CampgroundBinds(kListed, campground));
        while (rs.next()) {
            if (search && !BusinessTags::Matches(rs.text(2), *search))
                continue;
            add.Add();
            businessCells(add, rs);
        }
    }
    if (db().error()) {
        const QString message = db().errorMessage();
        list.DeleteAllRows();
        platform::dialogs().msgBox(QStringLiteral("CGBuz table error (BuzPopLB): ") + message + QStringLiteral("\n")
                                   + where);
        return false;
    }
    return true;
}

} // namespace

bool List(const QString& campground, platform::ListBox& list)
{
    if (!fill(campground, nullptr, list, QStringLiteral("ccCGBuz.BuzPopLB")))
        return false;
    list.SetSortedColumn(0);
    list.SetColumnSortDirection(0, 1);
    list.Sort();
    return true;
}

QString ListedUnder(const platform::ListBox& list, int row)
{
    return list.RowTag(row).toString();
}

bool Find(const QString& campground, const QString& search, platform::ListBox& list)
{
    return fill(campground, &search, list, QStringLiteral("ccCGBuz.pbBuzFind.Action"));
}

std::optional<QStringList> AllTagTexts()
{
    QStringList texts;
    {
        platform::RowReader rs(db(), QStringLiteral("SELECT DISTINCT tag FROM CGBuz WHERE tag <> ''"));
        while (rs.next())
            texts << rs.text(0);
    }
    if (db().error()) {
        platform::dialogs().msgBox(QStringLiteral("CGBuz table error (BuzPopLB): ") + db().errorMessage()
                                   + QStringLiteral("\nccCGBuz.BuzPopLB"));
        return std::nullopt;
    }
    return texts;
}

namespace {

// The campground text the business of that name the campground lists is
// stored under: the loaded one's, then the shown name exactly, then another
// letter case. Nothing when none is; `failed` set when the read failed.
std::optional<QString> listedUnder(const QString& campground, const Business& business, bool* failed)
{
    // Found by the two names, never by the joined key, which two pairs of
    // names can share.
    QStringList binds = CampgroundSubRecords::CampgroundBinds(kListed, campground);
    binds << business.name << (business.storedUnder.isEmpty() ? campground : business.storedUnder) << campground;
    std::optional<QString> found;
    {
        platform::RowReader rs(db(),
                               QStringLiteral("SELECT campground FROM CGBuz WHERE ")
                                   + CampgroundSubRecords::CampgroundIs(kListed)
                                   + QStringLiteral(" AND ") + kName
                                   + QStringLiteral(" = ? ORDER BY campground = ? DESC, campground = ? DESC LIMIT 1"),
                               binds);
        if (rs.next())
            found = rs.text(0);
    }
    *failed = db().error();
    return *failed ? std::nullopt : found;
}

} // namespace

Saved Save(const QString& campground, const Business& business, QString* writtenUnder)
{
    bool failed = false;
    const std::optional<QString> stored = listedUnder(campground, business, &failed);
    // A check that could not read tells so on its own, and the save goes on
    // as an update of a stored business.
    if (failed)
        modWMRDB::DisplayDatabaseError(false, QString());
    if (!stored && !failed) {
        if (!CampgroundSubRecords::Insert(kStored, campground,
                                          {{QStringLiteral("item"), business.name},
                                           {QStringLiteral("cg_item"), campground + business.name},
                                           {QStringLiteral("rate"), qlonglong(business.rating)},
                                           {QStringLiteral("tag"), business.tags},
                                           {QStringLiteral("note"), business.comment}})) {
            modWMRDB::DisplayDatabaseError(false, kUpdate);
            return Saved::Refused;
        }
        *writtenUnder = campground;
        return Saved::Added;
    }
    const QString under = stored ? *stored : business.storedUnder.isEmpty() ? campground : business.storedUnder;
    CampgroundSubRecords::Values values;
    if (!business.tagsKept)
        values.emplace_back(QStringLiteral("tag"), business.tags);
    if (!business.commentKept)
        values.emplace_back(QStringLiteral("note"), business.comment);
    if (!business.ratingKept)
        values.emplace_back(QStringLiteral("rate"), qlonglong(business.rating));
    const qint64 changed = CampgroundSubRecords::Update(kStored, under, business.name, values);
    if (changed < 0) {
        modWMRDB::DisplayDatabaseError(false, kUpdate);
        return Saved::Refused;
    }
    if (changed < 1) {
        platform::dialogs().msgBox(QStringLiteral("Error updating CGBuz record=") + kUpdate);
        return Saved::Refused;
    }
    *writtenUnder = under;
    return Saved::Updated;
}

bool Delete(const QString& campground, const QString& name, const QString& storedUnder)
{
    const QString under = storedUnder.isEmpty() ? campground : storedUnder;
    if (CampgroundSubRecords::Count(kStored, name, &under) < 0) {
        modWMRDB::DisplayDatabaseError(false, QStringLiteral("ccCGBuz.BuzDelete"));
        return false;
    }
    if (CampgroundSubRecords::Delete(kStored, under, name) < 0) {
        platform::dialogs().msgBox(QStringLiteral("Could not delete Buz Record: ") + db().errorMessage()
                                   + QStringLiteral("\nccCGBuz.BuzDelete"));
        return false;
    }
    // A row whose business had gone already is removed all the same.
    return true;
}

} // namespace BusinessRecords
