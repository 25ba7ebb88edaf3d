#include "KeptChoicesContract.h"
#include "KeptTextsContract.h"
#include "QuietKeysContract.h"
#include "RecordEditorContract.h"
#include "StoredBlanksContract.h"
#include "StoredNullsContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"
#include "UnreadListContract.h"
#include "ServicePageSupport.h"
#include "data/GlobalModule.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Service, RecordEditorContract, ::testing::Types<service_test::ServiceEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Service, StoredFiguresContract, ::testing::Types<service_test::ServiceEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Service, StoredNullsContract, ::testing::Types<service_test::ServiceEditor>);
struct ServiceTexts : service_test::ServiceEditor {
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"problem", [](Page& p) { return p.ProblemArea; }},
                {"comments", [](Page& p) { return p.SolutionArea; }}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Service, StoredTextsContract, ::testing::Types<ServiceTexts>);
// Choices stored with blanks or in another letter case, or empty where the
// pop-up shows its first row; a PM flag the box reads as unticked; texts the
// update writes as shown.
struct ServiceKeptTexts : service_test::ServiceEditor {
    static std::vector<KeptText> keptTexts()
    {
        return {{"status", QStringLiteral(" open ")},   {"warrantied", QStringLiteral(" yes")},
                {"scheduled_emergency", QString()},      {"recocurrance", QStringLiteral("no ")},
                {"pm", QStringLiteral(" Yes")},         {"problem_Date", QStringLiteral(" 7/4/2019 ")},
                {"serv_start_date", QStringLiteral("7/5/2019 ")}, {"docref", QStringLiteral(" Invoice 12 ")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Service, KeptTextsContract, ::testing::Types<ServiceKeptTexts>);
// The texts the kept-texts table leaves out, stored with blanks round them;
// the component and vendors are names saved as the name chosen.
struct ServiceBlanks : service_test::ServiceEditor {
    static QStringList keptAsChosen()
    {
        return {QStringLiteral("component"), QStringLiteral("serv_vendor"), QStringLiteral("Recc_serv_vendor"),
                QStringLiteral("vehicle")};
    }
    static QMap<QString, QString> paddedTexts()
    {
        return {{QStringLiteral("comments"), QStringLiteral("Replaced hose")},
                {QStringLiteral("problem"), QStringLiteral("Leak")},
                {QStringLiteral("Recc_Date"), QStringLiteral("8/1/2019")},
                {QStringLiteral("serv_comp_date"), QStringLiteral("7/6/2019")},
                {QStringLiteral("pm_due_info"), QStringLiteral("Yearly")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Service, StoredBlanksContract, ::testing::Types<ServiceBlanks>);
struct ServiceEditorUnreadList : service_test::ServiceEditor {
    static const char* listRead() { return "SELECT id, vehicle, component, serv_comp_date"; }
    static qint64& recordCount() { return GlobalModule::NumOfServiceRecords; }
    static QString countLabel(Page& p) { return p.FldServRec->text(); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Service, UnreadListContract, ::testing::Types<ServiceEditorUnreadList>);
// Filled after the add, the services are counted by component first (the
// kept counts, then the table's): failing, the whole list is read.
struct ServiceEditorUnreadTwice : ServiceEditorUnreadList {
    static const char* refillFirstRead() { return "SELECT component, "; }
    static constexpr int kRefillFirstReads = 2;
};
INSTANTIATE_TYPED_TEST_SUITE_P(Service, UnreadTwiceContract, ::testing::Types<ServiceEditorUnreadTwice>);
// The facility of a problem's recurrence, the one pick box a stored
// service leaves open, stored otherwise than the vendor list names it.
struct ServiceRecurredVendors : service_test::ServiceEditor {
    static void prepare(PageFixture& f)
    {
        service_test::ServiceEditor::prepare(f);
        GlobalModule::VendorList = {QStringLiteral("Camping World")};
    }
    static void typeEdit(Page& p, const QString& text) { p.ProblemArea->setPlainText(text); }
    static std::vector<KeptChoice> keptChoices() { return {{"recc_serv_vendor", "Camping World"}}; }
    static platform::ComboBox* pickBox(Page& p, const char*) { return p.cboSerRVen; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Service, PickBoxReturnContract, ::testing::Types<ServiceRecurredVendors>);
// The status filter and the search above the list.
struct ServiceQuietKeys : service_test::ServiceEditor {
    static std::vector<QWidget*> notRecordFields(Page& p) { return {p.PU_serv_status, p.tfSearch}; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Service, QuietKeysContract, ::testing::Types<ServiceQuietKeys>);
}
