/*
 * Runs the shared typed contract suites against the Components page, one instantiation per
 * contract. A contract takes its page knowledge from a traits type: ComponentsEditor as it stands
 * where that is enough, otherwise a struct derived from it that adds the tables or hooks wanted.
 * Everything is static and looked up through the type parameter, so a function in a derived struct
 * hides the base one of the same name without being virtual.
 */
#include "KeptChoicesContract.h"
#include "KeptTextsContract.h"
#include "QuietKeysContract.h"
#include "RecordEditorContract.h"
#include "StoredBlanksContract.h"
#include "StoredNullsContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"
#include "ComponentsPageSupport.h"
#include "UnreadListContract.h"
#include "data/GlobalModule.h"

namespace testing_support {
// gtest joins the prefix to the suite name, so Components may repeat across suites but not twice
// for the same one.
INSTANTIATE_TYPED_TEST_SUITE_P(Components, RecordEditorContract, ::testing::Types<components_test::ComponentsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Components, StoredFiguresContract, ::testing::Types<components_test::ComponentsEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Components, StoredNullsContract, ::testing::Types<components_test::ComponentsEditor>);
struct ComponentTexts : components_test::ComponentsEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        // Each column is paired with a function of the page, not with a widget, so the table holds
        // no pointer into a page and works for whichever one is passed.
        return {{"desc", [](Page& p) { return p.DescriptionContainer->DescriptionArea; }},
                {"note", [](Page& p) { return p.DescriptionContainer->NotesArea; }},
                {"pm_info", [](Page& p) { return p.DescriptionContainer->MaintenanceInfo; }}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Components, StoredTextsContract, ::testing::Types<ComponentTexts>);
// Texts stored with blanks round them, choices the pop-ups do not list as
// stored, a PM flag the box reads as unchecked; the edit is of the notes.
struct ComponentKeptTexts : components_test::ComponentsEditor {
    // Hides the base edit, which retypes the brand: brand_name is in the table below, so that edit
    // would overwrite a text meant to stay as stored. The note column is not in the table.
    static void typeEdit(Page& p, const QString& text) { p.DescriptionContainer->NotesArea->setPlainText(text); }
    static std::vector<KeptText> keptTexts()
    {
        // The blanks vary in side and kind, so trimming either end shows: "SN 1 " only trails, "
        // 7/4/2020" only leads, and desc ends in a newline.
        return {{"brand_name", QStringLiteral(" Dometic ")},   {"vehicle_type", QStringLiteral(" Appliance ")},
                {"model", QStringLiteral(" RM-2652 ")},        {"instal_date", QStringLiteral(" 7/4/2019 ")},
                {"sn", QStringLiteral("SN 1 ")},               {"pm_next_date", QStringLiteral(" 7/4/2020")},
                {"dtreplaced", QStringLiteral(" 8/1/2021 ")},  {"disposition", QStringLiteral(" Sold ")},
                {"desc", QStringLiteral(" Fridge\n")},       {"pm_info", QStringLiteral("\nDefrost ")},
                {"pm_req", QStringLiteral(" Yes")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Components, KeptTextsContract, ::testing::Types<ComponentKeptTexts>);
// The texts the kept-texts table leaves out, stored with blanks round them;
// the vehicle is the owner the list is filtered by.
struct ComponentBlanks : components_test::ComponentsEditor {
    static QStringList keptAsChosen() { return {QStringLiteral("vehicle")}; }
    static QMap<QString, QString> paddedTexts()
    {
        return {{QStringLiteral("note"), QStringLiteral("Check seals")},
                {QStringLiteral("docName1"), QStringLiteral("Manual")},
                {QStringLiteral("docref1"), QStringLiteral("/docs/manual.pdf")},
                {QStringLiteral("pm_last_date"), QStringLiteral("7/4/2019")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Components, StoredBlanksContract, ::testing::Types<ComponentBlanks>);
// A maker the user left alone: no check, no vendor question.
struct ComponentChoices : components_test::ComponentsEditor {
    static std::vector<KeptChoice> keptChoices() { return {{"manf", "Dometic"}, {"vehicle_type", "Appliance"}}; }
    static platform::ComboBox* pickBox(Page& p, const char* column)
    {
        // qstrcmp compares the characters, where == would compare addresses. For vehicle_type the
        // result is null, so a caller must allow for a column without a box.
        return qstrcmp(column, "manf") == 0 ? p.DescriptionContainer->ManufacturerCombo : nullptr;
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Components, KeptChoicesContract, ::testing::Types<ComponentChoices>);
INSTANTIATE_TYPED_TEST_SUITE_P(Components, PickBoxReturnContract, ::testing::Types<ComponentChoices>);
struct ComponentsEditorUnreadList : components_test::ComponentsEditor {
    static const char* listRead() { return "SELECT p.id"; }
    // Returned by reference, so a caller can set the global count as well as read it.
    static qint64& recordCount() { return GlobalModule::NumOfPartRecords; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Components, UnreadListContract, ::testing::Types<ComponentsEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(Components, UnreadTwiceContract, ::testing::Types<ComponentsEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(Components, QuietKeysContract, ::testing::Types<components_test::ComponentsEditor>);
}
