#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"
#include "ToDoPageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, RecordEditorContract, ::testing::Types<todo_test::ToDoEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, StoredFiguresContract, ::testing::Types<todo_test::ToDoEditor>);
struct ToDoTexts : todo_test::ToDoEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"TDL_info_rtf", [](Page& p) { return p.fteaction; }}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, StoredTextsContract, ::testing::Types<ToDoTexts>);
}
