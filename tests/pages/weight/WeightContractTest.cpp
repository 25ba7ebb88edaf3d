// Both weighing tabs' editors keep the shared editor contract. A weighing's
// key is its vehicle and date; the date field takes any text, so the
// contract's keys go there.

#include "QuietKeysContract.h"
#include "RecordEditorContract.h"
#include "StoredBlanksContract.h"
#include "StoredNullsContract.h"
#include "StoredFiguresContract.h"

#include "data/GlobalModule.h"
#include "shared/ControlHelpers.h"
#include "pages/PageTable.h"
#include "pages/weight/WeightContainerControl.h"
#include "pages/weight/WeightFilterContainerControl.h"
#include "pages/weight/WeightListContainerControl.h"
#include "platform/widgets/PopupMenu.h"

#include <QLineEdit>
#include <QPushButton>

namespace weight_test {

using testing_support::PageFixture;
using testing_support::retype;

// Describes the page's two weighing tabs to the shared contract suites, which take an editor as a
// type and reach it through static members. WeighingEditor holds what both tabs share: the one
// list, the test names and the way a key is entered. MotorhomeEditor and TrailerEditor add their
// own tab's buttons, field, table and key bar. The instantiations at the end run five contracts on
// each tab, and two of the contracts need small wrappers that add further settings.
struct WeighingEditor {
    using Page = WeightContainerControl;
    static constexpr int kPage = Pages::Weight;
    // New and Show replace a tab's inputs without a question.
    static constexpr bool kReplacesEditsWithoutAsking = true;

    static platform::ListBox& list(Page& p) { return *p.ccWtList1->lbWtList; }
    static void prepare(PageFixture&)
    {
        // The vehicles and the vendor are stored before the pick lists are built, so that typeKey
        // finds them in the pop-ups. Bounder serves the motorhome tab and F-250 the trailer tab.
        Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder'), ('F-250')"));
        Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vendor (name) VALUES ('CAT Scale')"));
        GlobalModule::BuildAllPickLists();
    }
    static void openSelected(Page& p) { p.ccWtList1->pbNewSel->click(); }
    // Only the date half of the key varies. Each editor always types the same vehicle, so two
    // records differ exactly when their dates do.
    static QString keyColumn() { return QStringLiteral("date"); }
    // Column 2 of the list shows the date, so this text can be compared with the key typed.
    static QString rowText(Page& p, int row) { return list(p).Cell(row, 2); }
    static QString deleteQuestion() { return QStringLiteral("Please confirm that you want to delete this record?"); }
    // The edited field holds a weight: the edit is one.
    static QString otherEditText() { return QStringLiteral("7000"); }

    // Fills a key bar as far as a save demands. The vendor is no part of the key, but a new
    // weighing without one is refused. The towed vehicle may stay empty and is not picked.
    static void typeKey(WeightFilterContainerControl* bar, const QString& vehicle, const QString& date)
    {
        GlobalModule::SetPopUpMenuItem(vehicle, bar->pumVehicle);
        GlobalModule::SetPopUpMenuItem(QStringLiteral("CAT Scale"), bar->pumVendor);
        bar->tfDate->setFocus();
        retype(bar->tfDate, date);
    }
};

struct MotorhomeEditor : WeighingEditor {
    // A failed save is reported under the tab's own routine, a failed delete under one name that
    // both tabs share.
    static QString failedAddWhere() { return QStringLiteral("WeightContainerControl.MHUpdate"); }
    static QString failedDeleteWhere() { return QStringLiteral("WeightContainerControl.DeleteRecord"); }
    static RecordEditor& editor(Page& p) { return p.MotorhomeEditor(); }
    static QAbstractButton& saveButton(Page& p) { return *p.pbSaveMH; }
    static QAbstractButton& deleteButton(Page& p) { return *p.pbDelMH; }
    // The one figure the contract types and edits. It is looked up by panel and control name, so
    // renaming either in the page breaks this editor.
    static QLineEdit* field(Page& p) { return p.Field(QStringLiteral("ccMH1"), QStringLiteral("tfMHfrontcurb")); }
    static void typeNewRecord(Page& p, const QString& key)
    {
        // The vehicle must be one that prepare stored, or the pop-up has no row for it.
        typeKey(p.ccPuMBar1, QStringLiteral("Bounder"), key);
        retype(field(p), QStringLiteral("5000"));
    }
    // An edit changes a weight and leaves the key alone, so saving it writes over the same record.
    static void typeEdit(Page& p, const QString& text) { retype(field(p), text); }
    static QString editedValue(Page& p) { return field(p)->text(); }
    static QString table() { return QStringLiteral("weight_mh"); }
    static QString questionKind() { return QStringLiteral("Weighing"); }
    static constexpr RecordForm::AfterDelete kAfterDelete = RecordForm::AfterDelete::FirstRow;
};

// The trailer tab's twin of MotorhomeEditor. It edits the truck's front curb weight, which is
// stored with the trailer's figures in weight_tt, and it types its key into the second bar.
struct TrailerEditor : WeighingEditor {
    static QString failedAddWhere() { return QStringLiteral("WeightContainerControl.TTUpdate"); }
    static QString failedDeleteWhere() { return QStringLiteral("WeightContainerControl.DeleteRecord"); }
    static RecordEditor& editor(Page& p) { return p.TrailerEditor(); }
    static QAbstractButton& saveButton(Page& p) { return *p.pbSaveTT; }
    static QAbstractButton& deleteButton(Page& p) { return *p.pbDelTT; }
    static QLineEdit* field(Page& p) { return p.Field(QStringLiteral("ccTrk1"), QStringLiteral("tfTrkfrontcurb")); }
    static void typeNewRecord(Page& p, const QString& key)
    {
        typeKey(p.ccPumBar2, QStringLiteral("F-250"), key);
        retype(field(p), QStringLiteral("3000"));
    }
    static void typeEdit(Page& p, const QString& text) { retype(field(p), text); }
    static QString editedValue(Page& p) { return field(p)->text(); }
    static QString table() { return QStringLiteral("weight_tt"); }
    static QString questionKind() { return QStringLiteral("Weighing"); }
    static constexpr RecordForm::AfterDelete kAfterDelete = RecordForm::AfterDelete::FirstRow;
};

} // namespace weight_test

namespace testing_support {
// The macro names the contract without a namespace, so these lines stand inside testing_support,
// while the editors need their prefix. The first argument only has to be unique within one
// contract, which is why the same two names return for each.
INSTANTIATE_TYPED_TEST_SUITE_P(MotorhomeWeighings, RecordEditorContract, ::testing::Types<weight_test::MotorhomeEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(TrailerWeighings, RecordEditorContract, ::testing::Types<weight_test::TrailerEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(MotorhomeWeighings, StoredFiguresContract, ::testing::Types<weight_test::MotorhomeEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(TrailerWeighings, StoredFiguresContract, ::testing::Types<weight_test::TrailerEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(MotorhomeWeighings, StoredNullsContract, ::testing::Types<weight_test::MotorhomeEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(TrailerWeighings, StoredNullsContract, ::testing::Types<weight_test::TrailerEditor>);
// The reference stored with blanks round it; the vehicles and vendor are
// names saved as the name chosen.
template <class Editor>
struct WeighingBlanks : Editor {
    // The key is left out of the padding, so only the text named in paddedTexts is stored with
    // blanks.
    static constexpr bool kPadKey = false;
    // These columns are filled from the pop-ups, not typed, so the contract expects the chosen
    // name in them.
    static QStringList keptAsChosen()
    {
        return {QStringLiteral("vehicle"), QStringLiteral("tow_vehicle"), QStringLiteral("vendor")};
    }
    static QMap<QString, QString> paddedTexts() { return {{QStringLiteral("reference"), QStringLiteral("Ticket 12")}}; }
};
// The wrapper is a template, so one set of blanks rules serves both tabs and each keeps its own
// table and controls.
INSTANTIATE_TYPED_TEST_SUITE_P(MotorhomeWeighings, StoredBlanksContract,
                               ::testing::Types<WeighingBlanks<weight_test::MotorhomeEditor>>);
INSTANTIATE_TYPED_TEST_SUITE_P(TrailerWeighings, StoredBlanksContract,
                               ::testing::Types<WeighingBlanks<weight_test::TrailerEditor>>);
// A weighing tab counts no edits: its Save stores what it shows.
struct MotorhomeQuietKeys : weight_test::MotorhomeEditor {
    // Set in a derived type, so that only the quiet keys contract sees it; the other contracts run
    // on the plain editors.
    static constexpr bool kEditsUncounted = true;
};
// Repeats the motorhome setting for the trailer tab; a change to how edits are counted has to be
// made in both.
struct TrailerQuietKeys : weight_test::TrailerEditor {
    static constexpr bool kEditsUncounted = true;
};
INSTANTIATE_TYPED_TEST_SUITE_P(MotorhomeWeighings, QuietKeysContract, ::testing::Types<MotorhomeQuietKeys>);
INSTANTIATE_TYPED_TEST_SUITE_P(TrailerWeighings, QuietKeysContract, ::testing::Types<TrailerQuietKeys>);
}
