/*
 * Works out which table and columns a record class reads and writes, and registers connections.
 * GetTableInfo is the usual way in: it returns the mapping held by the one process-wide context,
 * or finds a table through the class's adapter, maps it with Table and returns what was stored.
 * Mapping goes column by column over the table's schema and pairs each with a property by name.
 * Connect has to come before the first GetTableInfo of a class, unless Table was called for that
 * class directly.
 */
#include "data/activerecord/ZRB_ActiveRecord.h"

#include "data/activerecord/ActiveRecordException.h"
#include "data/activerecord/Base.h"
#include "data/activerecord/DatabaseException.h"
#include "data/activerecord/SQLiteDatabaseAdapter.h"
#include "data/activerecord/ZRB_Debug.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"

#include <QStringList>

namespace ZRB_ActiveRecord {

// The codes are not the enum's own numbers: code 5 gives Text, whose enum value is 8. A code
// without a case is read as Integer, not refused.
DbType DbTypeFromTypeCode(qint64 code)
{
    switch (code) {
    case 2: return DbType::SmallInt;
    case 7: return DbType::Double;
    case 8: return DbType::Date;
    case 9: return DbType::Time;
    case 10: return DbType::Timestamp;
    case 12: return DbType::Boolean;
    case 14: return DbType::Blob;
    case 5: return DbType::Text;
    case 19: return DbType::Int64;
    case 6: return DbType::Float;
    default: return DbType::Integer;
    }
}

P::Context& GetContext()
{
    // Never deleted, so code that runs while statics are destroyed at exit can still reach it.
    static P::Context* ctx = new P::Context;   // lives as long as the process
    return *ctx;
}

namespace {

const QStringList& prefixes()
{
    static const QStringList list{QStringLiteral("dt"), QStringLiteral("s"), QStringLiteral("d"),
                                  QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("i64"),
                                  QStringLiteral("c")};
    return list;
}

bool startsWithNoCase(const QString& s, const QString& prefix)
{
    return s.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace

// Looks for a property named as a known prefix plus the column name, in any case: column "Name"
// finds "sName". A property named exactly like the column does not match, because the prefix
// cannot be empty. The first match in the class's property order wins; null means none.
const platform::PropertyInfo* FindFieldProperty(const platform::ClassInfo* cls, const QString& columnName)
{
    for (const platform::PropertyInfo& p : cls->properties()) {
        if (p.name.size() <= columnName.size() || !p.name.endsWith(columnName, Qt::CaseInsensitive))
            continue;
        // What stands before the column name must be a whole known prefix. For column "Name",
        // "sFirstName" leaves "sFirst", which is not in the list, so it is passed over.
        const QString prefix = p.name.left(p.name.size() - columnName.size());
        for (const QString& known : prefixes())
            if (prefix.compare(known, Qt::CaseInsensitive) == 0)
                return &p;
    }
    return nullptr;
}

// Describes the column that `column` currently stands on. Null means the column takes no part in
// the mapping, either because an option ignores it or because the class has no property for it.
std::shared_ptr<P::FieldInfo> MapFieldInfo(const platform::ClassInfo* cls, const platform::RecordSet& column,
                                           const std::vector<FieldOpt>& options)
{
    const QString name = column.field(QStringLiteral("ColumnName")).toString();
    const FieldOpt* option = nullptr;
    // The loop runs to the end, so the last of several options for the same column counts.
    for (const FieldOpt& o : options)
        if (o.FieldName.compare(name, Qt::CaseInsensitive) == 0)
            option = &o;
    if (option && option->Ignore)
        return nullptr;
    const DbType type = DbTypeFromTypeCode(column.field(QStringLiteral("FieldType")).toInt64());
    const platform::PropertyInfo* prop = FindFieldProperty(cls, name);
    if (!prop) {
        ZRB_Debug::Assert(false, QStringLiteral("No property for field: ") + name);
        return nullptr;
    }
    auto field = std::make_shared<P::FieldInfo>(name, prop);
    field->enFieldType = type;
    if (column.field(QStringLiteral("IsPrimary")).toBool())
        field->bPrimaryKey = true;
    // An option settles the foreign key by itself: one that names "idOwner" and leaves ForeignKey
    // false turns the flag off. The name decides only for columns without an option.
    if (option)
        field->bForeignKey = option->ForeignKey;
    else
        field->bForeignKey = startsWithNoCase(name, QStringLiteral("id")) || startsWithNoCase(name, QStringLiteral("m_id"));
    return field;
}

std::shared_ptr<P::TableInfo> MapTableInfo(platform::Database* db, const QString& tableName,
                                           const platform::ClassInfo* cls, const std::vector<FieldOpt>& options)
{
    if (!db || !cls)
        throw platform::NilObjectException(QStringLiteral("MapTableInfo: no connection or class"));
    auto info = std::make_shared<P::TableInfo>();
    info->tyClass = cls;
    platform::RecordSet columns = db->fieldSchema(tableName);
    // A list that could not be read is no table without columns: kept, it
    // would leave the class without a key or a column for the session.
    if (db->error())
        throw DatabaseException(db, QString());
    // The assertion does not stop anything, so a table without columns still yields a mapping,
    // with no fields and no key.
    ZRB_Debug::Assert(columns.rowCount() > 0, QStringLiteral("Table not found: ") + tableName);
    for (; !columns.eof(); columns.moveNext()) {
        auto field = MapFieldInfo(cls, columns, options);
        if (!field)
            continue;
        // With a key of several columns, the last one mapped becomes the table's key, while each
        // of their fields keeps its own key flag.
        if (field->bPrimaryKey) {
            info->sPrimaryKey = field->sFieldName;
            info->piPrimaryKey = field->piFieldProperty;
        }
        info->aroField.push_back(field);
    }
    ZRB_Debug::Assert(!info->sPrimaryKey.isEmpty(), QStringLiteral("The table needs to have a primary key"));
    info->sTableName = tableName;
    return info;
}

void Table(platform::Database* db, const QString& tableName, const platform::ClassInfo* cls,
           const std::vector<FieldOpt>& options)
{
    // The mapping is finished before it is stored, so when MapTableInfo throws, the context keeps
    // what it had.
    GetContext().TableInfo_Set(cls, MapTableInfo(db, tableName, cls, options));
}

// Tries the names in order and returns the first that exists, or an empty string. "ClsVehicle"
// tries "ClsVehicle", "tblClsVehicle", "Vehicle" and then "tblVehicle", so the full class name
// goes before the shortened one.
QString FindMatchingTable(DatabaseAdapter& adapter, const QString& className)
{
    QStringList candidates{className, QStringLiteral("tbl") + className};
    // "cls" in any case, but only before a capital: "ClsVehicle" and
    // "clsVehicle" try "Vehicle", "clsvehicle" does not.
    if (className.startsWith(QLatin1String("cls"), Qt::CaseInsensitive) && className.size() >= 4
        && className.at(3).unicode() >= 'A' && className.at(3).unicode() <= 'Z') {
        const QString shortName = className.mid(3);
        candidates << shortName << QStringLiteral("tbl") + shortName;
    }
    for (const QString& name : candidates)
        if (adapter.HasTable(name))
            return name;
    return QString();
}

std::shared_ptr<P::TableInfo> GetTableInfo(const platform::ClassInfo* cls)
{
    if (!cls)
        throw platform::NilObjectException(QStringLiteral("GetTableInfo: no class"));
    P::Context& ctx = GetContext();
    if (auto info = ctx.TableInfo_Get(cls))
        return info;
    QString table;
    auto adapter = ctx.ConnectionAdapter_Get(cls);
    if (adapter)
        table = FindMatchingTable(*adapter, cls->name());
    // A class without a connection and one whose table was not found end in the same exception.
    if (!adapter || table.isEmpty())
        throw ActiveRecordException(QStringLiteral("Class does not have a table registered for it: ") + cls->fullName());
    Table(adapter->Db(), table, cls);
    return ctx.TableInfo_Get(cls);
}

std::shared_ptr<DatabaseAdapter> CreateDatabaseAdapter(const std::shared_ptr<platform::Object>& connection)
{
    // Null skips the type check and goes on to the adapter; Connect has already refused it before
    // calling here.
    if (connection && !connection->classInfo().isA(platform::Database::staticClassInfo()))
        throw platform::UnsupportedOperationException(QStringLiteral("Unsupported database type: ")
                                                      + connection->classInfo().fullName());
    return std::make_shared<SQLiteDatabaseAdapter>(connection);
}

void Connect(const platform::ClassInfo* cls, const std::shared_ptr<platform::Object>& connection)
{
    if (!cls || !connection)
        throw platform::NilObjectException(QStringLiteral("Connect: no class or connection"));
    // Made before the context is touched, so a connection of an unsupported type throws and leaves
    // the registered one in place.
    auto adapter = CreateDatabaseAdapter(connection);
    GetContext().ConnectionAdapter_Set(cls, adapter);
}

void Connect(const std::shared_ptr<platform::Object>& connection)
{
    // A connection serves a class and those derived from it, so registering it for Base covers the
    // record classes as a whole.
    Connect(&Base::staticClassInfo(), connection);
}

} // namespace ZRB_ActiveRecord
