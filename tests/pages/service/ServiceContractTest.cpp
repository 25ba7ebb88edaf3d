#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "ServicePageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Service, RecordEditorContract, ::testing::Types<service_test::ServiceEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Service, StoredFiguresContract, ::testing::Types<service_test::ServiceEditor>);
}
