// A visit's fee kept to four decimals survives an edit of another field,
// although the form shows cents.

#include "CampgroundPageSupport.h"
#include "StoredFiguresContract.h"

namespace {

using campgrounds_test::VisitsEditor;

class VisitFeeTest : public testing_support::StoredFiguresContract<VisitsEditor> {};

TEST_F(VisitFeeTest, AStoredFeeKeepsItsDecimalsWhenTheSiteIsEdited)
{
    auto page = open();
    addRecord(*page, QStringLiteral("5/1/2024"));
    exec(QStringLiteral("UPDATE CGHist SET tfCampFee = '12.3457'"));
    page.reset();
    page = open();
    choose(*page, rowOf(*page, QStringLiteral("5/1/2024")));
    EXPECT_EQ(page->ccCGHist1->tfCampFee->text(), QStringLiteral("$12.35"));
    VisitsEditor::typeEdit(*page, QStringLiteral("Site 12"));
    VisitsEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT tfCampFee || '|' || tfSiteLoc FROM CGHist")).toString(),
              QStringLiteral("12.3457|Site 12"));
}

} // namespace
