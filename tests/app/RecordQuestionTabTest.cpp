// The quit question and the Record menu's items ask about a record, and act
// on it, with the tab holding it in front: the tab that lists it, and the
// one holding its form when its fields all stand on one tab.

#include "PageViews.h"

#include "app/MainMenuBar.h"

#include <QAction>
#include <QLineEdit>

class RecordQuestionTabTest : public FilledWindowFixture {};

TEST_F(RecordQuestionTabTest, TheQuestionComesWithTheRecordsTabInFrontWhicheverTabTheUserWasOn)
{
    enum class Ask { Quit, RecordDelete };
    const struct {
        int page;
        const char* tabs;
        int recordTab;
        int userTab;
        const char* field;   // edited on the record's tab before the question
        const char* cancel;  // takes the edits back afterwards
        Ask ask;
        const char* question;
    } cases[] = {
        {Pages::Fuel, "FuelTab", 0, 2, "TFfuelcost", "BtnFuelDel", Ask::Quit, "save changes to Vehicle Fuel"},
        {Pages::Fuel, "FuelTab", 1, 0, "TFDEFcost", "BtnDEFDel", Ask::Quit, "save changes to Vehicle DEF"},
        {Pages::LPGas, "tpLP", 0, 1, "tfLPcost", "BtnLPdel", Ask::Quit, "save changes to LP Record?"},
        {Pages::LPGas, "tpLP", 0, 1, nullptr, nullptr, Ask::RecordDelete, "delete the selected record?"},
        {Pages::Enhancements, "TPEnhancement", 0, 2, "tfProjTitle", "BtnDel", Ask::Quit,
         "save changes to Enhancements Record?"},
        {Pages::Enhancements, "TPEnhancement", 0, 1, nullptr, nullptr, Ask::RecordDelete,
         "delete the selected record?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Pages::Info(c.page).caption) + " " + c.question);
        w->SetPage(c.page);
        testing_support::settle();
        PageContainer* p = w->Page(c.page);
        auto* tabs = p->findChild<QTabWidget*>(QLatin1String(c.tabs));
        ASSERT_NE(tabs, nullptr);
        tabs->setCurrentIndex(c.recordTab);
        testing_support::settle();
        // A record on show, as a user picks one.
        for (platform::ListBox* list : p->findChildren<platform::ListBox*>())
            if (list->isVisible() && list->ListCount() > 0 && list->ListIndex() < 0)
                list->SetListIndex(0);
        testing_support::settle();
        QLineEdit* field = c.field ? p->findChild<QLineEdit*>(QLatin1String(c.field)) : nullptr;
        if (c.field) {
            ASSERT_NE(field, nullptr);
            testing_support::retype(field, QStringLiteral("12"));
        }
        tabs->setCurrentIndex(c.userTab);
        testing_support::settle();
        dialogs.expect(QLatin1String(c.question), platform::Button::Cancel);
        if (c.ask == Ask::Quit) {
            w->SetPage(Pages::Vendors);
            testing_support::settle();
            w->Menus()->Item(QStringLiteral("FileQuit"))->trigger();
            EXPECT_TRUE(quitter.requests.empty());
        } else {
            w->UpdateMenus();
            w->Menus()->Item(QStringLiteral("RecordDelete"))->trigger();
        }
        testing_support::settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(w->PageValue(), c.page);
        EXPECT_EQ(tabs->currentIndex(), c.recordTab);
        if (field) {
            EXPECT_EQ(field->text(), QStringLiteral("12"));
            p->findChild<QAbstractButton*>(QLatin1String(c.cancel))->click();
            testing_support::settle();
        }
    }
}
