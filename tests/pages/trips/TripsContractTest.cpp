#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "TripPageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, RecordEditorContract, ::testing::Types<trips_test::TripsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, StoredFiguresContract, ::testing::Types<trips_test::TripsEditor>);
}
