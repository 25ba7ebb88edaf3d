#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"
#include "VehiclePageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, RecordEditorContract, ::testing::Types<vehicles_test::VehiclesEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, StoredFiguresContract, ::testing::Types<vehicles_test::VehiclesEditor>);
struct VehicleTexts : vehicles_test::VehiclesEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"ins_note", [](Page& p) { return p.ftcIns; }, true},
                {"ers_note", [](Page& p) { return p.ftcERS; }, true},
                {"exwar_note", [](Page& p) { return p.ftcExtWar; }, true},
                {"medast_note", [](Page& p) { return p.ftcMedAst; }, true}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, StoredTextsContract, ::testing::Types<VehicleTexts>);
}
