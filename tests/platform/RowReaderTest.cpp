/*
 * Checks that rows read one at a time match what the record layer gives for the same SELECT, and
 * that pooled texts are shared. The fixture creates and fills a six-row table before each test,
 * and the tests' readers run on that one connection, which also carries the SQL error state. A
 * reader stands on no row until next() returns true, and texts are bound before the first next().
 * Pools take the cell from the reader's current row and are checked by buffer address as well as
 * by value.
 */
#include "platform/RowReader.h"

#include "platform/Database.h"

#include "TestFixture.h"

#include <QSet>

namespace {

class RowReaderTest : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        db.setDatabaseFile(tempPath(QStringLiteral("t.sqlite")));
        // A fatal failure here keeps the test body from running against a database without its
        // table.
        ASSERT_TRUE(db.createDatabaseFile());
        db.sqlExecute(QStringLiteral("CREATE TABLE t (a, b TEXT)"));
        // Column a has no declared type, so null, integer, real, text and blob values all keep
        // their own kind. ' 7 ' and '12abc' try the conversion of text to numbers.
        db.sqlExecute(QStringLiteral("INSERT INTO t VALUES (NULL, ''), (42, 'Pump'), (2.5, 'pump'),"
                                     " ('Kühler', 'Pump'), (x'4142', ' 7 '), (1e300, '12abc')"));
    }
    platform::Database db;
};

// Every cell reads as the record layer reads it.
TEST_F(RowReaderTest, ReadsCellsAsTheRecordLayerDoes)
{
    const platform::RecordSet expected = db.sqlSelect(QStringLiteral("SELECT a, b FROM t"));
    platform::RowReader row(db, QStringLiteral("SELECT a, b FROM t"));
    ASSERT_FALSE(db.error());
    int rows = 0;
    // The record set already stands on its first row, while the reader needs next() to reach it.
    // Both then step together.
    for (platform::RecordSet rs = expected; row.next(); rs.moveNext(), ++rows) {
        ASSERT_FALSE(rs.eof());
        for (int c = 0; c < 2; ++c) {
            // A failure in row 3, column 1 is traced as 31.
            SCOPED_TRACE(rows * 10 + c);
            EXPECT_EQ(row.text(c), rs.column(c).toString());
            // QString compares null and empty as equal, so the line above cannot tell NULL from
            // ''.
            EXPECT_EQ(row.text(c).isNull(), rs.column(c).toString().isNull());
            EXPECT_EQ(row.int64(c), rs.column(c).toInt64());
            EXPECT_EQ(row.real(c), rs.column(c).toDouble());
            EXPECT_EQ(row.isNull(c), rs.column(c).isNull());
        }
    }
    EXPECT_EQ(rows, 6);
    EXPECT_FALSE(db.error());
}

TEST_F(RowReaderTest, BadSqlSetsTheConnectionsError)
{
    platform::RowReader row(db, QStringLiteral("SELECT nothing FROM nowhere"));
    EXPECT_TRUE(db.error());
    EXPECT_FALSE(row.next());
}

TEST_F(RowReaderTest, ABoundTextIsTakenAsAValue)
{
    // NOCASE lets PUMP match Pump, pump and Pump, hence three rows. Bind positions count from 0.
    platform::RowReader row(db, QStringLiteral("SELECT a FROM t WHERE b = ? COLLATE NOCASE"));
    row.bindText(0, QStringLiteral("PUMP"));
    int rows = 0;
    while (row.next())
        ++rows;
    EXPECT_EQ(rows, 3);
    platform::RowReader quoted(db, QStringLiteral("SELECT a FROM t WHERE b = ?"));
    // Spliced into the SQL, this text would close the literal and match every row. Bound, it is
    // compared whole and matches none.
    quoted.bindText(0, QStringLiteral("x' OR '1'='1"));
    EXPECT_FALSE(quoted.next());
    EXPECT_FALSE(db.error());
}

// Equal bytes give one shared text; letter case or other kinds do not.
TEST_F(RowReaderTest, APoolSharesEqualTexts)
{
    platform::TextPool pool;
    platform::RowReader row(db, QStringLiteral("SELECT b, a FROM t"));
    QList<QString> texts;
    QList<QString> numbers;
    while (row.next()) {
        texts << pool.text(row, 0);
        numbers << pool.text(row, 1);
    }
    ASSERT_EQ(texts.size(), 6);
    EXPECT_EQ(texts[1], QStringLiteral("Pump"));
    // Equal addresses mean one shared buffer, which comparing the values would not show.
    EXPECT_EQ(texts[1].constData(), texts[3].constData());
    EXPECT_NE(texts[1].constData(), texts[2].constData());
    EXPECT_EQ(texts[0], QString(""));
    EXPECT_EQ(numbers, (QList<QString>{QString(), QStringLiteral("42"), QStringLiteral("2.5"),
                                       QStringLiteral("Kühler"), QStringLiteral("AB"), QStringLiteral("1.0000000000000001e+300")}));
}

// A cell's place in the pool names the text text() gives for it: equal
// texts share a place, NULL keeps its own (null) text apart from empty text,
// and numbers go by the text they are written as.
TEST_F(RowReaderTest, APoolsPlacesNameTheTextsItGives)
{
    platform::TextPool byText;
    platform::TextPool byPlace;
    for (int column : {0, 1}) {
        platform::RowReader row(db, QStringLiteral("SELECT b, a FROM t"));
        while (row.next()) {
            const QString text = byText.text(row, column);
            const quint32 place = byPlace.index(row, column);
            ASSERT_LT(place, byPlace.texts().size());
            const QString& placed = byPlace.texts()[place];
            EXPECT_EQ(placed, text);
            EXPECT_EQ(placed.isNull(), text.isNull());
        }
    }
    QSet<QString> distinct;
    for (const QString& t : byPlace.texts())
        distinct.insert(t.isNull() ? QStringLiteral("(null)") : t);
    EXPECT_EQ(size_t(distinct.size()), byPlace.texts().size());
}

// A pool keeps finding its texts as it grows past its first table, short
// ones and long ones alike, and texts sharing a long start stay apart.
TEST_F(RowReaderTest, APoolKeepsItsTextsAsItGrows)
{
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvw");
    auto textOf = [&](int k) { return letters.left(k % 45) + QStringLiteral(" ") + QString::number(k); };
    db.sqlExecute(QStringLiteral("CREATE TABLE n (v TEXT)"));
    // Rows 1, 1001 and 2001 all hold "a 1", so each of 1000 texts comes three times. The spaces
    // after the other % signs keep arg() from taking them as place markers.
    db.sqlExecute(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 3000)"
                                 " INSERT INTO n SELECT substr('%1', 1, (i % 1000) % 45) || ' ' || (i % 1000) FROM k")
                      .arg(letters));
    platform::TextPool pool;
    platform::RowReader row(db, QStringLiteral("SELECT v FROM n"));
    QHash<QString, const QChar*> first;
    int rows = 0;
    while (row.next()) {
        const QString t = pool.text(row, 0);
        EXPECT_EQ(t, textOf((rows + 1) % 1000));
        // The map's key shares the first buffer and keeps it alive, so a later text cannot get the
        // same address by chance.
        const QChar* data = first.value(t, nullptr);
        if (data)
            EXPECT_EQ(t.constData(), data);
        else
            first.insert(t, t.constData());
        ++rows;
    }
    EXPECT_EQ(rows, 3000);
    EXPECT_EQ(first.size(), 1000);
}

} // namespace

namespace {

class RowReaderBindTest : public RowReaderTest {};

TEST_F(RowReaderBindTest, BoundTextsFilterTheRows)
{
    // The % in a bound pattern still works as a wildcard, and " 7 " must match with its spaces.
    platform::RowReader row(db, QStringLiteral("SELECT b FROM t WHERE b = ? OR b LIKE ?"));
    row.bindText(0, QStringLiteral(" 7 "));
    row.bindText(1, QStringLiteral("12%"));
    QStringList seen;
    while (row.next())
        seen << row.text(0);
    EXPECT_FALSE(db.error());
    EXPECT_EQ(seen, (QStringList{QStringLiteral(" 7 "), QStringLiteral("12abc")}));
}

} // namespace
