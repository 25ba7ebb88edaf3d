/*
 * Fills a two-column list with texts of several megabytes and checks both sides of shortening
 * them: the display role stays near the shown limit, while Cell and the edit role still give the
 * full text.
 */
#include "platform/widgets/ListBox.h"

#include "platform/ShownText.h"

#include "TestFixture.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

using testing_support::AppFixture;

class ListBoxLongCellTest : public AppFixture {};

TEST_F(ListBoxLongCellTest, ACellOfMegabytesShowsItsFirstPartQuicklyAndKeepsItsWholeText)
{
    // Five million characters over a million lines; the next text has 3,145,728 characters and no
    // line break.
    const QString lines = QStringLiteral("line\n").repeated(1000000);
    const QString oneLine(3 * 1024 * 1024, QLatin1Char('x'));
    platform::ListBox list;
    list.resize(600, 300);
    list.SetColumnCount(2);
    list.show();
    QElapsedTimer t;
    t.start();
    list.AddRow({QStringLiteral("lines"), lines});
    list.AddRow({QStringLiteral("one line"), oneLine});
    list.AddRow({QStringLiteral("short"), QStringLiteral("fine")});
    // Puts a changed long cell inside the timed span too, not just added rows.
    list.SetCell(1, 1, oneLine + QStringLiteral("y"));
    list.repaint();
    EXPECT_LT(t.elapsed(), 10000);

    const QAbstractItemModel& model = *list.model();
    EXPECT_LE(model.index(0, 1).data(Qt::DisplayRole).toString().size(), platform::kShownCellLimit + 1);
    EXPECT_LE(model.index(1, 1).data(Qt::DisplayRole).toString().size(), platform::kShownCellLimit + 1);
    EXPECT_EQ(model.index(2, 1).data(Qt::DisplayRole).toString(), QStringLiteral("fine"));
    // What the program reads from the list is the whole text.
    EXPECT_EQ(list.Cell(0, 1), lines);
    EXPECT_EQ(list.Cell(1, 1), oneLine + QStringLiteral("y"));
    // The appended "y" makes 3,145,729 characters, so even the last one must survive.
    EXPECT_EQ(model.index(1, 1).data(Qt::EditRole).toString().size(), oneLine.size() + 1);
}

} // namespace
