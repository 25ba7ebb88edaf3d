/*
 * Drives a search field through simulated typing and key presses, then checks the list of past
 * searches it keeps and the menu built from that list. Return commits the typed text, so a search
 * is entered by retyping and then pressing it. The menu is checked twice over: built directly
 * through MakeRecentMenu, and opened on screen with Down.
 */
#include "shared/SearchField.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QAction>
#include <QMenu>

#include <memory>

using namespace testing_support;

namespace {

class SearchFieldTest : public AppFixture {};

// What each search ended with Return leaves in the menu, newest first.
TEST_F(SearchFieldTest, ReturnKeepsEachSearchOnceNewestFirst)
{
    struct Step {
        const char* typed;
        QStringList kept;
    };
    const Step steps[] = {
        {"drill", {"drill"}},
        {"   ", {"drill"}},           // blanks are no search
        {"tent", {"tent", "drill"}},
        {"drill", {"drill", "tent"}}, // searched again: moves up, kept once
        {"Drill", {"Drill", "drill", "tent"}},
    };
    SearchField field;
    for (const Step& s : steps) {
        retype(&field, QString::fromUtf8(s.typed));
        key(&field, Qt::Key_Return);
        EXPECT_EQ(field.RecentSearches(), s.kept) << s.typed;
    }
    // Three more searches than the list holds. The last assertions fix the limit at 10: items 0 to
    // 12 are entered, 12 to 3 stay, and the searches from the table drop out too.
    for (int i = 0; i < SearchField::kMaximumRecents + 3; ++i) {
        retype(&field, QStringLiteral("item %1").arg(i));
        key(&field, Qt::Key_Return);
    }
    ASSERT_EQ(field.RecentSearches().size(), SearchField::kMaximumRecents);
    EXPECT_EQ(field.RecentSearches().first(), QStringLiteral("item 12"));
    EXPECT_EQ(field.RecentSearches().last(), QStringLiteral("item 3"));
}

TEST_F(SearchFieldTest, TheMenuSearchesAgainOrForgetsThemAll)
{
    SearchField field;
    for (const char* s : {"Salt & Pepper", "tent"}) {
        retype(&field, QString::fromUtf8(s));
        key(&field, Qt::Key_Return);
    }
    retype(&field, QString());
    int changed = 0;
    // Connected only after the field was emptied, so the count covers nothing but the menu's own
    // change.
    QObject::connect(&field, &QLineEdit::textChanged, [&changed] { ++changed; });

    std::unique_ptr<QMenu> menu(field.MakeRecentMenu());
    QStringList shown;
    for (QAction* a : menu->actions())
        shown << (a->isSeparator() && a->text().isEmpty() ? QStringLiteral("-") : a->text());
    // The ampersand is doubled because a menu takes a single one as a shortcut mark.
    EXPECT_EQ(shown, (QStringList{"Recent Searches", "tent", "Salt && Pepper", "-", "Clear"}));
    menu->actions().at(2)->trigger();
    EXPECT_EQ(field.text(), QStringLiteral("Salt & Pepper"));
    EXPECT_EQ(changed, 1) << "a chosen search runs as a typed one";

    menu->actions().last()->trigger();   // "Clear"
    EXPECT_TRUE(field.RecentSearches().isEmpty());
    menu.reset(field.MakeRecentMenu());
    EXPECT_FALSE(menu->actions().last()->isEnabled()) << "nothing left to clear";
    EXPECT_EQ(menu->actions().size(), 3) << "the title, the line and Clear";
}

TEST_F(SearchFieldTest, DownOpensTheMenuFromTheKeyboard)
{
    SearchField field;
    field.show();
    // Counts only menus that are descendants of the field, so the popup has to be parented to it.
    auto openMenus = [&field] {
        int n = 0;
        for (QMenu* m : field.findChildren<QMenu*>())
            n += m->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(openMenus(), 0);
    key(&field, Qt::Key_Down);
    EXPECT_EQ(openMenus(), 1);
}

} // namespace
