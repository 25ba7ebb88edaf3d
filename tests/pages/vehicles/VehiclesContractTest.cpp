#include "RecordEditorContract.h"
#include "VehiclePageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, RecordEditorContract, ::testing::Types<vehicles_test::VehiclesEditor>);
}
