#include "RecordEditorContract.h"
#include "TirePageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, RecordEditorContract, ::testing::Types<tires_test::TiresEditor>);
}
