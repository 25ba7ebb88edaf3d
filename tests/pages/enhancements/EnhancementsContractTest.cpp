/*
 * Runs shared typed contract suites against the Enhancements page's two editors, the project form
 * and the indirect cost list. No test body is written here: an instantiation binds a suite to a
 * traits struct, whose static members say which page, buttons, table and columns to drive. Structs
 * derived from ProjectEditor inherit those traits and add what particular contracts need.
 */
#include "EnhancementsPageSupport.h"
#include "KeptTextsContract.h"
#include "QuietKeysContract.h"
#include "RecordEditorContract.h"
#include "StoredBlanksContract.h"
#include "StoredNullsContract.h"
#include "StoredFiguresContract.h"
#include "UnreadListContract.h"
#include "data/GlobalModule.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Enhancements, RecordEditorContract, ::testing::Types<enhancements_test::ProjectEditor>);
// The prefix must differ from the one above: GoogleTest builds the test names from it, and both
// instantiate the same suite.
INSTANTIATE_TYPED_TEST_SUITE_P(EnhancementIndirectCosts, RecordEditorContract,
                               ::testing::Types<enhancements_test::IndirectCostEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Enhancements, StoredFiguresContract, ::testing::Types<enhancements_test::ProjectEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(EnhancementIndirectCosts, StoredFiguresContract, ::testing::Types<enhancements_test::IndirectCostEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Enhancements, StoredNullsContract, ::testing::Types<enhancements_test::ProjectEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(EnhancementIndirectCosts, StoredNullsContract, ::testing::Types<enhancements_test::IndirectCostEditor>);
// The title and dates stored with blanks round them; the edit is of the
// description, the vehicle a pop-up choice.
struct ProjectBlanks : enhancements_test::ProjectEditor {
    static constexpr bool kPadKey = true;
    static QStringList keptAsChosen() { return {QStringLiteral("vehicle")}; }
    static QMap<QString, QString> paddedTexts()
    {
        // One date is in stored form, the other as the page shows dates, month first: 3/9/2024 is
        // March 9.
        return {{QStringLiteral("start_date"), QStringLiteral("2024-03-01")},
                {QStringLiteral("end_date"), QStringLiteral("3/9/2024")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Enhancements, StoredBlanksContract, ::testing::Types<ProjectBlanks>);
// Dates stored with a time of day, shown as the date alone.
struct ProjectKeptTexts : enhancements_test::ProjectEditor {
    static std::vector<KeptText> keptTexts()
    {
        // Covers both separators before the time, a blank and a T.
        return {{"start_date", QStringLiteral("2024-03-01 10:30:00")}, {"end_date", QStringLiteral("2024-03-09T17:00:00")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Enhancements, KeptTextsContract, ::testing::Types<ProjectKeptTexts>);
struct ProjectEditorUnreadList : enhancements_test::ProjectEditor {
    // Must match the list fill's SQL. FROM straight after title sets it apart from the single
    // project's read, which goes on with vehicle.
    static const char* listRead() { return "SELECT ID, title FROM t_enhancement"; }
    // A reference, so the contract sees the live global count, not a copy.
    static qint64& recordCount() { return GlobalModule::NumOfEnhancementRecords; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Enhancements, UnreadListContract, ::testing::Types<ProjectEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(Enhancements, UnreadTwiceContract, ::testing::Types<ProjectEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(Enhancements, QuietKeysContract, ::testing::Types<enhancements_test::ProjectEditor>);
} // namespace testing_support
