/*
 * Runs the shared editor contracts against the Notes page by instantiating each typed suite with
 * the page's traits. NotesEditor serves the general suites as it stands; the two unread-list
 * suites get a derived struct that adds the list query, its error message and the record counter.
 */
#include "NotesPageSupport.h"
#include "QuietKeysContract.h"
#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "StoredNullsContract.h"
#include "UnreadListContract.h"
#include "data/GlobalModule.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Notes, RecordEditorContract, ::testing::Types<notes_test::NotesEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Notes, StoredFiguresContract, ::testing::Types<notes_test::NotesEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Notes, StoredNullsContract, ::testing::Types<notes_test::NotesEditor>);
struct NotesEditorUnreadList : notes_test::NotesEditor {
    static const char* listRead() { return "SELECT title, ID FROM Note_Index"; }
    static QString listReadMessage() { return QStringLiteral("Note_Index table error"); }
    static constexpr bool kFailedFillKeepsForm = true;
    // Returned by reference, so a suite reads and sets the global counter itself, not a copy.
    static qint64& recordCount() { return GlobalModule::NumOfNoteRecords; }
    static constexpr bool kCountsTheFile = true;
};
INSTANTIATE_TYPED_TEST_SUITE_P(Notes, UnreadListContract, ::testing::Types<NotesEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(Notes, UnreadTwiceContract, ::testing::Types<NotesEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(Notes, QuietKeysContract, ::testing::Types<notes_test::NotesEditor>);
}
