/*
 * Drives the Vehicles page through its own widgets and checks both what the form shows and what
 * the tables hold. In a typical test SQL puts rows in, open() builds a page that reads them,
 * retype() and button clicks edit it, and stored(), scalar() or count() read the result past the
 * page. The fixture's dialogs and modals stand in for the user, so an answer has to be lined up
 * before the click that needs it. A StatementFault makes matching statements fail while it lives,
 * which is why it sits in a block round the action tested. The GlobalModule lists, counts and
 * currency symbol are shared by the whole program, so tests that depend on them set them up or put
 * them back.
 */
#include "CostBlockChart.h"
#include "RefusedWrites.h"
#include "StatementCounter.h"
#include "StatementFault.h"
#include "VehiclePageSupport.h"

#include "data/CsvExport.h"
#include "data/DependentDeletes.h"
#include "data/PictureText.h"
#include "data/PrefStore.h"
#include "data/VehicleRecords.h"
#include "data/records/t_vehicle.h"
#include "pages/VendorQuickAdd.h"
#include "pages/vehicles/NoteWindow.h"
#include "platform/NumberFormat.h"
#include "platform/Rtf.h"
#include "shared/CalendarWindow.h"
#include "shared/CostContainerControl.h"
#include "shared/QOJcvsPhoto.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDataStream>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>

#include <optional>

using namespace testing_support;
using vehicles_test::retype;

namespace {

// Holds one page at a time on top of the fixture's database. The rows outlive the page within a
// test, so a loop can empty the tables, insert new rows and open a fresh page for its next case.
class VehiclesPageTest : public PageFixture {
protected:
    // Ford and Winnebago are the makers startNew types, so an ordinary save raises no vendor
    // question. Three vendors and the empty row also make up the four rows a vendor box starts
    // with, a number later checks rest on.
    void SetUp() override
    {
        PageFixture::SetUp();
        testing_support::storeVendors({QStringLiteral("Ford"), QStringLiteral("Winnebago"),
                                          QStringLiteral("Camping World")});
    }

    // The new page is built before the assignment destroys the old one, so for a moment both
    // exist. Loops that change the tables between cases call page.reset() first, to have no old
    // page about while the rows change.
    void open() { page = openPage<VehicleContainerControl>(Pages::Vehicles); }

    // New, then the fields every vehicle needs.
    void startNew(const QString& name)
    {
        // One button serves as New and Save, and its caption tells which. Pressing it while it
        // reads Save would store whatever the form holds, so a form that is not at rest is
        // cancelled before New is pressed.
        if (page->SaveButton->text() != RecordEditor::kNew)
            page->btnVehDel->click();   // Cancel whatever was there
        page->SaveButton->click();
        retype(page->fldVehName, name);
        retype(page->cbovehmake, QStringLiteral("Winnebago"));
        retype(page->cbovehcmake, QStringLiteral("Ford"));
    }

    // Presses the same button as New does. It saves when something on the form has been edited; at
    // rest, with the caption at New, the click would start an empty record instead.
    void save() { page->SaveButton->click(); }

    // The caption back at New is the sign that the save went through, since a refused save leaves
    // it at Save. An ASSERT in a helper leaves the helper and not the calling test, so the test
    // runs on after a failure here.
    void addVehicle(const QString& name)
    {
        startNew(name);
        save();
        ASSERT_EQ(page->SaveButton->text(), RecordEditor::kNew) << name.toStdString();
    }

    // Gives the first row whose name cell is exactly the one asked for, or -1. Letter case and
    // blanks count: "Bus", "BUS" and " Bus" are three different rows.
    int rowOf(const QString& name)
    {
        for (int r = 0; r < page->MainListBox->ListCount(); ++r)
            if (page->MainListBox->Cell(r, 0) == name)
                return r;
        return -1;
    }

    // Choosing a row loads its vehicle into the form. With unsaved edits the page asks about them
    // first, so a test that selects with edits pending has to line up the answer beforehand. A
    // missing row fails the test and leaves the form as it was.
    void select(const QString& name)
    {
        const int row = rowOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        page->MainListBox->SetListIndex(row);
    }

    // Reads the table itself, so it shows what was stored whatever the form says. The name is
    // bound, not pasted into the SQL, so names with quotes work; a name that is not stored gives
    // nullptr, which callers check before using the fields.
    std::shared_ptr<Data::t_vehicle> stored(const QString& name)
    {
        const auto found = Data::t_vehicle::List(QStringLiteral("name = ?"), QString(), {name});
        return found.empty() ? nullptr : found.front();
    }

    // Writes the row past the page, so nothing is trimmed or checked and the name may carry blanks
    // a save of a new vehicle would remove. Maker and chassis maker are filled because a save
    // refuses them blank. A page already open does not learn of the row until it fills its list
    // again.
    void insertVehicle(const QString& name, qint64 odometer = 0)
    {
        auto st = Data::MainDB->prepare(
            QStringLiteral("INSERT INTO t_vehicle (name, make, chassis_mf, cur_ometer) VALUES (?, 'Winnebago', 'Ford', ?)"));
        st->bindText(0, name);
        st->bindInt64(1, odometer);
        st->execute();
        ASSERT_FALSE(Data::MainDB->error());
    }

    std::unique_ptr<VehicleContainerControl> page;
};

TEST_F(VehiclesPageTest, AKeyedVehicleIsStoredTrimmedWithEveryPanelAndListed)
{
    open();
    EXPECT_FALSE(page->fldVehName->isReadOnly());   // no vehicle yet
    startNew(QStringLiteral("  Big Rig  "));
    retype(page->fldVehyear, QStringLiteral("2019"));
    retype(page->fldVehModel, QStringLiteral(" Vista "));
    // The fraction is cut off and not rounded: "12,345.9" is stored as 12345, where rounding would
    // give 12346.
    retype(page->fldvehometer, QStringLiteral("12,345.9"));
    // Stored as a bare number: the symbol, the comma and the closing zero go, so "$1,234.50"
    // becomes "1234.5". The form puts them back when it shows the vehicle again.
    retype(page->fldvehPurPrice, QStringLiteral("$1,234.50"));
    retype(page->fldvehownerState, QStringLiteral("OR"));
    // An agent who is no vendor is stored as typed and no question is lined up for it, whereas an
    // unknown maker is offered to the vendor table first.
    retype(page->cbInsAg, QStringLiteral("Some Agent"));
    // Braces are markup in RTF and the accented letter is outside ASCII, so both have to be
    // escaped on the way into ins_note and read back as the same characters.
    page->ftcIns->setPlainText(QStringLiteral("Line one\nLine {two} é"));
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::red);
    page->PhotoCanvas->setBackdrop(photo);
    save();

    // Looked up by the trimmed name: a new vehicle typed as "  Big Rig  " is stored without the
    // blanks round it.
    const auto v = stored(QStringLiteral("Big Rig"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->syear, QStringLiteral("2019"));
    EXPECT_EQ(v->smodel, QStringLiteral("Vista"));
    EXPECT_EQ(v->smake, QStringLiteral("Winnebago"));
    EXPECT_EQ(v->icur_ometer, 12345);
    EXPECT_EQ(v->spurchase_price, QStringLiteral("1234.5"));
    EXPECT_EQ(v->sowner_state, QStringLiteral("OR"));
    EXPECT_EQ(v->sins_ag, QStringLiteral("Some Agent"));
    EXPECT_TRUE(platform::IsRtf(v->sins_note));
    EXPECT_EQ(platform::RtfToPlainText(v->sins_note), QStringLiteral("Line one\nLine {two} é"));
    EXPECT_EQ(GlobalModule::StringToPicture(v->spic).size(), QSize(40, 30));
    EXPECT_EQ(v->sversion, QStringLiteral("277"));

    ASSERT_EQ(page->MainListBox->ListCount(), 1);
    EXPECT_EQ(page->MainListBox->Cell(0, 0), QStringLiteral("Big Rig"));
    // The new row shows the reading as typed until the list is filled again.
    EXPECT_EQ(page->MainListBox->Cell(0, 5), QStringLiteral("12,345.9"));
    EXPECT_EQ(GlobalModule::VehicleList, QStringList{QStringLiteral("Big Rig")});
    EXPECT_EQ(GlobalModule::NumOfVehicleRecords, 1);
    // Shown again as stored; the name stays editable.
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Big Rig"));
    EXPECT_FALSE(page->fldVehName->isReadOnly());
    EXPECT_EQ(page->fldvehPurPrice->text(), QStringLiteral("$1,234.50"));
    // The price is hidden although its text is filled in, because a vehicle that is loaded starts
    // with the price covered.
    EXPECT_TRUE(page->fldvehPurPrice->isHidden());
    EXPECT_EQ(page->ftcIns->toPlainText(), QStringLiteral("Line one\nLine {two} é"));
    EXPECT_EQ(host.vehiclePopupRefreshes, 1);
    EXPECT_EQ(host.filterRefreshes, 2);   // after New and after Save
}

// Cancel lists the vehicles again in name order: the Name heading is marked,
// whatever heading the user sorted by before.
TEST_F(VehiclesPageTest, CancelListsTheVehiclesUnderTheNameHeadingAgain)
{
    // The makers run against the names: Fleetwood, Keystone, Zephyr puts the vehicles in the order
    // Bounder, Cougar, Alpenlite. An order by maker can therefore not be mistaken for one by name.
    exec("INSERT INTO t_vehicle (name, make) VALUES ('Alpenlite', 'Zephyr'), ('Bounder', 'Fleetwood'),"
         " ('Cougar', 'Keystone')");
    const QStringList byName{"Alpenlite", "Bounder", "Cougar"};
    struct Case {
        const char* name;
        int heading;
        QStringList sorted;
    };
    const Case cases[] = {
        {"Make", 2, {"Bounder", "Cougar", "Alpenlite"}},
        {"Name, now descending", 0, {"Cougar", "Bounder", "Alpenlite"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        const auto names = [this] {
            QStringList out;
            for (int r = 0; r < page->MainListBox->ListCount(); ++r)
                out << page->MainListBox->Cell(r, 0);
            return out;
        };
        // The signal is sent by hand in place of a mouse click on the heading. In the second case
        // the list is already sorted by name when it opens, so one click on that heading turns it
        // round to Cougar, Bounder, Alpenlite.
        page->MainListBox->header()->sectionClicked(c.heading);
        ASSERT_EQ(names(), c.sorted);
        page->SaveButton->click();   // New
        page->btnVehDel->click();    // Cancel
        // The rows and the mark are checked separately, since rows in name order could still stand
        // under a heading that claims another order.
        EXPECT_EQ(names(), byName);
        EXPECT_EQ(page->MainListBox->SortedColumn(), 0);
        EXPECT_EQ(page->MainListBox->ColumnSortDirection(0), platform::ListBox::Ascending);
    }
}

TEST_F(VehiclesPageTest, EachRefusalShowsItsMessageAndWritesNothing)
{
    // The stored vehicle serves twice: its name is the one already taken, and the count of one
    // shows that no refused vehicle was added.
    insertVehicle(QStringLiteral("Taken"));
    open();
    struct Case {
        const char* what;
        std::function<void(VehicleContainerControl&)> spoil;
        QString message;
    };
    // Each case spoils an otherwise complete new vehicle in one respect, so the message can be
    // traced to it. For the reading, 100,000,000 has nine digits where eight are the most, and in
    // "12,50" the comma does not part off three digits. " Taken " shows that a name is compared
    // without the blanks round it.
    const Case cases[] = {
        {"blank name", [](auto& p) { retype(p.fldVehName, QStringLiteral("   ")); },
         QStringLiteral("Vehicle must have a name, please correct.")},
        {"name taken", [](auto& p) { retype(p.fldVehName, QStringLiteral(" Taken ")); },
         QStringLiteral("Duplicate\n\nA record with this name already exists.")},
        {"odometer not a number", [](auto& p) { retype(p.fldvehometer, QStringLiteral("about 5000")); },
         QStringLiteral("Odometer reading must be a number, please correct.")},
        {"odometer of 23 digits", [](auto& p) { retype(p.fldvehometer, QStringLiteral("12345678901234567890123")); },
         QStringLiteral("Odometer reading must be a number, please correct.")},
        {"odometer past eight digits", [](auto& p) { retype(p.fldvehometer, QStringLiteral("100,000,000")); },
         QStringLiteral("Odometer reading must be a number, please correct.")},
        {"odometer grouped wrong", [](auto& p) { retype(p.fldvehometer, QStringLiteral("12,50")); },
         QStringLiteral("Odometer reading must be a number, please correct.")},
        {"price not a number", [](auto& p) { retype(p.fldvehPurPrice, QStringLiteral("12x")); },
         QStringLiteral("Purchase Price must be a number, please correct.")},
        {"price read as another number", [](auto& p) { retype(p.fldvehPurPrice, QStringLiteral("1.2.3")); },
         QStringLiteral("Purchase Price must be a number, please correct.")},
        {"price too large", [](auto& p) { retype(p.fldvehPurPrice, QStringLiteral("99999999999999999999")); },
         QStringLiteral("Purchase Price must be a number, please correct.")},
        {"make blank", [](auto& p) {
             // Both makers are emptied and the message names the vehicle's make: that check comes
             // before the one for the chassis.
             retype(p.cbovehmake, QString());
             retype(p.cbovehcmake, QString());
         },
         QStringLiteral("Vehicle Make blank, please correct")},
        {"chassis make blank", [](auto& p) { retype(p.cbovehcmake, QStringLiteral("  ")); },
         QStringLiteral("Chassis Make blank, please correct")},
    };
    for (const Case& c : cases) {
        // A refused vehicle stays on the form as a new one, so startNew cancels the previous case
        // before it begins this one.
        startNew(QStringLiteral("Fresh"));
        c.spoil(*page);
        const QString typedName = page->fldVehName->text();
        // shown() keeps the dialogs of earlier cases, so the count before the save is the base.
        // One more afterwards means a single refusal, without a second message behind it.
        const int before = int(dialogs.shown().size());
        dialogs.expect(c.message);
        save();
        ASSERT_EQ(int(dialogs.shown().size()), before + 1) << c.what;
        EXPECT_EQ(dialogs.shown().back().text, c.message) << c.what;
        EXPECT_EQ(count(QStringLiteral("t_vehicle")), 1) << c.what;
        // A refused save leaves the same unsaved new vehicle on the form, its name still with the
        // blanks typed, so the user can correct the one field and save again.
        EXPECT_TRUE(page->Editor().NewFlag()) << c.what;
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave) << c.what;
        EXPECT_EQ(page->fldVehName->text(), typedName) << c.what;
    }
}

// Records name a vehicle stored with blanks round its name by the trimmed
// name the pick lists offer: a new vehicle, or a rename, may not take that
// name from it. The vehicle itself may drop its blanks; another letter case
// is another vehicle.
TEST_F(VehiclesPageTest, NoVehicleMayTakeTheTrimmedNameOfOneStoredWithBlanksRoundIt)
{
    const struct {
        const char* how;
        const char* renamed;   // nullptr: a new vehicle; empty: one added from another page
        const char* name;
        bool refused;
    } cases[] = {
        {"added", nullptr, "Bus", true},
        {"added with blanks", nullptr, " Bus  ", true},
        {"added in another letter case", nullptr, "BUS", false},
        {"another renamed to it", "Car", "Bus", true},
        {"another renamed to it with other blanks", "Car", "Bus ", true},
        {"the vehicle itself renamed to it", " Bus", "Bus", false},
        {"added from another page", "", "Bus", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The cases start from the same two rows. " Bus" has to be inserted by SQL, as the page
        // would store a new vehicle without its leading blank.
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        insertVehicle(QStringLiteral(" Bus"));
        insertVehicle(QStringLiteral("Car"));
        open();
        // An empty string marks the add from another page and nullptr a new vehicle typed on this
        // one. The pointer is tested before its first character is read.
        const bool quickAdd = c.renamed && !*c.renamed;
        if (quickAdd) {
            dialogs.expect(QStringLiteral("Duplicate\n\nA record with this name already exists."));
            EXPECT_FALSE(page->VehicleAddOther(QLatin1String(c.name)));
            dialogs.verifyAllShown();
            EXPECT_EQ(count(QStringLiteral("t_vehicle")), 2);
            page.reset();
            continue;
        }
        if (c.renamed) {
            select(QLatin1String(c.renamed));
            retype(page->fldVehName, QLatin1String(c.name));
        } else {
            startNew(QLatin1String(c.name));
        }
        if (c.refused)
            dialogs.expect(QStringLiteral("A record with this name already exists."));
        save();
        dialogs.verifyAllShown();
        // A refusal leaves the edits open under Save; a save that went through puts the button
        // back at New.
        EXPECT_EQ(page->SaveButton->text(), c.refused ? RecordEditor::kSave : RecordEditor::kNew);
        // Counts the names that trim to "Bus", with letter case counting. A refusal leaves " Bus"
        // alone, so one; the added "BUS" does not match, so one; and " Bus" renamed to "Bus" is
        // still the same row, so one. Two would mean another vehicle had taken the name, which no
        // case here expects.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vehicle WHERE trim(name) = 'Bus'")).toInt64(),
                  c.refused || !c.renamed || QLatin1String(c.renamed) == QLatin1String(" Bus") ? 1 : 2);
        // Two vehicles are there to begin with. A refusal or a rename leaves two, and the accepted
        // "BUS" makes three.
        EXPECT_EQ(count(QStringLiteral("t_vehicle")), c.refused || c.renamed ? 2 : 3);
        page.reset();
    }
}

TEST_F(VehiclesPageTest, APriceKeptAsTypedByAnOldVersionIsShownAndNeverSavedAsZero)
{
    insertVehicle(QStringLiteral("Alpha"));
    exec(QStringLiteral("UPDATE t_vehicle SET purchase_price = '$35,000'"));
    open();
    // A stored text that can be read as an amount is shown as one: '$35,000' becomes "$35,000.00".
    // A text that cannot, such as 'about 35k' below, is shown as it stands.
    EXPECT_EQ(page->fldvehPurPrice->text(), QStringLiteral("$35,000.00"));

    exec(QStringLiteral("UPDATE t_vehicle SET purchase_price = 'about 35k'"));
    // The table is changed behind the open page, so a new page is opened to read it.
    open();
    EXPECT_EQ(page->fldvehPurPrice->text(), QStringLiteral("about 35k"));
    // Left as shown, it is kept as stored and the edit of another field saves.
    retype(page->fldVehModel, QStringLiteral("Vista"));
    save();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->spurchase_price, QStringLiteral("about 35k"));
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->smodel, QStringLiteral("Vista"));
    // Typed over, it must be an amount.
    retype(page->fldvehPurPrice, QStringLiteral("about 36k"));
    // The field now differs from what was loaded, so the amount check applies to it and the whole
    // save is refused. The stored price keeps its earlier text.
    dialogs.expect(QStringLiteral("Purchase Price must be a number, please correct."));
    save();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->spurchase_price, QStringLiteral("about 35k"));
}

TEST_F(VehiclesPageTest, AStoredPriceWithDollarPoundOrEuroShowsInTheChosenSymbol)
{
    insertVehicle(QStringLiteral("Alpha"));
    // Sets the program-wide currency symbol for as long as the object lives. The destructor puts
    // the dollar sign back even when a failed ASSERT leaves the test early, so later tests do not
    // format their prices in euros. SetCurrencySymbol has to follow each change of the preference
    // for it to take effect.
    struct Symbol {
        explicit Symbol(const QString& s)
        {
            GlobalModule::prefcurrencysysmbol = s;
            GlobalModule::SetCurrencySymbol();
        }
        ~Symbol()
        {
            GlobalModule::prefcurrencysysmbol = QStringLiteral("$");
            GlobalModule::SetCurrencySymbol();
        }
    } euro(QStringLiteral("\u20ac"));
    struct Case {
        const char* stored;
        const char* shown;
    };
    // The symbol is exchanged and the amount is not converted: 12.5 stored with a pound sign shows
    // as 12.50 with a euro sign. A text that is no amount gets no symbol at all.
    const Case cases[] = {
        {"$35,000", "\u20ac35,000.00"},
        {"\u00a312.5", "\u20ac12.50"},
        {"\u20ac7", "\u20ac7.00"},
        {"125", "\u20ac125.00"},
        {"about 35k", "about 35k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto st = Data::MainDB->prepare(QStringLiteral("UPDATE t_vehicle SET purchase_price = ?"));
        st->bindText(0, QString::fromUtf8(c.stored));
        st->execute();
        open();
        EXPECT_EQ(page->fldvehPurPrice->text(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(page->fldvehPurPrice->isHidden());
        // Showing a price in another form than the stored one must not count as an edit, so the
        // page still opens at rest.
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    }
}

TEST_F(VehiclesPageTest, AMakerThatIsNoVendorIsOfferedAndAddedTrimmed)
{
    open();
    startNew(QStringLiteral("Coach"));
    retype(page->cbovehmake, QStringLiteral(" Tiffin "));

    // Cancel at the vendor question gives up the whole save: neither the vehicle nor the vendor is
    // stored, and the three vendors of SetUp remain. The form keeps what was typed, so the second
    // save below asks the same question again.
    dialogs.expect(QStringLiteral("You entered: ' Tiffin '"), platform::Button::Cancel);
    save();
    EXPECT_EQ(dialogs.shown().back().text,
              QStringLiteral("You entered: ' Tiffin ' for the Vehicle Make, which is not in the Vendor database.\n\n"
                             "Do you wish to add ' Tiffin ' to the Vendor database?"));
    EXPECT_EQ(count(QStringLiteral("t_vehicle")), 0);
    EXPECT_EQ(count(QStringLiteral("t_vendor")), 3);

    // This time the question is accepted and a second dialog confirms the new vendor. The question
    // quotes the maker with the blanks typed, while the vendor and the vehicle are stored with
    // "Tiffin".
    dialogs.expect(QStringLiteral("You entered: ' Tiffin '"));
    dialogs.expect(QStringLiteral("A VENDOR record, 'Tiffin' has been been added"));
    save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vendor WHERE name = 'Tiffin'")).toInt64(), 1);
    EXPECT_TRUE(GlobalModule::VendorList.contains(QStringLiteral("Tiffin")));
    // The Service and Tires pages are left to refill theirs when next used.
    EXPECT_EQ(host.vendorMenuRefreshes, 0);
    ASSERT_TRUE(stored(QStringLiteral("Coach")));
    EXPECT_EQ(stored(QStringLiteral("Coach"))->smake, QStringLiteral("Tiffin"));
    // Every vendor list holds the empty row and each vendor once.
    EXPECT_EQ(page->cbInsAg->ListCount(), 5);
}

// A maker the user types is offered and added; the vendor lists it refills
// leave the chassis maker and place of purchase the user did not touch as
// stored, neither offered nor trimmed.
TEST_F(VehiclesPageTest, AnAddedMakerLeavesTheUntouchedVendorNamesAsStored)
{
    insertVehicle(QStringLiteral("Alpha"));
    // Neither value passes for a plain vendor name: 'Gone Co' is not in the vendor table, and '
    // ford ' differs from Ford in letter case and blanks. Checked like typed names, the first
    // would raise a question and the second would lose its blanks.
    Data::MainDB->sqlExecute(
        QStringLiteral("UPDATE t_vehicle SET chassis_mf = 'Gone Co', place_of_purchase = ' ford '"));
    open();
    select(QStringLiteral("Alpha"));
    retype(page->cbovehmake, QStringLiteral("Tiffin"));
    // One question and one confirmation are lined up, both for the typed maker; the unknown
    // chassis maker draws none.
    dialogs.expect(QStringLiteral("You entered: 'Tiffin'"));
    dialogs.expect(QStringLiteral("A VENDOR record, 'Tiffin' has been been added"));
    save();
    dialogs.verifyAllShown();
    const auto alpha = stored(QStringLiteral("Alpha"));
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->smake, QStringLiteral("Tiffin"));
    EXPECT_EQ(alpha->schassis_mf, QStringLiteral("Gone Co"));
    EXPECT_EQ(alpha->splace_of_purchase, QStringLiteral(" ford "));
}

// One bad field refuses the update as a whole: the model typed beside the emptied make is not
// stored either, but stays on the form. Once the make is filled in, one more save stores both.
TEST_F(VehiclesPageTest, ARefusedUpdateKeepsTheEdits)
{
    insertVehicle(QStringLiteral("Alpha"), 1000);
    insertVehicle(QStringLiteral("Beta"));
    open();
    select(QStringLiteral("Alpha"));
    retype(page->fldVehModel, QStringLiteral("Adventurer"));
    retype(page->cbovehmake, QString());
    dialogs.expect(QStringLiteral("Vehicle Make blank, please correct"));
    save();
    EXPECT_EQ(page->fldVehModel->text(), QStringLiteral("Adventurer"));
    EXPECT_EQ(page->cbovehmake->Text(), QString());
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    // Read from the table, where the model is still empty, while the form shows "Adventurer".
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->smodel, QString());

    retype(page->cbovehmake, QStringLiteral("Ford"));
    save();
    const auto alpha = stored(QStringLiteral("Alpha"));
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->smodel, QStringLiteral("Adventurer"));
    EXPECT_EQ(alpha->smake, QStringLiteral("Ford"));
    EXPECT_EQ(alpha->icur_ometer, 1000);   // the shown "1,000" reads back
    EXPECT_EQ(page->CurrentVehicleName(), QStringLiteral("Alpha"));
    // Column 2 of the list holds the make; 0 is the name, 3 the model and 5 the reading. An update
    // rewrites the cells of the chosen row, so the list agrees with the form without being filled
    // again.
    EXPECT_EQ(page->MainListBox->Cell(page->MainListBox->ListIndex(), 2), QStringLiteral("Ford"));
    EXPECT_EQ(count(QStringLiteral("t_vehicle")), 2);
}

TEST_F(VehiclesPageTest, OpeningShowsTheFirstVehicleOnce)
{
    // Inserted against the order of the names, so the vehicle shown first is the first by name and
    // not the first stored.
    insertVehicle(QStringLiteral("Zephyr"), 1200);
    insertVehicle(QStringLiteral("Alpha"), 88000);
    // Counts the lookups of a single vehicle, which are the statements with a WHERE. One means
    // that filling the list and choosing its first row led to one load and not two. The counter is
    // stopped before the checks so that nothing they do is counted.
    testing_support::StatementCounter loads(Data::MainDB->handle(), "FROM t_vehicle WHERE");
    open();
    loads.stop();
    EXPECT_EQ(loads.count, 1);
    EXPECT_EQ(page->CurrentVehicleName(), QStringLiteral("Alpha"));
    EXPECT_EQ(page->MainListBox->ListIndex(), 0);
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
}

TEST_F(VehiclesPageTest, AStoredValueThatIsNoVendorIsShownAndKept)
{
    insertVehicle(QStringLiteral("Old"));
    exec(QStringLiteral("UPDATE t_vehicle SET make = 'Gone Maker', place_of_purchase = 'Old Lot'"));
    open();
    // A vendor box can show a text none of its rows holds. A name that is no longer a vendor is
    // thus still readable and is not replaced by an empty row.
    EXPECT_EQ(page->cbovehmake->Text(), QStringLiteral("Gone Maker"));
    EXPECT_EQ(page->cboPurcVen->Text(), QStringLiteral("Old Lot"));
}

// A stored vendor in another letter case or with blanks chooses its row, and
// the box keeps the text as stored: a save of another field writes it back
// unchanged.
TEST_F(VehiclesPageTest, AStoredVendorChoosesItsRowAndKeepsItsText)
{
    insertVehicle(QStringLiteral("Old"));
    // Three relations to the vendor list: the same name in another letter case, the same name with
    // blanks, and a name no vendor has.
    exec(QStringLiteral("UPDATE t_vehicle SET make = 'ford', chassis_mf = ' Winnebago ', ins_ag = 'Nobody'"));
    open();
    const struct {
        platform::ComboBox* box;
        int row;   // "", Camping World, Ford, Winnebago; -1: none
        const char* text;
    } cases[] = {{page->cbovehmake, 2, "ford"}, {page->cbovehcmake, 3, " Winnebago "}, {page->cbInsAg, -1, "Nobody"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.box->ListIndex(), c.row);
        EXPECT_EQ(c.box->Text(), QString::fromLatin1(c.text));
    }
    // Finding the row for a stored name must not count as an edit, even though the text and the
    // row's text differ.
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    retype(page->fldVehyear, QStringLiteral("2001"));
    save();
    // The three columns are joined with bars so that blanks at either end of a name show up in the
    // comparison.
    EXPECT_EQ(scalar(QStringLiteral("SELECT make || '|' || chassis_mf || '|' || ins_ag FROM t_vehicle")).toString(),
              QStringLiteral("ford| Winnebago |Nobody"));
}

// New has to empty what the vehicle on show left behind, or the next vehicle saved would take over
// its owner, notes and agents.
TEST_F(VehiclesPageTest, NewEmptiesEveryFieldOfTheShownVehicle)
{
    insertVehicle(QStringLiteral("Full"));
    exec(QStringLiteral("UPDATE t_vehicle SET owner_state = 'WA', owner_zip = '98101', place_of_purchase = "
                        "'Camping World', ins_note = 'plain', ers_note = 'x', exwar_note = 'y', medast_note = 'z', "
                        "year = '2001', ins_ag = 'Ford'"));
    open();
    // Makes sure the fields were filled from the row; fields that were empty from the start would
    // prove nothing about New.
    ASSERT_EQ(page->fldvehownerZIP->text(), QStringLiteral("98101"));
    page->SaveButton->click();
    // Goes through the line edits found on the page, so a field added later is checked without
    // being named here. Those in the cost block are left out, as they show amounts counted
    // elsewhere and not columns of the vehicle.
    for (QLineEdit* f : page->findChildren<QLineEdit*>()) {
        if (!page->CostContainer->isAncestorOf(f)) {
            EXPECT_EQ(f->text(), QString()) << f->objectName().toStdString();
        }
    }
    for (QTextEdit* a : {page->ftcIns, page->ftcERS, page->ftcExtWar, page->ftcMedAst})
        EXPECT_EQ(a->toPlainText(), QString()) << a->objectName().toStdString();
    EXPECT_FALSE(page->fldVehName->isReadOnly());
    EXPECT_EQ(page->btnVehDel->text(), RecordEditor::kCancel);
    EXPECT_TRUE(page->Editor().NewFlag());
}

// New, by the button or the Record menu, brings the Vehicle panel forward:
// the keys typed for the name go to a field the user sees.
TEST_F(VehiclesPageTest, NewShowsTheVehiclePanelWithTheKeyboardInTheName)
{
    insertVehicle(QStringLiteral("Alpha"));
    open();
    // As short as the page stands in the smallest main window.
    page->resize(1150, 596);
    QApplication::processEvents();
    page->activateWindow();
    // A widget reports the keyboard focus while its window is the active one, so the page is made
    // active by hand before the focus is checked below.
    QApplication::setActiveWindow(page.get());
    struct Case {
        const char* what;
        int panel;
        bool byMenu;
    };
    // The two cases start on different panels and take the two ways to New, so neither the button
    // nor the menu command can rely on the Vehicle panel already being in front.
    const Case cases[] = {{"Owner, button", 2, false}, {"Emergency, Record menu", 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page->segments->button(c.panel)->click();
        ASSERT_EQ(page->MainPanel->currentIndex(), c.panel);
        // Scrolled down to the panel's last fields.
        QScrollBar* scroll = page->MainPanelScroll->verticalScrollBar();
        // The page is short enough that the panel has to scroll. Without anything to scroll,
        // finding the name in view afterwards would say nothing.
        ASSERT_GT(scroll->maximum(), 0);
        scroll->setValue(scroll->maximum());
        if (c.byMenu)
            EXPECT_TRUE(page->RecordMenuCommand(RecordCommand::New));
        else
            page->SaveButton->click();
        // Panel and button are checked separately: the stack may have turned to the first panel
        // while the segment of the old one is still pressed.
        EXPECT_EQ(page->MainPanel->currentIndex(), 0);
        EXPECT_TRUE(page->segments->button(0)->isChecked());
        ASSERT_TRUE(page->fldVehName->isVisible());
        // isVisible() is also true for a field scrolled out of sight. The field's rectangle is
        // therefore mapped into the viewport, where it has to lie completely inside.
        const QRect shown(page->fldVehName->mapTo(page->MainPanelScroll->viewport(), QPoint(0, 0)),
                          page->fldVehName->size());
        EXPECT_TRUE(page->MainPanelScroll->viewport()->rect().contains(shown));
        EXPECT_TRUE(page->fldVehName->hasFocus());
        // The keys go to whatever widget has the focus and not to the name field directly, so this
        // shows where a user's typing would end up.
        type(QApplication::focusWidget(), QStringLiteral("Bus"));
        EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Bus"));
        page->btnVehDel->click();   // Cancel
    }
}

TEST_F(VehiclesPageTest, NewReadsAsAnEditWhenClearingChangedTheMake)
{
    // Only the make is filled in: its first row chosen by New is the one change.
    // A press on a vendor box refills the rows and leaves no row chosen; an
    // empty make is still empty, nothing to count.
    struct Case {
        const char* make;
        bool pressedVendorBox;
        QString saveCaption;
    };
    // The captions turn on the make alone: a vehicle with a make reads as edited after New,
    // whether or not the make is a vendor, and one without a make does not. Emptying the name
    // "Only" is not enough to bring up Save.
    for (const Case& c : {Case{"Holiday Rambler", false, RecordEditor::kSave},
                          Case{"Winnebago", false, RecordEditor::kSave}, Case{"", false, RecordEditor::kNew},
                          Case{"Winnebago", true, RecordEditor::kSave}, Case{"", true, RecordEditor::kNew}}) {
        SCOPED_TRACE(std::string(c.make) + (c.pressedVendorBox ? " pressed" : ""));
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        // Only name and make are given, so no other filled field can be what New empties.
        auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO t_vehicle (name, make) VALUES ('Only', ?)"));
        st->bindText(0, QString::fromUtf8(c.make));
        st->execute();
        open();
        ASSERT_EQ(page->cbovehmake->Text(), QString::fromUtf8(c.make));
        if (c.pressedVendorBox) {
            // The popup opened by the press is closed before the button is let go, so the press
            // refills the rows without choosing one.
            for (platform::ComboBox* box : {page->cbovehmake, page->cbovehcmake, page->cboPurcVen}) {
                mouse(box, QEvent::MouseButtonPress, box->rect().center());
                box->hidePopup();
                mouse(box, QEvent::MouseButtonRelease, box->rect().center());
            }
            // The presses alone must leave the caption and the make as they were. Otherwise the
            // caption checked after New could come from the press.
            ASSERT_EQ(page->SaveButton->text(), RecordEditor::kNew);
            ASSERT_EQ(page->cbovehmake->Text(), QString::fromUtf8(c.make));
        }
        page->SaveButton->click();
        EXPECT_EQ(page->SaveButton->text(), c.saveCaption);
        // Cancel is offered after New in every case, also where the other button still reads New
        // because nothing counts as edited.
        EXPECT_EQ(page->btnVehDel->text(), RecordEditor::kCancel);
        EXPECT_TRUE(page->cbovehmake->Text().isEmpty());
        page.reset();
    }
}

// An older vehicle names its vendors in another letter case than the vendor
// directory: tabbing through the seven boxes, also after a vendor was added
// on another page, leaves it untouched, and a save of another edit keeps
// the names as stored. Leaving a box put the listed name in its place and
// marked the vehicle edited, the row question and the save following.
TEST_F(VehiclesPageTest, LeavingAVendorBoxKeepsANameStoredInAnotherLetterCase)
{
    // Alpha's seven names cover a different letter case, a name no vendor has (Bob Smith) and an
    // exact match (Ford). Beta is there to be moved to and back from.
    exec(QStringLiteral("INSERT INTO t_vehicle (name, make, chassis_mf, place_of_purchase, ins_ag, ers_ag, exwar_ag, "
                        "medast_ag) VALUES ('Alpha', 'winnebago', 'FORD', 'camping world', 'ford', 'Bob Smith', "
                        "'WINNEBAGO', 'Ford'), ('Beta', 'Winnebago', 'Ford', '', '', '', '', '')"));
    open();
    // The page has to be on screen, since hidden widgets do not take the keyboard focus.
    page->show();
    settle();
    const std::vector<platform::ComboBox*> boxes{page->cbovehmake, page->cbovehcmake, page->cboPurcVen, page->cbInsAg,
                                                 page->cbERSAg,    page->cbExWarAg,   page->cbMedAg};
    const QStringList stored{QStringLiteral("winnebago"), QStringLiteral("FORD"),      QStringLiteral("camping world"),
                             QStringLiteral("ford"),      QStringLiteral("Bob Smith"), QStringLiteral("WINNEBAGO"),
                             QStringLiteral("Ford")};
    // Visits the boxes one after another. The panel a box sits on is brought forward first,
    // because a box on a covered panel cannot take the focus. Leaving a box is the moment its text
    // could be rewritten, so settle() lets the events of each move finish before the next.
    auto tabThrough = [&] {
        for (platform::ComboBox* box : boxes) {
            page->MainPanel->setCurrentWidget(box->parentWidget());
            box->setFocus();
            settle();
        }
        page->fldVehModel->setFocus();
        settle();
    };
    auto shown = [&] {
        QStringList texts;
        for (platform::ComboBox* box : boxes)
            texts << box->Text();
        return texts;
    };
    tabThrough();
    EXPECT_EQ(shown(), stored);
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    dialogs.expect(QStringLiteral("A VENDOR record, 'Dometic'"));
    // Adds a vendor the way another page does. The rows of the boxes are out of date after that,
    // so the second round also passes through their refill.
    ASSERT_TRUE(VendorAddOther(&pageHost(), QStringLiteral("Dometic")));
    tabThrough();
    EXPECT_EQ(shown(), stored);
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    // Going to Beta would raise the question about unsaved edits if the tabbing had marked Alpha
    // as edited.
    select(QStringLiteral("Beta"));
    select(QStringLiteral("Alpha"));
    dialogs.verifyAllShown();   // no question on the way

    retype(page->fldVehModel, QStringLiteral("Vista"));
    // Repeated with a real edit pending, so that the save which follows has every reason to write
    // the boxes back.
    tabThrough();
    save();
    dialogs.verifyAllShown();
    // The list of names above is also called stored and hides the fixture's function, hence
    // this->.
    const auto v = this->stored(QStringLiteral("Alpha"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->smodel, QStringLiteral("Vista"));
    EXPECT_EQ((QStringList{v->smake, v->schassis_mf, v->splace_of_purchase, v->sins_ag, v->sers_ag, v->sexwar_ag,
                           v->smedast_ag}),
              stored);
}

// A reading raised for a vehicle whose name differs only in letter case from
// the one shown with unsaved edits is not that vehicle's: its form keeps its
// own reading, and so does its save.
TEST_F(VehiclesPageTest, AnotherVehiclesRaisedReadingStaysOutOfTheShownOneBesideItsLetterCaseTwin)
{
    insertVehicle(QStringLiteral("Alpha"), 50000);
    insertVehicle(QStringLiteral("ALPHA"), 70000);
    open();
    // Tried both ways round, so the result cannot hang on which of the two names the table or the
    // list happens to give first.
    const std::pair<QString, QString> cases[] = {{QStringLiteral("Alpha"), QStringLiteral("ALPHA")},
                                                 {QStringLiteral("ALPHA"), QStringLiteral("Alpha")}};
    for (const auto& [shown, twin] : cases) {
        SCOPED_TRACE(shown.toStdString());
        select(shown);
        const QString reading = page->fldvehometer->text();
        // Read anew in each round: the first one raises "ALPHA" from 70000 to 70100, and that is
        // the reading the second has to find unchanged.
        const qint64 own = stored(shown)->icur_ometer;
        // With an edit pending the page cannot simply load its vehicle again, so it has to decide
        // whether the raised reading belongs to it.
        retype(page->fldVehModel, QStringLiteral("Unsaved"));
        ASSERT_TRUE(VehicleRecords::VehOdometerUpdate(twin, double(stored(twin)->icur_ometer + 100), QStringLiteral("3/1/2026")));
        static_cast<PageContainer&>(*page).RecordChanged(twin);
        EXPECT_EQ(page->fldvehometer->text(), reading);
        save();
        // The save must not bring in the twin's reading either, so the file is checked as well as
        // the form.
        EXPECT_EQ(stored(shown)->icur_ometer, own);
        EXPECT_EQ(stored(shown)->smodel, QStringLiteral("Unsaved"));
    }
}

TEST_F(VehiclesPageTest, TheOdometerIsRaisedNeverLoweredAndUnsavedEditsStay)
{
    insertVehicle(QStringLiteral("Alpha"), 50000);
    open();
    // Another page raises the reading, then tells the page through the frame.
    PageContainer& frame = *page;
    // Tells the page only when the update reports success, as the page has nothing to take over
    // otherwise. The first call offers 49999 against a stored 50000 and changes neither the
    // reading nor its date.
    const auto raise = [&](double reading, const QString& date) {
        if (VehicleRecords::VehOdometerUpdate(QStringLiteral("Alpha"), reading, date))
            frame.RecordChanged(QStringLiteral("Alpha"));
    };
    raise(49999, QStringLiteral("1/2/2026"));
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->icur_ometer, 50000);
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->scur_ometer_date, QString());

    // What the page itself refuses is never raised to.
    for (double bad : {1e22, 100000000.0, -1.0, std::nan("")})
        EXPECT_FALSE(VehicleRecords::VehOdometerUpdate(QStringLiteral("Alpha"), bad, QStringLiteral("1/2/2026"))) << bad;
    // The four refused values are far too large, one past eight digits, negative and not a number.
    // The last one compares as false with any bound, so a plain "greater than" test would not sort
    // it out as the others.
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->icur_ometer, 50000);
    // A vehicle that does not exist is reported as not raised and is not created.
    EXPECT_FALSE(VehicleRecords::VehOdometerUpdate(QStringLiteral("Nobody"), 60000, QStringLiteral("1/2/2026")));

    // Cut to whole miles as a typed reading is: 50120.6 is stored as 50120, not 50121.
    raise(50120.6, QStringLiteral("2/1/2026"));
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->icur_ometer, 50120);
    EXPECT_EQ(page->fldvehometer->text(), QStringLiteral("50,120"));
    EXPECT_EQ(page->fldvehoddt->text(), QStringLiteral("2/1/2026"));
    EXPECT_EQ(page->VehOdometerGet(QStringLiteral("Alpha")), 50120);
    // Names are matched with their letter case, and a name that is not found reads as 0.
    EXPECT_EQ(page->VehOdometerGet(QStringLiteral("alpha")), 0);

    // The pending model and the raised reading have to live side by side: the form takes the new
    // reading, keeps the typed model and still counts as edited, and one save then stores both.
    retype(page->fldVehModel, QStringLiteral("Unsaved"));
    raise(60000, QStringLiteral("3/1/2026"));
    EXPECT_EQ(page->fldVehModel->text(), QStringLiteral("Unsaved"));
    EXPECT_EQ(page->fldvehometer->text(), QStringLiteral("60,000"));
    EXPECT_TRUE(page->Editor().HasUnsavedEdits());
    save();
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->icur_ometer, 60000);
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->smodel, QStringLiteral("Unsaved"));
}

// A reading or date the user typed and has not saved is one of the pending
// edits: a reading raised elsewhere meanwhile shows only in the field left
// alone, and the save stores what was typed.
TEST_F(VehiclesPageTest, AReadingOrDateTypedBeforeARaiseElsewhereStaysAndIsSaved)
{
    const struct {
        const char* how;
        const char* typedReading;
        const char* typedDate;
        const char* shownReading;
        const char* shownDate;
        qint64 savedReading;
        const char* savedDate;
    } cases[] = {
        {"reading typed", "52,000", nullptr, "52,000", "3/1/2026", 52000, "3/1/2026"},
        {"date typed", nullptr, "2/2/2026", "60,000", "2/2/2026", 60000, "2/2/2026"},
        {"both typed", "52,000", "2/2/2026", "52,000", "2/2/2026", 52000, "2/2/2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        insertVehicle(QStringLiteral("Alpha"), 50000);
        open();
        // The model is edited in each case, so the raise always meets a form with unsaved edits.
        retype(page->fldVehModel, QStringLiteral("Unsaved"));
        if (c.typedReading)
            retype(page->fldvehometer, QLatin1String(c.typedReading));
        if (c.typedDate)
            retype(page->fldvehoddt, QLatin1String(c.typedDate));
        // Raises the reading in the table behind the form, from 50000 to 60000 with a new date.
        // RecordChanged on the next line is what makes the page look at it.
        ASSERT_TRUE(VehicleRecords::VehOdometerUpdate(QStringLiteral("Alpha"), 60000, QStringLiteral("3/1/2026")));
        static_cast<PageContainer&>(*page).RecordChanged(QStringLiteral("Alpha"));
        EXPECT_EQ(page->fldVehModel->text(), QStringLiteral("Unsaved"));
        EXPECT_EQ(page->fldvehometer->text(), QLatin1String(c.shownReading));
        EXPECT_EQ(page->fldvehoddt->text(), QLatin1String(c.shownDate));
        save();
        dialogs.verifyAllShown();
        const auto v = stored(QStringLiteral("Alpha"));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->smodel, QStringLiteral("Unsaved"));
        // What was typed wins over a higher reading from elsewhere. In the first case the table
        // goes from 50000 to 60000 by the raise and then to 52000 by the save, while the date,
        // which was left alone, keeps the raised 3/1/2026. Reading and date are decided
        // separately.
        EXPECT_EQ(v->icur_ometer, c.savedReading);
        EXPECT_EQ(v->scur_ometer_date, QLatin1String(c.savedDate));
        page.reset();
    }
}

// A reading raised elsewhere reaches the form of that very vehicle only:
// not a vehicle whose name differs in letter case, and still the vehicle
// whose name is being retyped, so that saving its edits keeps the reading.
TEST_F(VehiclesPageTest, ARaisedReadingReachesOnlyTheFormOfThatVehicle)
{
    const struct {
        const char* name;
        const char* shown;
        const char* typedName;   // retyped in the name field, unsaved
        const char* savedAs;
        qint64 shownReading;
        qint64 savedReading;
    } cases[] = {
        {"a vehicle differing in letter case", "alpha", nullptr, "alpha", 10000, 10000},
        {"the vehicle being renamed", "Alpha", "Alpha 2", "Alpha 2", 60000, 60000},
    };
    // The raise is made for "Alpha" both times. In the first case "alpha" is on show and must keep
    // 10000; in the second "Alpha" itself is on show under the unsaved name "Alpha 2" and must go
    // to 60000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        insertVehicle(QStringLiteral("Alpha"), 50000);
        insertVehicle(QStringLiteral("alpha"), 10000);
        open();
        select(QString::fromLatin1(c.shown));
        if (c.typedName)
            retype(page->fldVehName, QString::fromLatin1(c.typedName));
        retype(page->fldVehModel, QStringLiteral("Unsaved"));
        ASSERT_TRUE(VehicleRecords::VehOdometerUpdate(QStringLiteral("Alpha"), 60000, QStringLiteral("3/1/2026")));
        // Names the vehicle as it is stored. While a rename is pending, the page has to compare
        // this with the name it loaded and not with the text in the name field.
        static_cast<PageContainer&>(*page).RecordChanged(QStringLiteral("Alpha"));
        EXPECT_EQ(page->fldVehModel->text(), QStringLiteral("Unsaved"));
        // The expected text comes from the number through the list format, so 60000 is looked for
        // as "60,000".
        EXPECT_EQ(page->fldvehometer->text(), platform::FormatNumber(double(c.shownReading), QStringLiteral("##,###,###")));
        save();
        // Looked up under the name it has after the save: the rename goes through, and the raised
        // reading goes with it.
        const auto v = stored(QString::fromLatin1(c.savedAs));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->smodel, QStringLiteral("Unsaved"));
        EXPECT_EQ(v->icur_ometer, c.savedReading);
        page.reset();
    }
}

// A fill names a vehicle stored with blanks round its name by the trimmed
// name the pick lists offer: the raise it makes reaches that vehicle's form,
// edits pending or not, unless a vehicle is stored under that very name.
TEST_F(VehiclesPageTest, AReadingRaisedUnderTheTrimmedNameReachesThePaddedVehiclesForm)
{
    const struct {
        const char* name;
        const char* other;   // nullptr: none
        bool edited;
        const char* shownReading;
    } cases[] = {
        {"at rest", nullptr, false, "60,000"},
        {"with edits pending", nullptr, true, "60,000"},
        {"beside the trimmed name's vehicle", "Bus", false, "50,000"},
    };
    // The raise names "Bus" in each case. With no such vehicle it falls to " Bus", whose form goes
    // to 60,000. When a vehicle is stored as "Bus" it is that one's, and the padded one stays at
    // 50,000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        insertVehicle(QStringLiteral(" Bus"), 50000);
        if (c.other)
            insertVehicle(QLatin1String(c.other), 50000);
        open();
        select(QStringLiteral(" Bus"));
        if (c.edited)
            retype(page->fldVehModel, QStringLiteral("Unsaved"));
        ASSERT_TRUE(VehicleRecords::VehOdometerUpdate(QStringLiteral("Bus"), 60000, QStringLiteral("3/1/2026")));
        static_cast<PageContainer&>(*page).RecordChanged(QStringLiteral("Bus"));
        // Taking over the reading must not take over the name it was raised under, or the next
        // save would rename the vehicle.
        EXPECT_EQ(page->fldVehName->text(), QStringLiteral(" Bus"));
        EXPECT_EQ(page->fldvehometer->text(), QLatin1String(c.shownReading));
        EXPECT_EQ(page->fldVehModel->text(), c.edited ? QStringLiteral("Unsaved") : QString());
        page.reset();
    }
}

TEST_F(VehiclesPageTest, TheCostBlockReadsTheVehiclesOwnRowsAndSubtractsTheDiscount)
{
    // The vehicle is called "Total" to collide with 'total', under which the grand total is kept.
    // Its shares are separate rows with a suffix to its name. The amounts agree with each other:
    // 60 labor and 50 parts less 10 discount give the 100 of its own total row.
    exec(QStringLiteral("INSERT INTO vehiclecounters (name, total) VALUES ('total', 999), ('Total', 100), "
                        "('Total_labor', 60), ('Total_parts', 50), ('Total_disc', 10)"));
    insertVehicle(QStringLiteral("Total"));
    open();
    EXPECT_EQ(page->CostContainer->LaborCostField->text(), QStringLiteral("$60.00"));
    // There is no row for this share, which shows as zero and not as an error or an empty field.
    EXPECT_EQ(page->CostContainer->ShopCostField->text(), QStringLiteral("$0.00"));
    EXPECT_EQ(page->CostContainer->DiscountField->text(), QStringLiteral("$10.00"));
    EXPECT_EQ(page->CostContainer->TotalCostField->text(), QStringLiteral("$100.00"));
    // Asked for by exact name, "total" gives the grand total's 999 and not the vehicle's 100; a
    // name without a row gives zero.
    EXPECT_EQ(page->GetCostVehicle(QStringLiteral("total")), QStringLiteral("$999.00"));
    EXPECT_EQ(page->GetCostVehicle(QStringLiteral("nobody")), QStringLiteral("$0.00"));
}

// Counter rows kept under another letter case are the vehicle's own, as its
// chart reads them; never the grand total's nor a letter-case twin's.
TEST_F(VehiclesPageTest, TheCostBlockReadsRowsKeptUnderAnotherLetterCaseUnlessATwinOwnsThem)
{
    const struct {
        const char* name;
        QStringList vehicles;
        const char* rows;
        const char* labor;
        const char* tax;
        const char* discount;
    } cases[] = {
        {"kept in small letters", {QStringLiteral("Bus")},
         "('bus', 90), ('bus_labor', 60), ('bus_tax', 30), ('bus_disc', 5)", "$60.00", "$30.00", "$5.00"},
        {"the exact row first", {QStringLiteral("Bus")},
         "('bus_labor', 60), ('Bus_labor', 40), ('BUS_tax', 7)", "$40.00", "$7.00", "$0.00"},
        {"a twin's rows", {QStringLiteral("Bus"), QStringLiteral("BUS")},
         "('BUS', 90), ('BUS_labor', 60), ('BUS_tax', 30), ('BUS_disc', 5)", "$0.00", "$0.00", "$0.00"},
        {"the grand total", {QStringLiteral("Total")}, "('total', 999)", "$0.00", "$0.00", "$0.00"},
        // Stored with blanks round it, its services post under the name the
        // pick lists offer.
        {"stored with blanks", {QStringLiteral(" Bus ")},
         "('Bus', 90), ('Bus_labor', 60), ('Bus_tax', 30), ('Bus_disc', 5)", "$60.00", "$30.00", "$5.00"},
        {"stored with blanks, its own rows first", {QStringLiteral(" Bus ")},
         "(' Bus ', 9), (' Bus _labor', 4), ('Bus', 90), ('Bus_labor', 60), ('Bus_tax', 30)", "$4.00", "$0.00",
         "$0.00"},
        {"stored with blanks beside the trimmed name's vehicle", {QStringLiteral(" Bus "), QStringLiteral("Bus")},
         "('Bus', 90), ('Bus_labor', 60), ('Bus_tax', 30), ('Bus_disc', 5)", "$0.00", "$0.00", "$0.00"},
    };
    // Each amount is looked up on its own. In "the exact row first", labor comes from 'Bus_labor'
    // with 40 although 'bus_labor' holds 60, and tax, which has no exact row, comes from
    // 'BUS_tax'. With a twin, or for the grand total, rows in another letter case are not borrowed
    // and the amounts stay at zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        exec(QStringLiteral("DELETE FROM vehiclecounters"));
        for (const QString& v : c.vehicles)
            insertVehicle(v);
        exec(QStringLiteral("INSERT INTO vehiclecounters (name, total) VALUES ") + QString::fromLatin1(c.rows));
        open();
        // The first name of a case is the vehicle on show; a second one is there to lay claim to
        // the rows.
        select(c.vehicles.front());
        EXPECT_EQ(page->CostContainer->LaborCostField->text(), QString::fromLatin1(c.labor));
        EXPECT_EQ(page->CostContainer->TaxCostField->text(), QString::fromLatin1(c.tax));
        EXPECT_EQ(page->CostContainer->DiscountField->text(), QString::fromLatin1(c.discount));
        page.reset();
    }
    EXPECT_EQ(VehicleRecords::GetCostVehicle(QStringLiteral("TOTAL")), QStringLiteral("$0.00"));
    exec(QStringLiteral("INSERT INTO vehiclecounters (name, total) VALUES ('Total', 12)"));
    exec(QStringLiteral("DELETE FROM vehiclecounters WHERE name = 'total'"));
    // The grand total is held to the same rule: with 'Total' as the one row left under that word,
    // asking for "total" gives zero and not the vehicle's 12.
    EXPECT_EQ(VehicleRecords::GetCostVehicle(QStringLiteral("total")), QStringLiteral("$0.00"));
}

// Rows kept under two letter cases: the block shows the shares of the row
// the chart takes for the total, as the chart draws them.
TEST_F(VehiclesPageTest, TheCostBlockShowsTheSharesTheVehiclesChartDraws)
{
    const struct {
        const char* name;
        const char* vehicle;
        const char* rows;   // name and amount, also the year 2020's
        const char* labor;
        const char* tax;
    } cases[] = {
        {"the exact total lacks a share", "Bus", "('Bus', 50), ('Bus_labor', 50), ('bus', 90), ('bus_tax', 30)",
         "$50.00", "$0.00"},
        {"two spellings, shares stored in another order", "Bus",
         "('BUS', 90), ('bus', 10), ('bus_labor', 5), ('BUS_labor', 60), ('bus_tax', 5)", "$60.00", "$0.00"},
        {"no total row", "Bus", "('bus_labor', 60), ('BUS_tax', 7)", "$60.00", "$7.00"},
        {"the grand total's shares", "Total", "('total_labor', 60), ('total_tax', 7)", "$0.00", "$0.00"},
    };
    // In the first case the exact 'Bus' row is the total, so the tax kept under 'bus' is not
    // shown. In the second, 'BUS' with 90 is taken over 'bus' with 10, which gives labor 60 and no
    // tax, as 'bus_tax' belongs to the other spelling. Without any total row the shares are taken
    // from either spelling.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString vehicle = QString::fromLatin1(c.vehicle);
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        exec(QStringLiteral("DELETE FROM vehiclecounters"));
        insertVehicle(vehicle);
        exec(QStringLiteral("INSERT INTO vehiclecounters (name, total) VALUES ") + QString::fromLatin1(c.rows));
        // Copies the amounts into the year 2020, so the chart drawn for that year has the same
        // figures to work with as the block.
        exec(QStringLiteral("UPDATE vehiclecounters SET cost_2020 = total"));
        open();
        select(vehicle);
        EXPECT_EQ(page->CostContainer->LaborCostField->text(), QString::fromLatin1(c.labor));
        EXPECT_EQ(page->CostContainer->TaxCostField->text(), QString::fromLatin1(c.tax));
        // Besides the fixed amounts above, the block is held against what the chart makes of the
        // same rows, so that the two cannot drift apart.
        testing_support::ExpectCostBlockAsCharted(*page->CostContainer, vehicle, QStringLiteral("vehiclecounters"),
                                                  QStringLiteral("Vehicle"), 2020);
        page.reset();
    }
}

TEST_F(VehiclesPageTest, TheExportWritesTheHeaderAndOneLinePerVehicleWithPhotosBeside)
{
    // The values hold what would upset a comma-separated line: commas in name and model, quotes in
    // the name, a line break in the note, and blanks at the ends of the model.
    exec(QStringLiteral("INSERT INTO t_vehicle (name, year, make, model, cur_ometer, owner_city, ins_note) VALUES "
                        "('Big/Rig, \"A\"', '2019', 'Winnebago', ' Vista , 28 ', 123456, 'Bend', 'one' || "
                        "char(13) || 'two'), ('Toad', '', 'Ford', 'Focus', 0, '', '')"));
    QImage photo(20, 10, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    auto st = Data::MainDB->prepare(QStringLiteral("UPDATE t_vehicle SET pic = ? WHERE name = 'Toad'"));
    st->bindBlob(0, GlobalModule::PictureToString(photo));
    st->execute();
    open();
    const QString folder = tempPath(QStringLiteral("out"));
    QDir().mkpath(folder);
    // Lined up as the answer to the question for a folder, which HandleExport_csv asks when it
    // runs.
    files.answers.push_back(folder);
    dialogs.expect(QStringLiteral("Vehicle records exported: 2"));
    page->HandleExport_csv();

    QFile csv(QDir(folder).filePath(QStringLiteral("WMRL Export Vehicle.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'));
    // The header, two vehicles and the empty piece after the last line break.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0],
              QStringLiteral("0 name,1 year,2 make,3 model,4 model_nr,5 coach_sn,6 chassis_mf,7 chassis_model,8 vin,"
                             "9 date_of_purchase,10 purchase_price,11 place_of_purchase,12 license,13 license_exp,"
                             "14 cur_ometer,15 owner_name,16 owner_address,17 owner_city,18 owner_state,19 owner_zip,"
                             "20 owner_phone,21 ins_co,22 ins_ag,23 ins_pol,24 ins_exp,25 ins_note,26 ers,27 ers_ag,"
                             "28 ers_pol,29 ers_exp,30 ers_note,31 ext_war,32 exwar_ag,33 exwar_pol,34 exwar_exp,"
                             "35 exwar_note,36 medast,37 medast_ag,38 medast_pol,39 medast_exp,40 medast_note,41 pic"));
    // Inside a cell a comma is written as a tilde and a line break as a backquote, so a vehicle
    // stays on one line of 42 cells; quotes are left as they are. Blanks round a value go: " Vista
    // , 28 " becomes "Vista ~ 28".
    EXPECT_EQ(lines[1], QStringLiteral("Big/Rig~ \"A\",2019,Winnebago,Vista ~ 28,,,,,,,,,,,123456,,,Bend,,,,,,,,"
                                       "one`two,,,,,,,,,,,,,,,,"));
    // The last cell names the file the photo was written to. Big/Rig has no photo and leaves the
    // cell empty, and a reading of 0 is written as 0.
    EXPECT_EQ(lines[2], QStringLiteral("Toad,,Ford,Focus,,,,,,,,,,,0,,,,,,,,,,,,,,,,,,,,,,,,,,,"
                                       "WMRL Export Vehicle.csv Toad 01.jpg"));
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(QImage(QDir(folder).filePath(QStringLiteral("WMRL Export Vehicle.csv Toad 01.jpg"))).size(),
              QSize(20, 10));
    // A name that holds a path separator still makes a file in the folder.
    EXPECT_EQ(VehicleRecords::PictureFileName(QStringLiteral("/x/WMRL Export Vehicle.csv"), QStringLiteral("../a/b:c")),
              QStringLiteral("WMRL Export Vehicle.csv .._a_b_c 01.jpg"));
}

// Different names can give the same file name once the characters a cell or a file cannot take are
// replaced. The files are then told apart by their number.
TEST_F(VehiclesPageTest, NamesThatCleanAlikeEachGetTheirOwnPhotoFile)
{
    // The comma becomes a tilde, so "A,B" meets "A~B"; slash and colon become underscores, so
    // three names meet at "A_B". "a_b" is there because some file systems treat it as the same
    // name as "A_B".
    const QStringList names = {QStringLiteral("A,B"), QStringLiteral("A~B"), QStringLiteral("A/B"),
                               QStringLiteral("A:B"), QStringLiteral("A_B"), QStringLiteral("a_b")};
    for (int i = 0; i < names.size(); ++i) {
        QImage photo(8, 4, QImage::Format_RGB32);
        // The red part rises by 40 from one photo to the next, from 0 to 200, which lets the check
        // below tell whose photo a file holds.
        photo.fill(QColor(40 * i, 255 - 40 * i, 0));
        auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO t_vehicle (name, pic) VALUES (?, ?)"));
        st->bindText(0, names[i]);
        st->bindBlob(1, GlobalModule::PictureToString(photo));
        st->execute();
    }
    open();
    const QString folder = tempPath(QStringLiteral("clash"));
    QDir().mkpath(folder);
    files.answers.push_back(folder);
    dialogs.expect(QStringLiteral("Vehicle records exported: 6"));
    page->HandleExport_csv();

    QFile csv(QDir(folder).filePath(QStringLiteral("WMRL Export Vehicle.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), names.size() + 2);
    // The numbers run separately for each cleaned name and disregard letter case: A~B takes 01 and
    // 02, A_B takes 01 to 03, and a_b goes on with 04.
    const QStringList expected = {
        QStringLiteral("WMRL Export Vehicle.csv A~B 01.jpg"), QStringLiteral("WMRL Export Vehicle.csv A~B 02.jpg"),
        QStringLiteral("WMRL Export Vehicle.csv A_B 01.jpg"), QStringLiteral("WMRL Export Vehicle.csv A_B 02.jpg"),
        QStringLiteral("WMRL Export Vehicle.csv A_B 03.jpg"), QStringLiteral("WMRL Export Vehicle.csv a_b 04.jpg")};
    for (int i = 0; i < names.size(); ++i) {
        // Cell 41 is the photo's file name. The line is one further on than the name, because the
        // header comes first.
        const QString file = lines[i + 1].section(QLatin1Char(','), 41);
        EXPECT_EQ(file, expected[i]) << i;
        // Each row's file holds that row's photo.
        const QImage written(QDir(folder).filePath(file));
        ASSERT_FALSE(written.isNull()) << i;
        // JPEG does not keep colours exactly, so a difference of 8 is allowed. The photos lie 40
        // apart, so that cannot hide a mix-up.
        EXPECT_NEAR(written.pixelColor(4, 2).red(), 40 * i, 8) << i;
    }
}

// A vehicle named longer than a file name can be (90 three-byte characters)
// is exported with an empty photo cell; the other vehicles and their photos
// are exported all the same.
TEST_F(VehiclesPageTest, AVehicleNamedTooLongForAPhotoFileIsExportedWithoutIt)
{
    QImage photo(8, 4, QImage::Format_RGB32);
    photo.fill(Qt::green);
    // 90 characters of three bytes are 270 bytes in UTF-8, more than the 255 common file systems
    // allow for a name. This vehicle is inserted first, so the export has to get past it to reach
    // Toad.
    for (const QString& name : {QString(90, QChar(0x6C34)), QStringLiteral("Toad")}) {
        auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO t_vehicle (name, pic) VALUES (?, ?)"));
        st->bindText(0, name);
        st->bindBlob(1, GlobalModule::PictureToString(photo));
        st->execute();
    }
    open();
    const QString folder = tempPath(QStringLiteral("long"));
    QDir().mkpath(folder);
    files.answers.push_back(folder);
    dialogs.expect(QStringLiteral("Vehicle records exported: 2"));
    page->HandleExport_csv();
    dialogs.verifyAllShown();

    QFile csv(QDir(folder).filePath(QStringLiteral("WMRL Export Vehicle.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    // The photo is what is left out; the vehicle still has its line, and the message counts both
    // vehicles.
    EXPECT_EQ(lines[1].section(QLatin1Char(','), 41).trimmed(), QString());
    EXPECT_EQ(lines[2].section(QLatin1Char(','), 41).trimmed(), QStringLiteral("WMRL Export Vehicle.csv Toad 01.jpg"));
    // The folder holds the table and one photo, so the failed photo left no part of a file behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("WMRL Export Vehicle.csv"), QStringLiteral("WMRL Export Vehicle.csv Toad 01.jpg")}));
}

TEST_F(VehiclesPageTest, AnExportWhoseTableCannotBeReadSaysSoAndLeavesNoFile)
{
    insertVehicle(QStringLiteral("Alpha"));
    open();
    // Renamed after the page has opened, so the page itself is intact and the failure comes from
    // the read of the export.
    exec(QStringLiteral("ALTER TABLE t_vehicle RENAME TO t_vehicle_gone"));
    const QString folder = tempPath(QStringLiteral("unread"));
    QDir().mkpath(folder);
    files.answers.push_back(folder);
    dialogs.expect(QStringLiteral("Error reading Vehicle Table: no such table: t_vehicle\n"
                                  "VehicleContainerControl.HandleExport_csv"));
    // Emptied so that the comparison below sees what the export logs and nothing from opening the
    // page.
    log.lines.clear();
    page->HandleExport_csv();

    dialogs.verifyAllShown();
    // Logged in the database's words alone.
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("no such table: t_vehicle")});
    // No count that would read as a finished export.
    for (const auto& shown : dialogs.shown())
        EXPECT_FALSE(shown.text.startsWith(QStringLiteral("Vehicle records exported"))) << shown.text.toStdString();
    // Hidden files are included, so a temporary file left in the folder would be found too.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    exec(QStringLiteral("ALTER TABLE t_vehicle_gone RENAME TO t_vehicle"));
}

// The dependent records are asked about table by table before anything is deleted. A Cancel at the
// last question therefore also keeps the components that were already agreed to.
TEST_F(VehiclesPageTest, DeleteAsksForEachDependentTableAndCancelKeepsEverything)
{
    // Apostrophe, semicolon, quotes and comma in one name: the delete has to find the vehicle and
    // its records by it without the name being taken for SQL.
    const QString name = QStringLiteral("O'Brien; \"Big\", Rig");
    insertVehicle(name);
    insertVehicle(QStringLiteral("Other"));
    for (const char* sql : {"INSERT INTO t_parts (name, vehicle) VALUES ('Roof', ?)",
                            "INSERT INTO t_fuel (vehicle) VALUES (?)", "INSERT INTO t_fuel (vehicle) VALUES (?)"}) {
        auto st = Data::MainDB->prepare(QString::fromLatin1(sql));
        st->bindText(0, name);
        st->execute();
        ASSERT_FALSE(Data::MainDB->error()) << sql;
    }
    // The doubled apostrophe is how SQL writes a single one inside a text, so this row has the
    // same name as the vehicle.
    exec(QStringLiteral("INSERT INTO vehiclecounters (name, total) VALUES ('O''Brien; \"Big\", Rig', 5)"));
    open();
    select(name);

    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("There is 1 Components record that use this Vehicle Record."));
    dialogs.expect(QStringLiteral("There are 2 Vehicle Fuel records that use this Vehicle Record."),
                   platform::Button::Cancel);
    page->btnVehDel->click();
    // Nothing has changed after the Cancel, although the first two questions were accepted.
    EXPECT_TRUE(stored(name));
    EXPECT_EQ(count(QStringLiteral("t_parts")), 1);
    EXPECT_EQ(count(QStringLiteral("t_fuel")), 2);

    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("There is 1 Components record"));
    dialogs.expect(QStringLiteral("There are 2 Vehicle Fuel records"));
    page->btnVehDel->click();
    EXPECT_FALSE(stored(name));
    EXPECT_EQ(count(QStringLiteral("t_parts")), 0);
    EXPECT_EQ(count(QStringLiteral("t_fuel")), 0);
    EXPECT_EQ(count(QStringLiteral("vehiclecounters")), 1);   // its cost history stays
    EXPECT_EQ(rowOf(name), -1);
    EXPECT_EQ(GlobalModule::VehicleList, QStringList{QStringLiteral("Other")});
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Other"));
    // One refresh for the two attempts: the cancelled one tells the other pages nothing.
    EXPECT_EQ(host.vehiclePopupRefreshes, 1);
}

// The pages list a vehicle's records stored under its name in another
// letter case as its own: its delete counts and takes them. Left, they
// stayed in the file under no vehicle and came back under one added later
// under that name. Beside a vehicle differing from it only in letter case,
// blanks round it aside, they stay, listed under that one too.
TEST_F(VehiclesPageTest, AVehiclesDeleteTakesItsRecordsStoredInAnotherLetterCaseUnlessATwinListsThem)
{
    const struct {
        const char* name;
        QStringList others;
        QStringList questions;
        const char* fillsLeft;
        const char* weighingsLeft;
    } cases[] = {
        {"alone", {},
         {QStringLiteral("There is 1 Components record"), QStringLiteral("There are 3 Vehicle Fuel records"),
          QStringLiteral("There is 1 Tires record"), QStringLiteral("There is 1 Weight record")},
         "", ""},
        {"beside a twin", {QStringLiteral("BUS")}, {QStringLiteral("There is 1 Vehicle Fuel record")}, "BUS,bus",
         "bUS"},
        {"beside a twin stored with blanks", {QStringLiteral(" BUS")}, {QStringLiteral("There is 1 Vehicle Fuel record")},
         "BUS,bus", "bUS"},
    };
    // Alone, the three fills 'Bus', 'BUS' and 'bus' all count as the vehicle's. Beside a vehicle
    // called "BUS", with or without a blank, just the exactly matching fill is asked about and
    // deleted, and the tires, components and weighings draw no question.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"t_vehicle", "t_fuel", "tires", "t_parts", "weight_mh"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        insertVehicle(QStringLiteral("Bus"));
        for (const QString& other : c.others)
            insertVehicle(other);
        exec(QStringLiteral("INSERT INTO t_fuel (vehicle) VALUES ('Bus'), ('BUS'), ('bus')"));
        exec(QStringLiteral("INSERT INTO tires (vehicle) VALUES ('BUS')"));
        exec(QStringLiteral("INSERT INTO t_parts (name, vehicle) VALUES ('Step', 'bus')"));
        exec(QStringLiteral("INSERT INTO weight_mh (vehicle, vendor) VALUES ('bUS', 'Acme')"));
        open();
        select(QStringLiteral("Bus"));
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        for (const QString& q : c.questions)
            dialogs.expect(q);
        page->btnVehDel->click();
        dialogs.verifyAllShown();
        EXPECT_FALSE(stored(QStringLiteral("Bus")));
        // The fills are sorted inside so that the joined text has one fixed order, capitals before
        // small letters. ifnull turns the NULL that group_concat gives for no rows into an empty
        // text.
        EXPECT_EQ(scalar(QStringLiteral("SELECT ifnull(group_concat(vehicle), '') FROM (SELECT vehicle FROM t_fuel "
                                        "ORDER BY vehicle)"))
                      .toString(),
                  QLatin1String(c.fillsLeft));
        EXPECT_EQ(scalar(QStringLiteral("SELECT ifnull(group_concat(vehicle), '') FROM weight_mh")).toString(),
                  QLatin1String(c.weighingsLeft));
        page.reset();
    }
    // Which rows are its own cannot be read: nothing is asked or deleted.
    exec(QStringLiteral("DELETE FROM t_vehicle"));
    exec(QStringLiteral("DELETE FROM t_fuel"));
    insertVehicle(QStringLiteral("Bus"));
    exec(QStringLiteral("INSERT INTO t_fuel (vehicle) VALUES ('BUS')"));
    open();
    select(QStringLiteral("Bus"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("GlobalModule.DeleteRecordCheck"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT DISTINCT vehicle FROM t_fuel");
        page->btnVehDel->click();
        // Shows that the delete did run the statement made to fail. Without this the test could
        // pass although the failure never happened.
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    // Not knowing which rows are its own, the delete stops before its first change, and the
    // vehicle stays with the fill.
    EXPECT_TRUE(stored(QStringLiteral("Bus")));
    EXPECT_EQ(count(QStringLiteral("t_fuel")), 1);
}

// A vehicle stored with blanks round its name is offered trimmed by the pick
// lists, so records name it so: its delete counts and takes them with its
// own, unless another vehicle is stored under, or trims to, that name.
TEST_F(VehiclesPageTest, APaddedVehiclesDeleteTakesTheRecordsUnderItsTrimmedNameUnlessATwinNeedsThem)
{
    const struct {
        const char* name;
        QStringList others;
        const char* fuelQuestion;
        const char* tireQuestion;   // nullptr: not asked
        const char* fillsLeft;
        qint64 tiresLeft;
    } cases[] = {
        {"alone", {}, "There are 4 Vehicle Fuel records", "There is 1 Tires record", "", 0},
        {"beside the trimmed name's vehicle", {QStringLiteral("Bus")}, "There is 1 Vehicle Fuel record", nullptr,
         "BUS,Bus,Bus", 1},
        {"beside a twin stored with other blanks", {QStringLiteral("Bus  ")}, "There is 1 Vehicle Fuel record",
         nullptr, "BUS,Bus,Bus", 1},
    };
    // " Bus" alone owns the four fills stored as ' Bus', 'Bus', 'Bus' and 'BUS' and the tires
    // under 'Bus'. As soon as another vehicle trims to the same name, it keeps to the one fill
    // that names it exactly, and the tires are not asked about.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"t_vehicle", "t_fuel", "tires"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        insertVehicle(QStringLiteral(" Bus"));
        for (const QString& other : c.others)
            insertVehicle(other);
        exec(QStringLiteral("INSERT INTO t_fuel (vehicle) VALUES (' Bus'), ('Bus'), ('Bus'), ('BUS')"));
        exec(QStringLiteral("INSERT INTO tires (vehicle) VALUES ('Bus')"));
        open();
        select(QStringLiteral(" Bus"));
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QLatin1String(c.fuelQuestion));
        if (c.tireQuestion)
            dialogs.expect(QLatin1String(c.tireQuestion));
        page->btnVehDel->click();
        dialogs.verifyAllShown();
        EXPECT_FALSE(stored(QStringLiteral(" Bus")));
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle) FROM (SELECT vehicle FROM t_fuel ORDER BY vehicle)"))
                      .toString(),
                  QLatin1String(c.fillsLeft));
        EXPECT_EQ(count(QStringLiteral("tires")), c.tiresLeft);
        page.reset();
    }
    // Whose rows they are cannot be read: nothing is asked or deleted.
    exec(QStringLiteral("DELETE FROM t_vehicle"));
    insertVehicle(QStringLiteral(" Bus"));
    open();
    select(QStringLiteral(" Bus"));
    // The fills are those the last case left behind, three of them. The check on the next line
    // makes sure there is something that could be deleted.
    const qint64 fills = count(QStringLiteral("t_fuel"));
    ASSERT_GT(fills, 0);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("GlobalModule.DeleteRecordCheck"));
    {
        // This lookup tells whether another vehicle trims to the same name. If it fails, the
        // records cannot be given to either, so the delete stops.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT count(*) FROM t_vehicle WHERE trim");
        page->btnVehDel->click();
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_TRUE(stored(QStringLiteral(" Bus")));
    EXPECT_EQ(count(QStringLiteral("t_fuel")), fills);
}

// A statement of the delete that fails after the questions were answered OK
// leaves the vehicle, its component and fills, its list row and the pick
// list; each failure is told in its routine's words.
TEST_F(VehiclesPageTest, AStatementThatFailsPartWayThroughADeleteLeavesEverything)
{
    // The rows are inserted once for all cases, so each case also depends on the one before having
    // changed nothing.
    const QString name = QStringLiteral("Bounder");
    insertVehicle(name);
    insertVehicle(QStringLiteral("Other"));
    exec(QStringLiteral("INSERT INTO t_parts (name, vehicle) VALUES ('Roof', 'Bounder')"));
    exec(QStringLiteral("INSERT INTO t_fuel (vehicle) VALUES ('Bounder')"));
    exec(QStringLiteral("INSERT INTO t_fuel (vehicle) VALUES ('Bounder')"));
    open();
    struct Case {
        const char* statement;
        const char* told;   // nullptr: only logged
    };
    // Between them the failures hit the components and their pictures, the fills, the vehicle
    // itself and the commit. The later ones come after rows have already been deleted, so
    // everything has to be in one transaction that is rolled back.
    const Case cases[] = {
        {"SELECT id, name FROM t_parts", "GlobalModule.DeleteSub"},
        {"DELETE FROM t_picture277", "GlobalModule.DeleteSub"},
        {"DELETE FROM t_parts", "GlobalModule.DeleteSub"},
        {"SELECT rowid FROM t_fuel", "ccFuel_Data.FueldeleteVehicle"},
        {"DELETE FROM t_fuel", "Could not delete Fuel data: "},
        {"SELECT * FROM t_vehicle WHERE", "VehicleContainerControl.VehicleDelete"},
        {"DELETE FROM t_vehicle", "GlobalModule.DeleteSub"},
        {"COMMIT", "VehicleContainerControl.HandleDelete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        select(name);
        log.lines.clear();
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QStringLiteral("There is 1 Components record"));
        dialogs.expect(QStringLiteral("There are 2 Vehicle Fuel records"));
        if (c.told)
            dialogs.expect(QLatin1String(c.told));
        {
            // The failure ends with this block, so the checks below read the tables undisturbed.
            testing_support::StatementFault fault(Data::MainDB->handle(), c.statement);
            page->btnVehDel->click();
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        if (!c.told) {
            EXPECT_FALSE(log.lines.isEmpty());
        }
        EXPECT_TRUE(stored(name));
        EXPECT_EQ(count(QStringLiteral("t_parts")), 1);
        EXPECT_EQ(count(QStringLiteral("t_fuel")), 2);
        EXPECT_NE(rowOf(name), -1);
        // The list row and the program-wide names have to match the tables again, where the
        // vehicle is still stored.
        EXPECT_EQ(GlobalModule::VehicleList, (QStringList{name, QStringLiteral("Other")}));
    }
}

// A delete rolled back at its commit after other pages were refreshed
// without the vehicle's records: they read them back.
TEST_F(VehiclesPageTest, ADeleteRolledBackAtItsCommitHasTheOtherPagesReadTheRecordsBack)
{
    insertVehicle(QStringLiteral("Bounder"));
    insertVehicle(QStringLiteral("Other"));
    exec(QStringLiteral("INSERT INTO t_fuel (vehicle) VALUES ('Bounder')"));
    exec(QStringLiteral("INSERT INTO tires (vehicle) VALUES ('Bounder')"));
    // Collects, in order, how many rows a table held each time its refresh was called.
    QStringList seen;
    for (const char* table : {"t_fuel", "tires"}) {
        const QString t = QString::fromLatin1(table);
        // The table name is captured by value because the loop variable is gone when the callback
        // runs; seen is captured by reference so that the test can read it afterwards.
        GlobalModule::SetDeleteRefresh(t, [this, &seen, t] { seen << t + QLatin1Char(' ') + QString::number(count(t)); });
    }
    open();
    select(QStringLiteral("Bounder"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("There is 1 Vehicle Fuel record"));
    dialogs.expect(QStringLiteral("There is 1 Tires record"));
    dialogs.expect(QStringLiteral("VehicleContainerControl.HandleDelete"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
        page->btnVehDel->click();
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_TRUE(stored(QStringLiteral("Bounder")));
    // The first two calls come while the delete is under way and count nothing left. The other two
    // come after the rollback and count the rows that are back. Without them the other pages would
    // go on showing the state that was never committed.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("t_fuel 0"), QStringLiteral("tires 0"), QStringLiteral("t_fuel 1"),
                                 QStringLiteral("tires 1")}));
    // The callbacks refer to a list that lives in this test, so they have to be removed before it
    // ends.
    GlobalModule::ClearDeleteRefresh();
}

// The components a vehicle's delete takes leave the program-wide component
// names the other pages offer, once the delete stands; a delete refused part
// way or rolled back at its commit leaves them offered.
TEST_F(VehiclesPageTest, TheComponentsAVehiclesDeleteTakesAreNoLongerOfferedOnceItStands)
{
    insertVehicle(QStringLiteral("Bounder"));
    insertVehicle(QStringLiteral("Other"));
    exec(QStringLiteral("INSERT INTO t_parts (name, vehicle) VALUES ('Roof', 'Bounder'), ('Hitch', 'Other')"));
    open();
    const struct {
        const char* statement;   // nullptr: the delete stands
        const char* told;
        QStringList offered;
    } cases[] = {
        {"DELETE FROM t_vehicle", "GlobalModule.DeleteSub", {QStringLiteral("Hitch"), QStringLiteral("Roof")}},
        {"COMMIT", "VehicleContainerControl.HandleDelete", {QStringLiteral("Hitch"), QStringLiteral("Roof")}},
        {nullptr, nullptr, {QStringLiteral("Hitch")}},
    };
    // The delete that goes through comes last, since it removes the vehicle the other cases need.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement ? c.statement : "none");
        // Set by hand for each case, so that a name missing afterwards can be put down to this
        // delete.
        GlobalModule::PartList = {QStringLiteral("Hitch"), QStringLiteral("Roof")};
        GlobalModule::NumOfPartRecords = 2;
        select(QStringLiteral("Bounder"));
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QStringLiteral("There is 1 Components record"));
        if (c.told)
            dialogs.expect(QLatin1String(c.told));
        {
            // The optional lets one block serve with and without a failure: the fault is built in
            // place when the case names a statement and ends with the block.
            std::optional<testing_support::StatementFault> fault;
            if (c.statement)
                fault.emplace(Data::MainDB->handle(), c.statement);
            page->btnVehDel->click();
            if (fault) {
                EXPECT_EQ(fault->fired(), 1);
            }
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(GlobalModule::PartList, c.offered);
        EXPECT_EQ(GlobalModule::NumOfPartRecords, c.offered.size());
        // The table and the names offered have to agree: two components after a refused delete,
        // one after the delete that stands.
        EXPECT_EQ(count(QStringLiteral("t_parts")), c.offered.size());
    }
}

// A delete lists the vehicles again from the table: a vehicle added since
// the last fill (listed last, its reading as typed) takes its place by name,
// and the first vehicle so listed is the one shown.
TEST_F(VehiclesPageTest, ADeleteListsTheVehiclesAgainAndShowsTheFirst)
{
    insertVehicle(QStringLiteral("Bus"));
    insertVehicle(QStringLiteral("Zed"));
    open();
    startNew(QStringLiteral("Alpha"));
    retype(page->fldvehometer, QStringLiteral("12345.9"));
    save();
    // A vehicle just added goes to the end of the list, behind Zed, although its name sorts first.
    // The delete below is what puts it in its place.
    ASSERT_EQ(rowOf(QStringLiteral("Alpha")), 2);
    ASSERT_EQ(page->MainListBox->Cell(2, 5), QStringLiteral("12345.9"));

    select(QStringLiteral("Zed"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->btnVehDel->click();
    dialogs.verifyAllShown();
    ASSERT_EQ(page->MainListBox->ListCount(), 2);
    EXPECT_EQ(page->MainListBox->Cell(0, 0), QStringLiteral("Alpha"));
    // Shown from the stored number this time, without the fraction and with the comma, where the
    // row held "12345.9" as typed before.
    EXPECT_EQ(page->MainListBox->Cell(0, 5), QStringLiteral("12,345"));
    EXPECT_EQ(page->MainListBox->Cell(1, 0), QStringLiteral("Bus"));
    EXPECT_EQ(page->MainListBox->ListIndex(), 0);
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(page->CurrentVehicleName(), QStringLiteral("Alpha"));
    EXPECT_EQ(GlobalModule::VehicleList, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Bus")}));
    EXPECT_EQ(GlobalModule::NumOfVehicleRecords, 2);
}

// The first vehicle cannot be read once the list is filled again after a
// delete: the buttons rest at New and Delete, and nothing on show can be
// saved or deleted as another vehicle.
TEST_F(VehiclesPageTest, ADeleteWhoseNextVehicleCannotBeReadEndsAtRest)
{
    insertVehicle(QStringLiteral("Alpha"));
    insertVehicle(QStringLiteral("Beta"));
    insertVehicle(QStringLiteral("Gamma"));
    open();
    // The last vehicle is deleted, so Alpha is the one the page tries to show next.
    select(QStringLiteral("Gamma"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    {
        // The first matching statement is let through, so the delete succeeds; the second, which
        // reads the next vehicle, is the one that fails.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vehicle WHERE");
        fault.spareFirst(1);   // the delete's own lookup
        page->btnVehDel->click();
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_FALSE(stored(QStringLiteral("Gamma")));
    EXPECT_EQ(page->MainListBox->ListCount(), 2);
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    EXPECT_EQ(page->btnVehDel->text(), RecordEditor::kDelete);
    // No row is chosen and the name is empty, so list and form agree that there is no current
    // vehicle.
    EXPECT_EQ(page->MainListBox->ListIndex(), -1);
    EXPECT_TRUE(page->fldVehName->text().isEmpty());

    // Without a chosen row Delete asks for one and does not fall back on a vehicle shown earlier.
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    page->btnVehDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_vehicle")), 2);
    // The form shows no vehicle: a model typed there belongs to no one.
    retype(page->fldVehModel, QStringLiteral("Vista"));
    dialogs.expect(QStringLiteral("Vehicle must have a name, please correct."));
    save();
    dialogs.verifyAllShown();
    // The typed model has reached neither Alpha nor Beta.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vehicle WHERE model = 'Vista'")).toInt64(), 0);
}

TEST_F(VehiclesPageTest, NamesWithQuotesCommasAndOtherLettersRoundTrip)
{
    // Each name would break a statement put together from pieces of text. The last one would even
    // drop the table, if it were not passed as a bound value.
    const QStringList names{QStringLiteral("O'Brien's \"Rig\""), QStringLiteral("Comma, Semi; colon"),
                            QStringLiteral("Wohnmobil Größe é"), QStringLiteral("Robert'); DROP TABLE t_vehicle;--")};
    open();
    for (const QString& n : names)
        addVehicle(QStringLiteral("  ") + n + QStringLiteral(" "));
    // The page is closed before the restart, and the names are then read by a page opened after
    // it.
    page.reset();
    restart();
    open();
    EXPECT_EQ(page->MainListBox->ListCount(), names.size());
    for (const QString& n : names) {
        ASSERT_TRUE(stored(n)) << n.toStdString();
        select(n);
        EXPECT_EQ(page->fldVehName->text(), n);
        EXPECT_EQ(page->CurrentVehicleName(), n);
    }
    for (const QString& n : names) {
        select(n);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        page->btnVehDel->click();
        // The delete has to find the vehicle by the same name; the count at the end shows that no
        // vehicle was missed.
        EXPECT_FALSE(stored(n)) << n.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("t_vehicle")), 0);
}

// Covers both steps of a drag: the canvas refuses the file when it enters, and refuses it again
// when a drop arrives all the same.
TEST_F(VehiclesPageTest, ADroppedFileThatIsNoPictureChangesNothing)
{
    insertVehicle(QStringLiteral("Alpha"));
    open();
    page->MainPanel->setCurrentIndex(1);
    QFile text(tempPath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(text.fileName())});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Set to ignored first, so that isAccepted() afterwards gives the canvas's own answer and not
    // a starting value.
    enter.ignore();
    QApplication::sendEvent(page->PhotoCanvas, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page->PhotoCanvas, &drop);
    EXPECT_TRUE(page->PhotoCanvas->Backdrop().isNull());
    // A refused drop is no edit, so the user is not asked to save a photo that was never taken.
    EXPECT_FALSE(page->Editor().HasUnsavedEdits());
    EXPECT_TRUE(stored(QStringLiteral("Alpha"))->spic.isEmpty());
}

// With an empty table the form holds no vehicle, so a save has nothing to update and adds what was
// typed. Typing is enough to bring up Save, without a press on New.
TEST_F(VehiclesPageTest, WithNoVehicleTheFirstSaveAddsEvenWithoutNew)
{
    open();
    EXPECT_EQ(page->MainListBox->ListCount(), 0);
    retype(page->fldVehName, QStringLiteral("First"));
    retype(page->cbovehmake, QStringLiteral("Ford"));
    retype(page->cbovehcmake, QStringLiteral("Ford"));
    ASSERT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    save();
    EXPECT_TRUE(stored(QStringLiteral("First")));
    EXPECT_EQ(page->btnVehDel->text(), RecordEditor::kDelete);
}

// With no vehicle left the form is emptied; a form that still showed a
// vehicle reads edited afterwards, an empty one does not.
TEST_F(VehiclesPageTest, EmptyingTheFormForWantOfVehiclesReadsAsAnEditOnlyWhenItHeldOne)
{
    struct Case {
        const char* name;
        bool storedFirst;   // a vehicle on show, deleted; else one typed after New, cancelled
    };
    // Both ways lead to an empty table with an emptied form. In the one the form held a stored
    // vehicle, in the other a name typed after New, and either counts as something that was
    // emptied.
    for (const Case& c : {Case{"last vehicle deleted", true}, Case{"new vehicle cancelled", false}}) {
        SCOPED_TRACE(c.name);
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM t_vehicle"));
        if (c.storedFirst)
            insertVehicle(QStringLiteral("Alpha"));
        open();
        if (c.storedFirst) {
            ASSERT_EQ(page->fldVehName->text(), QStringLiteral("Alpha"));
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            page->btnVehDel->click();
        } else {
            startNew(QStringLiteral("Typed"));
            page->btnVehDel->click();   // Cancel
        }
        EXPECT_EQ(page->MainListBox->ListCount(), 0);
        EXPECT_TRUE(page->fldVehName->text().isEmpty());
        EXPECT_TRUE(page->cbovehmake->Text().isEmpty());
        EXPECT_FALSE(page->fldVehName->isReadOnly());
        // Reads Save and Cancel although nothing is left on the form, because emptying the fields
        // changed them.
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
        EXPECT_EQ(page->btnVehDel->text(), RecordEditor::kCancel);

        // Saving the emptied form is refused; nothing is stored.
        dialogs.expect(QStringLiteral("Vehicle must have a name, please correct."));
        save();
        // Read directly from the table: the refused save has not stored a vehicle without a name.
        EXPECT_EQ(Data::MainDB->sqlSelect(QStringLiteral("SELECT COUNT(*) FROM t_vehicle")).column(0).toInt64(), 0);

        // Cancel on the empty form: nothing was emptied, so New; Cancel stays.
        page->btnVehDel->click();
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
        EXPECT_EQ(page->btnVehDel->text(), RecordEditor::kCancel);
        dialogs.verifyAllShown();
        page.reset();
    }
}

TEST_F(VehiclesPageTest, TheRecordMenuFollowsAndPressesTheButtons)
{
    insertVehicle(QStringLiteral("Alpha"));
    open();
    QStringList enabled;
    // The page calls this once for each menu item it wants enabled, in order, so the list can be
    // compared as a whole. It is emptied before each new round.
    auto collect = [&enabled](const QString& item) { enabled << item; };
    page->Event_EnableMenuItems(collect);
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("RecordNew"), QStringLiteral("RecordDelete")}));
    // At rest there is nothing to save, so the command reports that it did nothing. New on the
    // next line is taken.
    EXPECT_FALSE(page->RecordMenuCommand(RecordCommand::Save));
    EXPECT_TRUE(page->RecordMenuCommand(RecordCommand::New));
    enabled.clear();
    page->Event_EnableMenuItems(collect);
    // New emptied the vehicle's make: the record reads edited.
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("RecordSave"), QStringLiteral("RecordCancel")}));
    retype(page->cbovehmake, QStringLiteral("Ford"));
    enabled.clear();
    page->Event_EnableMenuItems(collect);
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("RecordSave"), QStringLiteral("RecordCancel")}));
    // The menu's Cancel does what the button does: the new vehicle is given up and Alpha is shown
    // again.
    EXPECT_TRUE(page->RecordMenuCommand(RecordCommand::Cancel));
    EXPECT_FALSE(page->Editor().NewFlag());
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(page->PrintableList(), page->MainListBox);
    EXPECT_EQ(page->PrintTitle(), QStringLiteral("Vehicles"));
}

// The return value tells whether the program may quit. Cancel gives false and keeps the edits, the
// alternate answer gives true and drops them, and the action answer saves and gives true.
TEST_F(VehiclesPageTest, QuittingAsksAboutUnsavedEdits)
{
    insertVehicle(QStringLiteral("Alpha"));
    open();
    EXPECT_TRUE(page->SaveAtQuit());   // nothing to ask
    retype(page->fldVehModel, QStringLiteral("Edited"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Record?"), platform::Button::Cancel);
    EXPECT_FALSE(page->SaveAtQuit());
    dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Record?"), platform::Button::Alternate);
    EXPECT_TRUE(page->SaveAtQuit());
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->smodel, QString());
    // Nothing is left to save: the Save button has no caption.
    EXPECT_EQ(page->SaveButton->text(), QString());
    // Asked a second time, the page has nothing to save and raises no question.
    EXPECT_TRUE(page->SaveAtQuit());
    // An edit after the declined save counts again, and the question comes back.
    retype(page->fldVehModel, QStringLiteral("Edited"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Record?"), platform::Button::Action);
    EXPECT_TRUE(page->SaveAtQuit());
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->smodel, QStringLiteral("Edited"));
}

// Notes show their styles; a note saved untouched is kept as stored, and a
// typed edit keeps the styles it did not touch.
TEST_F(VehiclesPageTest, StyledNotesShowTheirStylesAndKeepThemThroughAnEdit)
{
    // One bold word between plain ones, so that both the style and its limits can be checked: in
    // "Call first please" the bold part begins at position 5.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0 Call {\\b first} please}");
    insertVehicle(QStringLiteral("Alpha"));
    // The same numbered parameter is used four times, so binding the text once fills all four
    // notes.
    auto st = Data::MainDB->prepare(
        QStringLiteral("UPDATE t_vehicle SET ins_note = ?1, ers_note = ?1, exwar_note = ?1, medast_note = ?1"));
    st->bindText(0, rtf);
    st->execute();
    // A cursor reports the format of the character before it, so the position is moved on by one
    // to ask about the character itself. The const_cast is there because QTextCursor takes a
    // document that can be changed; nothing is changed here.
    auto boldAt = [](const QTextDocument& doc, int position) {
        QTextCursor c(const_cast<QTextDocument*>(&doc));
        c.setPosition(position + 1);
        return c.charFormat().fontWeight() >= QFont::Bold;
    };
    open();
    struct Case {
        const char* column;
        QTextEdit* area;
        bool edited;
    };
    const Case cases[] = {{"ins_note", page->ftcIns, false},
                          {"ers_note", page->ftcERS, true},
                          {"exwar_note", page->ftcExtWar, false},
                          {"medast_note", page->ftcMedAst, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_EQ(c.area->toPlainText(), QStringLiteral("Call first please"));
        EXPECT_TRUE(boldAt(*c.area->document(), 5));
        EXPECT_FALSE(boldAt(*c.area->document(), 0));
    }
    // Typed at the end through the widget's own cursor, as a user would. Setting the whole text
    // anew would wipe the styles the test is about.
    QTextCursor end(page->ftcERS->document());
    end.movePosition(QTextCursor::End);
    page->ftcERS->setTextCursor(end);
    page->ftcERS->insertPlainText(QStringLiteral(" now"));
    save();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const QString saved = scalar(QStringLiteral("SELECT ") + QString::fromLatin1(c.column)
                                     + QStringLiteral(" FROM t_vehicle WHERE name = 'Alpha'")).toString();
        if (!c.edited) {
            // An untouched note has to be the same RTF to the last character, and not merely look
            // the same.
            EXPECT_EQ(saved, rtf);
            continue;
        }
        // The edited note is written out anew, so its RTF may be worded differently. It is read
        // back into a document and its text and styles are compared.
        QTextDocument doc;
        platform::RtfToDocument(saved, doc);
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("Call first please now"));
        EXPECT_TRUE(boldAt(doc, 5));
        EXPECT_FALSE(boldAt(doc, 0));
    }
}

// The handler given to modals runs while the note window is open, so it has to be registered
// before the click that opens it. The click returns when the window has closed, and the page's
// note is checked after that.
TEST_F(VehiclesPageTest, TheNoteWindowCopiesEveryChangeIntoThePage)
{
    insertVehicle(QStringLiteral("Alpha"));
    open();
    page->MainPanel->setCurrentIndex(3);
    modals.expect<NoteWindow>([](NoteWindow& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Insurance Note"));
        // A window that can be minimised and zoomed, whose Tab moves on.
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        w.NoteArea->setFocus();
        testing_support::type(w.NoteArea, QStringLiteral("abc"));
        // Tab moves on to the next widget, so no tab character may appear in the text.
        testing_support::key(w.NoteArea, Qt::Key_Tab, QStringLiteral("\t"));
        EXPECT_EQ(w.NoteArea->toPlainText(), QStringLiteral("abc"));
        // Escape does not close it: it has no cancel button.
        int closings = 0;
        // The signal counts how often the window ends. It is disconnected again before "Done" is
        // pressed, as that closing is intended.
        const auto watch = QObject::connect(&w, &QDialog::finished, [&closings] { ++closings; });
        testing_support::key(w.NoteArea, Qt::Key_Escape, QString());
        QObject::disconnect(watch);
        EXPECT_EQ(closings, 0);
        // Its selection shows only while the text has the keyboard.
        w.NoteArea->selectAll();
        // Counts the pixels in the highlight colour in a picture of the text. The selection itself
        // remains when the focus moves, so asking the cursor would not tell whether it is drawn.
        auto selectedPixels = [&w] {
            const QColor highlight = w.NoteArea->palette().color(QPalette::Active, QPalette::Highlight);
            const QImage shot = w.NoteArea->viewport()->grab().toImage();
            int count = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    count += QColor(shot.pixel(x, y)) == highlight;
            return count;
        };
        w.NoteArea->setFocus();
        // Lets the change of focus be handled before the picture is taken.
        QApplication::processEvents();
        EXPECT_GT(selectedPixels(), 0);
        w.CloseButton->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(selectedPixels(), 0);
        w.CloseButton->click();
    });
    page->InsuranceNoteButton->click();
    // The three letters typed in the window have reached the page's own note, which now counts as
    // edited.
    EXPECT_EQ(page->ftcIns->toPlainText(), QStringLiteral("abc"));
    EXPECT_TRUE(page->Editor().HasUnsavedEdits());
    save();
    EXPECT_EQ(platform::RtfToPlainText(stored(QStringLiteral("Alpha"))->sins_note), QStringLiteral("abc"));
}

// Each note opens in a window of its own size and title, whatever the one
// before was resized to, and edits only its own note.
TEST_F(VehiclesPageTest, EachNoteOpensAtTheWindowsOwnSizeAndEditsItsOwnNote)
{
    insertVehicle(QStringLiteral("Alpha"));
    open();
    page->MainPanel->setCurrentIndex(3);
    // The first window is made larger and closed without "Done", so a size remembered from it
    // would show in the second one.
    modals.expect<NoteWindow>([](NoteWindow& w) {
        EXPECT_EQ(w.size(), QSize(580, 680));
        w.resize(800, 900);
        w.close();   // the close box
    });
    page->WarrantyNoteButton->click();
    modals.expect<NoteWindow>([](NoteWindow& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Insurance Note"));
        EXPECT_EQ(w.size(), QSize(580, 680));
        w.NoteArea->setFocus();
        testing_support::type(w.NoteArea, QStringLiteral("xy"));
        w.CloseButton->click();
    });
    page->InsuranceNoteButton->click();
    EXPECT_EQ(page->ftcIns->toPlainText(), QStringLiteral("xy"));
    // The letters typed for the insurance note have not landed in the warranty note, whose window
    // was opened before.
    EXPECT_TRUE(page->ftcExtWar->toPlainText().isEmpty());
}

// The text fills the window at every size; "Done" lies over it in the
// lower right corner.
TEST_F(VehiclesPageTest, TheNoteWindowsTextFillsItAndDoneKeepsToItsCorner)
{
    // The window is tested by itself, without a page or a vehicle.
    NoteWindow w;
    w.show();
    EXPECT_EQ(w.minimumSize(), QSize(64, 64));
    EXPECT_EQ(w.maximumSize(), QSize(32000, 32000));
    for (const QSize size : {QSize(580, 680), QSize(800, 900)}) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(w.NoteArea->geometry(), QRect(QPoint(0, 0), size));
        // The button is a child of the text area, which is what puts it on top of the text.
        EXPECT_EQ(w.CloseButton->parentWidget(), w.NoteArea);
        // Measured from the window's corner, "Done" is 80 by 20 and keeps 20 from the right and
        // the lower edge: at 580 by 680 it stands at 480, 640.
        EXPECT_EQ(QRect(w.CloseButton->mapTo(&w, QPoint(0, 0)), w.CloseButton->size()),
                  QRect(size.width() - 100, size.height() - 40, 80, 20));
    }
    // Tab leaves the text for "Done", which Return presses.
    EXPECT_TRUE(w.CloseButton->isDefault());
    w.activateWindow();
    // Made the active window so that the focus checked below is real.
    QApplication::setActiveWindow(&w);
    w.NoteArea->setFocus();
    key(w.NoteArea, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_TRUE(w.CloseButton->hasFocus());
}

// Styled text pasted into the note window keeps its styles there; the
// page's note receives its characters.
TEST_F(VehiclesPageTest, StyledTextPastedInTheNoteWindowReachesThePageAsItsCharacters)
{
    insertVehicle(QStringLiteral("Alpha"));
    open();
    page->MainPanel->setCurrentIndex(4);
    modals.expect<NoteWindow>([](NoteWindow& w) {
        EXPECT_TRUE(testing_support::pasteBoldWord(w.NoteArea));
        w.CloseButton->click();
    });
    page->MedicalNoteButton->click();
    EXPECT_EQ(page->ftcMedAst->toPlainText(), QStringLiteral("Bold plain"));
    QTextCursor at(page->ftcMedAst->document());
    // Position 2 asks about the "o" in "Bold", which was bold in the window and has to be plain on
    // the page.
    at.setPosition(2);
    EXPECT_LT(at.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(VehiclesPageTest, TheNoteWindowLeavesANoteTooLongToShowAsItWasStored)
{
    insertVehicle(QStringLiteral("Alpha"));
    // The line is repeated 200000 times at 16 characters each, some 3.2 million characters in all.
    const QString note = QStringLiteral("{\\rtf1 ") + QStringLiteral("policy line\\par ").repeated(200000) + QStringLiteral("}");
    auto st = Data::MainDB->prepare(QStringLiteral("UPDATE t_vehicle SET ins_note = ?"));
    st->bindText(0, note);
    st->execute();
    open();
    page->MainPanel->setCurrentIndex(3);
    // A note of this length is shown read-only, since saving what is shown could store less than
    // the file holds.
    ASSERT_TRUE(page->ftcIns->isReadOnly());
    modals.expect<NoteWindow>([](NoteWindow& w) {
        EXPECT_TRUE(w.NoteArea->isReadOnly());
        // setPlainText also works on a read-only text area. It stands for a change that gets into
        // the window and must not be passed on to the page.
        w.NoteArea->setPlainText(QStringLiteral("cut"));
        w.CloseButton->click();
    });
    page->InsuranceNoteButton->click();
    EXPECT_TRUE(page->ftcIns->toPlainText().startsWith(QStringLiteral("policy line\n")));
    retype(page->fldVehModel, QStringLiteral("Vectra"));
    save();
    // The save of another field leaves the long note exactly as it was stored.
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->sins_note, note);
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->smodel, QStringLiteral("Vectra"));
}

// The field is empty as soon as the event returns, with no choice made in a menu and no question
// answered.
TEST_F(VehiclesPageTest, ASecondaryClickEmptiesADateFieldWithoutAMenu)
{
    insertVehicle(QStringLiteral("Alpha"));
    exec(QStringLiteral("UPDATE t_vehicle SET ins_exp = '5/1/2027'"));
    open();
    ASSERT_EQ(page->fldVehInsEx->text(), QStringLiteral("5/1/2027"));
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), page->fldVehInsEx->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(page->fldVehInsEx, &e);
    EXPECT_EQ(page->fldVehInsEx->text(), QString());
}

} // namespace

namespace {

// Pins the places of the widgets at the page's normal size, so a change to the layout shows up as
// numbers.
TEST_F(VehiclesPageTest, PlacedAtTheWindowSizeTheHalvesFollowTheirLocks)
{
    open();
    page->show();
    settle();
    // The list runs to the page's foot, "Print List" over its lower right corner.
    EXPECT_EQ(page->MainListBox->geometry(), QRect(0, 162, 718, 518));
    // The header is 162 high and the list starts there; 162 and 518 bring the list's foot to 680.
    EXPECT_EQ(page->HeaderRectangle->geometry(), QRect(0, 0, 718, 162));
    EXPECT_EQ(page->SegmentedButton1->pos(), QPoint(730, 14));
    // The panels scroll in the panel frame when they are taller than it.
    auto* scroll = page->findChild<QWidget*>(QStringLiteral("MainPanelScroll"));
    ASSERT_NE(scroll, nullptr);
    // 717 and 433 put the frame's right edge at 1150. The frame ends at 632, above the row of
    // buttons at 644.
    EXPECT_EQ(scroll->geometry(), QRect(717, 50, 433, 582));
    EXPECT_TRUE(page->MainListBox->geometry().contains(page->pbVehPrt->geometry()));
    // Among widgets with the same parent the later child is drawn on top. The print button has to
    // come after the list, or the list would cover it.
    const QList<QObject*>& layers = page->children();
    EXPECT_GT(layers.indexOf(page->pbVehPrt), layers.indexOf(page->MainListBox));
    EXPECT_EQ(page->ChartButton->pos(), QPoint(730, 644));
    EXPECT_EQ(page->btnVehDel->pos(), QPoint(958, 644));
    EXPECT_EQ(page->SaveButton->pos(), QPoint(1050, 644));
    EXPECT_EQ(page->pbVehPrt->pos(), QPoint(618, 644));
    // Inside the panel the fields keep their places.
    EXPECT_EQ(page->fldVehName->geometry(), QRect(20, 40, 288, 22));
    page->hide();
}

TEST_F(VehiclesPageTest, AVehicleKnownOnlyByItsNameIsAddedOnceAndTrimmed)
{
    insertVehicle(QStringLiteral("Alpha"));
    open();
    // The message quotes the name as it was handed over, with its blanks; the vehicle is stored as
    // "Tow Car".
    dialogs.expect(QStringLiteral("A VEHICLE record, ' Tow Car ' has been been added"));
    // As the Components page asks it, through the page frame.
    EXPECT_TRUE(static_cast<PageContainer&>(*page).AddRecordNamed(QStringLiteral(" Tow Car ")));
    ASSERT_TRUE(stored(QStringLiteral("Tow Car")));
    EXPECT_GE(rowOf(QStringLiteral("Tow Car")), 0);
    EXPECT_TRUE(GlobalModule::VehicleList.contains(QStringLiteral("Tow Car")));
    EXPECT_EQ(GlobalModule::NumOfVehicleRecords, 2);

    dialogs.expect(QStringLiteral("Duplicate\n\nA record with this name already exists."));
    // Compared without the blanks at its end the name is taken, so the call reports failure and
    // the count stays at two.
    EXPECT_FALSE(page->VehicleAddOther(QStringLiteral("Tow Car  ")));
    EXPECT_EQ(count(QStringLiteral("t_vehicle")), 2);
}

// The vehicle added by name is listed last, not in its sorted place, and
// chosen: shown at once, or after the question about the form's edits.
TEST_F(VehiclesPageTest, AVehicleAddedByNameIsListedLastAndChosen)
{
    insertVehicle(QStringLiteral("Zed"));
    open();
    dialogs.expect(QStringLiteral("A VEHICLE record, 'Alpha' has been been added"));
    EXPECT_TRUE(page->VehicleAddOther(QStringLiteral("Alpha")));
    dialogs.verifyAllShown();
    ASSERT_EQ(page->MainListBox->ListCount(), 2);
    // Alpha stands behind Zed in the page's list, while the program-wide names checked below are
    // in order.
    EXPECT_EQ(page->MainListBox->Cell(1, 0), QStringLiteral("Alpha"));
    EXPECT_EQ(page->MainListBox->ListIndex(), 1);
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(page->CurrentVehicleName(), QStringLiteral("Alpha"));
    EXPECT_EQ(GlobalModule::VehicleList, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Zed")}));

    // With the form edited: Save stores the edits, Don't Save drops them,
    // and Cancel keeps them with their own vehicle chosen.
    struct Case {
        const char* name;
        platform::Button answer;
        QString storedModel;
        QString shown;
    };
    const Case cases[] = {
        {"Bravo", platform::Button::Action, QStringLiteral("Vista"), QStringLiteral("Bravo")},
        {"Charlie", platform::Button::Alternate, QString(), QStringLiteral("Charlie")},
        {"Delta", platform::Button::Cancel, QString(), QStringLiteral("Zed")},
    };
    // The cases add vehicles one after another, so the list grows, but Zed stays in the first row.
    // Its model is emptied before each case, to show whether this answer stored "Vista".
    for (const Case& c : cases) {
        exec(QStringLiteral("UPDATE t_vehicle SET model = '' WHERE name = 'Zed'"));
        page->MainListBox->SetListIndex(0);
        retype(page->fldVehModel, QStringLiteral("Vista"));
        dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Record?"), c.answer);
        dialogs.expect(QStringLiteral("A VEHICLE record, '") + QString::fromLatin1(c.name) + QStringLiteral("'"));
        EXPECT_TRUE(page->VehicleAddOther(QString::fromLatin1(c.name))) << c.name;
        // Gives the page time to finish, since after a Cancel it has to go back to the row of the
        // edited vehicle.
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("Zed"))->smodel, c.storedModel) << c.name;
        // The vehicle is added and listed last whatever the answer; the answer decides about the
        // edits and about which vehicle is shown.
        EXPECT_EQ(page->MainListBox->Cell(page->MainListBox->ListCount() - 1, 0), QString::fromLatin1(c.name));
        EXPECT_EQ(page->fldVehName->text(), c.shown) << c.name;
        EXPECT_EQ(page->MainListBox->Cell(page->MainListBox->ListIndex(), 0), c.shown) << c.name;
        // Edits are still pending after Cancel alone. Save has stored them and the alternate
        // answer has dropped them.
        EXPECT_EQ(page->Editor().HasUnsavedEdits(), c.answer == platform::Button::Cancel) << c.name;
    }

    // A new vehicle saved at the question stays on show with its row, as
    // after a click on another row; the one added by name is listed before it.
    page->btnVehDel->click();   // Cancel
    startNew(QStringLiteral("Echo"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Record?"));
    dialogs.expect(QStringLiteral("A VEHICLE record, 'Foxtrot'"));
    EXPECT_TRUE(page->VehicleAddOther(QStringLiteral("Foxtrot")));
    settle();
    dialogs.verifyAllShown();
    ASSERT_TRUE(stored(QStringLiteral("Echo")));
    EXPECT_GE(rowOf(QStringLiteral("Foxtrot")), 0);
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Echo"));
    EXPECT_EQ(page->MainListBox->Cell(page->MainListBox->ListIndex(), 0), QStringLiteral("Echo"));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
}

// A vehicle added by name that cannot be read back leaves the form as a
// click on its row would: the vehicle on show stays chosen, with its edits
// and the buttons that go with them.
TEST_F(VehiclesPageTest, AVehicleAddedByNameThatCannotBeReadLeavesTheFormAsAClickWould)
{
    const struct {
        const char* name;
        bool edited;
        const char* save;
        const char* del;
    } cases[] = {
        {"Bravo", false, "New", "Delete"},
        {"Charlie", true, "Save", "Cancel"},
    };
    insertVehicle(QStringLiteral("Zed"));
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(QStringLiteral("Zed"));
        if (c.edited) {
            retype(page->fldVehModel, QStringLiteral("Vista"));
            // The user gives the edits up, but the added vehicle cannot be read in their place.
            // They therefore stay on the form, which the Save and Cancel captions of this case
            // show.
            dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Record?"), platform::Button::Alternate);
        }
        dialogs.expect(QStringLiteral("A VEHICLE record, '") + QString::fromLatin1(c.name) + QStringLiteral("'"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vehicle WHERE");
            // Returns true, for the vehicle is stored; what failed is showing it.
            EXPECT_TRUE(page->VehicleAddOther(QString::fromLatin1(c.name)));
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_TRUE(stored(QString::fromLatin1(c.name)));
        EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Zed"));
        EXPECT_EQ(page->MainListBox->ListIndex(), rowOf(QStringLiteral("Zed")));
        EXPECT_EQ(page->SaveButton->text(), QString::fromLatin1(c.save));
        EXPECT_EQ(page->btnVehDel->text(), QString::fromLatin1(c.del));
        // Puts the form at rest for the next case, which would otherwise start with a question
        // about the edits.
        if (c.edited)
            page->btnVehDel->click();   // Cancel
    }
}

// A vehicle added by name while the list could not be read fills the list
// again: listed alone, the vehicles left out stayed out of reach. Should that
// read fail too, it is listed alone, chosen and counted all the same.
TEST_F(VehiclesPageTest, AVehicleAddedByNameAfterAListThatCouldNotBeReadListsEveryVehicle)
{
    const struct {
        const char* name;
        int unreadFills;
        QStringList listed;
    } cases[] = {
        {"Tow", 1, {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Tow")}},
        {"Tow", 2, {QStringLiteral("Tow")}},
    };
    insertVehicle(QStringLiteral("Alpha"));
    insertVehicle(QStringLiteral("Beta"));
    // The rows were inserted past the program, so its list of names has to be built before the
    // page and the checks rely on it.
    GlobalModule::BuildListVehicle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unreadFills);
        exec(QStringLiteral("DELETE FROM t_vehicle WHERE name = 'Tow'"));
        GlobalModule::BuildListVehicle();
        {
            // The number says how many list reads fail. With one, the read at opening fails and
            // the fill after the add finds all three vehicles. With two, that fill fails as well
            // and the new vehicle is listed alone.
            StatementFault fault(Data::MainDB->handle(), "SELECT name, year", c.unreadFills);
            open();
            dialogs.expect(QStringLiteral("A VEHICLE record, 'Tow'"));
            ASSERT_EQ(page->MainListBox->ListCount(), 0);
            EXPECT_TRUE(page->VehicleAddOther(QString::fromLatin1(c.name)));
            EXPECT_EQ(fault.fired(), c.unreadFills);
        }
        dialogs.verifyAllShown();
        QStringList listed;
        for (int r = 0; r < page->MainListBox->ListCount(); ++r)
            listed << page->MainListBox->Cell(r, 0);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(page->MainListBox->ListIndex(), rowOf(QStringLiteral("Tow")));
        EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Tow"));
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
        // The count covers the vehicles in the file and not the rows of the list, so it is three
        // even when one is listed.
        EXPECT_EQ(GlobalModule::NumOfVehicleRecords, 3);
        EXPECT_TRUE(GlobalModule::VehicleList.contains(QStringLiteral("Tow")));
    }
}

} // namespace

namespace {

TEST_F(VehiclesPageTest, MoreButtonsShowOverTheirNoteAndThePriceToggles)
{
    insertVehicle(QStringLiteral("Alpha"));
    exec(QStringLiteral("UPDATE t_vehicle SET purchase_price = '125'"));
    open();
    page->MainPanel->setCurrentIndex(3);
    // The page is not on screen in this test. isVisibleTo asks whether the button would show if
    // the note did, which does not depend on that.
    EXPECT_FALSE(page->InsuranceNoteButton->isVisibleTo(page->ftcIns));
    // Sent by hand in place of a mouse moving over the note. The button belongs to the note under
    // the mouse, so the warranty note's stays hidden.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(page->ftcIns, &enter);
    EXPECT_TRUE(page->InsuranceNoteButton->isVisibleTo(page->ftcIns));
    EXPECT_FALSE(page->WarrantyNoteButton->isVisibleTo(page->ftcExtWar));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(page->ftcIns, &leave);
    EXPECT_FALSE(page->InsuranceNoteButton->isVisibleTo(page->ftcIns));

    EXPECT_EQ(page->fldvehPurPrice->text(), QStringLiteral("$125.00"));
    EXPECT_TRUE(page->fldvehPurPrice->isHidden());
    // The caption starts as "Reveal"; from the first click on it changes between "Hide" and
    // "Show".
    EXPECT_EQ(page->VehShowPrice->text(), QStringLiteral("Reveal"));
    page->VehShowPrice->click();
    EXPECT_FALSE(page->fldvehPurPrice->isHidden());
    EXPECT_EQ(page->VehShowPrice->text(), QStringLiteral("Hide"));
    page->VehShowPrice->click();
    EXPECT_TRUE(page->fldvehPurPrice->isHidden());
    EXPECT_EQ(page->VehShowPrice->text(), QStringLiteral("Show"));
    // Looking at the price is no edit.
    EXPECT_FALSE(page->Editor().HasUnsavedEdits());
}

} // namespace

namespace {

TEST_F(VehiclesPageTest, APressInADateFieldOpensTheCalendarAndMarksTheRecordChanged)
{
    insertVehicle(QStringLiteral("Alpha"));
    exec(QStringLiteral("UPDATE t_vehicle SET cur_ometer_date = '2/15/2021'"));
    open();
    modals.expect<CalendarWindow>([](CalendarWindow& w) {
        // The calendar's day buttons are searched by their text, leaving out hidden ones. The
        // handler returns after the click, so that no further button is pressed in a window that
        // may be closing.
        for (QToolButton* b : w.BevelButton1)
            if (!b->isHidden() && b->text() == QStringLiteral("20")) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no day 20";
    });
    testing_support::click(page->fldvehoddt, QPoint(5, 5));
    // The calendar opens on the month of the date in the field, February 2021, so day 20 gives
    // 2/20/2021.
    EXPECT_EQ(page->fldvehoddt->text(), QStringLiteral("2/20/2021"));
    EXPECT_TRUE(page->Editor().HasUnsavedEdits());
}

} // namespace

namespace {

// The checksum PNG asks for, worked out bit by bit: it starts with all bits set and is inverted at
// the end. The byte goes through quint8 so that a negative char does not spread its sign over the
// upper bits. 0u - (c & 1u) is all ones when the lowest bit is set and zero otherwise, which
// applies the polynomial without a branch.
quint32 crc32(const QByteArray& bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes) {
        c ^= quint8(b);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Builds one chunk of a PNG: the length of the data, the four letters of the type, the data and a
// checksum. The length counts the data alone, while the checksum covers type and data. QDataStream
// writes numbers with the high byte first, as PNG wants them.
QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << quint32(data.size());
    const QByteArray body = QByteArray(type) + data;
    // Appended to the array directly, because streaming a QByteArray would put its length in
    // front.
    out += body;
    QByteArray crc;
    QDataStream c(&crc, QIODevice::WriteOnly);
    c << crc32(body);
    return out + crc;
}

TEST_F(VehiclesPageTest, AHugePictureDroppedIsRefusedAndTheVehicleStaysWhole)
{
    insertVehicle(QStringLiteral("Alpha"));
    open();
    // A PNG that claims 60000 x 60000 pixels.
    QByteArray header;
    QDataStream h(&header, QIODevice::WriteOnly);
    // Width, height, 8 bits per channel, colour type 2 for RGB, and zeros for compression, filter
    // and interlace. The file itself is tiny, but at four bytes a pixel the picture would need
    // about 14 GB of memory.
    h << quint32(60000) << quint32(60000) << quint8(8) << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    QFile huge(tempPath(QStringLiteral("huge.png")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // The signature is given with its length of 8. With correct checksums the header is a valid
    // one, so the picture is refused for its size and not for a damaged chunk.
    huge.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IEND", QByteArray()));
    huge.close();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(huge.fileName())});
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page->PhotoCanvas, &drop);
    EXPECT_TRUE(page->PhotoCanvas->Backdrop().isNull());
    // The refused picture must not spoil the vehicle: another edit is saved as usual, with the
    // photo still empty and the maker as before.
    retype(page->fldVehModel, QStringLiteral("Still here"));
    save();
    const auto alpha = stored(QStringLiteral("Alpha"));
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->smodel, QStringLiteral("Still here"));
    EXPECT_TRUE(alpha->spic.isEmpty());
    EXPECT_EQ(alpha->smake, QStringLiteral("Winnebago"));
}

} // namespace

namespace {

} // namespace

namespace {

TEST_F(VehiclesPageTest, AnUpdateStoresTheTextsAsTypedAndMayRenameTheVehicleAlone)
{
    insertVehicle(QStringLiteral("Alpha"), 1000);
    insertVehicle(QStringLiteral("Beta"));
    exec(QStringLiteral("INSERT INTO t_service (vehicle, component) VALUES ('Alpha', 'Roof')"));
    open();
    select(QStringLiteral("Alpha"));
    ASSERT_FALSE(page->fldVehName->isReadOnly());
    // An update stores the name with the blank at its end, whereas a new vehicle's name would be
    // trimmed.
    retype(page->fldVehName, QStringLiteral("Gamma "));
    retype(page->fldVehModel, QStringLiteral(" Adventurer "));
    retype(page->fldvehometer, QStringLiteral("12,345.9"));
    // A vendor name that was typed is stored without its blanks, unlike the model typed just
    // above.
    retype(page->cboPurcVen, QStringLiteral(" Ford "));
    save();

    EXPECT_FALSE(stored(QStringLiteral("Alpha")));
    // Found under "Gamma " with its blank, and no longer under "Alpha": the row was renamed and
    // not copied.
    const auto v = stored(QStringLiteral("Gamma "));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->smodel, QStringLiteral(" Adventurer "));
    EXPECT_EQ(v->icur_ometer, 12345);
    EXPECT_EQ(v->splace_of_purchase, QStringLiteral("Ford"));
    // What was stored under the old name stays under it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle FROM t_service")).toString(), QStringLiteral("Alpha"));
    // Its row is rewritten in place from the form, the rest untouched.
    ASSERT_EQ(page->MainListBox->ListCount(), 2);
    // The renamed vehicle keeps its row, and the reading cell shows "12,345.9" as typed although
    // 12345 was stored.
    EXPECT_EQ(page->MainListBox->Cell(0, 0), QStringLiteral("Gamma "));
    EXPECT_EQ(page->MainListBox->Cell(0, 3), QStringLiteral(" Adventurer "));
    EXPECT_EQ(page->MainListBox->Cell(0, 5), QStringLiteral("12,345.9"));
    EXPECT_EQ(page->MainListBox->ListIndex(), 0);
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Gamma "));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    // Other pages offer the new name, not the old one.
    EXPECT_EQ(GlobalModule::VehicleList, (QStringList{QStringLiteral("Beta"), QStringLiteral("Gamma ")}));

    // Another vehicle's name is refused; the next save still names the row read.
    retype(page->fldVehName, QStringLiteral("Beta"));
    dialogs.expect(QStringLiteral("A record with this name already exists."));
    save();
    dialogs.verifyAllShown();
    // The refused name must not be remembered as the vehicle's own. If it were, this save would
    // look for "Beta" and rename the wrong row; the checks below find both vehicles.
    retype(page->fldVehName, QStringLiteral("Gamma"));
    save();
    EXPECT_TRUE(stored(QStringLiteral("Gamma")));
    EXPECT_TRUE(stored(QStringLiteral("Beta")));
    EXPECT_EQ(count(QStringLiteral("t_vehicle")), 2);
}

// A reading an older file holds that the form would not take when typed
// (below 0, past eight digits) stays as stored through an edit of another
// field; typed again it is refused as any other.
TEST_F(VehiclesPageTest, AStoredReadingTheFormWouldRefuseIsKeptThroughAnotherEdit)
{
    // One value below zero and one with nine digits, both of which the form refuses when they are
    // typed.
    for (const qint64 reading : {qint64(-5), qint64(123'456'789)}) {
        SCOPED_TRACE(reading);
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        insertVehicle(QStringLiteral("Alpha"), reading);
        open();
        select(QStringLiteral("Alpha"));
        retype(page->fldVehModel, QStringLiteral("Vista"));
        save();
        dialogs.verifyAllShown();
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
        ASSERT_TRUE(stored(QStringLiteral("Alpha")));
        EXPECT_EQ(stored(QStringLiteral("Alpha"))->smodel, QStringLiteral("Vista"));
        EXPECT_EQ(stored(QStringLiteral("Alpha"))->icur_ometer, reading);

        // Typing the same text again turns the reading into an entry of the user, so the check
        // that the first save passed over now applies.
        retype(page->fldvehometer, page->fldvehometer->text());
        retype(page->fldVehModel, QStringLiteral("Vista 2"));
        dialogs.expect(QStringLiteral("Odometer reading must be a number, please correct."));
        save();
        dialogs.verifyAllShown();
        // The second edit of the model was refused together with the reading.
        EXPECT_EQ(stored(QStringLiteral("Alpha"))->smodel, QStringLiteral("Vista"));
        page->btnVehDel->click();   // Cancel
        page.reset();
    }
}

// A stored photo this program cannot show (a format it has no reader for)
// stays as stored through an edit of another field; a photo dropped in its
// place replaces it.
TEST_F(VehiclesPageTest, AStoredPhotoThatCannotBeShownIsKeptUntilAnotherIsDropped)
{
    insertVehicle(QStringLiteral("Alpha"));
    const QByteArray unreadable("II*\0a picture in a format with no reader here", 48);
    {
        auto st = Data::MainDB->prepare(QStringLiteral("UPDATE t_vehicle SET pic = ?"));
        st->bindBlob(0, unreadable);
        st->execute();
    }
    open();
    select(QStringLiteral("Alpha"));
    // The canvas is empty although the vehicle has a photo, so an empty canvas alone must not be
    // taken to mean that the photo was removed.
    ASSERT_TRUE(page->PhotoCanvas->Backdrop().isNull());
    retype(page->fldVehModel, QStringLiteral("Vista"));
    save();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->smodel, QStringLiteral("Vista"));
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->spic, unreadable);

    page->MainPanel->setCurrentIndex(1);
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QMimeData data;
    data.setImageData(photo);
    // A drop the canvas accepts counts as an edit of the photo, so the next save replaces the
    // stored bytes.
    ASSERT_TRUE(testing_support::dropOn(page->PhotoCanvas, data));
    ASSERT_FALSE(page->PhotoCanvas->Backdrop().isNull());
    save();
    EXPECT_FALSE(GlobalModule::StringToPicture(stored(QStringLiteral("Alpha"))->spic).isNull());
}

TEST_F(VehiclesPageTest, ALoadHidesThePriceAndNeitherALoadNorNewTouchesTheToggle)
{
    insertVehicle(QStringLiteral("Alpha"));
    insertVehicle(QStringLiteral("Beta"));
    // Both vehicles get a price, so the field that is hidden after the change to Beta is one that
    // has something to hide.
    exec(QStringLiteral("UPDATE t_vehicle SET purchase_price = '125'"));
    open();
    page->VehShowPrice->click();
    ASSERT_FALSE(page->fldvehPurPrice->isHidden());
    select(QStringLiteral("Beta"));
    EXPECT_TRUE(page->fldvehPurPrice->isHidden());
    // Loading Beta has hidden the field again, but the caption still reads "Hide". New, pressed
    // next, leaves it alone as well.
    EXPECT_EQ(page->VehShowPrice->text(), QStringLiteral("Hide"));
    page->SaveButton->click();   // New
    EXPECT_TRUE(page->fldvehPurPrice->isHidden());
    EXPECT_EQ(page->fldvehPurPrice->text(), QString());
    EXPECT_EQ(page->VehShowPrice->text(), QStringLiteral("Hide"));
}

// Cancel fills the list again and shows its first vehicle, not the one that was being edited.
TEST_F(VehiclesPageTest, CancelShowsTheFirstVehicleOfTheListFilledAgain)
{
    for (const char* n : {"Alpha", "Beta", "Gamma"})
        insertVehicle(QString::fromLatin1(n));
    open();
    select(QStringLiteral("Gamma"));
    retype(page->fldVehModel, QStringLiteral("Edited"));
    page->btnVehDel->click();
    EXPECT_EQ(page->MainListBox->ListIndex(), 0);
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    EXPECT_EQ(page->btnVehDel->text(), RecordEditor::kDelete);
    // The cancelled edit has not reached the table.
    EXPECT_EQ(stored(QStringLiteral("Gamma"))->smodel, QString());

    // The same after New.
    select(QStringLiteral("Beta"));
    // With Beta on show the button still reads New, so this click starts a new vehicle.
    page->SaveButton->click();
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);   // the make was emptied
    retype(page->fldVehName, QStringLiteral("Delta"));
    page->btnVehDel->click();
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Alpha"));
    EXPECT_FALSE(page->Editor().NewFlag());
}

TEST_F(VehiclesPageTest, CancelAfterTheListWasResortedGoesBackToTheEditedVehicle)
{
    for (const char* n : {"Alpha", "Beta", "Gamma"})
        insertVehicle(QString::fromLatin1(n));
    open();
    select(QStringLiteral("Alpha"));
    // Turned round, the list runs Gamma, Beta, Alpha, and Alpha moves from row 0 to row 2. Going
    // back to the remembered row number would choose Gamma, so the page has to go back by the
    // vehicle.
    page->MainListBox->SetColumnSortDirection(0, platform::ListBox::Descending);
    page->MainListBox->Sort();
    ASSERT_EQ(page->MainListBox->Cell(0, 0), QStringLiteral("Gamma"));
    retype(page->fldVehModel, QStringLiteral("Edited"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Record?"), platform::Button::Cancel);
    select(QStringLiteral("Beta"));
    // The page returns to the edited vehicle's row after the question is answered, so the events
    // have to run before the row is checked.
    settle();
    EXPECT_EQ(page->MainListBox->Cell(page->MainListBox->ListIndex(), 0), QStringLiteral("Alpha"));
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(page->fldVehModel->text(), QStringLiteral("Edited"));
}

} // namespace

namespace {

TEST_F(VehiclesPageTest, PrintListPrintsTheVehiclesAndChartAsksWhatToChart)
{
    insertVehicle(QStringLiteral("Alpha"));
    insertVehicle(QStringLiteral("Beta"));
    open();
    page->pbVehPrt->click();
    // Two vehicles fit on a single page.
    EXPECT_EQ(printer.pageCount, 1);
    ASSERT_FALSE(printer.titles.isEmpty());

    // Cancel ends it at the question, so no chart is drawn here.
    dialogs.expect(QStringLiteral("Do you want Chart for Vehicle or Grand Total?"), platform::Button::Cancel);
    page->ChartButton->click();
}

// Each refused read or write says so in the page's words (or, where the
// read is only logged, shows nothing) and loses nothing: the form keeps the
// vehicle on show and what was typed, the table what it held.
TEST_F(VehiclesPageTest, EveryRefusedReadOrWriteLosesNothing)
{
    insertVehicle(QStringLiteral("Alpha"));
    insertVehicle(QStringLiteral("Beta"));
    exec(QStringLiteral("UPDATE t_vehicle SET model = 'Vista' WHERE name = 'Alpha'"));
    open();
    ASSERT_EQ(page->fldVehName->text(), QStringLiteral("Alpha"));

    // The load of another vehicle fails: logged, and Alpha stays on show
    // under its own name and selected, so Save and Delete still take Alpha.
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), 1);
        select(QStringLiteral("Beta"));
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_TRUE(dialogs.shown().empty());
    // A load that fails is written to the log and shown in no dialog.
    EXPECT_FALSE(log.lines.isEmpty());
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(page->fldVehModel->text(), QStringLiteral("Vista"));
    EXPECT_EQ(page->MainListBox->ListIndex(), rowOf(QStringLiteral("Alpha")));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    // Proves that the form still belongs to Alpha: the save changes Alpha's model and leaves
    // Beta's empty.
    retype(page->fldVehModel, QStringLiteral("Vista 2"));
    save();
    EXPECT_EQ(stored(QStringLiteral("Alpha"))->smodel, QStringLiteral("Vista 2"));
    EXPECT_TRUE(stored(QStringLiteral("Beta"))->smodel.isEmpty());

    // A cost total that cannot be read is named once per amount; the
    // vehicle is still shown.
    exec(QStringLiteral("ALTER TABLE vehiclecounters RENAME TO vehiclecounters_gone"));
    // The cost block asks for six amounts and each read fails, so the same message is lined up six
    // times.
    for (int i = 0; i < 6; ++i)
        dialogs.expect(QStringLiteral("Could not fill vehiclecounters data: no such table: vehiclecounters\n"
                                      "VehicleContainerControl.GetCostVehicle"));
    select(QStringLiteral("Beta"));
    dialogs.verifyAllShown();
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Beta"));
    // The table is put back before the next vehicle is chosen, as that would raise the six
    // messages again.
    exec(QStringLiteral("ALTER TABLE vehiclecounters_gone RENAME TO vehiclecounters"));
    select(QStringLiteral("Alpha"));

    // Writes the file refuses: the error names the routine, nothing is
    // stored, the typed text stays and the record still reads edited.
    for (const auto& w : testing_support::refusedWrites(QStringLiteral("VehicleContainerControl.HandleSave"),
                                                        QStringLiteral("GlobalModule.DeleteSub"))) {
        SCOPED_TRACE(w.name);
        // A trigger on the table makes the database refuse one kind of write. It is dropped at the
        // end of the round, so that the next kind is tried alone.
        exec(w.trigger(QStringLiteral("t_vehicle")));
        const QString& expected = w.message;
        if (w.isDelete()) {
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            dialogs.expect(expected);
            page->btnVehDel->click();
            dialogs.verifyAllShown();
            // A refused delete leaves both rows and the vehicle on show, with the buttons at rest.
            EXPECT_EQ(page->MainListBox->ListCount(), 2);
            EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Alpha"));
            EXPECT_EQ(page->btnVehDel->text(), RecordEditor::kDelete);
        } else {
            if (w.isAdd())
                startNew(QStringLiteral("Gamma"));
            else
                retype(page->fldVehModel, QStringLiteral("Vista 3"));
            // Taken down before the save: for an add it is "Gamma", for an update still "Alpha".
            // The refused save must leave it in the field.
            const QString typedName = page->fldVehName->text();
            dialogs.expect(expected);
            save();
            dialogs.verifyAllShown();
            EXPECT_EQ(page->fldVehName->text(), typedName);
            EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
            EXPECT_EQ(page->MainListBox->ListCount(), 2);
            page->btnVehDel->click();   // Cancel
        }
        EXPECT_EQ(count(QStringLiteral("t_vehicle")), 2);
        // "Vista 2" is the model saved near the start of the test; none of the refused writes has
        // changed it.
        EXPECT_EQ(stored(QStringLiteral("Alpha"))->smodel, QStringLiteral("Vista 2"));
        exec(QStringLiteral("DROP TRIGGER refuse"));
    }

    // A dependent table that cannot be counted is named; nothing is deleted.
    exec(QStringLiteral("ALTER TABLE t_fuel RENAME TO t_fuel_gone"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("GlobalModule.DeleteRecordCheck"));
    // The failing count comes after the first question, so one answer is given before the error is
    // shown.
    page->btnVehDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_vehicle")), 2);
    EXPECT_EQ(page->MainListBox->ListCount(), 2);
    exec(QStringLiteral("ALTER TABLE t_fuel_gone RENAME TO t_fuel"));

    // The vehicle itself cannot be looked up once its fills were agreed to:
    // the error is named and the fills stay with the vehicle.
    exec(QStringLiteral("INSERT INTO t_fuel (vehicle) VALUES ('Alpha')"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("There is 1 Vehicle Fuel record that use this Vehicle Record."));
    dialogs.expect(QStringLiteral("VehicleContainerControl.VehicleDelete"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vehicle");
        page->btnVehDel->click();
        EXPECT_TRUE(fault.fired());
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_vehicle")), 2);
    EXPECT_EQ(count(QStringLiteral("t_fuel")), 1);
    EXPECT_EQ(page->MainListBox->ListCount(), 2);
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(GlobalModule::NumOfVehicleRecords, 2);

    // A list read that fails lists no vehicle; the log has the database's
    // words alone. The other pages keep the vehicles as last read.
    log.lines.clear();
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT name, year");
        // Fills the list directly, without Cancel or a delete that would bring other statements
        // with them.
        page->Editor().PopLB();
        EXPECT_EQ(fault.fired(), 1);
    }
    // "interrupted" is SQLite's own text for a statement that was stopped.
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("interrupted")});
    EXPECT_EQ(page->MainListBox->ListCount(), 0);
    EXPECT_EQ(GlobalModule::NumOfVehicleRecords, 2);
}


// An update whose vehicle cannot be found stores nothing and keeps the
// edits; a read that failed says so rather than calling the vehicle gone.
TEST_F(VehiclesPageTest, AnUpdateThatFindsNoVehicleSaysWhyAndKeepsTheEdits)
{
    const struct {
        const char* name;
        bool readFails;
        const char* message;
    } cases[] = {
        {"deleted behind the page", false, "The vehicle 'Alpha' is no longer in the database; nothing was saved."},
        {"read fails", true, "interrupted\nVehicleContainerControl.VehicleUpdate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        insertVehicle(QStringLiteral("Alpha"));
        insertVehicle(QStringLiteral("Beta"));
        open();
        select(QStringLiteral("Alpha"));
        retype(page->fldVehModel, QStringLiteral("Vista"));
        dialogs.expect(QString::fromLatin1(c.message));
        if (c.readFails) {
            // Matches any SELECT, so the save already fails at its first read.
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT");
            save();
            EXPECT_TRUE(fault.fired());
        } else {
            // Deleted after the form was filled, so the page still believes in a vehicle that is
            // gone when it saves.
            exec(QStringLiteral("DELETE FROM t_vehicle WHERE name = 'Alpha'"));
            save();
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
        EXPECT_EQ(page->fldVehModel->text(), QStringLiteral("Vista"));
        // In neither case is the model found in the table: the update was not written to Beta and
        // did not turn into an add.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vehicle WHERE model = 'Vista'")).toInt64(), 0);
        page->btnVehDel->click();   // Cancel
        page.reset();
    }
}

// Each way the form is emptied without New leaves it holding no vehicle: a
// vehicle typed there is added, and the one shown before is neither updated
// nor renamed.
TEST_F(VehiclesPageTest, AVehicleTypedIntoAFormEmptiedWithoutNewIsAdded)
{
    enum class Emptied { DeleteWhoseNextReadFails, CancelWhoseListReadFails, LastVehicleDeleted };
    const struct {
        const char* name;
        Emptied how;
        QStringList before;
        QStringList after;
    } cases[] = {
        {"a delete whose next read fails", Emptied::DeleteWhoseNextReadFails,
         {QStringLiteral("Alpha"), QStringLiteral("Beta")}, {QStringLiteral("Alpha"), QStringLiteral("Delta")}},
        {"a Cancel whose list read fails", Emptied::CancelWhoseListReadFails,
         {QStringLiteral("Alpha"), QStringLiteral("Beta")},
         {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Delta")}},
        {"the last vehicle deleted", Emptied::LastVehicleDeleted, {QStringLiteral("Beta")}, {QStringLiteral("Delta")}},
    };
    // Each case empties the form in another way and then types the same vehicle. Delta has to
    // appear as a new row beside those that should be left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        for (const QString& n : c.before)
            insertVehicle(n);
        open();
        select(QStringLiteral("Beta"));
        if (c.how == Emptied::CancelWhoseListReadFails) {
            retype(page->fldVehModel, QStringLiteral("Cancelled"));
            // The list read fails during Cancel, so there is no first vehicle to show and the form
            // is emptied.
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT name, year");
            page->btnVehDel->click();   // Cancel
            ASSERT_EQ(fault.fired(), 1);
        } else {
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vehicle WHERE");
            // With Alpha left, the second lookup is the one that fails. After the last vehicle
            // there is no second lookup, so this branch does not check how often the fault struck.
            fault.spareFirst(1);   // the delete's own lookup
            page->btnVehDel->click();
        }
        dialogs.verifyAllShown();
        ASSERT_TRUE(page->fldVehName->text().isEmpty());
        retype(page->fldVehName, QStringLiteral("Delta"));
        retype(page->cbovehmake, QStringLiteral("Winnebago"));
        retype(page->cbovehcmake, QStringLiteral("Ford"));
        retype(page->fldVehModel, QStringLiteral("Vista"));
        save();
        dialogs.verifyAllShown();
        QStringList names;
        for (auto rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT name FROM t_vehicle ORDER BY name")); !rs.eof();
             rs.moveNext())
            names << rs.column(0).toString();
        EXPECT_EQ(names, c.after);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vehicle WHERE model = 'Vista'")).toInt64(), 1);
        // The vehicles that were there before still have no model, so "Vista" went to Delta and to
        // none of them.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vehicle WHERE ifnull(model, '') = ''")).toInt64(),
                  c.after.size() - 1);
        EXPECT_EQ(page->CurrentVehicleName(), QStringLiteral("Delta"));
        page.reset();
    }
}

// Cancel lists the vehicles again, and the one to show cannot be read: the
// cancelled edits stay open as edits, so a later save neither writes them
// into the vehicle shown before nor renames it after a cancelled new one.
TEST_F(VehiclesPageTest, ACancelWhoseReadFailsLeavesTheCancelledEditsOpen)
{
    // The stored case edits Beta, the new one starts a vehicle named like the stored Alpha. Cancel
    // then wants to show Alpha and cannot read it.
    for (const bool newOne : {false, true}) {
        SCOPED_TRACE(newOne ? "new" : "stored");
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        insertVehicle(QStringLiteral("Alpha"));
        insertVehicle(QStringLiteral("Beta"));
        open();
        select(QStringLiteral("Beta"));
        if (newOne)
            startNew(QStringLiteral("Alpha"));
        retype(page->fldVehModel, QStringLiteral("Vista"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vehicle WHERE");
            page->btnVehDel->click();   // Cancel
            settle();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(page->fldVehModel->text(), QStringLiteral("Vista"));
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
        EXPECT_EQ(page->btnVehDel->text(), RecordEditor::kCancel);
        // The form is still what it was before Cancel, a new vehicle or a stored one, and this
        // decides what the next save would do.
        EXPECT_EQ(page->Editor().NewFlag(), newOne);
        retype(page->fldvehowner, QStringLiteral("Pat"));
        if (newOne) {
            // The refusal as a duplicate shows that the save still took the form for a new
            // vehicle. As an update it would have been aimed at a stored one.
            dialogs.expect(QStringLiteral("A record with this name already exists."));
            save();
            dialogs.verifyAllShown();
        } else {
            page->btnVehDel->click();   // Cancel again, read this time
            EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Alpha"));
            EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
        }
        EXPECT_EQ(count(QStringLiteral("t_vehicle")), 2);
        EXPECT_TRUE(stored(QStringLiteral("Beta")));
        // Neither the cancelled model nor the owner typed after it has reached a stored vehicle.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vehicle WHERE ifnull(model, '') <> '' OR ifnull(owner_name, '') <> ''"))
                      .toInt64(),
                  0);
        page.reset();
    }
}

// When the page cannot read the vehicle whose reading another page just
// raised, its form still shows the old reading: a later save of another
// field leaves the raised reading and its date as stored, edits pending at
// the raise or not, also after an earlier raise the page did read beside
// them. A reading or date the user types is stored as typed.
TEST_F(VehiclesPageTest, AReadingRaisedElsewhereThatThePageCannotReadIsNotSavedBackLower)
{
    const struct {
        const char* how;
        bool editedBefore;
        bool readRaiseFirst;
        const char* typedReading;
        const char* typedDate;
        qint64 savedReading;
        const char* savedDate;
    } cases[] = {
        {"left alone", false, false, nullptr, nullptr, 60000, "3/1/2026"},
        {"left alone beside pending edits", true, false, nullptr, nullptr, 60000, "3/1/2026"},
        {"an earlier raise read beside pending edits", true, true, nullptr, nullptr, 60000, "3/1/2026"},
        {"reading typed", false, false, "55,000", nullptr, 55000, "3/1/2026"},
        {"date typed", true, false, nullptr, "2/2/2026", 60000, "2/2/2026"},
    };
    // Left alone, the table goes from 50000 to 60000 while the form still shows 50,000, and the
    // save must not write that back. Typed by the user, 55,000 is stored even though it is lower
    // than the raised 60000. The date is decided by itself in the same way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        insertVehicle(QStringLiteral("Alpha"), 50000);
        open();
        if (c.editedBefore)
            retype(page->fldVehModel, QStringLiteral("Unsaved"));
        // The page reads this first raise, so its form moves on to 55,000 with the edit still
        // pending. The second raise then goes unread on top of it.
        if (c.readRaiseFirst) {
            ASSERT_TRUE(VehicleRecords::VehOdometerUpdate(QStringLiteral("Alpha"), 55000, QStringLiteral("2/1/2026")));
            static_cast<PageContainer&>(*page).RecordChanged(QStringLiteral("Alpha"));
            ASSERT_EQ(page->fldvehometer->text(), QStringLiteral("55,000"));
            ASSERT_EQ(page->fldVehModel->text(), QStringLiteral("Unsaved"));
        }
        ASSERT_TRUE(VehicleRecords::VehOdometerUpdate(QStringLiteral("Alpha"), 60000, QStringLiteral("3/1/2026")));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vehicle WHERE");
            static_cast<PageContainer&>(*page).RecordChanged(QStringLiteral("Alpha"));
            EXPECT_EQ(fault.fired(), 1);
        }
        // The form shows the last reading the page was able to read: 55,000 after the first raise,
        // otherwise 50,000.
        EXPECT_EQ(page->fldvehometer->text(), QLatin1String(c.readRaiseFirst ? "55,000" : "50,000"));
        retype(page->fldVehModel, QStringLiteral("Later"));
        if (c.typedReading)
            retype(page->fldvehometer, QLatin1String(c.typedReading));
        if (c.typedDate)
            retype(page->fldvehoddt, QLatin1String(c.typedDate));
        save();
        dialogs.verifyAllShown();
        const auto v = stored(QStringLiteral("Alpha"));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->smodel, QStringLiteral("Later"));
        EXPECT_EQ(v->icur_ometer, c.savedReading);
        EXPECT_EQ(v->scur_ometer_date, QLatin1String(c.savedDate));
        page.reset();
    }
}

// A vehicle added with blanks round its name is stored without them; when
// it cannot be read back the form still names it as stored, so the next
// save of another field does not rename it to the padded name.
TEST_F(VehiclesPageTest, AnAddedVehicleThatCannotBeReadBackIsNamedAsStored)
{
    insertVehicle(QStringLiteral("Alpha"), 50000);
    open();
    startNew(QStringLiteral(" Zed "));
    {
        // For a new vehicle the first lookup with this text is the one that reads it back after it
        // was stored, so the row is in the table when the failure comes.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vehicle WHERE");
        save();
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Zed"));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    EXPECT_EQ(page->MainListBox->Cell(page->MainListBox->ListIndex(), 0), QStringLiteral("Zed"));
    // If the form still held " Zed ", this save would rename the vehicle to the padded name,
    // because an update stores the name as typed.
    retype(page->fldVehModel, QStringLiteral("Later"));
    save();
    dialogs.verifyAllShown();
    const auto zed = stored(QStringLiteral("Zed"));
    ASSERT_TRUE(zed);
    EXPECT_EQ(zed->smodel, QStringLiteral("Later"));
    EXPECT_EQ(count(QStringLiteral("t_vehicle")), 2);
}

// Other pages offer and check their vehicles by the program-wide names: after
// a save they hold the vehicles as the file does, also when the list could
// not be read before the save nor after it, and a save rolled back at its
// commit leaves them as they were.
TEST_F(VehiclesPageTest, TheVehicleNamesFollowASaveWhateverTheListReads)
{
    enum class Save { AddBetweenUnreadLists, AddRolledBack, RenameRolledBack };
    const struct {
        const char* name;
        Save save;
        const char* failing;
        QStringList names;
    } cases[] = {
        {"an add between two unread lists", Save::AddBetweenUnreadLists, "SELECT name, year",
         {"Alpha", "Beta", "Gamma"}},
        {"an add rolled back", Save::AddRolledBack, "COMMIT", {"Alpha", "Beta"}},
        {"a rename rolled back", Save::RenameRolledBack, "COMMIT", {"Alpha", "Beta"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        insertVehicle(QStringLiteral("Alpha"));
        insertVehicle(QStringLiteral("Beta"));
        GlobalModule::BuildListVehicle();
        if (c.save == Save::AddBetweenUnreadLists) {
            // Covers the opening alone. A second fault further down covers the save, so the list
            // is unread both before and after it.
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
            open();
            ASSERT_EQ(page->MainListBox->ListCount(), 0);
            // The list could not be read, so the form is empty and a vehicle can be typed without
            // pressing New.
            retype(page->fldVehName, QStringLiteral("Gamma"));
            retype(page->cbovehmake, QStringLiteral("Winnebago"));
            retype(page->cbovehcmake, QStringLiteral("Ford"));
        } else {
            // For the two cases that are rolled back the list is read normally, and the commit of
            // the save is what fails.
            open();
            if (c.save == Save::AddRolledBack)
                startNew(QStringLiteral("Gamma"));
            else
                retype(page->fldVehName, QStringLiteral("Gamma"));
            dialogs.expect(QStringLiteral("VehicleContainerControl.HandleSave"));
        }
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
            save();
            settle();
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name) FROM (SELECT name FROM t_vehicle ORDER BY name)"))
                      .toString(),
                  c.names.join(QLatin1Char(',')));
        // File, names and count are compared with the same expected list, so that they cannot be
        // right one by one and still disagree.
        EXPECT_EQ(GlobalModule::VehicleList, c.names);
        EXPECT_EQ(GlobalModule::NumOfVehicleRecords, c.names.size());
        // A save that was rolled back leaves its edits open, and they are given up before the page
        // is closed.
        if (page->SaveButton->text() == RecordEditor::kSave)
            page->btnVehDel->click();   // Cancel
        page.reset();
    }
}

// A vehicle saved whose read-back fails shows what was stored. When another
// page then raises its reading and the page cannot read that either, a later
// save of another field leaves the raised reading as stored, an add's
// trimmed texts are not padded again, and the price saved is not read again
// under a currency symbol chosen since.
TEST_F(VehiclesPageTest, ASavedVehicleUnreadThenRaisedUnreadKeepsTheFilesValues)
{
    const struct {
        const char* how;
        bool added;
        const char* model;
    } cases[] = {
        {"added", true, "Vista"},
        {"updated", false, " Vista "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        // The added case needs some other vehicle in the file; the updated one starts with Zed
        // itself, at 40000.
        insertVehicle(QLatin1String(c.added ? "Alpha" : "Zed"), 40000);
        open();
        if (c.added) {
            startNew(QStringLiteral("Zed"));
            retype(page->cbovehmake, QStringLiteral(" Winnebago "));
        }
        retype(page->fldVehModel, QStringLiteral(" Vista "));
        retype(page->fldvehometer, QStringLiteral("50,000"));
        retype(page->fldvehoddt, QStringLiteral("1/1/2026"));
        retype(page->fldvehPurPrice, QStringLiteral("$1,234.50"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vehicle WHERE");
            // An add looks nothing up before it stores, so its first lookup is the read-back. An
            // update finds its vehicle first, and that lookup is let through.
            fault.spareFirst(c.added ? 0 : 1);   // an update's own lookup
            save();
            EXPECT_EQ(fault.fired(), 1);
        }
        ASSERT_EQ(stored(QStringLiteral("Zed"))->icur_ometer, 50000);
        // The symbol changes while the form still holds the price under the dollar sign. Read once
        // more from the form, the text would be judged by the new symbol, so the price has to be
        // left as stored.
        GlobalModule::prefcurrencysysmbol = QStringLiteral("\u00a3");
        GlobalModule::SetCurrencySymbol();
        ASSERT_TRUE(VehicleRecords::VehOdometerUpdate(QStringLiteral("Zed"), 60000, QStringLiteral("3/1/2026")));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vehicle WHERE");
            static_cast<PageContainer&>(*page).RecordChanged(QStringLiteral("Zed"));
            EXPECT_EQ(fault.fired(), 1);
        }
        // The owner is the one field edited for the second save. Everything else on the form is
        // older than the table, or written differently from it.
        retype(page->fldvehowner, QStringLiteral("Pat"));
        save();
        dialogs.verifyAllShown();
        const auto v = stored(QStringLiteral("Zed"));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->sowner_name, QStringLiteral("Pat"));
        EXPECT_EQ(v->icur_ometer, 60000);
        EXPECT_EQ(v->scur_ometer_date, QStringLiteral("3/1/2026"));
        // An add trims the model to "Vista" and an update keeps " Vista " as typed. The second
        // save must not change either.
        EXPECT_EQ(v->smodel, QLatin1String(c.model));
        EXPECT_EQ(v->smake, QStringLiteral("Winnebago"));
        EXPECT_EQ(v->spurchase_price, QStringLiteral("1234.5"));
        EXPECT_EQ(count(QStringLiteral("t_vehicle")), c.added ? 2 : 1);
        page.reset();
        GlobalModule::prefcurrencysysmbol.clear();
        GlobalModule::SetCurrencySymbol();
    }
}

// An older file may hold a vehicle with an empty name. Shown, it is a stored
// vehicle like any other: the name typed for it renames it, and a name
// another vehicle has is refused; no copy of it is added.
TEST_F(VehiclesPageTest, AStoredVehicleWithAnEmptyNameIsRenamedByTheNameTyped)
{
    const struct {
        const char* typed;
        const char* refusal;
        const char* names;   // as stored afterwards, in id order
    } cases[] = {
        {"Zed", nullptr, "Zed,Alpha"},
        {"Alpha", "A record with this name already exists.", ",Alpha"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        // Put in with one statement, the vehicle without a name first, so that the order by id
        // below gives it the first place.
        exec(QStringLiteral("INSERT INTO t_vehicle (name, make, chassis_mf, model) VALUES"
                            " ('', 'Winnebago', 'Ford', 'Old'), ('Alpha', 'Winnebago', 'Ford', 'A')"));
        open();
        // A null QString equals an empty one, so this finds the row with the empty name.
        select(QString());
        ASSERT_EQ(page->fldVehModel->text(), QStringLiteral("Old"));
        retype(page->fldVehName, QLatin1String(c.typed));
        if (c.refusal)
            dialogs.expect(QLatin1String(c.refusal));
        save();
        dialogs.verifyAllShown();
        // A refusal leaves the empty name in place, and the joined text then begins with a comma:
        // ",Alpha".
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name) FROM (SELECT name FROM t_vehicle ORDER BY id)"))
                      .toString(),
                  QLatin1String(c.names));
        // One vehicle with the model 'Old' means that it was renamed where it stood, or left
        // alone, and not added a second time.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vehicle WHERE model = 'Old'")).toInt64(), 1);
        EXPECT_EQ(page->SaveButton->text(), c.refusal ? RecordEditor::kSave : RecordEditor::kNew);
        page.reset();
    }
}

} // namespace
