#include "FuelPageSupport.h"
#include "RecordEditorContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Fuel, RecordEditorContract, ::testing::Types<fuel_test::FuelEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(DEF, RecordEditorContract, ::testing::Types<fuel_test::DEFEditor>);
}
