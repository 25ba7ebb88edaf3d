// Every record class against the tables of a prepared file: each column has
// its property (a typo in a property name shows up as a column left out),
// and what a record holds comes back unchanged, with its stamp.

#include "RecordClasses.h"
#include "RecordsFixture.h"

#include "data/activerecord/ZRB_ActiveRecord.h"

namespace {

using records_test::RecordClass;
using records_test::recordClasses;
using records_test::RecordsFixture;
using records_test::Stamp;
using ZRB_ActiveRecord::DbType;

// Checks the mapping between record properties and table columns for every class in
// recordClasses(). One group of tests compares the class and table descriptions with the real
// schema; the other fills a record with sample values, stores it and compares what comes back.
// Records with an integer key go through Save, which assigns the id and applies the stamp, while
// text-keyed rows are inserted through the database object. The helpers work on the table info
// alone, so no test here names a concrete record type.
class RecordMappingTest : public RecordsFixture {
protected:
    static int columnCount(const QString& table)
    {
        // Asks SQLite itself, one row per column, so the figure does not depend on the mapping
        // under test. An unknown table gives 0, which the caller rejects.
        return int(scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?)"), {table}).toInt64());
    }

    static bool numericKind(DbType t)
    {
        return t == DbType::Integer || t == DbType::SmallInt || t == DbType::Int64 || t == DbType::Double
            || t == DbType::Float || t == DbType::Boolean;
    }

    // A distinct value per column that its declared kind keeps as it is:
    // text in a numeric column is given as a number.
    static QVariant sample(const platform::PropertyInfo& p, DbType kind, int i)
    {
        switch (p.type) {
        case platform::PropType::Text:
            // The column's kind decides before the property's type: field 3 gets "1003" if its
            // column is numeric, since other text would not survive there.
            if (numericKind(kind))
                return QString::number(1000 + i);
            // Field 3 named sname would get "sname #3 l'été". The quote and the accented letters
            // test binding and encoding, and the name and number make a swapped column visible.
            return QStringLiteral("%1 #%2 l'été").arg(p.name).arg(i);
        case platform::PropType::Int64:
        case platform::PropType::Int32: return qlonglong(100000 + i);
        // A quarter has an exact binary form, so the value can be compared for equality after the
        // round trip.
        case platform::PropType::Double: return 10.25 + i;
        case platform::PropType::Boolean: return i % 2 == 0;
        // Days stop at 28, so every month accepts them. For i = 14 this is month 3, day 15.
        case platform::PropType::Date: return QDateTime(QDate(2024, 1 + i % 12, 1 + i % 28), QTime(0, 0));
        // The length is given because the data contains a zero byte, at which a plain C string
        // would end.
        case platform::PropType::Bytes: return QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10) + QByteArray::number(i);
        }
        return QVariant();
    }

    // Fills every mapped property but an integer key.
    static void fill(ZRB_ActiveRecord::Base& r, const ZRB_ActiveRecord::P::TableInfo& info, bool textKey)
    {
        int i = 0;
        for (const auto& f : info.aroField) {
            // Counted before the skip, so a sample's number is the field's position in the table
            // info whether or not the key is filled.
            ++i;
            // An integer key stays unset so that Save inserts a new row and assigns the id. A text
            // key has to come from the caller.
            if (f->bPrimaryKey && !textKey)
                continue;
            f->piFieldProperty->setValue(&r, sample(*f->piFieldProperty, f->enFieldType, i));
        }
    }

    static void expectSameColumns(const ZRB_ActiveRecord::Base& expected, const ZRB_ActiveRecord::Base& actual,
                                  const ZRB_ActiveRecord::P::TableInfo& info)
    {
        // Only mapped columns are compared; a property without a column has nothing in the row to
        // be read back from.
        for (const auto& f : info.aroField) {
            const platform::PropertyInfo& p = *f->piFieldProperty;
            SCOPED_TRACE(p.name.toStdString());
            if (p.type == platform::PropType::Date) {
                // a date column keeps the calendar date only
                EXPECT_EQ(p.value(&actual).toDateTime().date(), p.value(&expected).toDateTime().date());
                // Two invalid dates would compare equal above, so a date lost on both sides is
                // caught here.
                EXPECT_TRUE(p.value(&actual).toDateTime().isValid());
            } else {
                EXPECT_EQ(p.value(&actual), p.value(&expected));
            }
        }
    }

    static QVariant columnValue(const ZRB_ActiveRecord::Base& r, const ZRB_ActiveRecord::P::TableInfo& info,
                                const QString& column)
    {
        // Column names are compared without regard to case, as SQLite does. A name that is not
        // mapped gives an invalid value, whose text is empty.
        for (const auto& f : info.aroField)
            if (f->sFieldName.compare(column, Qt::CaseInsensitive) == 0)
                return f->piFieldProperty->value(&r);
        return QVariant();
    }

    static QString columnText(const RecordClass& rc, const QString& column, qint64 id)
    {
        // Reads the column with plain SQL, past the record classes, so a stamp is judged by what
        // the row holds. The id is bound as a number, so this serves integer keys.
        return scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + rc.table
                          + QStringLiteral(" WHERE ") + rc.keyColumn + QStringLiteral(" = ?"),
                      {qlonglong(id)})
            .toString();
    }
};

TEST_F(RecordMappingTest, EveryColumnOfEveryTableHasItsProperty)
{
    // Without this count, a class dropped from the list would go unnoticed, as the loop would
    // simply skip it.
    ASSERT_EQ(recordClasses().size(), 39u);
    for (const RecordClass& rc : recordClasses()) {
        SCOPED_TRACE(rc.table.toStdString());
        auto info = ZRB_ActiveRecord::GetTableInfo(rc.cls);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->sTableName, rc.table);
        const int columns = columnCount(rc.table);
        ASSERT_GT(columns, 0);
        // With 12 columns and 1 known to lack a property, 11 fields must be mapped. A misspelled
        // property would leave 10 and fail here.
        EXPECT_EQ(int(info->aroField.size()), columns - rc.columnsWithoutProperty);
        // The same count from the class's side: each property is either mapped to a column or
        // among those known to have none.
        EXPECT_EQ(int(rc.cls->properties().size()), int(info->aroField.size()) + rc.propertiesWithoutColumn);
        EXPECT_EQ(info->sPrimaryKey, rc.keyColumn);
        ASSERT_TRUE(info->piPrimaryKey);
        EXPECT_EQ(info->piPrimaryKey->type, rc.textKey ? platform::PropType::Text : platform::PropType::Int64);
        // each property's type is the one its name's prefix gives
        for (const platform::PropertyInfo& p : rc.cls->properties()) {
            SCOPED_TRACE(p.name.toStdString());
            const QChar c = p.name.at(0);
            // "dt" has to be tested before the single "d", or dates would be expected to be
            // doubles. A name with none of these prefixes must be a Boolean.
            if (p.name.startsWith(QLatin1String("dt")))
                EXPECT_EQ(p.type, platform::PropType::Date);
            else if (c == QLatin1Char('s'))
                EXPECT_TRUE(p.type == platform::PropType::Text || p.type == platform::PropType::Bytes);
            else if (c == QLatin1Char('i'))
                EXPECT_EQ(p.type, platform::PropType::Int64);
            else if (c == QLatin1Char('d'))
                EXPECT_EQ(p.type, platform::PropType::Double);
            else
                EXPECT_EQ(p.type, platform::PropType::Boolean);
        }
    }
}

TEST_F(RecordMappingTest, BlobColumnsAreHeldAsBytes)
{
    for (const RecordClass& rc : recordClasses()) {
        auto info = ZRB_ActiveRecord::GetTableInfo(rc.cls);
        for (const auto& f : info->aroField) {
            SCOPED_TRACE((rc.table + QLatin1Char('.') + f->sFieldName).toStdString());
            // Comparing the two conditions checks both directions: a blob column needs a bytes
            // property, and a bytes property needs a blob column.
            EXPECT_EQ(f->enFieldType == DbType::Blob, f->piFieldProperty->type == platform::PropType::Bytes);
        }
    }
}

TEST_F(RecordMappingTest, SavedRecordReadsBackWithItsStamp)
{
    for (const RecordClass& rc : recordClasses()) {
        if (rc.textKey)
            continue;
        SCOPED_TRACE(rc.table.toStdString());
        auto info = ZRB_ActiveRecord::GetTableInfo(rc.cls);
        auto record = rc.create();
        ASSERT_TRUE(record);
        fill(*record, *info, false);
        // Taken before Save, which replaces this property in the classes that stamp it. The case
        // without a stamp needs the caller's own value.
        const QString callerModTime = columnValue(*record, *info, rc.modColumn).toString();
        ASSERT_NO_THROW(record->Save());
        const qint64 id = record->ID();
        ASSERT_GT(id, 0);

        auto found = rc.findByID(id);
        ASSERT_TRUE(found);
        EXPECT_EQ(&found->classInfo(), rc.cls);
        // Save writes its stamps into the record as well, so the record after the save is the
        // right expectation for the row.
        expectSameColumns(*record, *found, *info);

        const auto listed = rc.list(rc.keyColumn + QStringLiteral(" = ?"), QString(), {qlonglong(id)});
        ASSERT_EQ(listed.size(), 1u);
        expectSameColumns(*record, *listed[0], *info);

        switch (rc.stamp) {
        case Stamp::Text:
            EXPECT_EQ(columnText(rc, rc.modColumn, id), QStringLiteral("2026-03-14 09:26:53"));
            // Some tables have no version column, and an empty name would make the select invalid.
            if (!rc.versionColumn.isEmpty()) {
                EXPECT_EQ(columnText(rc, rc.versionColumn, id), QStringLiteral("277"));
            }
            break;
        case Stamp::Date:
            EXPECT_EQ(columnText(rc, rc.modColumn, id), QStringLiteral("2026-03-14"));
            EXPECT_EQ(columnText(rc, rc.versionColumn, id), QStringLiteral("277"));
            break;
        case Stamp::Picture:
            EXPECT_EQ(columnText(rc, QStringLiteral("created"), id), QStringLiteral("2026-03-14"));
            EXPECT_EQ(columnText(rc, QStringLiteral("modified"), id), QStringLiteral("2026-03-14"));
            // Joins the storage type and the value, so 277 stored as text would read "text277" and
            // fail.
            EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(version) || version FROM t_picture277 WHERE id = ?"),
                             {qlonglong(id)})
                          .toString(),
                      QStringLiteral("integer277"));
            break;
        case Stamp::None:
            EXPECT_EQ(columnText(rc, rc.modColumn, id), callerModTime);
            EXPECT_EQ(columnText(rc, rc.versionColumn, id), columnValue(*record, *info, rc.versionColumn).toString());
            // Makes sure the sample itself was not 277, which would make an unwanted stamp look
            // like the caller's value.
            EXPECT_NE(columnText(rc, rc.versionColumn, id), QStringLiteral("277"));
            break;
        }
    }
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(QLatin1Char('\n')).toStdString();
}

// The campground and inventory editor tables are keyed by text and written
// by the pages' own statements; their classes read such rows.
TEST_F(RecordMappingTest, RowsOfTextKeyedTablesReadBack)
{
    for (const RecordClass& rc : recordClasses()) {
        if (!rc.textKey)
            continue;
        SCOPED_TRACE(rc.table.toStdString());
        auto info = ZRB_ActiveRecord::GetTableInfo(rc.cls);
        auto record = rc.create();
        fill(*record, *info, true);
        std::vector<std::pair<QString, QVariant>> values;
        for (const auto& f : info->aroField)
            values.emplace_back(f->sFieldName, f->piFieldProperty->value(record.get()));
        // Save cannot insert these rows, because it leaves the key out of an insert. The values
        // are therefore collected from the mapping, key included, and inserted directly.
        Data::MainDB->insertRecord(rc.table, values);
        ASSERT_FALSE(Data::MainDB->error()) << Data::MainDB->errorMessage().toStdString();

        const QString key = info->piPrimaryKey->value(record.get()).toString();
        // The look-up goes through the list because findByID takes a number and this key is sample
        // text.
        const auto listed = rc.list(rc.keyColumn + QStringLiteral(" = ?"), QString(), {key});
        ASSERT_EQ(listed.size(), 1u);
        expectSameColumns(*record, *listed[0], *info);
        EXPECT_EQ(info->piPrimaryKey->value(listed[0].get()).toString(), key);
    }
    EXPECT_TRUE(log.lines.isEmpty());
}

} // namespace
