/*
 * Gives four record editors of one page, the campgrounds and the visits, reservations and
 * businesses under them, the same set of static names, so that one shared test can type a key,
 * save, delete and read back without knowing which widgets it touches. The traits hold no state:
 * they hand out references into a page the caller owns, and these end with the page. The three
 * dependent editors need a campground in store, which their prepare step provides through the
 * fixture, before any page is involved. The fixture and the free helpers serve tests that work on
 * one tab directly.
 */
#pragma once

// Driving the Campgrounds page in tests: its editor traits for the shared
// contract and the steps the campground tests repeat.

#include "PageFixture.h"
#include "StoredRecords.h"
#include "UserInput.h"

#include "pages/PageTable.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/campgrounds/CampgroundMainContainerControl.h"
#include "pages/campgrounds/ccCGBuz.h"
#include "pages/campgrounds/ccCGHist.h"
#include "pages/campgrounds/ccCGResv.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "platform/Database.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace campgrounds_test {

using testing_support::PageFixture;
using testing_support::retype;

// Shows the campground of that name, as a pick in the campground list does.
inline void showCampground(CampgroundContainerControl& page, const QString& name)
{
    // The match is exact, case included. The loop runs on after a hit, so of several rows with the
    // same name the last is selected; with no match the selection stays as it was.
    for (int row = 0; row < page.LBCGName->ListCount(); ++row)
        if (page.LBCGName->Cell(row, 0) == name)
            page.LBCGName->SetListIndex(row);
    // Runs once after the loop, also when no row matched.
    testing_support::settle();
}

// A list's first column, row by row.
inline QStringList firstColumn(const platform::ListBox& list)
{
    // Rows keep the order of the list, so a test can compare order and content in one go. An empty
    // list gives an empty QStringList.
    QStringList out;
    for (int row = 0; row < list.ListCount(); ++row)
        out << list.Cell(row, 0);
    return out;
}

// A tab of the Campgrounds page over two stored campgrounds, Aspen and Birch.
template <int Tab>
class CampgroundTabFixture : public PageFixture {
protected:
    // This override replaces the base class's SetUp, so the base version runs only because it is
    // called here, and it has to come before the campgrounds are stored.
    void SetUp() override
    {
        PageFixture::SetUp();
        testing_support::storeCampground(QStringLiteral("Aspen"));
        testing_support::storeCampground(QStringLiteral("Birch"));
        // Set before a test calls open(), so that a page is built with this choice already in
        // place. The value does not belong to a page and so is not renewed by opening another one.
        GlobalModule::PrefCGSelState = QStringLiteral("All");
    }

    // The caller owns the page. A test that changes the tables by SQL resets its page and calls
    // this again, to see the form filled from what is stored now.
    std::unique_ptr<CampgroundContainerControl> open()
    {
        auto page = openPage<CampgroundContainerControl>(Pages::Campgrounds);
        page->CampgroundPanel->setCurrentIndex(Tab);
        return page;
    }
};

// Traits of the page's own list, the campgrounds, keyed by name. The other three editors reach
// into a control on a tab, while this one uses the page's own list, buttons and editor.
struct CampgroundsEditor {
    // The routine a failure dialog names. CampgroundRecordsTest expects the same text when a read
    // inside CGAdd fails.
    static QString failedAddWhere() { return QStringLiteral("CampgroundContainerControl.CGAdd"); }
    static QString failedDeleteWhere() { return QStringLiteral("CampgroundContainerControl.CGDelete"); }
    using Page = CampgroundContainerControl;
    static constexpr int kPage = Pages::Campgrounds;
    static RecordEditor& editor(Page& p) { return p.Editor(); }
    static platform::ListBox& list(Page& p) { return *p.LBCGName; }
    static QAbstractButton& saveButton(Page& p) { return *p.SaveButton; }
    static QAbstractButton& deleteButton(Page& p) { return *p.DeleteButton; }
    // Empty because a campground depends on no other record, whereas the editors below need one
    // stored first.
    static void prepare(PageFixture&) {}
    static void typeNewRecord(Page& p, const QString& key) { retype(p.CampgroundMainContainer->tfCGName, key); }
    // Edits the city and not the name, so the record keeps its key and can still be found by it
    // after the save. editedValue must read the same field.
    static void typeEdit(Page& p, const QString& text) { retype(p.CampgroundMainContainer->tfCGCity, text); }
    static QString editedValue(Page& p) { return p.CampgroundMainContainer->tfCGCity->text(); }
    static QString table() { return QStringLiteral("CampGround"); }
    // An empty experience shows its first row, "None", and is saved as it shows.
    static QStringList derivedColumns() { return {QStringLiteral("pumCGOAExp")}; }
    static QString questionKind() { return QStringLiteral("Campground"); }
    static QString filledInRefusal() { return QStringLiteral("Error: Campground name may not be empty, please correct."); }
    static QString rowChangeExplanation() { return QStringLiteral("If you don't save, your changes will be lost. (1)"); }
    // Where the form rests after a delete differs between editors: the first row here, no row for
    // reservations, and for businesses the row that moved in, or none.
    static constexpr RecordForm::AfterDelete kAfterDelete = RecordForm::AfterDelete::FirstRow;
    static constexpr RecordForm::AfterCancelledRowChange kAfterCancelledRowChange =
        RecordForm::AfterCancelledRowChange::NoRow;
    static constexpr bool kRowChangeShowsAdded = true;
    static constexpr bool kLastDeleteRestsWithCancel = true;
    // The column that holds what typeNewRecord typed, so a check by SQL and the typing must name
    // the same value.
    static QString keyColumn() { return QStringLiteral("tfCGName"); }
    // The editor keys a row by its name with a mark before it.
    static QString rowText(Page& p, int row) { return list(p).Cell(row, 0); }
};

// The visits of the campground on show, a dependent editor on its tab.
struct VisitsEditor {
    // A failed add is reported under HistUpdate. The visits have no separate name for adding, as
    // the campgrounds have with CGAdd.
    static QString failedAddWhere() { return QStringLiteral("ccCGHist.HistUpdate"); }
    static QString failedDeleteWhere() { return QStringLiteral("ccCGHist.HistDelete"); }
    using Page = CampgroundContainerControl;
    static constexpr int kPage = Pages::Campgrounds;
    // The editor belongs to the control on the tab, not to the page itself, so Page::Editor()
    // would give the campgrounds' editor instead.
    static RecordEditor& editor(Page& p) { return p.ccCGHist1->Editor(); }
    static platform::ListBox& list(Page& p) { return *p.ccCGHist1->lbLHist; }
    static QAbstractButton& saveButton(Page& p) { return *p.ccCGHist1->pbHistSave; }
    static QAbstractButton& deleteButton(Page& p) { return *p.ccCGHist1->pbHistDel; }
    static void prepare(PageFixture&)
    {
        // A visit row carries the name of its campground, see requiredColumns, so one must exist
        // for the visit to belong to.
        testing_support::storeCampground(QStringLiteral("Aspen"));
    }
    // The key is a date typed as text, for instance "5/1/2024" in VisitFeeTest.
    static void typeNewRecord(Page& p, const QString& key) { retype(p.ccCGHist1->tfArrivalDate, key); }
    static void typeEdit(Page& p, const QString& text) { retype(p.ccCGHist1->tfSiteLoc, text); }
    static QString editedValue(Page& p) { return p.ccCGHist1->tfSiteLoc->text(); }
    static QString table() { return QStringLiteral("CGHist"); }
    // The column a visit row needs besides its key, since it ties the visit to its campground.
    static QStringList requiredColumns() { return {QStringLiteral("campground")}; }
    static QString questionKind() { return QStringLiteral("History"); }
    static QString filledInRefusal() { return QStringLiteral("Please enter the Arrival Date."); }
    static QString rowChangeExplanation() { return QStringLiteral("If you don't save, your changes will be lost. (1)"); }
    static QString keyColumn() { return QStringLiteral("tfArrivalDate"); }
    // The editor keys a row by its key cell with a mark before it.
    static QString rowText(Page& p, int row) { return list(p).Cell(row, 0); }
    static constexpr RecordForm::AfterCancelledRowChange kAfterCancelledRowChange =
        RecordForm::AfterCancelledRowChange::NoRow;
    static constexpr bool kRowChangeShowsAdded = true;
};

// The reservations of the campground on show, keyed by their arrival date.
struct ReservationsEditor {
    static QString failedAddWhere() { return QStringLiteral("ccCGResv.ResUpdate"); }
    static QString failedDeleteWhere() { return QStringLiteral("ccCGResv.ResDelete"); }
    using Page = CampgroundContainerControl;
    static constexpr int kPage = Pages::Campgrounds;
    static RecordEditor& editor(Page& p) { return p.ccCGResv1->Editor(); }
    static platform::ListBox& list(Page& p) { return *p.ccCGResv1->lbListResv; }
    static QAbstractButton& saveButton(Page& p) { return *p.ccCGResv1->pbResSave; }
    static QAbstractButton& deleteButton(Page& p) { return *p.ccCGResv1->pbResDel; }
    // Reservations need the same single campground as visits, so a change to the visits' step
    // changes this one and the businesses' too.
    static void prepare(PageFixture& f) { VisitsEditor::prepare(f); }
    static void typeNewRecord(Page& p, const QString& key) { retype(p.ccCGResv1->tfArrivalDate, key); }
    // ReservationCostTest relies on this being the confirmation field: it types "ABC123" here and
    // reads it back from tfConfirm.
    static void typeEdit(Page& p, const QString& text) { retype(p.ccCGResv1->tfConfirm, text); }
    static QString editedValue(Page& p) { return p.ccCGResv1->tfConfirm->text(); }
    static QString table() { return QStringLiteral("CGReservations"); }
    static QStringList requiredColumns() { return {QStringLiteral("campground")}; }
    static QString questionKind() { return QStringLiteral("Reservation"); }
    static QString rowChangeExplanation() { return QStringLiteral("If you don't save, your changes will be lost. (1)"); }
    static constexpr RecordForm::AfterDelete kAfterDelete = RecordForm::AfterDelete::NoRow;
    static constexpr RecordForm::AfterCancelledRowChange kAfterCancelledRowChange =
        RecordForm::AfterCancelledRowChange::NoRow;
    static constexpr bool kRowChangeShowsAdded = true;
    static QString keyColumn() { return QStringLiteral("tfArrivalDate"); }
    // The editor keys a row by its key cell with a mark before it.
    static QString rowText(Page& p, int row) { return list(p).Cell(row, 0); }
};

// The businesses near the campground on show, keyed by their name.
struct BusinessesEditor {
    static QString failedAddWhere() { return QStringLiteral("ccCGBuz.BuzUpdate"); }
    static QString failedDeleteWhere() { return QStringLiteral("ccCGBuz.BuzDelete"); }
    using Page = CampgroundContainerControl;
    static constexpr int kPage = Pages::Campgrounds;
    static RecordEditor& editor(Page& p) { return p.ccCGBuz1->Editor(); }
    static platform::ListBox& list(Page& p) { return *p.ccCGBuz1->lbList; }
    static QAbstractButton& saveButton(Page& p) { return *p.ccCGBuz1->pbBuzSave; }
    static QAbstractButton& deleteButton(Page& p) { return *p.ccCGBuz1->pbBuzDel; }
    static void prepare(PageFixture& f) { VisitsEditor::prepare(f); }
    static void typeNewRecord(Page& p, const QString& key) { retype(p.ccCGBuz1->tfSelName, key); }
    // The field is a text edit, so the text is replaced in one go instead of through retype.
    // editedValue reads it back as plain text to match.
    static void typeEdit(Page& p, const QString& text) { p.ccCGBuz1->taSelCom->setPlainText(text); }
    static QString editedValue(Page& p) { return p.ccCGBuz1->taSelCom->toPlainText(); }
    static QString table() { return QStringLiteral("CGBuz"); }
    static QStringList requiredColumns() { return {QStringLiteral("campground")}; }
    static QString questionKind() { return QStringLiteral("Business"); }
    static QString rowChangeExplanation() { return QStringLiteral("If you don't save, your changes will be lost. (1)"); }
    static constexpr RecordForm::AfterDelete kAfterDelete = RecordForm::AfterDelete::RowMovedInOrNone;
    static constexpr bool kClearingTheShownRecordIsAnEdit = true;
    static constexpr RecordForm::AfterCancelledRowChange kAfterCancelledRowChange =
        RecordForm::AfterCancelledRowChange::NoRow;
    // A business added at the question before another row waits for the
    // next fill of the list.
    static constexpr bool kRowChangeListsAddedAtNextFill = true;
    // Column and field differ in name here: the key typed into tfSelName is stored as item. In the
    // other three editors both names are the same.
    static QString keyColumn() { return QStringLiteral("item"); }
    static QString rowText(Page& p, int row) { return list(p).Cell(row, 0); }
};

} // namespace campgrounds_test
