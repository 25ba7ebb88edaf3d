// The date cells a list is filled with in order must show and order rows
// exactly as sorting the filled list by its date column does.

#include "shared/DateSortCells.h"

#include "data/GlobalModule.h"
#include "platform/TextFold.h"
#include "platform/widgets/ListBox.h"
#include "shared/modSort.h"

#include "TestFixture.h"

#include <vector>

namespace {

// Takes modSort::SortDate and platform::CaseBlindOrder as the reference that DateSort must match,
// ties included. The state of modSort is reset as well, so an earlier sort cannot influence the
// result.
class DateSortCellsTest : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        GlobalModule::ResetState();
        modSort::ResetState();
    }
};

// Each text with its row number, as SortDate leaves the rows.
std::vector<std::pair<QString, int>> sortedByTheList(const QStringList& texts, int direction)
{
    platform::ListBox list;
    list.SetColumnCount(2);
    // The second column carries the original index, so equal texts can be told apart after the
    // sort and their order among themselves is compared too.
    for (int i = 0; i < texts.size(); ++i)
        list.AddRow(QStringList{texts[i], QString::number(i)});
    modSort::SortDate(list, 0, direction);
    std::vector<std::pair<QString, int>> out;
    for (int row = 0; row < list.ListCount(); ++row)
        out.emplace_back(list.Cell(row, 0), list.Cell(row, 1).toInt());
    return out;
}

// Order returns indexes into cells and moves nothing, so each index is itself the row number that
// the list version keeps in its second column.
std::vector<std::pair<QString, int>> sortedByTheCells(const QStringList& texts, int direction)
{
    std::vector<DateSort::DateCell> cells;
    for (const QString& t : texts)
        cells.push_back(DateSort::Cell(t));
    std::vector<std::pair<QString, int>> out;
    for (int i : DateSort::Order(cells, direction))
        out.emplace_back(cells[size_t(i)].shown, i);
    return out;
}

TEST_F(DateSortCellsTest, CellsShowAndOrderAsTheDateSortDoes)
{
    // 3/5/2024 stands at rows 0, 2 and 6, and row 3 is the same day written with zeros, so the way
    // ties are left is tested in both directions.
    const QStringList plainDates = {QStringLiteral("3/5/2024"),  QStringLiteral("12/31/2023"), QStringLiteral("3/5/2024"),
                                    QStringLiteral("03/05/2024"), QStringLiteral("1/1/1904"),  QStringLiteral("2/29/2024"),
                                    QStringLiteral("3/5/2024")};
    // Adds other date spellings, a day that does not exist, two empty texts and two words that
    // differ only in case.
    const QStringList mixed = plainDates
        + QStringList{QStringLiteral("March 5, 2024"), QStringLiteral("2024-03-05"), QString(), QStringLiteral("Pending"),
                      QStringLiteral("pending"), QStringLiteral("7/4/1850"), QStringLiteral("12/31/9999"),
                      QStringLiteral("2/30/2024"), QStringLiteral(" 3/5/2024"), QString(), QStringLiteral("2021")};
    for (const QStringList& texts : {plainDates, mixed})
        for (int direction : {1, -1}) {
            SCOPED_TRACE(testing::Message() << texts.size() << " texts, direction " << direction);
            EXPECT_EQ(sortedByTheCells(texts, direction), sortedByTheList(texts, direction));
        }
}

TEST_F(DateSortCellsTest, KeysOrderAsTheCaseBlindTextSort)
{
    // These keys have eleven digits before the point, so text order agrees with number order:
    // 03029529600.0 comes before 03792492429.0.
    const std::vector<QString> plain = {QStringLiteral("03792492429.0"), QStringLiteral("00000000000.0"),
                                        QStringLiteral("03792492429.0"), QStringLiteral("03029529600.0")};
    std::vector<QString> mixed = plain;
    // These break the fixed shape with a sign, letters, a short key and an empty one.
    mixed.insert(mixed.end(), {QStringLiteral("Pending"), QStringLiteral("pending"), QStringLiteral("-00000086400.0"),
                               QStringLiteral("99999999999.9"), QString(), QStringLiteral("0379")});
    for (const std::vector<QString>& keys : {plain, mixed})
        for (int direction : {1, -1}) {
            SCOPED_TRACE(testing::Message() << keys.size() << " keys, direction " << direction);
            // Without the explicit return type the lambda would return a copy of the key instead
            // of a reference into keys.
            const auto keyAt = [&keys](int i) -> const QString& { return keys[size_t(i)]; };
            // KeyOrder takes the signed direction and CaseBlindOrder a flag, so -1 becomes true.
            EXPECT_EQ(DateSort::KeyOrder(int(keys.size()), keyAt, direction),
                      platform::CaseBlindOrder(int(keys.size()), keyAt, direction < 0));
        }
}

} // namespace
