#pragma once

// The promise a record editor keeps about stored values its form shows
// otherwise (blanks round a text, a date-time shown as a date, a flag of 2):
// the record opened, edited in one other field and saved keeps each of them
// exactly as stored.
//
// It runs over the traits of StoredFiguresContract.h, plus
//   static std::vector<KeptText> keptTexts();   a stored value per column

#include "StoredFiguresContract.h"

#include <vector>

namespace testing_support {

struct KeptText {
    const char* column;
    QVariant stored;   // a QString is stored as text, a QByteArray as a blob, a number as a number
};

template <class Traits>
class KeptTextsContract : public StoredFiguresContract<Traits> {
protected:
    void store(qint64 rowid, const KeptText& kept)
    {
        auto st = Data::MainDB->prepare(
            QStringLiteral("UPDATE %1 SET \"%2\" = ? WHERE rowid = ?").arg(Traits::table(), QString::fromLatin1(kept.column)));
        if (kept.stored.isNull())
            st->bindNull(0);
        else if (kept.stored.typeId() == QMetaType::QString)
            st->bindText(0, kept.stored.toString());
        else if (kept.stored.typeId() == QMetaType::QByteArray)
            st->bindBlob(0, kept.stored.toByteArray());
        else if (kept.stored.typeId() == QMetaType::Double)
            st->bindDouble(0, kept.stored.toDouble());
        else
            st->bindInt64(0, kept.stored.toLongLong());
        st->bindInt64(1, rowid);
        st->execute();
    }
};

TYPED_TEST_SUITE_P(KeptTextsContract);

TYPED_TEST_P(KeptTextsContract, AnEditOfAnotherFieldKeepsEachStoredValueAsStored)
{
    const QString key = QStringLiteral("Kept");
    auto page = this->open();
    this->addRecord(*page, key);
    const qint64 rowid = this->rowidOf(key);
    ASSERT_GT(rowid, 0);
    for (const KeptText& kept : TypeParam::keptTexts())
        this->store(rowid, kept);
    const QMap<QString, QString> before = this->snapshot(rowid);
    ASSERT_NO_FATAL_FAILURE(this->reopenEditAndSave(page, key));

    const QMap<QString, QString> after = this->snapshot(rowid);
    for (const KeptText& kept : TypeParam::keptTexts()) {
        const QString c = QString::fromLatin1(kept.column);
        EXPECT_EQ(after.value(c).toStdString(), before.value(c).toStdString()) << kept.column;
    }
}

REGISTER_TYPED_TEST_SUITE_P(KeptTextsContract, AnEditOfAnotherFieldKeepsEachStoredValueAsStored);

} // namespace testing_support
