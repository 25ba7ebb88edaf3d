#include "pages/campgrounds/CampgroundSubRecords.h"

#include "pages/campgrounds/CampgroundRecords.h"
#include "platform/widgets/ListBox.h"

#include "StoredRecords.h"

#include "../../data/OpenDataFixture.h"

namespace {

using namespace CampgroundSubRecords;

const QString kOdd = QStringLiteral("O'Neil \"Lake\" & Sons");

class CampgroundSubRecordsTest : public OpenDataFixture {};

// Every table of rows keyed by a text under a campground behaves alike: a
// row is found, rewritten and deleted by its campground and key only, never
// another campground's row under the same key. A table matched in any
// letter case still leaves a row stored under a twin campground's exact
// name to that twin.
TEST_F(CampgroundSubRecordsTest, RowsAreReachedByTheirCampgroundAndKeyOnly)
{
    struct Case {
        SubTable table;
        const char* column;   // a plain text column of the table
        bool joinedKey;       // the table's own key joins the campground and the key
        bool keyUnique;       // no two campgrounds hold one key
    };
    const Case cases[] = {
        {{QStringLiteral("CGBuz"), QStringLiteral("item")}, "note", true, false},
        {{QStringLiteral("CGReservations"), QStringLiteral("tfArrivalDate"), true}, "tfConfirm", false, true},
        {{QStringLiteral("CGHist"), QStringLiteral("tfArrivalDate"), true}, "tfSiteLoc", false, true},
    };
    const QString key = QStringLiteral("3/14/2024");
    for (const Case& c : cases) {
        const SubTable& t = c.table;
        const QString column = QLatin1String(c.column);
        SCOPED_TRACE(t.table.toStdString());
        // The other campground's row holds the same key where the table allows it.
        const QString otherKey = c.keyUnique ? QStringLiteral("3/16/2024") : key;
        const qint64 others = c.keyUnique ? 0 : 1;
        auto row = [&](const QString& campground, const QString& k, const char* text) {
            Values v{{t.key, k}, {column, QString::fromLatin1(text)}};
            if (c.joinedKey)
                v.emplace_back(QStringLiteral("cg_item"), campground + k);
            return v;
        };
        ASSERT_TRUE(Insert(t, kOdd, row(kOdd, key, "mine")));
        ASSERT_TRUE(Insert(t, QStringLiteral("Other"), row(QStringLiteral("Other"), otherKey, "theirs")));
        EXPECT_EQ(Count(t, key), 1 + others);
        EXPECT_EQ(Count(t, key, &kOdd), 1);
        EXPECT_EQ(Count(t, QStringLiteral("3/15/2024"), &kOdd), 0);

        bool failed = true;
        const auto found = Find(t, {column, QStringLiteral("mod_time")}, kOdd, key, &failed);
        EXPECT_FALSE(failed);
        ASSERT_TRUE(found);
        EXPECT_EQ((*found)[0].toString(), QStringLiteral("mine"));
        EXPECT_EQ((*found)[1].toString(), CampgroundRecords::NowText());
        EXPECT_EQ(bool(Find(t, {column}, kOdd.toUpper(), key, &failed)), t.anyCase);
        EXPECT_FALSE(failed);
        // Both spellings stored as campgrounds: the row is its own
        // campground's alone.
        testing_support::storeCampground(kOdd);
        testing_support::storeCampground(kOdd.toUpper());
        EXPECT_FALSE(Find(t, {column}, kOdd.toUpper(), key, &failed));
        EXPECT_FALSE(failed);
        EXPECT_EQ(Update(t, kOdd.toUpper(), key, {{column, QStringLiteral("twin")}}), 0);
        EXPECT_EQ(Delete(t, kOdd.toUpper(), key), 0);
        EXPECT_EQ(Count(t, key, &kOdd), 1);

        clock.time = clock.time.addDays(1);
        EXPECT_EQ(Update(t, kOdd, key, {{column, QStringLiteral("changed")}}), 1);
        EXPECT_EQ(Update(t, kOdd, QStringLiteral("1/1/2000"), {{column, QStringLiteral("none")}}), 0);
        EXPECT_EQ((*Find(t, {column, QStringLiteral("mod_time")}, kOdd, key, nullptr))[1].toString(),
                  CampgroundRecords::NowText());
        EXPECT_EQ((*Find(t, {column}, QStringLiteral("Other"), otherKey, nullptr))[0].toString(), QStringLiteral("theirs"));

        EXPECT_EQ(Delete(t, kOdd, key), 1);
        EXPECT_EQ(Delete(t, kOdd, key), 0);
        EXPECT_EQ(Count(t, key), others);
        EXPECT_TRUE(Find(t, {column}, QStringLiteral("Other"), otherKey, nullptr));
        exec(QStringLiteral("DELETE FROM CampGround"));
    }
}

TEST_F(CampgroundSubRecordsTest, DatesListOldestFirstAndAFailedStatementSaysSo)
{
    const SubTable visits{QStringLiteral("CGHist"), QStringLiteral("tfArrivalDate")};
    for (const char* date : {"12/1/2023", "3/14/2024", "2/9/2021"})
        ASSERT_TRUE(Insert(visits, kOdd, {{visits.key, QString::fromLatin1(date)}}));
    ASSERT_TRUE(Insert(visits, QStringLiteral("Other"), {{visits.key, QStringLiteral("1/1/2020")}}));
    platform::ListBox list;
    list.SetColumnCount(2);
    ASSERT_TRUE(ListDates(visits, kOdd, list));
    ASSERT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.Cell(0, 0), QStringLiteral("2/9/2021"));
    EXPECT_EQ(list.Cell(2, 0), QStringLiteral("3/14/2024"));

    const SubTable missing{QStringLiteral("NoSuchTable"), QStringLiteral("item")};
    EXPECT_EQ(Count(missing, QStringLiteral("x")), -1);
    EXPECT_EQ(Update(missing, kOdd, QStringLiteral("x"), {{QStringLiteral("note"), QStringLiteral("y")}}), -1);
    EXPECT_EQ(Delete(missing, kOdd, QStringLiteral("x")), -1);
    bool failed = false;
    EXPECT_FALSE(Find(missing, {QStringLiteral("note")}, kOdd, QStringLiteral("x"), &failed));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(Insert(missing, kOdd, {{QStringLiteral("item"), QStringLiteral("x")}}));
}

} // namespace
