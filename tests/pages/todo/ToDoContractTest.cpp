#include "RecordEditorContract.h"
#include "ToDoPageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, RecordEditorContract, ::testing::Types<todo_test::ToDoEditor>);
}
