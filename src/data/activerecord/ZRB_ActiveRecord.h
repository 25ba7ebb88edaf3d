#pragma once

// Module operations of the record layer: the registry, the mapping of a
// class onto its table, and connecting the layer to a connection.

#include "data/activerecord/Context.h"
#include "data/activerecord/TableInfo.h"

#include <memory>
#include <vector>

namespace platform {
class Database;
class Object;
class RecordSet;
}

namespace ZRB_ActiveRecord {

class DatabaseAdapter;

// The default context, created on first use.
P::Context& GetContext();

// Maps the class onto the table and stores the mapping, replacing an earlier one.
void Table(platform::Database* db, const QString& tableName, const platform::ClassInfo* cls,
           const std::vector<FieldOpt>& options = {});
// The class's mapping, mapped on first use; throws ActiveRecordException
// "Class does not have a table registered for it: …" when none can be had.
std::shared_ptr<P::TableInfo> GetTableInfo(const platform::ClassInfo* cls);
std::shared_ptr<P::TableInfo> MapTableInfo(platform::Database* db, const QString& tableName,
                                           const platform::ClassInfo* cls, const std::vector<FieldOpt>& options);
std::shared_ptr<P::FieldInfo> MapFieldInfo(const platform::ClassInfo* cls, const platform::RecordSet& column,
                                           const std::vector<FieldOpt>& options);
const platform::PropertyInfo* FindFieldProperty(const platform::ClassInfo* cls, const QString& columnName);
QString FindMatchingTable(DatabaseAdapter& adapter, const QString& className);

// Connects the layer to a connection for every record class, or for one
// class and those derived from it.
void Connect(const std::shared_ptr<platform::Object>& connection);
void Connect(const platform::ClassInfo* cls, const std::shared_ptr<platform::Object>& connection);
// Throws UnsupportedOperationException for anything but an SQLite connection.
std::shared_ptr<DatabaseAdapter> CreateDatabaseAdapter(const std::shared_ptr<platform::Object>& connection);

} // namespace ZRB_ActiveRecord
