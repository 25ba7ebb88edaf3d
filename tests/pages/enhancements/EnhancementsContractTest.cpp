#include "EnhancementsPageSupport.h"
#include "RecordEditorContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Enhancements, RecordEditorContract, ::testing::Types<enhancements_test::ProjectEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(EnhancementIndirectCosts, RecordEditorContract,
                               ::testing::Types<enhancements_test::IndirectCostEditor>);
} // namespace testing_support
