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

// A stored quantity or cost that is no figure (none, a note such as "TBD",
// empty text) shows as 0 and, left alone, is saved back as stored when
// another field is edited; the counters take it as 0 either way.
TEST_F(LPFiguresTest, AStoredQuantityOrCostThatIsNoFigureSurvivesAnEditOfThePayment)
{
    auto page = open();
    addRecord(*page, QStringLiteral("Flying J"));
    const QString stored = QStringLiteral("SELECT quote(gal) || '/' || quote(cost) FROM LP_DBT");
    const struct {
        const char* gal;
        const char* cost;
    } cases[] = {{"NULL", "NULL"}, {"'TBD'", "'TBD'"}, {"''", "''"}, {"NULL", "12.5"}, {"'7.25'", "NULL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gal) + " / " + c.cost);
        exec(QStringLiteral("UPDATE LP_DBT SET gal = %1, cost = %2").arg(QLatin1String(c.gal), QLatin1String(c.cost)));
        const QString before = scalar(stored).toString();
        page.reset();
        page = open();
        choose(*page, rowOf(*page, QStringLiteral("Flying J")));
        LPEditor::typeEdit(*page, QStringLiteral("edited ") + QLatin1String(c.gal));
        LPEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_FALSE(LPEditor::editor(*page).HasUnsavedEdits());
        EXPECT_EQ(scalar(stored).toString(), before);
        EXPECT_EQ(scalar(QStringLiteral("SELECT paytype FROM LP_DBT")).toString(),
                  QStringLiteral("edited ") + QLatin1String(c.gal));
    }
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
