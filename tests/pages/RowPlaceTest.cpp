// Where a saved row goes in a list kept in order by a key: after the rows
// whose keys are not greater, letter case aside, either direction; a row
// still in order stays without the rows between being read.

#include "pages/RowPlace.h"

#include "platform/widgets/ListBox.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <set>

namespace {

QStringList cells(const platform::ListBox& list)
{
    QStringList out;
    for (int row = 0; row < list.ListCount(); ++row)
        out << list.Cell(row, 0);
    return out;
}

struct Case {
    const char* what;
    QStringList rows;   // in order, but for the row at `row`
    int row;
    bool descending;
    QStringList placed;
};

TEST(RowPlace, ARowGoesAfterTheKeysNotGreaterThanItsOwn)
{
    const std::vector<Case> cases = {
        {"stays between its neighbours", {"a", "c", "e"}, 1, false, {"a", "c", "e"}},
        {"moves down", {"a", "x", "c", "e"}, 1, false, {"a", "c", "e", "x"}},
        {"moves up", {"b", "c", "e", "a"}, 3, false, {"a", "b", "c", "e"}},
        {"goes after equal keys, case aside", {"B", "a", "b", "c"}, 0, false, {"a", "b", "B", "c"}},
        {"an equal key after it moves it on", {"a", "c", "C", "d"}, 1, false, {"a", "C", "c", "d"}},
        {"the first row stays", {"a", "b"}, 0, false, {"a", "b"}},
        {"the last row stays", {"a", "b"}, 1, false, {"a", "b"}},
        {"a lone row", {"a"}, 0, false, {"a"}},
        {"descending", {"e", "a", "c"}, 1, true, {"e", "c", "a"}},
        {"descending, staying", {"e", "c", "a"}, 1, true, {"e", "c", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ListBox list;
        for (const QString& cell : c.rows)
            list.AddRow({cell});
        list.SetListIndex(c.row);
        std::set<int> read;
        PlaceRowByKey(
            list, c.row,
            [&](int r) {
                read.insert(r);
                return list.Cell(r, 0);
            },
            c.descending);
        EXPECT_EQ(cells(list), c.placed);
        // The selection follows the row.
        EXPECT_EQ(list.Cell(list.ListIndex(), 0), c.rows[c.row]);
        if (c.placed == c.rows) {
            // Itself and its neighbours only.
            for (int r : read)
                EXPECT_LE(std::abs(r - c.row), 1) << r;
        }
    }
}

} // namespace
