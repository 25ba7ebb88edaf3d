#include "LPPageSupport.h"
#include "RecordEditorContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(LPGas, RecordEditorContract, ::testing::Types<lp_test::LPEditor>);
}
