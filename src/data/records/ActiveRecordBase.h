#pragma once

// The base of every record class: the shared look-ups on the program's one
// connection and the stamps written before a save.

#include "data/activerecord/Base.h"
#include "platform/RecordSet.h"

#include <QVariantList>

#include <memory>
#include <vector>

namespace Data {

class ActiveRecordBase : public ZRB_ActiveRecord::Base {
    WM_CLASS_INFO(ActiveRecordBase, "Data", ZRB_ActiveRecord::Base, WM_NO_PROPS)

public:
    // The format version every record is stamped with when it is saved.
    static constexpr int kRecordVersion = 277;

    // The current local date and time as SQL date-time text, from the clock seam.
    static QString NowSQLDateTime();
    static QDateTime Now();

    // The rows of a record class's table, read through its adapter like
    // Load. A database error is written to the system log as the bare
    // message and gives no rows; `ok` tells which.
    static platform::RecordSet SelectRows(const platform::ClassInfo& cls, const QString& table, const QString& where,
                                          const QString& order, const QVariantList& params, bool* ok);

protected:
    template <class T>
    static std::shared_ptr<T> FindFirst(const QString& table, const QString& keyColumn, const QVariant& key)
    {
        bool ok = false;
        platform::RecordSet rs =
            SelectRows(T::staticClassInfo(), table, keyColumn + QStringLiteral(" = ?"), QString(), {key}, &ok);
        if (!ok || rs.eof())
            return nullptr;
        auto r = std::make_shared<T>();
        r->ReadRecord(rs);
        return r;
    }

    template <class T>
    static std::vector<std::shared_ptr<T>> ListOf(const QString& table, const QString& where, const QString& order,
                                                  const QVariantList& params)
    {
        std::vector<std::shared_ptr<T>> out;
        bool ok = false;
        platform::RecordSet rs = SelectRows(T::staticClassInfo(), table, where, order, params, &ok);
        if (!ok)
            return out;
        out.reserve(rs.rowCount());
        for (; !rs.eof(); rs.moveNext()) {
            auto r = std::make_shared<T>();
            r->ReadRecord(rs);
            out.push_back(std::move(r));
        }
        return out;
    }

    // The stamps: a time property gets the current time (as SQL text or as
    // a date-time), a version property the record version.
    static void StampTime(QString& time) { time = NowSQLDateTime(); }
    static void StampTime(QDateTime& time) { time = Now(); }
    static void StampVersion(QString& version) { version = QString::number(kRecordVersion); }
    static void StampVersion(qint64& version) { version = kRecordVersion; }
};

} // namespace Data

// The shared look-ups of a record class: FindByID on its key column and List
// with a condition whose values are bound to its "?" placeholders.
#define WM_RECORD_FINDERS_KEYED(cls, table, keyColumn, keyValue)                                   \
public:                                                                                             \
    static std::shared_ptr<cls> FindByID(qint64 id)                                                 \
    {                                                                                               \
        return FindFirst<cls>(QStringLiteral(table), QStringLiteral(keyColumn), keyValue);          \
    }                                                                                               \
    static std::vector<std::shared_ptr<cls>> List(const QString& where = QString(),                 \
                                                  const QString& order = QString(),                 \
                                                  const QVariantList& params = QVariantList())      \
    {                                                                                               \
        return ListOf<cls>(QStringLiteral(table), where, order, params);                            \
    }

// The stamps written before every save of a record class: its modification
// time and version properties, named beside its property list. The stamps
// only set values; a class that handles more events names them as
// `moreEvents`, and their hooks may write the database.
#define WM_RECORD_STAMPS_AND(timeProp, versionProp, moreEvents)                                    \
protected:                                                                                          \
    unsigned HandledEvents() const override { return BeforeSave | (moreEvents); }                  \
    unsigned QuietEvents() const override { return BeforeSave; }                                    \
    void OnBeforeSave() override                                                                    \
    {                                                                                               \
        StampTime(timeProp);                                                                        \
        StampVersion(versionProp);                                                                  \
    }                                                                                               \
                                                                                                    \
public:
#define WM_RECORD_STAMPS(timeProp, versionProp) WM_RECORD_STAMPS_AND(timeProp, versionProp, 0u)

// An integer key.
#define WM_RECORD_FINDERS(cls, table, keyColumn) \
    WM_RECORD_FINDERS_KEYED(cls, table, keyColumn, QVariant(static_cast<qlonglong>(id)))
// A text key: the number is looked up as the key's text.
#define WM_RECORD_FINDERS_TEXT_KEY(cls, table, keyColumn) \
    WM_RECORD_FINDERS_KEYED(cls, table, keyColumn, QVariant(QString::number(id)))
