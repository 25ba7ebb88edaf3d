#include "pages/campgrounds/BusinessRecords.h"

#include "data/Data.h"
#include "data/modWMRDB.h"
#include "pages/campgrounds/BusinessTags.h"
#include "pages/campgrounds/CampgroundRecords.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"

#include <utility>
#include <vector>

namespace BusinessRecords {

namespace {

const QString kUpdate = QStringLiteral("ccCGBuz.BuzUpdate");

platform::Database& db()
{
    return *Data::MainDB;
}

// Appends the campground's businesses whose tags match; false after a
// database error was shown (the list then empty).
bool fill(const QString& campground, const QString* search, platform::ListBox& list, const QString& where)
{
    {
        platform::ListBox::Appender add(list);
        platform::RowReader rs(db(), QStringLiteral("SELECT item, rate, tag, note FROM CGBuz WHERE campground = ?"));
        rs.bindText(0, campground);
        while (rs.next()) {
            QString tags = rs.text(2);
            if (search && !BusinessTags::Matches(tags, *search))
                continue;
            QString* cells = add.Add();
            cells[0] = rs.text(0);
            cells[1] = rs.text(1);
            cells[2] = std::move(tags);
            cells[3] = rs.text(3);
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
    qint64 stored = 0;
    {
        platform::RowReader rs(db(), QStringLiteral("SELECT count(*) FROM CGBuz WHERE campground = ? AND item = ?"));
        rs.bindText(0, campground);
        rs.bindText(1, business.name);
        if (rs.next())
            stored = rs.int64(0);
    }
    if (db().error()) {
        modWMRDB::DisplayDatabaseError(false, kUpdate);
        return Saved::Refused;
    }
    if (stored == 0) {
        db().insertRecord(QStringLiteral("CGBuz"),
                          {{QStringLiteral("mod_time"), CampgroundRecords::NowText()},
                           {QStringLiteral("campground"), campground},
                           {QStringLiteral("item"), business.name},
                           {QStringLiteral("cg_item"), campground + business.name},
                           {QStringLiteral("rate"), qlonglong(business.rating)},
                           {QStringLiteral("tag"), business.tags},
                           {QStringLiteral("note"), business.comment}});
        if (db().error()) {
            modWMRDB::DisplayDatabaseError(false, kUpdate);
            return Saved::Refused;
        }
        return Saved::Added;
    }
    auto st = db().prepare(QStringLiteral(
        "UPDATE CGBuz SET tag = ?, note = ?, rate = ?, mod_time = ? WHERE campground = ? AND item = ?"));
    if (st) {
        st->bindText(0, business.tags);
        st->bindText(1, business.comment);
        st->bind(2, qlonglong(business.rating));
        st->bindText(3, CampgroundRecords::NowText());
        st->bindText(4, campground);
        st->bindText(5, business.name);
        st->execute();
    }
    if (db().error()) {
        modWMRDB::DisplayDatabaseError(false, kUpdate);
        return Saved::Refused;
    }
    if (db().changes() < 1) {
        platform::dialogs().msgBox(QStringLiteral("Error updating CGBuz record=") + kUpdate);
        return Saved::Refused;
    }
    return Saved::Updated;
}

bool Delete(const QString& campground, const QString& name)
{
    auto st = db().prepare(QStringLiteral("DELETE FROM CGBuz WHERE campground = ? AND item = ?"));
    if (st) {
        st->bindText(0, campground);
        st->bindText(1, name);
        st->execute();
    }
    if (db().error()) {
        platform::dialogs().msgBox(QStringLiteral("Could not delete Buz Record: ") + db().errorMessage()
                                   + QStringLiteral("\nccCGBuz.BuzDelete"));
        return false;
    }
    // A row whose business had gone already is removed all the same.
    return true;
}

} // namespace BusinessRecords
