#pragma once

// The schema a new database file must have, kept as a saved dump of
// sqlite_master and PRAGMA table_info (ExpectedSchema.dump beside this file),
// so the tests compare the made file against a record kept apart from the
// code that makes it. Set WENDMOOR_WRITE_SCHEMA_DUMP=1 to write the dump
// anew from a freshly made file after a deliberate schema change.

#include <QString>
#include <QStringList>

#include <vector>

namespace platform {
class Database;
}

namespace schema_expect {

struct Column {
    QString name;
    QString type;   // the declared type as SQLite reports it
    bool notNull = false;
    bool primaryKey = false;
};

struct Table {
    QString name;
    QString sql;   // what sqlite_master keeps for the table
    std::vector<Column> columns;

    const QString& storedSql() const { return sql; }
};

// The dump of a database's schema: one line per sqlite_master entry, then
// one per column of each table.
QStringList dumpOf(platform::Database& db);
// The saved dump of a new file, and where it is kept.
const QStringList& expectedDump();
QString dumpPath();

// Every table of a newly prepared file, read from the saved dump.
const std::vector<Table>& newFileTables();
const Table& table(const QString& name);

} // namespace schema_expect
