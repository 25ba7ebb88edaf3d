#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "ComponentsPageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Components, RecordEditorContract, ::testing::Types<components_test::ComponentsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Components, StoredFiguresContract, ::testing::Types<components_test::ComponentsEditor>);
}
