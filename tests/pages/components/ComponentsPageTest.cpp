#include "ComponentsPageSupport.h"
#include "RefusedWrites.h"
#include "StatementCounter.h"
#include "StatementFault.h"

#include "data/NameLists.h"

#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "pages/components/ComponentsServiceContainerControl.h"
#include "shared/PictureGallery.h"
#include "shared/WinPict.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/CostCharts.h"
#include "shared/CostContainerControl.h"
#include "shared/DocumentContainerControl.h"

#include <QApplication>
#include <QTextEdit>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <optional>

namespace {

using namespace components_test;
using testing_support::settle;

class ComponentsPageTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        prepareVehicles(*this);
        exec("INSERT INTO t_parts (id, name, vehicle, manf, pm_next_odometer, pm_next_date)"
             " VALUES (10, 'Awning', 'Bounder', 'Dometic', 1234567, '5/1/2027'),"
             " (11, 'Roof Air', 'Bounder', 'Dometic', 0, ''), (12, 'Winch', 'Jeep', 'Atwood', 0, '')");
        exec("INSERT INTO partcounters (name, total) VALUES ('Awning', 1234.5), ('Awning_labor', 1000),"
             " ('roof air', 99)");
        GlobalModule::BuildListPart();
    }
    std::unique_ptr<ComponentsContainerControl> open() { return openPage<ComponentsContainerControl>(Pages::Components); }
    int rowOf(ComponentsContainerControl& p, const QString& name)
    {
        for (int r = 0; r < p.LBPart->ListCount(); ++r)
            if (p.LBPart->Cell(r, 1) == name)
                return r;
        return -1;
    }
    QStringList listed(ComponentsContainerControl& p)
    {
        QStringList out;
        for (int r = 0; r < p.LBPart->ListCount(); ++r)
            out << p.LBPart->Cell(r, 1);
        return out;
    }
    void choose(ComponentsContainerControl& p, const QString& vehicle)
    {
        p.VehiclePopup()->SetListIndex(p.VehiclePopup()->findText(vehicle));
    }
};

TEST_F(ComponentsPageTest, TheFilterListsTheChosenVehiclesComponentsWithTheirNextPMAndCost)
{
    auto page = open();
    EXPECT_EQ(page->VehiclePopup()->Text(), QStringLiteral("Bounder"));
    EXPECT_EQ(listed(*page), (QStringList{"Awning", "Roof Air"}));
    EXPECT_EQ(GlobalModule::NumOfPartRecords, 3);
    const int awning = rowOf(*page, QStringLiteral("Awning"));
    EXPECT_EQ(page->LBPart->Cell(awning, 4), QStringLiteral("1,234,567"));
    EXPECT_EQ(page->LBPart->Cell(awning, 5), QStringLiteral("$1,234.50"));
    EXPECT_EQ(page->LBPart->Cell(rowOf(*page, QStringLiteral("Roof Air")), 4), QString());
    // A counter row kept under another letter case is the component's own.
    EXPECT_EQ(page->LBPart->Cell(rowOf(*page, QStringLiteral("Roof Air")), 5), QStringLiteral("$99.00"));
    EXPECT_EQ(page->LBPart->RowTag(awning).toString(), QStringLiteral("10"));
    EXPECT_TRUE(page->NewButton->isEnabled());
    EXPECT_TRUE(page->PickVehicleLabel->isHidden());

    choose(*page, QStringLiteral("Jeep"));
    EXPECT_EQ(listed(*page), QStringList{QStringLiteral("Winch")});
    EXPECT_EQ(host.selectedName, QStringLiteral("Jeep"));
    EXPECT_EQ(host.vehiclePopupRefreshes, 2);   // the first for the remembered vehicle at start
    for (const QString* f : {&GlobalModule::PartVehicle, &GlobalModule::PMSelectVehicle, &GlobalModule::ServiceVehicle,
                             &GlobalModule::TireVehicle, &GlobalModule::FuelVehicle})
        EXPECT_EQ(*f, QStringLiteral("Jeep"));

    choose(*page, QStringLiteral("All"));
    EXPECT_EQ(listed(*page).size(), 3);
    EXPECT_EQ(host.selectedId, -1);
    EXPECT_FALSE(page->NewButton->isEnabled());
    EXPECT_FALSE(page->PickVehicleLabel->isHidden());
    EXPECT_FALSE(page->DescriptionContainer->isEnabled());
    EXPECT_FALSE(page->DocumentContainer->isEnabled());
}

// The page on show at start fills its list once when the stored vehicle
// choice leaves its filter as it was, and ends as a refresh for the
// choice (what the pop-up's change used to do after the first fill) would.
TEST_F(ComponentsPageTest, AVehicleDeletedWithItsComponentsLeavesTheListAsStored)
{
    pageHost().selectedId = 2;
    pageHost().selectedName = QStringLiteral("Jeep");
    GlobalModule::PartVehicle = QStringLiteral("Jeep");
    auto page = open();
    ASSERT_EQ(listed(*page), QStringList{QStringLiteral("Winch")});
    dialogs.expect(QStringLiteral("There is 1 Components record that use this Vehicle Record."));
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Jeep"),
                                         QStringLiteral("Vehicle"), [this] {
                                             exec("DELETE FROM t_vehicle WHERE id = 2");
                                             return true;
                                         }));
    dialogs.verifyAllShown();
    EXPECT_EQ(listed(*page), QStringList{});
}

// A vehicle deleted with its component on show takes the component off the
// form when no row takes its place: a component typed there next is a new
// one, where as an edit of the one gone its save was refused as no longer
// in the database. So too for one an upgraded older file stores with an
// empty name.
TEST_F(ComponentsPageTest, AVehicleDeletedWithItsComponentOnShowLeavesNoComponentOnShow)
{
    pageHost().selectedId = 2;
    pageHost().selectedName = QStringLiteral("Jeep");
    GlobalModule::PartVehicle = QStringLiteral("Jeep");
    for (const QString& name : {QStringLiteral("Winch"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        exec("DELETE FROM t_parts WHERE vehicle = 'Jeep'");
        auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO t_parts (name, vehicle) VALUES (?, 'Jeep')"));
        st->bindText(0, name);
        st->execute();
        GlobalModule::BuildListPart();
        auto page = open();
        page->LBPart->SetListIndex(rowOf(*page, name));
        settle();
        DescriptionContainerControl& d = *page->DescriptionContainer;
        ASSERT_EQ(page->LBPart->ListIndex(), 0);
        ASSERT_FALSE(d.NameField->isEnabled());
        dialogs.expect(QStringLiteral("There is 1 Components record that use this Vehicle Record."));
        EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Jeep"),
                                             QStringLiteral("Vehicle"), [] { return true; }));
        settle();
        dialogs.verifyAllShown();
        EXPECT_TRUE(d.NameField->text().isEmpty());
        EXPECT_TRUE(d.NameField->isEnabled());
        EXPECT_EQ(page->LBPart->ListIndex(), -1);
        retype(d.NameField, QStringLiteral("Winch"));
        retype(d.ManufacturerCombo, QStringLiteral("Dometic"));
        retype(d.BrandNameField, QStringLiteral("Warn"));
        page->NewButton->click();   // Save
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name || ':' || vehicle || ':' || brand_name) FROM t_parts "
                                        "WHERE vehicle = 'Jeep'"))
                      .toString(),
                  QStringLiteral("Winch:Jeep:Warn"));
    }
}

// A vehicle's delete takes the component being edited, which stays on show
// until its edits end: a picture added meanwhile would be stored under its
// id, which the next component added is given, and show there.
TEST_F(ComponentsPageTest, NoPictureGoesToAComponentAVehiclesDeleteTookWhileItWasEdited)
{
    pageHost().selectedId = 2;
    pageHost().selectedName = QStringLiteral("Jeep");
    GlobalModule::PartVehicle = QStringLiteral("Jeep");
    auto page = open();
    page->PartPanel->setCurrentWidget(page->ImageContainer);
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Winch")));
    settle();
    DescriptionContainerControl& d = *page->DescriptionContainer;
    retype(d.BrandNameField, QStringLiteral("Warn"));
    dialogs.expect(QStringLiteral("There is 1 Components record that use this Vehicle Record."));
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Jeep"),
                                         QStringLiteral("Vehicle"), [] { return true; }));
    settle();
    ASSERT_EQ(d.NameField->text(), QStringLiteral("Winch"));

    dialogs.expect(QStringLiteral("The component 'Winch' is no longer in the database; nothing was saved."));
    // Told before any file is chosen.
    EXPECT_FALSE(pressPictureAdd(*page->Gallery));
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_picture277")), 0);
}

// Vehicles named alike but for letter case list only their own components;
// one stored under a name no vehicle has exactly shows under each.
TEST_F(ComponentsPageTest, VehiclesNamedAlikeButForLetterCaseListTheirOwnComponents)
{
    exec("INSERT INTO t_vehicle (id, name) VALUES (3, 'BOUNDER')");
    GlobalModule::BuildListVehicle();
    exec("INSERT INTO t_parts (id, name, vehicle) VALUES (13, 'Hitch', 'BOUNDER'), (14, 'Step', 'bounder')");
    GlobalModule::BuildListPart();
    const struct {
        qint64 id;
        const char* vehicle;
        QStringList components;
    } cases[] = {{1, "Bounder", {"Awning", "Roof Air", "Step"}}, {3, "BOUNDER", {"Hitch", "Step"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vehicle);
        pageHost().selectedId = c.id;
        pageHost().selectedName = QString::fromLatin1(c.vehicle);
        GlobalModule::PartVehicle = QString::fromLatin1(c.vehicle);
        auto page = open();
        QStringList shown = listed(*page);
        shown.sort();
        EXPECT_EQ(shown, c.components);
    }
}

TEST_F(ComponentsPageTest, OpeningFillsTheListOnceWithTheStoredChoice)
{
    exec("INSERT INTO t_service (component, serv_comp_date, cost) VALUES ('Awning', '3/1/2024', 80)");
    struct Case {
        const char* filter;       // the page's filter as the preferences row left it
        qint64 chosenId;          // the shared choice in the preferences file
        const char* chosenName;
    };
    const Case cases[] = {
        {"Bounder", 1, "Bounder"},
        {"All", 1, "Bounder"},
        {"Bounder", -1, "All"},
        {"Jeep", 1, "Bounder"},
        {"All", -1, "All"},
    };
    testing_support::StatementCounter fills(Data::MainDB->handle(), "LEFT JOIN partcounters");
    // What the page shows: the list, its selected row, the form, the filter.
    auto state = [](ComponentsContainerControl& p) {
        QStringList s;
        for (int r = 0; r < p.LBPart->ListCount(); ++r)
            for (int c = 0; c < p.LBPart->ColumnCount(); ++c)
                s << p.LBPart->Cell(r, c);
        s << QString::number(p.LBPart->ListIndex()) << p.DescriptionContainer->NameField->text()
          << p.ServiceContainer->NumberOfServicesLabel->text() << p.VehiclePopup()->Text()
          << QString::number(p.NewButton->isEnabled()) << QString::number(p.DescriptionContainer->isEnabled())
          << QString::number(p.PickVehicleLabel->isHidden()) << p.NewButton->text() << GlobalModule::PartVehicle;
        return s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " / " + c.chosenName);
        GlobalModule::PartVehicle = QString::fromLatin1(c.filter);
        host.selectedId = c.chosenId;
        host.selectedName = QString::fromLatin1(c.chosenName);
        fills.count = 0;
        auto page = open();
        EXPECT_EQ(fills.count, 1);   // the filter takes the stored choice before the fill
        EXPECT_EQ(GlobalModule::PartVehicle, QString::fromLatin1(c.chosenName));
        const QStringList opened = state(*page);
        page->RefreshAll();
        EXPECT_EQ(opened, state(*page));
    }
}

// Another page's jump to a component by name: two names that differ only in
// letter case are two components, and each name opens its own. A component
// stored with blanks round its name is reached by the trimmed name its
// services are stored under.
TEST_F(ComponentsPageTest, AFindByNameOpensTheComponentOfThatExactNameBeforeAnotherCase)
{
    exec("INSERT INTO t_parts (id, name, vehicle) VALUES (20, 'ACME Filter', 'Bounder'), (21, 'acme filter', 'Bounder'),"
         " (22, ' Sewer Hose ', 'Bounder')");
    GlobalModule::BuildListPart();
    auto page = open();
    struct Case {
        const char* name;
        bool found;
        const char* shown;   // the component in the form afterwards
    };
    const Case cases[] = {
        {"acme filter", true, "acme filter"},
        {"ACME Filter", true, "ACME Filter"},
        {"acme filter", true, "acme filter"},
        {"Roof Air", true, "Roof Air"},
        {"roof AIR", true, "Roof Air"},   // no exact name: any case
        {"Winch", false, "Roof Air"},     // another vehicle's: not listed
        {"Sewer Hose", true, " Sewer Hose "},
        {"Roof Air", true, "Roof Air"},
        {"sewer HOSE", true, " Sewer Hose "},
        {"", false, " Sewer Hose "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(page->SelectRecord(QString::fromLatin1(c.name)), c.found);
        EXPECT_EQ(page->DescriptionContainer->NameField->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(page->LBPart->ListIndex(), rowOf(*page, QString::fromLatin1(c.shown)));
    }
}

// New needs the vehicle the pop-up shows: a stored choice of a vehicle
// deleted since shows none, and New waits with the hint until one is chosen.
TEST_F(ComponentsPageTest, NewWaitsForAVehicleThePopupShows)
{
    struct Case {
        qint64 chosenId;
        const char* chosenName;
        int shownRow;
        bool newEnabled;
    };
    const Case cases[] = {
        {1, "Bounder", 1, true},
        {-1, "All", 0, false},
        {99, "Gone", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosenName);
        host.selectedId = c.chosenId;
        host.selectedName = QString::fromLatin1(c.chosenName);
        auto page = open();
        EXPECT_EQ(page->VehiclePopup()->ListIndex(), c.shownRow);
        EXPECT_EQ(page->NewButton->isEnabled(), c.newEnabled);
        EXPECT_EQ(page->PickVehicleLabel->isHidden(), c.newEnabled);
        // Choosing a vehicle offers New again.
        choose(*page, QStringLiteral("Jeep"));
        settle();
        EXPECT_TRUE(page->NewButton->isEnabled());
        EXPECT_TRUE(page->PickVehicleLabel->isHidden());
    }
}

// A refill selects the row where the last search by name found a component
// (the first row until then), whichever component stands there now, and
// puts the keyboard on the list.
TEST_F(ComponentsPageTest, ARefillSelectsTheRowOfTheLastFindWhateverItHolds)
{
    exec("INSERT INTO t_parts (id, name, vehicle) VALUES (13, 'Hitch', 'Jeep')");
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
    ASSERT_EQ(page->DescriptionContainer->NameField->text(), QStringLiteral("Roof Air"));
    page->VehiclePopup()->setFocus();
    choose(*page, QStringLiteral("All"));
    EXPECT_EQ(page->LBPart->ListIndex(), 0);
    EXPECT_EQ(page->DescriptionContainer->NameField->text(), QStringLiteral("Awning"));
    EXPECT_EQ(page->focusWidget(), page->LBPart);

    ASSERT_TRUE(page->PartFindInLB(QStringLiteral("Roof Air")));
    ASSERT_EQ(page->LastSelectedRow, 2);   // Awning, Hitch, Roof Air, Winch
    struct Case {
        const char* vehicle;
        int row;            // -1: none selected
        const char* shown;  // the component in the form afterwards
    };
    const Case cases[] = {
        {"Jeep", -1, "Roof Air"},   // two rows: the form keeps what it showed
        {"All", 2, "Roof Air"},
        {"Bounder", -1, "Roof Air"},
        {"All", 2, "Roof Air"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        choose(*page, QString::fromLatin1(c.vehicle));
        EXPECT_EQ(page->LBPart->ListIndex(), c.row);
        EXPECT_EQ(page->DescriptionContainer->NameField->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    }
    ASSERT_TRUE(page->PartFindInLB(QStringLiteral("Awning")));
    choose(*page, QStringLiteral("Jeep"));
    EXPECT_EQ(page->DescriptionContainer->NameField->text(), QStringLiteral("Hitch"));
}

TEST_F(ComponentsPageTest, ShowingAComponentFillsTheTabsAndWritesNothing)
{
    exec("INSERT INTO t_service (component, serv_comp_date, cost, odmeter_serv) VALUES ('Awning', '3/1/2024', 80, '1500'),"
         " ('Awning', '5/1/2025', 20, '2500')");
    exec("UPDATE t_parts SET docName1 = 'manual.pdf', docref1 = '/docs/manual.pdf', vehicle_type = 'Chassis'"
         " WHERE id = 10");
    exec("INSERT INTO t_picture277 (owner, ownerid, picturename, picturedata) VALUES ('part', 10, 'front', x'00'),"
         " ('serv', 10, 'not mine', x'00')");
    const QString before = scalar(QStringLiteral("SELECT mod_time FROM t_parts WHERE id = 10")).toString();
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    DescriptionContainerControl& d = *page->DescriptionContainer;
    EXPECT_EQ(d.NameField->text(), QStringLiteral("Awning"));
    EXPECT_FALSE(d.NameField->isEnabled());
    EXPECT_EQ(d.TypePopupMenu->Text(), QStringLiteral("Chassis"));
    EXPECT_EQ(d.TypePopupMenu->ListCount(), 2);   // the types, no empty row
    EXPECT_EQ(d.ManufacturerCombo->currentText(), QStringLiteral("Dometic"));
    EXPECT_EQ(d.CostField->text(), QString());   // stored empty
    EXPECT_EQ(d.CostContainer->TotalCostField->text(), QStringLiteral("$1,234.50"));
    EXPECT_EQ(d.CostContainer->LaborCostField->text(), QStringLiteral("$1,000.00"));
    EXPECT_EQ(page->ServiceContainer->NumberOfServicesLabel->text(), QStringLiteral("Component has been serviced 2 times."));
    EXPECT_EQ(page->ServiceContainer->LBPartServ->Cell(0, 3), QStringLiteral("5/1/2025"));
    EXPECT_EQ(page->DocumentContainer->DocumentList->Cell(0, 1), QStringLiteral("manual.pdf"));
    EXPECT_EQ(page->DocumentContainer->SelectedRowLabel->text(), QString::number(rowOf(*page, QStringLiteral("Awning"))));
    // The pictures are read once the Images tab shows.
    EXPECT_EQ(page->Gallery->lbImage->ListCount(), 0);
    page->PartPanel->setCurrentWidget(page->ImageContainer);
    EXPECT_EQ(page->Gallery->lbImage->ListCount(), 1);
    EXPECT_EQ(page->Gallery->lbImage->Cell(0, 1), QStringLiteral("front"));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT mod_time FROM t_parts WHERE id = 10")).toString(), before);
    // The name shown is kept for the preferences row, also when the row's
    // component is no longer stored.
    EXPECT_EQ(GlobalModule::PrefLastRecKeyPart, QStringLiteral("Awning"));
    exec("DELETE FROM t_parts WHERE id = 11");
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
    EXPECT_EQ(GlobalModule::PrefLastRecKeyPart, QStringLiteral("Roof Air"));
}

// The references of the next component shown (or of a new one) stand in
// their stored order: a heading sorted before is no longer marked.
TEST_F(ComponentsPageTest, TheNextComponentsReferencesStandUnmarkedInStoredOrder)
{
    exec("UPDATE t_parts SET docName1 = 'wiring.pdf', docref1 = '/docs/wiring.pdf', docName2 = 'awning.pdf',"
         " docref2 = '/docs/awning.pdf' WHERE id = 10");
    exec("UPDATE t_parts SET docName1 = 'roof.pdf', docref1 = '/docs/roof.pdf', docName2 = 'fan.pdf',"
         " docref2 = '/docs/fan.pdf' WHERE id = 11");
    struct Case {
        const char* name;
        bool startNew;
        QStringList listed;
    };
    const Case cases[] = {
        {"another component", false, {"roof.pdf", "fan.pdf"}},
        {"New", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open();
        platform::ListBox& docs = *page->DocumentContainer->DocumentList;
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
        docs.header()->sectionClicked(1);
        ASSERT_EQ(docs.Cell(0, 1), QStringLiteral("awning.pdf"));
        if (c.startNew)
            page->NewButton->click();
        else
            page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
        QStringList listed;
        for (int r = 0; r < docs.ListCount(); ++r)
            listed << docs.Cell(r, 1);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(docs.SortedColumn(), -1);
    }
}

TEST_F(ComponentsPageTest, TheStoredMakerIsTheChosenRowOfTheManufacturerBoxAndKeepsItsText)
{
    auto page = open();
    const platform::ComboBox& makers = *page->DescriptionContainer->ManufacturerCombo;
    struct Case {
        const char* stored;
        int row;   // "", Atwood, Dometic; -1: none
    };
    const Case cases[] = {{"Dometic", 2}, {"dometic", 2}, {" Atwood ", 1}, {"Norcold", -1}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Data::MainDB->sqlExecute(QStringLiteral("UPDATE t_parts SET manf = '%1' WHERE id = 11").arg(c.stored));
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
        EXPECT_EQ(makers.ListIndex(), c.row);
        EXPECT_EQ(makers.currentText(), QString::fromLatin1(c.stored));
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    }
    // A new component starts on the empty first row.
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    page->NewButton->click();
    EXPECT_EQ(makers.ListIndex(), 0);
    EXPECT_EQ(makers.currentText(), QString());
}

// The type and disposition pop-ups: an empty value shows the first row, one
// in no row shows none; the stored value is saved back unless the user chose
// another row, and a new component takes the rows on show.
TEST_F(ComponentsPageTest, TheChoicesShownAndTheChoicesSaved)
{
    struct Case {
        const char* name;
        const char* column;   // vehicle_type or disposition
        const char* stored;
        int chosenRow;        // -1: only the brand name is edited
        const char* shown;
        const char* saved;
    };
    const Case cases[] = {
        {"empty type", "vehicle_type", "", -1, "Appliance", ""},
        {"listed type", "vehicle_type", "chassis", -1, "Chassis", "chassis"},
        {"type no longer listed", "vehicle_type", "Roof", -1, "", "Roof"},
        {"empty type, another chosen", "vehicle_type", "", 1, "Appliance", "Chassis"},
        {"empty disposition", "disposition", "", -1, "Please select one", ""},
        {"listed disposition", "disposition", "Recycle(trash)", -1, "Recycle(trash)", "Recycle(trash)"},
        {"disposition no longer listed", "disposition", "Given away", -1, "", "Given away"},
        {"disposition chosen", "disposition", "Given away", 1, "", "Recycle(trash)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString column = QString::fromLatin1(c.column);
        auto st = Data::MainDB->prepare(QStringLiteral("UPDATE t_parts SET vehicle_type = '', disposition = '', ")
                                        + column + QStringLiteral(" = ?, brand_name = '' WHERE id = 10"));
        st->bindText(0, QString::fromLatin1(c.stored));
        st->execute();
        auto page = open();
        DescriptionContainerControl& d = *page->DescriptionContainer;
        platform::PopupMenu& popup = column == QLatin1String("disposition") ? *d.DispositionPopup : *d.TypePopupMenu;
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
        EXPECT_EQ(popup.Text(), QString::fromLatin1(c.shown));
        retype(d.BrandNameField, QStringLiteral("Carefree"));
        if (c.chosenRow >= 0)
            popup.SetListIndex(c.chosenRow);
        page->NewButton->click();   // Save
        EXPECT_EQ(scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" || '|' || brand_name FROM t_parts WHERE id = 10"))
                      .toString(),
                  QString::fromLatin1(c.saved) + QStringLiteral("|Carefree"));
    }
    // New empties the form but the replacement details of the component
    // shown: a new component saved without touching them takes them.
    exec("UPDATE t_parts SET originalEquip = 1, replaced = 1, dtreplaced = '6/1/2024', disposition = 'Rebuilt(spare)'"
         " WHERE id = 10");
    auto page = open();
    DescriptionContainerControl& d = *page->DescriptionContainer;
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    page->NewButton->click();   // New
    EXPECT_TRUE(d.BrandNameField->text().isEmpty());
    EXPECT_TRUE(d.OriginalEquipmentCheckBox->isChecked());
    EXPECT_EQ(d.DispositionPopup->Text(), QStringLiteral("Rebuilt(spare)"));
    retype(d.NameField, QStringLiteral("Step"));
    retype(d.ManufacturerCombo, QStringLiteral("Dometic"));
    page->NewButton->click();   // Save
    EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle_type || '|' || disposition || '|' || originalEquip || replaced || '|' "
                                    "|| dtreplaced FROM t_parts WHERE name = 'Step'")).toString(),
              QStringLiteral("Appliance|Rebuilt(spare)|11|6/1/2024"));
}

// A component deleted behind the page is not saved as if it were there; a
// read that failed is named as such, not as a component gone.
TEST_F(ComponentsPageTest, SavingAComponentGoneFromTheFileSaysSoAndKeepsTheEdit)
{
    const struct {
        const char* name;
        bool readFails;
        const char* message;
    } cases[] = {
        {"read fails", true, "interrupted\nComponentsContainerControl.PartUpdate"},
        {"deleted behind the page", false, "The component 'Awning' is no longer in the database; nothing was saved."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open();
        DescriptionContainerControl& d = *page->DescriptionContainer;
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
        retype(d.BrandNameField, QStringLiteral("Carefree"));
        dialogs.expect(QString::fromLatin1(c.message));
        if (c.readFails) {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_parts WHERE");
            page->NewButton->click();   // Save
            EXPECT_TRUE(fault.fired());
        } else {
            exec("DELETE FROM t_parts WHERE id = 10");
            page->NewButton->click();   // Save
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
        EXPECT_EQ(d.BrandNameField->text(), QStringLiteral("Carefree"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_parts WHERE brand_name = 'Carefree'")).toInt64(), 0);
    }
}

// A save that fails at any of its statements tells the database error and
// stores nothing; the component list other pages offer and the count stay as
// stored, and saving again stores the component once.
TEST_F(ComponentsPageTest, ASaveThatFailsAtAnyStatementStoresNothingAndOffersNoComponentTwice)
{
    const struct {
        bool adding;
        const char* statement;
    } cases[] = {
        {true, "SELECT count(*) FROM t_parts"}, {true, "INSERT INTO t_parts"}, {true, "COMMIT"},
        {false, "SELECT * FROM t_parts WHERE"}, {false, "UPDATE t_parts"},   {false, "COMMIT"},
        // The figures left alone, put back as stored after the record's save.
        {false, "UPDATE t_parts SET cost"},
    };
    const QStringList listed = GlobalModule::PartList;
    const qint64 counted = GlobalModule::NumOfPartRecords;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.adding ? "add, " : "update, ") + c.statement);
        exec("DELETE FROM t_parts WHERE name = 'Step'");
        exec("UPDATE t_parts SET brand_name = '' WHERE name = 'Awning'");
        auto page = open();
        DescriptionContainerControl& d = *page->DescriptionContainer;
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
        const QString name = c.adding ? QStringLiteral("Step") : QStringLiteral("Awning");
        if (c.adding) {
            page->NewButton->click();   // New
            retype(d.NameField, name);
            retype(d.ManufacturerCombo, QStringLiteral("Dometic"));
        }
        retype(d.BrandNameField, QStringLiteral("Carefree"));
        dialogs.expect(QStringLiteral("Database Error: "));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.statement);
            page->NewButton->click();   // Save
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_parts WHERE brand_name = 'Carefree'")).toInt64(), 0);
        EXPECT_EQ(GlobalModule::PartList, listed);
        EXPECT_EQ(GlobalModule::NumOfPartRecords, counted);
        // Pictures go only under a stored component's id.
        EXPECT_EQ(page->PictureOwnerSaved(), !c.adding);
        EXPECT_EQ(page->PictureOwnerID(), c.adding ? 0 : 10);
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
        EXPECT_EQ(d.NameField->text(), name);
        EXPECT_EQ(d.BrandNameField->text(), QStringLiteral("Carefree"));
        page->NewButton->click();   // Save
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name) FROM t_parts WHERE brand_name = 'Carefree'")).toString(),
                  name);
        EXPECT_EQ(GlobalModule::PartList.count(name), 1);
        EXPECT_EQ(GlobalModule::NumOfPartRecords, counted + (c.adding ? 1 : 0));
        if (c.adding) {
            DropName(GlobalModule::PartList, name);
            --GlobalModule::NumOfPartRecords;
        }
    }
}

// A save whose component cannot be read back afterwards (the read is only
// logged) has stored it all the same: the form keeps what was saved, its
// row stays chosen and the buttons are at rest, so nothing reads as unsaved
// and leaving the row asks nothing.
TEST_F(ComponentsPageTest, ASaveWhoseComponentCannotBeReadBackRestsAtNewAndDelete)
{
    for (const bool adding : {false, true}) {
        SCOPED_TRACE(adding ? "add" : "update");
        auto page = open();
        DescriptionContainerControl& d = *page->DescriptionContainer;
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
        const QString name = adding ? QStringLiteral("Step") : QStringLiteral("Roof Air");
        if (adding) {
            page->NewButton->click();   // New
            retype(d.NameField, QStringLiteral(" ") + name + QStringLiteral(" "));
            retype(d.ManufacturerCombo, QStringLiteral("Dometic"));
        }
        retype(d.BrandNameField, QStringLiteral("Carefree"));
        log.lines.clear();
        {
            // The update reads its row first; the read after the commit fails.
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_parts WHERE");
            fault.spareFirst(adding ? 0 : 1);
            page->NewButton->click();   // Save
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_FALSE(log.lines.isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name) FROM t_parts WHERE brand_name = 'Carefree'")).toString(),
                  name);
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
        EXPECT_EQ(page->DeleteButton->text(), QStringLiteral("Delete"));
        EXPECT_FALSE(page->Editor().NewFlag());
        EXPECT_EQ(d.NameField->text(), name);
        EXPECT_FALSE(d.NameField->isEnabled());
        EXPECT_EQ(d.BrandNameField->text(), QStringLiteral("Carefree"));
        ASSERT_GE(page->LBPart->ListIndex(), 0);
        EXPECT_EQ(page->LBPart->Cell(page->LBPart->ListIndex(), 1), name);
        // Another row opens at once, without the save question.
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
        EXPECT_EQ(d.NameField->text(), QStringLiteral("Awning"));
        dialogs.verifyAllShown();
        exec("UPDATE t_parts SET brand_name = NULL");
    }
}

// A component stored with blanks round its name stays on show after a save:
// the blanks are part of the key its services and schedule use. A name of
// blanks alone is saved too: only a new component's name is checked.
TEST_F(ComponentsPageTest, AComponentStoredWithBlanksRoundItsNameStaysOnShowAfterASave)
{
    for (const char* name : {"Roof Air ", "Winch  2  ", "  "}) {
        SCOPED_TRACE(name);
        exec(QStringLiteral("UPDATE t_parts SET name = '%1', vehicle = 'Bounder' WHERE id = 11").arg(QLatin1String(name)));
        auto page = open();
        DescriptionContainerControl& d = *page->DescriptionContainer;
        page->LBPart->SetListIndex(rowOf(*page, QLatin1String(name)));
        ASSERT_EQ(d.NameField->text(), QLatin1String(name));
        const QString brand = QLatin1String(name).trimmed() + QStringLiteral("brand");
        retype(d.BrandNameField, brand);
        page->NewButton->click();   // Save
        EXPECT_EQ(scalar(QStringLiteral("SELECT brand_name FROM t_parts WHERE id = 11")).toString(), brand);
        EXPECT_EQ(d.NameField->text(), QLatin1String(name));
        EXPECT_EQ(page->LBPart->ListIndex(), rowOf(*page, QLatin1String(name)));
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    }
}

// A new component may not take the name one stored with blanks round it is
// offered under: its services and costs are kept under that name and would
// become the new one's. Another letter case is another component.
TEST_F(ComponentsPageTest, ANewComponentMayNotTakeTheNameOfOneStoredWithBlanksRoundIt)
{
    exec("UPDATE t_parts SET name = ' Roof Air ' WHERE id = 11");
    GlobalModule::BuildListPart();
    const struct {
        const char* typed;
        const char* fault;   // the twin read fails
        bool added;
    } cases[] = {
        {"Roof Air", nullptr, false},
        {"  Roof Air", nullptr, false},
        {"Roof Air", "SELECT count(*) FROM t_parts WHERE trim", false},
        {"ROOF AIR", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.fault ? " read fails" : ""));
        auto page = open();
        page->NewButton->click();   // New
        ComponentsEditor::typeNewRecord(*page, QString::fromLatin1(c.typed));
        std::optional<testing_support::StatementFault> fault;
        if (c.fault) {
            fault.emplace(Data::MainDB->handle(), c.fault);
            dialogs.expect(QStringLiteral("ComponentsContainerControl.PartAdd"));
        } else if (!c.added) {
            dialogs.expect(QStringLiteral("Duplicate\n\nA record with this name already exists."));
        }
        page->NewButton->click();   // Save
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_parts")).toInt64(), c.added ? 4 : 3);
        EXPECT_EQ(page->NewButton->text(), c.added ? RecordEditor::kNew : RecordEditor::kSave);
        EXPECT_EQ(GlobalModule::PartList.count(QStringLiteral("Roof Air")), 1);
        exec("DELETE FROM t_parts WHERE id > 12");
        GlobalModule::BuildListPart();
    }
}

// An update rewrites its own line with the next PM date and odometer as
// typed; the rest of the line and of the list wait for the next fill.
TEST_F(ComponentsPageTest, AnUpdateRewritesItsLineWhereItStands)
{
    const struct {
        const char* odometer;
        const char* date;
        const char* odometerCell;
        const char* dateCell;
    } cases[] = {{"12345", " 6/1/2028 ", "12345", "6/1/2028"},
                 {"12,345.9", "", "12,345.9", ""},
                 {"", "7/4/2029", "", "7/4/2029"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.odometer);
        exec("DELETE FROM t_parts WHERE name = 'Aaa'");
        auto page = open();
        DescriptionContainerControl& d = *page->DescriptionContainer;
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
        const int row = page->LBPart->ListIndex();
        exec("INSERT INTO t_parts (id, name, vehicle) VALUES (20, 'Aaa', 'Bounder')");
        retype(d.OdometerNextDueField, QLatin1String(c.odometer));
        retype(d.DateNextDueField, QLatin1String(c.date));
        d.MaintenanceInfo->selectAll();
        testing_support::type(d.MaintenanceInfo, QStringLiteral("Seals"));
        page->NewButton->click();   // Save
        EXPECT_EQ(page->LBPart->ListIndex(), row);
        EXPECT_EQ(page->LBPart->Cell(row, 1), QStringLiteral("Roof Air"));
        EXPECT_EQ(page->LBPart->Cell(row, 4), QLatin1String(c.odometerCell));
        EXPECT_EQ(page->LBPart->Cell(row, 3), QLatin1String(c.dateCell));
        EXPECT_EQ(page->LBPart->Cell(row, 2), QString());
        EXPECT_EQ(rowOf(*page, QStringLiteral("Aaa")), -1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT pm_info FROM t_parts WHERE id = 11")).toString(), QStringLiteral("Seals"));
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

// An added component's line shows the next PM as typed, trimmed, and no cost
// yet, in its place by name.
TEST_F(ComponentsPageTest, AnAddedComponentsLineShowsTheFormAsTyped)
{
    const struct {
        const char* name;
        const char* odometer;
        const char* date;
        const char* odometerCell;
        const char* dateCell;
        qint64 stored;
    } cases[] = {{" Bike Rack ", "12000", " 6/1/2028 ", "12000", "6/1/2028", 12000},
                 {"Step", " 12,500 ", "", "12,500", "", 12500},
                 {"Ladder", "", "7/4/2029", "", "7/4/2029", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open();
        DescriptionContainerControl& d = *page->DescriptionContainer;
        page->NewButton->click();   // New
        retype(d.NameField, QLatin1String(c.name));
        retype(d.ManufacturerCombo, QStringLiteral("Dometic"));
        retype(d.OdometerNextDueField, QLatin1String(c.odometer));
        retype(d.DateNextDueField, QLatin1String(c.date));
        d.MaintenanceInfo->setPlainText(QStringLiteral("Seals "));
        page->NewButton->click();   // Save
        const QString name = QString::fromLatin1(c.name).trimmed();
        const int row = rowOf(*page, name);
        ASSERT_GE(row, 0);
        EXPECT_EQ(page->LBPart->ListIndex(), row);
        EXPECT_EQ(page->LBPart->Cell(row, 0), QStringLiteral("Bounder"));
        EXPECT_EQ(page->LBPart->Cell(row, 2), QStringLiteral("Seals "));
        EXPECT_EQ(page->LBPart->Cell(row, 3), QLatin1String(c.dateCell));
        EXPECT_EQ(page->LBPart->Cell(row, 4), QLatin1String(c.odometerCell));
        EXPECT_EQ(page->LBPart->Cell(row, 5), QString());
        QStringList sorted = listed(*page);
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(listed(*page), sorted);
        EXPECT_EQ(scalar(QStringLiteral("SELECT pm_next_odometer FROM t_parts WHERE name = '") + name + "'").toInt64(),
                  c.stored);
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
        exec(QStringLiteral("DELETE FROM t_parts WHERE name = '") + name + "'");
        GlobalModule::BuildListPart();
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

// An added component is selected and a delete shows the last row; after
// either the keyboard is on the list, after an update it stays put.
TEST_F(ComponentsPageTest, AddAndDeleteLeaveTheKeyboardOnTheList)
{
    auto page = open();
    DescriptionContainerControl& d = *page->DescriptionContainer;
    page->NewButton->click();   // New
    retype(d.NameField, QStringLiteral("Step"));
    retype(d.ManufacturerCombo, QStringLiteral("Dometic"));
    page->NewButton->click();   // Save
    EXPECT_EQ(page->LBPart->Cell(page->LBPart->ListIndex(), 1), QStringLiteral("Step"));
    EXPECT_EQ(page->focusWidget(), page->LBPart);

    d.BrandNameField->setFocus();
    retype(d.BrandNameField, QStringLiteral("Carefree"));
    page->NewButton->click();   // Save
    EXPECT_EQ(page->focusWidget(), d.BrandNameField);

    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    d.BrandNameField->setFocus();
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->DeleteButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->LBPart->ListIndex(), page->LBPart->ListCount() - 1);
    EXPECT_EQ(page->focusWidget(), page->LBPart);
}

// A maker stored in another letter case than the vendor directory, as an
// older file may hold it, stays as stored when the box is left: the
// component is not edited, and choosing another row asks nothing.
TEST_F(ComponentsPageTest, LeavingTheMakerBoxKeepsAMakerStoredInAnotherLetterCase)
{
    exec("UPDATE t_parts SET manf = 'dometic' WHERE name = 'Awning'");
    auto page = open();
    page->show();
    settle();
    DescriptionContainerControl& d = *page->DescriptionContainer;
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    settle();
    d.ManufacturerCombo->setFocus();
    settle();
    d.BrandNameField->setFocus();
    settle();
    EXPECT_EQ(d.ManufacturerCombo->Text(), QStringLiteral("dometic"));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(d.NameField->text(), QStringLiteral("Roof Air"));
}

TEST_F(ComponentsPageTest, AComponentGoneBehindThePageLeavesTheListWhenDeleted)
{
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    exec("DELETE FROM t_parts WHERE name = 'Awning'");
    // A read of it that fails is named and removes nothing.
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QStringLiteral("ComponentsContainerControl.PartDelete"));
        page->DeleteButton->click();
        dialogs.verifyAllShown();
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(listed(*page), (QStringList{"Awning", "Roof Air"}));
    EXPECT_EQ(GlobalModule::NumOfPartRecords, 3);
    // Read as gone: one question, and it leaves the list, the pick list and the count.
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->DeleteButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(listed(*page), QStringList{QStringLiteral("Roof Air")});
    EXPECT_EQ(GlobalModule::NumOfPartRecords, 2);
    EXPECT_FALSE(GlobalModule::PartList.contains(QStringLiteral("Awning")));
    EXPECT_EQ(page->DescriptionContainer->NameField->text(), QStringLiteral("Roof Air"));
}

// A delete rolled back at its commit leaves the component stored: it stays
// offered to the other pages and counted.
TEST_F(ComponentsPageTest, ADeleteRolledBackAtItsCommitKeepsTheComponentOfferedAndCounted)
{
    exec("INSERT INTO t_service (vehicle, component) VALUES ('Bounder', 'Awning')");
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    const QStringList offered = GlobalModule::PartList;
    ASSERT_TRUE(offered.contains(QStringLiteral("Awning")));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("There is 1 Service record"));
    dialogs.expect(QStringLiteral("interrupted"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
        page->DeleteButton->click();
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_parts")), 3);
    EXPECT_EQ(listed(*page), (QStringList{"Awning", "Roof Air"}));
    EXPECT_EQ(GlobalModule::PartList, offered);
    EXPECT_EQ(GlobalModule::NumOfPartRecords, 3);
    EXPECT_EQ(count(QStringLiteral("t_service")), 1);
    // Deleted at the next try: then it leaves the pick list and the count.
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("There is 1 Service record"));
    page->DeleteButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_parts")), 2);
    EXPECT_FALSE(GlobalModule::PartList.contains(QStringLiteral("Awning")));
    EXPECT_EQ(GlobalModule::NumOfPartRecords, 2);
}

// One stored with blanks round its name has its services under the trimmed
// name the pick lists offer: the delete asks about those too, unless another
// component is stored under that name and so owns them.
TEST_F(ComponentsPageTest, DeletingAComponentStoredWithBlanksRoundItsNameAsksAboutItsServices)
{
    exec("INSERT INTO t_service (vehicle, component) VALUES ('Bounder', 'Sewer Hose'), ('Bounder', 'Sewer Hose'),"
         " ('Bounder', ' Sewer Hose ')");
    struct Case {
        bool twin;              // a component stored as "Sewer Hose" too
        const char* question;
    };
    const Case cases[] = {
        {false, "There are 3 Service records that use this Component Record."},
        {true, "There is 1 Service record that use this Component Record."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twin);
        exec("DELETE FROM t_parts WHERE trim(name) = 'Sewer Hose'");
        exec("INSERT INTO t_parts (id, name, vehicle) VALUES (20, ' Sewer Hose ', 'Bounder')");
        if (c.twin)
            exec("INSERT INTO t_parts (id, name, vehicle) VALUES (21, 'Sewer Hose', 'Bounder')");
        GlobalModule::BuildListPart();
        auto page = open();
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral(" Sewer Hose ")));
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QString::fromLatin1(c.question), platform::Button::Cancel);
        page->DeleteButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_parts WHERE name = ' Sewer Hose '")).toInt64(), 1);
    }
}

TEST_F(ComponentsPageTest, AnEditLocksTheFilterUntilItIsSavedOrCancelled)
{
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    retype(page->DescriptionContainer->BrandNameField, QStringLiteral("Carefree"));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
    EXPECT_FALSE(page->VehiclePopup()->isEnabled());
    page->DeleteButton->click();   // Cancel
    EXPECT_TRUE(page->VehiclePopup()->isEnabled());
    EXPECT_EQ(page->DescriptionContainer->BrandNameField->text(), QString());

    retype(page->DescriptionContainer->BrandNameField, QStringLiteral("Carefree"));
    EXPECT_FALSE(page->VehiclePopup()->isEnabled());
    page->NewButton->click();   // Save
    EXPECT_TRUE(page->VehiclePopup()->isEnabled());
    EXPECT_EQ(scalar(QStringLiteral("SELECT brand_name FROM t_parts WHERE id = 10")).toString(), QStringLiteral("Carefree"));
    // The name field marks the record edited but leaves the filter alone.
    page->NewButton->click();   // New
    retype(page->DescriptionContainer->NameField, QStringLiteral("Step"));
    EXPECT_TRUE(page->VehiclePopup()->isEnabled());
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
}

// With no row chosen, Cancel has no component to show again: a stored
// component's edits stay pending, to be saved or dropped at the next row;
// a new one is emptied, as it could no longer be added.
TEST_F(ComponentsPageTest, CancelWithNoRowChosenKeepsAStoredComponentsEdits)
{
    const struct {
        bool startNew;
        const char* name;
        const char* brandAfter;
        const QString& saveCaption;
    } cases[] = {{false, "Awning", "Carefree", RecordEditor::kSave}, {true, "", "", RecordEditor::kNew}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startNew ? "new" : "stored");
        auto page = open();
        DescriptionContainerControl& d = *page->DescriptionContainer;
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
        if (c.startNew) {
            page->NewButton->click();   // New
            retype(d.NameField, QStringLiteral("Step"));
            retype(d.ManufacturerCombo, QStringLiteral("Dometic"));
        }
        retype(d.BrandNameField, QStringLiteral("Carefree"));
        page->LBPart->SetListIndex(-1);
        settle();
        page->DeleteButton->click();   // Cancel
        EXPECT_EQ(d.NameField->text(), QLatin1String(c.name));
        EXPECT_EQ(d.BrandNameField->text(), QLatin1String(c.brandAfter));
        EXPECT_EQ(page->NewButton->text(), c.saveCaption);
        if (!c.startNew) {
            dialogs.expect(QStringLiteral("Do you want to save changes to Component Record?"), platform::Button::Alternate);
            page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(d.NameField->text(), QStringLiteral("Roof Air"));
            EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_parts WHERE brand_name = 'Carefree' OR name = 'Step'")).toInt64(), 0);
    }
}

TEST_F(ComponentsPageTest, AVehicleChosenElsewhereKeepsTheEditUntilItIsCancelled)
{
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    retype(page->DescriptionContainer->ModelField, QStringLiteral("9100"));
    {
        // The main window's refill selects the vehicle chosen on another page.
        const UpdatingUIGuard refill(host);
        choose(*page, QStringLiteral("Jeep"));
    }
    EXPECT_EQ(page->DescriptionContainer->ModelField->text(), QStringLiteral("9100"));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
    page->DeleteButton->click();   // Cancel
    EXPECT_EQ(listed(*page), QStringList{QStringLiteral("Winch")});
}

// A component stored for another page is listed at once under the filter
// of its vehicle, and under All whatever its vehicle.
TEST_F(ComponentsPageTest, AComponentAddedForAnotherPageIsListedUnderItsVehicleOrAll)
{
    auto page = open();
    const struct {
        const char* name;
        const char* vehicle;
        bool underBounder;
    } cases[] = {{" Step ", " Bounder", true}, {"Jack", "Jeep", false}, {"Hitch", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        dialogs.expect(QStringLiteral("A COMPONENT record, '") + name
                       + QStringLiteral("' has been been added to the DataBase with little information.\n\n"
                                        "It should be updated with more information when possible."));
        EXPECT_TRUE(page->PartAddOther(name, QString::fromLatin1(c.vehicle)));
        dialogs.verifyAllShown();
        EXPECT_EQ(rowOf(*page, name.trimmed()) >= 0, c.underBounder);
    }
    EXPECT_EQ(listed(*page), (QStringList{"Awning", "Roof Air", "Step"}));
    choose(*page, QStringLiteral("All"));
    EXPECT_EQ(listed(*page).size(), 6);
    EXPECT_EQ(GlobalModule::NumOfPartRecords, 6);
}

// The list reads the added component once an edit on show is ended; the
// edit is neither dropped nor saved on the way.
TEST_F(ComponentsPageTest, AComponentAddedForAnotherPageWaitsForTheEditOnShow)
{
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    retype(page->DescriptionContainer->ModelField, QStringLiteral("9100"));
    dialogs.expect(QStringLiteral("A COMPONENT record, 'Step'"));
    EXPECT_TRUE(page->PartAddOther(QStringLiteral("Step"), QStringLiteral("Bounder")));
    dialogs.verifyAllShown();
    EXPECT_EQ(page->DescriptionContainer->ModelField->text(), QStringLiteral("9100"));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
    page->DeleteButton->click();   // Cancel
    EXPECT_EQ(listed(*page), (QStringList{"Awning", "Roof Air", "Step"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT model FROM t_parts WHERE name = 'Awning'")).toString(), QString());
}

// A stored component edited while another page chooses another vehicle, or
// All, is saved for its own vehicle without a question about the other.
TEST_F(ComponentsPageTest, AStoredComponentSavedAfterAVehicleChosenElsewhereKeepsItsVehicleUnasked)
{
    for (const char* elsewhere : {"Jeep", "All"}) {
        auto page = open();
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
        retype(page->DescriptionContainer->ModelField, QString::fromLatin1(elsewhere));
        {
            const UpdatingUIGuard refill(host);
            choose(*page, QString::fromLatin1(elsewhere));
        }
        page->NewButton->click();   // Save
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew) << elsewhere;
        EXPECT_EQ(scalar(QStringLiteral("SELECT model || ' ' || vehicle FROM t_parts WHERE id = 10")).toString(),
                  QString::fromLatin1(elsewhere) + QStringLiteral(" Bounder"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vehicle")).toInt64(), 2) << elsewhere;
        host.selectedId = 1;
        host.selectedName = QStringLiteral("Bounder");
    }
}

// A new component being keyed while another page chooses another vehicle
// still belongs to the vehicle it was begun for: its save stores it there.
TEST_F(ComponentsPageTest, ANewComponentKeptThroughAVehicleChosenElsewhereIsStoredForTheVehicleItWasBegunFor)
{
    auto page = open();
    page->NewButton->click();   // New
    ComponentsEditor::typeNewRecord(*page, QStringLiteral("Fridge"));
    {
        const UpdatingUIGuard refill(host);
        choose(*page, QStringLiteral("Jeep"));
    }
    ASSERT_EQ(page->NewButton->text(), RecordEditor::kSave);
    page->NewButton->click();   // Save
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle) FROM t_parts WHERE name = 'Fridge'")).toString(),
              QStringLiteral("Bounder"));
}

// A form emptied with no component open belongs to the vehicle its list
// shows: a component typed there while another page chooses another vehicle
// is stored for the vehicle it was typed under.
TEST_F(ComponentsPageTest, AComponentTypedIntoAnEmptiedFormKeepsTheVehicleItWasTypedUnder)
{
    const struct {
        const char* how;
        const char* vehicle;
        const char* deleted;
        const char* chosenElsewhere;
        bool nextUnread;
    } cases[] = {
        {"the next component unreadable", "Bounder", "Awning", "Jeep", true},
        {"the last listed deleted", "Jeep", "Winch", "Bounder", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto page = open();
        DescriptionContainerControl& d = *page->DescriptionContainer;
        choose(*page, QLatin1String(c.vehicle));
        page->LBPart->SetListIndex(rowOf(*page, QLatin1String(c.deleted)));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_parts WHERE");
            fault.spareFirst(c.nextUnread ? 1 : 1 << 20);
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            page->DeleteButton->click();
            settle();
            dialogs.verifyAllShown();
        }
        ASSERT_TRUE(d.NameField->text().isEmpty());
        ASSERT_TRUE(d.NameField->isEnabled());
        retype(d.NameField, QStringLiteral("Hitch"));
        retype(d.ManufacturerCombo, QStringLiteral("Dometic"));
        {
            const UpdatingUIGuard refill(host);
            choose(*page, QLatin1String(c.chosenElsewhere));
        }
        ASSERT_EQ(page->NewButton->text(), RecordEditor::kSave);
        page->NewButton->click();   // Save
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle) FROM t_parts WHERE name = 'Hitch'")).toString(),
                  QLatin1String(c.vehicle));
        page.reset();
        exec(QStringLiteral("DELETE FROM t_parts WHERE name = 'Hitch'"));
        exec(QStringLiteral("INSERT INTO t_parts (name, vehicle, manf) VALUES ('") + QLatin1String(c.deleted)
             + QStringLiteral("', '") + QLatin1String(c.vehicle) + QStringLiteral("', 'Dometic')"));
        GlobalModule::BuildListPart();
    }
}

// A component added after a list that could not be read lists the stored
// ones again, which could not be chosen until then. When that read fails
// too, the added component is listed in a row of its own and stays on show,
// its name fixed: emptied, the next edit was refused for a missing name.
TEST_F(ComponentsPageTest, AnAddAfterAnUnreadListListsEveryComponentAgain)
{
    for (const bool unreadAgain : {false, true}) {
        SCOPED_TRACE(unreadAgain ? "the list unread again" : "the list read");
        auto page = open();
        DescriptionContainerControl& d = *page->DescriptionContainer;
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
        const auto listUnread = [] {
            auto fault = std::make_unique<testing_support::StatementFault>(Data::MainDB->handle(), "SELECT p.id");
            fault->thenFail("SELECT id,name,vehicle");
            return fault;
        };
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        {
            const auto fault = listUnread();
            page->DeleteButton->click();
            settle();
        }
        ASSERT_EQ(page->LBPart->ListCount(), 0);
        retype(d.NameField, QStringLiteral("Jack"));
        retype(d.ManufacturerCombo, QStringLiteral("Dometic"));
        retype(d.BrandNameField, QStringLiteral("Atwood"));
        {
            const auto fault = unreadAgain ? listUnread() : nullptr;
            page->NewButton->click();   // Save
            settle();
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(brand_name) FROM t_parts WHERE name = 'Jack'")).toString(),
                  QStringLiteral("Atwood"));
        if (unreadAgain) {
            EXPECT_EQ(listed(*page), QStringList{"Jack"});
            EXPECT_EQ(page->LBPart->ListIndex(), 0);
            EXPECT_EQ(d.NameField->text(), QStringLiteral("Jack"));
            EXPECT_EQ(d.BrandNameField->text(), QStringLiteral("Atwood"));
            EXPECT_FALSE(d.NameField->isEnabled());
            EXPECT_EQ(page->NewButton->text(), QStringLiteral("New"));
        } else {
            EXPECT_EQ(listed(*page), (QStringList{"Jack", "Roof Air"}));
            EXPECT_EQ(page->LBPart->ListIndex(), rowOf(*page, QStringLiteral("Jack")));
            EXPECT_EQ(d.BrandNameField->text(), QStringLiteral("Atwood"));
            EXPECT_FALSE(d.NameField->isEnabled());
            EXPECT_EQ(GlobalModule::NumOfPartRecords, 3);
        }
        page.reset();
        exec("DELETE FROM t_parts WHERE name = 'Jack'");
        exec("INSERT INTO t_parts (id, name, vehicle, manf) VALUES (10, 'Awning', 'Bounder', 'Dometic')");
        GlobalModule::BuildListPart();
    }
}

// A save the checks refuse at the question before another row leaves that
// row chosen with the edited component still in the form; the Save button
// then stores the corrected component and shows the row chosen.
TEST_F(ComponentsPageTest, ARefusedSaveBeforeAnotherRowKeepsTheEditUnderTheChosenRow)
{
    auto page = open();
    DescriptionContainerControl& d = *page->DescriptionContainer;
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    retype(d.CostField, QStringLiteral("abc"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Component Record?"));
    dialogs.expect(QStringLiteral("Cost not a number, please correct."));
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->LBPart->ListIndex(), rowOf(*page, QStringLiteral("Roof Air")));
    EXPECT_EQ(d.NameField->text(), QStringLiteral("Awning"));
    EXPECT_EQ(d.CostField->text(), QStringLiteral("abc"));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);

    retype(d.CostField, QStringLiteral("12"));
    page->NewButton->click();   // Save
    EXPECT_EQ(scalar(QStringLiteral("SELECT cost FROM t_parts WHERE id = 10")).toDouble(), 12.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ifnull(cost, '') FROM t_parts WHERE id = 11")).toString(), QString());
    EXPECT_EQ(page->LBPart->ListIndex(), rowOf(*page, QStringLiteral("Roof Air")));
    EXPECT_EQ(d.NameField->text(), QStringLiteral("Roof Air"));
    EXPECT_EQ(d.CostField->text(), QString());
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
}

TEST_F(ComponentsPageTest, TheChartAsksAboutTheShownComponent)
{
    exec("DELETE FROM partcounters");
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
    dialogs.expect(QStringLiteral("Do you want Chart for Component or Grand Total?"));
    dialogs.expect(QStringLiteral("Do you want Bar or Line Char?"));
    dialogs.expect(QStringLiteral("Sorry, nothing to show. All amounts are zero!"));
    page->ChartButton->click();
    dialogs.verifyAllShown();
}

// Services typed in another letter case post their costs under that name:
// the component's list cell, cost block and chart show them, unless the
// rows are another stored component's, or the grand total's.
TEST_F(ComponentsPageTest, CostsKeptUnderTheNameInAnotherLetterCaseAreTheComponents)
{
    exec("INSERT INTO partcounters (name, total, cost_2024) VALUES ('roof air_labor', 60, 60), ('roof air_parts', 39, 39),"
         " ('total', 5000, 0)");
    exec("UPDATE partcounters SET cost_2024 = total WHERE name = 'roof air'");
    const struct {
        const char* component;
        const char* setUp;
        const char* total;
        const char* labor;
        double charted;   // 2024; -1: nothing to chart
    } cases[] = {
        {"Roof Air", "", "$99.00", "$60.00", 99},
        // The rows are the twin's, stored under their very name.
        {"Roof Air", "INSERT INTO t_parts (id, name, vehicle) VALUES (13, 'roof air', 'Bounder')", "$0.00", "$0.00", -1},
        {"roof air", "INSERT INTO t_parts (id, name, vehicle) VALUES (13, 'roof air', 'Bounder')", "$99.00", "$60.00", 99},
        {"Total", "INSERT INTO t_parts (id, name, vehicle) VALUES (13, 'Total', 'Bounder')", "$0.00", "$0.00", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " / " + c.setUp);
        exec("DELETE FROM t_parts WHERE id = 13");
        if (*c.setUp)
            exec(c.setUp);
        GlobalModule::BuildListPart();
        auto page = open();
        const int row = rowOf(*page, QString::fromLatin1(c.component));
        ASSERT_GE(row, 0);
        EXPECT_EQ(page->LBPart->Cell(row, 5), QString::fromLatin1(c.total));
        page->LBPart->SetListIndex(row);
        const DescriptionContainerControl& d = *page->DescriptionContainer;
        EXPECT_EQ(d.CostContainer->TotalCostField->text(), QString::fromLatin1(c.total));
        EXPECT_EQ(d.CostContainer->LaborCostField->text(), QString::fromLatin1(c.labor));
        const auto chart = GlobalModule::CostChartData(d.NameField->text(), QStringLiteral("partcounters"),
                                                       QStringLiteral("Component"), false);
        ASSERT_EQ(chart.has_value(), c.charted >= 0);
        if (chart) {
            EXPECT_EQ(chart->values.at(2024 - 2000), c.charted);
        }
    }
}

// A component an older version stored with blanks round its name has its
// services posted under the trimmed name, so its costs are read there when
// it has no rows of its own: in its cost block, its list cell and its chart.
// Rows of its own come first, and another component's exact name stays
// that one's.
TEST_F(ComponentsPageTest, AComponentStoredWithBlanksRoundItsNameShowsTheCostsOfItsTrimmedName)
{
    exec("UPDATE t_parts SET name = ' Awning ' WHERE id = 10");
    exec("UPDATE partcounters SET cost_2024 = total");
    const struct {
        const char* setUp;
        const char* total;
        const char* labor;
        double chartedTotal;   // 2024; -1: nothing to chart
        double chartedLabor;
    } cases[] = {
        {"", "$1,234.50", "$1,000.00", 1234.5, 1000},
        {"INSERT INTO partcounters (name, total, cost_2024) VALUES (' Awning ', 7, 7)", "$7.00", "$0.00", 7, 0},
        {"INSERT INTO t_parts (id, name, vehicle) VALUES (13, 'Awning', 'Bounder')", "$0.00", "$0.00", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setUp);
        exec("DELETE FROM partcounters WHERE name = ' Awning '");
        exec("DELETE FROM t_parts WHERE id = 13");
        if (*c.setUp)
            exec(c.setUp);
        GlobalModule::BuildListPart();
        auto page = open();
        const int row = rowOf(*page, QStringLiteral(" Awning "));
        ASSERT_GE(row, 0);
        page->LBPart->SetListIndex(row);
        const DescriptionContainerControl& d = *page->DescriptionContainer;
        EXPECT_EQ(d.CostContainer->TotalCostField->text(), QString::fromLatin1(c.total));
        EXPECT_EQ(d.CostContainer->LaborCostField->text(), QString::fromLatin1(c.labor));
        EXPECT_EQ(page->LBPart->Cell(row, 5), QString::fromLatin1(c.total));
        const auto chart = GlobalModule::CostChartData(d.NameField->text(), QStringLiteral("partcounters"),
                                                       QStringLiteral("Component"), false);
        if (c.chartedTotal < 0) {
            EXPECT_FALSE(chart);
            EXPECT_EQ(page->LBPart->Cell(rowOf(*page, QStringLiteral("Awning")), 5), QStringLiteral("$1,234.50"));
        } else {
            ASSERT_TRUE(chart);
            EXPECT_EQ(chart->values.at(2024 - 2000), c.chartedTotal);
            EXPECT_EQ(chart->values.at(chart->labels.size() + 2024 - 2000), c.chartedLabor);
            EXPECT_EQ(chart->title, QStringLiteral(" Awning  Service Cost"));
        }
    }

    // Rows that cannot be read are said for each amount, and no cost is
    // shown.
    exec("DELETE FROM t_parts WHERE id = 13");
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT name, total FROM partcounters");
        for (int i = 0; i < 6; ++i)
            dialogs.expect(QStringLiteral("Could not find partcounters data: interrupted\n"
                                          "ComponentsContainerControl.GetCostPart"));
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral(" Awning ")));
        EXPECT_TRUE(fault.fired());
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(page->DescriptionContainer->NameField->text(), QStringLiteral(" Awning "));
    EXPECT_EQ(page->DescriptionContainer->CostContainer->LaborCostField->text(), QString());
}

TEST_F(ComponentsPageTest, AContextClickEmptiesADateField)
{
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    QLineEdit* next = page->DescriptionContainer->DateNextDueField;
    ASSERT_EQ(next->text(), QStringLiteral("5/1/2027"));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), next->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(next, &menu);
    EXPECT_EQ(next->text(), QString());
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
}

TEST_F(ComponentsPageTest, SavingWritesTheFormAndTheDocumentReferencesPacked)
{
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    DocumentContainerControl& docs = *page->DocumentContainer;
    const QString folder = tempPath(QStringLiteral("docs"));
    QDir().mkpath(folder);
    const auto drop = [&docs, &folder](const QString& name) {
        const QString path = folder + QLatin1Char('/') + name;
        QFile(path).open(QIODevice::WriteOnly);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        return docs.DocumentList_DropObject(&data);
    };
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(drop(QStringLiteral("d%1.pdf").arg(i)));
    dialogs.expect(QStringLiteral("This file is already in the database."));
    EXPECT_FALSE(drop(QStringLiteral("d1.pdf")));
    docs.DocumentList->SetListIndex(2);
    docs.DocumentList_ContextualMenuAction(QStringLiteral("Remove Reference"));
    DescriptionContainerControl& d = *page->DescriptionContainer;
    d.RequiresPMBox->click();
    EXPECT_FALSE(d.OdometerScheduleField->isHidden());
    retype(d.OdometerScheduleField, QStringLiteral("3,000"));
    retype(d.MonthsScheduleField, QStringLiteral("6"));
    retype(d.OdometerNextDueField, QStringLiteral("12,345.9"));
    retype(d.CostField, QStringLiteral("$1,234.50"));
    page->NewButton->click();   // Save
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT docName3 || ' ' || docref4 FROM t_parts WHERE id = 10")).toString(),
              QStringLiteral("d4.pdf ") + folder + QStringLiteral("/d5.pdf"));
    // The fifth slot is empty again: the row never held one, so it keeps its NULL.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_parts WHERE id = 10 AND docref5 IS NULL")).toString(), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pm_odometer || ' ' || pm_months || ' ' || pm_next_odometer || ' ' || pm_req"
                                    " FROM t_parts WHERE id = 10")).toString(),
              QStringLiteral("3000 6 12345 Yes"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cost FROM t_parts WHERE id = 10")).toString(), QStringLiteral("1234.5"));
    d.RequiresPMBox->click();
    EXPECT_TRUE(d.OdometerScheduleField->isHidden());
    EXPECT_EQ(d.OdometerScheduleField->text(), QStringLiteral("3,000"));
}

TEST_F(ComponentsPageTest, RemovingAReferenceMarksTheComponentChangedButLeavesTheFilterFree)
{
    exec("UPDATE t_parts SET docName1 = 'manual.pdf', docref1 = '/tmp/manual.pdf' WHERE id = 10");
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    DocumentContainerControl& docs = *page->DocumentContainer;
    ASSERT_EQ(docs.DocumentList->ListCount(), 1);
    docs.DocumentList->SetListIndex(0);
    docs.DocumentList_ContextualMenuAction(QStringLiteral("Remove Reference"));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
    EXPECT_TRUE(page->VehiclePopup()->isEnabled());
    page->NewButton->click();   // Save
    EXPECT_EQ(scalar(QStringLiteral("SELECT docref1 FROM t_parts WHERE id = 10")).toString(), QString());
}

TEST_F(ComponentsPageTest, AManufacturerThatIsNoVendorIsOfferedAndThenListed)
{
    auto page = open();
    page->NewButton->click();
    retype(page->DescriptionContainer->NameField, QStringLiteral("Fridge"));
    retype(page->DescriptionContainer->ManufacturerCombo, QStringLiteral("Norcold"));
    dialogs.expect(QStringLiteral("You entered: 'Norcold' for the Manufacturer"), platform::Button::Cancel);
    page->NewButton->click();
    EXPECT_EQ(count(QStringLiteral("t_parts")), 3);
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
    dialogs.expect(QStringLiteral("You entered: 'Norcold' for the Manufacturer"));
    dialogs.expect(QStringLiteral("A VENDOR record, 'Norcold' has been been added"));
    page->NewButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle || ' ' || manf FROM t_parts WHERE name = 'Fridge'")).toString(),
              QStringLiteral("Bounder Norcold"));
    EXPECT_EQ(count(QStringLiteral("t_vendor")), 3);
    // Listed once: the quick add leaves this list to the page.
    const platform::ComboBox* makers = page->DescriptionContainer->ManufacturerCombo;
    int listings = 0;
    for (int r = 0; r < makers->ListCount(); ++r)
        listings += makers->RowText(r) == QStringLiteral("Norcold");
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(host.vendorMenuRefreshes, 0);
}


// A manufacturer typed with blanks round it and added as a vendor is listed
// as the vendor is stored, also while the component itself is refused.
TEST_F(ComponentsPageTest, AManufacturerAddedWithBlanksRoundItIsListedAsStored)
{
    auto page = open();
    page->NewButton->click();
    retype(page->DescriptionContainer->NameField, QStringLiteral("Awning"));
    retype(page->DescriptionContainer->ManufacturerCombo, QStringLiteral(" Norcold "));
    dialogs.expect(QStringLiteral("You entered: ' Norcold ' for the Manufacturer"));
    dialogs.expect(QStringLiteral("A VENDOR record, 'Norcold' has been been added"));
    dialogs.expect(QStringLiteral("A record with this name already exists."));
    page->NewButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vendor WHERE name = 'Norcold'")).toInt64(), 1);
    const platform::ComboBox* makers = page->DescriptionContainer->ManufacturerCombo;
    QStringList rows;
    for (int r = 0; r < makers->ListCount(); ++r)
        rows << makers->RowText(r);
    EXPECT_EQ(rows.count(QStringLiteral("Norcold")), 1);
    EXPECT_EQ(rows.count(QStringLiteral(" Norcold ")), 0);
}

TEST_F(ComponentsPageTest, AManufacturerOfBlanksAgreedToIsRefusedWithTheVendorsReason)
{
    auto page = open();
    page->NewButton->click();
    retype(page->DescriptionContainer->NameField, QStringLiteral("Fridge"));
    retype(page->DescriptionContainer->ManufacturerCombo, QStringLiteral("   "));
    dialogs.expect(QStringLiteral("You entered: '   ' for the Manufacturer"));
    dialogs.expect(QStringLiteral("Vendor must have a name.\nPlease Correct"));
    page->NewButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_parts")), 3);
    EXPECT_EQ(count(QStringLiteral("t_vendor")), 2);
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
    EXPECT_EQ(page->DescriptionContainer->ManufacturerCombo->currentText(), QStringLiteral("   "));
}
TEST_F(ComponentsPageTest, RecordMenuTabsShadingAndTheQuitQuestion)
{
    auto page = open();
    QStringList enabled;
    auto collect = [&](const QString& item) { enabled << item; };
    page->Event_EnableMenuItems(collect);
    EXPECT_EQ(enabled, (QStringList{"RecordNew", "RecordDelete"}));

    page->PartPanel->setCurrentIndex(2);
    EXPECT_EQ(GlobalModule::PrefTabPanelPartWin, 2);

    QImage cell(40, 25, QImage::Format_ARGB32);
    cell.fill(Qt::white);
    QPainter g(&cell);
    EXPECT_FALSE(page->LBPart->onCellBackgroundPaint(g, 0, 1, cell.size()));
    g.end();
    EXPECT_EQ(cell.pixelColor(5, 5), QColor(0xF3, 0xF6, 0xFA));

    // A first component being keyed in is offered for saving at quit.
    exec("DELETE FROM t_parts");
    page->RefreshAll();
    EXPECT_EQ(GlobalModule::NumOfPartRecords, 0);
    page->NewButton->click();
    retype(page->DescriptionContainer->NameField, QStringLiteral("First"));
    retype(page->DescriptionContainer->ManufacturerCombo, QStringLiteral("Dometic"));
    EXPECT_EQ(page->DescriptionContainer->NameField->text(), QStringLiteral("First"));
    EXPECT_TRUE(page->DescriptionContainer->NameField->isEnabled());
    enabled.clear();
    page->Event_EnableMenuItems(collect);
    EXPECT_EQ(enabled, (QStringList{"RecordSave", "RecordCancel"}));
    dialogs.expect(QStringLiteral("Do you want to save changes to Component Record?"), platform::Button::Cancel);
    EXPECT_FALSE(page->SaveAtQuit());
    dialogs.expect(QStringLiteral("Do you want to save changes to Component Record?"));
    EXPECT_TRUE(page->SaveAtQuit());
    EXPECT_EQ(count(QStringLiteral("t_parts")), 1);
    dialogs.verifyAllShown();
}

} // namespace

namespace {

// Stands in for the Service page: lists the services whose ids it is given.
class ListingServicePage final : public PageContainer {
public:
    ListingServicePage() : PageContainer(QStringLiteral("Service")) {}
    bool SelectRecord(const QString& key) override
    {
        asked << key;
        return listed.contains(key);
    }
    QStringList listed;
    QStringList asked;
};

class ComponentsPMTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        prepareVehicles(*this);
        exec("INSERT INTO t_parts (id, name, vehicle, manf, pm_req, pm_next_date, pm_next_odometer, pm_odometer)"
             " VALUES (10, 'Generator', 'Bounder', 'Dometic', 'Yes', '3/1/2024', 40000, 5000),"
             " (11, 'Awning', 'Bounder', 'Dometic', 'No', '', 0, 0)");
        exec("INSERT INTO t_service (id, component, pm, serv_comp_date, odmeter_serv, pm_date, pm_odometer,"
             " pm_due_date, pm_due_odometer, cost) VALUES"
             " (1, 'Generator', 'Yes', '3/15/2024', '45210', '3/15/2024', '45210', '9/15/2024', '50210', 129.95),"
             " (2, 'Generator', 'No', '4/2/2024', '46000', '', '', '', '', 85),"
             " (3, 'Awning', 'Yes', '5/1/2024', '47000', '5/1/2024', '47000', '11/1/2024', '52000', 10)");
        GlobalModule::BuildListPart();
    }
    std::unique_ptr<ComponentsContainerControl> open() { return openPage<ComponentsContainerControl>(Pages::Components); }
    static int rowOf(ComponentsContainerControl& p, const QString& name)
    {
        for (int r = 0; r < p.LBPart->ListCount(); ++r)
            if (p.LBPart->Cell(r, 1) == name)
                return r;
        return -1;
    }
    QString text(const char* sql) { return scalar(QString::fromLatin1(sql)).toString(); }
    // The component's kept PM values: next date and odometer, last date,
    // odometer and cost.
    QString schedule(int id)
    {
        return scalar(QStringLiteral("SELECT pm_next_date || '|' || pm_next_odometer || '|' || pm_last_date || '|' || "
                                     "pm_last_odometer || '|' || pm_last_cost FROM t_parts WHERE id = %1")
                          .arg(id))
            .toString();
    }
    QString stamp(int id)
    {
        return scalar(QStringLiteral("SELECT ifnull(mod_time,'') || '/' || ifnull(version,'') FROM t_parts WHERE id = ")
                      + QString::number(id))
            .toString();
    }
};

TEST_F(ComponentsPMTest, ShowingAPMComponentTakesItsNewestPMServiceOnce)
{
    auto page = open();
    const int row = rowOf(*page, QStringLiteral("Generator"));
    page->LBPart->SetListIndex(row);
    EXPECT_EQ(text("SELECT pm_next_date || '|' || pm_next_odometer || '|' || pm_last_date || '|' || pm_last_odometer"
                   " || '|' || pm_last_cost FROM t_parts WHERE id = 10"),
              QStringLiteral("9/15/2024|50210|3/15/2024|45210|129.95"));
    DescriptionContainerControl& d = *page->DescriptionContainer;
    EXPECT_EQ(d.DateNextDueField->text(), QStringLiteral("9/15/2024"));
    EXPECT_EQ(d.OdometerNextDueField->text(), QStringLiteral("50,210"));
    EXPECT_EQ(page->LBPart->Cell(row, 3), QStringLiteral("9/15/2024"));
    EXPECT_EQ(page->LBPart->Cell(row, 4), QStringLiteral("50,210"));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);

    // The log: newest first, the repair on top, in the log's own columns.
    const platform::ListBox& log = *page->ServiceContainer->LBPartServ;
    ASSERT_EQ(log.ListCount(), 2);
    EXPECT_EQ(log.Cell(0, 0), QStringLiteral("No"));
    EXPECT_EQ(log.Cell(0, 3), QStringLiteral("4/2/2024"));
    EXPECT_EQ(log.Cell(0, 5), QString());
    EXPECT_EQ(log.Cell(1, 2), QStringLiteral("45,210"));
    EXPECT_EQ(log.Cell(1, 6), QStringLiteral("50,210"));
    EXPECT_EQ(log.Cell(1, 7), QStringLiteral("129.95"));
    EXPECT_EQ(log.Cell(1, 8), QStringLiteral("1"));
    EXPECT_EQ(page->ServiceContainer->NumberOfServicesLabel->text(),
              QStringLiteral("Component has been serviced 2 times."));

    // Shown again: nothing newer, nothing written.
    const QString after = stamp(10);
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Generator")));
    EXPECT_EQ(stamp(10), after);
}

// Once a component with services is shown, the log's heading marks its
// Done Date column, newest first, until another showing; a component with no
// service leaves the heading as it was.
// New leaves the Service Log as it stood; the next component shown
// fills it.
TEST_F(ComponentsPMTest, NewLeavesTheServiceLogAsItStood)
{
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Generator")));
    const platform::ListBox& log = *page->ServiceContainer->LBPartServ;
    ASSERT_EQ(log.ListCount(), 2);
    page->NewButton->click();
    EXPECT_EQ(page->DescriptionContainer->NameField->text(), QString());
    EXPECT_EQ(log.ListCount(), 2);
    EXPECT_EQ(page->ServiceContainer->NumberOfServicesLabel->text(),
              QStringLiteral("Component has been serviced 2 times."));
    page->DeleteButton->click();   // Cancel
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    EXPECT_EQ(log.ListCount(), 1);
}

TEST_F(ComponentsPMTest, TheLogsHeadingMarksTheDoneDateNewestFirst)
{
    using platform::ListBox;
    exec("INSERT INTO t_parts (id, name, vehicle) VALUES (12, 'Winch', 'Bounder')");
    GlobalModule::BuildListPart();
    auto page = open();
    const ListBox& log = *page->ServiceContainer->LBPartServ;
    const struct {
        const char* component;
        int column;
        int direction;
    } cases[] = {
        {"Awning", ComponentsServiceContainerControl::ColDoneDate, ListBox::Descending},
        {"Winch", ComponentsServiceContainerControl::ColDoneDate, ListBox::Descending},
        {"Generator", ComponentsServiceContainerControl::ColDoneDate, ListBox::Descending},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        page->LBPart->SetListIndex(rowOf(*page, QString::fromLatin1(c.component)));
        EXPECT_EQ(log.SortedColumn(), c.column);
        EXPECT_EQ(log.ColumnSortDirection(c.column), c.direction);
    }
}

// A stored "yes" in any letter case is a PM component: its box is ticked
// and it takes its newest PM service.
TEST_F(ComponentsPMTest, PMRequiredInAnyLetterCase)
{
    exec("UPDATE t_parts SET pm_req = 'yes' WHERE id = 10");
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Generator")));
    EXPECT_TRUE(page->DescriptionContainer->RequiresPMBox->isChecked());
    EXPECT_FALSE(page->DescriptionContainer->DateNextDueField->isHidden());
    EXPECT_EQ(text("SELECT pm_next_date FROM t_parts WHERE id = 10"), QStringLiteral("9/15/2024"));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
}

// Two components named alike but for letter case: each logs and takes into
// its schedule only its own services and those stored in a case no
// component has; the twin's newer PM service stays the twin's.
TEST_F(ComponentsPMTest, ATwinNamedInAnotherCaseKeepsItsServicesToItself)
{
    exec("INSERT INTO t_parts (id, name, vehicle, pm_req, pm_next_date, pm_next_odometer, pm_odometer)"
         " VALUES (12, 'GENERATOR', 'Bounder', 'Yes', '3/1/2024', 40000, 5000)");
    exec("INSERT INTO t_service (id, component, pm, serv_comp_date, odmeter_serv, pm_date, pm_odometer,"
         " pm_due_date, pm_due_odometer, cost) VALUES"
         " (4, 'GENERATOR', 'Yes', '6/1/2024', '55000', '6/1/2024', '55000', '12/1/2024', '60000', 50),"
         " (5, 'generator', 'No', '1/10/2024', '44000', '', '', '', '', 5)");
    GlobalModule::BuildListPart();
    auto page = open();
    const struct {
        const char* name;
        int id;
        QStringList logged;
        const char* schedule;
    } cases[] = {
        {"Generator", 10, {"2", "1", "5"}, "9/15/2024|50210|3/15/2024|45210|129.95"},
        {"GENERATOR", 12, {"4", "5"}, "12/1/2024|60000|6/1/2024|55000|50.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->LBPart->SetListIndex(rowOf(*page, QString::fromLatin1(c.name)));
        const platform::ListBox& log = *page->ServiceContainer->LBPartServ;
        QStringList logged;
        for (int r = 0; r < log.ListCount(); ++r)
            logged << log.Cell(r, 8);
        EXPECT_EQ(logged, c.logged);
        EXPECT_EQ(page->ServiceContainer->NumberOfServicesLabel->text(),
                  QStringLiteral("Component has been serviced %1 times.").arg(c.logged.size()));
        EXPECT_EQ(schedule(c.id), QString::fromLatin1(c.schedule));
    }
}

// Of twins named alike but for letter case, a PM service stored in a case
// neither has (typed so on the Service page) counts toward the schedule of
// the one it chooses, the first listed, whose intervals it was given: the
// other twin's schedule keeps to its own services, whether shown or brought
// up to date after a service was written.
TEST_F(ComponentsPMTest, AServiceInACaseNoTwinHasMovesOnlyTheScheduleItChooses)
{
    exec("INSERT INTO t_parts (id, name, vehicle, pm_req, pm_next_date, pm_next_odometer, pm_odometer)"
         " VALUES (12, 'GENERATOR', 'Bounder', 'Yes', '3/1/2024', 40000, 5000)");
    exec("INSERT INTO t_service (id, component, pm, serv_comp_date, odmeter_serv, pm_date, pm_odometer,"
         " pm_due_date, pm_due_odometer, cost) VALUES"
         " (6, 'generator', 'Yes', '10/1/2024', '51000', '10/1/2024', '51000', '4/1/2025', '56000', 40)");
    GlobalModule::BuildListPart();
    ASSERT_EQ(ComponentRecords::ListedComponent(QStringLiteral(" generator")), QStringLiteral("GENERATOR"));
    const struct {
        const char* name;
        int id;
        bool shown;   // else brought up to date as after a service's save
        const char* schedule;
    } cases[] = {
        {"Generator", 10, true, "9/15/2024|50210|3/15/2024|45210|129.95"},
        {"Generator", 10, false, "9/15/2024|50210|3/15/2024|45210|129.95"},
        {"GENERATOR", 12, true, "4/1/2025|56000|10/1/2024|51000|40.0"},
        {"GENERATOR", 12, false, "4/1/2025|56000|10/1/2024|51000|40.0"},
    };
    auto page = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.shown ? " shown" : " refreshed"));
        exec("UPDATE t_parts SET pm_next_date = '3/1/2024', pm_next_odometer = 40000, pm_last_date = NULL,"
             " pm_last_odometer = 0, pm_last_cost = 0 WHERE id IN (10, 12)");
        if (c.shown) {
            page->LBPart->SetListIndex(-1);
            page->LBPart->SetListIndex(rowOf(*page, QString::fromLatin1(c.name)));
        } else {
            ComponentRecords::PartRefreshPM(QString::fromLatin1(c.name));
        }
        EXPECT_EQ(schedule(c.id), QString::fromLatin1(c.schedule));
    }
}

// A component an older version stored with blanks round its name is
// offered trimmed on the Service page, and its services are stored under
// that name: its log and schedule take them, with or without the kept
// service counts, unless another component is stored under that very name.
TEST_F(ComponentsPMTest, AComponentStoredWithBlanksRoundItsNameTakesTheServicesOfItsTrimmedName)
{
    exec("UPDATE t_parts SET name = ' Generator ' WHERE id = 10");
    exec("INSERT INTO t_service (id, component, pm, serv_comp_date, cost) VALUES (4, ' generator', 'No', '1/2/2024', 5)");
    const struct {
        bool counted;
        bool twin;   // "Generator" stored as well
        QStringList logged;
        const char* schedule;
    } cases[] = {
        {true, false, {"2", "1", "4"}, "9/15/2024|50210|3/15/2024|45210|129.95"},
        {false, false, {"2", "1", "4"}, "9/15/2024|50210|3/15/2024|45210|129.95"},
        {true, true, {"4"}, "3/1/2024|40000|"},
        {false, true, {"4"}, "3/1/2024|40000|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.counted ? "counted" : "not counted") + (c.twin ? ", twin" : ""));
        exec("UPDATE t_parts SET pm_next_date = '3/1/2024', pm_next_odometer = 40000, pm_last_date = NULL,"
             " pm_last_odometer = NULL, pm_last_cost = NULL WHERE id = 10");
        exec("DELETE FROM t_parts WHERE id = 12");
        if (c.twin)
            exec("INSERT INTO t_parts (id, name, vehicle, pm_req) VALUES (12, 'Generator', 'Bounder', 'No')");
        if (!c.counted)
            exec("DROP TRIGGER IF EXISTS t_service_component_count_insert");
        GlobalModule::BuildListPart();
        auto page = open();
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral(" Generator ")));
        const platform::ListBox& log = *page->ServiceContainer->LBPartServ;
        QStringList logged;
        for (int r = 0; r < log.ListCount(); ++r)
            logged << log.Cell(r, 8);
        EXPECT_EQ(logged, c.logged);
        EXPECT_EQ(text("SELECT pm_next_date || '|' || pm_next_odometer || '|' || ifnull(pm_last_date, '') || "
                       "ifnull('|' || pm_last_odometer || '|' || pm_last_cost, '') FROM t_parts WHERE id = 10"),
                  QString::fromLatin1(c.schedule));
    }
}

// A PM service without a next date leaves the schedule undated, so every
// showing takes it again; a completion date that is no date shows empty,
// below the dated services.
TEST_F(ComponentsPMTest, AnUndatedScheduleIsTakenAgainAtEveryShowing)
{
    exec("UPDATE t_service SET pm_due_date = '' WHERE id = 1");
    exec("INSERT INTO t_service (id, component, pm, serv_comp_date, cost) VALUES (4, 'Generator', 'No', 'soon', 5)");
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Generator")));
    EXPECT_EQ(text("SELECT pm_next_date || '|' || pm_last_date FROM t_parts WHERE id = 10"),
              QStringLiteral("|3/15/2024"));
    const platform::ListBox& log = *page->ServiceContainer->LBPartServ;
    ASSERT_EQ(log.ListCount(), 3);
    EXPECT_EQ(log.Cell(0, 3), QStringLiteral("4/2/2024"));
    EXPECT_EQ(log.Cell(2, 3), QString());
    EXPECT_EQ(log.Cell(2, 7), QStringLiteral("5.00"));

    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Generator")));
    EXPECT_EQ(text("SELECT pm_next_date || '|' || pm_last_date FROM t_parts WHERE id = 10"),
              QStringLiteral("|3/15/2024"));
    EXPECT_EQ(page->DescriptionContainer->OdometerNextDueField->text(), QStringLiteral("50,210"));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
}

TEST_F(ComponentsPMTest, AComponentWithoutPMKeepsItsValues)
{
    const QString before = stamp(11);
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    EXPECT_EQ(stamp(11), before);
    EXPECT_EQ(text("SELECT ifnull(pm_next_date,'') FROM t_parts WHERE id = 11"), QString());
    EXPECT_TRUE(page->DescriptionContainer->DateNextDueField->isHidden());
}

// The PM values taken from the newest service, when the file refuses them
// (at the commit, at the record's save or where the figures it keeps go
// back), are not shown as the schedule: the form and the component's line
// keep what the file holds.
TEST_F(ComponentsPMTest, PMValuesTheFileRefusesAreNotShown)
{
    for (const char* refused : {"COMMIT", "UPDATE t_parts", "UPDATE t_parts SET cost"}) {
        SCOPED_TRACE(refused);
        auto page = open();
        const int row = rowOf(*page, QStringLiteral("Generator"));
        const QString listedDate = page->LBPart->Cell(row, 3);
        const QString listedOdometer = page->LBPart->Cell(row, 4);
        dialogs.expect(QStringLiteral("ComponentsContainerControl.PartPutPM"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), refused);
            page->LBPart->SetListIndex(row);
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(text("SELECT pm_next_date || '|' || pm_next_odometer || '|' || ifnull(pm_last_date,'')"
                       " FROM t_parts WHERE id = 10"),
                  QStringLiteral("3/1/2024|40000|"));
        DescriptionContainerControl& d = *page->DescriptionContainer;
        EXPECT_EQ(d.DateNextDueField->text(), QStringLiteral("3/1/2024"));
        EXPECT_NE(d.OdometerNextDueField->text(), QStringLiteral("50,210"));
        EXPECT_EQ(page->LBPart->Cell(row, 3), listedDate);
        EXPECT_EQ(page->LBPart->Cell(row, 4), listedOdometer);
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    }
}

// Taking the newest PM service leaves the figures and marks it does not take
// as stored: none, a note such as "TBD", empty text or decimals, whether the
// component is shown or brought up to date after a service was written.
TEST_F(ComponentsPMTest, TakingAPMServiceKeepsTheOtherFiguresAsStored)
{
    const char* const columns[] = {"cost", "pm_odometer", "pm_months", "originalEquip", "replaced"};
    const char* const stored[] = {"NULL", "'TBD'", "''", "12.345"};
    auto page = open();
    for (const bool shown : {true, false}) {
        for (const char* c : columns) {
            const QString column = QString::fromLatin1(c);
            for (const char* v : stored) {
                const QString value = QString::fromLatin1(v);
                SCOPED_TRACE(std::string(c) + " " + v + (shown ? " shown" : " refreshed"));
                exec("UPDATE t_parts SET pm_next_date = '3/1/2024', pm_next_odometer = 40000, cost = 5,"
                     " pm_odometer = 5000, pm_months = 6, originalEquip = 1, replaced = 0 WHERE id = 10");
                exec(QStringLiteral("UPDATE t_parts SET %1 = %2 WHERE id = 10").arg(column, value));
                if (shown) {
                    page->LBPart->SetListIndex(-1);
                    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Generator")));
                } else {
                    EXPECT_TRUE(ComponentRecords::PartRefreshPM(QStringLiteral("Generator")));
                }
                EXPECT_EQ(schedule(10), QStringLiteral("9/15/2024|50210|3/15/2024|45210|129.95"));
                EXPECT_EQ(scalar(QStringLiteral("SELECT quote(%1) FROM t_parts WHERE id = 10").arg(column)).toString(),
                          value);
            }
        }
    }
}

TEST_F(ComponentsPMTest, TheLogLeadsToTheServiceOnTheServicePage)
{
    ListingServicePage service;
    service.listed = {QStringLiteral("2")};
    host.install(Pages::Service, &service);
    auto page = open();
    page->show();
    page->PartPanel->setCurrentWidget(page->ServiceContainer->parentWidget());
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Generator")));
    platform::ListBox& log = *page->ServiceContainer->LBPartServ;
    const auto doubleClickRow = [&log](int row) {
        const QRect r = log.visualRect(log.model()->index(row, 0));
        testing_support::doubleClick(log.viewport(), QPoint(r.left() + 40, r.center().y()));
    };
    host.shown = Pages::Components;
    doubleClickRow(0);
    EXPECT_EQ(host.shown, Pages::Service);
    EXPECT_EQ(service.asked, QStringList{QStringLiteral("2")});

    host.shown = Pages::Components;
    dialogs.expect(QStringLiteral("Service record not found in list.\n\nThis may caused by Service Data being unavailable."));
    doubleClickRow(1);
    EXPECT_EQ(host.shown, Pages::Components);

    dialogs.expect(QStringLiteral("Please double-click an entry."));
    testing_support::doubleClick(log.viewport(), QPoint(40, log.viewport()->height() - 3));
    dialogs.verifyAllShown();
    host.install(Pages::Service, nullptr);
}

// Services added or deleted on the Service page while this page was hidden
// are in the log when it is shown again, edits held on the component
// included: a row of a deleted service whose id a new service of the same
// component took would otherwise open that other service.
TEST_F(ComponentsPMTest, TheLogFollowsServicesChangedWhileThePageWasHidden)
{
    auto page = open();
    page->show();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Generator")));
    platform::ListBox& log = *page->ServiceContainer->LBPartServ;
    ASSERT_EQ(log.ListCount(), 2);
    retype(page->DescriptionContainer->ModelField, QStringLiteral("edited"));
    ASSERT_TRUE(page->Editor().HasUnsavedEdits());

    page->hide();
    exec("DELETE FROM t_service WHERE id = 3");
    exec("INSERT INTO t_service (id, component, pm, serv_comp_date, odmeter_serv, cost)"
         " VALUES (3, 'Generator', 'No', '7/1/2024', '48000', 40)");
    exec("DELETE FROM t_service WHERE id = 1");
    page->show();
    testing_support::settle();
    QStringList rows;
    for (int r = 0; r < log.ListCount(); ++r)
        rows << log.Cell(r, ComponentsServiceContainerControl::ColID) + QLatin1Char(' ')
                    + log.Cell(r, ComponentsServiceContainerControl::ColCost);
    EXPECT_EQ(rows, (QStringList{"3 40.00", "2 85.00"}));
    EXPECT_EQ(page->ServiceContainer->NumberOfServicesLabel->text(), QStringLiteral("Component has been serviced 2 times."));
    EXPECT_TRUE(page->Editor().HasUnsavedEdits());
    EXPECT_EQ(page->DescriptionContainer->ModelField->text(), QStringLiteral("edited"));
}

// The log is read when its component is shown: a row whose service was
// deleted and whose id another component's service took since leads
// nowhere; a service whose completion was edited since still opens; a
// check that cannot be read is shown and leads nowhere either.
TEST_F(ComponentsPMTest, AStaleLogRowLeadsOnlyToTheServiceItListed)
{
    struct Case {
        const char* what;
        const char* component;
        const char* completed;
        bool leads;
    };
    const Case cases[] = {
        {"still the logged service", "Generator", "4/2/2024", true},
        {"another component's service", "Awning", "4/2/2024", false},
        {"its completion edited since", "Generator", "6/6/2024", true},
        {"its completion emptied since", "Generator", "", true},
    };
    ListingServicePage service;
    service.listed = {QStringLiteral("2")};
    host.install(Pages::Service, &service);
    auto page = open();
    page->PartPanel->setCurrentWidget(page->ServiceContainer->parentWidget());
    platform::ListBox& log = *page->ServiceContainer->LBPartServ;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("UPDATE t_service SET component = 'Generator', serv_comp_date = '4/2/2024' WHERE id = 2");
        page->LBPart->SetListIndex(-1);
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Generator")));
        ASSERT_EQ(log.Cell(0, ComponentsServiceContainerControl::ColID), QStringLiteral("2"));
        exec(QStringLiteral("UPDATE t_service SET component = '%1', serv_comp_date = '%2' WHERE id = 2")
                 .arg(QLatin1String(c.component), QLatin1String(c.completed)));
        service.asked.clear();
        host.shown = Pages::Components;
        if (!c.leads)
            dialogs.expect(QStringLiteral("Service record not found in list."));
        log.SetListIndex(0);
        emit log.doubleClick();
        dialogs.verifyAllShown();
        EXPECT_EQ(service.asked, c.leads ? QStringList{QStringLiteral("2")} : QStringList{});
        EXPECT_EQ(host.shown, c.leads ? Pages::Service : Pages::Components);
    }

    page->LBPart->SetListIndex(-1);
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Generator")));
    service.asked.clear();
    host.shown = Pages::Components;
    log.SetListIndex(0);
    dialogs.expect(QStringLiteral("ComponentsServiceContainerControl.LBPartServ_DoubleClick"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id FROM t_service WHERE id");
        emit log.doubleClick();
        EXPECT_EQ(fault.started(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_TRUE(service.asked.isEmpty());
    EXPECT_EQ(host.shown, Pages::Components);
    host.install(Pages::Service, nullptr);
}

} // namespace

namespace {

// Each refused read or write says so in the page's words (or, where the
// read is only logged, shows nothing) and loses nothing: the form keeps the
// component on show and what was typed, the table what it held.
TEST_F(ComponentsPageTest, EveryRefusedReadOrWriteLosesNothing)
{
    auto page = open();
    DescriptionContainerControl& d = *page->DescriptionContainer;
    auto choose = [&](const QString& name) { page->LBPart->SetListIndex(rowOf(*page, name)); };
    choose(QStringLiteral("Awning"));
    ASSERT_EQ(d.NameField->text(), QStringLiteral("Awning"));

    // The load of another component fails: logged, and Awning stays on show
    // under its own name and selected, so Save and Delete still take it.
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), 1);
        choose(QStringLiteral("Roof Air"));
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(log.lines.isEmpty());
    EXPECT_EQ(d.NameField->text(), QStringLiteral("Awning"));
    EXPECT_EQ(d.DateNextDueField->text(), QStringLiteral("5/1/2027"));
    EXPECT_EQ(page->LBPart->ListIndex(), rowOf(*page, QStringLiteral("Awning")));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    retype(d.BrandNameField, QStringLiteral("Carefree"));
    page->NewButton->click();   // Save
    EXPECT_EQ(scalar(QStringLiteral("SELECT brand_name FROM t_parts WHERE id = 10")).toString(), QStringLiteral("Carefree"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT brand_name FROM t_parts WHERE id = 11")).toString(), QString());

    // Cost totals and services that cannot be read are named; the component
    // is still shown.
    exec(QStringLiteral("ALTER TABLE partcounters RENAME TO partcounters_gone"));
    for (int i = 0; i < 6; ++i)
        dialogs.expect(QStringLiteral("Could not find partcounters data: no such table: partcounters\n"
                                      "ComponentsContainerControl.GetCostPart"));
    choose(QStringLiteral("Roof Air"));
    dialogs.verifyAllShown();
    EXPECT_EQ(d.NameField->text(), QStringLiteral("Roof Air"));
    // A refill says so once for the list (then six times for the component
    // at its first row) and lists no cost rather than a cost of nothing.
    for (int i = 0; i < 7; ++i)
        dialogs.expect(QStringLiteral("Could not find partcounters data: no such table: partcounters\n"
                                      "ComponentsContainerControl.GetCostPart"));
    page->RefreshAll();
    dialogs.verifyAllShown();
    ASSERT_EQ(page->LBPart->ListCount(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(page->LBPart->Cell(row, 5), QString()) << row;
    EXPECT_EQ(d.NameField->text(), QStringLiteral("Awning"));
    exec(QStringLiteral("ALTER TABLE partcounters_gone RENAME TO partcounters"));
    exec(QStringLiteral("ALTER TABLE t_service RENAME TO t_service_gone"));
    dialogs.expect(QStringLiteral("Could not fill service data: no such table: t_service"));
    choose(QStringLiteral("Roof Air"));
    dialogs.verifyAllShown();
    EXPECT_EQ(d.NameField->text(), QStringLiteral("Roof Air"));
    exec(QStringLiteral("ALTER TABLE t_service_gone RENAME TO t_service"));
    choose(QStringLiteral("Awning"));

    // The components themselves unreadable, at once, part way or as a
    // missing table: only logged, in the database's words alone, as any
    // list read is (no word of the cost totals), and nothing is listed or
    // counted.
    const char* const read = "SELECT p.id";
    int steps = 0;
    {
        testing_support::StatementFault counting(Data::MainDB->handle(), read, 1, 1 << 30);
        page->RefreshAll();
        steps = counting.steps();
    }
    for (const int atStep : {0, 1, steps * 3 / 4}) {
        SCOPED_TRACE(atStep);
        page->RefreshAll();
        ASSERT_EQ(page->LBPart->ListCount(), 2);
        log.lines.clear();
        {
            std::optional<testing_support::StatementFault> fault;
            if (atStep > 0)
                fault.emplace(Data::MainDB->handle(), read, 1, atStep);
            else
                exec(QStringLiteral("ALTER TABLE t_parts RENAME TO t_parts_gone"));
            page->RefreshAll();
            if (fault)
                EXPECT_EQ(fault->fired(), 1);
            else
                exec(QStringLiteral("ALTER TABLE t_parts_gone RENAME TO t_parts"));
        }
        EXPECT_EQ(log.lines, QStringList{atStep > 0 ? QStringLiteral("interrupted")
                                                    : QStringLiteral("no such table: t_parts")});
        EXPECT_EQ(page->LBPart->ListCount(), 0);
        EXPECT_EQ(GlobalModule::NumOfPartRecords, 0);
    }
    page->RefreshAll();
    ASSERT_EQ(page->LBPart->ListCount(), 2);
    choose(QStringLiteral("Awning"));

    // Writes the file refuses: the error names the routine, nothing is
    // stored, the typed text stays and the record still reads edited.
    for (const auto& w : testing_support::refusedWrites(QStringLiteral("ComponentsContainerControl.HandleSave"),
                                                        QStringLiteral("GlobalModule.DeleteSub"))) {
        SCOPED_TRACE(w.name);
        exec(w.trigger(QStringLiteral("t_parts")));
        const QString& expected = w.message;
        if (w.isDelete()) {
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            dialogs.expect(expected);
            page->DeleteButton->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(page->LBPart->ListCount(), 2);
            EXPECT_EQ(d.NameField->text(), QStringLiteral("Awning"));
            EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
        } else {
            if (w.isAdd()) {
                page->NewButton->click();   // New
                ComponentsEditor::typeNewRecord(*page, QStringLiteral("Jack"));
            } else {
                retype(d.BrandNameField, QStringLiteral("Solera"));
            }
            const QString typedName = d.NameField->text();
            dialogs.expect(expected);
            page->NewButton->click();   // Save
            dialogs.verifyAllShown();
            EXPECT_EQ(d.NameField->text(), typedName);
            EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
            EXPECT_EQ(page->LBPart->ListCount(), 2);
            page->DeleteButton->click();   // Cancel
        }
        EXPECT_EQ(count(QStringLiteral("t_parts")), 3);
        EXPECT_EQ(scalar(QStringLiteral("SELECT brand_name FROM t_parts WHERE id = 10")).toString(), QStringLiteral("Carefree"));
        exec(QStringLiteral("DROP TRIGGER refuse"));
    }

    // A dependent table that cannot be counted is named; nothing is deleted.
    exec(QStringLiteral("ALTER TABLE fusepart RENAME TO fusepart_gone"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("GlobalModule.DeleteRecordCheck"));
    page->DeleteButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_parts")), 3);
    EXPECT_EQ(page->LBPart->ListCount(), 2);
    exec(QStringLiteral("ALTER TABLE fusepart_gone RENAME TO fusepart"));
}

TEST_F(ComponentsPageTest, TheImagesTabAddsAndRemovesTheShownComponentsPictures)
{
    auto page = open();
    page->PartPanel->setCurrentWidget(page->ImageContainer);
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    PictureGallery& gallery = *page->Gallery;
    EXPECT_EQ(gallery.lbImage->ListCount(), 0);

    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = tempPath(QStringLiteral("awning front.png"));
    ASSERT_TRUE(picture.save(path));
    files.answers.push_back(path);
    gallery.bbImageAdd->click();
    EXPECT_EQ(count(QStringLiteral("t_picture277 WHERE owner = 'part' AND ownerid = 10 AND picturename = 'awning front'")), 1);
    ASSERT_EQ(gallery.lbImage->ListCount(), 1);

    // Another component shows its own (none); back again, the picture is there.
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
    EXPECT_EQ(gallery.lbImage->ListCount(), 0);
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    ASSERT_EQ(gallery.lbImage->ListCount(), 1);
    // Nor does one gone from the table behind the page.
    exec("DELETE FROM t_parts WHERE id = 11");
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
    EXPECT_EQ(gallery.lbImage->ListCount(), 0);
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    ASSERT_EQ(gallery.lbImage->ListCount(), 1);

    gallery.lbImage->SetListIndex(0);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    gallery.bbImageDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_picture277")), 0);
    EXPECT_EQ(gallery.lbImage->ListCount(), 0);
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);   // pictures are no edit of the record

    // A component being entered has no pictures until it is saved.
    page->NewButton->click();
    EXPECT_EQ(page->PictureOwnerID(), 0);
    const qsizetype asked = files.titles.size();
    dialogs.expect(QStringLiteral("Please select a Row"));
    gallery.bbImageAdd->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(files.titles.size(), asked);   // no file dialog
    EXPECT_EQ(count(QStringLiteral("t_picture277")), 0);

    if (WinPict* viewer = WinPict::instance())
        viewer->close();
    testing_support::settle();
}

} // namespace

namespace {

// Styled text pasted into a text area of the Description tab keeps its
// styles there; the component stores its characters.
TEST_F(ComponentsPageTest, StyledTextPastedInTheTextAreasIsStoredAsItsCharacters)
{
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    DescriptionContainerControl& d = *page->DescriptionContainer;
    const struct {
        QTextEdit* area;
        const char* column;
    } cases[] = {{d.DescriptionArea, "desc"}, {d.NotesArea, "note"}, {d.MaintenanceInfo, "pm_info"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_TRUE(testing_support::pasteBoldWord(c.area));
        ASSERT_EQ(page->NewButton->text(), RecordEditor::kSave);
        page->NewButton->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT \"%1\" FROM t_parts WHERE id = 10").arg(QLatin1String(c.column))).toString(),
                  QStringLiteral("Bold plain"));
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

// A delete whose read of the component shown next fails shows no component:
// the deleted one is gone from the file, and Delete then asks for a row.
TEST_F(ComponentsPageTest, ADeleteWhoseNextComponentCannotBeReadShowsNoComponent)
{
    auto page = open();
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_parts WHERE");
        fault.spareFirst(1);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        page->DeleteButton->click();
        settle();
        ASSERT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(listed(*page), QStringList{QStringLiteral("Roof Air")});
    EXPECT_EQ(page->LBPart->ListIndex(), -1);
    EXPECT_TRUE(page->DescriptionContainer->NameField->text().isEmpty());
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    page->DeleteButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(listed(*page), QStringList{QStringLiteral("Roof Air")});
}

// Cancel of a new component shows the chosen row again, and it cannot be
// read: the component stays new with its edits open, so Save adds it rather
// than looking for it as the component chosen.
TEST_F(ComponentsPageTest, ACancelledNewComponentWhoseRowCannotBeReadStaysNew)
{
    auto page = open();
    DescriptionContainerControl& d = *page->DescriptionContainer;
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
    page->NewButton->click();   // New
    retype(d.NameField, QStringLiteral("Hitch"));
    retype(d.ManufacturerCombo, QStringLiteral("Dometic"));
    retype(d.BrandNameField, QStringLiteral("Carefree"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_parts WHERE");
        page->DeleteButton->click();   // Cancel
        settle();
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(d.NameField->text(), QStringLiteral("Hitch"));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
    EXPECT_TRUE(page->Editor().NewFlag());
    page->NewButton->click();   // Save
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_parts WHERE name = 'Hitch' AND brand_name = 'Carefree'"))
                  .toInt64(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_parts WHERE id = 11 AND name = 'Roof Air'")).toInt64(), 1);
    EXPECT_EQ(count(QStringLiteral("t_parts")), 4);
}

// An added component that cannot be read back stays on show as the stored
// component it now is: at rest, its name fixed as stored, so the next save
// updates it and cannot be written over another component by a new name.
TEST_F(ComponentsPageTest, AnAddedComponentThatCannotBeReadBackIsShownAsStored)
{
    auto page = open();
    DescriptionContainerControl& d = *page->DescriptionContainer;
    page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Roof Air")));
    page->NewButton->click();   // New
    retype(d.NameField, QStringLiteral(" Hitch "));
    retype(d.ManufacturerCombo, QStringLiteral("Dometic"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_parts WHERE");
        page->NewButton->click();   // Save
        settle();
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(d.NameField->text(), QStringLiteral("Hitch"));
    EXPECT_FALSE(d.NameField->isEnabled());
    EXPECT_FALSE(page->Editor().NewFlag());
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
    EXPECT_EQ(page->LBPart->Cell(page->LBPart->ListIndex(), 1), QStringLiteral("Hitch"));

    retype(d.BrandNameField, QStringLiteral("Carefree"));
    page->NewButton->click();   // Save
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT brand_name FROM t_parts WHERE name = 'Hitch'")).toString(),
              QStringLiteral("Carefree"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_parts WHERE brand_name = 'Carefree'")).toInt64(), 1);
    EXPECT_EQ(count(QStringLiteral("t_parts")), 4);
}

// A form emptied with no component open (a new one cancelled with no row
// chosen, the last listed one deleted) takes a name, and Save adds what is
// typed there: a stored component's name typed there is refused as taken,
// never written over.
TEST_F(ComponentsPageTest, AFormEmptiedWithNoComponentOpenAddsWhatIsTypedThere)
{
    const struct {
        const char* how;
        const char* vehicle;
        bool cancelNew;
    } cases[] = {{"new cancelled with no row", "Bounder", true}, {"last listed deleted", "Jeep", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto page = open();
        DescriptionContainerControl& d = *page->DescriptionContainer;
        choose(*page, QLatin1String(c.vehicle));
        if (c.cancelNew) {
            page->NewButton->click();   // New
            retype(d.NameField, QStringLiteral("Step"));
            page->LBPart->SetListIndex(-1);
            settle();
            page->DeleteButton->click();   // Cancel
        } else {
            page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Winch")));
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            page->DeleteButton->click();   // Delete
            dialogs.verifyAllShown();
            ASSERT_EQ(page->LBPart->ListCount(), 0);
        }
        EXPECT_EQ(d.NameField->text(), QString());
        ASSERT_TRUE(d.NameField->isEnabled());
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);

        retype(d.NameField, QStringLiteral("Awning"));
        retype(d.ManufacturerCombo, QStringLiteral("Atwood"));
        retype(d.BrandNameField, QStringLiteral("Clobber"));
        dialogs.expect(QStringLiteral("A record with this name already exists."));
        page->NewButton->click();   // Save
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT brand_name FROM t_parts WHERE id = 10")).toString(), QString());
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);

        retype(d.NameField, QStringLiteral("Ladder"));
        page->NewButton->click();   // Save
        settle();
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_parts WHERE name = 'Ladder' AND brand_name = 'Clobber'"
                                        " AND vehicle = '") + QLatin1String(c.vehicle) + QStringLiteral("'"))
                      .toInt64(),
                  1);
        EXPECT_EQ(d.NameField->text(), QStringLiteral("Ladder"));
        EXPECT_FALSE(d.NameField->isEnabled());
        exec("DELETE FROM t_parts WHERE name = 'Ladder'");
        GlobalModule::BuildListPart();
    }
}

} // namespace

namespace {

// A vehicle deleted on the Vehicles page while a new component is typed:
// the vehicle New was pressed under, which the user cannot change for the
// component, gives way to the page's vehicle as it now stands. The save
// asked to add the deleted vehicle again ("You entered: 'Jeep'"), and every
// later save did so too.
TEST_F(ComponentsPageTest, ANewComponentsVehicleDeletedWhileItIsTypedGivesWayToThePagesVehicle)
{
    const struct {
        const char* name;
        const char* deleted;
        qint64 deletedId;
        const char* refusal;   // the first save's, or none
        const char* stored;   // the new component's vehicle
    } cases[] = {
        {"the vehicle New was pressed under", "Jeep", 2, "Vehicle blank, please correct", "Bounder"},
        {"another vehicle", "Bounder", 1, nullptr, "Jeep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM t_vehicle");
        exec("DELETE FROM t_parts WHERE name = 'Tank'");
        exec("INSERT INTO t_vehicle (id, name) VALUES (1, 'Bounder'), (2, 'Jeep')");
        GlobalModule::BuildListVehicle();
        pageHost().selectedId = 2;
        pageHost().selectedName = QStringLiteral("Jeep");
        GlobalModule::PartVehicle = QStringLiteral("Jeep");
        auto page = open();
        DescriptionContainerControl& d = *page->DescriptionContainer;
        page->NewButton->click();   // New
        retype(d.NameField, QStringLiteral("Tank"));
        retype(d.ManufacturerCombo, QStringLiteral("Dometic"));
        page->hide();
        const QString deleted = QLatin1String(c.deleted);
        dialogs.expect(deleted == QLatin1String("Jeep") ? "There is 1 Components record" : "There are 2 Components records");
        EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), deleted, QStringLiteral("Vehicle"), [&] {
            exec(QStringLiteral("DELETE FROM t_vehicle WHERE id = %1").arg(c.deletedId));
            GlobalModule::BuildListVehicle();
            return true;
        }));
        // The Vehicles page's delete refills every vehicle filter.
        page->RefreshFilterPopups();
        page->show();
        settle();
        dialogs.verifyAllShown();
        if (c.refusal) {
            dialogs.expect(QLatin1String(c.refusal));
            page->NewButton->click();   // Save
            settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(count(QStringLiteral("t_parts WHERE name = 'Tank'")), 0);
            choose(*page, QStringLiteral("Bounder"));
            settle();
        }
        ASSERT_EQ(d.NameField->text(), QStringLiteral("Tank"));
        page->NewButton->click();   // Save
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle) FROM t_parts WHERE name = 'Tank'")).toString(),
                  QLatin1String(c.stored));
        EXPECT_EQ(count(QStringLiteral("t_vehicle WHERE name = '%1'").arg(deleted)), 0);
    }
}

// A component an upgraded older file stores with an empty name (its blanks
// trimmed away) is chosen at the question before its row like any other.
TEST_F(ComponentsPageTest, AComponentStoredWithNoNameIsChosenAtTheQuestionLikeAnyOther)
{
    exec("INSERT INTO t_parts (id, name, vehicle, manf, brand_name) VALUES (13, '', 'Bounder', 'Dometic', 'Nameless')");
    auto page = open();
    DescriptionContainerControl& d = *page->DescriptionContainer;
    struct Case {
        const char* what;
        platform::Button answer;
        const char* awningBrand;   // as stored afterwards
    };
    const Case cases[] = {
        {"Save", platform::Button::Action, "Carefree"},
        {"Don't Save", platform::Button::Alternate, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("UPDATE t_parts SET brand_name = '' WHERE name = 'Awning'");
        page->LBPart->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
        settle();
        ASSERT_EQ(d.NameField->text(), QStringLiteral("Awning"));
        retype(d.BrandNameField, QStringLiteral("Carefree"));
        dialogs.expect(QStringLiteral("Do you want to save changes to Component Record?"), c.answer);
        const int nameless = rowOf(*page, QString());
        ASSERT_GE(nameless, 0);
        page->LBPart->SetListIndex(nameless);
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT brand_name FROM t_parts WHERE id = 10")).toString(),
                  QLatin1String(c.awningBrand));
        EXPECT_EQ(page->LBPart->ListIndex(), rowOf(*page, QString()));
        EXPECT_EQ(d.NameField->text(), QString());
        EXPECT_EQ(d.BrandNameField->text(), QStringLiteral("Nameless"));
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
        EXPECT_FALSE(page->Editor().HasUnsavedEdits());
    }
}

} // namespace

// Each tab's pane stands at its frame on the page, wherever the style puts
// the tab page, and its controls at theirs in it: lists grow with the page,
// the picture with both sides, the tools and buttons keep to the bottom.
TEST_F(ComponentsPageTest, TabControlsStandAtTheirFramesOnThePage)
{
    auto page = open();
    ComponentsContainerControl& p = *page;
    PictureGallery& g = *p.Gallery;
    DescriptionContainerControl& d = *p.DescriptionContainer;
    enum Follow { Fixed, Taller, Stretch, Down };
    const struct {
        const char* name;
        QWidget* control;
        int tab;
        QRect frame;
        Follow follow;
    } cases[] = {
        {"name", d.NameField, 0, QRect(362, 146, 260, 22), Fixed},
        {"requires PM box", d.GroupBox1, 0, QRect(362, 398, 300, 181), Down},
        {"service log", p.ServiceContainer->LBPartServ, 1, QRect(362, 130, 698, 417), Stretch},
        {"service count", p.ServiceContainer->NumberOfServicesLabel, 1, QRect(362, 559, 484, 20), Down},
        {"documents", p.DocumentContainer->DocumentList, 2, QRect(362, 130, 698, 449), Stretch},
        {"picture list", g.lbImage, 3, QRect(362, 130, 333, 386), Taller},
        {"picture", g.iwImage, 3, QRect(707, 130, 353, 449), Stretch},
        {"add picture", g.bbImageAdd, 3, QRect(362, 516, 30, 24), Down},
        {"flip picture", g.bbFlip, 3, QRect(542, 516, 30, 24), Down},
        {"print picture", g.bbPrint, 3, QRect(572, 516, 30, 24), Down},
        {"picture Cancel", g.pbImageNCancel, 3, QRect(523, 559, 80, 20), Down},
        {"picture OK", g.pbImageNChange, 3, QRect(615, 559, 80, 20), Down},
    };
    p.show();
    for (const QSize size : {QSize(1100, 646), QSize(1150, 596), QSize(1366, 690)}) {
        p.resize(size);
        const int dw = size.width() - 1100, dh = size.height() - 646;
        for (const auto& c : cases) {
            p.PartPanel->setCurrentIndex(c.tab);
            settle();
            QRect want = c.frame;
            if (c.follow == Down)
                want.translate(0, dh);
            else if (c.follow != Fixed)
                want.adjust(0, 0, c.follow == Stretch ? dw : 0, dh);
            EXPECT_EQ(QRect(c.control->mapTo(&p, QPoint(0, 0)), c.control->size()), want)
                << c.name << " at " << size.width() << "x" << size.height();
        }
    }
}
