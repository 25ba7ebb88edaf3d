#include "pages/campgrounds/BusinessRecords.h"

#include "data/Data.h"
#include "data/modWMRDB.h"
#include "pages/campgrounds/BusinessTags.h"
#include "pages/campgrounds/CampgroundSubRecords.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"

#include <utility>

namespace BusinessRecords {

namespace {

const QString kUpdate = QStringLiteral("ccCGBuz.BuzUpdate");
const CampgroundSubRecords::SubTable kTable{QStringLiteral("CGBuz"), QStringLiteral("item")};

platform::Database& db()
{
    return *Data::MainDB;
}

const QString kListSelect = QStringLiteral("SELECT item, rate, tag, note FROM CGBuz WHERE campground = ?");

// A business's row from its read row: name, rating, tags and comment as stored.
void businessCells(platform::ListBox::RowCells& out, const platform::RowReader& rs)
{
    for (int c = 0; c < 4; ++c)
        out.SetText(c, rs.text(c));
}

// Appends the campground's businesses whose tags match; false after a
// database error was shown (the list then empty).
bool fill(const QString& campground, const QString* search, platform::ListBox& list, const QString& where)
{
    {
        platform::ListBox::Appender add(list);
        platform::RowReader rs(db(), kListSelect);
        rs.bindText(0, campground);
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

Saved Save(const QString& campground, const Business& business)
{
    // Found by the two names, never by the joined key, which two pairs of
    // names can share.
    const qint64 stored = CampgroundSubRecords::Count(kTable, business.name, &campground);
    // A check that could not read tells so on its own, and the save goes on
    // as an update of a stored business.
    if (stored < 0)
        modWMRDB::DisplayDatabaseError(false, QString());
    if (stored == 0) {
        if (!CampgroundSubRecords::Insert(kTable, campground,
                                          {{QStringLiteral("item"), business.name},
                                           {QStringLiteral("cg_item"), campground + business.name},
                                           {QStringLiteral("rate"), qlonglong(business.rating)},
                                           {QStringLiteral("tag"), business.tags},
                                           {QStringLiteral("note"), business.comment}})) {
            modWMRDB::DisplayDatabaseError(false, kUpdate);
            return Saved::Refused;
        }
        return Saved::Added;
    }
    CampgroundSubRecords::Values values{{QStringLiteral("tag"), business.tags},
                                        {QStringLiteral("note"), business.comment}};
    if (!business.ratingKept)
        values.emplace_back(QStringLiteral("rate"), qlonglong(business.rating));
    const qint64 changed = CampgroundSubRecords::Update(kTable, campground, business.name, values);
    if (changed < 0) {
        modWMRDB::DisplayDatabaseError(false, kUpdate);
        return Saved::Refused;
    }
    if (changed < 1) {
        platform::dialogs().msgBox(QStringLiteral("Error updating CGBuz record=") + kUpdate);
        return Saved::Refused;
    }
    return Saved::Updated;
}

bool Delete(const QString& campground, const QString& name)
{
    if (CampgroundSubRecords::Count(kTable, name, &campground) < 0) {
        modWMRDB::DisplayDatabaseError(false, QStringLiteral("ccCGBuz.BuzDelete"));
        return false;
    }
    if (CampgroundSubRecords::Delete(kTable, campground, name) < 0) {
        platform::dialogs().msgBox(QStringLiteral("Could not delete Buz Record: ") + db().errorMessage()
                                   + QStringLiteral("\nccCGBuz.BuzDelete"));
        return false;
    }
    // A row whose business had gone already is removed all the same.
    return true;
}

} // namespace BusinessRecords
