/*
 * Carries a record object through its life: filled from a row, compared with that row, then
 * written or deleted through the adapter of its run-time class. The field list from GetTableInfo
 * drives reading, comparing and cloning, property by property. ReadRecord keeps the row in
 * m_dictSavedPropertyValue, IsRecordModified compares the members with it, and Save hands it to
 * the adapter. Save and Delete open a transaction level, raise the before events, write, raise the
 * after events and commit; an exception rolls the level back and travels on. An ID below 1 marks a
 * record as new and makes Save insert instead of update.
 */
#include "data/activerecord/Base.h"

#include "data/activerecord/ZRB_ActiveRecord.h"
#include "data/activerecord/ZRB_Debug.h"
#include "platform/Database.h"
#include "platform/DbValue.h"
#include "platform/Exceptions.h"

namespace ZRB_ActiveRecord {

namespace {

struct EventName {
    Base::Event event;
    const char* name;
};

// The names IsEventImplemented accepts. An event left out here would be answered with false even
// when a class handles it.
constexpr EventName kEventNames[] = {
    {Base::AfterCreate, "AfterCreate"},   {Base::AfterDelete, "AfterDelete"},
    {Base::AfterSave, "AfterSave"},       {Base::AfterUpdate, "AfterUpdate"},
    {Base::BeforeCreate, "BeforeCreate"}, {Base::BeforeDelete, "BeforeDelete"},
    {Base::BeforeSave, "BeforeSave"},     {Base::BeforeUpdate, "BeforeUpdate"},
    {Base::ValidateEvent, "Validate"},
};

// A value remembered from a row is the cell as stored; for an integer
// property it is converted as reading the row converted it, so that a
// property still holding what it was given compares equal (a stored 7.6
// was read as 7, where a plain conversion gives 8).
qint64 savedInteger(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double: return platform::DbValue::real(v.toDouble()).toInt64();
    case QMetaType::QString: return platform::DbValue::text(v.toString().toUtf8()).toInt64();
    case QMetaType::QByteArray: return platform::DbValue::blob(v.toByteArray()).toInt64();
    // An invalid QVariant, as for a record never read, gives 0 here, so an integer property still
    // at 0 counts as unchanged.
    default: return v.toLongLong();
    }
}

} // namespace

// classInfo() is that of the run-time class, so each record class can have its own adapter. The
// result may be null; callers test it or go through RequireAdapter.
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
    const platform::PropertyInfo& key = *info->piPrimaryKey;
    // The direct path reads an Int64 key straight from its member. Keys of another type, or
    // without a member address, take the slower way through a QVariant.
    if (const qint64* m = key.type == platform::PropType::Int64 ? key.memberAs<qint64>(this) : nullptr)
        return *m;
    return key.value(this).toLongLong();
}

// Giving a record an ID of 1 or more ends its being new, so the next Save updates; Save itself
// calls this after an insert.
void Base::setID(qint64 id)
{
    auto info = GetTableInfo(&classInfo());
    if (!info->piPrimaryKey)
        throw platform::NilObjectException(QStringLiteral("No primary key for ") + classInfo().fullName());
    const platform::PropertyInfo& key = *info->piPrimaryKey;
    if (qint64* m = key.type == platform::PropType::Int64 ? key.memberAs<qint64>(this) : nullptr)
        *m = id;
    else
        key.setValue(this, QVariant(static_cast<qlonglong>(id)));
}

void Base::Raise(Event e, ValidationErrors* errors)
{
    // Overriding a hook is not enough: unless the class also names the event in HandledEvents(),
    // the hook is not called.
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
    // Leaves the events that are handled, not quiet, and raised by this operation. A class
    // handling BeforeSave and AfterDelete with BeforeSave quiet gets 0 for a save, hence a
    // statement level, but AfterDelete remains for a delete, hence a full one. CommitTransaction
    // or RollbackTransaction closes either kind.
    if (HandledEvents() & ~QuietEvents() & events)
        adapter.BeginTransaction();
    else
        adapter.BeginStatementTransaction();
}

void Base::Save()
{
    // Held as a shared_ptr for the whole save, so the adapter outlives the hooks and is still
    // there for the rollback.
    std::shared_ptr<DatabaseAdapter> adapter = GetDatabaseAdapter();
    if (!adapter)
        throw platform::NilObjectException(QStringLiteral("No database adapter for ") + classInfo().fullName());
    // Opened outside the try block: if opening throws, there is no level of this save to roll
    // back.
    BeginLevel(*adapter, BeforeSave | BeforeCreate | BeforeUpdate | AfterSave | AfterCreate | AfterUpdate);
    try {
        Raise(BeforeSave);
        // Asked after BeforeSave, so an ID set by that hook already decides between insert and
        // update.
        if (IsNew()) {
            Raise(BeforeCreate);
            const qint64 id = adapter->InsertRecord(*this, m_dictSavedPropertyValue);
            // Set before the after events, so their hooks see the new ID and a record that is no
            // longer new.
            setID(id);
            Raise(AfterSave);
            Raise(AfterCreate);
        } else {
            Raise(BeforeUpdate);
            // Compared after both before events, so values set by their hooks are noticed. An
            // unchanged record is not written, yet its after events are still raised.
            if (IsRecordModified())
                adapter->UpdateRecord(*this, m_dictSavedPropertyValue);
            Raise(AfterSave);
            Raise(AfterUpdate);
        }
        // Inside the try block and after the last hook, so an exception from an after event or
        // from the commit itself also undoes the write.
        adapter->CommitTransaction();
    } catch (...) {
        adapter->RollbackTransaction();
        throw;
    }
}

void Base::Delete()
{
    // A record that was never stored has no row: nothing is raised and no level is opened.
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
    // Without a row the members and saved values are not read over, so the object keeps what it
    // held.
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
    // The list is not cleared here, so errors the caller already put in it count as well.
    return errors->ErrorCount() == 0;
}

void Base::ReadRecord(const platform::RecordSet& rs)
{
    // The address of the class info is the key, so several classes read from one row set each keep
    // their own column map.
    const void* key = &classInfo();
    auto rows = std::static_pointer_cast<const ReadRows>(rs.sharedReaderState(key));
    if (!rows) {
        auto made = std::make_shared<ReadRows>();
        made->info = GetTableInfo(&classInfo());
        int position = 0;
        // The columns are stored in the order of aroField, a negative one for a field the row set
        // lacks. Later rows reuse this map instead of looking the names up again.
        for (const auto& f : made->info->aroField)
            made->columns.push_back(rs.columnIndex(f->sFieldName, position++));
        made->cells = rs.cells();
        rows = made;
        rs.setReaderState(key, std::move(made));
    }
    ReadRecord(rs, std::move(rows), m_dictSavedPropertyValue);
}

void Base::ReadRecord(const platform::RecordSet& rs, std::shared_ptr<const ReadRows> rows,
                      std::optional<SavedValues>& saved)
{
    const P::TableInfo& info = *rows->info;
    size_t position = 0;
    for (const auto& f : info.aroField) {
        // The position advances before a missing column is skipped; otherwise each later field
        // would read its neighbour's column.
        const int col = rows->columns[position++];
        if (col < 0) {
            ZRB_Debug::Assert(false, QStringLiteral("A field needed to populate this record wasn't provided: ")
                                         + f->sFieldName);
            // The member keeps its present value, since the row has nothing for it.
            continue;
        }
        const platform::DbValue& v = rs.cell(col);
        const platform::PropertyInfo& prop = *f->piFieldProperty;
        // Each value goes straight into its member.
        switch (prop.type) {
        case platform::PropType::Double: {
            // NULL gets a marker value of its own, so it is not read as a plain 0.
            const double d = v.isNull() ? kNullDouble : v.toDouble();
            if (double* m = prop.memberAs<double>(this))
                *m = d;
            else
                prop.setValue(this, QVariant(d));
            break;
        }
        case platform::PropType::Text:
            if (QString* m = prop.memberAs<QString>(this))
                *m = v.toString();
            else
                prop.setValue(this, QVariant(v.toString()));
            break;
        case platform::PropType::Bytes:
            if (QByteArray* m = prop.memberAs<QByteArray>(this))
                *m = v.toBytes();
            else
                prop.setValue(this, QVariant(v.toBytes()));
            break;
        case platform::PropType::Int64:
        case platform::PropType::Int32: {
            const qint64 n = v.toInt64();
            if (prop.type == platform::PropType::Int64 && prop.member)
                *prop.memberAs<qint64>(this) = n;
            else if (prop.type == platform::PropType::Int32 && prop.member)
                *prop.memberAs<int>(this) = static_cast<int>(n);
            else
                prop.setValue(this, QVariant(static_cast<qlonglong>(n)));
            break;
        }
        case platform::PropType::Boolean: {
            const bool b = v.toBool();
            if (bool* m = prop.memberAs<bool>(this))
                *m = b;
            else
                prop.setValue(this, QVariant(b));
            break;
        }
        case platform::PropType::Date: prop.setValue(this, StoredDateValue(v, f->enFieldType)); break;
        }
    }
    // The values read are the row itself, shared with the row set: change
    // tracking works a field's value out of its cell when it compares.
    if (rs.eof()) {
        // Past the end every cell is NULL; there is no row to keep.
        SavedValues values;
        position = 0;
        for (const auto& f : info.aroField)
            if (rows->columns[position++] >= 0)
                values.append(*f->piFieldProperty, ReadValue(*f, platform::DbValue()));
        saved = std::move(values);
        return;
    }
    // Moved only at the end, because `info` and the column numbers above are reached through
    // `rows`. The saved values hold the shared cells and the start of this row rather than a copy
    // of each value.
    saved = SavedValues(std::move(rows), rs.rowStart());
}

// Compares field by field, by property type, and stops at the first difference. The saved side
// goes through a matching conversion first, so a cell stored in another form does not look like an
// edit.
bool Base::IsRecordModified() const
{
    auto info = GetTableInfo(&classInfo());
    int position = 0;
    for (const auto& f : info->aroField) {
        const platform::PropertyInfo& prop = *f->piFieldProperty;
        const QVariant current = prop.value(this);
        // A record never read has no saved values, so its members are compared with an invalid
        // QVariant, which converts to 0 for a number.
        const QVariant saved =
            m_dictSavedPropertyValue ? m_dictSavedPropertyValue->value(prop.name, position) : QVariant();
        ++position;
        bool same = true;
        switch (prop.type) {
        case platform::PropType::Int64:
        case platform::PropType::Int32: same = current.toLongLong() == savedInteger(saved); break;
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
            // Two invalid dates count as the same missing date; setting or clearing a date is a
            // change.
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
    // Equality needs the same class, the same ID and a stored record. Two separate new records
    // with ID 0 are therefore not equal, and the result is 1.
    if (&classInfo() == &other->classInfo() && mine == theirs && !IsNew())
        return 0;
    return mine < theirs ? -1 : 1;
}

std::unique_ptr<Base> Base::Clone() const
{
    auto info = GetTableInfo(&classInfo());
    std::unique_ptr<platform::Object> obj(classInfo().create());
    auto* copy = dynamic_cast<Base*>(obj.get());
    // obj still owns the object when the cast fails, so returning here frees it.
    if (!copy) {
        ZRB_Debug::Assert(false, QStringLiteral("Class does not have a default constructor"));
        return nullptr;
    }
    // Ownership passes from obj to result; nothing may come between these two lines, as the object
    // has no owner there.
    obj.release();
    std::unique_ptr<Base> result(copy);
    // The primary key is left out, so the copy keeps its default ID, and the saved values are not
    // carried over either.
    for (const auto& f : info->aroField)
        if (f->piFieldProperty != info->piPrimaryKey)
            f->piFieldProperty->setValue(copy, f->piFieldProperty->value(this));
    return result;
}

} // namespace ZRB_ActiveRecord
