#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "VehiclePageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, RecordEditorContract, ::testing::Types<vehicles_test::VehiclesEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, StoredFiguresContract, ::testing::Types<vehicles_test::VehiclesEditor>);
}
