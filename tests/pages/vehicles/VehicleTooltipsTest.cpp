/*
 * Checks the help texts HelpTagSet puts on the widgets of the vehicle form. The tests set
 * GlobalModule::PrefToolTip, open a page and call HelpTagSet themselves; a later change of the
 * preference or of a button's caption shows after another call. The preference is program-wide, so
 * each test sets it before opening its page.
 */
#include "VehiclePageSupport.h"

#include "data/GlobalModule.h"
#include "shared/QOJcvsPhoto.h"

#include <QTextEdit>

namespace {

using namespace vehicles_test;

class VehicleTooltipsTest : public PageFixture {
protected:
    std::unique_ptr<VehicleContainerControl> open() { return openPage<VehicleContainerControl>(Pages::Vehicles); }
};

TEST_F(VehicleTooltipsTest, OnTheFieldsSayWhatTheyHold)
{
    GlobalModule::PrefToolTip = true;
    auto page = open();
    page->HelpTagSet();
    EXPECT_EQ(page->fldVehyear->toolTip(), QStringLiteral("\nYear of vehicle."));
    // Compared line by line: the text opens with a line break, which gives the empty first entry.
    EXPECT_EQ(page->fldVehName->toolTip().split(QLatin1Char('\n')),
              (QStringList{"", "Short name of vehicle.", "Must be unique.", "", "WARNING",
                           "Can not be changed. This field is used as a relationship-key. Make sure it correct before "
                           "saving."}));
    EXPECT_EQ(page->fldvehometer->toolTip(), QStringLiteral("\nVehicle's odometer reading.\n\nThis informatio is also "
                                                            "update by Vehicle Fuel entry."));
    EXPECT_EQ(page->MainListBox->toolTip(), QStringLiteral("\nData from highlighted row is shown below."));
    EXPECT_EQ(page->fldVehERS->toolTip(), QStringLiteral("\nEmergency Road Service Insurance."));
    EXPECT_EQ(page->fldVehExWar->toolTip(), QStringLiteral("\nExtended warante Insurance."));
    // These four carry no help text even with the preference on.
    for (QWidget* w : std::initializer_list<QWidget*>{page->fldMed, page->ftcIns, page->cbERSAg, page->ftcMedAst})
        EXPECT_TRUE(w->toolTip().isEmpty()) << w->objectName().toStdString();
    EXPECT_EQ(page->SaveButton->toolTip(),
              QStringLiteral("Clears data for keying data for new record, changss the 'Delete' button to 'Cancel'."));
    EXPECT_EQ(page->btnVehDel->toolTip(), QStringLiteral("Delete displayed record."));

    // The buttons' tooltips follow their captions of the moment.
    page->SaveButton->setText(QStringLiteral("Save"));
    page->btnVehDel->setText(QStringLiteral("Cancel"));
    // HelpTagSet chooses the buttons' texts by their captions at the time of the call, so it has
    // to run again after setText.
    page->HelpTagSet();
    EXPECT_EQ(page->SaveButton->toolTip(), QStringLiteral("Save changes made to record."));
    EXPECT_EQ(page->btnVehDel->toolTip(), QStringLiteral("Cancel entering new record."));
}

TEST_F(VehicleTooltipsTest, OffTheyAreAllEmpty)
{
    // On first, so that the second call has texts to take away; a page that started without them
    // would pass for nothing.
    GlobalModule::PrefToolTip = true;
    auto page = open();
    page->HelpTagSet();
    GlobalModule::PrefToolTip = false;
    page->HelpTagSet();
    for (QWidget* w : std::initializer_list<QWidget*>{page->MainListBox, page->fldVehName, page->PhotoCanvas,
                                                      page->cbovehmake, page->ftcMedAst, page->SaveButton,
                                                      page->btnVehDel})
        EXPECT_TRUE(w->toolTip().isEmpty()) << w->objectName().toStdString();
}

} // namespace
