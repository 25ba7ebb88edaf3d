// An LP purchase's stored figures survive an edit of another field: the
// quantity and cost kept to four decimals although the form shows two, and
// a date the form would refuse if typed.

#include "LPPageSupport.h"
#include "StoredFiguresContract.h"

namespace {

using lp_test::LPEditor;

class LPFiguresTest : public testing_support::StoredFiguresContract<LPEditor> {};

TEST_F(LPFiguresTest, StoredDecimalsSurviveAnEditOfThePayment)
{
    auto page = open();
    addRecord(*page, QStringLiteral("Flying J"));
    exec(QStringLiteral("UPDATE LP_DBT SET gal = '12.3457', cost = 45.6789"));
    page.reset();
    page = open();
    choose(*page, rowOf(*page, QStringLiteral("Flying J")));
    EXPECT_EQ(page->tfLPgal->text(), QStringLiteral("12.35"));
    LPEditor::typeEdit(*page, QStringLiteral("edited"));
    LPEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT gal FROM LP_DBT")).toDouble(), 12.3457);
    EXPECT_EQ(scalar(QStringLiteral("SELECT cost FROM LP_DBT")).toDouble(), 45.6789);
    EXPECT_EQ(scalar(QStringLiteral("SELECT paytype FROM LP_DBT")).toString(), QStringLiteral("edited"));
}

// An older file's date that reads as no date, left alone, neither refuses
// the save nor changes; typed, it is refused.
TEST_F(LPFiguresTest, AStoredDateTheCheckWouldRefuseSurvivesAnEditOfThePayment)
{
    auto page = open();
    addRecord(*page, QStringLiteral("Flying J"));
    for (const char* stored : {"TBD", "13/45/2019", " spring "}) {
        SCOPED_TRACE(stored);
        auto write = Data::MainDB->prepare(QStringLiteral("UPDATE LP_DBT SET date = ?"));
        write->bindText(0, QString::fromLatin1(stored));
        write->execute();
        EXPECT_NO_FATAL_FAILURE(reopenEditAndSave(page, QStringLiteral("Flying J")));
        EXPECT_EQ(scalar(QStringLiteral("SELECT date FROM LP_DBT")).toString(), QString::fromLatin1(stored));
    }
    testing_support::retype(page->tfLPdate, QStringLiteral("TBD"));
    dialogs.expect(QStringLiteral("Date not valid, please correct."));
    LPEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT date FROM LP_DBT")).toString(), QStringLiteral(" spring "));
}

} // namespace
