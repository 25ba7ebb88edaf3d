/*
 * Runs the SQLite wrapper against real files: opening, transactions, binding, result sets, schema,
 * cached statements and the counts of writes and deletes. SQL goes in through sqlExecute and
 * sqlSelect, or through a prepared statement whose placeholders count from 0, and rows come back
 * as a RecordSet of DbValue cells read at the current row. A failure is left in error(),
 * errorCode() and errorMessage() until the next operation, so the tests read them straight after
 * the call. The counts belong to one connection and start again at zero after close and connect.
 */
#include "platform/Database.h"

#include "TestFixture.h"

#include <QFile>

#include <cmath>
#include <limits>

using platform::Database;
using platform::DbValue;

namespace {

// Each test gets a new, empty database that is already connected, since createDatabaseFile also
// opens it. A failed ASSERT in SetUp keeps the test body from running.
class DatabaseTest : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        db.setDatabaseFile(tempPath(QStringLiteral("t.sqlite")));
        ASSERT_TRUE(db.createDatabaseFile()) << db.errorMessage().toStdString();
    }
    Database db;
};

// SQLite by default makes a missing file when asked to open it, so a wrong path would look like an
// empty database. connect has to fail instead and leave no file behind.
TEST_F(DatabaseTest, ConnectNeverCreatesAMissingFile)
{
    Database other;
    other.setDatabaseFile(tempPath(QStringLiteral("missing.sqlite")));
    EXPECT_FALSE(other.connect());
    EXPECT_TRUE(other.error());
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("missing.sqlite"))));
}

// SQLite opens such a file without complaint and notices only when it first reads it, so connect
// has to read before it can answer. Creating a database over the file must be refused too, or the
// notes would be lost.
TEST_F(DatabaseTest, AFileThatIsNotADatabaseIsReportedAndLeftAlone)
{
    const QString path = tempPath(QStringLiteral("notes.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("these are my notes, not a database\n");
    f.close();

    Database other;
    other.setDatabaseFile(path);
    EXPECT_FALSE(other.connect());
    EXPECT_TRUE(other.error());
    EXPECT_FALSE(other.isConnected());
    EXPECT_FALSE(other.createDatabaseFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("these are my notes, not a database\n"));
}

TEST_F(DatabaseTest, ErrorFlagIsSetByAFailureAndClearedByTheNextOperation)
{
    db.sqlExecute(QStringLiteral("SELECT * FROM no_such_table"));
    EXPECT_TRUE(db.error());
    EXPECT_NE(db.errorCode(), 0);
    EXPECT_TRUE(db.errorMessage().contains(QStringLiteral("no_such_table")));
    db.sqlExecute(QStringLiteral("CREATE TABLE t (id integer NOT NULL PRIMARY KEY, name varchar)"));
    // A success wipes the code and text of the failure before it, so an error has to be read
    // before the next call.
    EXPECT_FALSE(db.error());
    EXPECT_TRUE(db.errorMessage().isEmpty());
}

// A bare COMMIT or ROLLBACK outside a transaction is an error in SQLite; these two calls must not
// pass that on.
TEST_F(DatabaseTest, CommitAndRollbackWithoutTransactionAreSilent)
{
    db.commit();
    EXPECT_FALSE(db.error());
    db.rollback();
    EXPECT_FALSE(db.error());
}

TEST_F(DatabaseTest, RollbackUndoesAndCommitKeeps)
{
    db.sqlExecute(QStringLiteral("CREATE TABLE t (id integer NOT NULL PRIMARY KEY, name varchar)"));
    db.sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
    db.insertRecord(QStringLiteral("t"), {{QStringLiteral("name"), QStringLiteral("a")}});
    // The transaction was begun with plain SQL, not by a method of the class, and still has to be
    // noticed.
    EXPECT_TRUE(db.inTransaction());
    db.rollback();
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM t")).column(0).toInt64(), 0);
    db.sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
    db.insertRecord(QStringLiteral("t"), {{QStringLiteral("name"), QStringLiteral("b")}});
    db.commit();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM t")).column(0).toInt64(), 1);
}

TEST_F(DatabaseTest, ValuesRoundTripThroughBoundParametersUnchanged)
{
    db.sqlExecute(QStringLiteral("CREATE TABLE v (id integer NOT NULL PRIMARY KEY, s text, i integer, d double, b blob)"));
    // The length is given because the data holds a zero byte, at which a C string would end.
    const QByteArray bytes("\x89PNG\r\n\x1a\n\x00\xff\xfe", 11);
    const QString tricky = QStringLiteral("O'Brien; DROP TABLE v; -- \u00e9\u20ac");
    auto st = db.prepare(QStringLiteral("INSERT INTO v (s, i, d, b) VALUES (?, ?, ?, ?)"));
    ASSERT_TRUE(st);
    st->bindText(0, tricky);
    // This is 2 to the power of 53 plus 1, which a double cannot hold; a detour through one would
    // give 9007199254740992.
    st->bindInt64(1, 9007199254740993LL);
    st->bindDouble(2, 1234.56);
    st->bindBlob(3, bytes);
    st->execute();
    ASSERT_FALSE(db.error()) << db.errorMessage().toStdString();
    EXPECT_EQ(db.lastRowID(), 1);

    platform::RecordSet rs = db.sqlSelect(QStringLiteral("SELECT * FROM v"));
    ASSERT_FALSE(rs.eof());
    // The column is called s: names match in any case. An unknown name, as below, gives a null
    // value.
    EXPECT_EQ(rs.field(QStringLiteral("S")).toString(), tricky);
    EXPECT_EQ(rs.field(QStringLiteral("i")).toInt64(), 9007199254740993LL);
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("d")).toDouble(), 1234.56);
    EXPECT_EQ(rs.field(QStringLiteral("b")).toBytes(), bytes);
    EXPECT_EQ(rs.field(QStringLiteral("b")).kind(), DbValue::Kind::Blob);
    EXPECT_TRUE(rs.field(QStringLiteral("nope")).isNull());
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

TEST_F(DatabaseTest, TextBoundFromBytesKeepsEveryByte)
{
    db.sqlExecute(QStringLiteral("CREATE TABLE p (id integer NOT NULL PRIMARY KEY, pic text)"));
    // These bytes are not valid UTF-8. Passing them through a QString would replace some of them,
    // so Text bound from a QByteArray must go in as it is.
    const QByteArray bytes("\xff\xd8\x00garbage\x80", 11);
    auto st = db.prepare(QStringLiteral("INSERT INTO p (pic) VALUES (?)"));
    st->bind(0, platform::BindKind::Text, QVariant(bytes));
    st->execute();
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT pic FROM p")).column(0).toBytes(), bytes);
}

TEST_F(DatabaseTest, TextOfEveryLengthSurvivesARunAgainAtTheSamePlaceholder)
{
    db.sqlExecute(QStringLiteral("CREATE TABLE s (id integer NOT NULL PRIMARY KEY, a text, b text)"));
    // Short text, long text, the border between them, multi-byte text that
    // fills its buffer, and empty text (never NULL), each at both places.
    const QString euro(256, QChar(0x20ac));
    // A euro sign takes three bytes in UTF-8, so 256 of them make 768 bytes and the added é makes
    // 770. Long texts followed by short ones show whether anything of the last run is left at the
    // placeholder.
    const QStringList texts{QStringLiteral("short"), QString(257, QLatin1Char('x')), QString(256, QLatin1Char('y')),
                            euro, euro + QStringLiteral("é"), QString(), QStringLiteral("café 🚐"),
                            QString(4000, QLatin1Char('z')), QStringLiteral("a")};
    // The second argument asks to keep the bindings from one run to the next; without it they are
    // cleared, as the cached statement test below relies on.
    platform::PreparedStatement* st =
        db.prepareCached(QStringLiteral("INSERT INTO s (a, b) VALUES (?, ?)"), true);
    ASSERT_NE(st, nullptr);
    for (const QString& t : texts) {
        st->bindText(0, t);
        st->bindText(1, t + t);
        st->execute();
        ASSERT_FALSE(db.error()) << db.errorMessage().toStdString();
    }
    // Kept bindings run again with the same values.
    st = db.prepareCached(QStringLiteral("INSERT INTO s (a, b) VALUES (?, ?)"), true);
    // Nothing is bound before this run, so it stores the last pair, a and aa, once more. Nine
    // texts thus give ten rows.
    st->execute();
    platform::RecordSet rs = db.sqlSelect(QStringLiteral("SELECT a, b FROM s ORDER BY id"));
    ASSERT_EQ(rs.rowCount(), texts.size() + 1);
    for (const QString& t : texts + QStringList{texts.last()}) {
        // The kind is checked apart from the text, because a NULL read as a string could look just
        // like the empty text.
        EXPECT_EQ(rs.column(0).kind(), DbValue::Kind::Text);
        EXPECT_EQ(rs.column(0).toString(), t);
        EXPECT_EQ(rs.column(1).toString(), t + t);
        rs.moveNext();
    }
}

TEST_F(DatabaseTest, SchemaListsTablesAndColumnsWithTypeCodes)
{
    db.sqlExecute(QStringLiteral(
        "create table t_x (id integer NOT NULL PRIMARY KEY,name varchar unique NOT NULL,amt double,"
        "cost currency,flag boolean,d date,t time,ts timestamp,pic blob,n Text,s smallint,big int64,f float)"));
    platform::RecordSet tables = db.tableSchema();
    // The UNIQUE column makes SQLite create an index of its own, which must not be listed as a
    // table.
    ASSERT_EQ(tables.rowCount(), 1);
    EXPECT_EQ(tables.field(QStringLiteral("TableName")).toString(), QStringLiteral("t_x"));

    platform::RecordSet cols = db.fieldSchema(QStringLiteral("T_X"));
    // Several type names share a code: currency counts as double, 7, and Text as varchar, 5, while
    // float has its own, 6. The columns are expected in the order they were declared.
    const std::vector<std::tuple<QString, int, bool>> expected{
        {"id", 3, true}, {"name", 5, false}, {"amt", 7, false}, {"cost", 7, false}, {"flag", 12, false},
        {"d", 8, false}, {"t", 9, false}, {"ts", 10, false}, {"pic", 14, false}, {"n", 5, false},
        {"s", 2, false}, {"big", 19, false}, {"f", 6, false}};
    ASSERT_EQ(cols.rowCount(), static_cast<int>(expected.size()));
    for (const auto& [name, code, pk] : expected) {
        EXPECT_EQ(cols.field(QStringLiteral("ColumnName")).toString(), name);
        EXPECT_EQ(cols.field(QStringLiteral("FieldType")).toInt64(), code) << name.toStdString();
        EXPECT_EQ(cols.field(QStringLiteral("IsPrimary")).toBool(), pk) << name.toStdString();
        cols.moveNext();
    }
    EXPECT_EQ(db.fieldSchema(QStringLiteral("missing")).rowCount(), 0);
}

TEST_F(DatabaseTest, ReopeningFindsTheRows)
{
    db.sqlExecute(QStringLiteral("CREATE TABLE t (id integer NOT NULL PRIMARY KEY, name varchar)"));
    db.insertRecord(QStringLiteral("t"), {{QStringLiteral("name"), QStringLiteral("kept")}});
    db.close();
    EXPECT_FALSE(db.isConnected());
    ASSERT_TRUE(db.connect());
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT name FROM t")).column(0).toString(), QStringLiteral("kept"));
}

// Every connection, new file or reopened, folds the case of every letter
// for the program's case-blind matches; NULL stays NULL.
TEST_F(DatabaseTest, CaseFoldFoldsEveryLetterOnEveryConnection)
{
    // SQLite's own lower() changes ASCII letters only and would leave Ü and Æ as they are. The
    // long s in the third case has to become a plain s, which lowercasing alone does not do.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"Überland ÆRØ", "überland ærø"}, {"Joe's GARAGE 2", "joe's garage 2"}, {"yeſ", "yes"}, {"", ""}};
    for (const bool reopened : {false, true}) {
        // A function added to SQLite belongs to one connection, so it has to be registered anew
        // after close and connect.
        if (reopened) {
            db.close();
            ASSERT_TRUE(db.connect());
        }
        for (const auto& c : cases) {
            auto st = db.prepare(QStringLiteral("SELECT casefold(?)"));
            ASSERT_TRUE(st) << db.errorMessage().toStdString();
            st->bindText(0, QString::fromUtf8(c.in));
            EXPECT_EQ(st->select().column(0).toString(), QString::fromUtf8(c.out)) << c.in;
        }
        EXPECT_TRUE(db.sqlSelect(QStringLiteral("SELECT casefold(NULL)")).column(0).isNull());
    }
}

} // namespace

namespace {

class CachedStatementTest : public testing_support::AppFixture {};

// A statement left standing in the middle of its rows makes VACUUM and DROP TABLE fail in SQLite.
// Cached statements outlive their use, so they have to be reset after they run.
TEST_F(CachedStatementTest, ReusedStatementsNeverBlockVacuumOrDrop)
{
    Database db;
    db.setDatabaseFile(tempPath(QStringLiteral("c.sqlite")));
    ASSERT_TRUE(db.createDatabaseFile());
    db.sqlExecute(QStringLiteral("CREATE TABLE t (id integer NOT NULL PRIMARY KEY, name varchar)"));
    const QString insert = QStringLiteral("INSERT INTO t (name) VALUES (?)");
    platform::PreparedStatement* first = db.prepareCached(insert);
    ASSERT_NE(first, nullptr);
    first->bindText(0, QStringLiteral("a"));
    first->execute();
    platform::PreparedStatement* again = db.prepareCached(insert);
    EXPECT_EQ(again, first);
    again->execute();   // bindings were cleared: NULL
    platform::RecordSet rs = db.sqlSelect(QStringLiteral("SELECT name FROM t ORDER BY id"));
    EXPECT_EQ(rs.column(0).toString(), QStringLiteral("a"));
    rs.moveNext();
    EXPECT_TRUE(rs.column(0).isNull());

    platform::PreparedStatement* select = db.prepareCached(QStringLiteral("SELECT * FROM t"));
    EXPECT_EQ(select->select().rowCount(), 2);
    db.sqlExecute(QStringLiteral("VACUUM"));
    EXPECT_FALSE(db.error()) << db.errorMessage().toStdString();
    db.sqlExecute(QStringLiteral("ALTER TABLE t ADD COLUMN extra varchar"));
    // The star is expanded when a statement is prepared, so the new column shows only after
    // preparing again: id, name and extra make three.
    EXPECT_EQ(select->select().columnCount(), 3);   // re-prepared after the schema change
    db.sqlExecute(QStringLiteral("DROP TABLE t"));
    EXPECT_FALSE(db.error()) << db.errorMessage().toStdString();
    db.close();
    // This text was cached before the close, so the check also shows that no old statement is
    // handed out without a connection.
    EXPECT_EQ(db.prepareCached(insert), nullptr);
    EXPECT_TRUE(db.error());
}

} // namespace

namespace {

class NumericBindTest : public testing_support::AppFixture {};

// A plain conversion of a place name to a number would store 0 and lose the text. Figures are
// stored as numbers, also with blanks around them, and 2.5 keeps its fraction even when bound as
// Integer.
TEST_F(NumericBindTest, TextInANumberColumnIsNeverTurnedIntoZero)
{
    Database db;
    db.setDatabaseFile(tempPath(QStringLiteral("n.sqlite")));
    ASSERT_TRUE(db.createDatabaseFile());
    db.sqlExecute(QStringLiteral("CREATE TABLE t (i integer, d double)"));
    struct Case {
        QVariant value;
        platform::DbValue::Kind kind;
        QString text;
    };
    const Case cases[] = {
        {QVariant(QStringLiteral("42")), platform::DbValue::Kind::Integer, QStringLiteral("42")},
        {QVariant(QStringLiteral(" 7 ")), platform::DbValue::Kind::Integer, QStringLiteral("7")},
        {QVariant(QStringLiteral("2.5")), platform::DbValue::Kind::Real, QStringLiteral("2.5")},
        {QVariant(QStringLiteral("Quartzsite, AZ")), platform::DbValue::Kind::Text, QStringLiteral("Quartzsite, AZ")},
        {QVariant(qlonglong(9)), platform::DbValue::Kind::Integer, QStringLiteral("9")},
    };
    for (const Case& c : cases) {
        db.sqlExecute(QStringLiteral("DELETE FROM t"));
        auto st = db.prepare(QStringLiteral("INSERT INTO t (i, d) VALUES (?, ?)"));
        st->bind(0, platform::BindKind::Integer, c.value);
        st->bind(1, platform::BindKind::Double, c.value);
        st->execute();
        platform::RecordSet rs = db.sqlSelect(QStringLiteral("SELECT i FROM t"));
        EXPECT_EQ(rs.column(0).kind(), c.kind) << c.text.toStdString();
        EXPECT_EQ(rs.column(0).toString(), c.text);
    }
}

} // namespace

namespace {

TEST_F(DatabaseTest, OneStatementPerTextAndASecondIsRefusedBeforeAnythingRuns)
{
    // A comment, blanks and an empty statement after the first do not count as a second one.
    db.sqlExecute(QStringLiteral("CREATE TABLE t (name varchar); -- the only statement\n ;  "));
    ASSERT_FALSE(db.error()) << db.errorMessage().toStdString();

    // What a value quoted into SQL text could turn into.
    db.sqlExecute(QStringLiteral("INSERT INTO t VALUES ('Rig'); DROP TABLE t"));
    EXPECT_TRUE(db.error());
    EXPECT_EQ(db.errorMessage(), QStringLiteral("only one statement can be run at a time"));
    db.sqlSelect(QStringLiteral("SELECT count(*) FROM t; SELECT 1"));
    EXPECT_TRUE(db.error());
    // Zero rows show that the INSERT in front of the semicolon did not run either, and that the
    // query works at all shows the table was not dropped.
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM t")).column(0).toInt64(), 0);
    EXPECT_FALSE(db.error());
}

// Short values live inside the value, long ones on the heap; both must
// survive every copy and move, and a large result must keep every row.
TEST(DbValueTest, TextAndBytesOfEveryLengthSurviveCopiesAndMoves)
{
    for (const int length : {0, 1, 23, 24, 25, 200, 60000}) {
        QByteArray bytes(length, 'x');
        if (length > 2)
            bytes[1] = '\0';   // bytes are bytes, not C strings
        for (const platform::DbValue& original :
             {platform::DbValue::text(bytes), platform::DbValue::blob(bytes.constData(), bytes.size())}) {
            platform::DbValue copy(original);
            // Starts as an integer, so the assignment has to change the kind as well as the
            // content.
            platform::DbValue assigned = platform::DbValue::integer(5);
            assigned = copy;
            platform::DbValue moved(std::move(copy));
            platform::DbValue moveAssigned;
            moveAssigned = std::move(moved);
            const platform::DbValue* results[] = {&original, &assigned, &moveAssigned};
            for (const platform::DbValue* v : results) {
                EXPECT_EQ(v->kind(), original.kind()) << length;
                EXPECT_EQ(v->toBytes(), bytes) << length;
                EXPECT_EQ(QByteArray(v->bytes().data(), v->bytes().size()), bytes) << length;
            }
            // A value that was moved from becomes NULL instead of keeping its old content.
            EXPECT_TRUE(moved.isNull());
        }
    }
    EXPECT_EQ(platform::DbValue::integer(-7).toString(), QStringLiteral("-7"));
    EXPECT_EQ(platform::DbValue::real(2.5).toInt64(), 2);
    // Text counts as a number only when the whole of it is one, blanks around it aside. SQLite's
    // own CAST would read 42 here.
    EXPECT_EQ(platform::DbValue::text(QByteArray(" 42 apples")).toInt64(), 0);
    EXPECT_EQ(platform::DbValue::text(QByteArray(" 42 ")).toInt64(), 42);
    EXPECT_TRUE(platform::DbValue::text(QByteArray("TRUE")).toBool());
    EXPECT_TRUE(platform::DbValue::integer(1).bytes().isEmpty());
}

// Figures past the whole numbers give the nearest bound, as SQLite's own
// reads of a real do, the same on every machine; no number gives 0.
TEST(DbValueTest, FiguresPastTheWholeNumbersReadAsTheNearestBound)
{
    // The upper bound is 9223372036854775807, about 9.22e18, so 9.3e18 lies just past it. In C++
    // casting such a double to qint64 is undefined, so the range has to be checked before the
    // conversion.
    const qint64 most = std::numeric_limits<qint64>::max(), least = std::numeric_limits<qint64>::min();
    const struct {
        platform::DbValue cell;
        qint64 whole;
    } figures[] = {
        {platform::DbValue::real(1e30), most},
        {platform::DbValue::real(-1e30), least},
        {platform::DbValue::real(9.3e18), most},
        {platform::DbValue::real(std::nan("")), 0},
        {platform::DbValue::text(QByteArray("1e30")), most},
        {platform::DbValue::text(QByteArray("-1e30")), least},
        {platform::DbValue::text(QByteArray("nan")), 0},
    };
    for (const auto& f : figures)
        EXPECT_EQ(f.cell.toInt64(), f.whole) << f.cell.toString().toStdString();
}

TEST_F(DatabaseTest, ALargeResultKeepsEveryRowInOrder)
{
    db.sqlExecute(QStringLiteral("CREATE TABLE t (id integer PRIMARY KEY, name text, note text)"));
    // The recursive query counts from 1 to 3000, and %.100c repeats the n a hundred times, so each
    // row carries a note of known size.
    db.sqlExecute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                 "INSERT INTO t SELECT i, 'row ' || i, printf('%.100c', 'n') FROM n"));
    platform::RecordSet rs = db.sqlSelect(QStringLiteral("SELECT id, name, note FROM t ORDER BY id"));
    ASSERT_EQ(rs.rowCount(), 3000);
    platform::RecordSet copy = rs;
    for (int i = 1; !copy.eof(); copy.moveNext(), ++i) {
        ASSERT_EQ(copy.cell(0).toInt64(), i);
        ASSERT_EQ(copy.cell(1).toString(), QStringLiteral("row %1").arg(i));
        ASSERT_EQ(copy.cell(2).toBytes().size(), 100);
    }
}

} // namespace

namespace {

// The rows written to each table are counted by table, whatever statement
// wrote them (triggers too), and start again with the connection.
TEST_F(DatabaseTest, WritesAreCountedByTheTableTheyChanged)
{
    db.sqlExecute(QStringLiteral("CREATE TABLE Fills (id integer NOT NULL PRIMARY KEY, n integer)"));
    db.sqlExecute(QStringLiteral("CREATE TABLE log (id integer NOT NULL PRIMARY KEY, note varchar)"));
    // The trigger fires once for each updated row, so log gains rows that the test never inserts
    // itself.
    db.sqlExecute(QStringLiteral("CREATE TRIGGER noted AFTER UPDATE ON Fills BEGIN INSERT INTO log (note) VALUES ('u'); END"));
    ASSERT_FALSE(db.error());
    EXPECT_EQ(db.tableWrites(QStringLiteral("fills")), 0);
    db.sqlExecute(QStringLiteral("INSERT INTO Fills (n) VALUES (1), (2), (3)"));
    db.sqlExecute(QStringLiteral("UPDATE Fills SET n = n + 1 WHERE n > 1"));
    db.sqlExecute(QStringLiteral("DELETE FROM Fills WHERE n = 1"));
    // Three rows inserted, two updated because their n was 2 and 3, one deleted because its n was
    // still 1. The two updates also put two rows into log.
    EXPECT_EQ(db.tableWrites(QStringLiteral("fills")), 3 + 2 + 1);
    EXPECT_EQ(db.tableWrites(QStringLiteral("FILLS")), 6);
    EXPECT_EQ(db.tableWrites(QStringLiteral("log")), 2);
    // A write undone was still a write.
    db.beginTransactionLevel();
    db.sqlExecute(QStringLiteral("UPDATE Fills SET n = 0"));
    db.rollbackTransactionLevel();
    // Two rows were left, so the update raises 6 to 8, and the rollback does not take that back.
    EXPECT_EQ(db.tableWrites(QStringLiteral("Fills")), 8);
    EXPECT_EQ(db.tableWrites(QStringLiteral("elsewhere")), 0);

    db.close();
    ASSERT_TRUE(db.connect());
    EXPECT_EQ(db.tableWrites(QStringLiteral("Fills")), 0);
}

// A rowid read before a delete names the same row only while that row was
// not deleted since: SQLite gives the newest rowid freed to the next insert.
TEST_F(DatabaseTest, ARowsDeleteIsToldFromTheDeletesCountedBeforeIt)
{
    db.sqlExecute(QStringLiteral("CREATE TABLE Fills (id integer NOT NULL PRIMARY KEY, n integer)"));
    db.sqlExecute(QStringLiteral("CREATE TABLE log (id integer NOT NULL PRIMARY KEY, n integer)"));
    db.sqlExecute(QStringLiteral("INSERT INTO Fills (n) VALUES (1), (2), (3)"));
    db.sqlExecute(QStringLiteral("INSERT INTO log (n) VALUES (1), (2), (3)"));
    db.sqlExecute(QStringLiteral("DELETE FROM Fills WHERE id = 1"));
    ASSERT_FALSE(db.error());
    // Serves as a mark to compare later deletes with; one number runs for all tables of the
    // connection.
    const qint64 before = db.rowDeletes();
    EXPECT_EQ(before, 1);
    // The delete of row 1 was the first one. Seen from mark 1 it is already past, seen from mark 0
    // it came after.
    EXPECT_FALSE(db.rowDeletedAfter(QStringLiteral("Fills"), 1, before));
    EXPECT_TRUE(db.rowDeletedAfter(QStringLiteral("Fills"), 1, 0));

    db.sqlExecute(QStringLiteral("DELETE FROM Fills WHERE id = 3"));
    db.sqlExecute(QStringLiteral("INSERT INTO Fills (n) VALUES (4)"));
    // Row 3 was the highest, so its id goes straight to the new row. An id remembered from before
    // the delete would now name a different row.
    ASSERT_EQ(db.lastRowID(), 3);
    db.sqlExecute(QStringLiteral("UPDATE Fills SET n = 5 WHERE id = 2"));
    EXPECT_TRUE(db.rowDeletedAfter(QStringLiteral("FILLS"), 3, before));
    // Row 2 was updated, which is no delete, and log has a row 3 of its own that the delete in
    // Fills does not concern.
    EXPECT_FALSE(db.rowDeletedAfter(QStringLiteral("Fills"), 2, before));
    EXPECT_FALSE(db.rowDeletedAfter(QStringLiteral("log"), 3, before));
    // A delete undone was still a delete.
    const qint64 later = db.rowDeletes();
    db.beginTransactionLevel();
    db.sqlExecute(QStringLiteral("DELETE FROM log WHERE id = 2"));
    db.rollbackTransactionLevel();
    EXPECT_TRUE(db.rowDeletedAfter(QStringLiteral("log"), 2, later));

    db.close();
    ASSERT_TRUE(db.connect());
    // Marks taken before a close mean nothing afterwards: the count is back at 0 and the earlier
    // deletes are forgotten.
    EXPECT_EQ(db.rowDeletes(), 0);
    EXPECT_FALSE(db.rowDeletedAfter(QStringLiteral("Fills"), 3, 0));
}

} // namespace
