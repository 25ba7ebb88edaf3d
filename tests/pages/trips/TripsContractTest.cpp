/*
 * Runs the shared contract suites against the trips page. Each suite is a template over an editor
 * type; where it needs more than TripsEditor offers, a struct derived from that adds static
 * members or hides inherited ones. Static members are not virtual, so a replacement counts only
 * when the derived struct itself is handed to the suite. The instantiations stand in
 * testing_support because the macro uses names that a suite's registration leaves in its own
 * namespace.
 */
#include "KeptChoicesContract.h"
#include "KeptTextsContract.h"
#include "KeyedFieldsContract.h"
#include "QuietKeysContract.h"
#include "RecordEditorContract.h"
#include "StoredBlanksContract.h"
#include "StoredNullsContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"
#include "TripPageSupport.h"
#include "UnreadListContract.h"
#include "data/GlobalModule.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, RecordEditorContract, ::testing::Types<trips_test::TripsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, StoredFiguresContract, ::testing::Types<trips_test::TripsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, StoredNullsContract, ::testing::Types<trips_test::TripsEditor>);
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
    // Hides the inherited edit, which types into the note, the very column whose blanks are under
    // test. The text is ignored, so a second call types the same 300 again.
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
    static platform::ComboBox* pickBox(Page& p, const char* column)
    {
        // Compares the characters, not the pointers. The other two columns are shown in pop-up
        // menus, not combo boxes, so they give null.
        return qstrcmp(column, "endlocation") == 0 ? p.cbTripendloc : nullptr;
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, KeptChoicesContract, ::testing::Types<TripChoices>);
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, PickBoxReturnContract, ::testing::Types<TripChoices>);
// Every column the form shows stored as none: neither the times nor the
// dates are checked, and the hours and distance it cannot work out stay none.
struct TripNones : trips_test::TripsEditor {
    static std::vector<KeptText> keptTexts()
    {
        std::vector<KeptText> out;
        // The note is left out because the inherited edit types into it; TripNoteNone covers it by
        // editing the end odometer instead. An invalid QVariant stands for NULL, unlike the empty
        // strings in TripUnreadTimes.
        for (const char* column : {"endlocation", "startodometer", "endodometer", "starttime", "endtime", "Startdate",
                                   "enddate", "vehicle", "tow_vehicle", "hours", "distance"})
            out.push_back({column, QVariant()});
        return out;
    }
};
// Times stored empty or as a note, with the hours and distance no save could
// work out from them.
struct TripUnreadTimes : trips_test::TripsEditor {
    static std::vector<KeptText> keptTexts()
    {
        return {{"starttime", QStringLiteral("")}, {"endtime", QStringLiteral("TBD")},
                {"hours", QStringLiteral("n/a")}, {"endodometer", QStringLiteral("TBD")},
                {"distance", QStringLiteral("")}};
    }
};
// A note stored as none, with another field edited.
struct TripNoteNone : trips_test::TripsEditor {
    static std::vector<KeptText> keptTexts() { return {{"note", QVariant()}}; }
    static void typeEdit(Page& p, const QString&) { retype(p.FTTripEndodo, QStringLiteral("300")); }
};
using TripKeptTexts = ::testing::Types<TripNones, TripUnreadTimes, TripNoteNone>;
// The types run as /0, /1 and /2 in the order of the alias, so a failure in /1 is one of
// TripUnreadTimes.
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, KeptTextsContract, TripKeptTexts);
struct TripsEditorUnreadList : trips_test::TripsEditor {
    // The opening words of the trip list's query, also used in TripsPageTest to make a refill
    // fail. Reordering the query's first columns means changing them here too.
    static const char* listRead() { return "SELECT Startdate, hours"; }
    // Returns the global counter itself, not a copy, so a caller sees what a refill does to it.
    static qint64& recordCount() { return GlobalModule::NumOfTripRecords; }
    static QString countLabel(Page& p) { return p.fldtrirec->text(); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, UnreadListContract, ::testing::Types<TripsEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, UnreadTwiceContract, ::testing::Types<TripsEditorUnreadList>);
struct TripKeyedFields : trips_test::TripsEditor {
    static std::vector<QWidget*> keyedFields(Page& p)
    {
        // The end time is left out: an arrow key there, which changes no text, does not mark the
        // trip edited as it does in these five.
        return {p.FTTripstatodo, p.FTTripEndodo, p.FTTripsdate, p.FTTripedate, p.FTTripstattime};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, KeyedFieldsContract, ::testing::Types<TripKeyedFields>);
INSTANTIATE_TYPED_TEST_SUITE_P(Trips, QuietKeysContract, ::testing::Types<TripKeyedFields>);
}
