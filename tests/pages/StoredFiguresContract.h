#pragma once

// The promise every record editor keeps about what it did not touch: a record
// stored with figures the form shows rounded (four decimals where it shows
// two, say), opened, edited in one other field and saved, keeps every other
// column exactly as it was stored.
//
// It runs over the traits of RecordEditorContract.h. Optional hooks:
//   static QString otherEditText();   the text typeEdit types (default "edited")
//   static QStringList derivedColumns();   columns a save works out again from
//                                          the others (a distance, say)

#include "RecordEditorContract.h"

#include "platform/Database.h"
#include "platform/RecordSet.h"

#include <QMap>

#include <cmath>

namespace testing_support {

template <class Traits>
class StoredFiguresContract : public RecordEditorContract<Traits> {
protected:
    using Page = typename Traits::Page;

    static QString editText()
    {
        if constexpr (requires { Traits::otherEditText(); })
            return Traits::otherEditText();
        else
            return QStringLiteral("edited");
    }

    static QStringList skipped()
    {
        QStringList out;
        if constexpr (requires { Traits::derivedColumns(); })
            out = Traits::derivedColumns();
        return out;
    }

    static QStringList columns()
    {
        QStringList out;
        platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("PRAGMA table_info(") + Traits::table()
                                                         + QStringLiteral(")"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.column(1).toString();
        return out;
    }

    static qint64 rowidOf(const QString& key)
    {
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT rowid FROM ") + Traits::table() + QStringLiteral(" WHERE ")
                                        + Traits::keyColumn() + QStringLiteral(" = ?"));
        st->bindText(0, key);
        platform::RecordSet rs = st->select();
        return rs.eof() ? 0 : rs.column(0).toInt64();
    }

    // Each column's storage class and its value to the last bit.
    static QMap<QString, QString> snapshot(qint64 rowid)
    {
        QMap<QString, QString> out;
        for (const QString& c : columns()) {
            auto st = Data::MainDB->prepare(
                QStringLiteral("SELECT typeof(\"%1\") || ':' || CASE typeof(\"%1\") WHEN 'real' THEN printf('%!.17g', \"%1\")"
                               " WHEN 'blob' THEN hex(\"%1\") ELSE ifnull(\"%1\", '') END FROM %2 WHERE rowid = ?")
                    .arg(c, Traits::table()));
            st->bindInt64(0, rowid);
            platform::RecordSet rs = st->select();
            out.insert(c, rs.eof() ? QString() : rs.column(0).toString());
        }
        return out;
    }

    // Each call its own text: one the field already holds leaves nothing to
    // save, and a loop's later cases would pass without a write.
    QString freshEditText()
    {
        const QString base = editText();
        ++m_edits;
        if (m_edits == 1)
            return base;
        bool numeric = false;
        const double figure = base.toDouble(&numeric);
        return numeric ? QString::number(figure + m_edits) : base + QString::number(m_edits);
    }

    // The record opened on a fresh page (which reads it as stored now), one
    // other field edited and the record saved.
    void reopenEditAndSave(std::unique_ptr<Page>& page, const QString& key, QString text = QString())
    {
        if (text.isEmpty())
            text = freshEditText();
        page.reset();
        page = this->open();
        const int row = this->rowOf(*page, key);
        ASSERT_GE(row, 0);
        this->choose(*page, row);
        Traits::typeEdit(*page, text);
        // Forms that replace edits without asking keep no edit count to check.
        if (!this->replacesEditsWithoutAsking()) {
            ASSERT_TRUE(Traits::editor(*page).HasUnsavedEdits()) << "the edit changed nothing: " << text.toStdString();
        }
        Traits::saveButton(*page).click();
        this->dialogs.verifyAllShown();
        ASSERT_FALSE(Traits::editor(*page).HasUnsavedEdits());
    }

    // Every stored number with decimals (as a number, or as text of digits
    // with a point) gets four of them, past what any form shows.
    static int storeFullPrecision(qint64 rowid)
    {
        int changed = 0;
        static const QRegularExpression decimalText(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
        for (const QString& c : columns()) {
            if (skipped().contains(c))
                continue;
            auto read = Data::MainDB->prepare(QStringLiteral("SELECT typeof(\"%1\"), \"%1\" FROM %2 WHERE rowid = ?")
                                                  .arg(c, Traits::table()));
            read->bindInt64(0, rowid);
            platform::RecordSet rs = read->select();
            if (rs.eof())
                continue;
            const QString type = rs.column(0).toString();
            const bool text = type == QLatin1String("text") && decimalText.match(rs.column(1).toString()).hasMatch();
            // A zero stays: it may mean "none" to the form.
            if ((type != QLatin1String("real") && !text) || rs.column(1).toDouble() == 0)
                continue;
            const double v = std::round((std::trunc(rs.column(1).toDouble()) + 0.4321) * 10000.0) / 10000.0;
            auto write = Data::MainDB->prepare(QStringLiteral("UPDATE %1 SET \"%2\" = ? WHERE rowid = ?")
                                                   .arg(Traits::table(), c));
            if (text)
                write->bindText(0, QString::number(v, 'f', 4));
            else
                write->bindDouble(0, v);
            write->bindInt64(1, rowid);
            write->execute();
            ++changed;
        }
        return changed;
    }

private:
    int m_edits = 0;
};

TYPED_TEST_SUITE_P(StoredFiguresContract);

TYPED_TEST_P(StoredFiguresContract, AnEditOfOneFieldKeepsEveryOtherStoredValue)
{
    const QString key = QStringLiteral("Kept");
    auto page = this->open();
    this->addRecord(*page, key);
    const qint64 rowid = this->rowidOf(key);
    ASSERT_GT(rowid, 0);
    this->storeFullPrecision(rowid);
    const QMap<QString, QString> before = this->snapshot(rowid);
    ASSERT_NO_FATAL_FAILURE(this->reopenEditAndSave(page, key));

    const QMap<QString, QString> after = this->snapshot(rowid);
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString& c = it.key();
        if (c.contains(QLatin1String("mod_time"), Qt::CaseInsensitive) || this->skipped().contains(c))
            continue;
        if (after.value(c) != it.value())
            changed << c + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") + after.value(c);
    }
    // The edited field's column, and nothing else.
    EXPECT_LE(changed.size(), 1) << changed.join(QLatin1Char('\n')).toStdString();
}

REGISTER_TYPED_TEST_SUITE_P(StoredFiguresContract, AnEditOfOneFieldKeepsEveryOtherStoredValue);

} // namespace testing_support
