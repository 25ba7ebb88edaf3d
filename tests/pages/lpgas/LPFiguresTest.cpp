// An LP purchase's quantity and cost, kept to four decimals, survive an edit
// of another field although the form shows two.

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

} // namespace
