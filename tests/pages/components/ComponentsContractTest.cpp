#include "RecordEditorContract.h"
#include "ComponentsPageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Components, RecordEditorContract, ::testing::Types<components_test::ComponentsEditor>);
}
