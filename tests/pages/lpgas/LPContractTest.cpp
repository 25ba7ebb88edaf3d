#include "LPPageSupport.h"
#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(LPGas, RecordEditorContract, ::testing::Types<lp_test::LPEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(LPGas, StoredFiguresContract, ::testing::Types<lp_test::LPEditor>);
}
