// Every page's help tags: a few controls of each page show their words with
// the preference on, and none with it off.

#include "PageFixture.h"

#include "data/GlobalModule.h"
#include "pages/PageTable.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/enhancements/EnhancementsContainerControl.h"
#include "pages/fuel/FuelContainerControl.h"
#include "pages/inventory/InventoryContainerControl.h"
#include "pages/lpgas/LPFuelContainerControl.h"
#include "pages/notes/NoteContainerControl.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/tires/TireContainerControl.h"
#include "pages/todo/ToDoContainerControl.h"
#include "pages/trips/TripLogContainerControl.h"
#include "pages/vehicles/VehicleContainerControl.h"
#include "pages/vendors/VendorContainerControl.h"
#include "pages/weight/WeightContainerControl.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testing_support::PageFixture;

// Compares the tooltips of chosen controls with a table of expected texts, page by page. The
// single test goes through the table twice per page, with GlobalModule::PrefToolTip on and then
// off; each pass opens a new page, has it set its tags and looks the controls up by object name.
// The preference is global, so it must be set before the page is opened and is put back to off
// after the test. Texts are compared whole, so blanks, line breaks and spelling all count.
struct Tag {
    const char* control;   // its object name, after the name of a panel holding it where two share a name
    // The tooltip expected with the preference on; with it off the same control must have an empty
    // one.
    QString text;
};

struct PageTags {
    // Used just to label failures; the page itself is chosen by the type and index given to
    // opener.
    const char* page;
    // Opens the page and sets its tags as a change of the preference does.
    std::function<std::unique_ptr<QWidget>(PageFixture&)> open;
    std::vector<Tag> tags;
};

class HelpTagsTest : public PageFixture {
protected:
    void TearDown() override
    {
        // The last pass leaves the preference off, but a failed ASSERT leaves the test early,
        // perhaps with it still on, and later tests in the same process would then see it.
        GlobalModule::PrefToolTip = false;
        PageFixture::TearDown();
    }

    // Binds a page's type and index into a function of one common signature, so that pages of
    // unrelated classes fit in one table. Nothing is opened until that function is called, and the
    // caller then owns the page.
    template <class Page>
    static std::function<std::unique_ptr<QWidget>(PageFixture&)> opener(int index)
    {
        // The index is captured by value because the function is kept in the table long after this
        // call has returned.
        return [index](PageFixture& f) -> std::unique_ptr<QWidget> {
            // The downcast holds because the test passes itself as the fixture; calling this with
            // another kind of PageFixture would be undefined.
            std::unique_ptr<Page> page = static_cast<HelpTagsTest&>(f).openPage<Page>(index);
            // This must happen while the page still has its own type: once returned it is a plain
            // QWidget, which has no HelpTagSet.
            page->HelpTagSet();
            return page;
        };
    }

    // Follows a path of object names, each looked for at any depth below the widget found before
    // it. "ccFuel_Data1/LBFuel" first finds the panel ccFuel_Data1, then LBFuel inside it; a path
    // without a slash takes one step. A name that is not found gives null, which is carried
    // through the remaining steps to the caller.
    static QWidget* control(QWidget* page, const QString& path)
    {
        QWidget* w = page;
        for (const QString& name : path.split(QLatin1Char('/'))) {
            w = w ? w->findChild<QWidget*>(name) : nullptr;
        }
        return w;
    }
};

TEST_F(HelpTagsTest, EveryPageShowsItsTagsOnlyWhileThePreferenceIsOn)
{
    // Many tags start with a line break and others do not, so each row states which it expects.
    // For TFTireBrand and tffueltotgal the break is the whole tag, which still differs from the
    // empty text expected with the preference off.
    const QString nl = QStringLiteral("\n");
    // Campgrounds shows why paths are needed: tfArrivalDate exists in both ccCGResv1 and ccCGHist1
    // with different tags, and the bare name could find either one.
    const std::vector<PageTags> pages = {
        {"Vendors", opener<VendorContainerControl>(Pages::Vendors),
         {{"VendorsListbox", nl + "Data from highlighted row is shown below."},
          {"FldVenName", nl + "Vendor name.\nMust be unique.\n\nWARNING\nCan not be changed. This field is used as a "
                              "relationship-key. Make sure it correct before saving."},
          {"FldVenZIP", nl + "Postal code"},
          {"FldVenurl", nl + "Click while Shift Kee depressed  to open url in your web browser."},
          {"BtnVenSave", nl + "Clears fields to prepare for new data."},
          {"BtnVenDel", nl + "Delete displayed record."}}},
        {"Trip Log", opener<TripLogContainerControl>(Pages::TripLog),
         {{"LBTrip", nl + "Data from highlighted row is shown below."},
          {"FTTripstattime", nl + "Time started trip.\n\nTime must have colon, ':' between hour and minute. May have "
                                  "'am' or 'pm' or '24 hour' military-time."},
          {"putripveh", nl + "Pirmary vehicle.\nIf the vehicle you want is not in the list go to the vehicle panel "
                             "and create record for vehicle."},
          {"bbStopMinus", "Delete selected  row from the Stop Listbox"},
          {"BtnTripSave", "Clears data for keying data for new record, changss the 'Delete' button to 'Cancel'."}}},
        {"Tires", opener<TireContainerControl>(Pages::Tires),
         {{"PUTirepos", nl + "Position tire is mounted.\n\nMenu option may be modified, see Options/Preference."},
          {"TFTireBrand", nl},
          {"TFTirePSI", nl + "PSI you want for this tire."},
          {"BtntireSave", nl + "Clears fields to prepare for new data."}}},
        {"Fuel", opener<FuelContainerControl>(Pages::Fuel),
         {{"ccFuel_Data1/LBFuel", nl + "Data from highlighted row is shown below."},
          {"ccFuel_Data1/tffueltotgal", nl},
          {"ccFuel_Data1/TFfuelcost", nl + "Cost for this fuel purchase."},
          {"ccFuel_Data1/pufuelveh", nl + "Vehicle fuel purchased for.\nIf the vehicle you want is not in the list go "
                                          "to the vehicle panel and create record for vehicle."},
          {"ccFuel_Data1/fldfuerec", "Number of Vehicle Fuel Records"},
          {"ccFuel_Data1/SaveButton", "Clears data for keying data for new record."},
          {"ccFuel_Data1/BtnFuelDel", "Delete displayed record."},
          {"lbFuelSum", "Vehicle Fuel Summary"},
          {"pbChPrice", "Show Bar Chart for Price"}}},
        {"Inventory", opener<InventoryContainerControl>(Pages::Inventory),
         {{"InventoryListBox", nl + "Data from highlighted row is shown to the right."},
          {"NewButton", nl + "Clears fields to prepare for new data."},
          {"MakeField", "Who made it."},
          {"LocationPopup", "Choose where item is located."}}},
        {"Service", opener<ServiceContainerControl>(Pages::Service),
         {{"FldServCost_labor", "Enter Labor service cost."},
          {"btnServSave", "Clears data for keying data for new record."},
          {"CboServPart", nl + "Component name.\nIf the component you want is not in the list go to the component "
                               "panel and create record for component."},
          {"FlSvPMI_PMDue1", nl + "PM Information from Service: \n\nPM required, Yes or No"},
          {"FldServRec", nl + "Number of Service records."}}},
        {"Campgrounds", opener<CampgroundContainerControl>(Pages::Campgrounds),
         {{"tfCGCity", nl + "Optional"},
          {"PU_States", nl + "Menu to select which campgrounds are displayed."},
          {"ccCGBuz1/pumTags", nl + "Select a tag to add to selected  business."},
          {"ccCGBuz1/tfFind", nl + "Tag search for"},
          {"ccCGBuz1/lbList", nl + "Restaurants/Business in selected campground area."},
          {"ccCGResv1/tfArrivalDate", nl + "Enter Date"},
          {"ccCGResv1/tfCost", nl + "Optional"},
          {"ccCGResv1/pbTrans2Hist", nl + "Tap to transfer this data to history."},
          {"ccCGResv1/pbResDel", nl + "Tape to delete"},
          {"ccCGHist1/tfArrivalDate", nl + "Enter data."},
          {"ccCGHist1/pumWether", nl + "Optional"},
          {"ccCGHist1/lbLHist", nl + "List of visit to selected campground."}}},
        {"LP Gas", opener<LPFuelContainerControl>(Pages::LPGas),
         {{"LBLP", nl + "Data from highlighted row is shown below."},
          {"tfLPpergal", nl + "Cost per unit. Fill in automatically."}}},
        {"Enhancements", opener<EnhancementsContainerControl>(Pages::Enhancements),
         {{"LBEnhList", nl + "List of Enhancements records."},
          {"bbIDCostAdd", "Used to start entering Indirect Cost into row."},
          {"LBEnhSum", "List of Enhacements."}}},
        {"To-do", opener<ToDoContainerControl>(Pages::ToDoList),
         {{"lbTask", nl + "List of Task."}, {"PBdelete", "Click to delete ToDo record"}}},
        {"Vehicles", opener<VehicleContainerControl>(Pages::Vehicles),
         {{"fldVehyear", nl + "Year of vehicle."}, {"btnVehDel", "Delete displayed record."}}},
        {"Notes", opener<NoteContainerControl>(Pages::Notes),
         {{"TitleField", "Unique title, used as data base key."}}},
        {"Weight", opener<WeightContainerControl>(Pages::Weight),
         {{"ccMH1/tfMHfrontcurb", "Enter weight for front curb wheel."}, {"ccFYR1/gbFuel", "Pick type of fuel."}}},
    };
    for (const PageTags& p : pages) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(p.page) + (on ? ", preference on" : ", preference off"));
            // Set before the page is opened, since p.open also sets the tags and would otherwise
            // work from the previous pass's value.
            GlobalModule::PrefToolTip = on;
            // The page is destroyed at the end of each pass, so the pass with the preference off
            // starts from a new page and not from one whose tags were set earlier.
            const std::unique_ptr<QWidget> page = p.open(*this);
            for (const Tag& tag : p.tags) {
                QWidget* w = control(page.get(), QString::fromLatin1(tag.control));
                // An ASSERT because the next line dereferences w. It ends the whole test, so the
                // pages after a missing control are not checked in that run, while a wrong text
                // below lets the loop go on.
                ASSERT_NE(w, nullptr) << tag.control;
                EXPECT_EQ(w->toolTip(), on ? tag.text : QString()) << tag.control;
            }
        }
    }
}

} // namespace
