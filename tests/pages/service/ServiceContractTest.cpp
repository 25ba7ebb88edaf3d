#include "RecordEditorContract.h"
#include "ServicePageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Service, RecordEditorContract, ::testing::Types<service_test::ServiceEditor>);
}
