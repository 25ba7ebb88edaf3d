#include "CampgroundPageSupport.h"
#include "RecordEditorContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Campgrounds, RecordEditorContract, ::testing::Types<campgrounds_test::CampgroundsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundVisits, RecordEditorContract, ::testing::Types<campgrounds_test::VisitsEditor>);
}
