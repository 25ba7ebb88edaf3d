#include "InventoryPageSupport.h"
#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, RecordEditorContract, ::testing::Types<inventory_test::InventoryEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, StoredFiguresContract, ::testing::Types<inventory_test::InventoryEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(InventoryCategories, RecordEditorContract,
                               ::testing::Types<inventory_test::CategoriesEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(InventoryLocations, RecordEditorContract,
                               ::testing::Types<inventory_test::LocationsEditor>);
struct InventoryTexts : inventory_test::InventoryEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"note_rtf", [](Page& p) { return p.NoteField; }, false, true}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, StoredTextsContract, ::testing::Types<InventoryTexts>);
}
