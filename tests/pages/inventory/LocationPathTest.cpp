/*
 * Checks how location levels are joined into one path with "->" and split out of it again. The
 * split and join tests are tables of cases, each run under SCOPED_TRACE so that a failure names
 * its input. The last test feeds a joined path straight into the split, tying the two functions
 * together.
 */
#include "pages/inventory/LocationPath.h"

#include <gtest/gtest.h>

namespace {

using namespace LocationPath;

struct SplitCase {
    const char* path;
    QStringList levels;
};

TEST(LocationPathTest, SplitsUpToTheFirstEmptyLevel)
{
    const SplitCase cases[] = {
        {"", {}},
        {"Home", {"Home"}},
        {"Winter RV Site->Inside->Storage Room", {"Winter RV Site", "Inside", "Storage Room"}},
        {"RV->->Shelf", {"RV"}},
        {"->Shelf", {}},
        {"RV->", {"RV"}},
        {"RV -> Basement", {"RV ", " Basement"}},
        {"A-B>C->D", {"A-B>C", "D"}},
        {"1->2->3->4->5->6->7->8->9->10->11", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
        {"Küche->Schrank \"oben\"", {"Küche", "Schrank \"oben\""}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path);
        // The list starts with a leftover entry, so a split that appended to it or left it alone
        // would fail, above all for "" and "->Shelf", where no level is expected.
        QStringList levels{QStringLiteral("left over")};
        EXPECT_EQ(inBuildArray(QString::fromUtf8(c.path), levels), c.levels.size());
        EXPECT_EQ(levels, c.levels);
    }
}

struct JoinCase {
    QStringList fields;
    const char* path;
};

TEST(LocationPathTest, JoinsFilledFieldsAndRefusesUnusableEntries)
{
    const JoinCase cases[] = {
        {{"RV", "Basement", "Door 3 Curb Side", "Shelf", "Storage Box", "", "", "", "", ""},
         "RV->Basement->Door 3 Curb Side->Shelf->Storage Box"},
        {{"RV", "", "Shelf", "", "", "", "", "", "", ""}, "RV->Shelf"},
        {{"RV", " ", "", "", "", "", "", "", "", ""}, "RV-> "},
        {{"A", "-", ">", "", "", "", "", "", "", ""}, "A->-->>"},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "1->2->3->4->5->6->7->8->9->10"},
        // Unusable: a separator in any field, all empty, an empty first level.
        {{"RV", "", "", "", "", "", "", "", "", "a->b"}, ""},
        {{"R->V", "", "", "", "", "", "", "", "", ""}, ""},
        {{"", "", "", "", "", "", "", "", "", ""}, ""},
        {{"", "Shelf", "", "", "", "", "", "", "", ""}, ""},
    };
    // An empty path is how LocationCheck answers a refusal, so the last four cases expect "" and
    // give no reason.
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.fields.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(LocationCheck(c.fields), QString::fromUtf8(c.path));
    }
}

TEST(LocationPathTest, AJoinedPathSplitsBackIntoTheFilledFields)
{
    // Empty fields in between leave no trace in the path: "Box" is the tenth field here but comes
    // back as the fourth level, and the blanks inside " Door 3 " survive.
    const QStringList fields{"RV", "", "Basement", " Door 3 ", "", "", "", "", "", "Box"};
    QStringList levels;
    ASSERT_EQ(inBuildArray(LocationCheck(fields), levels), 4);
    EXPECT_EQ(levels, (QStringList{"RV", "Basement", " Door 3 ", "Box"}));
}

} // namespace
