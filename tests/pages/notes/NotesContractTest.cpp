#include "NotesPageSupport.h"
#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Notes, RecordEditorContract, ::testing::Types<notes_test::NotesEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Notes, StoredFiguresContract, ::testing::Types<notes_test::NotesEditor>);
}
