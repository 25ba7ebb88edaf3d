/*
 * Runs shared editor contracts, each a typed test suite, against the fuel and DEF editors of the
 * fuel page. A contract takes its facts from the static members of the type it is given, so the
 * structs here derive from FuelEditor or DEFEditor and add what one contract needs: which field to
 * retype, which texts or choices are stored, how the list is read and where its count shows. The
 * fuel versions work on ccFuel_Data1 and the DEF versions on ccFuel_DEF1. Control then lies with
 * the contract headers.
 */
#include "FuelPageSupport.h"
#include "KeptChoicesContract.h"
#include "KeptTextsContract.h"
#include "QuietKeysContract.h"
#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "StoredNullsContract.h"
#include "UnreadListContract.h"
#include "data/GlobalModule.h"
#include "pages/fuel/ccFuel_Sum.h"

namespace testing_support {
// The first argument becomes part of the test names. It has to differ between two instantiations
// of one suite, which is why each contract is run once as Fuel and once as DEF.
INSTANTIATE_TYPED_TEST_SUITE_P(Fuel, RecordEditorContract, ::testing::Types<fuel_test::FuelEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(DEF, RecordEditorContract, ::testing::Types<fuel_test::DEFEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Fuel, StoredFiguresContract, ::testing::Types<fuel_test::FuelEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(DEF, StoredFiguresContract, ::testing::Types<fuel_test::DEFEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Fuel, StoredNullsContract, ::testing::Types<fuel_test::FuelEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(DEF, StoredNullsContract, ::testing::Types<fuel_test::DEFEditor>);
// A date with blanks round it and a payment in another letter case, kept
// through an edit of the cost.
std::vector<KeptText> keptFillTexts()
{
    // Both texts carry a leading blank and the payment is in lower case, so an edit that trimmed
    // or recased an untouched field would show as a change.
    return {{"date", QStringLiteral(" 7/4/2019 ")}, {"paytype", QStringLiteral(" cash")}};
}
// The members are static and are picked by the type argument at compile time. A misspelt name is
// therefore not reported here, only where a contract uses it.
struct FuelKeptTexts : fuel_test::FuelEditor {
    // Only the cost is retyped, so the date and the payment listed in keptTexts stay untouched by
    // the edit.
    static void typeEdit(Page& p, const QString&) { retype(p.ccFuel_Data1->TFfuelcost, QStringLiteral("61.25")); }
    static std::vector<KeptText> keptTexts() { return keptFillTexts(); }
};
struct DEFKeptTexts : fuel_test::DEFEditor {
    static void typeEdit(Page& p, const QString&) { retype(p.ccFuel_DEF1->TFDEFcost, QStringLiteral("21.25")); }
    static std::vector<KeptText> keptTexts() { return keptFillTexts(); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Fuel, KeptTextsContract, ::testing::Types<FuelKeptTexts>);
INSTANTIATE_TYPED_TEST_SUITE_P(DEF, KeptTextsContract, ::testing::Types<DEFKeptTexts>);
struct FuelEditorUnreadList : fuel_test::FuelEditor {
    static const char* listRead() { return "SELECT id, vehicle, date, gal"; }
    static QString listReadMessage() { return QStringLiteral("Could not fill Fuel list"); }
    // Returned by reference, so the contract works on the module's own counter and not on a copy.
    static qint64& recordCount() { return GlobalModule::NumOfFuelRecords; }
    static QString countLabel(Page& p) { return p.ccFuel_Data1->fldfuerec->text(); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Fuel, UnreadListContract, ::testing::Types<FuelEditorUnreadList>);
// The save's odometer check reads the fills first.
struct FuelEditorUnreadTwice : FuelEditorUnreadList {
    static constexpr int kSaveReadsBeforeRefill = 1;
};
INSTANTIATE_TYPED_TEST_SUITE_P(Fuel, UnreadTwiceContract, ::testing::Types<FuelEditorUnreadTwice>);
struct DEFEditorUnreadList : fuel_test::DEFEditor {
    // The same opening words as the fuel list's read, so this text alone cannot tell the two reads
    // apart. The count below does that.
    static const char* listRead() { return "SELECT id, vehicle, date, gal"; }
    // The fuel list is read first.
    static constexpr int kListReadsBeforeAtOpen = 1;
    static QString listReadMessage() { return QStringLiteral("Could not fill DEF list"); }
    static qint64& recordCount() { return GlobalModule::NumOfDEFRecords; }
    // The label has the same name as the one on the fuel tab but belongs to ccFuel_DEF1.
    static QString countLabel(Page& p) { return p.ccFuel_DEF1->fldfuerec->text(); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(DEF, UnreadListContract, ::testing::Types<DEFEditorUnreadList>);
struct DEFEditorUnreadTwice : DEFEditorUnreadList {
    static constexpr int kSaveReadsBeforeRefill = 1;
};
INSTANTIATE_TYPED_TEST_SUITE_P(DEF, UnreadTwiceContract, ::testing::Types<DEFEditorUnreadTwice>);
// The place, the fill's key here, stored otherwise than the list names it.
struct FuelPlaces : fuel_test::FuelEditor {
    static void typeEdit(Page& p, const QString&) { retype(p.ccFuel_Data1->TFfuelcost, QStringLiteral("61.25")); }
    // The one fill, whatever its place now reads.
    static QString rowText(Page&, int row) { return row == 0 ? QStringLiteral("Kept") : QString(); }
    static std::vector<KeptChoice> keptChoices() { return {{"location", "Kept"}}; }
    // The field name is ignored because keptChoices lists just one field, so one box answers for
    // it.
    static platform::ComboBox* pickBox(Page& p, const char*) { return p.ccFuel_Data1->cobFuelLoc; }
};
struct DEFPlaces : fuel_test::DEFEditor {
    static void typeEdit(Page& p, const QString&) { retype(p.ccFuel_DEF1->TFDEFcost, QStringLiteral("21.25")); }
    static QString rowText(Page&, int row) { return row == 0 ? QStringLiteral("Kept") : QString(); }
    static std::vector<KeptChoice> keptChoices() { return {{"location", "Kept"}}; }
    static platform::ComboBox* pickBox(Page& p, const char*) { return p.ccFuel_DEF1->cobDEFLoc; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Fuel, PickBoxReturnContract, ::testing::Types<FuelPlaces>);
INSTANTIATE_TYPED_TEST_SUITE_P(DEF, PickBoxReturnContract, ::testing::Types<DEFPlaces>);
// The summary's chart choice shows the fills; it edits none.
struct FuelQuietKeys : fuel_test::FuelEditor {
    // Both editors name the same summary widget, since it sits on the page they share.
    static std::vector<QWidget*> notRecordFields(Page& p) { return {p.ccFuel_Sum1}; }
};
struct DEFQuietKeys : fuel_test::DEFEditor {
    static std::vector<QWidget*> notRecordFields(Page& p) { return {p.ccFuel_Sum1}; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Fuel, QuietKeysContract, ::testing::Types<FuelQuietKeys>);
INSTANTIATE_TYPED_TEST_SUITE_P(DEF, QuietKeysContract, ::testing::Types<DEFQuietKeys>);
}
