/*
 * Checks sqlite_master for a kept table and its triggers by name alone, and rebuilds the whole set
 * when one is absent. Ensure and Whole share the same count, so a set that Ensure has just
 * committed passes Whole. The SQL text of existing parts is not compared.
 */
#include "data/schema/KeptTable.h"

#include "data/Transaction.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"

#include <QStringList>

namespace KeptTable {

namespace {

// How many of the table and its triggers the file holds, and whether it
// holds the source table.
struct Present {
    int parts = 0;
    bool source = false;
};

Present present(platform::Database& db, const Parts& kept)
{
    QStringList names{kept.table.toLower()};
    for (const Trigger& t : kept.triggers)
        names << t.name.toLower();
    const QString source = kept.source.toLower();
    platform::RowReader r(db, QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type IN ('table', 'trigger')"));
    Present p;
    while (r.next()) {
        const QString name = r.text(0);
        p.parts += names.contains(name);
        p.source = p.source || name == source;
    }
    return p;
}

bool complete(const Present& p, const Parts& kept)
{
    // The extra one is the table itself: with three triggers, four names must be found.
    return p.parts == int(kept.triggers.size()) + 1;
}

bool make(platform::Database& db, const Parts& kept)
{
    QStringList sql;
    // These triggers sit on the source table, so dropping the kept table would leave them behind
    // and CREATE TRIGGER would fail on the name.
    for (const Trigger& t : kept.triggers)
        sql << QStringLiteral("DROP TRIGGER IF EXISTS ") + t.name;
    sql << QStringLiteral("DROP TABLE IF EXISTS ") + kept.table << kept.create << kept.fill;
    for (const Trigger& t : kept.triggers)
        sql << t.sql;
    for (const QString& statement : sql) {
        db.sqlExecute(statement);
        if (db.error())
            return false;
    }
    return true;
}

} // namespace

bool Ensure(platform::Database& db, const Parts& kept)
{
    if (db.isReadOnly() || db.refusesWrites())
        return true;
    const Present p = present(db, kept);
    // A missing source or a complete set counts as success; only a failed read gives false.
    if (db.error() || !p.source || complete(p, kept))
        return !db.error();
    Data::Transaction tx(db);
    if (make(db, kept) && tx.commit())
        return true;
    // The error text is read before the rollback, which runs on the same connection.
    platform::systemLog().warning(QStringLiteral("KeptTable.Ensure ") + kept.table + QLatin1Char(' ')
                                  + (db.error() ? db.errorMessage() : tx.errorMessage()));
    tx.rollback();
    return false;
}

bool Whole(platform::Database& db, const Parts& kept)
{
    const Present p = present(db, kept);
    return !db.error() && complete(p, kept);
}

} // namespace KeptTable
