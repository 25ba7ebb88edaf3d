/*
 * Drives the Preferences window and the about box through the running application and checks what
 * each action changes. A click or a typed symbol in the pane is followed to the t_preferences row,
 * to the GlobalModule variables and to the labels and list headings of the fuel tab and the LP
 * page. Expected dialogs are registered before the action that raises them and verified after it.
 * One test makes the database refuse the update, to show that nothing further changes when the
 * save fails. Both windows are single instances reached through Current(), so they are deleted
 * between tests.
 */
#include "AppFixture.h"
#include "StatementFault.h"
#include "UserInput.h"

#include "app/AboutWindow.h"
#include "app/App.h"
#include "app/PictureCanvas.h"
#include "app/GeneralContainerControl.h"
#include "app/MainMenuBar.h"
#include "app/MainWindow.h"
#include "app/Preferences.h"
#include "app/PreferencesWindow.h"
#include "app/Updater.h"
#include "data/Amount.h"
#include "data/PrefStore.h"
#include "pages/fuel/FuelContainerControl.h"
#include "pages/fuel/ccFuel_Data.h"
#include "pages/PageTable.h"
#include "pages/lpgas/LPFuelContainerControl.h"
#include "platform/NumberFormat.h"
#include "platform/widgets/ListBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <functional>

namespace {

class PreferencesWindowTest : public StartedAppFixture {
protected:
    // The two windows go before the application is taken down. Current() is null when a test
    // opened none or closed it again, and deleting null does nothing.
    void TearDown() override
    {
        delete PreferencesWindow::Current();
        delete AboutWindow::Current();
        StartedAppFixture::TearDown();
    }
    // Opens the window by its menu item, as a user does. When the window is already open the same
    // one comes back, so a test that needs a fresh pane has to delete the old window first.
    PreferencesWindow* open()
    {
        QAction* item = App::instance().Window()->Menus()->Item(QStringLiteral("EditAppkPreferences"));
        EXPECT_TRUE(item && item->isEnabled());
        item->trigger();
        return PreferencesWindow::Current();
    }
    // The two pages the unit words relabel.
    static ccFuel_Data* fuelTab()
    {
        // A page of another class gives null here, which the tests assert against before they use
        // the tab.
        auto* fuel = qobject_cast<FuelContainerControl*>(App::instance().Window()->FuelContainer());
        return fuel ? fuel->ccFuel_Data1 : nullptr;
    }
    static LPFuelContainerControl* lpPage()
    {
        return qobject_cast<LPFuelContainerControl*>(App::instance().Window()->LPFuelContainer());
    }
    // Reads the column from the database and not from GlobalModule, so a value that was only
    // changed in memory does not pass for a stored one. The column's name is put into the text
    // because SQL cannot bind an identifier as a parameter.
    QString stored(const char* column)
    {
        return Data::MainDB->sqlSelect(QStringLiteral("SELECT %1 FROM t_preferences WHERE id = 1")
                                           .arg(QString::fromLatin1(column)))
            .column(0)
            .toString();
    }
};

// The order of the sixteen texts matters, as other tests pick them by index. The short forms at 6,
// 8 and 15 are built from the first letters, distance first: Mile and Gallon give MPG, Kilometer
// and Liter give KPL.
TEST(UnitWording, TheSixteenTextsForEachPairOfWords)
{
    EXPECT_EQ(GeneralContainerControl::WordingTexts("Gallon", "Mile"),
              (QStringList{"Cost per Gallon", "Gallon", "Gallons", "Cost per Fuel Gallon", "Cost per Fuel Gallon",
                           "Fuel Gallons", "Fuel MPG", "Total Fuel Gallon", "Overall Fuel MPG", "Cost per Fuel Mile",
                           "Gallons Per Hour", "Gallons  Used", "Gallons", "APU Gallons", "DEF Gallons", "MPG"}));
    EXPECT_EQ(GeneralContainerControl::WordingTexts("Liter", "Kilometer"),
              (QStringList{"Cost per Liter", "Liter", "Liters", "Cost per Fuel Liter", "Cost per Fuel Liter",
                           "Fuel Liters", "Fuel KPL", "Total Fuel Liter", "Overall Fuel KPL",
                           "Cost per Fuel Kilometer", "Liters Per Hour", "Liters  Used", "Liters", "APU Liters",
                           "DEF Liters", "KPL"}));
    const QStringList mixed = GeneralContainerControl::WordingTexts("Gallon", "Kilometer");
    EXPECT_EQ(mixed.at(6), QStringLiteral("Fuel KPG"));
    EXPECT_EQ(mixed.at(15), QStringLiteral("KPG"));
    // An empty fuel word has no first letter to give, so the short form ends after the P.
    EXPECT_EQ(GeneralContainerControl::WordingTexts("", "Mile").at(15), QStringLiteral("MP"));
}

TEST_F(PreferencesWindowTest, OneWindowAtFullHeightWithTheUpdateOptionsOfABetaBuild)
{
    ASSERT_TRUE(startExpectingWelcome());
    PreferencesWindow* w = open();
    ASSERT_NE(w, nullptr);
    // Choosing the item a second time brings back the open window and makes no other.
    EXPECT_EQ(open(), w);
    GeneralContainerControl* pane = w->GeneralContainer;
    EXPECT_EQ(pane->size(), QSize(664, 405));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Preferences"));
    EXPECT_FALSE(pane->UpdateGroupBox->isHidden());
    EXPECT_EQ(pane->CurrentVersionLabel->text(), QStringLiteral("Installed version: 4.0.0 Beta (build 1792)"));
    // Missing keys are shown ticked.
    EXPECT_TRUE(pane->LaunchCheckBox->isChecked());
    EXPECT_TRUE(pane->BetaCheckBox->isChecked());
    EXPECT_TRUE(pane->RBPrefFuel[0]->isChecked());
    EXPECT_TRUE(pane->RBPrefDis[0]->isChecked());
    EXPECT_EQ(pane->tfCurrencySymbol->text(), QStringLiteral("$"));
    EXPECT_EQ(pane->laCurErr->text(), QString());
    EXPECT_EQ(GlobalModule::arCurrencySym.size(), 15);

    // The box starts ticked, so the first click turns the setting off and the second turns it on
    // again. The setting is read straight after each click, with no closing of the window in
    // between.
    pane->BetaCheckBox->click();
    EXPECT_FALSE(Preferences::Value(Preferences::Key::CheckForBetas));
    pane->BetaCheckBox->click();
    EXPECT_TRUE(Preferences::Value(Preferences::Key::CheckForBetas));

    // Check Now starts a check that counts as the user's.
    http.answers.push_back({200, "[]", {}});
    // The answer queued above is an empty list of releases, which counts as nothing newer. The
    // dialog is announced before the click because the check may show it as soon as events run.
    dialogs.expect(QStringLiteral("You're up-to-date!"));
    pane->CheckNowButton->click();
    EXPECT_TRUE(Updater::UserIsCheckingVersion);
    // The answer arrives through the event loop, so events are run until the flag drops. At 50
    // rounds of at most 20 ms the wait ends after about a second, and a check that never finishes
    // fails below instead of hanging the test.
    for (int i = 0; i < 50 && Updater::UserIsCheckingVersion; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    dialogs.verifyAllShown();
    EXPECT_FALSE(Updater::UserIsCheckingVersion);

    // File > Close while it is in front closes it alone.
    w->findChild<QAction*>(QStringLiteral("FileClose"))->trigger();
    QCoreApplication::processEvents();
    // Running events by hand does not reliably carry out a deleteLater, so deferred deletions are
    // sent explicitly; without this Current() could still give the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PreferencesWindow::Current(), nullptr);
    EXPECT_TRUE(App::instance().Window()->isVisible());
    // This is a new window, so its tick comes from the setting left on by the second click above.
    EXPECT_EQ(open()->GeneralContainer->BetaCheckBox->isChecked(), true);
}

TEST_F(PreferencesWindowTest, UnitWordsAndTheCurrencySymbolAreStoredAtOnce)
{
    ASSERT_TRUE(startExpectingWelcome());
    GeneralContainerControl* pane = open()->GeneralContainer;
    // The dialog has to be expected before the click, since the click itself shows it.
    dialogs.expect(QStringLiteral("This action only changes the wording, no conversion takes place."));
    pane->RBPrefFuel[1]->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored("prefunitfuel"), QStringLiteral("Liter"));
    pane->RBPrefFuel[1]->click();   // the same word again: nothing asked, nothing stored
    dialogs.expect(QStringLiteral("This action only changes the wording, no conversion takes place."));
    pane->RBPrefDis[1]->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored("prefunitdis"), QStringLiteral("Kilometer"));

    // The texts are typed in turn into the same field. The symbol in use is the dollar sign, so
    // typing it changes nothing and just clears the message, while the yen sign is a real change
    // and brings the restart note. The yen sign stands last because the checks after the loop look
    // for it.
    struct Case {
        const char* typed;
        const char* message;
    } const cases[] = {
        {"XY", "One character only."},
        {"", "One character only."},
        {"X", "'X' Is NOT a valid currency symbol."},
        {"$", ""},
        {"\u00a5", "Some changes may NOT be reflected until restart of WMRL."},
    };
    for (const Case& c : cases) {
        // The field is judged on each change of its text, so setting the text is enough and no
        // Enter or loss of focus is needed.
        pane->tfCurrencySymbol->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(pane->laCurErr->text(), QString::fromUtf8(c.message)) << c.typed;
    }
    EXPECT_EQ(stored("prefcurrencysysmbol"), QStringLiteral("\u00a5"));
    // The mask carries the symbol as its second character, at index 1.
    EXPECT_EQ(GlobalModule::gDolMask1.mid(1, 1), QStringLiteral("\u00a5"));
    // Under every offered symbol an amount shown by the money mask reads back as itself.
    for (const QString& symbol : GlobalModule::arCurrencySym) {
        // Setting the variable alone does not change the masks; SetCurrencySymbol carries the
        // symbol into them, so it has to run before the amount is formatted.
        GlobalModule::prefcurrencysysmbol = symbol;
        GlobalModule::SetCurrencySymbol();
        const QString shown = platform::FormatNumber(-1234.5, GlobalModule::gDolMask1);
        ASSERT_TRUE(GlobalModule::ReadMoney(shown)) << shown.toStdString();
        // An amount counts ten-thousandths: -1234.5 x 10000 = -12345000. The negative value makes
        // the round trip cover the sign as well as the symbol.
        EXPECT_EQ(GlobalModule::ReadMoney(shown)->units, -12345000) << shown.toStdString();
    }

    // The stored value is compared with the variable and not with a fixed one, so the check holds
    // whichever way the box stood before the click.
    pane->cbSaveDbBu->click();
    EXPECT_EQ(stored("prefsavedbbu").toInt(), GlobalModule::PrefSaveDbBu ? 1 : 0);
}

TEST_F(PreferencesWindowTest, OpeningWithAStoredWordOfNeitherButtonStoresTheOneShown)
{
    ASSERT_TRUE(startExpectingWelcome());
    // The two words of the buttons open quietly; any other word becomes the
    // second button's, told as the user's own choice would be.
    GlobalModule::prefUnitDis = QStringLiteral("Kilometer");
    // This spelling matches neither Gallon nor Liter, whereas Kilometer above is one of the
    // buttons' words. Just one dialog is therefore expected when the window opens.
    GlobalModule::PrefUnitFuel = QStringLiteral("Litre");
    GlobalModule::PrefTableSave();
    dialogs.expect(QStringLiteral("This action only changes the wording, no conversion takes place."));
    GeneralContainerControl* pane = open()->GeneralContainer;
    dialogs.verifyAllShown();
    EXPECT_TRUE(pane->RBPrefDis[1]->isChecked());
    EXPECT_TRUE(pane->RBPrefFuel[1]->isChecked());
    EXPECT_EQ(stored("prefunitdis"), QStringLiteral("Kilometer"));
    EXPECT_EQ(stored("prefunitfuel"), QStringLiteral("Liter"));
    // The variable is corrected along with the stored row, so both hold the button's word.
    EXPECT_EQ(GlobalModule::PrefUnitFuel, QStringLiteral("Liter"));
}

TEST_F(PreferencesWindowTest, TheUnitWordsRelabelTheFuelTabAndTheLPGasPage)
{
    ASSERT_TRUE(startExpectingWelcome());
    ccFuel_Data* tab = fuelTab();
    LPFuelContainerControl* lp = lpPage();
    ASSERT_TRUE(tab && lp);
    ccFuel_Data& t = *tab;
    // Reads the texts on show anew at each call. Their order must follow that of WordingTexts,
    // because the two lists are compared position by position.
    const auto texts = [&] {
        return QStringList{lp->laLPcostPG->text(),    lp->laLPwordgal->text(),   lp->LBLP->Heading(3),
                           t.laFuelWdGal->text(),     t.laFuelWdGal3->text(),    t.laFuelWdGal2->text(),
                           t.laFuelWdGal42->text(),   t.lafuelwd->text(),        t.laFuelwd5->text(),
                           t.laFuelwd6->text(),       t.laFuelwd7->text(),       t.laFuelwd8->text(),
                           t.LBFuel->Heading(2),      t.LBFuel->Heading(9),      t.LBFuel->Heading(7)};
    };
    // The texts of every step but the fourteenth column's, which the fill list does not have.
    const auto expected = [](const char* fuelWord, const char* distanceWord) {
        QStringList all = GeneralContainerControl::WordingTexts(QString::fromLatin1(fuelWord),
                                                                QString::fromLatin1(distanceWord));
        // Index 14 is the DEF text. Taking it out leaves fifteen, as many as the list read from
        // the pages.
        all.removeAt(14);
        return all;
    };

    GeneralContainerControl* pane = open()->GeneralContainer;
    EXPECT_EQ(texts(), expected("Gallon", "Mile"));
    EXPECT_EQ(t.LBFuel->ColumnCount(), 13);   // no column 13 was made for the DEF heading

    // The distance word alone changes the four texts that carry it.
    dialogs.expect(QStringLiteral("This action only changes the wording"));
    pane->RBPrefDis[1]->click();
    // The changed texts are those at 6, 8, 9 and 15 of WordingTexts: the three short forms and the
    // cost per distance.
    EXPECT_EQ(texts(), expected("Gallon", "Kilometer"));
    EXPECT_EQ(t.laFuelWdGal42->text(), QStringLiteral("Fuel KPG"));
    dialogs.expect(QStringLiteral("This action only changes the wording"));
    pane->RBPrefFuel[1]->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(texts(), expected("Liter", "Kilometer"));
    EXPECT_EQ(t.LBFuel->ColumnCount(), 13);

    // Opening the window again sets the same texts.
    delete PreferencesWindow::Current();
    // With the old window deleted this builds a new pane. No dialog is expected, since the stored
    // words are those of the buttons and count as no change.
    open();
    EXPECT_EQ(texts(), expected("Liter", "Kilometer"));
    // These two labels take the texts at 3 and 4, which are worded alike.
    EXPECT_EQ(t.laFuelWdGal3->text(), t.laFuelWdGal->text());
}

// The LP purchase list's quantity heading takes the new word at once and
// keeps it through an add and an update, which write one row each.
TEST_F(PreferencesWindowTest, TheLPQuantityHeadingKeepsTheNewWordThroughAnAddAndAnUpdate)
{
    ASSERT_TRUE(startExpectingWelcome());
    LPFuelContainerControl* lp = lpPage();
    ASSERT_TRUE(lp);
    // The page is brought up front first, since the fields are filled in by simulated typing.
    App::instance().Window()->SetPage(Pages::LPGas);
    testing_support::settle();
    // Adds one purchase. The same button serves twice: the first press starts a new record and the
    // second, after the fields are filled, saves it.
    const auto add = [&](const QString& place) {
        lp->BTNLPsave->click();   // New
        testing_support::retype(lp->cbLPLocation, place);
        testing_support::retype(lp->tfLPdate, QStringLiteral("3/14/2024"));
        testing_support::retype(lp->tfLPgal, QStringLiteral("10"));
        testing_support::retype(lp->tfLPcost, QStringLiteral("30"));
        lp->BTNLPsave->click();
        testing_support::settle();
    };
    add(QStringLiteral("Depot"));
    ASSERT_EQ(lp->LBLP->Heading(3), QStringLiteral("Gallons"));
    GeneralContainerControl* pane = open()->GeneralContainer;
    dialogs.expect(QStringLiteral("This action only changes the wording"));
    pane->RBPrefFuel[1]->click();
    dialogs.verifyAllShown();
    // The heading changes while a row is already in the list, with no reload of the page.
    EXPECT_EQ(lp->LBLP->Heading(3), QStringLiteral("Liters"));
    add(QStringLiteral("Camp"));
    ASSERT_EQ(lp->LBLP->ListCount(), 2);
    EXPECT_EQ(lp->LBLP->Heading(3), QStringLiteral("Liters"));
    // Picking the row loads its record, so the single press of the button below updates it; the
    // add needed two.
    lp->LBLP->SetListIndex(0);
    testing_support::settle();
    testing_support::retype(lp->tfLPcost, QStringLiteral("31"));
    lp->BTNLPsave->click();
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(lp->LBLP->Heading(3), QStringLiteral("Liters"));
    EXPECT_EQ(lp->laLPwordgal->text(), QStringLiteral("Liter"));
    EXPECT_EQ(lp->laLPcostPG->text(), QStringLiteral("Cost per Liter"));
}

// The save comes before the rest of a change, so a refused save must leave pages, masks and note
// as they were. The stored words and symbol are read at the end to show that the database kept its
// old values too.
TEST_F(PreferencesWindowTest, AChangeWhoseSaveFailsIsNotCarriedFurther)
{
    ASSERT_TRUE(startExpectingWelcome());
    ccFuel_Data* tab = fuelTab();
    LPFuelContainerControl* lp = lpPage();
    ASSERT_TRUE(tab && lp);
    ccFuel_Data& t = *tab;
    GeneralContainerControl* pane = open()->GeneralContainer;
    // A copy of the mask as it stood before the changes, for comparison after each one.
    const QString mask = GlobalModule::gDolMask1;

    // Each change: the database's refusal is shown, and the pages, the money
    // masks and the pane's note stay as they were.
    struct Case {
        const char* what;
        std::function<void()> change;
        // True for the unit words, which bring up the notice about wording before anything is
        // saved. The currency symbol has no such notice, so only the error dialog is expected for
        // it.
        bool asksFirst;
    } const cases[] = {
        {"distance", [&] { pane->RBPrefDis[1]->click(); }, true},
        {"fuel", [&] { pane->RBPrefFuel[1]->click(); }, true},
        {"symbol", [&] { pane->tfCurrencySymbol->setText(QStringLiteral("\u00a3")); }, false},
    };
    for (const Case& c : cases) {
        if (c.asksFirst)
            dialogs.expect(QStringLiteral("This action only changes the wording"));
        dialogs.expect(QStringLiteral("GlobalModule.PrefTableSave"));
        {
            // The fault covers only updates of this table and ends with the block, so the reads
            // after the loop reach a database that works normally.
            testing_support::StatementFault fault(Data::MainDB->handle(), "UPDATE t_preferences");
            c.change();
            // Exactly one update was tried: the change reached the database and was not attempted
            // a second time.
            EXPECT_EQ(fault.fired(), 1) << c.what;
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(t.laFuelWdGal42->text(), QStringLiteral("Fuel MPG")) << c.what;
        EXPECT_EQ(lp->laLPwordgal->text(), QStringLiteral("Gallon")) << c.what;
        EXPECT_EQ(GlobalModule::gDolMask1, mask) << c.what;
        // The note about a restart belongs to a symbol that was stored, so after the refusal the
        // line stays empty.
        EXPECT_EQ(pane->laCurErr->text(), QString()) << c.what;
    }
    EXPECT_EQ(stored("prefunitdis"), QStringLiteral("Mile"));
    EXPECT_EQ(stored("prefunitfuel"), QStringLiteral("Gallon"));
    EXPECT_EQ(stored("prefcurrencysysmbol"), QStringLiteral("$"));
}

TEST_F(PreferencesWindowTest, MissingWidthListsLoadAsTheirDefaults)
{
    ASSERT_TRUE(startExpectingWelcome());
    // One column is set to NULL and the other to an empty text, because both have to count as
    // missing.
    Data::MainDB->sqlExecute(
        QStringLiteral("UPDATE t_preferences SET prefitemlbwidth = NULL, prefitemlb2width = '' WHERE id = 1"));
    // Emptied first, so that the default seen below must come from this load and not from the one
    // at startup.
    GlobalModule::PrefItemLBWidth.clear();
    GlobalModule::PrefLoad();
    EXPECT_EQ(GlobalModule::PrefItemLBWidth, QStringLiteral("200,050,400"));
    EXPECT_EQ(GlobalModule::PrefItemLB2Width, QStringLiteral("300,080,900"));
}

TEST_F(PreferencesWindowTest, TheAboutBoxShowsTheBuildAndOpensItsThreeLinks)
{
    ASSERT_TRUE(startExpectingWelcome());
    QAction* item = App::instance().Window()->Menus()->Item(QStringLiteral("HelpAboutWMRL"));
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    AboutWindow* about = AboutWindow::Current();
    ASSERT_NE(about, nullptr);
    // A second choice of the item leaves the open box in place.
    item->trigger();
    EXPECT_EQ(AboutWindow::Current(), about);
    EXPECT_EQ(about->lblVersion->text(), QStringLiteral("Version 4.0.0 (1792)"));
    EXPECT_FALSE(about->BetaCanvas->isHidden());
    EXPECT_EQ(about->size(), QSize(586, 331));
    about->btnEmailSupport->click();
    about->btnWebsite->click();
    about->btnReview->click();
    // The opener keeps the addresses in the order of the clicks, so each index below belongs to
    // one button.
    ASSERT_EQ(opener.opened.size(), 3);
    EXPECT_EQ(opener.opened.at(0), QStringLiteral("mailto:support@wendmoor.app"));
    EXPECT_EQ(opener.opened.at(1), QStringLiteral("https://wendmoor.app"));
    // Only the scheme of the third address is checked, so the rest of it may change without
    // breaking the test.
    EXPECT_TRUE(opener.opened.at(2).startsWith(QStringLiteral("https://")));
    about->findChild<QAction*>(QStringLiteral("FileClose"))->trigger();
    // The box is deleted by a deferred deletion, which has to be carried out here before Current()
    // can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(AboutWindow::Current(), nullptr);
    EXPECT_TRUE(App::instance().Window()->isVisible());
}

// No text of the about box loses a line or its end to the frame it is given.
TEST_F(PreferencesWindowTest, EveryTextOfTheAboutBoxFitsItsFrame)
{
    ASSERT_TRUE(startExpectingWelcome());
    AboutWindow* about = AboutWindow::Get();
    const QList<QLabel*> labels = about->findChildren<QLabel*>();
    // The count keeps the loop from passing with no labels to look at, and has to be changed when
    // a label is added to the box or taken out.
    ASSERT_EQ(labels.size(), 9);
    for (const QLabel* l : labels) {
        const QRect frame = l->geometry();
        // A wrapping label can lose lines at the bottom, so the height it needs at its frame's
        // width is measured. A single line can lose its end, so its width is measured.
        if (l->wordWrap())
            EXPECT_LE(l->heightForWidth(frame.width()), frame.height()) << l->objectName().toStdString();
        else
            EXPECT_LE(l->sizeHint().width(), frame.width()) << l->objectName().toStdString();
        // The width of a single line says nothing about its height, so one line of the label's
        // font must also fit the frame from top to bottom.
        const QFontMetrics m(l->font());
        EXPECT_LE(m.height(), frame.height()) << l->objectName().toStdString();
    }
    about->close();
}

} // namespace
