/*
 * Drives the vehicles page through typing, key presses, clicks and row choices, and checks what
 * the page then shows against what t_vehicle holds. The fixture stores two vendors and three
 * vehicles, builds the vehicle list and opens the page, so a test starts with Alpha, Beta and
 * Gamma in rows 0, 1 and 2. Where a dialog or modal window is due, its answer is queued before the
 * action that raises it. After the action, settle() comes before the checks, and
 * dialogs.verifyAllShown() confirms that the queued questions were asked. Much of the code turns
 * on one state, whether the editor holds unsaved edits: it decides the captions of the two record
 * buttons and whether choosing another row asks first.
 */
#include "DarkAppearance.h"
#include "ListStripe.h"
#include "VehiclePageSupport.h"

#include "data/GlobalModule.h"
#include "pages/VendorQuickAdd.h"
#include "pages/vehicles/NoteWindow.h"
#include "shared/CalendarWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QStackedWidget>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <vector>

using namespace testing_support;
using vehicles_test::retype;

namespace {

using platform::Button;

// The vehicles differ in name alone, so a test that needs other values updates the table and then
// chooses a row again to load them.
class VehicleEventsTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // Rows are stored before the list is built, and the list before the page is opened. A test
        // that inserts a vehicle later has to repeat the last two steps to see it listed.
        testing_support::storeVendors({QStringLiteral("Ford"), QStringLiteral("Winnebago")});
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            auto st = Data::MainDB->prepare(QStringLiteral(
                "INSERT INTO t_vehicle (name, make, chassis_mf, model, purchase_price) VALUES (?, 'Winnebago', 'Ford', 'M', '1000')"));
            // bindText counts parameters from 0, so 0 is the single question mark in the
            // statement.
            st->bindText(0, QString::fromLatin1(name));
            st->execute();
        }
        GlobalModule::BuildListVehicle();
        page = openPage<VehicleContainerControl>(Pages::Vehicles);
    }
    // Asks the editor itself and not the button captions, so tests can check the state and the
    // captions separately.
    bool edited() { return page->Editor().HasUnsavedEdits(); }
    // Owned by the fixture, so it outlives the test body and is destroyed before the members of
    // PageFixture. Assigning a newly opened page destroys the earlier one.
    std::unique_ptr<VehicleContainerControl> page;
};

TEST_F(VehicleEventsTest, DontSaveDropsTheEditsAndShowsTheChosenVehicle)
{
    retype(page->fldVehModel, QStringLiteral("Edited"));
    ASSERT_TRUE(edited());
    // Button::Alternate answers "Don't Save" and Button::Action answers "Save". The answer must be
    // queued before the row is chosen, since choosing it is what raises the question.
    dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Record?"), Button::Alternate);
    page->MainListBox->SetListIndex(2);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(dialogs.shown().back().explanation, QStringLiteral("If you don't save, your changes will be lost. "));
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Gamma"));
    // Gamma's own stored model. "Edited" here would mean that the dropped text had leaked into the
    // vehicle loaded next.
    EXPECT_EQ(page->fldVehModel->text(), QStringLiteral("M"));
    EXPECT_FALSE(edited());
    EXPECT_EQ(scalar("SELECT count(*) FROM t_vehicle WHERE model = 'Edited'").toInt64(), 0);
    // Without edits another row loads at once, without a question.
    page->MainListBox->SetListIndex(1);
    settle();
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Beta"));
}

// When the save chosen at the question is refused, the list stays on the row the user picked while
// the fields keep the unsaved record. Selection and fields then belong to different vehicles, and
// a later save must go by the fields.
TEST_F(VehicleEventsTest, ASaveRefusedAtTheRowQuestionLeavesTheChosenRowUnderTheEdits)
{
    // A stored vehicle whose make was emptied, and a new one without a name.
    struct Case {
        bool startNew;
        const char* refusal;
    } cases[] = {
        {false, "Vehicle Make blank, please correct"},
        {true, "Vehicle must have a name, please correct."},
    };
    for (const Case& c : cases) {
        page->MainListBox->SetListIndex(0);
        settle();
        // Also proves that Cancel at the end of the previous round left no edits behind, as no
        // question is queued for this row choice.
        ASSERT_EQ(page->fldVehName->text(), QStringLiteral("Alpha"));
        if (c.startNew) {
            // With no edits pending, this button is New and starts an empty record.
            page->SaveButton->click();
            // With both makes filled in, the missing name is what remains for the save to refuse.
            retype(page->cbovehmake, QStringLiteral("Winnebago"));
            retype(page->cbovehcmake, QStringLiteral("Ford"));
        } else {
            retype(page->cbovehmake, QString());
        }
        retype(page->fldVehModel, QStringLiteral("Edited"));
        // Two dialogs come from one row choice: the question, answered with Save, and then the
        // refusal.
        dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Record?"), Button::Action);
        dialogs.expect(QString::fromLatin1(c.refusal));
        page->MainListBox->SetListIndex(2);
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(page->MainListBox->ListIndex(), 2) << c.refusal;
        EXPECT_EQ(page->fldVehModel->text(), QStringLiteral("Edited")) << c.refusal;
        EXPECT_EQ(page->fldVehName->text(), c.startNew ? QString() : QStringLiteral("Alpha")) << c.refusal;
        // The captions Save and Cancel show that the record is still being edited after the
        // refusal.
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave) << c.refusal;
        EXPECT_EQ(page->btnVehDel->text(), RecordEditor::kCancel) << c.refusal;
        EXPECT_EQ(scalar("SELECT count(*) FROM t_vehicle WHERE model = 'Edited'").toInt64(), 0) << c.refusal;
        // Cancel drops the edits, so the next round can choose row 0 without being asked.
        page->btnVehDel->click();
        settle();
    }
    // Corrected, the save stores the vehicle on show, not the row chosen.
    retype(page->cbovehmake, QString());
    // Cancel brought Alpha back into the fields, so the make just emptied is Alpha's, although row
    // 2 was the last one chosen.
    dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Record?"), Button::Action);
    dialogs.expect(QStringLiteral("Vehicle Make blank, please correct"));
    page->MainListBox->SetListIndex(1);
    settle();
    dialogs.verifyAllShown();
    retype(page->cbovehmake, QStringLiteral("Ford"));
    page->SaveButton->click();
    settle();
    // Beta's row was selected when the save was refused, yet "Ford" lands in Alpha and Beta keeps
    // "Winnebago". The list selection then moves back to the vehicle that was saved.
    EXPECT_EQ(scalar("SELECT make FROM t_vehicle WHERE name = 'Alpha'").toString(), QStringLiteral("Ford"));
    EXPECT_EQ(scalar("SELECT make FROM t_vehicle WHERE name = 'Beta'").toString(), QStringLiteral("Winnebago"));
    EXPECT_EQ(page->MainListBox->Cell(page->MainListBox->ListIndex(), 0), QStringLiteral("Alpha"));
}

TEST_F(VehicleEventsTest, EvenRowsAreStripedInEveryColumn)
{
    // Rows count from 0, so the striped ones are 0 and 2, and row 1 between them must not have the
    // stripe colour.
    EXPECT_EQ(StripeColour(*page->MainListBox, 0, 2), QColor(0xF3, 0xF6, 0xFA));
    EXPECT_EQ(StripeColour(*page->MainListBox, 2, 2), QColor(0xF3, 0xF6, 0xFA));
    EXPECT_EQ(StripeColour(*page->MainListBox, 1, 2), QColor(Qt::magenta));
    QPalette dark = page->MainListBox->palette();
    // The stripe follows the palette's window colour: a grey of 30 gives a stripe of 0x1D, which
    // is 29, one step darker.
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    page->MainListBox->setPalette(dark);
    EXPECT_EQ(StripeColour(*page->MainListBox, 0, 2), QColor(0x1D, 0x1D, 0x1D));
}

TEST_F(VehicleEventsTest, ThePriceButtonShowsAndHidesThePriceWithoutAnEdit)
{
    // isVisible() is true only when the parents are shown as well, so without this the price field
    // would count as invisible even after the button is pressed.
    page->show();
    // The id of a segment button is also the index of its panel, as the next check confirms.
    page->segments->button(2)->click();
    EXPECT_EQ(page->MainPanel->currentIndex(), 2);
    ASSERT_FALSE(page->fldvehPurPrice->isVisible());
    page->VehShowPrice->click();
    EXPECT_TRUE(page->fldvehPurPrice->isVisible());
    EXPECT_EQ(page->VehShowPrice->text(), QStringLiteral("Hide"));
    page->VehShowPrice->click();
    EXPECT_FALSE(page->fldvehPurPrice->isVisible());
    EXPECT_EQ(page->VehShowPrice->text(), QStringLiteral("Show"));
    EXPECT_FALSE(edited());
}

TEST_F(VehicleEventsTest, AnyKeyInAKeyedFieldMarksTheVehicleChanged)
{
    page->fldVehVIN->setFocus();
    // The left arrow moves the cursor and leaves the text alone, so this shows that the key press
    // itself counts as the edit, not a changed text.
    key(page->fldVehVIN, Qt::Key_Left);
    EXPECT_TRUE(edited());
    EXPECT_EQ(page->SaveButton->text(), QStringLiteral("Save"));
    EXPECT_EQ(page->btnVehDel->text(), QStringLiteral("Cancel"));
}

// Return in a key field types nothing and is no edit: it presses the default
// button, New while the vehicle is untouched (the stored row is left as it
// is, its odometer of 12.5 too) and Save once it holds edits.
TEST_F(VehicleEventsTest, ReturnInAKeyedFieldPressesNewOrSave)
{
    exec("UPDATE t_vehicle SET cur_ometer = 12.5");
    page->show();
    // Keyboard focus works only within the active window, and the key presses below depend on the
    // focused field.
    QApplication::setActiveWindow(page.get());
    settle();
    // Loads row 0 afresh and returns its name. Going through -1 makes choosing row 0 a change even
    // when it is already selected; otherwise the list might have nothing to react to.
    const auto showFirst = [this] {
        page->MainListBox->SetListIndex(-1);
        page->MainListBox->SetListIndex(0);
        settle();
        return page->fldVehName->text();
    };
    // A fingerprint of the stored row. quote() turns a null into the word NULL, so an unset value
    // cannot make the whole joined text null, and mod_time is included so that a save that changes
    // no other value can still show up.
    const QString row = QStringLiteral("SELECT quote(cur_ometer) || quote(mod_time) || model FROM t_vehicle WHERE name = '%1'");
    // The main Return key and the keypad's Enter arrive as different key codes, the latter with a
    // modifier, and both must press the default button.
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Return, Qt::NoModifier},
                                                          {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [code, mods] : keys) {
        for (QLineEdit* field : {page->fldVehName, page->fldVehVIN}) {
            SCOPED_TRACE(field->objectName().toStdString() + (mods ? " Enter" : " Return"));
            const QString name = showFirst();
            ASSERT_FALSE(name.isEmpty());
            ASSERT_FALSE(edited());
            const QString before = scalar(row.arg(name)).toString();
            field->setFocus();
            key(field, code, QStringLiteral("\r"), mods);
            settle();
            EXPECT_EQ(scalar(row.arg(name)).toString(), before);
            EXPECT_EQ(page->fldVehName->text(), QString());   // a new vehicle
            // The new vehicle exists only in the fields; nothing is stored until it is saved.
            EXPECT_EQ(count("t_vehicle"), 3);
            page->btnVehDel->click();   // Cancel the new vehicle
            settle();
        }
        SCOPED_TRACE(mods ? "Enter, edited" : "Return, edited");
        const QString name = showFirst();
        retype(page->fldVehModel, QStringLiteral("Edited"));
        page->fldVehVIN->setFocus();
        key(page->fldVehVIN, code, QStringLiteral("\r"), mods);
        settle();
        EXPECT_FALSE(edited());
        // On an edited vehicle the same key saves: the edits are gone from the editor and the new
        // model is in the table.
        EXPECT_EQ(scalar(QStringLiteral("SELECT model FROM t_vehicle WHERE name = '%1'").arg(name)).toString(),
                  QStringLiteral("Edited"));
        // Puts the stored model back; otherwise the second key would find "Edited" already stored
        // by the first, and its check would pass without a save.
        exec("UPDATE t_vehicle SET model = 'M'");
    }
}

// What the user types or pastes is an edit, in a field that otherwise counts
// only key presses or a chosen row: it is never dropped without the question.
TEST_F(VehicleEventsTest, TypedAgentsAndPastedTextMarkTheVehicleChanged)
{
    // One user action per entry, run in turn. The first four type an agent that is not among the
    // stored vendors, and the last two paste, which changes the text without a key press in the
    // field.
    const std::function<void()> edits[] = {
        [this] { retype(page->cbInsAg, QStringLiteral("New Agent")); },
        [this] { retype(page->cbExWarAg, QStringLiteral("New Agent")); },
        [this] { retype(page->cbERSAg, QStringLiteral("New Agent")); },
        [this] { retype(page->cbMedAg, QStringLiteral("New Agent")); },
        [this] {
            QApplication::clipboard()->setText(QStringLiteral("1FT"));
            page->fldVehVIN->paste();
        },
        [this] {
            QApplication::clipboard()->setText(QStringLiteral("Jo"));
            page->fldvehowner->paste();
        },
    };
    for (size_t i = 0; i < std::size(edits); ++i) {
        SCOPED_TRACE(i);
        // Returns the editor to its unedited state without loading a row, so an edit seen
        // afterwards can only come from the action under test.
        page->Editor().ButChange(QStringLiteral("new"));
        ASSERT_FALSE(edited());
        edits[i]();
        EXPECT_TRUE(edited());
        EXPECT_EQ(page->SaveButton->text(), QStringLiteral("Save"));
    }
}

// From the last button Tab goes to "Print List", then the list, the panel
// switch, the panel's fields, "Chart", "Delete" and the New/Save button.
TEST_F(VehicleEventsTest, TabGoesFromThePrintButtonToTheListAndOnToTheButtons)
{
    // A sample of the tab order, not all of it: widgets met on the way that are not listed here
    // are passed over.
    const std::vector<QWidget*> stops{page->pbVehPrt, page->MainListBox, page->segments->button(0),
                                      page->fldVehName, page->ChartButton, page->btnVehDel};
    std::vector<QWidget*> reached;
    // The focus chain is a ring, so the walk starts after the Save button and ends on meeting it
    // again. A stop that is missing or out of turn makes the two lists differ.
    for (QWidget* w = page->SaveButton->nextInFocusChain(); w && w != page->SaveButton; w = w->nextInFocusChain())
        if (std::find(stops.begin(), stops.end(), w) != stops.end())
            reached.push_back(w);
    EXPECT_EQ(reached, stops);
}

// Refilled under their texts (a press on a vendor box, a vendor added on
// another page), the vendor boxes hold no row; leaving one, the toolkit
// chooses the row of its text again, which is no edit of the user's.
TEST_F(VehicleEventsTest, LeavingAVendorBoxWhoseRowsWereRefilledLeavesTheVehicleUntouched)
{
    // The fixture fills in the two makes, and this fills the other five vendor columns, so that
    // all seven boxes have a text whose row can be found again.
    exec(QStringLiteral("UPDATE t_vehicle SET place_of_purchase = 'Ford', ins_ag = 'Ford', exwar_ag = 'Winnebago', "
                        "ers_ag = 'Ford', medast_ag = 'Winnebago'"));
    QApplication::setActiveWindow(page.get());
    int added = 0;
    // Two ways to refill the boxes. Either one empties the row of all seven, as the loop below
    // asserts for each box, although the press goes to the make box alone.
    const std::function<void()> refills[] = {
        [this] {
            mouse(page->cbovehmake, QEvent::MouseButtonPress, page->cbovehmake->rect().center());
            page->cbovehmake->hidePopup();
            mouse(page->cbovehmake, QEvent::MouseButtonRelease, page->cbovehmake->rect().center());
        },
        [this, &added] {
            // The counter keeps vendor names distinct, from "Zed 1" to "Zed 7", one for each box
            // tried.
            const QString name = QStringLiteral("Zed %1").arg(++added);
            dialogs.expect(QStringLiteral("A VENDOR record, '") + name + QStringLiteral("' has been been added"));
            // A failed ASSERT inside a lambda leaves the lambda, not the test, so the loop would
            // go on after it.
            ASSERT_TRUE(VendorAddOther(&host, name));
        },
    };
    for (size_t i = 0; i < std::size(refills); ++i) {
        for (platform::ComboBox* box : {page->cbovehmake, page->cbovehcmake, page->cboPurcVen, page->cbInsAg,
                                        page->cbExWarAg, page->cbERSAg, page->cbMedAg}) {
            SCOPED_TRACE(box->objectName().toStdString() + " refill " + std::to_string(i));
            // Passing through row 1 makes row 0 load again, which undoes whatever the previous
            // round left in the fields.
            page->MainListBox->SetListIndex(1);
            page->MainListBox->SetListIndex(0);
            settle();
            ASSERT_FALSE(edited());
            const QString shown = box->Text();
            refills[i]();
            // Makes sure the refill really took the row away; without that, the checks after
            // leaving the box would prove nothing.
            ASSERT_EQ(box->ListIndex(), -1);
            // The box must be on the panel in front to take the focus, and giving it up to the
            // list is what makes the row be chosen again.
            page->MainPanel->setCurrentWidget(box->parentWidget());
            box->lineEdit()->setFocus();
            settle();
            page->MainListBox->setFocus();
            settle();
            EXPECT_EQ(box->Text(), shown);
            // The row is found again from the unchanged text, and the page must tell this apart
            // from a choice made by the user.
            EXPECT_GE(box->ListIndex(), 0);
            EXPECT_FALSE(edited());
            EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
        }
    }
    dialogs.verifyAllShown();
    // Another vehicle then loads without the question; a row of another text
    // chosen is still an edit.
    page->MainListBox->SetListIndex(2);
    settle();
    EXPECT_EQ(page->fldVehName->text(), QStringLiteral("Gamma"));
    // The update above gave Gamma "Ford" as its insurance agent, so this choice changes the text
    // and has to count.
    page->cbInsAg->SetListIndex(page->cbInsAg->findText(QStringLiteral("Winnebago")));
    EXPECT_TRUE(edited());
}

TEST_F(VehicleEventsTest, TheCalendarLeftWithoutADayKeepsTheDateAndMarksAnEdit)
{
    page->fldVehInsEx->setText(QStringLiteral("5/1/2027"));
    // Setting the text may itself have been noted as a change, so the state is cleared before the
    // click that is being tested.
    page->Editor().ButChange(QStringLiteral("new"));
    // The handler runs once the calendar is open and closes it without a day. The date stays as it
    // was, but opening the calendar is enough to mark an edit.
    modals.expect<CalendarWindow>([](CalendarWindow& w) { w.reject(); });
    click(page->fldVehInsEx, {5, 5});
    EXPECT_EQ(page->fldVehInsEx->text(), QStringLiteral("5/1/2027"));
    EXPECT_TRUE(edited());
}

// For each of the seven date fields, a secondary click empties the date as an edit like any other:
// Beta is used to drop it through the question, and Alpha to save it.
TEST_F(VehicleEventsTest, ADateEmptiedByASecondaryClickIsAnEditThatIsSavedOrAskedAbout)
{
    // Changes the table behind the open page; the dates reach the fields when the loop chooses a
    // row.
    exec(QStringLiteral("UPDATE t_vehicle SET cur_ometer_date = '1/2/2020', date_of_purchase = '3/4/2019', "
                        "license_exp = '5/6/2027', ins_exp = '7/8/2027', exwar_exp = '9/10/2027', "
                        "ers_exp = '11/12/2027', medast_exp = '1/12/2028'"));
    const struct {
        QLineEdit* field;
        const char* column;
    } cases[] = {{page->fldvehoddt, "cur_ometer_date"}, {page->FldVehDatePur, "date_of_purchase"},
                 {page->fldvehlicex, "license_exp"},    {page->fldVehInsEx, "ins_exp"},
                 {page->fldVehExWarEx, "exwar_exp"},    {page->fldVehEREx, "ers_exp"},
                 {page->fldMedEx, "medast_exp"}};
    // Reads from the table, not the fields. A null and an empty text both compare equal to
    // QString(), so a check against that accepts either.
    const auto storedDate = [this](const char* column, const char* name) {
        return scalar(QStringLiteral("SELECT %1 FROM t_vehicle WHERE name = '%2'")
                          .arg(QString::fromLatin1(column), QString::fromLatin1(name)))
            .toString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // On Beta the emptied date is dropped only through the question.
        page->MainListBox->SetListIndex(1);
        settle();
        ASSERT_FALSE(edited());
        const QString before = storedDate(c.column, "Beta");
        ASSERT_FALSE(before.isEmpty());
        // Sent straight to the field, and sent again for Alpha below, since it is tied to the
        // field and not to the vehicle on show.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), c.field->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(c.field, &menu);
        EXPECT_EQ(c.field->text(), QString());
        EXPECT_EQ(page->SaveButton->text(), QStringLiteral("Save"));
        dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Record?"), Button::Alternate);
        // Answered with "Don't Save", this drops Beta's emptied date and loads Alpha for the
        // second half. Beta therefore keeps its dates through all the rounds, while Alpha loses
        // one in each.
        page->MainListBox->SetListIndex(0);
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(storedDate(c.column, "Beta"), before);
        // On Alpha, Save stores it empty.
        QApplication::sendEvent(c.field, &menu);
        ASSERT_TRUE(edited());
        page->SaveButton->click();
        settle();
        EXPECT_EQ(storedDate(c.column, "Alpha"), QString());
        EXPECT_FALSE(edited());
    }
}

TEST_F(VehicleEventsTest, AChartOfANameWithoutCostsSaysSo)
{
    page->SaveButton->click();   // New: the name field is empty
    // The three dialogs follow from a single press: whose costs, which kind of chart, and then the
    // message that there is nothing to draw.
    dialogs.expect(QStringLiteral("Do you want Chart for Vehicle or Grand Total?"));
    dialogs.expect(QStringLiteral("Do you want Bar or Line Char?"));
    dialogs.expect(QStringLiteral("Sorry, nothing to show. All amounts are zero!"));
    page->ChartButton->click();
    dialogs.verifyAllShown();
    // front() is the first dialog shown, the choice between vehicle and grand total.
    EXPECT_EQ(dialogs.shown().front().actionButton, QStringLiteral("Vehicle"));
}

TEST_F(VehicleEventsTest, ANoteShowsItsMoreButtonWhileThePointerIsOverIt)
{
    // The event is sent directly, so the test does not depend on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(page->ftcERS, &enter);
    // isHidden() reads the button's own state, so it works even if the page is not on screen. The
    // medical note's button stays hidden, as the pointer is over another note.
    EXPECT_FALSE(page->RoadServiceNoteButton->isHidden());
    EXPECT_TRUE(page->MedicalNoteButton->isHidden());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(page->ftcERS, &leave);
    EXPECT_TRUE(page->RoadServiceNoteButton->isHidden());
}

TEST_F(VehicleEventsTest, PrintListPrintsTheListUnlessTheDialogIsCancelled)
{
    // The cancelled print goes first, while no file has been recorded; after a real print the
    // empty name would no longer tell anything.
    printer.cancelPrint = true;
    page->pbVehPrt->click();
    EXPECT_TRUE(printer.lastFile.isEmpty());
    printer.cancelPrint = false;
    page->pbVehPrt->click();
    EXPECT_FALSE(printer.lastFile.isEmpty());
    EXPECT_EQ(printer.pageCount, 1);
}


// The fields and notes, and the note window's text, are white with black
// text in a dark appearance too.
TEST_F(VehicleEventsTest, FieldsAndNotesStayWhiteWithBlackTextInADarkAppearance)
{
    // The page and the note window are separate top-level widgets, so each is switched to dark by
    // itself.
    testing_support::goDark(page.get());
    NoteWindow window;
    testing_support::goDark(&window);
    testing_support::expectWhiteWithBlackText({page->fldVehName, page->fldvehometer, page->fldvehowner,
                                               page->fldvehlicex, page->fldMedEx, page->ftcIns, page->ftcMedAst,
                                               window.NoteArea});
    // Beside them the page keeps the appearance's own colours.
    EXPECT_EQ(page->MainListBox->palette().color(QPalette::Base), testing_support::kDarkFill);
}

// A vehicle an upgraded older file stores with an empty name is listed and
// chosen at the question before its row like any other.
TEST_F(VehicleEventsTest, AVehicleStoredWithNoNameIsChosenAtTheQuestionLikeAnyOther)
{
    exec(QStringLiteral("INSERT INTO t_vehicle (name, make, chassis_mf, model) VALUES ('', 'Winnebago', 'Ford', 'Nameless')"));
    // The list and the page are made anew to take in the added row. The empty name sorts first, so
    // the nameless vehicle is row 0 and Alpha moves to row 1.
    GlobalModule::BuildListVehicle();
    page = openPage<VehicleContainerControl>(Pages::Vehicles);
    ASSERT_EQ(page->MainListBox->Cell(0, 0), QString());
    struct Case {
        const char* what;
        Button answer;
        const char* alphaModel;   // as stored afterwards
    };
    // Both answers must end on the nameless vehicle; they differ in whether Alpha keeps "Edited"
    // or stays at "M".
    const Case cases[] = {
        {"Save", Button::Action, "Edited"},
        {"Don't Save", Button::Alternate, "M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The Save case leaves "Edited" in the table, so the model is reset before Alpha is loaded
        // for the next answer.
        exec(QStringLiteral("UPDATE t_vehicle SET model = 'M' WHERE name = 'Alpha'"));
        page->MainListBox->SetListIndex(1);
        settle();
        ASSERT_EQ(page->fldVehName->text(), QStringLiteral("Alpha"));
        retype(page->fldVehModel, QStringLiteral("Edited"));
        dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Record?"), c.answer);
        page->MainListBox->SetListIndex(0);
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar("SELECT model FROM t_vehicle WHERE name = 'Alpha'").toString(), QLatin1String(c.alphaModel));
        EXPECT_EQ(page->MainListBox->ListIndex(), 0);
        EXPECT_EQ(page->fldVehName->text(), QString());
        // The name field is empty for a new vehicle too, so the model is what proves that the
        // stored nameless row was loaded.
        EXPECT_EQ(page->fldVehModel->text(), QStringLiteral("Nameless"));
        EXPECT_FALSE(edited());
        // Its name is still needed for a save: Alpha is not reached either way.
        retype(page->fldVehModel, QStringLiteral("Typed"));
        dialogs.expect(QStringLiteral("Vehicle must have a name, please correct."));
        page->SaveButton->click();
        settle();
        dialogs.verifyAllShown();
        // Counts over the whole table, so a save that landed on any vehicle, Alpha included, would
        // be noticed.
        EXPECT_EQ(scalar("SELECT count(*) FROM t_vehicle WHERE model = 'Typed'").toInt64(), 0);
        // Cancels the refused edit, so that the next row choice raises no question and the button
        // is Delete again after the last round.
        page->btnVehDel->click();
        settle();
    }
    // Delete takes the nameless vehicle and no other.
    page->MainListBox->SetListIndex(0);
    settle();
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->btnVehDel->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar("SELECT count(*) FROM t_vehicle WHERE name = ''").toInt64(), 0);
    // Four vehicles less the nameless one leaves the three from the fixture.
    EXPECT_EQ(scalar("SELECT count(*) FROM t_vehicle").toInt64(), 3);
}

} // namespace
