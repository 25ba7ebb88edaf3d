#include "InventoryPageSupport.h"
#include "RecordEditorContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Inventory, RecordEditorContract, ::testing::Types<inventory_test::InventoryEditor>);
}
