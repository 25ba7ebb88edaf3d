// Rows whose cells are loaded a segment at a time, when first read: what
// each kind of read or change loads, and that the list then reads exactly
// as a list filled whole with the same rows would.

#include "platform/widgets/ListBox.h"

#include "platform/RowReader.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QAbstractItemModel>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using platform::ListBox;
using namespace testing_support;

namespace {

// A head row, then segments of 40, 0, 30 and 5 rows. Row i of segment s
// reads "s<s>r<i>", the number s * 100 + i, the shared text "seg <s>", and
// has the segment as its tag.
const std::vector<int> kSizes = {40, 0, 30, 5};

struct Twins {
    ListBox lazy;
    ListBox whole;
    std::vector<int> loads;
    std::vector<std::vector<std::pair<int, int>>> allLoads;
    int signalsInLoads = 0;
    bool inLoad = false;
    platform::TextPool pool;

    // With `allLoader`, the lazy list also gets a loader of every waiting
    // segment at once, which records its calls; with `tagsUpFront`, its rows
    // get their tags with the append.
    explicit Twins(bool allLoader = false, bool tagsUpFront = false)
    {
        for (ListBox* list : {&lazy, &whole}) {
            list->resize(300, 160);
            list->SetColumnCount(3);
            list->SetColumnFormat(1, QStringLiteral("0"));
            list->AddRow({QStringLiteral("head"), QString(), QStringLiteral("h")});
            list->SetRowTag(0, -1);
        }
        for (size_t s = 0; s < kSizes.size(); ++s)
            for (int i = 0; i < kSizes[s]; ++i) {
                whole.AddRow(QStringLiteral("s%1r%2").arg(s).arg(i));
                const int row = whole.LastIndex();
                whole.SetCellNumber(row, 1, double(s * 100 + size_t(i)));
                whole.SetCell(row, 2, QStringLiteral("seg %1").arg(s));
                whole.SetRowTag(row, int(s));
            }
        auto write = [this](int segment, int first, int rows) {
            inLoad = true;
            for (int i = 0; i < rows; ++i) {
                ListBox::RowCells cells(lazy, first + i);
                cells.SetText(0, QStringLiteral("s%1r%2").arg(segment).arg(i));
                cells.SetNumber(1, double(segment * 100 + i));
                cells.SetSharedText(2, pool, QStringLiteral("seg %1").arg(segment));
                cells.SetRowTag(segment);
            }
            inLoad = false;
        };
        ListBox::AllLoader all;
        if (allLoader)
            all = [this, write](const std::vector<std::pair<int, int>>& waiting) {
                allLoads.push_back(waiting);
                for (const auto& [segment, first] : waiting)
                    write(segment, first, kSizes[size_t(segment)]);
                return true;
            };
        std::vector<QVariant> tags;
        for (size_t s = 0; tagsUpFront && s < kSizes.size(); ++s)
            tags.insert(tags.end(), size_t(kSizes[s]), QVariant(int(s)));
        lazy.AddRowsOnDemand(
            kSizes,
            [this, write](int segment, int first, int rows) {
                loads.push_back(segment);
                write(segment, first, rows);
                return true;
            },
            all, std::move(tags));
        QAbstractItemModel* model = lazy.model();
        const auto count = [this] {
            if (inLoad)
                ++signalsInLoads;
        };
        QObject::connect(model, &QAbstractItemModel::dataChanged, count);
        QObject::connect(model, &QAbstractItemModel::headerDataChanged, count);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, count);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, count);
        QObject::connect(model, &QAbstractItemModel::modelReset, count);
        lazy.show();
        whole.show();
    }

    void both(const std::function<void(ListBox&)>& act)
    {
        act(lazy);
        act(whole);
    }
};

struct Case {
    const char* what;
    std::function<void(ListBox&)> act;
    std::set<int> loaded;
    bool movesRows = false;
};

TEST(ListBoxOnDemandTest, EachReadOrChangeLoadsOnlyTheSegmentsItNeeds)
{
    const std::set<int> all = {0, 2, 3};
    const int far = 1 + 40 + 30 + 4;   // the last row, in segment 3
    const int middle = 1 + 40 + 9;     // in segment 2
    const std::vector<Case> cases = {
        {"nothing read", [](ListBox&) {}, {}},
        // The view has scrolled to the selected row, in segment 2.
        {"the rows drawn", [](ListBox& l) { l.grab(); }, {2}},
        {"a far row's cell", [far](ListBox& l) { EXPECT_EQ(l.Cell(far, 0), QStringLiteral("s3r4")); }, {3}},
        {"a cell's number", [middle](ListBox& l) { EXPECT_EQ(l.CellNumber(middle, 1), 209.0); }, {2}},
        {"a row tag", [middle](ListBox& l) { EXPECT_EQ(l.RowTag(middle).toInt(), 2); }, {2}},
        {"a cell tag", [far](ListBox& l) { EXPECT_FALSE(l.CellTag(far, 2).isValid()); }, {3}},
        {"a cell written", [middle](ListBox& l) { l.SetCell(middle, 0, QStringLiteral("typed")); }, {2}},
        // From the selected row on, to the first row that matches.
        {"a search",
         [far](ListBox& l) {
             l.keyboardSearch(QStringLiteral("s3r"));
             EXPECT_EQ(l.ListIndex(), far - 4);
         },
         {2, 3}},
        {"a sort",
         [](ListBox& l) {
             l.SetSortedColumn(0);
             l.SetColumnSortDirection(0, ListBox::Descending);
             l.Sort();
         },
         all},
        // A row may come between segments or go from a loaded one; the
        // waiting segments then load where their rows went.
        {"an insert inside a segment", [](ListBox& l) { l.InsertRow(3, QStringLiteral("new")); }, {0}, true},
        {"an insert between segments", [](ListBox& l) { l.InsertRow(41, QStringLiteral("new")); }, {}, true},
        {"an insert at the end", [](ListBox& l) { l.InsertRow(76, QStringLiteral("new")); }, {}, true},
        {"a waiting row removed", [middle](ListBox& l) { l.RemoveRow(middle); }, {2}, true},
        {"a loaded row removed", [](ListBox& l) { l.RemoveRow(0); }, {}, true},
        {"a row moved between segments", [](ListBox& l) { l.MoveRow(0, 40); }, {}, true},
        {"a row moved into a segment", [](ListBox& l) { l.MoveRow(0, 10); }, {0}, true},
        {"a waiting row moved", [far](ListBox& l) { l.MoveRow(far, 0); }, {3}, true},
        {"a row moved and another inserted",
         [](ListBox& l) {
             l.MoveRow(0, 75);
             l.InsertRow(1, QStringLiteral("new"));
             l.RemoveRow(2);
         },
         {0},
         true},
        {"another column count", [](ListBox& l) { l.SetColumnCount(4); }, all},
        {"a refill",
         [](ListBox& l) {
             const ListBox::Refill refill(l);
             l.DeleteAllRows();
             l.AddRows({{{"a", "", "x"}, 1, {}}, {{"b", "", "y"}, 2, {}}});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Twins t;
        ASSERT_EQ(t.lazy.ListCount(), 76);
        EXPECT_EQ(t.lazy.SegmentsLeft(), 3);
        EXPECT_EQ(t.lazy.LastIndex(), 75);
        // Positions, identities and the selection need no load.
        std::vector<quint64> ids;
        for (int row = 0; row < t.lazy.ListCount(); ++row)
            ids.push_back(t.lazy.RowIdentity(row));
        EXPECT_EQ(std::set<quint64>(ids.begin(), ids.end()).size(), ids.size());
        t.both([middle](ListBox& l) { l.SetListIndex(middle + 1); });
        EXPECT_TRUE(t.loads.empty());
        EXPECT_FALSE(t.lazy.RowLoaded(middle));
        EXPECT_TRUE(t.lazy.RowLoaded(0));

        t.both(c.act);
        EXPECT_EQ(std::set<int>(t.loads.begin(), t.loads.end()), c.loaded);
        EXPECT_EQ(t.loads.size(), c.loaded.size());   // each segment once
        EXPECT_EQ(t.signalsInLoads, 0);
        if (c.loaded == all) {
            EXPECT_EQ(t.lazy.SegmentsLeft(), 0);
        }

        // Whatever was loaded, the list reads as the whole one.
        EXPECT_EQ(t.lazy.ListIndex(), t.whole.ListIndex());
        EXPECT_EQ(t.lazy.Rows(), t.whole.Rows());
        ASSERT_EQ(t.lazy.ListCount(), t.whole.ListCount());
        for (int row = 0; row < t.lazy.ListCount(); ++row) {
            EXPECT_EQ(t.lazy.RowTag(row), t.whole.RowTag(row)) << row;
            EXPECT_EQ(t.lazy.CellNumber(row, 1), t.whole.CellNumber(row, 1)) << row;
        }
        EXPECT_EQ(t.lazy.SegmentsLeft(), 0);
        if (c.loaded != all && !c.movesRows && std::string(c.what) != "a refill") {
            // Nothing moved the rows: each kept its identity.
            for (int row = 0; row < t.lazy.ListCount(); ++row)
                EXPECT_EQ(t.lazy.RowIdentity(row), ids[size_t(row)]) << row;
        }
    }
}

// Every waiting segment at once, where the list has a loader for that: a
// sort hands it the waiting segments, each with the row it now starts at.
TEST(ListBoxOnDemandTest, ASortHandsEveryWaitingSegmentToTheAllLoaderOnce)
{
    Twins t(true);
    t.both([](ListBox& l) {
        EXPECT_EQ(l.Cell(1 + 40 + 3, 0), QStringLiteral("s2r3"));   // segment 2 loaded alone
        l.MoveRow(0, 40);                                            // the head row between segments 0 and 2
    });
    EXPECT_EQ(t.loads, std::vector<int>{2});
    t.both([](ListBox& l) {
        l.SetSortedColumn(1);
        l.SetColumnSortDirection(1, ListBox::Descending);
        l.Sort();
    });
    ASSERT_EQ(t.allLoads.size(), 1u);
    EXPECT_EQ(t.allLoads[0], (std::vector<std::pair<int, int>>{{0, 0}, {3, 1 + 40 + 30}}));
    EXPECT_EQ(t.loads, std::vector<int>{2});
    EXPECT_EQ(t.lazy.SegmentsLeft(), 0);
    EXPECT_EQ(t.signalsInLoads, 0);
    ASSERT_EQ(t.lazy.ListCount(), t.whole.ListCount());
    for (int row = 0; row < t.lazy.ListCount(); ++row) {
        EXPECT_EQ(t.lazy.Cell(row, 0), t.whole.Cell(row, 0)) << row;
        EXPECT_EQ(t.lazy.RowTag(row), t.whole.RowTag(row)) << row;
    }
    // One segment waiting: its own loader, as before.
    Twins one(true);
    one.lazy.Cell(1, 0);
    one.lazy.Cell(1 + 40, 0);
    one.lazy.SetSortedColumn(0);
    one.lazy.Sort();
    EXPECT_TRUE(one.allLoads.empty());
    EXPECT_EQ(one.loads, (std::vector<int>{0, 2, 3}));
}

// Tags given with the rows (record ids known before the cells): finding a
// row by its tag loads nothing, and every other read or change loads as it
// would without them.
TEST(ListBoxOnDemandTest, TagsGivenWithTheRowsAreReadWithoutALoad)
{
    const int middle = 1 + 40 + 9;   // in segment 2
    Twins t(false, true);
    for (int row = 0; row < t.lazy.ListCount(); ++row)
        EXPECT_EQ(t.lazy.RowTag(row), t.whole.RowTag(row)) << row;
    EXPECT_TRUE(t.loads.empty());
    EXPECT_EQ(t.lazy.SegmentsLeft(), 3);

    EXPECT_EQ(t.lazy.Cell(middle, 0), QStringLiteral("s2r9"));
    EXPECT_EQ(t.loads, std::vector<int>{2});
    // A waiting row removed still loads its segment; the tags stay with
    // their rows.
    t.both([](ListBox& l) { l.RemoveRow(l.ListCount() - 1); });
    EXPECT_EQ(t.loads, (std::vector<int>{2, 3}));
    t.both([](ListBox& l) { l.InsertRow(3, QStringLiteral("new")); });
    EXPECT_EQ(t.loads, (std::vector<int>{2, 3, 0}));
    EXPECT_FALSE(t.lazy.RowTag(3).isValid());
    t.both([](ListBox& l) {
        l.SetSortedColumn(0);
        l.SetColumnSortDirection(0, ListBox::Descending);
        l.Sort();
    });
    EXPECT_EQ(t.lazy.SegmentsLeft(), 0);
    ASSERT_EQ(t.lazy.ListCount(), t.whole.ListCount());
    for (int row = 0; row < t.lazy.ListCount(); ++row) {
        EXPECT_EQ(t.lazy.Cell(row, 0), t.whole.Cell(row, 0)) << row;
        EXPECT_EQ(t.lazy.RowTag(row), t.whole.RowTag(row)) << row;
    }
    // A count that is not one tag a row gives none up front.
    ListBox partial;
    partial.AddRowsOnDemand({3}, [](int, int, int) { return true; }, {}, {QVariant(1)});
    EXPECT_FALSE(partial.RowTag(2).isValid());
}

// Rows on demand added after a load left segments waiting: the waiting ones
// load first and keep their places.
TEST(ListBoxOnDemandTest, MoreRowsOnDemandLoadTheWaitingOnesFirst)
{
    Twins t;
    EXPECT_EQ(t.lazy.Cell(1, 0), QStringLiteral("s0r0"));
    t.lazy.AddRowsOnDemand({2}, [&t](int, int first, int rows) {
        for (int i = 0; i < rows; ++i)
            ListBox::RowCells(t.lazy, first + i).SetText(0, QStringLiteral("late"));
        return true;
    });
    EXPECT_EQ(std::set<int>(t.loads.begin(), t.loads.end()), (std::set<int>{0, 2, 3}));
    ASSERT_EQ(t.lazy.ListCount(), 78);
    EXPECT_EQ(t.lazy.Cell(75, 0), QStringLiteral("s3r4"));
    EXPECT_EQ(t.lazy.Cell(77, 0), QStringLiteral("late"));
    EXPECT_EQ(t.lazy.LastIndex(), 77);
}

// Rows that cannot be read are told to the list's owner once, after the read
// that needed them (a draw may not change the list), and not at all when the
// list was emptied or refilled before; rows that could be read tell nothing.
TEST(ListBoxOnDemandTest, ARowsReadFailureIsToldOnceAfterTheReadUnlessTheListWasEmptied)
{
    struct FailureCase {
        const char* what;
        std::set<int> failing;   // segments whose load fails; 9: the all-load
        std::function<void(ListBox&)> read;
        int told;
    };
    const int last = 40 + 30 + 4;
    const std::vector<FailureCase> cases = {
        {"a draw of rows that read", {2}, [](ListBox& l) { (void)l.Cell(0, 0); }, 0},
        {"a cell of rows that do not", {2}, [](ListBox& l) { (void)l.Cell(41, 0); }, 1},
        {"two segments that do not", {0, 3},
         [last](ListBox& l) {
             (void)l.Cell(0, 0);
             (void)l.Cell(last, 0);
         },
         1},
        {"a sort whose read of all fails", {9},
         [](ListBox& l) {
             l.SetSortedColumn(0);
             l.Sort();
         },
         1},
        {"emptied before the loop ran", {0},
         [](ListBox& l) {
             (void)l.Cell(0, 0);
             l.DeleteAllRows();
         },
         0},
        {"refilled before the loop ran", {0},
         [](ListBox& l) {
             (void)l.Cell(0, 0);
             const ListBox::Refill refill(l);
             l.DeleteAllRows();
             l.AddRowsOnDemand({2}, [](int, int, int) { return true; });
         },
         0},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        ListBox list;
        list.SetColumnCount(1);
        int told = 0;
        const auto failing = c.failing;
        list.AddRowsOnDemand(
            kSizes,
            [&list, failing](int segment, int first, int rows) {
                if (failing.count(segment))
                    return false;
                for (int i = 0; i < rows; ++i)
                    ListBox::RowCells(list, first + i).SetText(0, QStringLiteral("read"));
                return true;
            },
            [failing](const std::vector<std::pair<int, int>>&) { return !failing.count(9); }, {},
            [&told, &list] {
                ++told;
                list.DeleteAllRows();
            });
        c.read(list);
        EXPECT_EQ(told, 0);
        settle();
        EXPECT_EQ(told, c.told);
        if (c.told > 0) {
            EXPECT_EQ(list.ListCount(), 0);
        }
    }
}

} // namespace
