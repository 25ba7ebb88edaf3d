/*
 * Runs the shared page contracts against the Tires page. Each contract is a typed test suite that
 * takes a struct of static members telling it how to prepare, drive and read the page. Where a
 * contract needs more, or another field to edit, a struct derives from TiresEditor and adds or
 * hides members; nothing is virtual, so the contract sees the members of the type named in its
 * instantiation.
 */
#include "KeptChoicesContract.h"
#include "KeptTextsContract.h"
#include "KeyedFieldsContract.h"
#include "QuietKeysContract.h"
#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "StoredNullsContract.h"
#include "TirePageSupport.h"
#include "UnreadListContract.h"
#include "data/GlobalModule.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, RecordEditorContract, ::testing::Types<tires_test::TiresEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, StoredFiguresContract, ::testing::Types<tires_test::TiresEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, StoredNullsContract, ::testing::Types<tires_test::TiresEditor>);
// Texts stored with blanks round them and a position in another letter
// case, kept through an edit of the size.
struct TireKeptTexts : tires_test::TiresEditor {
    // Hides the base version, which types into the brand. The brand is one of the texts that must
    // survive here, so the edit goes to the size.
    static void typeEdit(Page& p, const QString& text) { retype(p.TFTireSize, text); }
    static std::vector<KeptText> keptTexts()
    {
        return {{"wheel_diameter", QStringLiteral(" 22.5 ")}, {"brand", QStringLiteral(" Michelin ")},
                {"max_psi", QStringLiteral("110 ")},          {"notify", QStringLiteral(" 6")},
                {"position", QStringLiteral(" left front ")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, KeptTextsContract, ::testing::Types<TireKeptTexts>);
// A maker stored otherwise than the vendor list names it.
struct TireMakers : tires_test::TiresEditor {
    static void prepare(PageFixture& f)
    {
        // The vendor is stored first because addVehicles ends by building the pick lists.
        testing_support::storeVendors({QStringLiteral("Michelin")});
        tires_test::addVehicles(f);
    }
    static void typeEdit(Page& p, const QString& text) { retype(p.TFTireSize, text); }
    static std::vector<KeptChoice> keptChoices() { return {{"manf", "Michelin"}}; }
    // The column name is ignored, as the maker is the only choice listed above.
    static platform::ComboBox* pickBox(Page& p, const char*) { return p.CBTireManf; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, KeptChoicesContract, ::testing::Types<TireMakers>);
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, PickBoxReturnContract, ::testing::Types<TireMakers>);
struct TiresEditorUnreadList : tires_test::TiresEditor {
    static const char* listRead() { return "SELECT id, vehicle, position, psi"; }
    // The start of the message FillList shows; the database's own error text follows it.
    static QString listReadMessage() { return QStringLiteral("Could not fill Tires list"); }
    // Returned by reference, so a caller works on the global count itself and not on a copy.
    static qint64& recordCount() { return GlobalModule::NumOfTireRecords; }
    static QString countLabel(Page& p) { return p.fldtirerec->text(); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, UnreadListContract, ::testing::Types<TiresEditorUnreadList>);
// The add appends the tire's row unselected; a list that cannot be read
// leaves the tire on show.
struct TiresEditorUnreadTwice : TiresEditorUnreadList {
    static constexpr bool kAddLeavesRowUnselected = true;
    static constexpr bool kFailedFillKeepsForm = true;
};
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, UnreadTwiceContract, ::testing::Types<TiresEditorUnreadTwice>);
struct TireKeyedFields : tires_test::TiresEditor {
    static std::vector<QWidget*> keyedFields(Page& p)
    {
        // The page's own widgets, so the pointers are good only while that page lives.
        return {p.TFTireNage, p.TFTirePSI, p.TFTireSize, p.TFTiredot, p.TFTireWDiam, p.TFTireMPSI};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, KeyedFieldsContract, ::testing::Types<TireKeyedFields>);
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, QuietKeysContract, ::testing::Types<TireKeyedFields>);
}
