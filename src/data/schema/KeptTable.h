#pragma once

// A table of figures the file keeps about another table (counts, sums),
// kept right by triggers on that table whatever program writes it. Made,
// and filled from the table once, when the file lacks it or any trigger;
// trusted only while every part is there.

#include <QString>

#include <vector>

namespace platform {
class Database;
}

namespace KeptTable {

struct Trigger {
    QString name;
    QString sql;   // CREATE TRIGGER ...
};

struct Parts {
    QString table;    // the kept table
    QString source;   // the table its triggers watch
    QString create;   // CREATE TABLE ...
    QString fill;     // INSERT INTO ... SELECT ... FROM the source
    std::vector<Trigger> triggers;
};

// Makes the table and its triggers when any is missing, in one transaction.
// Files that cannot be written, and files without the source table, are
// left as they are. False when the making failed (then rolled back).
bool Ensure(platform::Database& db, const Parts& parts);

// Whether the file holds the table and every trigger.
bool Whole(platform::Database& db, const Parts& parts);

} // namespace KeptTable
