#include "data/schema/ComponentTally.h"

#include "data/Transaction.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"

#include <QStringList>

namespace ComponentTally {

namespace {

const QString kTable = QStringLiteral("t_service_component_count");

// The key a service is counted under.
const QString kKey = QStringLiteral("CASE WHEN typeof(%1.component) = 'text' THEN %1.component ELSE '' END");

// Plain statements any SQLite reads (no upsert), so that older tools still
// open the file.
QString counted(const char* row)
{
    const QString key = kKey.arg(QLatin1String(row));
    return QStringLiteral("INSERT OR IGNORE INTO t_service_component_count (component, services) VALUES (") + key
           + QStringLiteral(", 0); UPDATE t_service_component_count SET services = services + 1 WHERE component = ")
           + key + QLatin1Char(';');
}

QString uncounted(const char* row)
{
    const QString key = kKey.arg(QLatin1String(row));
    return QStringLiteral("UPDATE t_service_component_count SET services = services - 1 WHERE component = ") + key
           + QStringLiteral("; DELETE FROM t_service_component_count WHERE component = ") + key
           + QStringLiteral(" AND services <= 0;");
}

struct Trigger {
    const char* name;
    QString sql;
};

const std::vector<Trigger>& triggers()
{
    static const std::vector<Trigger> list = {
        {"t_service_component_count_insert",
         QStringLiteral("CREATE TRIGGER t_service_component_count_insert AFTER INSERT ON t_service BEGIN ")
             + counted("NEW") + QStringLiteral(" END")},
        {"t_service_component_count_delete",
         QStringLiteral("CREATE TRIGGER t_service_component_count_delete AFTER DELETE ON t_service BEGIN ")
             + uncounted("OLD") + QStringLiteral(" END")},
        {"t_service_component_count_update",
         QStringLiteral("CREATE TRIGGER t_service_component_count_update AFTER UPDATE OF component ON t_service BEGIN ")
             + uncounted("OLD") + QLatin1Char(' ') + counted("NEW") + QStringLiteral(" END")},
    };
    return list;
}

// How many of the table and its triggers the file holds, and whether it
// holds the service table.
struct Present {
    int parts = 0;
    bool services = false;
};

Present present(platform::Database& db)
{
    QStringList names{kTable};
    for (const Trigger& t : triggers())
        names << QString::fromLatin1(t.name);
    platform::RowReader r(db, QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type IN ('table', 'trigger')"));
    Present p;
    while (r.next()) {
        const QString name = r.text(0);
        p.parts += names.contains(name);
        p.services = p.services || name == QLatin1String("t_service");
    }
    return p;
}

bool make(platform::Database& db)
{
    for (const Trigger& t : triggers()) {
        db.sqlExecute(QStringLiteral("DROP TRIGGER IF EXISTS ") + QString::fromLatin1(t.name));
        if (db.error())
            return false;
    }
    for (const QString& sql :
         {QStringLiteral("DROP TABLE IF EXISTS t_service_component_count"),
          QStringLiteral("CREATE TABLE t_service_component_count (component TEXT COLLATE NOCASE PRIMARY KEY, "
                         "services INTEGER NOT NULL)"),
          QStringLiteral("INSERT INTO t_service_component_count (component, services) SELECT ")
              + kKey.arg(QStringLiteral("t_service"))
              + QStringLiteral(" AS k, count(*) FROM t_service GROUP BY k COLLATE NOCASE")}) {
        db.sqlExecute(sql);
        if (db.error())
            return false;
    }
    for (const Trigger& t : triggers()) {
        db.sqlExecute(t.sql);
        if (db.error())
            return false;
    }
    return true;
}

} // namespace

bool Ensure(platform::Database& db)
{
    if (db.isReadOnly() || db.refusesWrites())
        return true;
    const Present p = present(db);
    if (db.error() || !p.services || p.parts == int(triggers().size()) + 1)
        return !db.error();
    Data::Transaction tx(db);
    if (make(db) && tx.commit())
        return true;
    platform::systemLog().warning(QStringLiteral("ComponentTally.Ensure ")
                                  + (db.error() ? db.errorMessage() : tx.errorMessage()));
    tx.rollback();
    return false;
}

std::optional<std::vector<Count>> Read(platform::Database& db)
{
    const Present p = present(db);
    if (db.error() || p.parts != int(triggers().size()) + 1)
        return std::nullopt;
    platform::RowReader r(db, QStringLiteral("SELECT component, services FROM t_service_component_count"));
    std::vector<Count> counts;
    while (r.next())
        counts.push_back({r.text(0), int(r.int64(1))});
    if (db.error())
        return std::nullopt;
    return counts;
}

} // namespace ComponentTally
