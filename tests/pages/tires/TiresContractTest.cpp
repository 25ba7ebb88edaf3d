#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "TirePageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, RecordEditorContract, ::testing::Types<tires_test::TiresEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, StoredFiguresContract, ::testing::Types<tires_test::TiresEditor>);
}
