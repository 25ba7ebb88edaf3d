/*
 * Follows a record through load, change detection, insert, update, delete and clone, together with
 * the events and transactions around them. Each case starts connected, with an empty t_thing
 * table, acts through a record or the adapter, and then compares the traced statements, the stored
 * row and the record's own state. A save runs its Before handlers, writes if the record is new or
 * modified, and runs its After handlers; a failure undoes that save and reaches the caller.
 * Transaction levels nest: the outermost is a real transaction and inner ones are savepoints,
 * which a save skips when its one statement is all it can write.
 */
#include "RecordFixture.h"

#include "data/activerecord/DatabaseException.h"

#include "StatementFault.h"

#include <QTimeZone>

#include <functional>

using namespace ZRB_ActiveRecord;

namespace {

class RecordTest : public RecordFixture {
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        connectLayer();
    }

    // Reads the row into a fresh record, so its saved values come from the database and not from
    // an earlier save.
    std::unique_ptr<t_thing> loaded(qint64 id)
    {
        auto t = std::make_unique<t_thing>();
        EXPECT_TRUE(t->Load(id));
        return t;
    }
};

TEST_F(RecordTest, InsertWritesEveryColumnButTheKeyAndRemembersWhatItBound)
{
    t_thing t;
    t.sname = QStringLiteral("Sprinter");
    t.damount = 12.5;
    t.iid_vehicle = 0;   // an unset foreign key
    t.Save();

    EXPECT_EQ(t.ID(), 1);
    EXPECT_FALSE(t.IsNew());
    // Nine columns, eight placeholders: id is left out so that SQLite assigns it, and the record
    // takes the new value.
    EXPECT_EQ(written(), (QStringList{QStringLiteral("BEGIN TRANSACTION"),
                                      QStringLiteral("INSERT INTO t_thing(name,version,amount,flag,stamp,day,"
                                                     "id_vehicle,pic) VALUES (?,?,?,?,?,?,?,?)"),
                                      QStringLiteral("COMMIT")}));
    // A 0 in a foreign key column is stored as NULL, so that it does not point at a row 0.
    EXPECT_TRUE(scalar("SELECT id_vehicle FROM t_thing").isNull());
    EXPECT_DOUBLE_EQ(scalar("SELECT amount FROM t_thing").toDouble(), 12.5);
    // Keyed by property name and holding what the property held: iid_vehicle is remembered as 0
    // although the column got NULL. The next comparison therefore sees no change.
    const SavedValues& saved = *t.SavedPropertyValues();
    EXPECT_EQ(saved.value(QStringLiteral("iid")).toLongLong(), 1);
    EXPECT_EQ(saved.value(QStringLiteral("iid_vehicle")).toLongLong(), 0);
    EXPECT_EQ(saved.value(QStringLiteral("sname")).toString(), QStringLiteral("Sprinter"));

    // Nothing changed: no UPDATE, the events still run.
    t.handled = kAllEvents;
    statements.clear();
    t.Save();
    EXPECT_EQ(written(), (QStringList{QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("COMMIT")}));
    // Validate is missing although all events are handled: Save does not call it.
    EXPECT_EQ(t.events, (QStringList{QStringLiteral("BeforeSave"), QStringLiteral("BeforeUpdate"),
                                     QStringLiteral("AfterSave"), QStringLiteral("AfterUpdate")}));
}

TEST_F(RecordTest, UpdateWritesAllColumnsOnlyWhenSomethingChanged)
{
    t_thing t;
    t.sname = QStringLiteral("a");
    t.Save();
    auto r = loaded(t.ID());
    EXPECT_FALSE(r->IsModified());
    r->sname = QStringLiteral("A");   // a change of letter case is a change
    EXPECT_TRUE(r->IsModified());
    statements.clear();
    r->Save();
    // One changed property writes all eight columns; only the key stays out of the SET list and
    // selects the row.
    EXPECT_EQ(written(), (QStringList{QStringLiteral("BEGIN TRANSACTION"),
                                      QStringLiteral("UPDATE t_thing SET name=?,version=?,amount=?,flag=?,stamp=?,"
                                                     "day=?,id_vehicle=?,pic=? WHERE id=?"),
                                      QStringLiteral("COMMIT")}));
    EXPECT_EQ(scalar("SELECT name FROM t_thing").toString(), QStringLiteral("A"));
    EXPECT_FALSE(r->IsModified());
}

TEST_F(RecordTest, ValuesRoundTripWithTheirNullRules)
{
    t_thing t;
    t.sname = QStringLiteral("Caf\u00e9 \u20ac");
    // The marker by which a double property stands for NULL, since 0.0 is an ordinary value.
    t.damount = kNullDouble;
    t.bflag = true;
    t.iid_vehicle = 7;
    // The length is given because the data contains a zero byte, at which a plain C string would
    // end.
    t.spic = QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10);
    // Time stamps are stored in UTC: 20:00 at five hours behind becomes 01:00 on the next day.
    t.dtstamp = QDateTime(QDate(2024, 6, 30), QTime(20, 0), QTimeZone(-5 * 3600));
    // 23:30 at nine hours ahead is 14:30 UTC. For a date column neither the time nor the zone is
    // stored, only the calendar day as the property shows it.
    t.dtday = QDateTime(QDate(2024, 6, 30), QTime(23, 30), QTimeZone(9 * 3600));
    t.Save();

    EXPECT_TRUE(scalar("SELECT amount FROM t_thing").isNull());
    EXPECT_EQ(scalar("SELECT stamp FROM t_thing").toString(), QStringLiteral("2024-07-01 01:00:00"));
    // A calendar date stays the day it was, whatever the zone.
    EXPECT_EQ(scalar("SELECT day FROM t_thing").toString(), QStringLiteral("2024-06-30"));

    auto r = loaded(t.ID());
    EXPECT_EQ(r->sname, t.sname);
    EXPECT_EQ(r->damount, kNullDouble);
    EXPECT_TRUE(r->bflag);
    EXPECT_EQ(r->iid_vehicle, 7);
    EXPECT_EQ(r->spic, t.spic);
    // QDateTime compares moments, so this holds even if the zone read back is not the one
    // assigned.
    EXPECT_EQ(r->dtstamp, t.dtstamp);   // the same moment
    EXPECT_EQ(r->dtday.date(), QDate(2024, 6, 30));
    EXPECT_FALSE(r->IsModified());

    // No date and the empty text read as no date; NULL text reads as empty.
    exec("UPDATE t_thing SET stamp = '', day = NULL, name = NULL, flag = NULL");
    auto n = loaded(t.ID());
    EXPECT_FALSE(n->dtstamp.isValid());
    EXPECT_FALSE(n->dtday.isValid());
    EXPECT_TRUE(n->sname.isEmpty());
    EXPECT_FALSE(n->bflag);
    // The defaults read for NULL count as equal to the NULLs they came from, so there is nothing
    // to write.
    n->Save();   // nothing modified
    EXPECT_FALSE(n->IsModified());

    // The saved value is a copy: changing the property later is a change.
    t.dtstamp = t.dtstamp.addSecs(1);
    EXPECT_TRUE(t.IsModified());
}

// A real stored in an integer column reads as its whole part, one past
// what a whole number holds as the nearest bound: what SQLite's own
// conversion gives, on every machine alike. Left as read, the record is
// unchanged and a save writes nothing.
TEST_F(RecordTest, ARealInAnIntegerColumnReadsBackUnchanged)
{
    // An integer column keeps 7.6 as a real, and the quoted 1e30 is turned into a number by the
    // column. Whole 64-bit numbers end near 9.22e18, so 9.3e18 lies just outside and -9.2e18 just
    // inside.
    for (const char* stored : {"7.6", "2.5", "-1.5", "1e30", "-1e30", "9.3e18", "-9.3e18", "'1e30'", "-9.2e18"}) {
        SCOPED_TRACE(stored);
        exec("DELETE FROM t_thing");
        exec(QStringLiteral("INSERT INTO t_thing (id, name, id_vehicle) VALUES (1, 'a', %1)")
                 .arg(QLatin1String(stored))
                 .toUtf8()
                 .constData());
        auto r = loaded(1);
        // SQLite's own CAST supplies the expected value: 7.6 gives 7, -1.5 gives -1, and 1e30
        // gives the largest 64-bit integer.
        EXPECT_EQ(r->iid_vehicle, scalar("SELECT CAST(id_vehicle AS INTEGER) FROM t_thing").toInt64());
        EXPECT_FALSE(r->IsModified());
        statements.clear();
        r->Save();
        // The remembered value is the real one, 7.6, and the property holds 7. The comparison has
        // to put both through the same conversion or every such record would look modified.
        EXPECT_FALSE(written().join(QLatin1Char(' ')).contains(QLatin1String("UPDATE")));
    }
}

// A save of one field leaves every other NULL column NULL, whatever its kind,
// as long as its property still holds what the NULL was read as; a value
// given is written, and a stored 0, false or empty text is not turned NULL.
TEST_F(RecordTest, AnUntouchedNullStaysNullOfEveryKind)
{
    // One column, a way to give it a value, and the storage type SQLite should then report.
    struct Case {
        const char* column;
        std::function<void(t_thing&)> give;   // a value of the column's kind
        const char* typeGiven;
    };
    const Case cases[] = {
        {"version", [](t_thing& t) { t.sversion = QStringLiteral("v2"); }, "text"},
        {"amount", [](t_thing& t) { t.damount = 0.0; }, "real"},
        {"flag", [](t_thing& t) { t.bflag = true; }, "integer"},
        {"stamp", [](t_thing& t) { t.dtstamp = QDateTime(QDate(2024, 1, 2), QTime(3, 4)); }, "text"},
        {"day", [](t_thing& t) { t.dtday = QDateTime(QDate(2024, 1, 2), QTime(0, 0)); }, "text"},
        {"id_vehicle", [](t_thing& t) { t.iid_vehicle = 3; }, "integer"},
        {"pic", [](t_thing& t) { t.spic = QByteArray("\x00", 1); }, "blob"},
    };
    // typeof tells NULL apart from 0, an empty text and an empty blob, which look alike once read
    // into a property.
    auto typeOf = [this](const char* column) {
        return db->sqlSelect(QStringLiteral("SELECT typeof(%1) FROM t_thing").arg(QLatin1String(column)))
            .column(0)
            .toString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        exec("DELETE FROM t_thing");
        exec("INSERT INTO t_thing (id, name) VALUES (1, 'a')");
        // Twice: the second save starts from what the first one wrote.
        for (const char* name : {"b", "c"}) {
            auto r = loaded(1);
            // Changing only the name forces an UPDATE, and since that writes every column, the
            // column under test is bound again and must be bound as NULL.
            r->sname = QLatin1String(name);
            r->Save();
            EXPECT_EQ(typeOf(c.column), QStringLiteral("null")) << "after " << name;
        }
        auto r = loaded(1);
        // For amount the value given is 0.0, which must be written as a real because a NULL amount
        // reads as kNullDouble, not as 0.
        c.give(*r);
        r->Save();
        EXPECT_EQ(typeOf(c.column), QLatin1String(c.typeGiven));
    }

    // Stored values that read like NULL keep their kind.
    exec("DELETE FROM t_thing");
    // These read just like NULL: empty text, false and empty bytes. The record has to remember
    // which of the two the row held to write the same kind back.
    exec("INSERT INTO t_thing (id, name, version, flag, pic) VALUES (1, 'a', '', 0, x'')");
    auto r = loaded(1);
    r->sname = QStringLiteral("b");
    r->Save();
    EXPECT_EQ(scalar("SELECT typeof(version) || typeof(flag) || typeof(pic) FROM t_thing").toString(),
              QStringLiteral("textintegerblob"));
}

TEST_F(RecordTest, ARowWithoutAColumnLeavesThatPropertyAlone)
{
    exec("INSERT INTO t_thing (name, amount) VALUES ('partial', 3)");
    // The row set lacks amount on purpose, although the row holds 3 there.
    platform::RecordSet rs = db->sqlSelect(QStringLiteral("SELECT id, name FROM t_thing"));
    t_thing t;
    t.damount = 9.0;
    // Columns are looked up in the row set; a property without one keeps its value, here the 9 set
    // before.
    t.ReadRecord(rs);
    EXPECT_EQ(t.sname, QStringLiteral("partial"));
    EXPECT_EQ(t.damount, 9.0);
    EXPECT_TRUE(t.IsModified());   // 9 against nothing (0)
    t.damount = 0.0;
    EXPECT_FALSE(t.IsModified());
    // Reading t left the row set on the same row, so a second record can be made from it.
    auto fromRow = Base::FromRow<t_thing>(rs);
    EXPECT_EQ(fromRow->ID(), 1);
}

TEST_F(RecordTest, RecordsReadFromOneRowSetEachRememberTheirOwnRow)
{
    // The rows mix ordinary values, NULLs, and texts that do not fit their column, such as '5 km'
    // in an integer column and 'true' in the flag.
    exec("INSERT INTO t_thing (name, amount, flag, id_vehicle, stamp, day, pic) VALUES "
         "('first', 1.5, 1, 4, '2024-06-30 20:00:00', '2024-06-30', x'00ff'), "
         "('second', NULL, 0, 0, '', NULL, NULL), ('third', 3, 'true', '5 km', NULL, ' ', 'raw')");
    std::vector<std::unique_ptr<t_thing>> list;
    {
        // The row set lives only in this block, so the checks after it fail if a record still
        // depends on it for its saved values.
        platform::RecordSet rs = db->sqlSelect(QStringLiteral("SELECT * FROM t_thing ORDER BY id"));
        for (; !rs.eof(); rs.moveNext())
            list.push_back(Base::FromRow<t_thing>(rs));
    }   // the row set is gone; the records keep what they were read with
    ASSERT_EQ(list.size(), 3u);
    for (const auto& r : list)
        EXPECT_FALSE(r->IsModified()) << r->sname.toStdString();
    // A text that is not wholly a number reads as 0, yet the record counts as unmodified because
    // the saved text is read the same way.
    EXPECT_EQ(list[2]->iid_vehicle, 0);
    EXPECT_EQ(list[2]->damount, 3.0);
    EXPECT_TRUE(list[2]->bflag);
    EXPECT_EQ(list[1]->damount, kNullDouble);

    const SavedValues& second = *list[1]->SavedPropertyValues();
    // One entry for each of the nine mapped properties, NULL columns included.
    EXPECT_EQ(second.size(), 9);
    EXPECT_EQ(second.value(QStringLiteral("sname")).toString(), QStringLiteral("second"));
    EXPECT_EQ(second.value(QStringLiteral("damount")).toDouble(), kNullDouble);
    EXPECT_FALSE(second.value(QStringLiteral("dtstamp")).isValid());
    // A name that is no property gives an invalid value, not an error.
    EXPECT_FALSE(second.value(QStringLiteral("nothing")).isValid());
    // The saved value is the raw one from the row, while the property shows the converted 0.
    EXPECT_EQ(list[2]->SavedPropertyValues()->value(QStringLiteral("iid_vehicle")).toString(), QStringLiteral("5 km"));
    EXPECT_EQ(list[0]->SavedPropertyValues()->value(QStringLiteral("spic")).toByteArray(), QByteArray("\x00\xff", 2));

    // A change shows on its own record only, and undoing it is no change.
    list[1]->sname = QStringLiteral("Second");
    list[0]->dtday = list[0]->dtday.addDays(1);
    EXPECT_TRUE(list[1]->IsModified());
    EXPECT_TRUE(list[0]->IsModified());
    EXPECT_FALSE(list[2]->IsModified());
    // Changes are found by comparing values, not by a flag, so going back to the old date makes
    // the record unmodified again.
    list[0]->dtday = list[0]->dtday.addDays(-1);
    EXPECT_FALSE(list[0]->IsModified());

    // Saved, a record remembers what it wrote.
    statements.clear();
    list[1]->Save();
    // Entry 0 is the BEGIN. value() gives an empty string if there is no second statement, so the
    // check fails instead of crashing.
    EXPECT_TRUE(written().value(1).startsWith(QLatin1String("UPDATE t_thing")));
    EXPECT_FALSE(list[1]->IsModified());
    EXPECT_EQ(list[1]->SavedPropertyValues()->value(QStringLiteral("sname")).toString(), QStringLiteral("Second"));
    statements.clear();
    list[2]->Save();   // unchanged: nothing written
    EXPECT_EQ(written(), (QStringList{QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("COMMIT")}));
}

TEST_F(RecordTest, EventsComeInOrderAndHandlersDecideWhatIsWritten)
{
    t_thing t;
    t.handled = kAllEvents;
    // Each of the two Before events sets a different column. Both values must show up in the row,
    // so the INSERT has to bind its values after the last Before handler.
    t.hook = [](t_thing& self, Base::Event e) {
        if (e == Base::BeforeSave)
            self.sversion = QStringLiteral("277");
        if (e == Base::BeforeCreate)
            self.sname = QStringLiteral("stamped");
    };
    t.Save();
    EXPECT_EQ(t.events, (QStringList{QStringLiteral("BeforeSave"), QStringLiteral("BeforeCreate"),
                                     QStringLiteral("AfterSave"), QStringLiteral("AfterCreate")}));
    EXPECT_EQ(scalar("SELECT version || name FROM t_thing").toString(), QStringLiteral("277stamped"));
    EXPECT_TRUE(t.IsEventImplemented(QStringLiteral("BeforeCreate")));
    t_thing quiet;
    // The answer follows the HandledEvents mask, which is 0 for this record; a name that is no
    // event gives false as well.
    EXPECT_FALSE(quiet.IsEventImplemented(QStringLiteral("BeforeCreate")));
    EXPECT_FALSE(quiet.IsEventImplemented(QStringLiteral("NoSuchEvent")));

    t.events.clear();
    t.Delete();
    EXPECT_EQ(t.events, (QStringList{QStringLiteral("BeforeDelete"), QStringLiteral("AfterDelete")}));
    EXPECT_EQ(scalar("SELECT count(*) FROM t_thing").toInt64(), 0);
    // IsNew goes by the id, not by whether the row still exists.
    EXPECT_FALSE(t.IsNew());   // keeps its id after a delete
}

TEST_F(RecordTest, AFailingHandlerRollsTheInsertBack)
{
    t_thing t;
    t.handled = kAllEvents;
    // AfterCreate comes when the INSERT has already run, so only a rollback can remove the row.
    t.hook = [](t_thing&, Base::Event e) {
        if (e == Base::AfterCreate)
            throw std::runtime_error("handler failed");
    };
    // The handler's own exception arrives unchanged, not wrapped in a DatabaseException.
    EXPECT_THROW(t.Save(), std::runtime_error);
    EXPECT_EQ(scalar("SELECT count(*) FROM t_thing").toInt64(), 0);
    EXPECT_EQ(adapter().TransactionDepth(), 0);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(RecordTest, NewRecordsDeleteNothingAndMissingRowsLoadNothing)
{
    t_thing t;
    t.handled = kAllEvents;
    // A record without an id has no row to delete, so the call ends before any event or statement.
    t.Delete();
    EXPECT_TRUE(t.events.isEmpty());
    EXPECT_TRUE(statements.isEmpty());

    t.sname = QStringLiteral("kept");
    // A missing row is reported by the return value, and the properties stay as they were.
    EXPECT_FALSE(t.Load(42));
    EXPECT_EQ(t.sname, QStringLiteral("kept"));

    ValidationErrors errors;
    errors.Append(QStringLiteral("earlier"));
    t_thing quiet;
    // This record handles no events, yet the result is false: it depends on whether the list holds
    // any message, including ones added earlier.
    EXPECT_FALSE(quiet.Validate(&errors));
    ValidationErrors fresh;
    t_thing named;
    named.handled = kAllEvents;
    EXPECT_FALSE(named.Validate(&fresh));
    EXPECT_EQ(fresh.Error(0), QStringLiteral("Name not entered, please correct."));
}

TEST_F(RecordTest, SubclassesUseTheAdapterOfTheBase)
{
    // The child gets its own entry for the same table; the connection still comes from the one
    // registered for Base.
    Table(db.get(), QStringLiteral("t_thing"), &t_thing_child::staticClassInfo());
    t_thing_child c;
    c.sname = QStringLiteral("child");
    c.Save();
    EXPECT_EQ(c.GetTableName(), QStringLiteral("t_thing"));
    EXPECT_EQ(scalar("SELECT name FROM t_thing").toString(), QStringLiteral("child"));
}

TEST_F(RecordTest, NestedLevelsShareOneTransaction)
{
    auto& a = adapter();
    a.BeginTransaction();
    a.BeginTransaction();
    EXPECT_EQ(a.TransactionDepth(), 2);
    a.CommitTransaction();
    EXPECT_EQ(a.TransactionDepth(), 1);
    a.CommitTransaction();
    // The first level is the real transaction. Deeper ones are savepoints named by their depth, so
    // the second is wm_level_2 and closing it only releases it.
    EXPECT_EQ(written(), (QStringList{QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("SAVEPOINT wm_level_2"),
                                      QStringLiteral("RELEASE wm_level_2"), QStringLiteral("COMMIT")}));

    statements.clear();
    a.BeginTransaction();
    exec("INSERT INTO t_thing (name) VALUES ('kept')");
    a.BeginTransaction();
    exec("INSERT INTO t_thing (name) VALUES ('undone by the inner level')");
    a.RollbackTransaction();   // an inner rollback undoes its own part only
    // The inner rollback went back to the savepoint, so the outer transaction is still there to
    // commit 'kept'.
    EXPECT_TRUE(db->inTransaction());
    a.CommitTransaction();
    EXPECT_EQ(scalar("SELECT group_concat(name) FROM t_thing").toString(), QStringLiteral("kept"));

    a.BeginTransaction();
    a.BeginTransaction();
    exec("INSERT INTO t_thing (name) VALUES ('gone')");
    a.RollbackTransaction();
    a.RollbackTransaction();
    // The one row is 'kept' from the round before; both levels of this round were undone.
    EXPECT_EQ(scalar("SELECT count(*) FROM t_thing").toInt64(), 1);

    statements.clear();
    // Without an open level both calls do nothing, and the depth must not fall below 0.
    a.CommitTransaction();   // no open level
    a.RollbackTransaction();
    EXPECT_EQ(a.TransactionDepth(), 0);
    EXPECT_TRUE(written().isEmpty());
}

// A save whose own level cannot be closed (its savepoint not released)
// takes back only its own work: the work around it stays open and is
// committed by its own level, which does not report a commit it never made.
TEST_F(RecordTest, ASaveWhoseLevelCannotBeClosedTakesBackOnlyItsOwnWork)
{
    auto& a = adapter();
    a.BeginTransaction();
    exec("INSERT INTO t_thing (name) VALUES ('kept')");
    {
        testing_support::StatementFault fault(db->handle(), "RELEASE");
        t_thing loud;   // a hook that may write: the save takes a savepoint
        // Handled events that are not marked quiet could write more, so this save opens level 2
        // and has to release it at the end.
        loud.handled = kAllEvents;
        loud.sname = QStringLiteral("not closed");
        EXPECT_THROW(loud.Save(), DatabaseException);
        EXPECT_EQ(fault.fired(), 1);
    }
    // The failed save has closed its own level: depth 2 is back to 1, and the outer transaction is
    // still usable.
    EXPECT_EQ(a.TransactionDepth(), 1);
    EXPECT_TRUE(db->inTransaction());
    exec("INSERT INTO t_thing (name) VALUES ('after')");
    a.CommitTransaction();
    EXPECT_FALSE(db->inTransaction());
    // The inner SELECT puts the rows in order before their names are joined. 'not closed' is
    // absent.
    EXPECT_EQ(scalar("SELECT group_concat(name) FROM (SELECT name FROM t_thing ORDER BY id)").toString(),
              QStringLiteral("kept,after"));
}

TEST_F(RecordTest, ARecordSaveInsideWorkLeftOpenJoinsItInsteadOfCommittingIt)
{
    // Opened by plain SQL, so the adapter's depth is 0 while the connection is already in a
    // transaction. The save must go by the connection; a second BEGIN would be refused by SQLite.
    exec("BEGIN TRANSACTION");
    exec("INSERT INTO t_thing (name) VALUES ('left open')");
    t_thing t;
    t.handled = kAllEvents;
    t.hook = [](t_thing&, Base::Event e) {
        // Thrown after the INSERT, so there is a written row to undo.
        if (e == Base::AfterSave)
            throw std::runtime_error("no");
    };
    EXPECT_THROW(t.Save(), std::runtime_error);
    // The failed save is undone, the other work is neither committed nor lost.
    EXPECT_TRUE(db->inTransaction());
    EXPECT_EQ(scalar("SELECT group_concat(name) FROM t_thing").toString(), QStringLiteral("left open"));

    t_thing saved;
    saved.sname = QStringLiteral("saved");
    saved.Save();
    EXPECT_TRUE(db->inTransaction());
    // Takes back both 'left open' and 'saved', which shows that the successful save did not
    // commit.
    db->rollback();
    EXPECT_EQ(scalar("SELECT count(*) FROM t_thing").toInt64(), 0);
}

TEST_F(RecordTest, ASingleStatementSaveJoinsAUnitWithoutASavepoint)
{
    // Makes a second row called 'kept' fail further down.
    exec("CREATE UNIQUE INDEX one_name ON t_thing(name)");
    auto& a = adapter();
    a.BeginTransaction();
    exec("INSERT INTO t_thing (name) VALUES ('kept')");
    statements.clear();

    t_thing quiet;   // no events
    quiet.sname = QStringLiteral("quiet");
    quiet.Save();
    t_thing stamped;   // a hook that only sets values
    // Marks the handler as one that only sets values, so the save still amounts to a single
    // statement.
    stamped.handled = stamped.quiet = Base::BeforeSave;
    stamped.hook = [](t_thing& self, Base::Event) { self.sversion = QStringLiteral("277"); };
    stamped.sname = QStringLiteral("stamped");
    stamped.Save();
    stamped.Save();   // unchanged: nothing written
    quiet.Delete();
    const QString insert = QStringLiteral("INSERT INTO t_thing(name,version,amount,flag,stamp,day,id_vehicle,pic) "
                                          "VALUES (?,?,?,?,?,?,?,?)");
    // Four calls give three statements: the second save of stamped wrote nothing, and none of them
    // took a savepoint.
    EXPECT_EQ(written(), (QStringList{insert, insert, QStringLiteral("DELETE FROM t_thing WHERE id=?")}));
    // Its event still ran both times. The hook set the same version again, which is no change.
    EXPECT_EQ(stamped.events, (QStringList{QStringLiteral("BeforeSave"), QStringLiteral("BeforeSave")}));
    EXPECT_EQ(a.TransactionDepth(), 1);

    // A failing statement takes back only itself; the unit goes on.
    t_thing twin;
    // Breaks the unique index. SQLite undoes a statement that fails this way by itself, so no
    // savepoint is needed to protect the rest of the unit.
    twin.sname = QStringLiteral("kept");
    EXPECT_THROW(twin.Save(), DatabaseException);
    EXPECT_TRUE(twin.IsNew());
    EXPECT_EQ(a.TransactionDepth(), 1);
    EXPECT_TRUE(db->inTransaction());
    // The failure travels in the exception only; the connection is not left in an error state.
    EXPECT_FALSE(db->error());

    // A hook that may write keeps its own savepoint.
    statements.clear();
    t_thing loud;
    loud.handled = kAllEvents;
    loud.sname = QStringLiteral("loud");
    loud.Save();
    // All events are handled and none is marked quiet, so the insert is enclosed in level 2.
    EXPECT_EQ(written(), (QStringList{QStringLiteral("SAVEPOINT wm_level_2"), insert,
                                      QStringLiteral("RELEASE wm_level_2")}));
    a.CommitTransaction();
    // coalesce is needed because joining with a NULL version gives NULL, which group_concat skips.
    // The row of quiet was deleted above.
    EXPECT_EQ(scalar("SELECT group_concat(name || coalesce(version, ''), ',') FROM t_thing ORDER BY id").toString(),
              QStringLiteral("kept,stamped277,loud"));

    // A unit rolled back behind the level's back refuses the save.
    a.BeginTransaction();
    // Ends the transaction on the connection while the adapter still counts one level.
    db->rollback();
    t_thing late;
    late.sname = QStringLiteral("late");
    // With no transaction behind the level, the INSERT would be committed on its own at once, so
    // the save raises instead.
    EXPECT_THROW(late.Save(), DatabaseException);
    EXPECT_EQ(a.TransactionDepth(), 1);
    // Brings the adapter's count back to 0; the three rows committed earlier remain.
    a.RollbackTransaction();
    EXPECT_EQ(scalar("SELECT count(*) FROM t_thing").toInt64(), 3);
}

TEST_F(RecordTest, AFailedCommitRollsBackAndReportsIt)
{
    // Set before the transaction starts, since SQLite ignores this setting inside one.
    exec("PRAGMA foreign_keys = ON");
    exec("create table child (id integer NOT NULL PRIMARY KEY, "
         "parent integer REFERENCES t_thing(id) DEFERRABLE INITIALLY DEFERRED)");
    auto& a = adapter();
    a.BeginTransaction();
    exec("INSERT INTO t_thing (name) VALUES ('undone')");
    // No row 999 exists, but the deferred reference is checked only at COMMIT, so the insert
    // passes and the commit fails.
    exec("INSERT INTO child (parent) VALUES (999)");
    try {
        a.CommitTransaction();
        FAIL() << "no exception";
    } catch (const DatabaseException& e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("\n   Commit"))) << e.what();
        EXPECT_NE(e.ErrorCode, 0);
    }
    // SQLite keeps the transaction open after such a failed COMMIT, so the adapter has to roll
    // back itself before it reports the error.
    EXPECT_EQ(a.TransactionDepth(), 0);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(scalar("SELECT count(*) FROM t_thing").toInt64(), 0);
    // A caller may roll back in its own error handling; with the level already closed this has no
    // effect.
    a.RollbackTransaction();   // the caller's rollback changes nothing
    EXPECT_EQ(a.TransactionDepth(), 0);
}

TEST_F(RecordTest, FailuresBecomeDatabaseExceptions)
{
    auto& a = adapter();
    try {
        // A statement run directly through the adapter is quoted in the message.
        a.SQLExecute(QStringLiteral("DELETE FROM nowhere"));
        FAIL() << "no exception";
    } catch (const DatabaseException& e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("\n   DELETE FROM nowhere")));
    }
    // The exact spacing counts: with no condition and no order a blank stays before the semicolon,
    // and with only an order there are two blanks before ORDER BY.
    EXPECT_EQ(DatabaseAdapter::SelectListText(QStringLiteral("t_thing"), {}, {}), QStringLiteral("SELECT * FROM t_thing ;"));
    EXPECT_EQ(DatabaseAdapter::SelectListText(QStringLiteral("t"), {}, QStringLiteral("name")),
              QStringLiteral("SELECT * FROM t  ORDER BY name;"));
    EXPECT_EQ(DatabaseAdapter::SelectListText(QStringLiteral("t"), QStringLiteral("name = ?"), QStringLiteral("id")),
              QStringLiteral("SELECT * FROM t WHERE name = ? ORDER BY id;"));

    t_thing t;
    t.sname = QStringLiteral("O'Brien");
    t.Save();
    // The value is bound to the placeholder, so the apostrophe needs no escaping.
    platform::RecordSet rs = a.SelectList(QStringLiteral("t_thing"), QStringLiteral("name = ?"), {},
                                          {QStringLiteral("O'Brien")});
    EXPECT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(a.SelectRecord(t, 999).rowCount(), 0);

    // Makes the record's own DELETE fail with a known text.
    exec("CREATE TRIGGER no_delete BEFORE DELETE ON t_thing BEGIN SELECT RAISE(ABORT, 'kept by trigger'); END");
    try {
        t.Delete();
        FAIL() << "no exception";
    } catch (const DatabaseException& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("kept by trigger")));
        // Unlike the direct call above, a record's own statement adds no second line to the
        // message.
        EXPECT_FALSE(e.message().contains(QLatin1Char('\n')));
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM t_thing").toInt64(), 1);

    db->close();
    try {
        a.BeginTransaction();
        FAIL() << "no exception";
    } catch (const DatabaseException& e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("\n   BEGIN")));
    }
    // A BEGIN that failed must not be counted, or later commits would belong to a level that was
    // never opened.
    EXPECT_EQ(a.TransactionDepth(), 0);
}

// A statement the database refuses: the caller gets the layer's exception
// (no statement line for a record's own statement), the table keeps what it
// held, no transaction stays open, and the record keeps the user's values,
// so the same save can be tried again.
TEST_F(RecordTest, ARefusedStatementRaisesAndLosesNothing)
{
    // Each case refuses the one statement its operation depends on.
    enum class Op { InsertNew, UpdateLoaded, DeleteLoaded, LoadRow };
    struct Case {
        const char* name;
        const char* refused;   // the statement's first words
        Op op;
    };
    const Case cases[] = {
        {"insert", "INSERT INTO t_thing", Op::InsertNew},
        {"update", "UPDATE t_thing", Op::UpdateLoaded},
        {"delete", "DELETE FROM t_thing", Op::DeleteLoaded},
        {"select", "SELECT * FROM t_thing WHERE", Op::LoadRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM t_thing");
        exec("INSERT INTO t_thing (id, name, amount) VALUES (1, 'kept', 7.5)");
        // Loaded before the fault is set, because in the select case the same kind of query is
        // refused.
        auto stored = loaded(1);
        t_thing fresh;
        fresh.sname = QStringLiteral("typed");
        stored->sname = QStringLiteral("changed");
        t_thing reader;
        reader.sname = QStringLiteral("untouched");

        bool raised = false;
        {
            // Limited to this block, so the checks and the second attempt below run undisturbed.
            testing_support::StatementFault fault(db->handle(), c.refused);
            try {
                switch (c.op) {
                case Op::InsertNew: fresh.Save(); break;
                case Op::UpdateLoaded: stored->Save(); break;
                case Op::DeleteLoaded: stored->Delete(); break;
                case Op::LoadRow: reader.Load(1); break;
                }
            } catch (const DatabaseException& e) {
                raised = true;
                EXPECT_FALSE(e.message().contains(QLatin1Char('\n'))) << e.what();
                EXPECT_NE(e.ErrorCode, 0);
            }
            // Exactly once: the refused statement was reached and was not tried again.
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_TRUE(raised);
        EXPECT_EQ(scalar("SELECT count(*) FROM t_thing").toInt64(), 1);
        EXPECT_EQ(scalar("SELECT name FROM t_thing WHERE id = 1").toString(), QStringLiteral("kept"));
        EXPECT_EQ(adapter().TransactionDepth(), 0);
        EXPECT_FALSE(db->inTransaction());

        switch (c.op) {
        case Op::InsertNew:
            EXPECT_TRUE(fresh.IsNew());
            fresh.Save();   // the values typed are still there to save
            // Row 1 is still there, so the repeated insert gets id 2.
            EXPECT_EQ(scalar("SELECT name FROM t_thing WHERE id = 2").toString(), QStringLiteral("typed"));
            break;
        case Op::UpdateLoaded:
            // A failed update must not take over the new values as saved ones. If it did, the
            // retry would find nothing changed and write nothing.
            EXPECT_TRUE(stored->IsModified());   // still different from the row
            stored->Save();
            EXPECT_EQ(scalar("SELECT name FROM t_thing WHERE id = 1").toString(), QStringLiteral("changed"));
            break;
        case Op::DeleteLoaded:
            // The id survives the failed delete, and without it the second Delete would do
            // nothing.
            EXPECT_FALSE(stored->IsNew());
            stored->Delete();
            EXPECT_EQ(scalar("SELECT count(*) FROM t_thing").toInt64(), 0);
            break;
        case Op::LoadRow:
            // The properties are filled only from a row that was read, so a failed load leaves
            // them alone.
            EXPECT_EQ(reader.sname, QStringLiteral("untouched"));
            EXPECT_TRUE(reader.Load(1));
            EXPECT_EQ(reader.sname, QStringLiteral("kept"));
            break;
        }
    }
}

TEST_F(RecordTest, ComparisonAndClone)
{
    t_thing a, b;
    EXPECT_EQ(a.Operator_Compare(nullptr), 1);
    // The same object is equal to itself even without an id.
    EXPECT_EQ(a.Operator_Compare(&a), 0);
    // Both directions give 1, so for new records the result means unequal and says nothing about
    // order.
    EXPECT_EQ(a.Operator_Compare(&b), 1);   // two new records are never equal
    EXPECT_EQ(b.Operator_Compare(&a), 1);

    a.sname = QStringLiteral("original");
    a.damount = 4.25;
    a.Save();
    auto again = loaded(a.ID());
    EXPECT_EQ(a.Operator_Compare(again.get()), 0);
    // For records of one class the ids decide, and a lower one gives -1.
    b.iid = a.ID() + 1;
    EXPECT_EQ(a.Operator_Compare(&b), -1);
    Table(db.get(), QStringLiteral("t_thing"), &t_thing_child::staticClassInfo());
    t_thing_child other;
    other.iid = a.ID();
    // The class is compared as well: equal ids in different classes are not the same record.
    EXPECT_EQ(a.Operator_Compare(&other), 1);   // other class, same id

    // The copy has the runtime type of the original, not Base, and takes the values but not the
    // id. Saving it therefore inserts a second row.
    std::unique_ptr<Base> copy = a.Clone();
    auto* c = dynamic_cast<t_thing*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsNew());
    EXPECT_EQ(c->sname, QStringLiteral("original"));
    EXPECT_EQ(c->damount, 4.25);
    c->Save();
    EXPECT_EQ(scalar("SELECT count(*) FROM t_thing").toInt64(), 2);
}

TEST_F(RecordTest, WithoutAConnectionNothingRuns)
{
    ZRB_ActiveRecord::GetContext().ConnectionAdapter_Remove(&Base::staticClassInfo());
    t_thing t;
    t.handled = kAllEvents;
    // The missing adapter is noticed before BeforeSave runs, so no handler acts for a save that
    // cannot happen.
    EXPECT_THROW(t.Save(), platform::NilObjectException);
    EXPECT_THROW(t.Load(1), platform::NilObjectException);
    EXPECT_TRUE(t.events.isEmpty());
}

} // namespace
