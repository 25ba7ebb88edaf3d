#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"
#include "ComponentsPageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Components, RecordEditorContract, ::testing::Types<components_test::ComponentsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Components, StoredFiguresContract, ::testing::Types<components_test::ComponentsEditor>);
struct ComponentTexts : components_test::ComponentsEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"desc", [](Page& p) { return p.DescriptionContainer->DescriptionArea; }},
                {"note", [](Page& p) { return p.DescriptionContainer->NotesArea; }},
                {"pm_info", [](Page& p) { return p.DescriptionContainer->MaintenanceInfo; }}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Components, StoredTextsContract, ::testing::Types<ComponentTexts>);
}
