#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "ToDoPageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, RecordEditorContract, ::testing::Types<todo_test::ToDoEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, StoredFiguresContract, ::testing::Types<todo_test::ToDoEditor>);
}
