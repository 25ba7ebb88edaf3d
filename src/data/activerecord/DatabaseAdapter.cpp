/*
 * Turns a record into SQL for its table and runs it on the connection that a subclass supplies
 * through Db(). A record call looks up the class's table mapping, takes the statement texts from
 * TextsFor, gets a cached prepared statement, binds its values and runs it, then checks the
 * connection's error state and throws DatabaseException on failure. Insert and update also hand
 * back the values they wrote, which the next update uses to tell a NULL left alone from an entered
 * value. Field lists, placeholders and remembered values must therefore keep the same order.
 */
#include "data/activerecord/DatabaseAdapter.h"

#include "data/activerecord/Base.h"
#include "data/activerecord/DatabaseException.h"
#include "data/activerecord/ZRB_ActiveRecord.h"
#include "data/activerecord/ZRB_Debug.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"

namespace ZRB_ActiveRecord {

namespace {

// Dates and times travel as text, so BindValues formats them before binding. A type outside the
// listed cases gives None.
platform::BindKind bindKindFor(DbType t)
{
    switch (t) {
    case DbType::Integer:
    case DbType::SmallInt: return platform::BindKind::Integer;
    case DbType::Int64: return platform::BindKind::Int64;
    case DbType::Double:
    case DbType::Float: return platform::BindKind::Double;
    case DbType::Date:
    case DbType::Time:
    case DbType::Timestamp:
    case DbType::Text: return platform::BindKind::Text;
    case DbType::Boolean: return platform::BindKind::Boolean;
    case DbType::Blob: return platform::BindKind::Blob;
    }
    return platform::BindKind::None;
}

// Binds a member of type T with `bind` when its column takes that kind as
// it is, and remembers it; false for a key or another kind.
template <class T, class Bind>
bool bindAsIs(platform::BindKind kind, platform::BindKind takes, const P::FieldInfo& f, const T& member,
              SavedValues& values, Bind bind)
{
    // Returning false here has bound and remembered nothing, so the general path in BindValues can
    // handle the property from the start.
    if (kind != takes || f.IsKey())
        return false;
    bind(member);
    values.append(*f.piFieldProperty, member);
    return true;
}

// Binds a property straight from its member when its type and its
// column's kind need no conversion, and remembers the value as the general
// path does; false leaves the property to that path.
bool bindMember(platform::PreparedStatement& st, int pos, const P::FieldInfo& f, platform::BindKind kind,
                const Base& record, SavedValues& values)
{
    using platform::BindKind;
    using platform::PropType;
    const platform::PropertyInfo& prop = *f.piFieldProperty;
    if (!prop.member)
        return false;
    switch (prop.type) {
    case PropType::Int64:
    case PropType::Int32: {
        // Both integer kinds are bound as 64 bits, so an int property fits either; an integer
        // property over, say, a Text column goes to the general path.
        if (kind != BindKind::Integer && kind != BindKind::Int64)
            return false;
        const qint64 n = prop.type == PropType::Int64 ? *prop.memberAs<qint64>(&record)
                                                      : *prop.memberAs<int>(&record);
        if (f.IsKey() && n <= 0)
            st.bindNull(pos);   // an unset key is NULL, never 0
        else
            st.bindInt64(pos, n);
        // Remembers the member's own number even where NULL was bound: a key of 0 is sent as NULL
        // but remembered as 0, so isNull reports false for it.
        if (prop.type == PropType::Int64)
            values.append(prop, static_cast<qlonglong>(n));
        else
            values.append(prop, static_cast<int>(n));
        return true;
    }
    case PropType::Text:
        return bindAsIs(kind, BindKind::Text, f, *prop.memberAs<QString>(&record), values,
                        [&](const QString& text) { st.bindText(pos, text); });
    case PropType::Double:
        return bindAsIs(kind, BindKind::Double, f, *prop.memberAs<double>(&record), values, [&](double d) {
            // kNullDouble marks an empty figure: it is sent as NULL but remembered as the marker
            // itself, the same value ReadValue gives for a NULL cell.
            if (d == kNullDouble)
                st.bindNull(pos);
            else
                st.bindDouble(pos, d);
        });
    case PropType::Boolean:
        return bindAsIs(kind, BindKind::Boolean, f, *prop.memberAs<bool>(&record), values,
                        [&](bool b) { st.bindInt64(pos, b ? 1 : 0); });
    case PropType::Bytes:
        return bindAsIs(kind, BindKind::Blob, f, *prop.memberAs<QByteArray>(&record), values,
                        [&](const QByteArray& bytes) { st.bindBlob(pos, bytes); });
    // Dates need formatting, and for some columns a shift to UTC, so they are left to BindValues.
    case PropType::Date: break;
    }
    return false;
}

// Whether the property still holds what a NULL cell reads as: empty text
// or bytes, 0, false. (No figure and no date are written as NULL anyway.)
bool holdsWhatNullReadsAs(const platform::PropertyInfo& prop, const Base& record)
{
    using platform::PropType;
    const bool member = prop.member != nullptr;
    switch (prop.type) {
    case PropType::Text:
        return member ? prop.memberAs<QString>(&record)->isEmpty() : prop.value(&record).toString().isEmpty();
    case PropType::Bytes:
        return member ? prop.memberAs<QByteArray>(&record)->isEmpty() : prop.value(&record).toByteArray().isEmpty();
    case PropType::Int64:
        return (member ? *prop.memberAs<qint64>(&record) : prop.value(&record).toLongLong()) == 0;
    case PropType::Int32:
        return (member ? *prop.memberAs<int>(&record) : prop.value(&record).toLongLong()) == 0;
    case PropType::Boolean: return !(member ? *prop.memberAs<bool>(&record) : prop.value(&record).toBool());
    // False keeps doubles and dates off the NULL shortcut in BindValues; its later steps turn
    // kNullDouble and invalid dates into NULL themselves.
    case PropType::Double:
    case PropType::Date: break;
    }
    return false;
}

} // namespace

// If Assert returns, callers get null, which requireDb turns into an exception and
// RollbackTransaction ignores.
platform::Database* DatabaseAdapter::Db() const
{
    ZRB_Debug::Assert(false, QStringLiteral("needs to be implemented in subclass"));
    return nullptr;
}

qint64 DatabaseAdapter::GetLastInsertID()
{
    ZRB_Debug::Assert(false, QStringLiteral("needs to be implemented in subclass"));
    return 0;
}

platform::Database& DatabaseAdapter::requireDb() const
{
    platform::Database* db = Db();
    if (!db)
        throw platform::NilObjectException(QStringLiteral("DatabaseAdapter: no connection"));
    return *db;
}

std::unique_ptr<platform::PreparedStatement> DatabaseAdapter::prepareOrThrow(const QString& sql)
{
    platform::Database& db = requireDb();
    auto st = db.prepare(sql);
    if (!st)
        throw DatabaseException(&db, sql);
    return st;
}

// The record layer's transactions are levels of the connection, like every
// other guard's: a save inside a unit of work joins it and never commits it.
void DatabaseAdapter::BeginTransaction()
{
    beginLevel(false);
}

void DatabaseAdapter::BeginStatementTransaction()
{
    beginLevel(true);
}

void DatabaseAdapter::beginLevel(bool oneStatement)
{
    platform::Database& db = requireDb();
    if (!(oneStatement ? db.beginStatementLevel() : db.beginTransactionLevel()))
        throw DatabaseException(&db, QStringLiteral("BEGIN"));
}

void DatabaseAdapter::CommitTransaction()
{
    platform::Database& db = requireDb();
    // A level that fails to close stays open: the caller's rollback, which
    // follows every failure, closes it and no level around it.
    if (!db.commitTransactionLevel(true))
        throw DatabaseException(&db, QStringLiteral("Commit"));
}

// Unlike the other transaction calls it accepts a null Db() and does nothing, so cleaning up after
// a failure does not replace the first exception with a NilObjectException.
void DatabaseAdapter::RollbackTransaction()
{
    if (platform::Database* db = Db())
        db->rollbackTransactionLevel();
}

// Goes through the connection's schema rows and compares their first column without regard to
// case, so Users matches USERS.
bool DatabaseAdapter::HasTable(const QString& tableName)
{
    platform::RecordSet tables = requireDb().tableSchema();
    for (; !tables.eof(); tables.moveNext())
        if (tables.column(0).toString().compare(tableName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void DatabaseAdapter::SQLExecute(const QString& sql)
{
    platform::Database& db = requireDb();
    db.sqlExecute(sql);
    if (db.error())
        throw DatabaseException(&db, sql);
}

platform::RecordSet DatabaseAdapter::SQLSelect(const QString& sql, const QVariantList& params)
{
    platform::Database& db = requireDb();
    // Without parameters the text goes straight to the connection; otherwise it is prepared and
    // params.at(0) goes to position 0, the first placeholder, and so on in list order.
    if (params.isEmpty()) {
        platform::RecordSet rs = db.sqlSelect(sql);
        if (db.error())
            throw DatabaseException(&db, sql);
        return rs;
    }
    auto st = prepareOrThrow(sql);
    for (int i = 0; i < params.size(); ++i)
        st->bind(i, params.at(i));
    platform::RecordSet rs = st->select();
    if (db.error())
        throw DatabaseException(&db, sql);
    return rs;
}

// Takes the clauses without their keywords and pastes them in as given: table t, where a=? and
// order b give SELECT * FROM t WHERE a=? ORDER BY b; and an empty clause drops its keyword too.
QString DatabaseAdapter::SelectListText(const QString& tableName, const QString& where, const QString& order)
{
    QString sql = QStringLiteral("SELECT * FROM ") + tableName + QStringLiteral(" ");
    if (!where.isEmpty())
        sql += QStringLiteral("WHERE ") + where;
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql + QStringLiteral(";");
}

platform::RecordSet DatabaseAdapter::SelectList(const QString& tableName, const QString& where,
                                                const QString& order, const QVariantList& params)
{
    return SQLSelect(SelectListText(tableName, where, order), params);
}

// Builds a mapping's texts on first use and returns the same ones afterwards, so a mapping must
// not change once a statement has been built from it. The map holds pointers to Texts, so the
// returned reference stays valid when further mappings are added.
const DatabaseAdapter::Texts& DatabaseAdapter::TextsFor(const std::shared_ptr<P::TableInfo>& mapping)
{
    if (auto it = m_texts.constFind(mapping.get()); it != m_texts.constEnd())
        return **it;
    const P::TableInfo& info = *mapping;
    auto t = std::make_shared<Texts>();
    t->info = mapping;
    QStringList columns, marks, sets;
    std::shared_ptr<P::FieldInfo> key;
    for (const auto& f : info.aroField) {
        // Primary keys stay out of the column list, so an insert never names them and the new id
        // is read back through GetLastInsertID.
        if (f->bPrimaryKey) {
            key = f;   // with several, the last
            continue;
        }
        columns << f->sFieldName;
        marks << QStringLiteral("?");
        sets << f->sFieldName + QStringLiteral("=?");
        t->insertFields.push_back(f);
    }
    // The key comes last because the placeholder in the update's WHERE follows those of SET. For
    // key id and columns name and age, the text is UPDATE t SET name=?,age=? WHERE id=? and the
    // fields are name, age, id.
    t->updateFields = t->insertFields;
    if (key)
        t->updateFields.push_back(key);
    t->select = QStringLiteral("SELECT * FROM ") + info.sTableName + QStringLiteral(" WHERE ") + info.sPrimaryKey
        + QStringLiteral("=?");
    t->del = QStringLiteral("DELETE FROM ") + info.sTableName + QStringLiteral(" WHERE ") + info.sPrimaryKey
        + QStringLiteral("=?");
    t->insert = QStringLiteral("INSERT INTO ") + info.sTableName + QStringLiteral("(") + columns.join(QLatin1Char(','))
        + QStringLiteral(")") + QStringLiteral(" VALUES ") + QStringLiteral("(") + marks.join(QLatin1Char(','))
        + QStringLiteral(")");
    // sPrimaryKey names the compared column while the bound value comes from the field flagged
    // bPrimaryKey, so both must mean the same column.
    t->update = QStringLiteral("UPDATE ") + info.sTableName + QStringLiteral(" SET ") + sets.join(QLatin1Char(','))
        + QStringLiteral(" WHERE ") + info.sPrimaryKey + QStringLiteral("=?");
    m_texts.insert(mapping.get(), t);
    return *t;
}

// Hands out a reference the caller does not own, unlike prepareOrThrow. A failure to prepare
// carries the SQL text in its exception; a failure to run, thrown by the record methods below,
// does not.
platform::PreparedStatement& DatabaseAdapter::cachedOrThrow(const QString& sql)
{
    platform::Database& db = requireDb();
    // Every record statement binds all its placeholders before each run.
    platform::PreparedStatement* st = db.prepareCached(sql, true);
    if (!st)
        throw DatabaseException(&db, sql);
    return *st;
}

platform::RecordSet DatabaseAdapter::SelectRecord(Base& record, qint64 id)
{
    auto info = GetTableInfo(&record.classInfo());
    platform::PreparedStatement& st = cachedOrThrow(TextsFor(info).select);
    BindId(st, 0, id);
    platform::RecordSet rs = st.select();
    if (requireDb().error())
        throw DatabaseException(Db(), QString());
    return rs;
}

void DatabaseAdapter::DeleteRecord(Base& record)
{
    auto info = GetTableInfo(&record.classInfo());
    platform::PreparedStatement& st = cachedOrThrow(TextsFor(info).del);
    BindId(st, 0, record.ID());
    st.execute();
    // Only the connection's error state is checked, so an id that matches no row raises nothing.
    if (requireDb().error())
        throw DatabaseException(Db(), QString());
}

qint64 DatabaseAdapter::InsertRecord(Base& record, std::optional<SavedValues>& saved)
{
    auto info = GetTableInfo(&record.classInfo());
    const Texts& texts = TextsFor(info);
    platform::PreparedStatement& st = cachedOrThrow(texts.insert);
    SavedValues values = BindValues(st, record, texts.insertFields);
    st.execute();
    if (requireDb().error())
        throw DatabaseException(Db(), QString());
    // Read straight after the insert, before another insert on the same connection can change it.
    const qint64 id = GetLastInsertID();
    if (!info->piPrimaryKey)
        throw platform::NilObjectException(QStringLiteral("InsertRecord: the table has no primary key"));
    // Appended last, where updateFields has its key, so that the next update finds each remembered
    // value at its own position. With name and age, these sit at 0 and 1 and the id at 2.
    values.append(*info->piPrimaryKey, QVariant(static_cast<qlonglong>(id)));
    // Set only after the insert went through, so a failure leaves the caller's old values in
    // place.
    saved = std::move(values);
    return id;
}

void DatabaseAdapter::UpdateRecord(Base& record, std::optional<SavedValues>& saved)
{
    auto info = GetTableInfo(&record.classInfo());
    const Texts& texts = TextsFor(info);
    platform::PreparedStatement& st = cachedOrThrow(texts.update);
    // The old values are read while the new ones are collected separately; saved is replaced only
    // after success, so after a failed update it still describes the row as it was.
    SavedValues values = BindValues(st, record, texts.updateFields, saved ? &*saved : nullptr);
    st.execute();
    if (requireDb().error())
        throw DatabaseException(Db(), QString());
    saved = std::move(values);
}

void DatabaseAdapter::BindId(platform::PreparedStatement& st, int pos, qint64 id)
{
    st.bindType(pos, platform::BindKind::Int64);
    st.bindInt64(pos, id);
}

void DatabaseAdapter::BindNull(platform::PreparedStatement& st, int pos)
{
    st.bindType(pos, platform::BindKind::Null);
}

SavedValues DatabaseAdapter::BindValues(platform::PreparedStatement& st, const Base& record,
                                        const std::vector<std::shared_ptr<P::FieldInfo>>& fields,
                                        const SavedValues* previous)
{
    SavedValues values;
    // One more than the fields, for the key InsertRecord appends.
    values.reserve(fields.size() + 1);
    for (size_t i = 0; i < fields.size(); ++i) {
        const P::FieldInfo& f = *fields[i];
        const int pos = static_cast<int>(i);
        const platform::BindKind kind = bindKindFor(f.enFieldType);
        const platform::PropertyInfo& prop = *f.piFieldProperty;
        // A NULL reads as empty text, 0, false or no bytes; left so, it stays
        // NULL rather than turning into a value nothing tells from one entered.
        if (previous && !f.IsKey() && previous->isNull(prop.name, pos) && holdsWhatNullReadsAs(prop, record)) {
            // Remembered as an invalid QVariant, which isNull recognises, so the property stays
            // NULL through later updates as well until it gets a real value.
            st.bindNull(pos);
            values.append(prop, QVariant());
            continue;
        }
        if (bindMember(st, pos, f, kind, record, values))
            continue;
        const QVariant value = prop.value(&record);
        QVariant remembered = value;
        st.bindType(pos, kind);

        if (f.IsKey() && value.toLongLong() <= 0) {
            // An unset key is NULL, never 0.
            BindNull(st, pos);
        } else if (prop.type == platform::PropType::Date) {
            const QDateTime dt = value.toDateTime();
            if (!value.isValid() || !dt.isValid()) {
                BindNull(st, pos);
            } else {
                // For a user at UTC+2, 01:30 on 10 March 2024 goes into a Date column as
                // 2024-03-10 and into a Timestamp column as 2024-03-09 23:30:00.
                remembered = QVariant(QDateTime(dt));
                // A calendar date is stored as the date itself: shifting it to
                // UTC would move it a day for users east or west of UTC.
                const QString text = f.enFieldType == DbType::Date
                    ? dt.date().toString(QStringLiteral("yyyy-MM-dd"))
                    : dt.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                st.bind(pos, QVariant(text));
            }
        } else if (prop.type == platform::PropType::Double && value.toDouble() == kNullDouble) {
            BindNull(st, pos);
        } else {
            st.bind(pos, value);
        }
        values.append(prop, std::move(remembered));
    }
    return values;
}

} // namespace ZRB_ActiveRecord
