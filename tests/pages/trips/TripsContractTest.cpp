#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"
#include "TripPageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, RecordEditorContract, ::testing::Types<trips_test::TripsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, StoredFiguresContract, ::testing::Types<trips_test::TripsEditor>);
struct TripTexts : trips_test::TripsEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"note", [](Page& p) { return p.TripNoteArea; }, false, true}};
    }
    // A higher end odometer, different on each call.
    static void typeOtherEdit(Page& p, const QString& text) { retype(p.FTTripEndodo, QStringLiteral("30") + text.right(1)); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, StoredTextsContract, ::testing::Types<TripTexts>);
}
