#include "KeptChoicesContract.h"
#include "KeyedFieldsContract.h"
#include "QuietKeysContract.h"
#include "RecordEditorContract.h"
#include "StoredBlanksContract.h"
#include "StoredNullsContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"
#include "ToDoPageSupport.h"
#include "UnreadListContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, RecordEditorContract, ::testing::Types<todo_test::ToDoEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, StoredFiguresContract, ::testing::Types<todo_test::ToDoEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, StoredNullsContract, ::testing::Types<todo_test::ToDoEditor>);
struct ToDoTexts : todo_test::ToDoEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        // The lambda takes the page as an argument, so these traits hold no pointer to a page that
        // a test has already destroyed.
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
// The task list read in full; an add shows the first task.
struct ToDoUnreadList : todo_test::ToDoEditor {
    static const char* listRead()
    {
        return "SELECT TDL_id, TDL_title, TDL_date, TDL_time, TDL_pri, TDL_comp, TDL_info_rtf FROM todolist_DBT";
    }
    static QString listReadMessage() { return QStringLiteral("Error reading ToDoList Table: "); }
    static constexpr bool kAddShowsFirstRecord = true;
};
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, UnreadListContract, ::testing::Types<ToDoUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, UnreadTwiceContract, ::testing::Types<ToDoUnreadList>);
struct ToDoKeyedFields : todo_test::ToDoEditor {
    static std::vector<QWidget*> keyedFields(Page& p) { return {p.TFtime}; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, KeyedFieldsContract, ::testing::Types<ToDoKeyedFields>);
// Runs over the same field list as KeyedFieldsContract, so a field added there is tested by both
// suites.
INSTANTIATE_TYPED_TEST_SUITE_P(ToDo, QuietKeysContract, ::testing::Types<ToDoKeyedFields>);
}
