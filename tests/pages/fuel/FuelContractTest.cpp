#include "FuelPageSupport.h"
#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Fuel, RecordEditorContract, ::testing::Types<fuel_test::FuelEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(DEF, RecordEditorContract, ::testing::Types<fuel_test::DEFEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Fuel, StoredFiguresContract, ::testing::Types<fuel_test::FuelEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(DEF, StoredFiguresContract, ::testing::Types<fuel_test::DEFEditor>);
}
