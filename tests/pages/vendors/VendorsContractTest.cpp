#include "RecordEditorContract.h"
#include "StoredBlanksContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"
#include "VendorPageSupport.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, RecordEditorContract, ::testing::Types<vendors_test::VendorsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, StoredFiguresContract, ::testing::Types<vendors_test::VendorsEditor>);
struct VendorTexts : vendors_test::VendorsEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"notes_rtf", [](Page& p) { return p.ftcVendorNote; }, true}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, StoredTextsContract, ::testing::Types<VendorTexts>);
// The name is the vendor's key; the last contact follows its own rule.
struct VendorBlanks : vendors_test::VendorsEditor {
    static QStringList keptAsChosen() { return {QStringLiteral("tfLastContact")}; }
    static QMap<QString, QString> paddedTexts()
    {
        return {{QStringLiteral("type"), QStringLiteral("Parts")},    {QStringLiteral("street"), QStringLiteral("1 Main St")},
                {QStringLiteral("city"), QStringLiteral("Bend")},     {QStringLiteral("state"), QStringLiteral("OR")},
                {QStringLiteral("email"), QStringLiteral("a@b.example")}, {QStringLiteral("web"), QStringLiteral("b.example")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Vendors, StoredBlanksContract, ::testing::Types<VendorBlanks>);
}
