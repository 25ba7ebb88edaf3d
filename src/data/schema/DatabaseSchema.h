#pragma once

// What is done to the schema once the prepared file is open as the shared
// connection, and the check that a file chosen by the user is a usable
// database of this program.

#include <QString>

namespace platform {
class Database;
}

namespace DatabaseSchema {

// Makes the inventory item table when it is missing (a failure is logged),
// then carries the older inventory table's items over once.
void CreateInventoryItemTable(platform::Database& db);
// Makes the fuse table when it is missing, and rebuilds the vehicle table
// once with a key that is never reused, keeping its rows; when a step
// fails the vehicles stay where they were and the failure is logged.
void UpgradeOpenDatabase(platform::Database& db);
// True when `file` opens as a database that has the main tables of this
// program and passes SQLite's quick check; otherwise `why` says what is wrong.
bool IsUsableDatabase(const QString& file, QString* why);

} // namespace DatabaseSchema
