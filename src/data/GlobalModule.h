#pragma once

// Program-wide state and small helpers shared across the program.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class PrepareDB;

namespace platform {
class Database;
}

namespace GlobalModule {

// The path file's own native path and its length in bytes, as last found.
extern QString PathFilePath;
extern qint64 PathFileSize;

// The state and province codes and how many of them are in use.
extern QStringList arspc;
extern qint64 arspcCnt;

// The database preparation object of this start.
extern std::unique_ptr<PrepareDB> gPrepareDB;

// True when the connection has a table of that name, letter case ignored.
// Throws NilObjectException when there is no connection.
bool DoesTableExist(platform::Database* db, const QString& name);

// The fifty US state codes and the thirteen Canadian province and territory
// codes, each in the alphabetical order of the names they stand for.
QStringList BuildUSList();
QStringList BuildCAList();
// The first `count` entries joined by "*".
QString BuildString_Array(const QStringList& list, qint64 count);

// Back to the values at program start.
void ResetState();

} // namespace GlobalModule
