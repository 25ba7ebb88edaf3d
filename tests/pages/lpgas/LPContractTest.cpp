/*
 * Runs the shared record-page contracts against the LP Gas page. A contract is a typed test suite
 * that gets everything page-specific from the static members of a traits struct. Where a contract
 * needs more than LPEditor offers, a small struct derives from it and adds or hides statics; they
 * are chosen by type at compile time, not by virtual call.
 */
#include "KeptChoicesContract.h"
#include "KeptTextsContract.h"
#include "LPPageSupport.h"
#include "QuietKeysContract.h"
#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "StoredNullsContract.h"
#include "UnreadListContract.h"
#include "data/GlobalModule.h"

#include <QGroupBox>

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(LPGas, RecordEditorContract, ::testing::Types<lp_test::LPEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(LPGas, StoredFiguresContract, ::testing::Types<lp_test::LPEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(LPGas, StoredNullsContract, ::testing::Types<lp_test::LPEditor>);
// A date with blanks round it and a payment in another letter case, kept
// through an edit of the cost.
struct LPKeptTexts : lp_test::LPEditor {
    // Hides LPEditor's typeEdit, which chooses a payment: here the payment is one of the kept
    // texts, so the edit has to go to another field, the cost.
    static void typeEdit(Page& p, const QString&) { testing_support::retype(p.tfLPcost, QStringLiteral("31.25")); }
    static std::vector<KeptText> keptTexts()
    {
        return {{"date", QStringLiteral(" 7/4/2019 ")}, {"paytype", QStringLiteral(" cash")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(LPGas, KeptTextsContract, ::testing::Types<LPKeptTexts>);
// The place, the purchase's key here, stored otherwise than the list names it.
struct LPPlaces : lp_test::LPEditor {
    static void typeEdit(Page& p, const QString&) { testing_support::retype(p.tfLPcost, QStringLiteral("31.25")); }
    // The one purchase, whatever its place now reads.
    static QString rowText(Page&, int row) { return row == 0 ? QStringLiteral("Kept") : QString(); }
    // The location is the column under watch, so rows cannot be found by place; rowText above
    // answers "Kept" for row 0 whatever the list shows.
    static std::vector<KeptChoice> keptChoices() { return {{"location", "Kept"}}; }
    static platform::ComboBox* pickBox(Page& p, const char*) { return p.cbLPLocation; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(LPGas, KeptChoicesContract, ::testing::Types<LPPlaces>);
INSTANTIATE_TYPED_TEST_SUITE_P(LPGas, PickBoxReturnContract, ::testing::Types<LPPlaces>);
struct LPEditorUnreadList : lp_test::LPEditor {
    static const char* listRead() { return "SELECT date, location, paytype"; }
    static QString listReadMessage() { return QStringLiteral("Could not fill LP list"); }
    // Returned by reference, so the contract reads and can set the page's global count itself.
    static qint64& recordCount() { return GlobalModule::NumOfLPRecords; }
    static QString countLabel(Page& p) { return p.fldlprec->text(); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(LPGas, UnreadListContract, ::testing::Types<LPEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(LPGas, UnreadTwiceContract, ::testing::Types<LPEditorUnreadList>);
// The chart's cost or quantity choice.
struct LPQuietKeys : lp_test::LPEditor {
    static std::vector<QWidget*> notRecordFields(Page& p) { return {p.gbType}; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(LPGas, QuietKeysContract, ::testing::Types<LPQuietKeys>);
}
