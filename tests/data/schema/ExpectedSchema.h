#pragma once

// The tables a new database file must have, written out column by column so
// the tests compare the made file against a list kept apart from the code
// that makes it.

#include <QString>
#include <QStringList>

#include <vector>

namespace schema_expect {

struct Column {
    QString name;
    QString type;          // declared type as written
    QString constraints;   // constraint words as written, or empty
};

struct Table {
    QString name;
    std::vector<Column> columns;
    // The exact statement, where one is fixed word for word; otherwise the
    // statement follows from the columns.
    QString statement;
    // Columns the column repair adds behind them at the first start.
    std::vector<Column> appended = {};
    // Made beside under another name by an upgrade step and renamed into
    // place, which leaves the name quoted in the stored statement.
    bool renamedIntoPlace = false;

    // Every column in file order.
    std::vector<Column> allColumns() const;
    // What sqlite_master keeps for the table.
    QString storedSql() const;
};

// Every table of a newly prepared file (beyond SQLite's own).
const std::vector<Table>& newFileTables();
const Table& table(const QString& name);

} // namespace schema_expect
