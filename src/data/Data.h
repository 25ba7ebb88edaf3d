#pragma once

// The program's one database connection and the registration of the record
// classes against it.

#include "platform/Database.h"

#include <QString>

#include <memory>

namespace Data {

// The connection every database routine works on, or nothing. The schema
// preparation keeps its own connection here while it runs and closes it at
// the end; afterwards the shared connection takes its place.
extern std::shared_ptr<platform::Database> MainDB;

// Opens the prepared file (never creates one) as the shared connection and
// registers every record class. False when it cannot be opened or a class's
// columns cannot be read; MainDB is then left as it was, and `whyNot`, when
// given, gets SQLite's reason.
bool OpenDB(const QString& file, QString* whyNot = nullptr);
// Closes the shared connection if there is one; the reference stays.
void CloseDB();
// Maps each record class onto its table of that connection.
void Register(platform::Database* db);

} // namespace Data
