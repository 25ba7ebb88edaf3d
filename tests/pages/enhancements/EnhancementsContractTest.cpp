#include "EnhancementsPageSupport.h"
#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Enhancements, RecordEditorContract, ::testing::Types<enhancements_test::ProjectEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(EnhancementIndirectCosts, RecordEditorContract,
                               ::testing::Types<enhancements_test::IndirectCostEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Enhancements, StoredFiguresContract, ::testing::Types<enhancements_test::ProjectEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(EnhancementIndirectCosts, StoredFiguresContract, ::testing::Types<enhancements_test::IndirectCostEditor>);
} // namespace testing_support
