/*
 * Builds and runs the SQL for rows found by campground and text key, all on the main database
 * connection. Table, key and column names are joined into the SQL text as they stand, while
 * campground names, keys and stored values are bound. The condition on the campground and the
 * values it binds come from two functions that must agree, and the key's placeholder follows them
 * in the calls that look for one row. Failures are read from the connection's error state once a
 * statement has run, then handed back as -1, false or an empty result.
 */
#include "pages/campgrounds/CampgroundSubRecords.h"

#include "data/Data.h"
#include "data/VehicleMatch.h"
#include "pages/campgrounds/CampgroundRecords.h"
#include "pages/campgrounds/VisitDates.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/widgets/ListBox.h"

namespace CampgroundSubRecords {

namespace {

// Data::MainDB must be set before a call gets here, as it is dereferenced without a check.
platform::Database& db()
{
    return *Data::MainDB;
}

} // namespace

QString CampgroundIs(const SubTable& t)
{
    if (!t.anyCase)
        return QStringLiteral("campground = ?");
    // A row stored under another stored campground's exact name is that
    // one's alone, so twins such as "Pine Lake" and "PINE LAKE" keep their
    // own rows.
    return QStringLiteral("casefold(campground) = casefold(?) AND ")
        + VehicleMatch::NotOtherStoredNameSql(QStringLiteral("campground"), QStringLiteral("CampGround"),
                                              QStringLiteral("trim(tfCGName)"));
}

QStringList CampgroundBinds(const SubTable& t, const QString& campground)
{
    // One name for each question mark in CampgroundIs: one for the exact match, three when case is
    // ignored. A change to that condition must be matched here, or the key bound next lands on the
    // wrong placeholder.
    return t.anyCase ? QStringList{campground, campground, campground} : QStringList{campground};
}

namespace {

QString whereRow(const SubTable& t)
{
    return QStringLiteral(" WHERE ") + CampgroundIs(t) + QStringLiteral(" AND ") + t.key + QStringLiteral(" = ?");
}

// Runs a statement ending in the row's campground and key; the rows changed
// or -1.
qint64 runOnRow(const SubTable& t, const QString& sql, const Values& values, const QString& campground,
                const QString& key)
{
    auto st = db().prepare(sql);
    if (st) {
        // Positions start at 0 and follow the SQL text. Two SET values on an `anyCase` table take
        // 0 and 1, the campground 2 to 4 and the key 5.
        int pos = 0;
        for (const auto& [column, value] : values)
            st->bind(pos++, value);
        for (const QString& name : CampgroundBinds(t, campground))
            st->bindText(pos++, name);
        st->bindText(pos, key);
        st->execute();
    }
    if (!st || db().error())
        return -1;
    // Zero means the statement ran but no row matched, which callers can tell from the -1 of a
    // failure.
    return db().changes();
}

} // namespace

qint64 Count(const SubTable& t, const QString& key, const QString* campground)
{
    qint64 count = 0;
    {
        platform::RowReader rs(db(), QStringLiteral("SELECT count(*) FROM ") + t.table
                                         + (campground ? whereRow(t) : QStringLiteral(" WHERE ") + t.key
                                                                           + QStringLiteral(" = ?")));
        int pos = 0;
        // Only a null pointer counts across campgrounds; a pointer to an empty name still limits
        // the count to rows under that name.
        if (campground)
            for (const QString& name : CampgroundBinds(t, *campground))
                rs.bindText(pos++, name);
        rs.bindText(pos, key);
        if (rs.next())
            count = rs.int64(0);
    }
    return db().error() ? -1 : count;
}

std::optional<std::vector<platform::DbValue>> Find(const SubTable& t, const QStringList& columns,
                                                   const QString& campground, const QString& key, bool* failed)
{
    platform::RowReader rs(db(), QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                                     + QStringLiteral(" FROM ") + t.table + whereRow(t),
                           CampgroundBinds(t, campground) << key);
    // Only the first match is read, in no set order, whereas Update and Delete act on every row
    // that matches.
    const bool found = rs.next();
    if (failed)
        *failed = db().error();
    if (!found || db().error())
        return std::nullopt;
    std::vector<platform::DbValue> values;
    values.reserve(std::size_t(columns.size()));
    for (int c = 0; c < columns.size(); ++c)
        values.push_back(rs.value(c));
    return values;
}

bool Insert(const SubTable& t, const QString& campground, const Values& values)
{
    Values row;
    row.reserve(values.size() + 2);
    row.emplace_back(QStringLiteral("mod_time"), CampgroundRecords::NowText());
    // The key column is not added here, so `values` must carry it.
    row.emplace_back(QStringLiteral("campground"), campground);
    row.insert(row.end(), values.begin(), values.end());
    db().insertRecord(t.table, row);
    return !db().error();
}

qint64 Update(const SubTable& t, const QString& campground, const QString& key, const Values& values)
{
    Values row = values;
    // With the time appended, the SET list is never empty, even when `values` is.
    row.emplace_back(QStringLiteral("mod_time"), CampgroundRecords::NowText());
    QStringList sets;
    for (const auto& [column, value] : row)
        sets << column + QStringLiteral(" = ?");
    // The condition compares the old `key`, so `values` may hold a new one to rename the row.
    return runOnRow(t, QStringLiteral("UPDATE ") + t.table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                           + whereRow(t),
                    row, campground, key);
}

qint64 Delete(const SubTable& t, const QString& campground, const QString& key)
{
    return runOnRow(t, QStringLiteral("DELETE FROM ") + t.table + whereRow(t), {}, campground, key);
}

namespace {

// A row's cells from its read key: the key as stored and its sort key.
void dateCells(platform::ListBox::RowCells& out, const platform::RowReader& rs)
{
    const QString key = rs.text(0);
    out.SetText(0, key);
    out.SetText(1, VisitDates::SortKey(key));
}

} // namespace

bool ListDates(const SubTable& t, const QString& campground, platform::ListBox& list)
{
    {
        // The inner block ends the appender and the reader before the list is emptied or sorted.
        platform::ListBox::Appender add(list);
        platform::RowReader rs(db(), QStringLiteral("SELECT ") + t.key + QStringLiteral(" FROM ") + t.table
                                         + QStringLiteral(" WHERE ") + CampgroundIs(t),
                               CampgroundBinds(t, campground));
        while (rs.next()) {
            add.Add();
            dateCells(add, rs);
        }
    }
    // A read that breaks off lists no date, as one that fails at once.
    if (db().error()) {
        list.DeleteAllRows();
        return false;
    }
    list.SetSortedColumn(1);
    list.SetColumnSortDirection(1, 1);
    list.Sort();
    return true;
}

void ShowDateRow(platform::ListBox& list, int row, const QString& key)
{
    // The list is not sorted again here, so a row given another date keeps its place until the
    // caller sorts.
    list.SetCell(row, 0, key);
    list.SetCell(row, 1, VisitDates::SortKey(key));
}

} // namespace CampgroundSubRecords
