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
// Places and vehicles are names the pick lists hold: saved as chosen.
struct TripBlanks : trips_test::TripsEditor {
    static QStringList keptAsChosen()
    {
        return {QStringLiteral("endlocation"), QStringLiteral("vehicle"), QStringLiteral("tow_vehicle")};
    }
    static QMap<QString, QString> paddedTexts() { return {{QStringLiteral("note"), QStringLiteral("Windy pass")}}; }
    static void typeEdit(Page& p, const QString&) { retype(p.FTTripEndodo, QStringLiteral("300")); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, StoredBlanksContract, ::testing::Types<TripBlanks>);
}
