#pragma once

// The promise every editor with text areas keeps about a stored text: one far
// too long to show (a million short lines, one line of megabytes) opens
// quickly as its first part, read-only, with a word why; an ordinary one opens
// editable; and either is kept byte for byte when another field is edited
// and the record saved. An area that takes styled text keeps a pasted
// style on screen while the record stores only the characters.
//
// It runs over the traits of StoredFiguresContract.h, plus
//   static std::vector<StoredTextArea<Page>> storedTexts();
// and, when typeEdit types into one of those areas, a field that is not one:
//   static void typeOtherEdit(Page&, const QString& text);

#include "StoredFiguresContract.h"

#include "UserInput.h"
#include "shared/StyledText.h"

#include <QElapsedTimer>
#include <QTextEdit>

#include <vector>

namespace testing_support {

template <class Page>
struct StoredTextArea {
    const char* column;
    QTextEdit* (*area)(Page&);
    bool rtf = false;   // the column keeps RTF that the area shows as plain text
    bool styled = false;   // pasted styles stay on screen; the column keeps the characters
};

template <class Traits>
class StoredTextsContract : public StoredFiguresContract<Traits> {
protected:
    using Page = typename Traits::Page;

    static void typeOther(Page& page, const QString& text)
    {
        if constexpr (requires { Traits::typeOtherEdit(page, text); })
            Traits::typeOtherEdit(page, text);
        else
            Traits::typeEdit(page, text);
    }

    // The text as another program might have written it in RTF.
    static QString rtfOf(QString text)
    {
        text.replace(QChar(0xA0), QStringLiteral("\\u160?"));
        text.replace(QLatin1Char('\n'), QStringLiteral("\\par "));
        return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 ") + text + QStringLiteral("}");
    }

    void store(qint64 rowid, const QString& column, const QString& value)
    {
        auto st = Data::MainDB->prepare(
            QStringLiteral("UPDATE %1 SET \"%2\" = ? WHERE rowid = ?").arg(Traits::table(), column));
        st->bindText(0, value);
        st->bindInt64(1, rowid);
        st->execute();
    }
};

TYPED_TEST_SUITE_P(StoredTextsContract);

TYPED_TEST_P(StoredTextsContract, StoredTextsOpenQuicklyAndAreKeptThroughAnEditOfAnotherField)
{
    struct Shape {
        const char* what;
        QString text;
        bool whole;   // shown whole and editable, else its first part, read-only
    };
    const Shape shapes[] = {
        {"a million short lines", QStringLiteral("line\n").repeated(999999) + QStringLiteral("line"), false},
        {"one line of 3 MB", QString(3 * 1024 * 1024, QLatin1Char('x')), false},
        {"ordinary text", QStringLiteral("Checked the awning.\nTwo bolts\u00A0tightened, \u00BD turn each."), true},
    };
    const QString key = QStringLiteral("Kept");
    auto page = this->open();
    this->addRecord(*page, key);
    const qint64 rowid = this->rowidOf(key);
    ASSERT_GT(rowid, 0);

    int edits = 0;
    for (const StoredTextArea<typename TypeParam::Page>& area : TypeParam::storedTexts()) {
        for (const Shape& shape : shapes) {
            const std::string what = std::string(area.column) + ", " + shape.what;
            this->store(rowid, QString::fromLatin1(area.column), area.rtf ? this->rtfOf(shape.text) : shape.text);
            const QMap<QString, QString> before = this->snapshot(rowid);

            page.reset();
            // The page may show its first row as it opens.
            QElapsedTimer opening;
            opening.start();
            page = this->open();
            const int row = this->rowOf(*page, key);
            ASSERT_GE(row, 0) << what;
            this->choose(*page, row);
            EXPECT_LT(opening.elapsed(), 10000) << what;
            const QTextEdit* shown = area.area(*page);
            EXPECT_EQ(shown->isReadOnly(), !shape.whole) << what;
            if (shape.whole) {
                EXPECT_EQ(shown->toPlainText().size(), shape.text.size()) << what;
            } else {
                EXPECT_TRUE(shown->toPlainText().endsWith(StyledText::tooLargeMessage())) << what;
                EXPECT_LT(shown->toPlainText().size(), StyledText::kShownPart + 100) << what;
            }

            typename TypeParam::Page& p = *page;
            this->typeOther(p, this->editText() + QString::number(++edits));
            TypeParam::saveButton(p).click();
            this->dialogs.verifyAllShown();
            ASSERT_FALSE(TypeParam::editor(p).HasUnsavedEdits()) << what;

            const QMap<QString, QString> after = this->snapshot(rowid);
            EXPECT_TRUE(after.value(QString::fromLatin1(area.column)) == before.value(QString::fromLatin1(area.column)))
                << what;
            QStringList changed;
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                if (!it.key().contains(QLatin1String("mod_time"), Qt::CaseInsensitive)
                    && !this->skipped().contains(it.key()) && after.value(it.key()) != it.value())
                    changed << it.key();
            // The edited field's column, and nothing else.
            EXPECT_LE(changed.size(), 1) << what << ": " << changed.join(QLatin1Char(' ')).toStdString();
        }
    }
}

TYPED_TEST_P(StoredTextsContract, StyledTextPastedIsShownStyledAndStoredAsItsCharacters)
{
    const QString key = QStringLiteral("Pasted");
    auto page = this->open();
    this->addRecord(*page, key);
    const qint64 rowid = this->rowidOf(key);
    ASSERT_GT(rowid, 0);
    for (const StoredTextArea<typename TypeParam::Page>& area : TypeParam::storedTexts()) {
        if (!area.styled)
            continue;
        SCOPED_TRACE(area.column);
        this->choose(*page, this->rowOf(*page, key));
        QTextEdit* shown = area.area(*page);
        shown->selectAll();
        EXPECT_TRUE(pasteBoldWord(shown));
        TypeParam::saveButton(*page).click();
        this->dialogs.verifyAllShown();
        EXPECT_EQ(this->snapshot(rowid).value(QString::fromLatin1(area.column)), QStringLiteral("text:Bold plain"));
    }
}

REGISTER_TYPED_TEST_SUITE_P(StoredTextsContract, StoredTextsOpenQuicklyAndAreKeptThroughAnEditOfAnotherField,
                            StyledTextPastedIsShownStyledAndStoredAsItsCharacters);

} // namespace testing_support
