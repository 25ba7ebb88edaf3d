#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"
#include "VendorPageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, RecordEditorContract, ::testing::Types<vendors_test::VendorsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, StoredFiguresContract, ::testing::Types<vendors_test::VendorsEditor>);
struct VendorTexts : vendors_test::VendorsEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"notes_rtf", [](Page& p) { return p.ftcVendorNote; }, true}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, StoredTextsContract, ::testing::Types<VendorTexts>);
}
