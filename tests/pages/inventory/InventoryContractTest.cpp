/*
 * Feeds the inventory item editor and the two editors of the categories and locations window into
 * shared typed test suites. A struct here derives from an editor's traits and adds the static
 * members a further suite takes, so one editor can serve several suites without its base traits
 * growing. The structs are passed as type parameters and hold only static members; the state they
 * reach is the page handed in and the record counters in GlobalModule.
 */
#include "InventoryPageSupport.h"
#include "KeptTextsContract.h"
#include "KeyedFieldsContract.h"
#include "QuietKeysContract.h"
#include "RecordEditorContract.h"
#include "StoredBlanksContract.h"
#include "StoredNullsContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"
#include "UnreadListContract.h"
#include "data/GlobalModule.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, RecordEditorContract, ::testing::Types<inventory_test::InventoryEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, StoredFiguresContract, ::testing::Types<inventory_test::InventoryEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, StoredNullsContract, ::testing::Types<inventory_test::InventoryEditor>);
// The prefix has to differ for each instantiation of one suite, because gtest builds the test
// names from prefix and suite. RecordEditorContract is instantiated three times here, so the two
// tabs of the window take prefixes of their own.
INSTANTIATE_TYPED_TEST_SUITE_P(InventoryCategories, RecordEditorContract,
                               ::testing::Types<inventory_test::CategoriesEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(InventoryLocations, RecordEditorContract,
                               ::testing::Types<inventory_test::LocationsEditor>);
struct InventoryTexts : inventory_test::InventoryEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        // The lambda picks the widget from the page passed to it, so the table can be built before
        // a page exists and used again for the next one.
        return {{"note_rtf", [](Page& p) { return p.NoteField; }, false, true}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, StoredTextsContract, ::testing::Types<InventoryTexts>);
// Every other text stored with blanks round it; the edit is of the make.
// The category and location are pop-up choices, saved as the row chosen.
struct InventoryBlanks : inventory_test::InventoryEditor {
    static QStringList keptAsChosen() { return {QStringLiteral("category"), QStringLiteral("location")}; }
    // Column name to bare text: the values stand here without the blanks.
    static QMap<QString, QString> paddedTexts()
    {
        return {{QStringLiteral("model"), QStringLiteral("EU2200i")},   {QStringLiteral("aq_date"), QStringLiteral("7/4/2019")},
                {QStringLiteral("serial"), QStringLiteral("SN 1")},      {QStringLiteral("tag"), QStringLiteral("garage")},
                {QStringLiteral("docref1"), QStringLiteral("Manual")},
                {QStringLiteral("docrefpath1"), QStringLiteral("/docs/manual.pdf")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, StoredBlanksContract, ::testing::Types<InventoryBlanks>);
// A count with blanks round it and flags stored as other numbers than 0/1.
struct InventoryKeptTexts : inventory_test::InventoryEditor {
    static std::vector<KeptText> keptTexts()
    {
        return {{"count", QStringLiteral(" 3 ")}, {"value", QStringLiteral("12.50")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, KeptTextsContract, ::testing::Types<InventoryKeptTexts>);
struct InventoryEditorUnreadList : inventory_test::InventoryEditor {
    // The opening words of the list's SELECT. They have to go on matching the statement the page
    // issues, so a change to its column order belongs here too.
    static const char* listRead() { return "SELECT id, item_name, make"; }
    // Returned by reference, so the caller reads the live counter and not a copy taken earlier.
    static qint64& recordCount() { return GlobalModule::NumOf_Inv_ItemRecords; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, UnreadListContract, ::testing::Types<InventoryEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, UnreadTwiceContract, ::testing::Types<InventoryEditorUnreadList>);
// The window's lists: a failed read is logged, never shown.
struct CategoriesUnreadList : inventory_test::CategoriesEditor {
    static const char* listRead() { return "SELECT CAT_category FROM"; }
    static qint64& recordCount() { return GlobalModule::NumOfCategoryRecords; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(InventoryCategories, UnreadListContract, ::testing::Types<CategoriesUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(InventoryCategories, UnreadTwiceContract, ::testing::Types<CategoriesUnreadList>);
struct LocationsUnreadList : inventory_test::LocationsEditor {
    static const char* listRead() { return "SELECT LOC_location FROM"; }
    static qint64& recordCount() { return GlobalModule::NumOfLocationRecords; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(InventoryLocations, UnreadListContract, ::testing::Types<LocationsUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(InventoryLocations, UnreadTwiceContract, ::testing::Types<LocationsUnreadList>);
struct InventoryKeyedFields : inventory_test::InventoryEditor {
    static std::vector<QWidget*> keyedFields(Page& p) { return {p.LocationPopup}; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, KeyedFieldsContract, ::testing::Types<InventoryKeyedFields>);
// Derives from InventoryKeyedFields and not from InventoryEditor, so keyedFields comes along. The
// search field is listed apart because typing there narrows the list and is no edit of the item.
struct InventoryQuietKeys : InventoryKeyedFields {
    static std::vector<QWidget*> notRecordFields(Page& p) { return {p.SearchField1}; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, QuietKeysContract, ::testing::Types<InventoryQuietKeys>);
}
