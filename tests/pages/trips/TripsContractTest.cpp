#include "KeptChoicesContract.h"
#include "RecordEditorContract.h"
#include "StoredBlanksContract.h"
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
struct TripBlanks : trips_test::TripsEditor {
    static constexpr bool kPadKey = true;
    static QMap<QString, QString> paddedTexts() { return {{QStringLiteral("note"), QStringLiteral("Windy pass")}}; }
    static void typeEdit(Page& p, const QString&) { retype(p.FTTripEndodo, QStringLiteral("300")); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, StoredBlanksContract, ::testing::Types<TripBlanks>);
// Places and vehicles the user left alone, whatever the lists hold.
struct TripChoices : trips_test::TripsEditor {
    static void prepare(PageFixture&) { trips_test::storeVehicles({QStringLiteral("Bounder"), QStringLiteral("Jeep")}); }
    static std::vector<KeptChoice> keptChoices()
    {
        return {{"endlocation", "Bend"}, {"vehicle", "Bounder"}, {"tow_vehicle", "Jeep"}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, KeptChoicesContract, ::testing::Types<TripChoices>);
}
