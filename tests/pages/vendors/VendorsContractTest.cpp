/*
 * Runs the shared typed test suites against the Vendors page. Each suite takes a traits struct as
 * its type parameter and reaches the page through that struct's static members. VendorsEditor
 * serves as it stands where it is enough; the structs here inherit it and add what one suite needs
 * besides.
 */
#include "KeptTextsContract.h"
#include "QuietKeysContract.h"
#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "StoredNullsContract.h"
#include "StoredTextsContract.h"
#include "VendorPageSupport.h"
#include "UnreadListContract.h"
#include "data/GlobalModule.h"

namespace testing_support {
// The prefix Vendors can repeat because gtest joins it to the suite's name, as in
// Vendors/RecordEditorContract/0.
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, RecordEditorContract, ::testing::Types<vendors_test::VendorsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, StoredFiguresContract, ::testing::Types<vendors_test::VendorsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, StoredNullsContract, ::testing::Types<vendors_test::VendorsEditor>);
struct VendorTexts : vendors_test::VendorsEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"notes_rtf", [](Page& p) { return p.ftcVendorNote; }, true}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, StoredTextsContract, ::testing::Types<VendorTexts>);
// Every text the form shows, stored with blanks round it; a type the pop-up
// does not list.
struct VendorKeptTexts : vendors_test::VendorsEditor {
    static std::vector<KeptText> keptTexts()
    {
        // Phone2 has a blank only after it and fax only before it, so one-sided padding is covered
        // too.
        return {{"type", QStringLiteral(" Repair ")}, {"street", QStringLiteral(" 1 Main St ")},
                {"city", QStringLiteral(" Pine Lake ")},  {"state", QStringLiteral(" OR ")},
                {"zip", QStringLiteral(" 97000 ")},       {"phone1", QStringLiteral(" 555-0100 ")},
                {"phone2", QStringLiteral("555-0101 ")},  {"fax", QStringLiteral(" 555-0102")},
                {"email", QStringLiteral(" a@b.example ")}, {"web", QStringLiteral(" example.org ")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, KeptTextsContract, ::testing::Types<VendorKeptTexts>);
struct VendorsEditorUnreadList : vendors_test::VendorsEditor {
    // Matches the list's fill but not the read of one vendor, which starts SELECT * FROM t_vendor.
    static const char* listRead() { return "SELECT name, contact"; }
    // A reference, so the suite sees the live global count, not a copy.
    static qint64& recordCount() { return GlobalModule::NumOfVendorRecords; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, UnreadListContract, ::testing::Types<VendorsEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, UnreadTwiceContract, ::testing::Types<VendorsEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, QuietKeysContract, ::testing::Types<vendors_test::VendorsEditor>);
}
