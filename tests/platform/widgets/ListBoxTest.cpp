#include "platform/widgets/ListBox.h"
#include "platform/widgets/ListBoxDelegate.h"

#include "platform/NumberFormat.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <limits>
#include <random>
#include <cmath>
#include <utility>

using platform::ListBox;
using namespace testing_support;

namespace {

class ListBoxTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        list.resize(420, 300);
        list.show();
    }

    // Rows of (name, amount) with the row's number as row tag and the name
    // again as the cell tag of column 0.
    void fill(const QList<QStringList>& rows)
    {
        list.SetColumnCount(2);
        list.SetHeading(0, QStringLiteral("Name"));
        list.SetHeading(1, QStringLiteral("Amount"));
        for (const QStringList& r : rows) {
            list.AddRow(r);
            list.SetRowTag(list.LastIndex(), list.LastIndex());
            list.SetCellTag(list.LastIndex(), 0, r.value(0));
        }
    }

    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < list.ListCount(); ++r)
            out << list.Cell(r, c);
        return out;
    }

    // The centre of a heading, in the header's viewport.
    QPoint headingCentre(int c) const
    {
        const QHeaderView* h = list.header();
        return QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2);
    }

    void clickHeading(int c) { click(list.header()->viewport(), headingCentre(c)); }

    // The centre of a cell, in the list's viewport.
    QPoint cellCentre(int row, int c) const
    {
        return list.visualRect(list.model()->index(row, c)).center();
    }

    // The centre of a cell, in the list's own coordinates.
    QPoint cellInList(int row, int c) const { return list.viewport()->mapTo(&list, cellCentre(row, c)); }

    ListBox list;
};

// Tags set on some rows only, after rows without any, stay with their rows
// as rows are removed, added and sorted; a new or emptied list has none.
TEST_F(ListBoxTest, TagsOfSomeRowsStayWithThem)
{
    for (const char* name : {"b", "a", "c"})
        list.AddRow({QString::fromLatin1(name)});
    list.SetRowTag(1, 7);
    list.RemoveRow(0);
    list.AddRow({QStringLiteral("d")});
    list.SetSortedColumn(0);
    list.Sort();
    EXPECT_EQ(list.Cell(0, 0), QStringLiteral("a"));
    EXPECT_EQ(list.RowTag(0), QVariant(7));
    for (int r = 1; r < list.ListCount(); ++r)
        EXPECT_FALSE(list.RowTag(r).isValid()) << r;
    list.SetRowTag(0, QVariant());
    EXPECT_FALSE(list.RowTag(0).isValid());
    list.DeleteAllRows();
    list.AddRow({QStringLiteral("e")});
    EXPECT_FALSE(list.RowTag(0).isValid());
}

TEST_F(ListBoxTest, HoldsRowsCellsAndTags)
{
    fill({{"Pump", "10"}, {"Hose", "20"}});
    list.InsertRow(1, QStringLiteral("Valve"));
    EXPECT_EQ(list.LastIndex(), 1);
    list.SetCell(1, 1, QStringLiteral("15"));
    list.SetRowTag(1, QStringLiteral("p"));

    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.Rows(), (QList<QStringList>{{"Pump", "10"}, {"Valve", "15"}, {"Hose", "20"}}));
    EXPECT_EQ(list.RowTag(0), QVariant(0));
    EXPECT_EQ(list.RowTag(1), QVariant(QStringLiteral("p")));
    EXPECT_EQ(list.RowTag(2), QVariant(1));
    EXPECT_EQ(list.CellTag(2, 0), QVariant(QStringLiteral("Hose")));
    EXPECT_FALSE(list.CellTag(2, 1).isValid());

    // Cells beyond the list read empty and take nothing.
    list.SetCell(7, 0, QStringLiteral("x"));
    list.SetCell(0, 5, QStringLiteral("x"));
    EXPECT_EQ(list.Cell(7, 0), QString());
    EXPECT_EQ(list.Cell(0, 5), QString());
    EXPECT_FALSE(list.RowTag(-1).isValid());

    list.RemoveRow(0);
    EXPECT_EQ(column(0), (QStringList{"Valve", "Hose"}));
    list.DeleteAllRows();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.LastIndex(), -1);
    EXPECT_EQ(list.Heading(1), QStringLiteral("Amount"));
}

TEST_F(ListBoxTest, NewColumnsHaveEmptyHeadings)
{
    list.SetColumnCount(3);
    EXPECT_EQ(list.Heading(0), QString());
    EXPECT_EQ(list.Heading(2), QString());
    EXPECT_EQ(list.model()->headerData(2, Qt::Horizontal).toString(), QString());
}

TEST_F(ListBoxTest, LastIndexNeverNamesARowBeyondTheList)
{
    fill({{"a"}, {"b"}, {"c"}});
    list.RemoveRow(2);
    EXPECT_EQ(list.LastIndex(), 1);
    list.RemoveRow(0);
    EXPECT_EQ(list.LastIndex(), 0);   // still the last row
    list.SetListIndex(list.LastIndex());
    EXPECT_EQ(list.ListIndex(), 0);
}

TEST_F(ListBoxTest, HeadingClicksSortByTextAndRowsMoveWhole)
{
    fill({{"banana", "3"}, {"Apple", "10"}, {"cherry", "2"}});
    list.SetListIndex(0);   // banana
    int changes = 0;
    QObject::connect(&list, &ListBox::change, [&] { ++changes; });

    clickHeading(0);
    EXPECT_EQ(column(0), (QStringList{"Apple", "banana", "cherry"}));   // letter case ignored
    EXPECT_EQ(column(1), (QStringList{"10", "3", "2"}));
    for (int r = 0; r < list.ListCount(); ++r)
        EXPECT_EQ(list.CellTag(r, 0).toString(), list.Cell(r, 0));
    EXPECT_EQ(list.RowTag(0), QVariant(1));
    EXPECT_EQ(list.RowTag(1), QVariant(0));
    EXPECT_EQ(list.RowTag(2), QVariant(2));
    EXPECT_EQ(list.ListIndex(), 1);   // banana stays selected where it went
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(list.SortedColumn(), 0);
    EXPECT_EQ(list.ColumnSortDirection(0), ListBox::Ascending);

    clickHeading(0);   // the same heading again: the other way
    EXPECT_EQ(column(0), (QStringList{"cherry", "banana", "Apple"}));
    EXPECT_EQ(list.ColumnSortDirection(0), ListBox::Descending);
    EXPECT_EQ(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);

    clickHeading(1);   // another heading: its own direction, and as text
    EXPECT_EQ(list.SortedColumn(), 1);
    EXPECT_EQ(column(1), (QStringList{"10", "2", "3"}));
    EXPECT_EQ(list.header()->sortIndicatorSection(), 1);
}

TEST_F(ListBoxTest, EqualKeysKeepTheirOrderBothWays)
{
    fill({{"b", "1"}, {"a", "2"}, {"B", "3"}, {"a", "4"}});
    list.SetSortedColumn(0);
    list.Sort();
    EXPECT_EQ(column(1), (QStringList{"2", "4", "1", "3"}));
    list.SetColumnSortDirection(0, ListBox::Descending);
    list.Sort();
    EXPECT_EQ(column(1), (QStringList{"1", "3", "2", "4"}));
}

TEST_F(ListBoxTest, HeaderPressedHookKeepsTheOrder)
{
    fill({{"b"}, {"a"}});
    QList<int> pressed;
    list.onHeaderPressed = [&](int c) {
        pressed << c;
        return true;
    };
    list.SetSortedColumn(1);
    clickHeading(0);
    EXPECT_EQ(pressed, QList<int>{0});
    EXPECT_EQ(column(0), (QStringList{"b", "a"}));
    EXPECT_EQ(list.SortedColumn(), 1);
    EXPECT_EQ(list.header()->sortIndicatorSection(), 1);
    EXPECT_EQ(list.header()->sortIndicatorOrder(), Qt::AscendingOrder);

    list.onHeaderPressed = [&](int) { return false; };
    clickHeading(0);
    EXPECT_EQ(column(0), (QStringList{"a", "b"}));
}

// The pattern the pages use to sort dates: the hook rewrites the column into
// keys that sort as text, sorts again with a flag set (the list raises the
// hook once more and the hook lets it sort by text), and writes the dates back.
TEST_F(ListBoxTest, SortColumnHookCanSortThroughTheListItself)
{
    fill({{"1/12/2021", "x"}, {"3/5/2020", "y"}, {"10/2/2019", "z"}});
    bool sorting = false;
    QList<int> asked;
    list.onSortColumn = [&](int c) {
        asked << c;
        if (sorting || c != 0)
            return false;
        sorting = true;
        for (int r = 0; r < list.ListCount(); ++r) {
            const QStringList p = list.Cell(r, 0).split(QLatin1Char('/'));
            list.SetCell(r, 0, QStringLiteral("%1%2%3").arg(p[2], p[0].rightJustified(2, QLatin1Char('0')),
                                                            p[1].rightJustified(2, QLatin1Char('0'))));
        }
        list.SetSortedColumn(0);
        list.SetColumnSortDirection(0, ListBox::Descending);
        list.Sort();
        for (int r = 0; r < list.ListCount(); ++r) {
            const QString k = list.Cell(r, 0);
            list.SetCell(r, 0, QStringLiteral("%1/%2/%3").arg(k.mid(4, 2).toInt()).arg(k.mid(6, 2).toInt()).arg(k.left(4)));
        }
        sorting = false;
        return true;
    };

    clickHeading(0);
    EXPECT_EQ(asked, (QList<int>{0, 0}));
    EXPECT_EQ(column(0), (QStringList{"1/12/2021", "3/5/2020", "10/2/2019"}));
    EXPECT_EQ(column(1), (QStringList{"x", "y", "z"}));

    // A plain Sort() asks the hook as well.
    asked.clear();
    list.SetSortedColumn(1);
    list.Sort();
    EXPECT_EQ(asked, QList<int>{1});
}

TEST_F(ListBoxTest, CompareRowsHookOrdersRowsOrLeavesThemToText)
{
    fill({{"a", "10"}, {"b", "9"}, {"c", "100"}, {"d", "x"}});
    list.onCompareRows = [&](int row1, int row2, int column, int& result) {
        if (column != 1 || list.Cell(row1, 1) == QStringLiteral("x") || list.Cell(row2, 1) == QStringLiteral("x"))
            return false;
        const double a = list.Cell(row1, 1).toDouble();
        const double b = list.Cell(row2, 1).toDouble();
        result = a < b ? -1 : (a > b ? 1 : 0);
        return true;
    };
    list.SetSortedColumn(1);
    list.Sort();
    EXPECT_EQ(column(1), (QStringList{"9", "10", "100", "x"}));
    EXPECT_EQ(list.RowTag(0), QVariant(1));

    list.SetSortedColumn(0);
    list.SetColumnSortDirection(0, ListBox::Descending);
    list.Sort();
    EXPECT_EQ(column(0), (QStringList{"d", "c", "b", "a"}));
}

TEST_F(ListBoxTest, WithoutASortedColumnSortChangesNothing)
{
    fill({{"b"}, {"a"}});
    QList<int> asked;
    list.onSortColumn = [&](int c) {
        asked << c;
        return false;
    };
    list.Sort();
    EXPECT_EQ(column(0), (QStringList{"b", "a"}));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(list.header()->isSortIndicatorShown());
}

TEST_F(ListBoxTest, SelectingFromCodeRaisesChangeAsAClickWould)
{
    fill({{"a"}, {"b"}, {"c"}});
    QList<int> seen;
    QObject::connect(&list, &ListBox::change, [&] { seen << list.ListIndex(); });

    list.SetListIndex(1);
    list.SetListIndex(1);   // no change, no event
    click(list.viewport(), cellCentre(2, 0));
    list.SetListIndex(-1);
    list.SetListIndex(9);   // beyond the list: nothing selected, no failure
    EXPECT_EQ(seen, (QList<int>{1, 2, -1}));
    EXPECT_EQ(list.ListIndex(), -1);
}

// Far apart in a long list: one change, and only the new row stays selected.
TEST_F(ListBoxTest, AJumpAcrossALongListIsOneChange)
{
    QList<QStringList> rows;
    for (int i = 0; i < 2000; ++i)
        rows << QStringList{QString::number(i)};
    fill(rows);
    QList<int> seen;
    QObject::connect(&list, &ListBox::change, [&] { seen << list.ListIndex(); });

    list.SetListIndex(5);
    list.SetListIndex(1900);
    list.SetListIndex(1900);
    list.SetListIndex(3);
    EXPECT_EQ(seen, (QList<int>{5, 1900, 3}));
    EXPECT_EQ(list.SelectedCount(), 1);
    EXPECT_EQ(list.currentIndex().row(), 3);
    EXPECT_FALSE(list.Selected(1900));
}

// Rows are chosen whole: the up and down keys, Home and End and the page keys
// move between rows, the side arrows scroll the columns, Tab leaves the cells.
TEST_F(ListBoxTest, TheKeysMoveByWholeRows)
{
    QList<QStringList> rows;
    for (int i = 0; i < 60; ++i)
        rows << QStringList{QString::number(i), QStringLiteral("x")};
    fill(rows);
    list.SetColumnWidths(QStringLiteral("300,300"));
    list.setFocus();
    list.SetListIndex(0);
    QScrollBar* side = list.horizontalScrollBar();
    ASSERT_GT(side->maximum(), 0);

    const struct {
        int key;
        int row;
    } steps[] = {
        {Qt::Key_Down, 1}, {Qt::Key_End, 59}, {Qt::Key_Up, 58}, {Qt::Key_Home, 0}, {Qt::Key_Right, 0},
        {Qt::Key_Tab, 0},
    };
    for (const auto& step : steps) {
        key(&list, step.key);
        EXPECT_EQ(list.ListIndex(), step.row) << "key " << step.key;
        EXPECT_EQ(list.currentIndex().column(), 0) << "key " << step.key;
    }
    EXPECT_GT(side->value(), 0);
    key(&list, Qt::Key_Left);
    EXPECT_EQ(side->value(), 0);
    key(&list, Qt::Key_PageDown);
    EXPECT_GT(list.ListIndex(), 5);
    EXPECT_EQ(list.SelectedCount(), 1);
}

// At the end of a long list the rows still start whole at the top edge and
// the last one shows whole, however tall the list is made.
TEST_F(ListBoxTest, ScrolledToTheEndTheRowsStillStartAtTheTop)
{
    QList<QStringList> rows;
    for (int i = 0; i < 100; ++i)
        rows << QStringList{QString::number(i)};
    fill(rows);
    for (int height : {300, 287, 251}) {
        SCOPED_TRACE(height);
        list.resize(420, height);
        list.SetListIndex(99);
        settle();
        const int top = list.rowAt(0);
        ASSERT_GE(top, 0);
        EXPECT_EQ(list.visualRect(list.model()->index(top, 0)).top(), 0);
        EXPECT_LE(list.visualRect(list.model()->index(99, 0)).bottom(), list.viewport()->height() - 1);
        list.SetListIndex(0);
    }
}

TEST_F(ListBoxTest, TypingALetterChoosesTheNextRowStartingWithIt)
{
    fill({{"apple"}, {"Banana"}, {"cherry"}, {"blueberry"}});
    list.setFocus();
    list.SetListIndex(0);
    QList<int> seen;
    QObject::connect(&list, &ListBox::change, [&] { seen << list.ListIndex(); });
    key(&list, Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(seen, QList<int>{1});
    EXPECT_EQ(list.SelectedCount(), 1);
}

TEST_F(ListBoxTest, RemovingTheSelectedRowIsAChangeToNoRow)
{
    fill({{"a"}, {"b"}, {"c"}});
    QList<int> seen;
    QObject::connect(&list, &ListBox::change, [&] { seen << list.ListIndex(); });

    list.SetListIndex(1);
    list.RemoveRow(2);   // another row: the selection stays
    EXPECT_EQ(list.ListIndex(), 1);
    list.RemoveRow(1);
    EXPECT_EQ(list.ListIndex(), -1);
    list.SetListIndex(0);
    list.DeleteAllRows();
    list.DeleteAllRows();   // nothing selected: nothing changes
    EXPECT_EQ(seen, (QList<int>{1, -1, 0, -1}));
}

TEST_F(ListBoxTest, AClickBelowTheRowsOrAControlToggleClearsTheSelectionUnlessOneIsRequired)
{
    fill({{"a"}, {"b"}});
    const QPoint below(cellCentre(1, 0).x(), list.viewport()->height() - 5);
    ASSERT_EQ(list.RowFromXY(list.viewport()->mapTo(&list, below).x(), list.viewport()->mapTo(&list, below).y()), -1);
    const auto controlSpace = [this] { key(&list, Qt::Key_Space, QStringLiteral(" "), Qt::ControlModifier); };

    list.SetListIndex(1);
    list.SetRequiresSelection(true);
    click(list.viewport(), below);
    EXPECT_EQ(list.ListIndex(), 1);
    click(list.viewport(), cellCentre(1, 0), Qt::ControlModifier);
    EXPECT_EQ(list.ListIndex(), 1);
    controlSpace();
    EXPECT_EQ(list.ListIndex(), 1);
    click(list.viewport(), cellCentre(0, 0));   // moving it is fine
    EXPECT_EQ(list.ListIndex(), 0);
    key(&list, Qt::Key_Down);
    EXPECT_EQ(list.ListIndex(), 1);

    // With several rows allowed, the last one chosen stays chosen too.
    list.SetSelectionMode(ListBox::SelectionType::Multiple);
    list.SetListIndex(0);
    controlSpace();
    EXPECT_EQ(list.SelectedCount(), 1);
    EXPECT_EQ(list.ListIndex(), 0);
    list.SetSelectionMode(ListBox::SelectionType::Single);

    list.SetRequiresSelection(false);
    list.SetListIndex(1);
    controlSpace();
    EXPECT_EQ(list.ListIndex(), -1);
    list.SetListIndex(1);
    click(list.viewport(), below);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(ListBoxTest, MultipleSelectionCountsRowsAndListIndexIsTheLowest)
{
    fill({{"a"}, {"b"}, {"c"}, {"d"}});
    list.SetSelectionMode(ListBox::SelectionType::Multiple);
    int changes = 0;
    QObject::connect(&list, &ListBox::change, [&] { ++changes; });

    click(list.viewport(), cellCentre(2, 0));
    click(list.viewport(), cellCentre(0, 0), Qt::ControlModifier);
    list.SetSelected(3, true);
    EXPECT_EQ(list.SelectedCount(), 3);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_TRUE(list.Selected(2));
    EXPECT_FALSE(list.Selected(1));
    EXPECT_EQ(changes, 3);

    list.SetSelectionMode(ListBox::SelectionType::Single);
    EXPECT_EQ(list.SelectedCount(), 1);
    EXPECT_EQ(list.ListIndex(), 0);
}

TEST_F(ListBoxTest, HitTestsFindRowAndColumnInTheListsOwnCoordinates)
{
    fill({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    list.SetColumnWidths(QStringLiteral("100,*"));
    list.SetDefaultRowHeight(28);
    EXPECT_EQ(list.visualRect(list.model()->index(2, 1)).height(), 28);
    const QPoint r1c0 = cellInList(1, 0);
    const QPoint r2c1 = cellInList(2, 1);
    EXPECT_EQ(list.RowFromXY(r1c0.x(), r1c0.y()), 1);
    EXPECT_EQ(list.ColumnFromXY(r1c0.x(), r1c0.y()), 0);
    EXPECT_EQ(list.RowFromXY(r2c1.x(), r2c1.y()), 2);
    EXPECT_EQ(list.ColumnFromXY(r2c1.x(), r2c1.y()), 1);

    const int left = list.viewport()->mapTo(&list, QPoint(0, 0)).x();
    EXPECT_EQ(list.ColumnFromXY(left + 99, r1c0.y()), 0);
    EXPECT_EQ(list.ColumnFromXY(left + 100, r1c0.y()), 1);

    // The heading row and the space below the rows hold no row.
    const int headingY = list.header()->mapTo(&list, QPoint(0, list.header()->height() / 2)).y();
    EXPECT_EQ(list.RowFromXY(r1c0.x(), headingY), -1);
    EXPECT_EQ(list.RowFromXY(r1c0.x(), list.height() - 4), -1);
    EXPECT_EQ(list.RowFromXY(-5, r1c0.y()), -1);
    EXPECT_EQ(list.ColumnFromXY(list.width() + 5, r1c0.y()), -1);
}

TEST_F(ListBoxTest, WidthTextIsAppliedAgainWhenTheListResizes)
{
    list.SetColumnCount(3);
    list.SetColumnWidths(QStringLiteral("25%,*,0"));
    const int w = list.viewport()->width();
    EXPECT_EQ(list.ColumnActualWidth(0), qRound(w * 0.25));
    EXPECT_EQ(list.ColumnActualWidth(0) + list.ColumnActualWidth(1), w);
    EXPECT_EQ(list.ColumnActualWidth(2), 0);
    EXPECT_EQ(list.ColumnWidths(), QStringLiteral("25%,*,0"));

    list.resize(820, 300);
    const int wider = list.viewport()->width();
    ASSERT_GT(wider, w);
    EXPECT_EQ(list.ColumnActualWidth(0), qRound(wider * 0.25));
    EXPECT_EQ(list.ColumnActualWidth(0) + list.ColumnActualWidth(1), wider);
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);

    // A column count set later takes the same text.
    list.SetColumnCount(4);
    EXPECT_EQ(list.ColumnActualWidth(0) + list.ColumnActualWidth(1) + list.ColumnActualWidth(3), wider);
}

TEST_F(ListBoxTest, CellClickHookSeesTheCellAndMaySwallowTheClick)
{
    fill({{"a", "1"}, {"b", "2"}});
    QList<QList<int>> clicks;
    bool swallow = true;
    list.onCellClick = [&](int row, int column, int x, int y) {
        clicks << QList<int>{row, column, x >= 0 && y >= 0};
        return swallow;
    };
    click(list.viewport(), cellCentre(1, 1));
    EXPECT_EQ(clicks, (QList<QList<int>>{{1, 1, 1}}));
    EXPECT_EQ(list.ListIndex(), -1);

    swallow = false;
    click(list.viewport(), cellCentre(0, 0));
    EXPECT_EQ(list.ListIndex(), 0);
}

TEST_F(ListBoxTest, DoubleClickIsReportedAlsoBelowTheRows)
{
    fill({{"a"}});
    int doubles = 0;
    QObject::connect(&list, &ListBox::doubleClick, [&] { ++doubles; });
    doubleClick(list.viewport(), cellCentre(0, 0));
    doubleClick(list.viewport(), QPoint(10, list.viewport()->height() - 5));
    EXPECT_EQ(doubles, 2);
}

TEST_F(ListBoxTest, CheckBoxCellsReportTheUsersTicksOnly)
{
    fill({{"Pool", ""}, {"Laundry", ""}});
    list.SetColumnType(0, ListBox::CellType::CheckBox);
    QList<QList<int>> actions;
    QObject::connect(&list, &ListBox::cellAction, [&](int r, int c) { actions << QList<int>{r, c, list.CellCheck(r, c)}; });

    list.SetCellCheck(0, 0, true);   // from code: no event
    EXPECT_TRUE(list.CellCheck(0, 0));
    EXPECT_TRUE(actions.isEmpty());

    // The user clicks the check box of row 1.
    QStyleOptionViewItem opt;
    opt.initFrom(list.viewport());
    opt.rect = list.visualRect(list.model()->index(1, 0));
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = list.Cell(1, 0);
    const QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &list);
    click(list.viewport(), box.center());
    EXPECT_EQ(actions, (QList<QList<int>>{{1, 0, 1}}));

    // Column 1 is plain text: no check box to read or show.
    EXPECT_FALSE(list.model()->index(0, 1).data(Qt::CheckStateRole).isValid());
    EXPECT_TRUE(list.model()->index(0, 0).data(Qt::CheckStateRole).isValid());
}

TEST_F(ListBoxTest, EditableCellsReportTypingAndTheFinishedEdit)
{
    fill({{"Tent", ""}, {"Full", ""}});
    list.SetColumnType(1, ListBox::CellType::TextField);
    QList<QList<int>> typed, finished;
    QObject::connect(&list, &ListBox::cellTextChange, [&](int r, int c) { typed << QList<int>{r, c}; });
    QObject::connect(&list, &ListBox::cellAction, [&](int r, int c) { finished << QList<int>{r, c}; });

    // A plain cell opens no editor on a double-click.
    doubleClick(list.viewport(), cellCentre(0, 0));
    EXPECT_EQ(list.findChild<QLineEdit*>(), nullptr);

    list.EditCell(1, 1);
    auto* editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    type(editor, QStringLiteral("25"));
    key(editor, Qt::Key_Return);
    settle();   // the edit ends on a queued call
    EXPECT_EQ(list.Cell(1, 1), QStringLiteral("25"));
    EXPECT_EQ(typed, (QList<QList<int>>{{1, 1}, {1, 1}}));
    EXPECT_EQ(finished, (QList<QList<int>>{{1, 1}}));

    list.SetCell(0, 1, QStringLiteral("9"));   // from code: no event
    EXPECT_EQ(finished.size(), 1);

    // Tab ends the edit and moves a row on, not along the row.
    list.SetListIndex(0);
    list.EditCell(0, 1);
    editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    type(editor, QStringLiteral("7"));
    key(editor, Qt::Key_Tab);
    settle();
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("7"));
    EXPECT_EQ(list.currentIndex().row(), 1);
    EXPECT_EQ(list.ListIndex(), 1);
}

// A command that takes no focus from the cell ends its edit as leaving the
// cell would; with no edit open, or one the handler took away, it does nothing.
TEST_F(ListBoxTest, EndingAnOpenEditTakesWhatWasTyped)
{
    fill({{"Tent", "1"}, {"Full", "2"}});
    list.SetColumnType(1, ListBox::CellType::TextField);
    QList<QList<int>> finished;
    bool dropRow = false;
    QObject::connect(&list, &ListBox::cellAction, [&](int r, int c) {
        finished << QList<int>{r, c};
        if (dropRow)
            list.RemoveRow(r);
    });
    list.EndEdit();
    EXPECT_TRUE(finished.isEmpty());

    list.EditCell(1, 1);
    auto* editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    retype(editor, QStringLiteral("25"));
    list.EndEdit();
    EXPECT_EQ(list.Cell(1, 1), QStringLiteral("25"));
    EXPECT_EQ(finished, (QList<QList<int>>{{1, 1}}));
    settle();
    EXPECT_EQ(list.findChild<QLineEdit*>(), nullptr);
    list.EndEdit();
    EXPECT_EQ(finished.size(), 1);

    dropRow = true;
    list.EditCell(0, 1);
    editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    retype(editor, QStringLiteral("10"));
    list.EndEdit();
    settle();
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_EQ(finished.size(), 2);
}

TEST_F(ListBoxTest, ACellClickHandlerCanOpenTheEditorAtOnce)
{
    fill({{"Tent", ""}});
    list.onCellClick = [&](int row, int column, int, int) {
        if (column != 0) {
            list.SetCellType(row, column, ListBox::CellType::TextField);
            list.EditCell(row, column);
        }
        return false;
    };
    click(list.viewport(), cellCentre(0, 0));
    EXPECT_EQ(list.findChild<QLineEdit*>(), nullptr);
    click(list.viewport(), cellCentre(0, 1));
    settle();
    auto* editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(list.CellTypeAt(0, 1), ListBox::CellType::TextField);
    EXPECT_EQ(list.CellTypeAt(0, 0), ListBox::CellType::Normal);
}

class ListBoxPaintTest : public ListBoxTest {
protected:
    QColor pixel(const QImage& image, int row, int column, QPoint offset) const
    {
        const QRect cell = list.visualRect(list.model()->index(row, column));
        const QPoint at = list.viewport()->mapTo(&list, cell.topLeft() + offset);
        return image.pixelColor(at);
    }
};

TEST_F(ListBoxPaintTest, PagesPaintStripesAndMarksUnderTheTextAndHighlight)
{
    const QColor stripe(0xF3, 0xF6, 0xFA);
    fill({{"", "a"}, {"", "b"}, {"", "c"}, {"", "d"}});
    bool takeSelected = false;
    list.onCellBackgroundPaint = [&](QPainter& g, int row, int, const QSize& cell) {
        if (row % 2 == 0)
            g.fillRect(QRect(QPoint(0, 0), cell), stripe);
        return takeSelected && list.Selected(row);
    };
    list.onCellTextPaint = [&](QPainter& g, int row, int column, int, int) {
        if (column == 0 && row == 1) {
            g.setPen(Qt::NoPen);
            g.setBrush(Qt::red);
            g.drawEllipse(4, 4, 10, 10);
        }
        return false;
    };
    list.SetListIndex(2);

    QImage image = list.grab().toImage();
    const QPoint corner(list.visualRect(list.model()->index(0, 1)).width() - 3, 2);
    EXPECT_EQ(pixel(image, 0, 1, corner), stripe);
    EXPECT_NE(pixel(image, 1, 1, corner), stripe);
    EXPECT_NE(pixel(image, 2, 1, corner), stripe);   // the highlight covers the stripe
    EXPECT_EQ(pixel(image, 1, 0, QPoint(9, 9)), QColor(Qt::red));

    takeSelected = true;   // the page takes the background: no highlight
    image = list.grab().toImage();
    EXPECT_EQ(pixel(image, 2, 1, corner), stripe);
}

// Ruled rows: a line along the foot of every cell, none without the rule.
TEST_F(ListBoxPaintTest, HorizontalGridLinesRuleEveryRow)
{
    fill({{"", "a"}, {"", "b"}});
    list.SetColumnWidths(QStringLiteral("100,100"));
    const QRect cell = list.visualRect(list.model()->index(0, 1));
    const QPoint foot(cell.width() / 2, cell.height() - 1);
    const QRgb line = list.palette().color(QPalette::Active, QPalette::Mid).rgb();
    EXPECT_NE(pixel(list.grab().toImage(), 0, 1, foot).rgb(), line);
    list.SetHorizontalGridLines(true);
    const QImage ruled = list.grab().toImage();
    EXPECT_EQ(pixel(ruled, 0, 0, QPoint(3, cell.height() - 1)).rgb(), line);
    EXPECT_EQ(pixel(ruled, 1, 1, foot).rgb(), line);
}

// Dotted rules leave gaps along the foot of a row; solid ones leave none.
TEST_F(ListBoxPaintTest, DottedRowLinesLeaveGapsAlongTheFoot)
{
    fill({{"", "a"}, {"", "b"}});
    list.SetColumnWidths(QStringLiteral("100,100"));
    list.SetHorizontalGridLines(true);
    const QRect cell = list.visualRect(list.model()->index(0, 1));
    const QRgb line = list.palette().color(QPalette::Active, QPalette::Mid).rgb();
    auto gaps = [&] {
        const QImage image = list.grab().toImage();
        int count = 0;
        for (int x = 10; x < cell.width() - 10; ++x)
            count += pixel(image, 0, 1, QPoint(x, cell.height() - 1)).rgb() != line;
        return count;
    };
    EXPECT_EQ(gaps(), 0);
    list.SetHorizontalGridLineStyle(Qt::DotLine);
    EXPECT_GT(gaps(), 10);
}

// The row that has the keyboard is framed from its first cell to its last.
TEST_F(ListBoxPaintTest, TheRowWithTheKeyboardIsFramedWhole)
{
    fill({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    list.SetColumnWidths(QStringLiteral("100,100"));
    list.SetListIndex(1);
    list.clearFocus();
    const QImage without = list.grab().toImage();
    QApplication::setActiveWindow(&list);
    list.setFocus();
    ASSERT_TRUE(list.hasFocus());
    const QImage with = list.grab().toImage();

    const QPoint leftEdge(0, 0);
    const QPoint rightEdge(list.visualRect(list.model()->index(1, 1)).width() - 1, 0);
    EXPECT_NE(pixel(with, 1, 0, leftEdge), pixel(without, 1, 0, leftEdge));
    EXPECT_NE(pixel(with, 1, 1, rightEdge), pixel(without, 1, 1, rightEdge));
    EXPECT_EQ(pixel(with, 0, 1, rightEdge), pixel(without, 0, 1, rightEdge));
    EXPECT_EQ(pixel(with, 2, 0, leftEdge), pixel(without, 2, 0, leftEdge));
}

TEST_F(ListBoxPaintTest, TextStandsWhereItsColumnIsAligned)
{
    fill({{"", "8888"}});
    list.SetColumnWidths(QStringLiteral("20,*"));
    const QRect cell = list.visualRect(list.model()->index(0, 1));
    // The columns of the cell that hold ink, as a share of its width.
    auto inked = [&] {
        const QImage image = list.grab().toImage();
        double first = 1, last = 0;
        for (int x = 0; x < cell.width(); ++x)
            for (int y = 0; y < cell.height(); ++y)
                if (qGray(pixel(image, 0, 1, QPoint(x, y)).rgb()) < 128) {
                    first = std::min(first, double(x) / cell.width());
                    last = std::max(last, double(x) / cell.width());
                }
        return std::pair{first, last};
    };
    auto [leftFirst, leftLast] = inked();
    EXPECT_LT(leftLast, 0.5);
    list.SetColumnAlignment(1, ListBox::Alignment::Right);
    auto [rightFirst, rightLast] = inked();
    EXPECT_GT(rightFirst, 0.5);
    EXPECT_GT(rightLast, 0.9);
    list.SetColumnAlignment(1, ListBox::Alignment::Center);
    auto [centreFirst, centreLast] = inked();
    EXPECT_NEAR((centreFirst + centreLast) / 2, 0.5, 0.05);
    EXPECT_LT(leftFirst, centreFirst);
}

} // namespace

TEST(ListBoxBulkTest, AddRowsKeepsCellsAndTagsAfterWhatIsThere)
{
    platform::ListBox list;
    list.SetColumnCount(3);
    list.AddRow({QStringLiteral("first")});
    list.AddRows({{{"a", "b", "c", "dropped"}, QStringLiteral("6"), {{2, 42}, {9, 1}}},
                  {{"d"}, {}, {}}});
    ASSERT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.LastIndex(), 2);
    EXPECT_EQ(list.Cell(1, 2), QStringLiteral("c"));
    EXPECT_EQ(list.RowTag(1).toString(), QStringLiteral("6"));
    EXPECT_EQ(list.CellTag(1, 2).toInt(), 42);
    EXPECT_FALSE(list.RowTag(2).isValid());
    EXPECT_EQ(list.Cell(2, 0), QStringLiteral("d"));
}

TEST(ListBoxBulkTest, AnAppenderShowsItsRowsWhenItGoes)
{
    platform::ListBox list;
    list.SetColumnCount(2);
    {
        platform::ListBox::Appender add(list, 2);
        QString* row = add.Add();
        row[0] = QStringLiteral("Pump");
        row[1] = QStringLiteral("10");
        add.SetRowTag(7);
        add.SetCellTag(1, QStringLiteral("ten"));
        add.Add()[0] = QStringLiteral("Hose");
        EXPECT_EQ(list.model()->rowCount(), 0);   // the view hears of them at the end
    }
    EXPECT_EQ(list.model()->rowCount(), 2);
    EXPECT_EQ(list.LastIndex(), 1);
    EXPECT_EQ(list.model()->index(1, 0).data().toString(), QStringLiteral("Hose"));
    EXPECT_EQ(list.RowTag(0).toInt(), 7);
    EXPECT_EQ(list.CellTag(0, 1).toString(), QStringLiteral("ten"));
    EXPECT_EQ(list.Cell(1, 1), QString());
}

TEST(ListBoxBulkTest, MoreColumnsKeepTheCellsTagsAndSelection)
{
    platform::ListBox list;
    list.SetColumnCount(2);
    list.AddRows({{{"a", "1"}, {}, {{1, 5}}}, {{"b", "2"}, {}, {}}});
    list.SetListIndex(1);
    list.SetColumnCount(4);
    EXPECT_EQ(list.Rows(), (QList<QStringList>{{"a", "1", "", ""}, {"b", "2", "", ""}}));
    EXPECT_EQ(list.CellTag(0, 1).toInt(), 5);
    EXPECT_EQ(list.ListIndex(), 1);
    list.SetColumnCount(1);
    EXPECT_EQ(list.Rows(), (QList<QStringList>{{"a"}, {"b"}}));
    EXPECT_FALSE(list.CellTag(0, 1).isValid());
}

// The text sort orders as a case-blind QString comparison does, letters
// beyond ASCII included, and keeps equal texts in their order.
TEST(ListBoxSortTest, TextOrderIsTheCaseBlindComparisonsOrder)
{
    const QStringList texts = {QStringLiteral("Zebra"), QStringLiteral("éclair"), QStringLiteral("Éclair"),
                               QStringLiteral("eclair"), QStringLiteral("STRASSE"), QStringLiteral("straße"),
                               QStringLiteral("Ωmega"), QStringLiteral("ωmega"), QString(),
                               QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("a b"),
                               QStringLiteral("A"), QStringLiteral("a"), QString::fromUcs4(U"\U0001D400x"),
                               QString::fromUcs4(U"\U00010428"), QString::fromUcs4(U"\U00010400"),
                               QStringLiteral("İstanbul"), QStringLiteral("istanbul"), QStringLiteral("Ǆ"),
                               QStringLiteral("ǆ")};
    for (const bool descending : {false, true}) {
        platform::ListBox list;
        list.SetColumnCount(2);
        for (int i = 0; i < texts.size(); ++i)
            list.AddRow({texts[i], QString::number(i)});
        QList<int> expected;
        for (int i = 0; i < texts.size(); ++i)
            expected << i;
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const int c = texts[a].compare(texts[b], Qt::CaseInsensitive);
            return descending ? c > 0 : c < 0;
        });
        list.SetSortedColumn(0);
        list.SetColumnSortDirection(0, descending ? ListBox::Descending : ListBox::Ascending);
        list.Sort();
        QList<int> got;
        for (int r = 0; r < list.ListCount(); ++r)
            got << list.Cell(r, 1).toInt();
        EXPECT_EQ(got, expected) << (descending ? "descending" : "ascending");
    }
}

// A refill tells the view once, as a new list, whatever happens inside it.
TEST(ListBoxBulkTest, ARefillReachesTheViewOnceAsANewList)
{
    platform::ListBox list;
    list.SetColumnCount(2);
    list.AddRows({{{"b", "1"}, {}, {}}, {{"a", "2"}, {}, {}}});
    list.SetListIndex(0);
    int resets = 0;
    int otherSignals = 0;
    QObject::connect(list.model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(list.model(), signal, [&] { ++otherSignals; });
    QObject::connect(list.model(), &QAbstractItemModel::layoutChanged, [&] { ++otherSignals; });
    int changes = 0;
    QObject::connect(&list, &ListBox::change, [&] { ++changes; });
    {
        const platform::ListBox::Refill refill(list);
        list.DeleteAllRows();
        list.AddRows({{{"c", "3"}, {}, {}}, {{"B", "4"}, QStringLiteral("tag"), {}}, {{"a", "5"}, {}, {}}});
        list.InsertRow(1, QStringLiteral("d"));
        list.RemoveRow(0);
        list.SetSortedColumn(0);
        list.Sort();
        EXPECT_EQ(resets, 0);
    }
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(otherSignals, 0);
    EXPECT_EQ(changes, 1);   // the selected row went
    EXPECT_EQ(list.ListIndex(), -1);
    ASSERT_EQ(list.model()->rowCount(), 3);
    EXPECT_EQ(list.Rows(), (QList<QStringList>{{"a", "5"}, {"B", "4"}, {"d", ""}}));
    EXPECT_EQ(list.RowTag(1).toString(), QStringLiteral("tag"));
    EXPECT_EQ(list.model()->index(2, 0).data().toString(), QStringLiteral("d"));
}

// Emptying and refilling keeps the widths the width text gave the columns.
TEST(ListBoxBulkTest, ColumnWidthsOutlastARefill)
{
    platform::ListBox list;
    list.resize(400, 200);
    list.show();
    list.SetColumnCount(3);
    list.SetColumnWidths(QStringLiteral("50,120,*"));
    const QList<int> widths = {list.ColumnActualWidth(0), list.ColumnActualWidth(1), list.ColumnActualWidth(2)};
    ASSERT_EQ(widths[0], 50);
    list.AddRows({{{"a", "b", "c"}, {}, {}}});
    list.DeleteAllRows();
    {
        const platform::ListBox::Refill refill(list);
        list.DeleteAllRows();
        list.SetColumnWidths(QStringLiteral("50,120,*"));
        list.AddRows({{{"a", "b", "c"}, {}, {}}});
    }
    EXPECT_EQ((QList<int>{list.ColumnActualWidth(0), list.ColumnActualWidth(1), list.ColumnActualWidth(2)}), widths);
}

// ---- number cells

namespace {

const QString kMoney = QStringLiteral("\\$##,###,##0.00;(\\$##,###,##0.00)");

// A two-column list (name, amount) whose amounts are number cells.
void fillAmounts(platform::ListBox& list, const std::vector<double>& amounts)
{
    list.SetColumnCount(2);
    list.SetColumnFormat(1, kMoney);
    platform::ListBox::Appender add(list, qsizetype(amounts.size()));
    for (size_t i = 0; i < amounts.size(); ++i) {
        add.Add()[0] = QStringLiteral("row %1").arg(i);
        add.SetNumber(1, amounts[i]);
    }
}

} // namespace

// Every way a page or the frame reads a cell gives the text FormatNumber
// gives, whether the number came with the row or was set later.
TEST(ListBoxNumberTest, NumberCellsReadAsFormatNumberWritesThem)
{
    const std::vector<double> amounts = {0, 1234.5, -17.255, 0.004, 99999999.999, std::nan(""), 1e15};
    platform::ListBox list;
    fillAmounts(list, amounts);
    list.AddRow({QStringLiteral("later")});
    list.SetCellNumber(list.LastIndex(), 1, -3);
    QStringList expected;
    for (double a : amounts)
        expected << platform::FormatNumber(a, kMoney);
    expected << platform::FormatNumber(-3, kMoney);
    const QList<QStringList> rows = list.Rows();
    for (int r = 0; r < list.ListCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(list.model()->index(r, 1).data().toString(), expected[r]);   // what the view draws
        EXPECT_EQ(list.Cell(r, 1), expected[r]);
        EXPECT_EQ(list.CellText(r, 1), expected[r]);
        EXPECT_EQ(rows[r].value(1), expected[r]);   // printing and export
    }
    EXPECT_EQ(list.CellNumber(1, 1), 1234.5);
    EXPECT_FALSE(list.CellNumber(1, 0).has_value());
    // NaN is no number to keep: the cell holds its text.
    EXPECT_FALSE(list.CellNumber(5, 1).has_value());
    EXPECT_EQ(list.ColumnFormat(1), kMoney);
    EXPECT_TRUE(list.ColumnFormat(0).isNull());

    // A new pattern rewrites the numbers, read or not; text cells stay.
    list.SetCell(0, 1, QStringLiteral("n/a"));
    list.SetColumnFormat(1, QStringLiteral("##0.0"));
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("n/a"));
    EXPECT_EQ(list.Cell(1, 1), QStringLiteral("1234.5"));
    EXPECT_EQ(list.Cell(2, 1), platform::FormatNumber(-17.255, QStringLiteral("##0.0")));

    // Without a pattern a number is written at once, as an empty pattern does.
    list.SetCellNumber(1, 0, 2.5);
    EXPECT_EQ(list.Cell(1, 0), platform::FormatNumber(2.5, QString()));
    EXPECT_FALSE(list.CellNumber(1, 0).has_value());
}

// Cells of every kind, written while rows are added and changed after:
// the list must read as a plain table of the same texts would, whichever
// columns happen to keep texts of their own.
TEST(ListBoxNumberTest, EveryKindOfCellReadsAsAPlainTableWould)
{
    const QString pattern = QStringLiteral("#,##0.0");
    const std::vector<QString> shared = {QStringLiteral("Ford"), QStringLiteral("Dodge"), QString()};
    std::mt19937 random(5);
    platform::ListBox list;
    list.SetColumnCount(4);   // text, number, shared, mostly empty
    list.SetColumnFormat(1, pattern);
    std::vector<QStringList> table;
    const auto addRows = [&](int count) {
        platform::ListBox::Appender add(list);
        add.SetSharedTexts(2, shared);
        for (int i = 0; i < count; ++i) {
            QString* cells = add.Add();
            QStringList row(4);
            if (random() % 4) {
                cells[0] = row[0] = QStringLiteral("name %1").arg(random() % 100);
            }
            const double amount = double(random() % 10000) / 10;
            cells[1] = QStringLiteral("dropped by the number");
            add.SetNumber(1, amount);
            row[1] = platform::FormatNumber(amount, pattern);
            const quint32 place = quint32(random() % shared.size());
            add.SetSharedText(2, place);
            row[2] = shared[place];
            if (random() % 9 == 0) {   // written after the other cells
                cells[3] = row[3] = QStringLiteral("late %1").arg(i);
            }
            EXPECT_EQ(list.Cell(list.ListCount() - 1, 0), row[0]);   // read while it is being added
            table.push_back(row);
        }
    };
    const auto same = [&](const char* step) {
        QList<QStringList> expected;
        for (const QStringList& row : table)
            expected << row;
        ASSERT_EQ(list.Rows(), expected) << step;
    };
    addRows(40);
    same("filled");
    for (int round = 0; round < 30; ++round) {
        const int row = int(random() % table.size());
        const int column = int(random() % 4);
        switch (random() % 4) {
        case 0:
            list.SetCell(row, column, QStringLiteral("set %1").arg(round));
            table[size_t(row)][column] = QStringLiteral("set %1").arg(round);
            break;
        case 1:
            list.RemoveRow(row);
            table.erase(table.begin() + row);
            break;
        case 2:
            list.InsertRow(row, QStringLiteral("inserted"));
            table.insert(table.begin() + row, QStringList{QStringLiteral("inserted"), {}, {}, {}});
            break;
        default:
            list.SetCellNumber(row, 1, round);
            table[size_t(row)][1] = platform::FormatNumber(round, pattern);
            break;
        }
        same("changed");
    }
    addRows(25);   // more rows after the changes
    same("added to");
    list.DeleteAllRows();
    table.clear();
    addRows(10);
    same("filled again");
}

// Ids read as QString::number writes them, kept as numbers where a double
// holds them exactly and the column has the id pattern.
TEST(ListBoxNumberTest, IdsReadAsTheirDigits)
{
    const qint64 ids[] = {0, 42, 999999999999999, 1000000000000000, std::numeric_limits<qint64>::max(), -3};
    platform::ListBox list;
    list.SetColumnCount(2);
    list.SetColumnFormat(0, platform::ListBox::Appender::kIdPattern);
    {
        platform::ListBox::Appender add(list);
        for (qint64 id : ids) {
            add.Add();
            add.SetId(0, id);
            add.SetId(1, id);   // no id pattern: written at once
        }
    }
    for (int r = 0; r < list.ListCount(); ++r) {
        const QString digits = QString::number(ids[r]);
        EXPECT_EQ(list.Cell(r, 0), digits);
        EXPECT_EQ(list.Cell(r, 1), digits);
        EXPECT_EQ(list.CellNumber(r, 0).has_value(), ids[r] >= 0 && ids[r] < 1000000000000000) << digits.toStdString();
        EXPECT_FALSE(list.CellNumber(r, 1).has_value());
    }
}

// A date column keeps seconds from 1904 and writes them as month/day/year
// without leading zeros, the form the stored dates mostly have.
TEST(ListBoxNumberTest, DateColumnsWriteTheirSecondsAsShortDates)
{
    platform::ListBox list;
    list.SetColumnCount(2);
    list.SetColumnDates(1);
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "1/1/1904"},
        {86400.0 * 59, "2/29/1904"},                 // a leap day
        {86400.0 * 366 - 1, "12/31/1904"},           // a date's last second
        {(QDate(2024, 3, 2).toJulianDay() - QDate(1904, 1, 1).toJulianDay()) * 86400.0, "3/2/2024"},
        {(QDate(2000, 12, 31).toJulianDay() - QDate(1904, 1, 1).toJulianDay()) * 86400.0 + 3600, "12/31/2000"},
        {-86400, "12/31/1903"},
    };
    {
        platform::ListBox::Appender add(list);
        for (const auto& c : cases) {
            add.Add()[0] = QString::fromLatin1(c.text);
            add.SetNumber(1, c.seconds);
        }
    }
    for (int r = 0; r < list.ListCount(); ++r) {
        EXPECT_EQ(list.Cell(r, 1), list.Cell(r, 0));
        EXPECT_EQ(list.model()->index(r, 1).data().toString(), list.Cell(r, 0));
        EXPECT_EQ(list.CellNumber(r, 1), cases[r].seconds);
    }
    // A pattern makes it a number column again.
    list.SetColumnFormat(1, QStringLiteral("0"));
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("0"));
    list.SetColumnDates(1);
    EXPECT_EQ(list.Cell(3, 1), QStringLiteral("3/2/2024"));
}

// Stored texts given to number and date columns read back exactly as
// stored: only a text the column writes back alike is kept as a number.
TEST(ListBoxNumberTest, StoredTextsReadBackAsStored)
{
    const struct {
        int column;   // 0: "0", 1: "0.0", 2: dates, 3: a plain text column
        const char* text;
        bool number;
    } cases[] = {
        {0, "35903", true},        {0, "0", true},          {0, "-12", true},      {0, "035903", false},
        {0, "35,903", false},      {0, " 35903", false},    {0, "35903.0", false}, {0, "", false},
        {0, "many", false},        {1, "6.0", true},        {1, "4.8", true},      {1, "4.85", false},
        {1, "6", false},           {1, ".5", false},        {1, "-0.0", false},    {1, "1e3", false},
        {2, "3/2/2024", true},     {2, "12/31/1903", true}, {2, "03/02/2024", false}, {2, "3/2/24", false},
        {2, "2/30/2024", false},   {2, "2024-03-02", false}, {2, "", false},       {3, "35903", false},
        {3, "3/2/2024", false},    {0, "Española", false},
        // The edges of what a fill reads without the general parser.
        {0, "-0", false},          {0, "+5", false},        {0, "5-", false},      {0, "123456789012345", true},
        {0, "-123456789012345", true}, {0, "9007199254740993", false}, {1, "0.5", true}, {1, "-4.8", true},
        {1, "00.5", false},        {1, "12.0", true},       {1, "4.", false},      {1, "4.x", false},
        {1, "12345678901234.5", true}, {1, "0.1e1", false}, {1, "-", false},
    };
    platform::ListBox list;
    list.SetColumnCount(4);
    list.SetColumnFormat(0, QStringLiteral("0"));
    list.SetColumnFormat(1, QStringLiteral("0.0"));
    list.SetColumnDates(2);
    {
        platform::ListBox::Appender add(list);
        for (const auto& c : cases) {
            add.Add();
            const QByteArray bytes(c.text);
            const bool kept = c.column == 2 ? add.SetDateText(c.column, bytes) : add.SetNumberText(c.column, bytes);
            EXPECT_EQ(kept, c.number) << c.column << " " << c.text;
        }
    }
    for (int r = 0; r < list.ListCount(); ++r) {
        const auto& c = cases[r];
        EXPECT_EQ(list.Cell(r, c.column), QString::fromUtf8(c.text)) << c.column << " " << c.text;
        EXPECT_EQ(list.CellNumber(r, c.column).has_value(), c.number) << c.text;
    }
}

// A heading sort compares the texts the cells show, as it does for a column
// of the same texts stored as text; rows keep their numbers as they move.
TEST(ListBoxNumberTest, SortingByANumberColumnOrdersByItsTexts)
{
    const std::vector<double> amounts = {12, -5, 1200.5, 3, 0, 99.99, 12, -0.001, 45};
    platform::ListBox numbers;
    fillAmounts(numbers, amounts);
    platform::ListBox texts;
    texts.SetColumnCount(2);
    for (size_t i = 0; i < amounts.size(); ++i)
        texts.AddRow({QStringLiteral("row %1").arg(i), platform::FormatNumber(amounts[i], kMoney)});
    for (int direction : {ListBox::Ascending, ListBox::Descending}) {
        for (platform::ListBox* list : {&numbers, &texts}) {
            list->SetSortedColumn(1);
            list->SetColumnSortDirection(1, direction);
            list->Sort();
        }
        EXPECT_EQ(numbers.Rows(), texts.Rows());
    }
    for (int r = 0; r < numbers.ListCount(); ++r) {
        const int was = numbers.Cell(r, 0).mid(4).toInt();
        EXPECT_EQ(numbers.CellNumber(r, 1), amounts[size_t(was)]);
    }
    // Removing, inserting and more columns keep every row's number.
    numbers.RemoveRow(0);
    numbers.InsertRow(0, QStringLiteral("new"));
    EXPECT_EQ(numbers.Cell(0, 1), QString());
    EXPECT_FALSE(numbers.CellNumber(0, 1).has_value());
    numbers.SetColumnCount(3);
    for (int r = 1; r < numbers.ListCount(); ++r)
        EXPECT_EQ(numbers.Cell(r, 1), texts.Cell(r, 1));
}

// ---- shared texts

// A column that keeps each cell's place in a table of texts reads, sorts,
// prints and moves exactly as the same texts stored cell by cell; a cell
// given its own text shows that, and emptying the list drops the table.
TEST(ListBoxSharedTextTest, SharedCellsReadAsTheirTexts)
{
    const std::vector<QString> table = {QStringLiteral("Van"), QString(), QStringLiteral(""),
                                        QStringLiteral("big rig"), QStringLiteral("Big Rig")};
    const std::vector<quint32> places = {3, 0, 1, 4, 2, 0, 3};
    platform::ListBox shared;
    platform::ListBox plain;
    for (platform::ListBox* list : {&shared, &plain})
        list->SetColumnCount(2);
    {
        platform::ListBox::Appender add(shared);
        for (size_t i = 0; i < places.size(); ++i) {
            add.Add()[0] = QStringLiteral("row %1").arg(i);
            add.SetSharedText(1, places[i]);
        }
        add.SetSharedTexts(1, table);
    }
    for (size_t i = 0; i < places.size(); ++i)
        plain.AddRow({QStringLiteral("row %1").arg(i), table[places[i]]});
    EXPECT_EQ(shared.Rows(), plain.Rows());
    EXPECT_TRUE(shared.Cell(2, 1).isNull());
    EXPECT_EQ(shared.model()->index(0, 1).data().toString(), QStringLiteral("big rig"));
    for (int direction : {ListBox::Ascending, ListBox::Descending}) {
        for (platform::ListBox* list : {&shared, &plain}) {
            list->SetSortedColumn(1);
            list->SetColumnSortDirection(1, direction);
            list->Sort();
        }
        EXPECT_EQ(shared.Rows(), plain.Rows());
    }
    // A cell's own text, rows removed and added, more columns.
    for (platform::ListBox* list : {&shared, &plain}) {
        list->SetCell(2, 1, QStringLiteral("Bus"));
        list->RemoveRow(0);
        list->InsertRow(1, QStringLiteral("new"));
        list->AddRow({QStringLiteral("last"), QStringLiteral("Car")});
        list->SetColumnCount(3);
    }
    EXPECT_EQ(shared.Rows(), plain.Rows());
    shared.DeleteAllRows();
    shared.AddRow({QStringLiteral("again")});
    EXPECT_EQ(shared.Cell(0, 1), QString());
}

// An edit makes the cell a text cell: the user's text stands, not a number.
TEST_F(ListBoxTest, AnEditedNumberCellKeepsTheTypedText)
{
    fillAmounts(list, {5, 6});
    list.SetColumnType(1, ListBox::CellType::TextField);
    QList<QList<int>> finished;
    QObject::connect(&list, &ListBox::cellAction, [&](int r, int c) { finished << QList<int>{r, c}; });
    list.EditCell(1, 1);
    auto* editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), platform::FormatNumber(6, kMoney));   // the editor starts from the shown text
    editor->selectAll();
    type(editor, QStringLiteral("about 7"));
    key(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(list.Cell(1, 1), QStringLiteral("about 7"));
    EXPECT_FALSE(list.CellNumber(1, 1).has_value());
    EXPECT_EQ(finished, (QList<QList<int>>{{1, 1}}));
    EXPECT_EQ(list.CellNumber(0, 1), 5);
    // A number set again shows through the pattern.
    list.SetCellNumber(1, 1, 8);
    EXPECT_EQ(list.Cell(1, 1), platform::FormatNumber(8, kMoney));
}

namespace {

// A Decimal column lines its figures up on the decimal point (a whole
// number's end), set off from the cell's right edge by the column's offset.
TEST(ListBoxDecimalTest, TheDecimalPointStandsAtTheOffsetFromTheRightEdge)
{
    const QFontMetrics fm(QApplication::font());
    const int fraction = fm.horizontalAdvance(QStringLiteral(".25"));
    const struct {
        const char* text;
        int offset;
        int right;
    } cases[] = {
        {"12", -20, 80},
        {"1234", -20, 80},
        {"12.25", -20, 80 + fraction},
        {"7.25", 0, 100 + fraction},
        {"", -20, 80},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ListBoxDelegate::DecimalRight(QString::fromLatin1(c.text), fm, 100, c.offset), c.right)
            << c.text;
    platform::ListBox list;
    list.SetColumnCount(2);
    EXPECT_EQ(list.ColumnAlignmentOffset(0), 0);
    list.SetColumnAlignmentOffset(0, -20);
    list.SetColumnAlignmentOffset(5, -20);   // no such column: ignored
    EXPECT_EQ(list.ColumnAlignmentOffset(0), -20);
    EXPECT_EQ(list.ColumnAlignmentOffset(5), 0);
}

} // namespace
