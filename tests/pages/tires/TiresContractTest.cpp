#include "RecordEditorContract.h"
#include "StoredBlanksContract.h"
#include "StoredFiguresContract.h"
#include "TirePageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, RecordEditorContract, ::testing::Types<tires_test::TiresEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, StoredFiguresContract, ::testing::Types<tires_test::TiresEditor>);
// The vehicle and the maker are names; the position is a pop-up choice.
struct TireBlanks : tires_test::TiresEditor {
    static QStringList keptAsChosen()
    {
        return {QStringLiteral("vehicle"), QStringLiteral("manf"), QStringLiteral("position")};
    }
    static QMap<QString, QString> paddedTexts()
    {
        return {{QStringLiteral("size"), QStringLiteral("LT225/75R16")},
                {QStringLiteral("wheel_diameter"), QStringLiteral("16 in")},
                {QStringLiteral("max_psi"), QStringLiteral("80 cold")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Tires, StoredBlanksContract, ::testing::Types<TireBlanks>);
}
