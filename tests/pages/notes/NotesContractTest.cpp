#include "NotesPageSupport.h"
#include "RecordEditorContract.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Notes, RecordEditorContract, ::testing::Types<notes_test::NotesEditor>);
}
