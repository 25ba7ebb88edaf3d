#include "CampgroundPageSupport.h"
#include "RecordEditorContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Campgrounds, RecordEditorContract, ::testing::Types<campgrounds_test::CampgroundsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundVisits, RecordEditorContract, ::testing::Types<campgrounds_test::VisitsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundReservations, RecordEditorContract,
                               ::testing::Types<campgrounds_test::ReservationsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundBusinesses, RecordEditorContract,
                               ::testing::Types<campgrounds_test::BusinessesEditor>);
}
