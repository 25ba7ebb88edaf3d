#pragma once

// The records that describe how a record class maps onto its table.

#include "platform/Reflection.h"

#include <QString>

#include <memory>
#include <vector>

namespace ZRB_ActiveRecord {

// The kind of a column, derived from the column list's type code.
enum class DbType : qint64 {
    Integer = 0,
    SmallInt = 1,
    Double = 2,
    Date = 3,
    Time = 4,
    Timestamp = 5,
    Boolean = 6,
    Blob = 7,
    Text = 8,
    Int64 = 9,
    Float = 10,
};

DbType DbTypeFromTypeCode(qint64 code);

// Adjusts the mapping of one column.
struct FieldOpt {
    QString FieldName;
    bool ForeignKey = false;
    bool Ignore = false;
};

namespace P {

class FieldInfo {
public:
    FieldInfo(const QString& columnName, const platform::PropertyInfo* property)
        : piFieldProperty(property), sFieldName(columnName)
    {
    }
    bool IsKey() const { return bForeignKey || bPrimaryKey; }

    bool bForeignKey = false;
    bool bPrimaryKey = false;
    DbType enFieldType = DbType::Integer;
    const platform::PropertyInfo* piFieldProperty;
    QString sFieldName;
};

class TableInfo {
public:
    std::vector<std::shared_ptr<FieldInfo>> aroField;
    const platform::PropertyInfo* piPrimaryKey = nullptr;
    QString sPrimaryKey;
    QString sTableName;
    const platform::ClassInfo* tyClass = nullptr;
};

} // namespace P
} // namespace ZRB_ActiveRecord
