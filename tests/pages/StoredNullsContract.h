#pragma once

// The promise a record editor keeps about columns an older file left NULL: a
// record stored with NULL in every column that may hold one, opened, edited
// in one other field and saved, keeps each of them NULL (not "", 0, false or
// an empty blob a later reading takes for a value entered).
//
// It runs over the traits of StoredFiguresContract.h. Columns never set NULL:
// the key, the table's primary key, NOT NULL columns, derivedColumns(), mod
// times, and the optional hook
//   static QStringList requiredColumns();   columns that place the record in
//                                          its list (its owner, its vehicle)

#include "StoredFiguresContract.h"

namespace testing_support {

template <class Traits>
class StoredNullsContract : public StoredFiguresContract<Traits> {
protected:
    static QStringList requiredColumns()
    {
        QStringList out;
        if constexpr (requires { Traits::requiredColumns(); })
            out = Traits::requiredColumns();
        return out;
    }

    // The columns that may hold NULL, set to NULL.
    static QStringList storeNulls(qint64 rowid)
    {
        QStringList nulled;
        platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("PRAGMA table_info(") + Traits::table()
                                                         + QStringLiteral(")"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString c = rs.column(1).toString();
            const bool notNull = rs.column(3).toInt64() != 0;
            const bool primaryKey = rs.column(5).toInt64() != 0;
            if (notNull || primaryKey || c.compare(Traits::keyColumn(), Qt::CaseInsensitive) == 0
                || c.contains(QLatin1String("mod_time"), Qt::CaseInsensitive)
                || StoredFiguresContract<Traits>::skipped().contains(c) || requiredColumns().contains(c))
                continue;
            nulled << c;
        }
        QStringList sets;
        for (const QString& c : nulled)
            sets << QLatin1Char('"') + c + QStringLiteral("\" = NULL");
        if (!sets.isEmpty()) {
            auto write = Data::MainDB->prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                                   .arg(Traits::table(), sets.join(QLatin1Char(','))));
            write->bindInt64(0, rowid);
            write->execute();
        }
        return nulled;
    }

    static QString typeOf(const QString& column, qint64 rowid)
    {
        auto st = Data::MainDB->prepare(
            QStringLiteral("SELECT typeof(\"%1\") || ':' || quote(\"%1\") FROM %2 WHERE rowid = ?")
                .arg(column, Traits::table()));
        st->bindInt64(0, rowid);
        platform::RecordSet rs = st->select();
        return rs.eof() ? QString() : rs.column(0).toString();
    }
};

TYPED_TEST_SUITE_P(StoredNullsContract);

TYPED_TEST_P(StoredNullsContract, AnEditOfOneFieldKeepsEveryOtherNullColumnNull)
{
    const QString key = QStringLiteral("Kept");
    auto page = this->open();
    this->addRecord(*page, key);
    const qint64 rowid = this->rowidOf(key);
    ASSERT_GT(rowid, 0);
    const QStringList nulled = this->storeNulls(rowid);
    ASSERT_FALSE(nulled.isEmpty());
    ASSERT_NO_FATAL_FAILURE(this->reopenEditAndSave(page, key));

    QStringList written;
    for (const QString& c : nulled) {
        const QString now = this->typeOf(c, rowid);
        if (!now.startsWith(QLatin1String("null:")))
            written << c + QStringLiteral(": NULL -> ") + now;
    }
    // The edited field's column, and nothing else.
    EXPECT_LE(written.size(), 1) << written.join(QLatin1Char('\n')).toStdString();
}

REGISTER_TYPED_TEST_SUITE_P(StoredNullsContract, AnEditOfOneFieldKeepsEveryOtherNullColumnNull);

} // namespace testing_support
