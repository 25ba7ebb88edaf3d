#include "CampgroundPageSupport.h"
#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Campgrounds, RecordEditorContract, ::testing::Types<campgrounds_test::CampgroundsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundVisits, RecordEditorContract, ::testing::Types<campgrounds_test::VisitsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundReservations, RecordEditorContract,
                               ::testing::Types<campgrounds_test::ReservationsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundBusinesses, RecordEditorContract,
                               ::testing::Types<campgrounds_test::BusinessesEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Campgrounds, StoredFiguresContract, ::testing::Types<campgrounds_test::CampgroundsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundVisits, StoredFiguresContract, ::testing::Types<campgrounds_test::VisitsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundReservations, StoredFiguresContract, ::testing::Types<campgrounds_test::ReservationsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundBusinesses, StoredFiguresContract, ::testing::Types<campgrounds_test::BusinessesEditor>);
}
