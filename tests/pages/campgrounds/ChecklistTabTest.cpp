/*
 * Runs the campground checklist tab against an open test database and compares three things: what
 * the list widget shows, what the SQL tables hold and which dialogs came up. A test prepares table
 * rows and the shared user lists, builds a tab on a fake host, then edits a cell and calls
 * CellAction, or calls CellClick, to take the path that stores a change. Expected dialogs and
 * window handlers are registered before the call that raises them, because that call returns only
 * after the window has been answered. The user lists live in GlobalModule and outlast a tab, so
 * tests that add to them mostly take their items out again. Several tests loop over the whole
 * configuration table, so a new checklist there is covered without further code.
 */
#include "pages/campgrounds/ChecklistTab.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "pages/campgrounds/ChecklistHost.h"
#include "pages/campgrounds/myCGdialogWin.h"
#include "pages/campgrounds/winCGRate.h"
#include "platform/Database.h"
#include "platform/widgets/ListBox.h"

#include "../../data/OpenDataFixture.h"
#include "../../shared/ModalScript.h"
#include "StatementFault.h"
#include "UserInput.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using CampgroundChecklists::Config;
using CampgroundChecklists::ValueKind;

// Answers the two questions a tab asks about the campground on show. Both answers are plain public
// fields, so a test can change them while a tab is alive, as the toggle test does when it turns an
// unstored campground into a stored one between two calls.
class FakeHost final : public ChecklistHost {
public:
    // Matches the campground in most of the inserted rows. The cg_item key is this name directly
    // followed by the item, so "Pine Lake" and "ATM" give "Pine LakeATM".
    QString name = QStringLiteral("Pine Lake");
    // While this is false a toggle stays in the list and writes no row; the rows are then written
    // later through WriteRows.
    bool stored = true;
    QString ShownCampground() const override { return name; }
    bool CampgroundStored() const override { return stored; }
};

// Gives the order the sorted lists are expected to have. The sort is stable, so titles that differ
// in letter case only keep their relative order: {"b", "A", "a"} becomes {"A", "a", "b"}. The list
// is taken by value, which leaves the caller's own order untouched for further comparisons.
QStringList sortedCaseBlind(QStringList l)
{
    std::stable_sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return l;
}

// Holds what the tests share: the host that the tabs point to and the script that answers modal
// windows. Tabs are locals of the test bodies, so they are gone before the host member they point
// to is destroyed.
class ChecklistTabTest : public OpenDataFixture {
protected:
    // The pick lists are built after the base class has finished its set-up.
    // UserItemsComeBackAtTheNextStart repeats that order by hand when it closes and reopens the
    // data.
    void SetUp() override
    {
        OpenDataFixture::SetUp();
        GlobalModule::BuildAllPickLists();
    }
    // The tab takes its rows from the configuration's built-in and user lists as they are now, so
    // a test that needs an extra user item must append it before calling this.
    std::unique_ptr<ChecklistTab> tab(const Config& c) { return std::make_unique<ChecklistTab>(c, &host, nullptr); }
    // The result of Find is dereferenced directly, so the name has to be an instance of the
    // configuration table.
    std::unique_ptr<ChecklistTab> tab(const char* instance)
    {
        return tab(*CampgroundChecklists::Find(QString::fromLatin1(instance)));
    }
    // Compares titles exactly, letter case included, and gives -1 for an absent title, which the
    // tests for removed items rely on. Sorting moves rows, so a number from before a Load, a
    // heading click or a "+" may point to another item afterwards and is looked up again where
    // that matters.
    int rowOf(const ChecklistTab& t, const QString& title) { return int(t.Titles().indexOf(title)); }
    // Reads one value of a query as an integer. Besides real counts it serves for single yes and
    // rate columns, where the query has to name one row or the table has to hold only one.
    qint64 count(const QString& sql) { return scalar(sql).toInt64(); }

    FakeHost host;
    // A handler registered here runs while its window is open and has to end that window, usually
    // by clicking a button, or the call that opened it would not return.
    testing_support::ModalScript modals;
};

// RatingOfCell limits its result to the ratings that can be chosen: "15/10" gives 10 and "-3/10"
// gives 0. Text without a leading number gives 0, and twenty nines, too large for a 64-bit
// integer, still end at 10. StoredRating, tested further down, reads the same text without that
// limit.
TEST(ChecklistCells, RatingTextReadsItsLeadingNumberWithinZeroToTen)
{
    struct Case {
        const char* text;
        int rating;
    } cases[] = {{"7/10", 7}, {"10/10", 10}, {"0/10", 0}, {"0", 0}, {"", 0}, {"  8/10", 8},
                 {"15/10", 10}, {"-3/10", 0}, {"x/10", 0}, {"99999999999999999999", 10}};
    for (const Case& c : cases)
        EXPECT_EQ(CampgroundChecklists::RatingOfCell(QString::fromLatin1(c.text)), c.rating) << c.text;
    EXPECT_EQ(CampgroundChecklists::RatingText(7), QStringLiteral("7/10"));
    // Two rows match "WI-FI" when case is ignored, and the first of them, row 1, is the answer.
    EXPECT_EQ(CampgroundChecklists::MatchRow({QStringLiteral("Pool"), QStringLiteral("wi-fi"), QStringLiteral("Wi-Fi")},
                                             QStringLiteral("WI-FI")),
              1);
    // Only a whole title matches: "Pool" is the beginning of "Pools" and still counts as no match,
    // reported as -1.
    EXPECT_EQ(CampgroundChecklists::MatchRow({QStringLiteral("Pool")}, QStringLiteral("Pools")), -1);
}

// Checks each configuration's flags against a tab built from it, first as opened and then after
// DataClear, so a flag that the tab ignores fails under the name of its instance.
TEST_F(ChecklistTabTest, EveryRowBuildsItsItemsTaggedInTheOrderItsRowGives)
{
    for (const Config& c : CampgroundChecklists::Table()) {
        SCOPED_TRACE(c.instance);
        // One user item that sorts before every built-in one.
        c.user->append(QStringLiteral("AAA mine"));
        // Built only after the user item was appended, as the rows are made from the lists at
        // construction.
        auto t = tab(c);
        const QStringList all = *c.builtIn + *c.user;
        // A list that is not sorted on opening shows its built-in items first and the user items
        // behind them.
        EXPECT_EQ(t->Titles(), c.sortOnOpen ? sortedCaseBlind(all) : all);
        // Where the user item lands depends on the sorting, so the check of a built-in row below
        // picks row 1 if the user item is on row 0, and row 0 otherwise. The tag "m" marks a user
        // item and "p" a built-in one.
        const int mine = rowOf(*t, QStringLiteral("AAA mine"));
        EXPECT_EQ(t->lbList->RowTag(mine).toString(), QStringLiteral("m"));
        EXPECT_EQ(t->lbList->RowTag(mine == 0 ? 1 : 0).toString(), QStringLiteral("p"));
        EXPECT_EQ(t->lbList->ListIndex(), c.selectFirstOnOpen ? 0 : -1);
        // A list whose items carry no value has the tick column alone, so cells in column 1 may be
        // looked at only for the other kinds.
        EXPECT_EQ(t->lbList->ColumnCount(), c.value == ValueKind::None ? 1 : 2);
        // The "+" button exists only for lists with a key under which user items can be stored;
        // elsewhere the pointer is null.
        EXPECT_EQ(t->bbAdd != nullptr, c.listKey != nullptr);
        // Only the rules list is ruled between its rows.
        EXPECT_EQ(t->lbList->HorizontalGridLines(), QLatin1String(c.instance) == QLatin1String("ccCGRules1"));
        if (c.value != ValueKind::None) {
            EXPECT_EQ(t->lbList->Cell(0, 1), QString::fromLatin1(c.emptyValue));
        }

        // Gives DataClear a tick to remove, so the check for an unticked row below is not true
        // from the start.
        t->lbList->SetCellCheck(2, 0, true);
        t->DataClear();
        EXPECT_EQ(t->Titles(), c.sortOnClear ? sortedCaseBlind(all) : all);
        EXPECT_FALSE(t->lbList->CellCheck(2, 0));
        if (c.value != ValueKind::None) {
            // The text of a cleared value cell is configured apart from the text of a newly opened
            // one, so the two are checked against different fields.
            EXPECT_EQ(t->lbList->Cell(0, 1), QString::fromLatin1(c.clearedValue));
        }
        // Sorting is a matter of the view. The shared lists behind it must keep their order,
        // because later tabs are built from them.
        EXPECT_EQ(*c.builtIn + *c.user, all);
        // Takes the appended item out again, so it does not stay behind in the global list for
        // whatever is built from it next.
        c.user->removeLast();
    }
}

// Every checklist's loader names itself when its table cannot be read and
// then shows its items without ticks; a tick that cannot be stored says so
// and the row shows the stored tick again.
TEST_F(ChecklistTabTest, EveryChecklistsFailedReadOrWriteSaysWhereAndKeepsWhatItShows)
{
    for (const Config& c : CampgroundChecklists::Table()) {
        SCOPED_TRACE(c.instance);
        const QString table = QString::fromLatin1(c.table);
        const QString item = c.builtIn->first();
        exec(QStringLiteral("INSERT INTO %1 (cg_item, campground, item, yes, rate) VALUES ('Pine Lake%2', 'Pine Lake', "
                            "'%2', 1, 3)")
                 .arg(table, item));
        auto t = tab(c);
        {
            // The fault makes the statement beginning with this text fail and lasts to the end of
            // the block, so the second Load further down reads normally. The fired count shows
            // that the loader really reached the statement.
            testing_support::StatementFault fault(Data::MainDB->handle(),
                                                  (QStringLiteral("SELECT item, yes, rate FROM ") + table).toLatin1().constData());
            dialogs.expect(QStringLiteral("\nCampgroundContainerControl.") + QString::fromLatin1(c.loader) + QLatin1Char('\n'));
            t->Load();
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(t->Titles().size(), c.builtIn->size() + c.user->size());
        // The row is ticked in the file, but after a failed read no stored tick may be shown as
        // known.
        EXPECT_FALSE(t->lbList->CellCheck(rowOf(*t, item), 0));
        // A list with values unread takes no tick: it would store the empty
        // value over the stored one.
        EXPECT_EQ(t->lbList->isEnabled(), c.value == ValueKind::None);
        // Tries a tick although the values were not read. A list with values must refuse it, which
        // leaves the stored rate at 3. A list without values accepts it and writes its row with
        // rate 0, as it has no value to lose.
        t->lbList->SetCellCheck(rowOf(*t, item), 0, true);
        t->CellAction(rowOf(*t, item), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT rate FROM %1 WHERE cg_item = 'Pine Lake%2'").arg(table, item)),
                  c.value == ValueKind::None ? 0 : 3);

        // A read that succeeds makes the list usable again and shows the tick. The row is ticked
        // in both kinds of list by now: from the inserted row, or from the tick stored a moment
        // ago.
        t->Load();
        EXPECT_TRUE(t->lbList->isEnabled());
        const int row = rowOf(*t, item);
        ASSERT_TRUE(t->lbList->CellCheck(row, 0));
        t->lbList->SetCellCheck(row, 0, false);
        {
            // The row exists, so the change goes out as an UPDATE and that is the statement to
            // fail. The untick must then be taken back in the list as well, since the file still
            // has yes = 1.
            testing_support::StatementFault fault(Data::MainDB->handle(),
                                                  (QStringLiteral("UPDATE ") + table).toLatin1().constData());
            dialogs.expect(QStringLiteral("\nmodWMRDB.TableCGUpdate\n"));
            t->CellAction(row, 0);
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_TRUE(t->lbList->CellCheck(row, 0));
        EXPECT_EQ(count(QStringLiteral("SELECT yes FROM %1 WHERE cg_item = 'Pine Lake%2'").arg(table, item)), 1);
    }
}

// A tick, a rating or a typed value whose write fails, at its statement or
// at its commit, is told and the row shows again what the file holds, so
// the list never shows as stored what is not.
TEST_F(ChecklistTabTest, AChangeWhoseWriteFailsShowsWhatIsStoredAgain)
{
    // Says how the user makes the change: by the tick in column 0, by choosing in the rating
    // window, or by typing into column 1.
    enum class Change { Toggle, Rating, Typed };
    const struct {
        const char* instance;
        const char* table;
        const char* item;
        const char* stored;   // yes, rate of the stored row; none when empty
        Change change;
        const char* typed;
        const char* failing;
        const char* shownAfter;
    } cases[] = {
        {"ccCGSvc1", "CGSvc", "ATM", "", Change::Toggle, "", "INSERT INTO", ""},
        {"ccCGPayMeth1", "CGPayMeth", "Cash", "1, 0", Change::Toggle, "", "COMMIT", ""},
        {"ccCGFac1", "CGFac", "Pool", "1, 7", Change::Toggle, "", "UPDATE CGFac", "7/10"},
        {"ccCGFac1", "CGFac", "Pool", "1, 7", Change::Rating, "", "UPDATE CGFac", "7/10"},
        {"ccCGSite1", "CGSite", "Patio", "", Change::Rating, "", "COMMIT", ""},
        {"ccCGTypeSites1", "CGTypeSite", "Primitive", "1, 12", Change::Typed, "24", "COMMIT", "12"},
        {"ccCGTypeSites1", "CGTypeSite", "Primitive", "0, 12", Change::Toggle, "", "UPDATE CGTypeSite", "12"},
        {"ccCGAddFee1", "CGAddFee", "Firewood", "1, 5", Change::Typed, "$9", "UPDATE CGAddFee", "$5.00"},
    };
    host.name = QStringLiteral("Pine Lake");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.instance) + " " + c.failing);
        const QString table = QLatin1String(c.table);
        const QString key = QStringLiteral("Pine Lake") + QLatin1String(c.item);
        // With the table emptied, the one row inserted below is all that the before and after
        // snapshots can contain.
        exec(QStringLiteral("DELETE FROM ") + table);
        // An empty string means that the item has no row yet, so the change has to go out as an
        // INSERT.
        if (*c.stored)
            exec(QStringLiteral("INSERT INTO %1 (cg_item, campground, item, yes, rate) VALUES ('%2', 'Pine Lake', '%3', %4)")
                     .arg(table, key, QLatin1String(c.item), QLatin1String(c.stored)));
        // Joins tick and rate of all rows into one text, such as "1/12". With no row the aggregate
        // is NULL, so the same comparison also shows that a failed INSERT left nothing behind.
        const QString before = scalar(QStringLiteral("SELECT group_concat(yes || '/' || rate) FROM ") + table).toString();
        const Config& config = *CampgroundChecklists::Find(QLatin1String(c.instance));
        // An item that is not built in gets its row through the user list. This has to happen
        // before the tab is built and is undone at the end of the round.
        if (CampgroundChecklists::MatchRow(*config.builtIn, QLatin1String(c.item)) < 0)
            config.user->append(QLatin1String(c.item));
        auto t = tab(config);
        t->Load();
        const int row = rowOf(*t, QLatin1String(c.item));
        ASSERT_GE(row, 0);
        // Remembered for two uses: a toggle sets the opposite of it, and after the failure the row
        // must show it again.
        const bool ticked = t->lbList->CellCheck(row, 0);
        // Failures at the statement and at the commit are both reported under the name of the same
        // writer, so one expectation fits all cases.
        dialogs.expect(QStringLiteral("modWMRDB.TableCGUpdate"));
        {
            // Covers the change alone. The snapshot afterwards is read with the fault gone.
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
            switch (c.change) {
            case Change::Toggle:
                t->lbList->SetCellCheck(row, 0, !ticked);
                t->CellAction(row, 0);
                break;
            case Change::Rating:
                // Rating 3 differs from the stored 7 and from an item without a rating, so the
                // choice is a real change in both cases.
                modals.expect<winCGRate>([](winCGRate& w) { w.rbRate[3]->click(); });
                t->CellClick(row, 1);
                break;
            case Change::Typed:
                t->lbList->SetCell(row, 1, QLatin1String(c.typed));
                t->CellAction(row, 1);
                break;
            }
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(yes || '/' || rate) FROM ") + table).toString(), before);
        EXPECT_EQ(t->lbList->CellCheck(row, 0), ticked);
        // Lists without values have no column 1, so the expected text of those cases is left empty
        // and is not compared.
        if (t->lbList->ColumnCount() > 1) {
            EXPECT_EQ(t->lbList->Cell(row, 1), QLatin1String(c.shownAfter));
        }
        // Restores the shared user list. For a built-in item nothing was appended and this removes
        // nothing.
        config.user->removeAll(QLatin1String(c.item));
    }
}

// Follows the order of four lists through opening, loading and clearing, as they differ in when
// they are first sorted.
TEST_F(ChecklistTabTest, EachListShowsItsItemsInItsOwnOrder)
{
    EXPECT_EQ(tab("ccCGPayMeth1")->Titles().first(), QStringLiteral("American Express"));
    // The order is that of text and not of amperage: "100 Amp" stands before "20 Amp" because "1"
    // sorts before "2".
    const QStringList amps{QStringLiteral("100 Amp"), QStringLiteral("20 Amp"), QStringLiteral("30 Amp"),
                           QStringLiteral("50 Amp"), QStringLiteral("None")};
    auto electrical = tab("ccCGElect1");
    EXPECT_EQ(electrical->Titles(), amps);
    electrical->Load();
    EXPECT_EQ(electrical->Titles(), amps);
    electrical->DataClear();
    EXPECT_EQ(electrical->Titles(), amps);
    // Site types: as listed until a campground is shown, then by name.
    auto sites = tab("ccCGTypeSites1");
    EXPECT_EQ(sites->Titles().first(), QStringLiteral("Primitive"));
    EXPECT_EQ(sites->Titles().last(), QStringLiteral("CG TOTAL SITES"));
    sites->Load();
    EXPECT_EQ(sites->Titles().first(), QStringLiteral("CG TOTAL SITES"));
    EXPECT_EQ(sites->Titles().last(), QStringLiteral("Water/Electric"));
    // Discounts are not sorted when the list opens.
    GlobalModule::arCGDiscount2List = {QStringLiteral("AAB mine")};
    // The user item stands last while the list is unsorted. After Load it is second, since of the
    // items shown only "AAA" sorts before "AAB mine".
    auto discounts = tab("ccCGDiscount1");
    EXPECT_EQ(discounts->Titles().last(), QStringLiteral("AAB mine"));
    discounts->Load();
    EXPECT_EQ(discounts->Titles().at(1), QStringLiteral("AAB mine"));
    // An amount that has not been entered shows as the bare currency symbol, not as an empty cell.
    EXPECT_EQ(tab("ccCGAddFee1")->lbList->Cell(0, 1), QStringLiteral("$"));
}

// A heading the user clicked sorts the list until a campground is shown (or,
// where the list is sorted when cleared, until a clear): then the items
// stand by name again, the arrow on the item heading. A list not sorted when
// it opens shows no arrow until it is.
TEST_F(ChecklistTabTest, ShowingACampgroundSortsByTheItemsAgainWhateverHeadingWasClicked)
{
    // Emits the heading's click signal until the arrow on column 0 points down. The state is
    // looked at before each click and two clicks are enough: one may sort ascending, the next
    // turns it round. A list that is already descending gets no click.
    auto descending = [](ChecklistTab& t) {
        QHeaderView* h = t.lbList->header();
        for (int i = 0; i < 2 && !(h->isSortIndicatorShown() && h->sortIndicatorSection() == 0
                                   && h->sortIndicatorOrder() == Qt::DescendingOrder); ++i)
            h->sectionClicked(0);
    };
    // Looks at the titles and at the arrow, because rows could stand in the right order while the
    // heading still points at another column or direction.
    auto byName = [](const ChecklistTab& t) {
        const QHeaderView* h = t.lbList->header();
        return t.Titles() == sortedCaseBlind(t.Titles()) && h->isSortIndicatorShown() && h->sortIndicatorSection() == 0
            && h->sortIndicatorOrder() == Qt::AscendingOrder;
    };
    for (const char* instance : {"ccCGFac1", "ccCGSite1", "ccCGSvc1", "ccCGTypeSites1"}) {
        SCOPED_TRACE(instance);
        auto t = tab(instance);
        // The expectations come from the tab's own configuration, so the loop fits lists that sort
        // on opening or clearing and lists that do not.
        const Config& c = t->Config();
        EXPECT_EQ(t->lbList->header()->isSortIndicatorShown(), c.sortOnOpen);
        descending(*t);
        ASSERT_EQ(t->lbList->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        // Makes sure that the rows are really out of order first; otherwise the check after Load
        // would prove nothing.
        ASSERT_FALSE(byName(*t));
        t->Load();
        EXPECT_TRUE(byName(*t));
        // A rated list sorted by its ratings, too.
        if (c.headings.size() > 1) {
            t->lbList->header()->sectionClicked(1);
            t->Load();
            EXPECT_TRUE(byName(*t));
        }
        // Sorted the wrong way once more before the clear, so a list ends up by name only if
        // DataClear itself sorts it.
        descending(*t);
        t->DataClear();
        EXPECT_EQ(byName(*t), c.sortOnClear);
    }
}

// "+" after a heading click: the site kinds stand by name again; the
// facility lists keep the heading the user chose.
TEST_F(ChecklistTabTest, PlusSortsByTheItemWhereThatIsTheListsRule)
{
    for (const char* instance : {"ccCGTypeSites1", "ccCGFac1"}) {
        SCOPED_TRACE(instance);
        auto t = tab(instance);
        t->Load();
        t->lbList->header()->sectionClicked(1);
        const QHeaderView* h = t->lbList->header();
        ASSERT_EQ(h->sortIndicatorSection(), 1);
        modals.expect<myCGdialogWin>([](myCGdialogWin& d) {
            d.tfAns->setText(QStringLiteral("Aaa site"));
            d.pbOK->click();
        });
        // Opens the item dialog, and the handler above types the title and presses OK during this
        // call.
        t->bbAdd_Action();
        const bool byItem = t->Config().plusSortsByItem;
        // Ties the configuration flag to the list that must have it, so that changing the flag
        // alone cannot make the test follow along.
        EXPECT_EQ(byItem, QLatin1String(instance) == QLatin1String("ccCGTypeSites1"));
        EXPECT_EQ(h->sortIndicatorSection(), byItem ? 0 : 1);
        if (byItem) {
            EXPECT_EQ(t->Titles(), sortedCaseBlind(t->Titles()));
            EXPECT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);
        }
        // The new title went into the global user list and would otherwise still be offered to
        // tabs built later.
        t->Config().user->removeAll(QStringLiteral("Aaa site"));
    }
}

// Discounts are sorted only once a campground has been shown: "+" before
// that leaves the new discount after the others, "+" after it sorts by title.
TEST_F(ChecklistTabTest, PlusOnDiscountsKeepsTheListsOwnOrderUntilItWasSorted)
{
    GlobalModule::arCGDiscount2List = {QStringLiteral("Military")};
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "after a campground was shown" : "before any campground was shown");
        auto t = tab("ccCGDiscount1");
        if (shown)
            t->Load();
        const QStringList before = t->Titles();
        modals.expect<myCGdialogWin>([](myCGdialogWin& d) {
            d.tfAns->setText(QStringLiteral("Boat club"));
            d.pbOK->click();
        });
        t->bbAdd_Action();
        EXPECT_EQ(t->Titles(), shown ? sortedCaseBlind(before + QStringList{QStringLiteral("Boat club")})
                                     : before + QStringList{QStringLiteral("Boat club")});
        // "-" works on the selected row, so the new item is selected first. Removing it gives the
        // second round the same starting list; left in, the title would be refused there as
        // already listed.
        t->lbList->SetListIndex(rowOf(*t, QStringLiteral("Boat club")));
        t->bbDel_Action();
        ASSERT_LT(rowOf(*t, QStringLiteral("Boat club")), 0);
    }
    GlobalModule::arCGDiscount2List.clear();
}

// ReadValue returns no value for text it cannot read, which keeps a typing error apart from a real
// 0. Empty text and the bare symbol read as 0. A comma has to separate groups of three digits, so
// "1,200" is 1200 while "7,5" and "12,50" are refused. Only the symbol in use is accepted, once,
// with a minus sign before or after it. A percent sign needs the flag, and 100000000 is already
// too large while 99999999.99 is not.
TEST(ChecklistCells, ValuesReadAsOneNumberUnderTheCurrencyInUse)
{
    struct Case {
        const char* text;
        const char* symbol;
        bool percent;
        std::optional<double> value;
    } cases[] = {
        {"35", "$", false, 35},           {"$40.00", "$", false, 40},        {"1,200", "$", false, 1200},
        {"$1,234.50", "$", false, 1234.5}, {"-3", "$", false, -3},           {"12.9", "$", false, 12.9},
        {"", "$", false, 0},              {"$", "$", false, 0},              {"abc", "$", false, std::nullopt},
        {"7,5", "$", false, std::nullopt}, {"1.2.3", "$", false, std::nullopt}, {"..5", "$", false, std::nullopt},
        {"10%", "$", false, std::nullopt}, {"10%", "$", true, 10},          {"12,50", "$", false, std::nullopt},
        {"€12", "$", false, std::nullopt}, {"¥1,234.50", "¥", false, 1234.5}, {"$5", "¥", false, std::nullopt},
        {"$", "¥", false, 0},             {"£12", "¥", false, std::nullopt}, {"£12", "£", false, 12},
        {"-£3.50", "£", false, -3.5},     {"12€", "$", false, std::nullopt}, {"$-5", "$", false, -5},
        {"¥", "¥", false, 0},
        {"¥5¥", "¥", false, std::nullopt},
        {"99999999.99", "$", false, 99999999.99}, {"100000000", "$", false, std::nullopt},
        {"99999999999999999999", "$", false, std::nullopt},
    };
    // Texts and symbols are decoded as UTF-8, since the euro, pound and yen signs are not ASCII.
    for (const Case& c : cases)
        EXPECT_EQ(CampgroundChecklists::ReadValue(QString::fromUtf8(c.text), QString::fromUtf8(c.symbol), c.percent), c.value)
            << c.text << " under " << c.symbol;
    // The kind of list decides what is kept. A count loses its fraction towards zero, so -3.5
    // becomes -3 and not -4; money is rounded to two decimals, 12.754 to 12.75; a rate to one,
    // 12.46 to 12.5.
    EXPECT_EQ(CampgroundChecklists::StoredValue(ValueKind::Count, 12.9), 12);
    EXPECT_EQ(CampgroundChecklists::StoredValue(ValueKind::Count, -3.5), -3);
    EXPECT_EQ(CampgroundChecklists::StoredValue(ValueKind::Money, 12.754), 12.75);
    EXPECT_EQ(CampgroundChecklists::StoredValue(ValueKind::Rate, 12.46), 12.5);
}

// Spells the order out instead of computing it, so a changed title or a changed sort rule shows up
// here directly.
TEST_F(ChecklistTabTest, TheRulesAreSortedAsTheirListIsAndStayInThatOrderAfterAClear)
{
    auto t = tab("ccCGRules1");
    const QStringList expected{QStringLiteral("Accommodates Big Rigs"), QStringLiteral("Air/Fan"),
                               QStringLiteral("Alcohol Not Allowed"), QStringLiteral("Allow Full Hookup Units Only"),
                               QStringLiteral("Clubs & Groups Welcome"), QStringLiteral("Handicap Access"),
                               QStringLiteral("Pets Welcome"), QStringLiteral("Tenting Allowed with RV")};
    EXPECT_EQ(t->Titles(), expected);
    t->DataClear();
    EXPECT_EQ(t->Titles(), expected);
}

// Each inserted row stands for one rule of Load: a spelling in other letter case, a rating on an
// unticked item, a rating above 10, an item the list does not have, and a campground whose name
// differs in case only. The last shows that campground names, unlike these items, are compared
// with their case.
TEST_F(ChecklistTabTest, LoadTicksTheFirstRowMatchingIgnoringCaseAndShowsRatingsOfTickedItemsOnly)
{
    exec(QStringLiteral("INSERT INTO CGFac (cg_item, campground, item, yes, rate) VALUES "
                        "('Pine LakeWI-FI', 'Pine Lake', 'WI-FI', 1, 7),"
                        "('Pine LakePet Run', 'Pine Lake', 'Pet Run', 0, 8),"
                        "('Pine LakeBathhouse', 'Pine Lake', 'Bathhouse', 1, 15),"
                        "('Pine LakeGone', 'Pine Lake', 'Gone', 1, 3),"
                        "('Pine lakePhone', 'Pine lake', 'Phone', 1, 2)"));
    host.name = QStringLiteral("Pine Lake");
    auto t = tab("ccCGFac1");
    // A tick set by hand before loading plays the part of the campground shown before, and Load
    // has to remove it.
    t->lbList->SetCellCheck(rowOf(*t, QStringLiteral("Card Room")), 0, true);
    // SQLite's total_changes() counts the rows inserted, updated or deleted on this connection
    // since it was opened. An equal figure after Load therefore means that Load changed no row.
    const qint64 writes = count(QStringLiteral("SELECT total_changes()"));
    t->Load();
    const int wifi = rowOf(*t, QStringLiteral("Wi-Fi"));
    EXPECT_TRUE(t->lbList->CellCheck(wifi, 0));
    EXPECT_EQ(t->lbList->Cell(wifi, 1), QStringLiteral("7/10"));
    EXPECT_FALSE(t->lbList->CellCheck(rowOf(*t, QStringLiteral("Pet Run")), 0));
    // The stored rating 8 stays hidden because the item is not ticked.
    EXPECT_EQ(t->lbList->Cell(rowOf(*t, QStringLiteral("Pet Run")), 1), QString());
    // A rating is shown as stored, also one outside 0 to 10.
    EXPECT_EQ(t->lbList->Cell(rowOf(*t, QStringLiteral("Bathhouse")), 1), QStringLiteral("15/10"));
    // Another campground's rows, and ticks of the one shown before, are not shown.
    EXPECT_FALSE(t->lbList->CellCheck(rowOf(*t, QStringLiteral("Phone")), 0));
    EXPECT_FALSE(t->lbList->CellCheck(rowOf(*t, QStringLiteral("Card Room")), 0));
    // A stored item without a row in the list is passed over; Load does not add a row for it.
    EXPECT_FALSE(t->Titles().contains(QStringLiteral("Gone")));
    // Loading this list puts the selection on its first row. The rules list behaves differently
    // and keeps the selection it had.
    EXPECT_EQ(t->lbList->ListIndex(), 0);
    // Loading writes nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT total_changes()")), writes);
}

// Items an older file holds in two spellings that differ in case only are
// two items: each shows its own stored tick, whichever is read first; a tick
// stored in a third spelling still finds the first of them.
TEST_F(ChecklistTabTest, ItemsDifferingInCaseOnlyEachShowTheirOwnTick)
{
    // The global list is replaced for this test and put back at the end, so later tests see the
    // payment methods they expect.
    const QStringList users = GlobalModule::arCGPayMeth2List;
    GlobalModule::arCGPayMeth2List = {QStringLiteral("Zloty"), QStringLiteral("zloty")};
    struct Case {
        const char* rows;   // the stored ticks, in the order they are read
        bool upper;         // "Zloty" ticked
        bool lower;         // "zloty" ticked
    };
    // The first two cases turn round both the order of the rows and the ticked spelling. The third
    // stores "ZLOTY", which no row spells exactly, so the search falls back to ignoring case and
    // ends at "Zloty".
    const Case cases[] = {
        {"('Pine LakeZloty', 'Pine Lake', 'Zloty', 1, 0), ('Pine Lakezloty', 'Pine Lake', 'zloty', 0, 0)", true, false},
        {"('Pine Lakezloty', 'Pine Lake', 'zloty', 1, 0), ('Pine LakeZloty', 'Pine Lake', 'Zloty', 0, 0)", false, true},
        {"('Pine LakeZLOTY', 'Pine Lake', 'ZLOTY', 1, 0)", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        exec(QStringLiteral("DELETE FROM CGPayMeth"));
        exec(QStringLiteral("INSERT INTO CGPayMeth (cg_item, campground, item, yes, rate) VALUES ")
             + QString::fromLatin1(c.rows));
        auto t = tab("ccCGPayMeth1");
        t->Load();
        EXPECT_EQ(t->lbList->CellCheck(rowOf(*t, QStringLiteral("Zloty")), 0), c.upper);
        EXPECT_EQ(t->lbList->CellCheck(rowOf(*t, QStringLiteral("zloty")), 0), c.lower);
    }
    GlobalModule::arCGPayMeth2List = users;
}

// An older file that holds an item both as the list spells it and in other
// letter case only shows the row the one spelt exactly, read first or not:
// that is the row a tick or a count writes, so the change stays shown when
// the campground is shown again.
TEST_F(ChecklistTabTest, AStoredItemSpeltExactlyShowsOverItsTwinInOtherCaseWhicheverIsReadFirst)
{
    const struct {
        const char* instance;
        const char* table;
        const char* item;
        const char* twin;
    } cases[] = {
        {"ccCGPayMeth1", "CGPayMeth", "Cash", "cash"},
        {"ccCGRules1", "CGRulesCB", "Pets Welcome", "PETS WELCOME"},
        {"ccCGElect1", "CGElectrical", "30 Amp", "30 amp"},
        {"ccCGTypeSites1", "CGTypeSite", "Primitive", "primitive"},
        {"ccCGFac1", "CGFac", "Wi-Fi", "wi-fi"},
    };
    host.name = QStringLiteral("Pine Lake");
    for (const auto& c : cases) {
        for (const bool exactFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.instance) + (exactFirst ? " exact first" : " twin first"));
            const QString table = QLatin1String(c.table);
            // The two rows differ in tick and rate, 0 and 4 against 1 and 9, so whatever the list
            // shows tells which of them it took.
            const QString exact = QStringLiteral("('Pine Lake%1', 'Pine Lake', '%1', 0, 4)").arg(QLatin1String(c.item));
            const QString twin = QStringLiteral("('Pine Lake%1', 'Pine Lake', '%1', 1, 9)").arg(QLatin1String(c.twin));
            exec(QStringLiteral("DELETE FROM ") + table);
            exec(QStringLiteral("INSERT INTO %1 (cg_item, campground, item, yes, rate) VALUES %2, %3")
                     .arg(table, exactFirst ? exact : twin, exactFirst ? twin : exact));
            auto t = tab(c.instance);
            t->Load();
            int row = rowOf(*t, QLatin1String(c.item));
            ASSERT_GE(row, 0);
            EXPECT_FALSE(t->lbList->CellCheck(row, 0));
            // Only a count is shown for an unticked item, so this is the one kind where the value
            // can be compared here. A 9 would be the twin's.
            if (t->Config().value == ValueKind::Count) {
                EXPECT_EQ(t->lbList->Cell(row, 1), QStringLiteral("4"));
            }

            t->lbList->SetCellCheck(row, 0, true);
            t->CellAction(row, 0);
            t->Load();
            // The row is looked up again after each load and not assumed to have stayed where it
            // was.
            row = rowOf(*t, QLatin1String(c.item));
            EXPECT_TRUE(t->lbList->CellCheck(row, 0));
            t->lbList->SetCellCheck(row, 0, false);
            t->CellAction(row, 0);
            t->Load();
            row = rowOf(*t, QLatin1String(c.item));
            EXPECT_FALSE(t->lbList->CellCheck(row, 0));
            // The twin is left as it was stored.
            EXPECT_EQ(scalar(QStringLiteral("SELECT yes || '/' || rate FROM %1 WHERE item = '%2'")
                                 .arg(table, QLatin1String(c.twin)))
                          .toString(),
                      QStringLiteral("1/9"));
        }
    }
}

// The fee, rental and discount lists show a stored tick and value only on
// the item spelt exactly so: a row stored in another letter case stays in
// the file unseen, and the listed item keeps its own tick once unticked.
TEST_F(ChecklistTabTest, FeeRentalAndDiscountTicksShowOnlyOnTheItemSpeltSo)
{
    const struct {
        const char* instance;
        const char* table;
        const char* item;      // as listed
        const char* other;     // as stored by an older file
        const char* empty;     // the value cell of a row without a value
        const char* shown;     // the listed item's own stored value
    } cases[] = {
        {"ccCGAddFee1", "CGAddFee", "Shower", "shower", "$", "$3.00"},
        {"ccCGRent1", "CGRent", "Bikes", "BIKES", "$", "$3.00"},
        {"ccCGDiscount1", "CGDiscount", "AAA", "aaa", "", "3.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QLatin1String(c.table);
        exec(QStringLiteral("DELETE FROM ") + table);
        exec(QStringLiteral("INSERT INTO %1 (cg_item, campground, item, yes, rate) VALUES ('Pine Lake%2', 'Pine Lake', "
                            "'%2', 1, 5)")
                 .arg(table, QLatin1String(c.other)));
        auto t = tab(c.instance);
        t->Load();
        const int row = rowOf(*t, QLatin1String(c.item));
        ASSERT_GE(row, 0);
        EXPECT_FALSE(t->lbList->CellCheck(row, 0));
        // The 5 stored under the other spelling must not appear either; the cell keeps the text of
        // a row without a value.
        EXPECT_EQ(t->lbList->Cell(row, 1), QLatin1String(c.empty));

        // Its own row, ticked and then unticked, is what the next load shows.
        exec(QStringLiteral("INSERT INTO %1 (cg_item, campground, item, yes, rate) VALUES ('Pine Lake%2', 'Pine Lake', "
                            "'%2', 1, 3)")
                 .arg(table, QLatin1String(c.item)));
        // The row number from the first load is used again here: the list holds the same titles as
        // before, so a further load leaves them in the same places.
        t->Load();
        ASSERT_TRUE(t->lbList->CellCheck(row, 0));
        t->lbList->SetCellCheck(row, 0, false);
        t->CellAction(row, 0);
        t->Load();
        EXPECT_FALSE(t->lbList->CellCheck(row, 0));
        // These lists show a stored value whether or not the item is ticked, so the amount
        // survives the untick, unlike the ratings.
        EXPECT_EQ(t->lbList->Cell(row, 1), QLatin1String(c.shown));
        EXPECT_EQ(count(QStringLiteral("SELECT yes FROM %1 WHERE item = '%2'").arg(table, QLatin1String(c.other))), 1);
    }
}

// The rating cells show the stored rate as its text followed by "/10", for
// ticked items only; a site count shows as a whole number, ticked or not; an
// amount as money, a text read by its leading number.
TEST_F(ChecklistTabTest, LoadShowsTheStoredRateAsItsText)
{
    const struct {
        const char* instance;
        const char* table;
        const char* item;
        const char* yes;
        const char* rate;
        const char* shown;
    } cases[] = {
        {"ccCGFac1", "CGFac", "Wi-Fi", "1", "0", "0/10"},
        {"ccCGFac1", "CGFac", "Wi-Fi", "1", "-2", "-2/10"},
        {"ccCGFac1", "CGFac", "Wi-Fi", "1", "12", "12/10"},
        {"ccCGSite1", "CGSite", "Patio", "1", "NULL", "/10"},
        {"ccCGSite1", "CGSite", "Patio", "0", "9", ""},
        {"ccCGTypeSites1", "CGTypeSite", "Primitive", "0", "8", "8"},
        {"ccCGTypeSites1", "CGTypeSite", "Primitive", "1", "2.5", "2"},
        {"ccCGTypeSites1", "CGTypeSite", "Primitive", "1", "-2.5", "-2"},
        {"ccCGTypeSites1", "CGTypeSite", "Primitive", "1", "NULL", "0"},
        {"ccCGTypeSites1", "CGTypeSite", "Primitive", "1", "'12 sites'", "12"},
        {"ccCGAddFee1", "CGAddFee", "Shower", "0", "'12 dollars'", "$12.00"},
        {"ccCGAddFee1", "CGAddFee", "Shower", "1", "1234", "$1,234.00"},
        {"ccCGRent1", "CGRent", "Kayaks", "1", "' 7'", "$7.00"},
        {"ccCGRent1", "CGRent", "Kayaks", "1", "NULL", "$0.00"},
    };
    host.name = QStringLiteral("Pine Lake");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.rate);
        exec(QStringLiteral("DELETE FROM ") + QLatin1String(c.table));
        // Tick and rate are inserted as SQL literals without added quotes, so a case can store a
        // number, NULL or a quoted text.
        exec(QStringLiteral("INSERT INTO %1 (cg_item, campground, item, yes, rate) VALUES ('Pine Lake%2', 'Pine Lake', "
                            "'%2', %3, %4)")
                 .arg(QLatin1String(c.table), QLatin1String(c.item), QLatin1String(c.yes), QLatin1String(c.rate)));
        auto t = tab(c.instance);
        t->Load();
        const int row = rowOf(*t, QLatin1String(c.item));
        ASSERT_GE(row, 0);
        EXPECT_EQ(t->lbList->CellCheck(row, 0), QLatin1String(c.yes) == QLatin1String("1"));
        EXPECT_EQ(t->lbList->Cell(row, 1), QLatin1String(c.shown));
    }
}

// A tick stores the number the rating cell shows before its "/10", also
// one outside 0 to 10 that another program stored.
TEST_F(ChecklistTabTest, ATickStoresTheRatingItsCellShows)
{
    const struct {
        const char* cell;
        double rate;
    } cases[] = {{"7/10", 7},   {"10/10", 10}, {"0/10", 0},  {"0", 0},     {"", 0},
                 {"15/10", 15}, {"-2/10", -2}, {"7.9/10", 7}, {"x/10", 0}, {"  8/10", 8}};
    for (const auto& c : cases)
        EXPECT_EQ(CampgroundChecklists::StoredRating(QString::fromLatin1(c.cell)), c.rate) << c.cell;

    exec(QStringLiteral("INSERT INTO CGFac (cg_item, campground, item, yes, rate) VALUES "
                        "('Pine LakeBathhouse', 'Pine Lake', 'Bathhouse', 1, 15)"));
    host.name = QStringLiteral("Pine Lake");
    auto t = tab("ccCGFac1");
    t->Load();
    const int bath = rowOf(*t, QStringLiteral("Bathhouse"));
    // The item is stored and shown with 15. Unticking it writes the row again, and the rate must
    // go back as 15; a limited reading would quietly turn it into 10.
    t->lbList->SetCellCheck(bath, 0, false);
    t->CellAction(bath, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rate FROM CGFac WHERE cg_item = 'Pine LakeBathhouse'")).toInt64(), 15);
    EXPECT_EQ(count(QStringLiteral("SELECT yes FROM CGFac WHERE cg_item = 'Pine LakeBathhouse'")), 0);
}

// A stored value the list cannot show as it is (a fraction, none, a text)
// goes back as stored when the user changes only the tick; a value the user
// typed or chose is stored as given, also when it reads as the one shown.
TEST_F(ChecklistTabTest, AValueLeftAloneIsStoredAsItWasWhenOnlyTheTickChanges)
{
    const struct {
        const char* instance;
        const char* table;
        const char* item;
        const char* stored;   // SQL of the stored rate
        const char* kept;     // quote() of the rate after the untick
        const char* typed;    // typed into the value cell next, or nothing
        const char* written;  // quote() of the rate then
    } cases[] = {
        {"ccCGFac1", "CGFac", "Wi-Fi", "7.5", "7.5", nullptr, nullptr},
        {"ccCGSite1", "CGSite", "Patio", "NULL", "NULL", nullptr, nullptr},
        {"ccCGFac1", "CGFac", "Wi-Fi", "'TBD'", "'TBD'", nullptr, nullptr},
        {"ccCGTypeSites1", "CGTypeSite", "Primitive", "2.5", "2.5", "2", "2"},
        {"ccCGTypeSites1", "CGTypeSite", "Primitive", "NULL", "NULL", "0", "0"},
        {"ccCGTypeSites1", "CGTypeSite", "Primitive", "'12 sites'", "'12 sites'", nullptr, nullptr},
        {"ccCGAddFee1", "CGAddFee", "Shower", "3.255", "3.255", "$3.26", "3.26"},
        {"ccCGRent1", "CGRent", "Bikes", "'TBD'", "'TBD'", nullptr, nullptr},
        {"ccCGDiscount1", "CGDiscount", "AAA", "NULL", "NULL", "0.0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.stored);
        const QString table = QLatin1String(c.table);
        exec(QStringLiteral("DELETE FROM ") + table);
        exec(QStringLiteral("INSERT INTO %1 (cg_item, campground, item, yes, rate) VALUES ('Pine Lake%2', 'Pine Lake', "
                            "'%2', 1, %3)")
                 .arg(table, QLatin1String(c.item), QLatin1String(c.stored)));
        // quote() returns the value as an SQL literal, which keeps NULL, a number and a text
        // apart. Read directly, a NULL and an empty text could look the same.
        const auto rate = [&] { return scalar(QStringLiteral("SELECT quote(rate) FROM ") + table).toString(); };
        auto t = tab(c.instance);
        t->Load();
        const int row = rowOf(*t, QLatin1String(c.item));
        ASSERT_TRUE(t->lbList->CellCheck(row, 0));
        t->lbList->SetCellCheck(row, 0, false);
        t->CellAction(row, 0);
        EXPECT_EQ(count(QStringLiteral("SELECT yes FROM ") + table), 0);
        EXPECT_EQ(rate(), QLatin1String(c.kept));
        // A null pointer ends the case after the untick; the others go on to type a value.
        if (!c.typed)
            continue;
        // Edits column 1 and names that column to CellAction, which marks the value and not the
        // tick as the thing the user changed.
        t->lbList->SetCell(row, 1, QLatin1String(c.typed));
        t->CellAction(row, 1);
        EXPECT_EQ(rate(), QLatin1String(c.written));
    }

    // A rating chosen in the window is stored, the stored one before it gone.
    exec(QStringLiteral("UPDATE CGFac SET rate = 7.5, yes = 1"));
    auto t = tab("ccCGFac1");
    t->Load();
    const int wifi = rowOf(*t, QStringLiteral("Wi-Fi"));
    // Chooses 7 where 7.5 is stored, so keeping the old value by mistake would show up as 7.5 in
    // the check below.
    modals.expect<winCGRate>([](winCGRate& w) { w.rbRate[7]->click(); });
    t->CellClick(wifi, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT quote(rate) FROM CGFac")).toString(), QStringLiteral("7"));
}

// A stored tick another program wrote as none, a text or another figure is
// written back as stored when the user changes only the row's rating or
// value; a tick the user toggles is stored as 1 or 0.
TEST_F(ChecklistTabTest, ATickLeftAloneIsStoredAsItWasWhenOnlyTheValueChanges)
{
    const char* stored[] = {"NULL", "''", "'TBD'", "2", "'true'", "' 1'", "'yes'"};
    for (const char* yes : stored) {
        SCOPED_TRACE(yes);
        exec(QStringLiteral("DELETE FROM CGFac"));
        exec(QStringLiteral("DELETE FROM CGAddFee"));
        exec(QStringLiteral("INSERT INTO CGFac (cg_item, campground, item, yes, rate) VALUES "
                            "('Pine LakeWi-Fi', 'Pine Lake', 'Wi-Fi', %1, 5)")
                 .arg(QLatin1String(yes)));
        exec(QStringLiteral("INSERT INTO CGAddFee (cg_item, campground, item, yes, rate) VALUES "
                            "('Pine LakeShower', 'Pine Lake', 'Shower', %1, 2)")
                 .arg(QLatin1String(yes)));
        const auto tick = [&](const char* table) {
            return scalar(QStringLiteral("SELECT quote(yes) FROM %1").arg(QLatin1String(table))).toString();
        };
        // Taken from CGFac but also used for CGAddFee below, since both tables were given the same
        // literal.
        const QString before = tick("CGFac");

        auto rated = tab("ccCGFac1");
        rated->Load();
        const int wifi = rowOf(*rated, QStringLiteral("Wi-Fi"));
        modals.expect<winCGRate>([](winCGRate& w) { w.rbRate[8]->click(); });
        rated->CellClick(wifi, 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT rate FROM CGFac")).toInt64(), 8);
        EXPECT_EQ(tick("CGFac"), before);

        auto fees = tab("ccCGAddFee1");
        fees->Load();
        const int shower = rowOf(*fees, QStringLiteral("Shower"));
        fees->lbList->SetCell(shower, 1, QStringLiteral("$4.50"));
        fees->CellAction(shower, 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT rate FROM CGAddFee")).toDouble(), 4.5);
        EXPECT_EQ(tick("CGAddFee"), before);

        // Toggled, the tick is stored as shown; a value typed after that
        // keeps the tick the user gave.
        const bool shown = fees->lbList->CellCheck(shower, 0);
        fees->lbList->SetCellCheck(shower, 0, !shown);
        fees->CellAction(shower, 0);
        const QString toggled = shown ? QStringLiteral("0") : QStringLiteral("1");
        EXPECT_EQ(tick("CGAddFee"), toggled);
        // After the toggle the original text no longer counts. Typing a value must write the
        // user's 0 or 1 and not bring back what was stored at first.
        fees->lbList->SetCell(shower, 1, QStringLiteral("$5.00"));
        fees->CellAction(shower, 1);
        EXPECT_EQ(tick("CGAddFee"), toggled);
    }
}

// A stored rating that another program put outside 0 to 10 preselects the
// nearest rating the window offers, however large it is.
TEST_F(ChecklistTabTest, TheRatingWindowPreselectsAStoredRatingOutsideItsRangeAtItsNearestEnd)
{
    const struct {
        const char* rate;
        int preselected;
    } cases[] = {{"15", 10}, {"3000000000", 10}, {"-2", 0}, {"-3000000000", 0}};
    host.name = QStringLiteral("Pine Lake");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        exec(QStringLiteral("DELETE FROM CGFac"));
        exec(QStringLiteral("INSERT INTO CGFac (cg_item, campground, item, yes, rate) VALUES "
                            "('Pine LakeBathhouse', 'Pine Lake', 'Bathhouse', 1, %1)")
                 .arg(QString::fromLatin1(c.rate)));
        auto t = tab("ccCGFac1");
        t->Load();
        const int bath = rowOf(*t, QStringLiteral("Bathhouse"));
        // Stays -1 if no button is checked, which would fail the comparison after the window has
        // closed.
        int checked = -1;
        modals.expect<winCGRate>([&checked](winCGRate& w) {
            for (int i = 0; i <= 10; ++i)
                if (w.rbRate[std::size_t(i)]->isChecked())
                    checked = i;
            // Only a rating ends this window, so one has to be clicked in any case. The maximum
            // keeps the index valid when nothing was found checked.
            w.rbRate[std::size_t(std::max(checked, 0))]->click();
        });
        t->CellClick(bath, 1);
        EXPECT_EQ(checked, c.preselected);
    }
}

// This list ignores letter case too: the stored "pets welcome" ticks "Pets Welcome". Row 3 is
// selected beforehand so that a selection moved to the first row, as the facilities list does on
// loading, would be noticed.
TEST_F(ChecklistTabTest, TheRulesLoadKeepsItsRowsAndSelection)
{
    exec(QStringLiteral("INSERT INTO CGRulesCB (cg_item, campground, item, yes, rate) VALUES "
                        "('Pine Lakepets welcome', 'Pine Lake', 'pets welcome', 1, 0)"));
    auto t = tab("ccCGRules1");
    const QStringList before = t->Titles();
    t->lbList->SetListIndex(3);
    t->lbList->SetCellCheck(0, 0, true);
    t->Load();
    EXPECT_EQ(t->Titles(), before);
    EXPECT_EQ(t->lbList->ListIndex(), 3);
    EXPECT_FALSE(t->lbList->CellCheck(0, 0));
    EXPECT_TRUE(t->lbList->CellCheck(rowOf(*t, QStringLiteral("Pets Welcome")), 0));
}

// Follows one item from an unstored to a stored campground and then through an untick.
TEST_F(ChecklistTabTest, AToggleIsStoredAtOnceForAStoredCampgroundOnly)
{
    auto t = tab("ccCGSvc1");
    const int atm = rowOf(*t, QStringLiteral("ATM"));
    host.name = QStringLiteral("Pine Lake");
    host.stored = false;
    t->lbList->SetCellCheck(atm, 0, true);
    t->CellAction(atm, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGSvc")), 0);

    host.stored = true;
    // The tick from before is still in the list, and this second call stores the row as it now
    // stands, without another change to the cell.
    t->CellAction(atm, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT cg_item FROM CGSvc")).toString(), QStringLiteral("Pine LakeATM"));
    EXPECT_EQ(count(QStringLiteral("SELECT yes FROM CGSvc")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT rate FROM CGSvc")), 0);
    t->lbList->SetCellCheck(atm, 0, false);
    t->CellAction(atm, 0);
    // An untick keeps the row and sets yes to 0; the row is not deleted.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGSvc WHERE yes = 0")), 1);
}

// Goes through the whole rating window: what it preselects, which keys and events it ignores, and
// what it writes back to the cell and the table.
TEST_F(ChecklistTabTest, ARatingIsChosenInTheRatingWindowAndStoredWithTheTick)
{
    auto t = tab("ccCGSite1");
    const int pets = rowOf(*t, QStringLiteral("Pets"));
    // Put into the cell alone and not stored, so the preselected 7 below can only come from the
    // text of the cell.
    t->lbList->SetCell(pets, 1, QStringLiteral("7/10"));
    modals.expect<winCGRate>([](winCGRate& w) {
        // The item names the window's label; the window itself stays untitled.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Untitled"));
        EXPECT_EQ(w.laRateTitle->text(), QStringLiteral("Pets"));
        EXPECT_TRUE(w.rbRate[7]->isChecked());
        w.rbRate[10]->click();
    });
    t->CellClick(pets, 1);
    EXPECT_EQ(t->lbList->Cell(pets, 1), QStringLiteral("10/10"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT rate FROM CGSite WHERE cg_item = 'Pine LakePets'")).toInt64(), 10);
    // Choosing a rating does not tick the item. The row is stored with the rating and yes = 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT yes FROM CGSite WHERE cg_item = 'Pine LakePets'")).toInt64(), 0);
    // A click on the item's text opens nothing.
    t->CellClick(pets, 0);
    // The same window comes back for the next item, with that item's
    // rating; neither Escape nor closing ends it, only a rating does.
    const winCGRate* first = &winCGRate::Shared(t.get());
    const int patio = rowOf(*t, QStringLiteral("Patio"));
    t->lbList->SetCell(patio, 1, QStringLiteral("3/10"));
    modals.expect<winCGRate>([first](winCGRate& w) {
        EXPECT_EQ(&w, first);
        EXPECT_EQ(w.size(), QSize(161, 376));
        EXPECT_EQ(w.laRateTitle->text(), QStringLiteral("Patio"));
        EXPECT_TRUE(w.rbRate[3]->isChecked());
        int ended = 0;
        // Counts how often the window ends. It must still be 0 after Escape, the close event and
        // the arrows, and 1 after Space.
        QObject::connect(&w, &QDialog::finished, &w, [&ended] { ++ended; });
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &escape);
        QCloseEvent close;
        QApplication::sendEvent(&w, &close);
        EXPECT_EQ(ended, 0);
        // An ignored close event is how a Qt window refuses to close.
        EXPECT_FALSE(close.isAccepted());
        // Arrows move among the ratings without choosing; Space chooses.
        for (const auto& [k, focused] : {std::pair{Qt::Key_Down, 2}, std::pair{Qt::Key_Down, 1},
                                        std::pair{Qt::Key_Up, 2}, std::pair{Qt::Key_Left, 3}}) {
            QKeyEvent arrow(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(w.focusWidget(), &arrow);
            EXPECT_EQ(w.focusWidget(), w.rbRate[std::size_t(focused)]);
        }
        EXPECT_EQ(ended, 0);
        // The focus has moved about, but the checked rating is still the one from the cell.
        EXPECT_TRUE(w.rbRate[3]->isChecked());
        // From 3 one step down reaches 2, and Space then chooses it and ends the window, which
        // gives "2/10" in the cell.
        testing_support::key(w.focusWidget(), Qt::Key_Down);
        testing_support::key(w.focusWidget(), Qt::Key_Space, QStringLiteral(" "));
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(w.rbRate[2]->isChecked());
    });
    t->CellClick(patio, 1);
    EXPECT_EQ(t->lbList->Cell(patio, 1), QStringLiteral("2/10"));
}

// Plays a campground that is still being entered: the host has no name for it, so changes stay in
// the list until WriteRows is given the name.
TEST_F(ChecklistTabTest, ANewCampgroundsTicksAndRatingsAreWrittenUnderItsNameWhenAdded)
{
    host.stored = false;
    host.name = QString();
    auto t = tab("ccCGFac1");
    t->DataClear();
    const int pool = rowOf(*t, QStringLiteral("Pavilion"));
    const int phone = rowOf(*t, QStringLiteral("Phone"));
    t->lbList->SetCellCheck(pool, 0, true);
    t->CellAction(pool, 0);
    t->lbList->SetCell(phone, 1, QStringLiteral("4/10"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGFac")), 0);
    // The name comes as an argument because the host's own is empty. Two rows are written from the
    // whole list, the ticked item and the one that has only a rating; rows with neither are left
    // out.
    ASSERT_TRUE(t->WriteRows(QStringLiteral("New One")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGFac")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT yes FROM CGFac WHERE item = 'Pavilion'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT rate FROM CGFac WHERE cg_item = 'New OnePhone'")), 4);
}

// Runs five rounds of the dialog for each list that has a "+": a duplicate of a built-in item, a
// cancelled entry, an empty answer, a new title and that same title again. Only the fourth may
// leave a row in CGarListAdds.
TEST_F(ChecklistTabTest, PlusAddsAUserItemForEveryCampgroundAndRefusesOneAlreadyListed)
{
    for (const Config& c : CampgroundChecklists::Table()) {
        if (!c.listKey)
            continue;
        SCOPED_TRACE(c.instance);
        auto t = tab(c);
        // In capitals, so the refusal also shows that the duplicate check ignores letter case.
        const QString builtIn = c.builtIn->first().toUpper();
        modals.expect<myCGdialogWin>([&](myCGdialogWin& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Untitled"));
            EXPECT_EQ(d.laTitle->text(), QString::fromUtf8(c.dialogTitle));
            EXPECT_EQ(d.laQ->text(), QString::fromUtf8(c.dialogQuestion));
            EXPECT_TRUE(d.tfAns->text().isEmpty());
            d.tfAns->setText(builtIn);
            d.pbOK->click();
        });
        dialogs.expect(QLatin1Char('"') + builtIn + QStringLiteral("\" is already in this ListBox, ignored."));
        t->bbAdd_Action();

        // Keeps the address of the window from the cancelled round. The next handler compares it
        // with its own window to show that one shared dialog is used again, and that the typed
        // text has not stayed in it.
        const myCGdialogWin* shown = nullptr;
        modals.expect<myCGdialogWin>([&shown](myCGdialogWin& d) {
            shown = &d;
            d.tfAns->setText(QStringLiteral("Typed then cancelled"));
            d.pbCancel->click();
        });
        t->bbAdd_Action();
        // The one dialog comes back with its question set again and its answer empty.
        modals.expect<myCGdialogWin>([&](myCGdialogWin& d) {
            EXPECT_EQ(&d, shown);
            EXPECT_EQ(&d, &myCGdialogWin::Shared(t.get()));
            EXPECT_EQ(d.laQ->text(), QString::fromUtf8(c.dialogQuestion));
            EXPECT_TRUE(d.tfAns->text().isEmpty());
            d.pbOK->click();
        });
        t->bbAdd_Action();

        modals.expect<myCGdialogWin>([](myCGdialogWin& d) {
            // The spaces at both ends and the signs in the middle must come through unchanged into
            // the list, the user list and the database key.
            d.tfAns->setText(QStringLiteral(" Kayak & Co #1 "));
            d.pbOK->click();
        });
        t->bbAdd_Action();
        const int row = rowOf(*t, QStringLiteral(" Kayak & Co #1 "));
        ASSERT_GE(row, 0);
        EXPECT_FALSE(t->lbList->CellCheck(row, 0));
        EXPECT_EQ(c.user->last(), QStringLiteral(" Kayak & Co #1 "));
        // The key is the list's own key directly followed by the title, which keeps equal titles
        // of different lists apart.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGarListAdds WHERE arlist_item = '%1 Kayak & Co #1 '")
                            .arg(QString::fromLatin1(c.listKey))),
                  1);

        // The same title again is refused, in any letter case.
        modals.expect<myCGdialogWin>([](myCGdialogWin& d) {
            d.tfAns->setText(QStringLiteral(" KAYAK & CO #1 "));
            d.pbOK->click();
        });
        dialogs.expect(QStringLiteral("is already in this ListBox, ignored."));
        t->bbAdd_Action();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGarListAdds")), 1);

        // "-" removes it again (it has no tag yet).
        t->lbList->SetListIndex(rowOf(*t, QStringLiteral(" Kayak & Co #1 ")));
        t->bbDel_Action();
        EXPECT_LT(rowOf(*t, QStringLiteral(" Kayak & Co #1 ")), 0);
        EXPECT_FALSE(c.user->contains(QStringLiteral(" Kayak & Co #1 ")));
        // Besides checking the removal, this means that the next list starts with an empty table,
        // which the plain row counts above depend on.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGarListAdds")), 0);
    }
}

// Return answers OK and Escape Cancel; the question label then holds the
// result word, whatever was typed.
TEST_F(ChecklistTabTest, TheItemDialogTakesReturnAsOkAndEscapeAsCancel)
{
    struct Case {
        Qt::Key key;
        const char* typed;
        const char* result;
        bool added;
    } cases[] = {{Qt::Key_Return, "Zelle", "ok", true},
                 {Qt::Key_Escape, "Wire Transfer", "cancel", false},
                 {Qt::Key_Return, "cancel", "ok", true}};
    auto t = tab("ccCGPayMeth1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromLatin1(c.typed);
        modals.expect<myCGdialogWin>([&](myCGdialogWin& d) {
            d.tfAns->setText(typed);
            testing_support::key(d.tfAns, c.key);
        });
        // The counter goes up for each window shown, so a difference of one means that the dialog
        // came up exactly once.
        const int before = modals.shown;
        t->bbAdd_Action();
        EXPECT_EQ(modals.shown, before + 1);
        EXPECT_EQ(myCGdialogWin::Shared(t.get()).laQ->text(), QString::fromLatin1(c.result));
        EXPECT_EQ(rowOf(*t, typed) >= 0, c.added);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGarListAdds WHERE item = '%1'").arg(typed)), c.added ? 1 : 0);
    }
}

// The refusals have an order. Phone is both ticked and built in and is refused as checked first;
// only when it is unticked does the message about permanent items appear.
TEST_F(ChecklistTabTest, MinusRefusesNoSelectionATickedItemAndABuiltInItem)
{
    GlobalModule::arCGFac2List = {QStringLiteral("Sauna")};
    exec(QStringLiteral("INSERT INTO CGarListAdds (arlist_item, item, arlist) VALUES ('arCGFacSauna', 'Sauna', 'arCGFac')"));
    exec(QStringLiteral("INSERT INTO CGFac (cg_item, campground, item, yes, rate) VALUES ('OtherSauna', 'Other', 'Sauna', 1, 5)"));
    auto t = tab("ccCGFac1");
    // Nothing is selected in a tab that has just been built for this list, so "-" has no row to
    // work on.
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    t->bbDel_Action();

    const int phone = rowOf(*t, QStringLiteral("Phone"));
    t->lbList->SetListIndex(phone);
    t->lbList->SetCellCheck(phone, 0, true);
    dialogs.expect(QStringLiteral("Can not remove(Checked item): Phone"));
    t->bbDel_Action();
    t->lbList->SetCellCheck(phone, 0, false);
    dialogs.expect(QStringLiteral("Can not remove(Permanent item): Phone"));
    t->bbDel_Action();
    EXPECT_GE(rowOf(*t, QStringLiteral("Phone")), 0);

    // A user item ticked by another campground only goes from the lists.
    t->lbList->SetListIndex(rowOf(*t, QStringLiteral("Sauna")));
    t->bbDel_Action();
    EXPECT_LT(rowOf(*t, QStringLiteral("Sauna")), 0);
    EXPECT_TRUE(GlobalModule::arCGFac2List.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGarListAdds")), 0);
    // The tick stored for the other campground stays in the file although the item is no longer
    // offered.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGFac")), 1);
    for (const QString& text : dialogs.shownTexts())
        EXPECT_FALSE(text.endsWith(QLatin1Char(' ')));
}

// After the campground's ticks could not be read, every item shows unticked:
// "-" asks the file again before it removes an item, so it never takes one
// this campground has ticked, and a read that fails again removes nothing.
// An item "+" added after that read is removed as it shows, unticked, as
// after a read that succeeded: no read listed it.
TEST_F(ChecklistTabTest, MinusAfterAFailedReadRemovesNoItemThisCampgroundTicked)
{
    struct Case {
        const char* what;
        int storedYes;        // this campground's tick of the item; -1: no row
        bool secondReadFails;
        bool addedAfterRead;  // by "+", once the ticks could not be read
        bool removed;
    };
    const Case cases[] = {
        {"ticked here", 1, false, false, false},
        {"ticked here, read fails again", 1, true, false, false},
        {"unticked here, read fails again", 0, true, false, false},
        {"stored unticked here", 0, false, false, true},
        {"no row here", -1, false, false, true},
        {"added since, an old tick here", 1, false, true, true},
        {"added since, a read would fail", 1, true, true, true},
    };
    for (const Config& c : CampgroundChecklists::Table()) {
        if (!c.listKey)
            continue;
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.instance) + ": " + k.what);
            const QString table = QString::fromLatin1(c.table);
            const QString key = QString::fromLatin1(c.listKey) + QStringLiteral("Moon Bar");
            // Each case starts from empty tables and an empty user list, because "Moon Bar" may be
            // left over from a case in which it was not removed.
            exec(QStringLiteral("DELETE FROM CGarListAdds"));
            exec(QStringLiteral("DELETE FROM %1").arg(table));
            c.user->clear();
            if (!k.addedAfterRead) {
                *c.user = {QStringLiteral("Moon Bar")};
                exec(QStringLiteral(
                         "INSERT INTO CGarListAdds (arlist_item, item, arlist) VALUES ('%1', 'Moon Bar', '%2')")
                         .arg(key, QString::fromLatin1(c.listKey)));
            }
            // With -1 no row is inserted, the state of an item this campground has never used.
            if (k.storedYes >= 0)
                exec(QStringLiteral("INSERT INTO %1 (cg_item, campground, item, yes, rate) VALUES ('Pine LakeMoon Bar', "
                                    "'Pine Lake', 'Moon Bar', %2, 0)")
                         .arg(table)
                         .arg(k.storedYes));
            auto t = tab(c);
            const QByteArray read = (QStringLiteral("SELECT item, yes, rate FROM ") + table).toLatin1();
            const QString readError =
                QStringLiteral("\nCampgroundContainerControl.") + QString::fromLatin1(c.loader) + QLatin1Char('\n');
            {
                // This first read always fails, so the item stands unticked in the list even where
                // the file has it ticked.
                testing_support::StatementFault fault(Data::MainDB->handle(), read.constData());
                dialogs.expect(readError);
                t->Load();
                EXPECT_EQ(fault.fired(), 1);
            }
            if (k.addedAfterRead) {
                modals.expect<myCGdialogWin>([](myCGdialogWin& d) {
                    d.tfAns->setText(QStringLiteral("Moon Bar"));
                    d.pbOK->click();
                });
                t->bbAdd_Action();
            }
            const int row = rowOf(*t, QStringLiteral("Moon Bar"));
            ASSERT_GE(row, 0);
            // Makes sure the misleading state has been reached: judged by the list alone, the item
            // could be removed.
            ASSERT_FALSE(t->lbList->CellCheck(row, 0));
            t->lbList->SetListIndex(row);
            {
                // The last argument is 1 to make the read fail and 0 to let it pass, so both
                // variants share this block.
                testing_support::StatementFault fault(Data::MainDB->handle(), read.constData(),
                                                      k.secondReadFails ? 1 : 0);
                // Where the item was added after the failed read no dialog is expected, not even
                // with the fault set, because "-" then has no need to ask the file.
                if (!k.addedAfterRead && k.secondReadFails)
                    dialogs.expect(readError);
                else if (!k.addedAfterRead && k.storedYes == 1)
                    dialogs.expect(QStringLiteral("Can not remove(Checked item): Moon Bar"));
                t->bbDel_Action();
            }
            dialogs.verifyAllShown();
            EXPECT_EQ(rowOf(*t, QStringLiteral("Moon Bar")) < 0, k.removed);
            EXPECT_EQ(c.user->isEmpty(), k.removed);
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGarListAdds")), k.removed ? 0 : 1);
            // The campground's own row stays in either outcome; "-" affects the offered items and
            // not stored ticks.
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), k.storedYes >= 0 ? 1 : 0);
        }
        c.user->clear();
    }
}

// A "+" or "-" whose write fails (at its statement or its commit) leaves the
// list and the items every campground offers as the file holds them: the
// item can be added again, or is still there to remove.
TEST_F(ChecklistTabTest, APlusOrMinusWhoseWriteFailsLeavesTheListsAsStored)
{
    struct Case {
        bool adding;
        const char* statement;
    };
    // The statement itself and the COMMIT are failed separately. At the COMMIT the statement has
    // already succeeded, so the change must be undone after it seemed to work.
    const Case cases[] = {{true, "INSERT INTO CGarListAdds"}, {true, "COMMIT"},
                          {false, "DELETE FROM CGarListAdds"}, {false, "COMMIT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.adding ? "+ " : "- ") + c.statement);
        exec(QStringLiteral("DELETE FROM CGarListAdds"));
        GlobalModule::arCGFac2List.clear();
        if (!c.adding) {
            GlobalModule::arCGFac2List = {QStringLiteral("Sauna")};
            exec(QStringLiteral("INSERT INTO CGarListAdds (arlist_item, item, arlist) VALUES ('arCGFacSauna', 'Sauna', 'arCGFac')"));
        }
        auto t = tab("ccCGFac1");
        // The snapshots are taken after the tab was built and before the action, and both must be
        // unchanged at the end.
        const QStringList rows = t->Titles();
        const QStringList offered = GlobalModule::arCGFac2List;
        if (c.adding) {
            modals.expect<myCGdialogWin>([](myCGdialogWin& d) {
                d.tfAns->setText(QStringLiteral("Sauna"));
                d.pbOK->click();
            });
        } else {
            t->lbList->SetListIndex(rowOf(*t, QStringLiteral("Sauna")));
        }
        dialogs.expect(QStringLiteral("interrupted"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.statement);
            c.adding ? t->bbAdd_Action() : t->bbDel_Action();
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        // A failed "+" leaves no row, a failed "-" leaves the one that was inserted.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGarListAdds")), c.adding ? 0 : 1);
        EXPECT_EQ(t->Titles(), rows);
        EXPECT_EQ(GlobalModule::arCGFac2List, offered);
    }
    GlobalModule::arCGFac2List.clear();
}

// The first tab lives in a block of its own, so it is gone before the data is closed.
TEST_F(ChecklistTabTest, UserItemsComeBackAtTheNextStart)
{
    {
        auto t = tab("ccCGSvc1");
        modals.expect<myCGdialogWin>([](myCGdialogWin& d) {
            d.tfAns->setText(QStringLiteral("Ferry"));
            d.pbOK->click();
        });
        t->bbAdd_Action();
    }
    closeData();
    openData();
    // Builds the lists again from the reopened data; the item has to be present in them before the
    // new tab is made.
    GlobalModule::BuildAllPickLists();
    auto t = tab("ccCGSvc1");
    const int ferry = rowOf(*t, QStringLiteral("Ferry"));
    ASSERT_GE(ferry, 0);
    // Read from the file, the item has the tag of a user item, which it does not have yet right
    // after "+".
    EXPECT_EQ(t->lbList->RowTag(ferry).toString(), QStringLiteral("m"));
    // Another tab does not list it.
    EXPECT_LT(rowOf(*tab("ccCGActivites1"), QStringLiteral("Ferry")), 0);
}

} // namespace

namespace {

// The next widget Tab reaches from `w` inside the tab.
QWidget* nextByTab(QWidget* w)
{
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if (n->focusPolicy() & Qt::TabFocus)
            return n;
    return nullptr;
}

// The order belongs to the single list: in the rentals "-" comes before "+", in the other two
// after it.
TEST_F(ChecklistTabTest, TabReachesTheListThenItsButtonsInTheirOwnOrder)
{
    struct Case {
        const char* instance;
        bool delFirst;
    } cases[] = {{"ccCGAddFee1", false}, {"ccCGRent1", true}, {"ccCGDiscount1", false}};
    for (const Case& c : cases) {
        auto t = tab(c.instance);
        QWidget* first = c.delFirst ? static_cast<QWidget*>(t->bbDel) : t->bbAdd;
        QWidget* second = c.delFirst ? static_cast<QWidget*>(t->bbAdd) : t->bbDel;
        EXPECT_EQ(nextByTab(t->lbList), first) << c.instance;
        EXPECT_EQ(nextByTab(first), second) << c.instance;
    }
}

// Each list stands as far down its tab as its form puts it: under its
// caption where it has one, the "+" and "-" right below it.
TEST_F(ChecklistTabTest, EachListStandsAtItsTopUnderItsCaption)
{
    const struct {
        const char* instance;
        // The list's top edge within the tab, in pixels: 1 where there is no caption, 20 directly
        // below a caption 20 high, and 25 for the site types, which leave a small gap.
        int listTop;
    } cases[] = {
        {"ccCGSite1", 1},     {"ccCGFac1", 1},      {"ccCGSvc1", 1},  {"ccCGPayMeth1", 20},   {"ccCGTypeSites1", 25},
        {"ccCGDiscount1", 20}, {"ccCGActivites1", 20}, {"ccCGRent1", 20}, {"ccCGAddFee1", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instance);
        auto t = tab(c.instance);
        // A fixed size makes the lower edge predictable. The positions are read only after the tab
        // is shown and its pending events have run, as the layout may be applied then.
        t->resize(260, 300);
        t->show();
        QApplication::processEvents();
        EXPECT_EQ(t->lbList->y(), c.listTop);
        // Null for a list without a caption.
        if (t->Label1) {
            EXPECT_EQ(t->Label1->y(), 0);
            EXPECT_EQ(t->Label1->height(), 20);
        }
        // In Qt the bottom of a rectangle is its last row of pixels, y + height - 1, so the next
        // widget starts one further down. For the same reason a button that ends at the edge of a
        // tab 300 high has its bottom at 299.
        EXPECT_EQ(t->bbAdd->y(), t->lbList->geometry().bottom() + 1);
        EXPECT_EQ(t->bbAdd->geometry().bottom(), 299);
    }
}

// The two small windows of the checklists put each control where their
// forms place it.
TEST_F(ChecklistTabTest, TheRatingWindowAndTheItemDialogPlaceTheirControlsAtTheirFrames)
{
    // Both windows are made here directly instead of through Shared, so resizing them does not
    // affect the instance that other tests use.
    winCGRate rate;
    myCGdialogWin dialog;
    const struct {
        const char* control;
        QWidget* widget;
        // Left, top, width and height inside the window.
        QRect frame;
    } cases[] = {
        {"laRateTitle", rate.laRateTitle, {20, 30, 113, 74}},
        {"Rate", rate.Label1, {34, 116, 36, 20}},
        {"10 - Highest", rate.rbRate[10], {20, 136, 121, 20}},
        {"9", rate.rbRate[9], {20, 156, 100, 20}},
        {"5", rate.rbRate[5], {20, 236, 100, 20}},
        {"2", rate.rbRate[2], {20, 296, 100, 20}},
        {"1 - Lowest", rate.rbRate[1], {20, 317, 100, 20}},
        {"0 - non rated", rate.rbRate[0], {20, 336, 121, 20}},
        {"tfAns", dialog.tfAns, {20, 204, 286, 22}},
        {"pbCancel", dialog.pbCancel, {122, 252, 80, 20}},
        {"pbOK", dialog.pbOK, {226, 252, 80, 20}},
        {"laTitle", dialog.laTitle, {20, 14, 286, 20}},
        {"laQ", dialog.laQ, {20, 65, 286, 112}},
    };
    rate.show();
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(rate.size(), QSize(161, 376));
    EXPECT_EQ(dialog.size(), QSize(326, 292));
    for (const auto& c : cases)
        EXPECT_EQ(c.widget->geometry(), c.frame) << c.control;
    // A longer question wraps inside its frame.
    dialog.laQ->setText(QStringLiteral("Enter Additional Recreational actives addition in box below:"));
    QApplication::processEvents();
    EXPECT_EQ(dialog.laQ->geometry(), QRect(20, 65, 286, 112));
    // The answer widens with the window; the buttons keep to its corner.
    dialog.resize(426, 342);
    QApplication::processEvents();
    EXPECT_EQ(dialog.tfAns->geometry(), QRect(20, 204, 386, 22));
    EXPECT_EQ(dialog.pbOK->geometry(), QRect(326, 302, 80, 20));
    rate.hide();
    dialog.hide();
}

} // namespace
