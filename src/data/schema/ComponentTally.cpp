/*
 * Builds the SQL for a small table of service counts per component and for the triggers that
 * maintain it, and reads the counts back. The same key expression serves the first fill and the
 * triggers, so a service is taken out under the key it was put in under. Ensure, Read and Total
 * pass the same parts to KeptTable, and both readers ask it whether the table is whole before they
 * trust a number.
 */
#include "data/schema/ComponentTally.h"

#include "data/schema/KeptTable.h"
#include "platform/Database.h"
#include "platform/RowReader.h"

namespace ComponentTally {

namespace {

// The key a service is counted under.
const QString kKey = QStringLiteral("CASE WHEN typeof(%1.component) = 'text' THEN %1.component ELSE '' END");

// Plain statements any SQLite reads (no upsert), so that older tools still
// open the file.
QString counted(const char* row)
{
    // The row is made with 0 first and then raised, so a new component ends at 1 and one at 4 goes
    // to 5; the insert is ignored when the row exists.
    const QString key = kKey.arg(QLatin1String(row));
    return QStringLiteral("INSERT OR IGNORE INTO t_service_component_count (component, services) VALUES (") + key
           + QStringLiteral(", 0); UPDATE t_service_component_count SET services = services + 1 WHERE component = ")
           + key + QLatin1Char(';');
}

QString uncounted(const char* row)
{
    // A component at 1 drops to 0 and its row is deleted, so unused names do not linger.
    const QString key = kKey.arg(QLatin1String(row));
    return QStringLiteral("UPDATE t_service_component_count SET services = services - 1 WHERE component = ") + key
           + QStringLiteral("; DELETE FROM t_service_component_count WHERE component = ") + key
           + QStringLiteral(" AND services <= 0;");
}

const KeptTable::Parts& parts()
{
    // NOCASE makes "Brakes" and "brakes" one row with 2 services. The comparisons in the triggers
    // follow it because the component column stands on their left, and the first fill must group
    // the same way or it would break the primary key.
    static const KeptTable::Parts kept = {
        QStringLiteral("t_service_component_count"),
        QStringLiteral("t_service"),
        QStringLiteral("CREATE TABLE t_service_component_count (component TEXT COLLATE NOCASE PRIMARY KEY, "
                       "services INTEGER NOT NULL)"),
        QStringLiteral("INSERT INTO t_service_component_count (component, services) SELECT ")
            + kKey.arg(QStringLiteral("t_service"))
            + QStringLiteral(" AS k, count(*) FROM t_service GROUP BY k COLLATE NOCASE"),
        {
            {QStringLiteral("t_service_component_count_insert"),
             QStringLiteral("CREATE TRIGGER t_service_component_count_insert AFTER INSERT ON t_service BEGIN ")
                 + counted("NEW") + QStringLiteral(" END")},
            {QStringLiteral("t_service_component_count_delete"),
             QStringLiteral("CREATE TRIGGER t_service_component_count_delete AFTER DELETE ON t_service BEGIN ")
                 + uncounted("OLD") + QStringLiteral(" END")},
            {QStringLiteral("t_service_component_count_update"),
             QStringLiteral("CREATE TRIGGER t_service_component_count_update AFTER UPDATE OF component ON t_service "
                            "BEGIN ")
                 + uncounted("OLD") + QLatin1Char(' ') + counted("NEW") + QStringLiteral(" END")},
        },
    };
    return kept;
}

} // namespace

bool Ensure(platform::Database& db)
{
    return KeptTable::Ensure(db, parts());
}

std::optional<std::vector<Count>> Read(platform::Database& db)
{
    if (!KeptTable::Whole(db, parts()))
        return std::nullopt;
    platform::RowReader r(db, QStringLiteral("SELECT component, services FROM t_service_component_count"));
    std::vector<Count> counts;
    while (r.next())
        counts.push_back({r.text(0), int(r.int64(1))});
    // The loop also ends on an error, so a partial list is discarded here.
    if (db.error())
        return std::nullopt;
    return counts;
}

std::optional<qint64> Total(platform::Database& db)
{
    if (!KeptTable::Whole(db, parts()))
        return std::nullopt;
    // SQLite's total() gives 0.0 for an empty table where sum() gives NULL, so a file without
    // services yields 0.
    platform::RowReader r(db, QStringLiteral("SELECT total(services) FROM t_service_component_count"));
    if (!r.next() || db.error())
        return std::nullopt;
    return qint64(r.real(0));
}

} // namespace ComponentTally
