/*
 * Runs shared typed test suites over four campground editors: campgrounds, visits, reservations
 * and businesses. A suite knows no page itself; it takes an editor type as its parameter and reads
 * what it needs from that type's static members and its Page. Where a suite needs more than the
 * editor offers, a small struct derives from the editor and adds the missing members, so each
 * struct has to be defined above the line that instantiates it. The structs hold no data of their
 * own, but CampgroundsEditorUnreadList hands out a reference to a program-wide counter.
 */
#include "CampgroundPageSupport.h"
#include "KeptChoicesContract.h"
#include "pages/campgrounds/SeasonFeeGrid.h"
#include "pages/campgrounds/VisitRecords.h"
#include "pages/campgrounds/ccCGBuz.h"
#include "QuietKeysContract.h"
#include "RecordEditorContract.h"
#include "StoredBlanksContract.h"
#include "StoredNullsContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"
#include "UnreadListContract.h"
#include "data/GlobalModule.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Campgrounds, RecordEditorContract, ::testing::Types<campgrounds_test::CampgroundsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundVisits, RecordEditorContract, ::testing::Types<campgrounds_test::VisitsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundReservations, RecordEditorContract,
                               ::testing::Types<campgrounds_test::ReservationsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundBusinesses, RecordEditorContract,
                               ::testing::Types<campgrounds_test::BusinessesEditor>);
// The figures and nulls suites take the plain editors, so whatever these suites ask for has to
// come from the editors in campgrounds_test and not from a struct here.
INSTANTIATE_TYPED_TEST_SUITE_P(Campgrounds, StoredFiguresContract, ::testing::Types<campgrounds_test::CampgroundsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundVisits, StoredFiguresContract, ::testing::Types<campgrounds_test::VisitsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundReservations, StoredFiguresContract, ::testing::Types<campgrounds_test::ReservationsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundBusinesses, StoredFiguresContract, ::testing::Types<campgrounds_test::BusinessesEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Campgrounds, StoredNullsContract, ::testing::Types<campgrounds_test::CampgroundsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundVisits, StoredNullsContract, ::testing::Types<campgrounds_test::VisitsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundReservations, StoredNullsContract, ::testing::Types<campgrounds_test::ReservationsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundBusinesses, StoredNullsContract, ::testing::Types<campgrounds_test::BusinessesEditor>);
// Pairs the name of a stored text with a lambda that finds its text area. The lambda captures
// nothing and looks the widget up on the page it is given, so the list can be built before a page
// exists and holds no pointer into an old one.
struct CampgroundTexts : campgrounds_test::CampgroundsEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"taQNote", [](Page& p) { return p.CampgroundMainContainer->taQNote; }}};
    }
};
struct VisitTexts : campgrounds_test::VisitsEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"taNote", [](Page& p) { return p.ccCGHist1->taNote; }}};
    }
};
struct ReservationTexts : campgrounds_test::ReservationsEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"taNote", [](Page& p) { return p.ccCGResv1->taNote; }}};
    }
};
// The stored name and the widget differ here: note is shown in taSelCom, and tag in taSelTag.
// Matching them by name would not work, which is why the pair is spelled out.
struct BusinessCommentTexts : campgrounds_test::BusinessesEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"note", [](Page& p) { return p.ccCGBuz1->taSelCom; }}};
    }
    // Types into the tag box, a field other than the note under test. BusinessTagTexts defines no
    // such edit, because there taSelTag is itself the text under test and typing into it would
    // overwrite that text.
    static void typeOtherEdit(Page& p, const QString& text) { p.ccCGBuz1->taSelTag->setPlainText(text); }
};
struct BusinessTagTexts : campgrounds_test::BusinessesEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"tag", [](Page& p) { return p.ccCGBuz1->taSelTag; }}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Campgrounds, StoredTextsContract, ::testing::Types<CampgroundTexts>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundVisits, StoredTextsContract, ::testing::Types<VisitTexts>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundReservations, StoredTextsContract, ::testing::Types<ReservationTexts>);
// One editor goes through the same suite twice, once for each text area, so the two runs need
// different prefixes.
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundBusinessComments, StoredTextsContract, ::testing::Types<BusinessCommentTexts>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundBusinessTags, StoredTextsContract, ::testing::Types<BusinessTagTexts>);
// The chosen columns come from VisitRecords::PopupColumns(), so a column added there joins this
// case without an edit here. The list is copied before campground is appended, which leaves the
// source list as it was.
struct VisitBlanks : campgrounds_test::VisitsEditor {
    static constexpr bool kPadKey = true;
    // The campground is the visit's owner; a pop-up saves its chosen row.
    static QStringList keptAsChosen() { return QStringList(VisitRecords::PopupColumns()) << QStringLiteral("campground"); }
    // Maps a field name to its text without surrounding blanks. The map is keyed by name, so the
    // order of the lines means nothing and a name listed twice would keep only one text. The times
    // are deliberately unlike in form: 13:20, 10:00 am and 3 hrs are all plain texts here.
    static QMap<QString, QString> paddedTexts()
    {
        return {{QStringLiteral("taNote"), QStringLiteral("Shady site")},
                {QStringLiteral("tfArrivalTime"), QStringLiteral("13:20")},
                {QStringLiteral("tfDepartDate"), QStringLiteral("2019-07-06")},
                {QStringLiteral("tfDepartTime"), QStringLiteral("10:00 am")},
                {QStringLiteral("tfTvlTime"), QStringLiteral("3 hrs")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundVisits, StoredBlanksContract, ::testing::Types<VisitBlanks>);
struct VisitChoices : campgrounds_test::VisitsEditor {
    // Each entry names a field and a choice for it. The two coverage fields get different values,
    // 7 and 10, so one standing in for the other can be told apart.
    static std::vector<KeptChoice> keptChoices()
    {
        return {{"pumCoverage0", "7"},          {"pumCoverage6", "10"},        {"pumSiteFrontage", "Water"},
                {"pumElecService", "30 Amp"},   {"pumFirePit", "Community"},   {"pumPaymentMeth", "Visa Card"},
                {"pumPowerLevel", "High"},      {"pumSiteTrrain", "Grass/Dirt Level"},
                {"pumSiteType", "Tent"},        {"pumTreeCoverage", "Some"},   {"pumWaterPressure", "Very High"},
                {"pumWether", "Rain"}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundVisits, KeptChoicesContract, ::testing::Types<VisitChoices>);
struct CampgroundBlanks : campgrounds_test::CampgroundsEditor {
    static constexpr bool kPadKey = true;
    // These are the same five fields that CampgroundChoices lists below; a pop-up added to one
    // list normally belongs in the other too.
    static QStringList keptAsChosen()
    {
        return {QStringLiteral("pumCGOAExp"), QStringLiteral("pumCGSeasonal"), QStringLiteral("pumCGType"),
                QStringLiteral("pumState"), QStringLiteral("pumPowerLevel")};
    }
    // Two of the names are plain and three start with rules_, so both groups of campground texts
    // are covered.
    static QMap<QString, QString> paddedTexts()
    {
        return {{QStringLiteral("taQNote"), QStringLiteral("By the lake")},
                {QStringLiteral("tfCGAddress1"), QStringLiteral("1 Shore Rd")},
                {QStringLiteral("rules_taRules"), QStringLiteral("No fires")},
                {QStringLiteral("rules_tfBreed"), QStringLiteral("Any breed")},
                {QStringLiteral("rules_tfQuiteTStart"), QStringLiteral("10 pm")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Campgrounds, StoredBlanksContract, ::testing::Types<CampgroundBlanks>);
struct CampgroundChoices : campgrounds_test::CampgroundsEditor {
    static std::vector<KeptChoice> keptChoices()
    {
        // Only pumCGOAExp gives a third text; the other entries leave that part of KeptChoice at
        // its default.
        return {{"pumState", "OR"},
                {"pumCGType", "National Park"},
                {"pumCGSeasonal", "Yes"},
                {"pumCGOAExp", "Excellent", "None"},
                {"pumPowerLevel", "High"}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Campgrounds, KeptChoicesContract, ::testing::Types<CampgroundChoices>);
struct ReservationBlanks : campgrounds_test::ReservationsEditor {
    static constexpr bool kPadKey = true;
    // Holds the owning campground besides the two pop-ups that ReservationChoices lists.
    static QStringList keptAsChosen()
    {
        return {QStringLiteral("campground"), QStringLiteral("pumPayMethod"), QStringLiteral("pumSiteType")};
    }
    static QMap<QString, QString> paddedTexts()
    {
        return {{QStringLiteral("taNote"), QStringLiteral("Pull-through")},
                {QStringLiteral("tfDepartDate"), QStringLiteral("2019-07-06")},
                {QStringLiteral("tfResPerson"), QStringLiteral("Desk clerk")},
                {QStringLiteral("tfSitesRes"), QStringLiteral("B12")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundReservations, StoredBlanksContract, ::testing::Types<ReservationBlanks>);
struct ReservationChoices : campgrounds_test::ReservationsEditor {
    static std::vector<KeptChoice> keptChoices() { return {{"pumPayMethod", "Visa Card"}, {"pumSiteType", "Tent"}}; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundReservations, KeptChoicesContract, ::testing::Types<ReservationChoices>);
// Unlike the other three types made for this suite, this one declares no kPadKey of its own, and
// tag is its single padded text.
struct BusinessBlanks : campgrounds_test::BusinessesEditor {
    static QStringList keptAsChosen() { return {QStringLiteral("campground")}; }
    static QMap<QString, QString> paddedTexts() { return {{QStringLiteral("tag"), QStringLiteral("grocery")}}; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundBusinesses, StoredBlanksContract, ::testing::Types<BusinessBlanks>);
struct CampgroundsEditorUnreadList : campgrounds_test::CampgroundsEditor {
    // The opening of a query, cut off at ORDER BY so that the sort order is not spelled out here.
    // The other editors' texts stop at WHERE, before the condition.
    static const char* listRead() { return "SELECT tfCGName FROM CampGround ORDER BY"; }
    static QString listReadMessage() { return QStringLiteral("CampgroundContainerControl.CGPopLB"); }
    static constexpr bool kFailedFillKeepsForm = true;
    // Returns a reference, so a caller can set the counter as well as read it. The counter is
    // global and outlives a single test, so a value left in it is still there for the next one.
    static qint64& recordCount() { return GlobalModule::NumOfCGRecords; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Campgrounds, UnreadListContract, ::testing::Types<CampgroundsEditorUnreadList>);
struct VisitsEditorUnreadList : campgrounds_test::VisitsEditor {
    // This text and the reservations' one differ only in the table name, so the table has to stay
    // in the text to tell the two reads apart.
    static const char* listRead() { return "SELECT tfArrivalDate FROM CGHist WHERE"; }
    static QString listReadMessage() { return QStringLiteral("ccCGHist.HistPopLB"); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundVisits, UnreadListContract, ::testing::Types<VisitsEditorUnreadList>);
struct ReservationsEditorUnreadList : campgrounds_test::ReservationsEditor {
    static const char* listRead() { return "SELECT tfArrivalDate FROM CGReservations WHERE"; }
    static QString listReadMessage() { return QStringLiteral("ccCGResv.ResPopLB"); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundReservations, UnreadListContract,
                               ::testing::Types<ReservationsEditorUnreadList>);
// A save by the button shows the first business again.
struct BusinessesEditorUnreadList : campgrounds_test::BusinessesEditor {
    // This read names five columns where the visits and reservations name one, so the text depends
    // on the column list and its order as well as on the table.
    static const char* listRead() { return "SELECT item, rate, tag, note, campground FROM CGBuz WHERE"; }
    static QString listReadMessage() { return QStringLiteral("ccCGBuz.BuzPopLB"); }
    static constexpr bool kSaveButtonShowsFirstRecord = true;
};
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundBusinesses, UnreadListContract, ::testing::Types<BusinessesEditorUnreadList>);
// The same four types serve both unread-list suites, so a change to one of them affects both.
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundBusinesses, UnreadTwiceContract,
                               ::testing::Types<BusinessesEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(Campgrounds, UnreadTwiceContract, ::testing::Types<CampgroundsEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundVisits, UnreadTwiceContract, ::testing::Types<VisitsEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundReservations, UnreadTwiceContract,
                               ::testing::Types<ReservationsEditorUnreadList>);
// The state filter, the businesses' tag search, and the fee grids'
// last-updated texts, which nothing reads back.
std::vector<QWidget*> campgroundSearches(CampgroundContainerControl& p)
{
    // The pointers are to widgets reached through the page, so the list is of use only while that
    // page lives. Business and fee widgets appear because they hang on the same page as the
    // campground's own fields.
    return {p.PU_States, p.ccCGBuz1->tfFind, p.ccCGBuz1->pumTags, p.ccCGPSFee1->tfLastUD, p.ccCGOSFee1->tfLastUD};
}
struct CampgroundQuietKeys : campgrounds_test::CampgroundsEditor {
    static std::vector<QWidget*> notRecordFields(Page& p) { return campgroundSearches(p); }
};
// Visits are edited on that same page, so they share the campgrounds' list of exceptions; a new
// search field added to campgroundSearches counts for both.
struct VisitQuietKeys : campgrounds_test::VisitsEditor {
    static std::vector<QWidget*> notRecordFields(Page& p) { return campgroundSearches(p); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Campgrounds, QuietKeysContract, ::testing::Types<CampgroundQuietKeys>);
INSTANTIATE_TYPED_TEST_SUITE_P(CampgroundVisits, QuietKeysContract, ::testing::Types<VisitQuietKeys>);
}
