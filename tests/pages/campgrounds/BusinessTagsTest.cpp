// The tags of the Area Business tab: splitting a tag text, the pick list
// with the default and the stored tags, adding a chosen tag, the tag search.

#include "pages/campgrounds/BusinessTags.h"

#include <gtest/gtest.h>

namespace {

using namespace BusinessTags;

// The split stops at the first empty word instead of skipping it: "Food,,Fun" yields Food alone,
// and ",Food" yields nothing. Words are not trimmed, so "Food, Fun" keeps the blank in front of
// its second word.
TEST(BusinessTags, ATagTextSplitsAtCommasUpToTheFirstEmptyWord)
{
    struct Case {
        const char* text;
        QStringList words;
    };
    const Case cases[] = {
        {"Food,Fun", {QStringLiteral("Food"), QStringLiteral("Fun")}},
        {"Food,,Fun", {QStringLiteral("Food")}},
        {",Food", {}},
        {"", {}},
        {"Food, Fun", {QStringLiteral("Food"), QStringLiteral(" Fun")}},
        {"Food,", {QStringLiteral("Food")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildTagArray(QString::fromLatin1(c.text)), c.words) << c.text;
}

TEST(BusinessTags, ThePickListHoldsTheDefaultsAndEveryStoredTagOnceSortedWithoutRegardToCase)
{
    QStringList tags;
    // Merging an empty stored text still fills in the defaults, and an empty entry sorts to the
    // front of them.
    MergeTags(tags, QString());
    EXPECT_EQ(tags, (QStringList{QString(), "Bad", "Barber_Shop", "Beauty_Shop", "Car_Wash", "Entertainment", "Food",
                                 "Fun", "Good", "Laundry", "Medical", "POI", "RV_Parts", "RV_Repair", "Shopping_Mall",
                                 "Sun_Bathing", "Swimming"}));
    // Stored tags join; one spelled in other letter case is the same tag.
    MergeTags(tags, QStringLiteral("hiking,FOOD,Zoo"));
    MergeTags(tags, QStringLiteral("Hiking,Ça_va,,Ignored"));
    // The 17 entries of the first merge grow by hiking, Zoo and Ça_va. FOOD and Hiking match
    // entries already there, and Ignored stands behind an empty word, where the split has ended.
    EXPECT_EQ(tags.size(), 17 + 3);
    EXPECT_EQ(tags.first(), QString());
    EXPECT_EQ(tags.count(QStringLiteral("Food")), 1);
    EXPECT_EQ(tags.filter(QStringLiteral("food"), Qt::CaseInsensitive).size(), 1);
    // The spelling merged first stays: the later "Hiking" does not replace "hiking".
    EXPECT_EQ(tags.filter(QStringLiteral("hiking"), Qt::CaseInsensitive), QStringList{QStringLiteral("hiking")});
    EXPECT_TRUE(tags.contains(QStringLiteral("Zoo")));
    EXPECT_TRUE(tags.contains(QString::fromUtf8("Ça_va")));
    EXPECT_FALSE(tags.contains(QStringLiteral("Ignored")));
    // Strictly less, not less or equal, so this loop rules out duplicates in other letter case as
    // well as a wrong order.
    for (int i = 1; i < tags.size(); ++i)
        EXPECT_LT(QString::compare(tags[i - 1], tags[i], Qt::CaseInsensitive), 0) << tags[i].toStdString();
}

TEST(BusinessTags, AChosenTagIsAddedOnceAtTheEnd)
{
    struct Case {
        const char* tags;
        const char* chosen;
        const char* result;   // nullptr: nothing changes
    };
    // A tag counts as present wherever its text occurs, letter case aside, which is why "Seafood"
    // already covers "Food". Choosing the empty tag changes nothing.
    const Case cases[] = {
        {"", "Food", "Food"},          {"Fun", "Food", "Fun,Food"},     {"Fun,Food", "Food", nullptr},
        {"fun,FOOD", "Food", nullptr}, {"Seafood", "Food", nullptr},    {"Fun", "", nullptr},
    };
    for (const Case& c : cases) {
        // An empty optional means no change, so a caller can tell that from a new tag text.
        const std::optional<QString> added = AddTag(QString::fromLatin1(c.tags), QString::fromLatin1(c.chosen));
        if (!c.result)
            EXPECT_FALSE(added.has_value()) << c.tags << " + " << c.chosen;
        else
            EXPECT_EQ(added.value_or(QStringLiteral("(none)")), QString::fromLatin1(c.result)) << c.tags << " + " << c.chosen;
    }
}

TEST(BusinessTags, TheSearchFindsItsTextAnywhereInTheTagsWithoutRegardToCase)
{
    struct Case {
        const char* tags;
        const char* search;
        bool found;
    };
    // The search runs over the joined text, not word by word, so "n,F" matches across the comma of
    // "Fun,Food". It is not trimmed either: "Food " is not found in "Food". An empty search
    // matches even an empty tag text.
    const Case cases[] = {
        {"Good,Food", "food", true}, {"Barber_Shop", "Bar", true}, {"Fun", "", true},
        {"", "", true},              {"Fun", "food", false},       {"Fun,Food", "n,F", true},
        {"Food", " ", false},        {"Food", "Food ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Matches(QString::fromLatin1(c.tags), QString::fromLatin1(c.search)), c.found)
            << c.tags << " / " << c.search;
}

} // namespace
