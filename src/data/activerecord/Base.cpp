#include "data/activerecord/Base.h"

#include "data/activerecord/ZRB_ActiveRecord.h"
#include "data/activerecord/ZRB_Debug.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"

#include <QTimeZone>

namespace ZRB_ActiveRecord {

namespace {

struct EventName {
    Base::Event event;
    const char* name;
};

constexpr EventName kEventNames[] = {
    {Base::AfterCreate, "AfterCreate"},   {Base::AfterDelete, "AfterDelete"},
    {Base::AfterSave, "AfterSave"},       {Base::AfterUpdate, "AfterUpdate"},
    {Base::BeforeCreate, "BeforeCreate"}, {Base::BeforeDelete, "BeforeDelete"},
    {Base::BeforeSave, "BeforeSave"},     {Base::BeforeUpdate, "BeforeUpdate"},
    {Base::ValidateEvent, "Validate"},
};

// A stored date: date-only text in a Date column is a calendar date (local
// midnight); anything else is a UTC date-time shown in local time.
QDateTime parseStoredDate(const QString& text, DbType kind)
{
    const QString t = text.trimmed();
    QDate dateOnly = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (kind == DbType::Date && dateOnly.isValid())
        return QDateTime(dateOnly, QTime(0, 0));
    for (const char* fmt : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                            "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm"}) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(fmt));
        if (dt.isValid()) {
            dt.setTimeZone(QTimeZone::utc());
            return dt.toLocalTime();
        }
    }
    if (t.size() == 10 && dateOnly.isValid())
        return QDateTime(dateOnly, QTime(0, 0), QTimeZone::utc()).toLocalTime();
    throw platform::UnsupportedFormatException(QStringLiteral("Not a date: ") + t);
}

} // namespace

std::shared_ptr<DatabaseAdapter> Base::GetDatabaseAdapter() const
{
    return GetContext().ConnectionAdapter_Get(&classInfo());
}

DatabaseAdapter& Base::RequireAdapter() const
{
    DatabaseAdapter* a = GetDatabaseAdapter().get();
    if (!a)
        throw platform::NilObjectException(QStringLiteral("No database adapter for ") + classInfo().fullName());
    return *a;
}

platform::Database* Base::Db() const
{
    return RequireAdapter().Db();
}

QString Base::GetTableName() const
{
    return GetTableInfo(&classInfo())->sTableName;
}

qint64 Base::ID() const
{
    auto info = GetTableInfo(&classInfo());
    if (!info->piPrimaryKey)
        throw platform::NilObjectException(QStringLiteral("No primary key for ") + classInfo().fullName());
    return info->piPrimaryKey->value(this).toLongLong();
}

void Base::setID(qint64 id)
{
    auto info = GetTableInfo(&classInfo());
    if (!info->piPrimaryKey)
        throw platform::NilObjectException(QStringLiteral("No primary key for ") + classInfo().fullName());
    info->piPrimaryKey->setValue(this, QVariant(static_cast<qlonglong>(id)));
}

void Base::Raise(Event e, ValidationErrors* errors)
{
    if (!(HandledEvents() & e))
        return;
    switch (e) {
    case AfterCreate: OnAfterCreate(); break;
    case AfterDelete: OnAfterDelete(); break;
    case AfterSave: OnAfterSave(); break;
    case AfterUpdate: OnAfterUpdate(); break;
    case BeforeCreate: OnBeforeCreate(); break;
    case BeforeDelete: OnBeforeDelete(); break;
    case BeforeSave: OnBeforeSave(); break;
    case BeforeUpdate: OnBeforeUpdate(); break;
    case ValidateEvent: OnValidate(errors); break;
    }
}

bool Base::IsEventImplemented(const QString& eventName) const
{
    for (const EventName& en : kEventNames)
        if (eventName.compare(QLatin1String(en.name), Qt::CaseInsensitive) == 0)
            return (HandledEvents() & en.event) != 0;
    return false;
}

void Base::BeginLevel(DatabaseAdapter& adapter, unsigned events) const
{
    if (HandledEvents() & ~QuietEvents() & events)
        adapter.BeginTransaction();
    else
        adapter.BeginStatementTransaction();
}

void Base::Save()
{
    std::shared_ptr<DatabaseAdapter> adapter = GetDatabaseAdapter();
    if (!adapter)
        throw platform::NilObjectException(QStringLiteral("No database adapter for ") + classInfo().fullName());
    BeginLevel(*adapter, BeforeSave | BeforeCreate | BeforeUpdate | AfterSave | AfterCreate | AfterUpdate);
    try {
        Raise(BeforeSave);
        if (IsNew()) {
            Raise(BeforeCreate);
            const qint64 id = adapter->InsertRecord(*this, m_dictSavedPropertyValue);
            setID(id);
            Raise(AfterSave);
            Raise(AfterCreate);
        } else {
            Raise(BeforeUpdate);
            if (IsRecordModified())
                adapter->UpdateRecord(*this, m_dictSavedPropertyValue);
            Raise(AfterSave);
            Raise(AfterUpdate);
        }
        adapter->CommitTransaction();
    } catch (...) {
        adapter->RollbackTransaction();
        throw;
    }
}

void Base::Delete()
{
    if (IsNew())
        return;
    std::shared_ptr<DatabaseAdapter> adapter = GetDatabaseAdapter();
    if (!adapter)
        throw platform::NilObjectException(QStringLiteral("No database adapter for ") + classInfo().fullName());
    BeginLevel(*adapter, BeforeDelete | AfterDelete);
    try {
        Raise(BeforeDelete);
        adapter->DeleteRecord(*this);
        Raise(AfterDelete);
        adapter->CommitTransaction();
    } catch (...) {
        adapter->RollbackTransaction();
        throw;
    }
}

bool Base::Load(qint64 id)
{
    platform::RecordSet rs = RequireAdapter().SelectRecord(*this, id);
    if (rs.eof())
        return false;
    ReadRecord(rs);
    return true;
}

bool Base::Validate(ValidationErrors* errors)
{
    Raise(ValidateEvent, errors);
    if (!errors)
        throw platform::NilObjectException(QStringLiteral("Validate: no error list"));
    return errors->ErrorCount() == 0;
}

namespace {

// How the rows of one row set map onto one record class: its mapping and
// where each mapped field's column is (-1: missing). Worked out once per
// row set, not once per row.
struct ReadPlan {
    std::shared_ptr<P::TableInfo> info;
    std::vector<int> columns;
};

} // namespace

void Base::ReadRecord(const platform::RecordSet& rs)
{
    const void* key = &classInfo();
    auto plan = static_cast<const ReadPlan*>(rs.readerState(key));
    if (!plan) {
        auto made = std::make_shared<ReadPlan>();
        made->info = GetTableInfo(&classInfo());
        int position = 0;
        for (const auto& f : made->info->aroField)
            made->columns.push_back(rs.columnIndex(f->sFieldName, position++));
        plan = made.get();
        rs.setReaderState(key, std::move(made));
    }
    ReadRecord(rs, *plan->info, plan->columns, m_dictSavedPropertyValue);
}

void Base::ReadRecord(const platform::RecordSet& rs, const P::TableInfo& info, const std::vector<int>& columns,
                      std::optional<SavedValues>& saved)
{
    SavedValues values;
    values.reserve(info.aroField.size());
    size_t position = 0;
    for (const auto& f : info.aroField) {
        const int col = columns[position++];
        if (col < 0) {
            ZRB_Debug::Assert(false, QStringLiteral("A field needed to populate this record wasn't provided: ")
                                         + f->sFieldName);
            continue;
        }
        const platform::DbValue& v = rs.cell(col);
        const platform::PropertyInfo& prop = *f->piFieldProperty;
        // Each value goes straight into its member; the remembered value is
        // the one change tracking compares with, sharing the member's data.
        switch (prop.type) {
        case platform::PropType::Double: {
            const double d = v.isNull() ? kNullDouble : v.toDouble();
            if (double* m = prop.memberAs<double>(this))
                *m = d;
            else
                prop.setValue(this, QVariant(d));
            values.append(prop, v.isNull() || v.kind() == platform::DbValue::Kind::Real ? QVariant(d) : v.toVariant());
            break;
        }
        case platform::PropType::Text: {
            QString text = v.toString();
            if (QString* m = prop.memberAs<QString>(this))
                *m = text;
            else
                prop.setValue(this, QVariant(text));
            values.append(prop, QVariant(std::move(text)));
            break;
        }
        case platform::PropType::Bytes: {
            QByteArray bytes = v.toBytes();
            if (QByteArray* m = prop.memberAs<QByteArray>(this))
                *m = bytes;
            else
                prop.setValue(this, QVariant(bytes));
            values.append(prop, QVariant(std::move(bytes)));
            break;
        }
        case platform::PropType::Int64:
        case platform::PropType::Int32: {
            const qint64 n = v.toInt64();
            if (prop.type == platform::PropType::Int64 && prop.member)
                *prop.memberAs<qint64>(this) = n;
            else if (prop.type == platform::PropType::Int32 && prop.member)
                *prop.memberAs<int>(this) = static_cast<int>(n);
            else
                prop.setValue(this, QVariant(static_cast<qlonglong>(n)));
            values.append(prop, v.toVariant());
            break;
        }
        case platform::PropType::Boolean: {
            const bool b = v.toBool();
            if (bool* m = prop.memberAs<bool>(this))
                *m = b;
            else
                prop.setValue(this, QVariant(b));
            values.append(prop, v.toVariant());
            break;
        }
        case platform::PropType::Date: {
            QVariant assigned;
            const QString text = v.toString();
            if (!v.isNull() && !text.trimmed().isEmpty())
                assigned = QVariant(parseStoredDate(text, f->enFieldType));
            prop.setValue(this, assigned);
            values.append(prop, std::move(assigned));
            break;
        }
        }
    }
    saved = std::move(values);
}

bool Base::IsRecordModified() const
{
    auto info = GetTableInfo(&classInfo());
    int position = 0;
    for (const auto& f : info->aroField) {
        const platform::PropertyInfo& prop = *f->piFieldProperty;
        const QVariant current = prop.value(this);
        const QVariant saved =
            m_dictSavedPropertyValue ? m_dictSavedPropertyValue->value(prop.name, position) : QVariant();
        ++position;
        bool same = true;
        switch (prop.type) {
        case platform::PropType::Int64:
        case platform::PropType::Int32: same = current.toLongLong() == saved.toLongLong(); break;
        case platform::PropType::Double: same = current.toDouble() == saved.toDouble(); break;
        case platform::PropType::Text:
            same = current.toString() == platform::PropTraits<QString>::fromVariant(saved);
            break;
        case platform::PropType::Bytes:
            same = current.toByteArray() == platform::PropTraits<QByteArray>::fromVariant(saved);
            break;
        case platform::PropType::Boolean:
            same = current.toBool() == platform::PropTraits<bool>::fromVariant(saved);
            break;
        case platform::PropType::Date: {
            const QDateTime a = current.toDateTime();
            const QDateTime b = saved.toDateTime();
            same = (!a.isValid() && !b.isValid()) || (a.isValid() && b.isValid() && a == b);
            break;
        }
        }
        if (!same)
            return true;
    }
    return false;
}

qint64 Base::Operator_Compare(const Base* other) const
{
    if (!other)
        return 1;
    if (other == this)
        return 0;
    const qint64 mine = ID();
    const qint64 theirs = other->ID();
    if (&classInfo() == &other->classInfo() && mine == theirs && !IsNew())
        return 0;
    return mine < theirs ? -1 : 1;
}

std::unique_ptr<Base> Base::Clone() const
{
    auto info = GetTableInfo(&classInfo());
    std::unique_ptr<platform::Object> obj(classInfo().create());
    auto* copy = dynamic_cast<Base*>(obj.get());
    if (!copy) {
        ZRB_Debug::Assert(false, QStringLiteral("Class does not have a default constructor"));
        return nullptr;
    }
    obj.release();
    std::unique_ptr<Base> result(copy);
    for (const auto& f : info->aroField)
        if (f->piFieldProperty != info->piPrimaryKey)
            f->piFieldProperty->setValue(copy, f->piFieldProperty->value(this));
    return result;
}

} // namespace ZRB_ActiveRecord
