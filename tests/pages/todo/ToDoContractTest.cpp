#include "KeptChoicesContract.h"
#include "RecordEditorContract.h"
#include "StoredBlanksContract.h"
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
// A task is keyed by its id: its title is padded too.
struct ToDoBlanks : todo_test::ToDoEditor {
    static constexpr bool kPadKey = true;
    static QStringList keptAsChosen() { return {QStringLiteral("TDL_pri")}; }
    static QMap<QString, QString> paddedTexts()
    {
        return {{QStringLiteral("TDL_date"), QStringLiteral("2024-03-01")},
                {QStringLiteral("TDL_info_rtf"), QStringLiteral("Call ahead")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, StoredBlanksContract, ::testing::Types<ToDoBlanks>);
struct ToDoChoices : todo_test::ToDoEditor {
    static std::vector<KeptChoice> keptChoices() { return {{"TDL_pri", "3"}}; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, KeptChoicesContract, ::testing::Types<ToDoChoices>);
}
