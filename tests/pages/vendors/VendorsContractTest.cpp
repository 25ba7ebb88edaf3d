#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "VendorPageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, RecordEditorContract, ::testing::Types<vendors_test::VendorsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, StoredFiguresContract, ::testing::Types<vendors_test::VendorsEditor>);
}
