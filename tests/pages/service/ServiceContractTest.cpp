#include "RecordEditorContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"
#include "ServicePageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Service, RecordEditorContract, ::testing::Types<service_test::ServiceEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Service, StoredFiguresContract, ::testing::Types<service_test::ServiceEditor>);
struct ServiceTexts : service_test::ServiceEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"problem", [](Page& p) { return p.ProblemArea; }},
                {"comments", [](Page& p) { return p.SolutionArea; }}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Service, StoredTextsContract, ::testing::Types<ServiceTexts>);
}
