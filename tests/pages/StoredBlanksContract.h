#pragma once

// The promise a record editor keeps about texts it did not touch: a record
// whose texts an older file stored with blanks round them, opened, edited in
// one other field and saved, keeps each of them as stored (and stays one
// record).
//
// It runs over the traits of StoredFiguresContract.h. Optional hooks:
//   static QStringList keptAsChosen();   columns a save writes as the chosen
//                                        pop-up row or list name
//   static constexpr bool kPadKey;       the key column is padded too
//   static QMap<QString, QString> paddedTexts();   texts stored (then padded)
//                                                  before the record is opened

#include "StoredFiguresContract.h"

#include <QRegularExpression>

namespace testing_support {

template <class Traits>
class StoredBlanksContract : public StoredFiguresContract<Traits> {
protected:
    static bool padKey()
    {
        if constexpr (requires { Traits::kPadKey; })
            return Traits::kPadKey;
        else
            return false;
    }

    static QStringList keptAsChosen()
    {
        QStringList out;
        if constexpr (requires { Traits::keptAsChosen(); })
            out = Traits::keptAsChosen();
        return out;
    }

    // Every text that is no figure gets a blank before and after it.
    QStringList padTexts(qint64 rowid)
    {
        if constexpr (requires { Traits::paddedTexts(); }) {
            const QMap<QString, QString> texts = Traits::paddedTexts();
            for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
                auto write = Data::MainDB->prepare(QStringLiteral("UPDATE %1 SET \"%2\" = ? WHERE rowid = ?")
                                                       .arg(Traits::table(), it.key()));
                write->bindText(0, it.value());
                write->bindInt64(1, rowid);
                write->execute();
            }
        }
        QStringList padded;
        static const QRegularExpression figure(QStringLiteral("^-?[0-9.,]*$"));
        for (const QString& c : this->columns()) {
            if (this->skipped().contains(c) || keptAsChosen().contains(c)
                || c.contains(QLatin1String("mod_time"), Qt::CaseInsensitive)
                || (!padKey() && c.compare(Traits::keyColumn(), Qt::CaseInsensitive) == 0))
                continue;
            auto read = Data::MainDB->prepare(QStringLiteral("SELECT typeof(\"%1\"), \"%1\" FROM %2 WHERE rowid = ?")
                                                  .arg(c, Traits::table()));
            read->bindInt64(0, rowid);
            platform::RecordSet rs = read->select();
            if (rs.eof() || rs.column(0).toString() != QLatin1String("text"))
                continue;
            const QString text = rs.column(1).toString();
            if (text.trimmed().isEmpty() || figure.match(text.trimmed()).hasMatch())
                continue;
            auto write = Data::MainDB->prepare(QStringLiteral("UPDATE %1 SET \"%2\" = ? WHERE rowid = ?")
                                                   .arg(Traits::table(), c));
            write->bindText(0, QStringLiteral(" ") + text + QStringLiteral(" "));
            write->bindInt64(1, rowid);
            write->execute();
            padded << c;
        }
        return padded;
    }

    qint64 rowCount()
    {
        return Data::MainDB->sqlSelect(QStringLiteral("SELECT count(*) FROM ") + Traits::table()).column(0).toInt64();
    }
};

TYPED_TEST_SUITE_P(StoredBlanksContract);

TYPED_TEST_P(StoredBlanksContract, AnEditOfOneFieldKeepsTheBlanksRoundEveryOtherStoredText)
{
    const QString key = QStringLiteral("Kept");
    auto page = this->open();
    this->addRecord(*page, key);
    const qint64 rowid = this->rowidOf(key);
    ASSERT_GT(rowid, 0);
    const QStringList padded = this->padTexts(rowid);
    ASSERT_FALSE(padded.isEmpty());
    const QMap<QString, QString> before = this->snapshot(rowid);
    const qint64 rows = this->rowCount();

    page.reset();
    page = this->open();
    int row = -1;
    for (int r = 0; r < TypeParam::list(*page).ListCount() && row < 0; ++r)
        if (this->keyOfRow(*page, r).trimmed() == key)
            row = r;
    ASSERT_GE(row, 0);
    this->choose(*page, row);
    TypeParam::typeEdit(*page, this->editText());
    TypeParam::saveButton(*page).click();
    this->dialogs.verifyAllShown();
    ASSERT_FALSE(TypeParam::editor(*page).HasUnsavedEdits());

    EXPECT_EQ(this->rowCount(), rows);
    const QMap<QString, QString> after = this->snapshot(rowid);
    QStringList changed;
    for (const QString& c : padded)
        if (after.value(c) != before.value(c))
            changed << c + QStringLiteral(": '") + before.value(c) + QStringLiteral("' -> '") + after.value(c)
                    + QLatin1Char('\'');
    // The edited field's column, and nothing else.
    EXPECT_LE(changed.size(), 1) << changed.join(QLatin1Char('\n')).toStdString();
}

REGISTER_TYPED_TEST_SUITE_P(StoredBlanksContract, AnEditOfOneFieldKeepsTheBlanksRoundEveryOtherStoredText);

} // namespace testing_support
