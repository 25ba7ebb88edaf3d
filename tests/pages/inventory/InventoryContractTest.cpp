#include "InventoryPageSupport.h"
#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, RecordEditorContract, ::testing::Types<inventory_test::InventoryEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, StoredFiguresContract, ::testing::Types<inventory_test::InventoryEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(InventoryCategories, RecordEditorContract,
                               ::testing::Types<inventory_test::CategoriesEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(InventoryLocations, RecordEditorContract,
                               ::testing::Types<inventory_test::LocationsEditor>);
}
