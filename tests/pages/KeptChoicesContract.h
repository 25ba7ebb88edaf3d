#pragma once

// The promise a record editor keeps about its pop-ups: a record whose pop-up
// column is stored empty, NULL, in another letter case, with blanks round it
// or as a name it no longer lists, opened, edited in one other field and
// saved, keeps that column as stored (the pop-up shows a row for it that the
// user never chose, or none) and asks nothing about it.
//
// It runs over the traits of StoredFiguresContract.h, plus
//   static std::vector<KeptChoice> keptChoices();   a pop-up column and a row it lists
// and, for PickBoxReturnContract, the editable pop-up a column is picked in
// (none for a plain pop-up):
//   static platform::ComboBox* pickBox(Page&, const char* column);

#include "KeyedFieldsContract.h"
#include "StoredFiguresContract.h"

#include "platform/widgets/ComboBox.h"

#include <vector>

namespace testing_support {

struct KeptChoice {
    const char* column;
    const char* listed;   // a row the pop-up lists
    // What a save writes for an empty or NULL value, where it is that row's
    // text; none: kept as stored.
    const char* emptySaved = nullptr;
};

template <class Traits>
class KeptChoicesContract : public StoredFiguresContract<Traits> {
protected:
    void store(qint64 rowid, const char* column, const QVariant& value)
    {
        auto st = Data::MainDB->prepare(
            QStringLiteral("UPDATE %1 SET \"%2\" = ? WHERE rowid = ?").arg(Traits::table(), QString::fromLatin1(column)));
        if (value.isNull())
            st->bindNull(0);
        else
            st->bindText(0, value.toString());
        st->bindInt64(1, rowid);
        st->execute();
    }
};

TYPED_TEST_SUITE_P(KeptChoicesContract);

TYPED_TEST_P(KeptChoicesContract, AnUntouchedPopUpKeepsItsStoredText)
{
    enum class Stored { Null, Empty, OtherCase, Padded, Unlisted };
    const QString key = QStringLiteral("Kept");
    auto page = this->open();
    this->addRecord(*page, key);
    const qint64 rowid = this->rowidOf(key);
    ASSERT_GT(rowid, 0);
    for (Stored how : {Stored::Null, Stored::Empty, Stored::OtherCase, Stored::Padded, Stored::Unlisted}) {
        SCOPED_TRACE(int(how));
        for (const KeptChoice& kept : TypeParam::keptChoices()) {
            const QString listed = QString::fromLatin1(kept.listed);
            const QString other = listed.toLower() == listed ? listed.toUpper() : listed.toLower();
            const QVariant value = how == Stored::Null        ? QVariant()
                                   : how == Stored::Empty     ? QVariant(QString(""))
                                   : how == Stored::OtherCase ? QVariant(other)
                                   : how == Stored::Padded    ? QVariant(QStringLiteral(" ") + listed + QStringLiteral("  "))
                                                              : QVariant(QStringLiteral("Gone ") + listed);
            this->store(rowid, kept.column, value);
        }
        const QMap<QString, QString> before = this->snapshot(rowid);
        ASSERT_NO_FATAL_FAILURE(this->reopenEditAndSave(page, key));
        const QMap<QString, QString> after = this->snapshot(rowid);
        for (const KeptChoice& kept : TypeParam::keptChoices()) {
            const QString c = QString::fromLatin1(kept.column);
            const bool empty = how == Stored::Null || how == Stored::Empty;
            if (empty && kept.emptySaved) {
                EXPECT_EQ(after.value(c).toStdString(), "text:" + std::string(kept.emptySaved)) << kept.column;
                continue;
            }
            // A NULL may come back as an empty text: both show and read alike.
            if (how == Stored::Null && after.value(c) == QLatin1String("text:"))
                continue;
            EXPECT_EQ(after.value(c).toStdString(), before.value(c).toStdString()) << kept.column;
        }
    }
}

REGISTER_TYPED_TEST_SUITE_P(KeptChoicesContract, AnUntouchedPopUpKeepsItsStoredText);

template <class Traits>
class PickBoxReturnContract : public KeptChoicesContract<Traits> {};

TYPED_TEST_SUITE_P(PickBoxReturnContract);

// Return in a pick box that shows a stored name the user left alone goes on
// to the default button and changes nothing in the box: with an edit
// elsewhere the save keeps the name as stored; at rest it presses New and
// the record is not written at all.
TYPED_TEST_P(PickBoxReturnContract, ReturnInAnUntouchedPickBoxKeepsItsStoredText)
{
    enum class Stored { OtherCase, Padded, Unlisted };
    const QString name = QStringLiteral("Kept");
    auto page = this->open();
    this->addRecord(*page, name);
    const qint64 rowid = this->rowidOf(name);
    ASSERT_GT(rowid, 0);
    int boxes = 0;
    for (Stored how : {Stored::OtherCase, Stored::Padded, Stored::Unlisted}) {
        for (const KeptChoice& kept : TypeParam::keptChoices()) {
            const QString listed = QString::fromLatin1(kept.listed);
            const QString other = listed.toLower() == listed ? listed.toUpper() : listed.toLower();
            this->store(rowid, kept.column,
                        how == Stored::OtherCase ? other
                        : how == Stored::Padded  ? QStringLiteral(" ") + listed + QStringLiteral("  ")
                                                 : QStringLiteral("Gone ") + listed);
        }
        for (const KeptChoice& kept : TypeParam::keptChoices()) {
            for (const bool edited : {true, false}) {
                SCOPED_TRACE(std::string(kept.column) + " stored " + std::to_string(int(how))
                             + (edited ? ", another field edited" : ", at rest"));
                const QMap<QString, QString> before = this->snapshot(rowid);
                page.reset();
                page = this->open();
                const int row = this->rowOf(*page, name);
                ASSERT_GE(row, 0);
                this->choose(*page, row);
                platform::ComboBox* box = TypeParam::pickBox(*page, kept.column);
                if (!box)
                    break;
                ++boxes;
                if (edited)
                    TypeParam::typeEdit(*page, this->freshEditText());
                ASSERT_EQ(TypeParam::editor(*page).HasUnsavedEdits(), edited);
                ASSERT_TRUE(focusAsUser(box));
                int pressed = 0;
                QObject::connect(&TypeParam::saveButton(*page), &QAbstractButton::clicked, [&pressed] { ++pressed; });
                key(box, Qt::Key_Return);
                settle();
                this->dialogs.verifyAllShown();
                EXPECT_EQ(pressed, 1);
                const QMap<QString, QString> after = this->snapshot(rowid);
                if (edited) {
                    EXPECT_FALSE(TypeParam::editor(*page).HasUnsavedEdits());
                    for (const KeptChoice& k : TypeParam::keptChoices()) {
                        const QString c = QString::fromLatin1(k.column);
                        EXPECT_EQ(after.value(c).toStdString(), before.value(c).toStdString()) << k.column;
                    }
                } else {
                    EXPECT_EQ(after, before);
                }
            }
        }
    }
    EXPECT_GT(boxes, 0);
}

REGISTER_TYPED_TEST_SUITE_P(PickBoxReturnContract, ReturnInAnUntouchedPickBoxKeepsItsStoredText);

} // namespace testing_support
