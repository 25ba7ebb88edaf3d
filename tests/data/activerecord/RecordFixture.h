/*
 * Provides a database with the single table t_thing, a record class that mirrors its columns and
 * logs its events, and helpers to look at the result. SetUp creates the table before it turns the
 * trace on; connectLayer then registers the connection and the mapping and clears what that
 * traced. Tests of the registry itself skip connectLayer and connect on their own.
 */
#pragma once

// Small record classes over a real SQLite file, and a statement trace so
// tests can see exactly what reached the database.

#include "data/activerecord/Base.h"
#include "data/activerecord/SQLiteDatabaseAdapter.h"
#include "data/activerecord/ZRB_ActiveRecord.h"
#include "platform/Database.h"

#include "TestFixture.h"

#include <QStringList>

#include <functional>

#include <sqlite3.h>

// Each property is a type prefix plus the column name: damount holds amount, dtstamp holds stamp,
// iid_vehicle holds id_vehicle.
#define THING_PROPS(P)                                                                              \
    P(qint64, iid) P(QString, sname) P(QString, sversion) P(double, damount) P(bool, bflag)        \
    P(QDateTime, dtstamp) P(QDateTime, dtday) P(qint64, iid_vehicle) P(QByteArray, spic)

class t_thing : public ZRB_ActiveRecord::Base {
    WM_CLASS_INFO(t_thing, "Data", ZRB_ActiveRecord::Base, THING_PROPS)
public:
    QStringList events;
    // Bit mask of events the record claims to handle. With 0 the handlers below stay silent.
    unsigned handled = 0;
    // Events whose handler only sets values; a save inside an open unit can then do without a
    // savepoint.
    unsigned quiet = 0;
    std::function<void(t_thing&, Event)> hook;

protected:
    unsigned HandledEvents() const override { return handled; }
    unsigned QuietEvents() const override { return quiet; }
    // Logs before calling the hook, so an event whose hook throws still appears in the list.
    void note(Event e, const char* name)
    {
        events << QString::fromLatin1(name);
        if (hook)
            hook(*this, e);
    }
    void OnAfterCreate() override { note(AfterCreate, "AfterCreate"); }
    void OnAfterDelete() override { note(AfterDelete, "AfterDelete"); }
    void OnAfterSave() override { note(AfterSave, "AfterSave"); }
    void OnAfterUpdate() override { note(AfterUpdate, "AfterUpdate"); }
    void OnBeforeCreate() override { note(BeforeCreate, "BeforeCreate"); }
    void OnBeforeDelete() override { note(BeforeDelete, "BeforeDelete"); }
    void OnBeforeSave() override { note(BeforeSave, "BeforeSave"); }
    void OnBeforeUpdate() override { note(BeforeUpdate, "BeforeUpdate"); }
    // Only appends, leaving earlier messages in place.
    void OnValidate(ZRB_ActiveRecord::ValidationErrors* errors) override
    {
        events << QStringLiteral("Validate");
        if (sname.isEmpty())
            errors->Append(QStringLiteral("Name not entered, please correct."));
    }
};

// A class below t_thing, to show the adapter is found up the chain.
class t_thing_child : public t_thing {
    WM_CLASS_INFO(t_thing_child, "Data", t_thing, WM_NO_PROPS)
};

// Nine bits, as many as the handlers t_thing overrides.
inline constexpr unsigned kAllEvents = 0x1ff;

class RecordFixture : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        db = std::make_shared<platform::Database>();
        db->setDatabaseFile(tempPath(QStringLiteral("records.sqlite")));
        ASSERT_TRUE(db->createDatabaseFile());
        exec("create table t_thing (id integer NOT NULL PRIMARY KEY,name varchar,version varchar,"
             "amount double,flag boolean,stamp text,day date,id_vehicle integer,pic blob)");
        // Registered on this connection, with the fixture as context for the static callback.
        sqlite3_trace_v2(db->handle(), SQLITE_TRACE_STMT, &RecordFixture::trace, this);
    }

    // The assertion leaves only this helper, so the test goes on after a failure. These statements
    // are traced too.
    void exec(const char* sql)
    {
        db->sqlExecute(QString::fromUtf8(sql));
        ASSERT_FALSE(db->error()) << db->errorMessage().toStdString();
    }

    void connectLayer()
    {
        ZRB_ActiveRecord::Connect(db);
        ZRB_ActiveRecord::Table(db.get(), QStringLiteral("t_thing"), &t_thing::staticClassInfo());
        statements.clear();
    }

    // Needs a registered connection; the reference cast throws if the adapter is of another kind.
    ZRB_ActiveRecord::SQLiteDatabaseAdapter& adapter()
    {
        return dynamic_cast<ZRB_ActiveRecord::SQLiteDatabaseAdapter&>(
            *ZRB_ActiveRecord::GetContext().ConnectionAdapter_Get(&ZRB_ActiveRecord::Base::staticClassInfo()));
    }

    // First column of the first row.
    platform::DbValue scalar(const char* sql)
    {
        return db->sqlSelect(QString::fromUtf8(sql)).column(0);
    }

    // Statements other than the test's own look-ups.
    QStringList written() const
    {
        QStringList out;
        for (const QString& s : statements)
            if (!s.startsWith(QLatin1String("SELECT")) && !s.startsWith(QLatin1String("select")))
                out << s;
        return out;
    }

    // sqlite3_sql returns the text with its placeholders, which is why tests compare against ? and
    // not against values.
    static int trace(unsigned, void* ctx, void* stmt, void*)
    {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        static_cast<RecordFixture*>(ctx)->statements << QString::fromUtf8(sql ? sql : "");
        return 0;
    }

    std::shared_ptr<platform::Database> db;
    QStringList statements;
};
