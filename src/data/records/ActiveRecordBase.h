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
    // The current local date and time as SQL date-time text, from the clock seam.
    static QString NowSQLDateTime();
    static QDateTime Now();

protected:
    // Runs a select on Data::MainDB with its values bound. A database error is
    // written to the system log as the bare message; `ok` tells which.
    static platform::RecordSet Select(const QString& sql, const QVariantList& params, bool* ok);

    template <class T>
    static std::shared_ptr<T> FindFirst(const QString& table, const QString& keyColumn, const QVariant& key)
    {
        bool ok = false;
        platform::RecordSet rs = Select(QStringLiteral("Select * from ") + table + QStringLiteral(" WHERE ")
                                            + keyColumn + QStringLiteral(" = ?"),
                                        {key}, &ok);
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
        platform::RecordSet rs = Select(ListText(table, where, order), params, &ok);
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

public:
    // "select  * From " table, then the condition and the ordering.
    static QString ListText(const QString& table, const QString& where, const QString& order);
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

// An integer key.
#define WM_RECORD_FINDERS(cls, table, keyColumn) \
    WM_RECORD_FINDERS_KEYED(cls, table, keyColumn, QVariant(static_cast<qlonglong>(id)))
// A text key: the number is looked up as the key's text.
#define WM_RECORD_FINDERS_TEXT_KEY(cls, table, keyColumn) \
    WM_RECORD_FINDERS_KEYED(cls, table, keyColumn, QVariant(QString::number(id)))
