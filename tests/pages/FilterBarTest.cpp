// What a filter control's change does to the kept choice and the list when
// no editor's question stands in the way; the question itself is driven
// through the pages that ask it.

#include "pages/FilterBar.h"

#include "FakePageHost.h"
#include "platform/widgets/PopupMenu.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(FilterBar, APopupChoiceIsNewOnlyWhenItDiffersByTheSourcesRule)
{
    struct Case {
        const char* kept;
        int row;                        // -1: nothing chosen
        Qt::CaseSensitivity letterCase;
        bool updating;                  // the program itself selects
        const char* keptAfter;
        int refills;
    };
    const Case cases[] = {
        {"All", 1, Qt::CaseInsensitive, false, "Tools", 1},
        {"tools", 1, Qt::CaseInsensitive, false, "tools", 0},
        {"tools", 1, Qt::CaseSensitive, false, "Tools", 1},
        {"All", -1, Qt::CaseInsensitive, false, "All", 0},
        {"All", 1, Qt::CaseSensitive, true, "All", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kept) + " row " + std::to_string(c.row));
        testing_support::FakePageHost host;
        host.updating = c.updating;
        platform::PopupMenu popup;
        popup.AddRow(QStringLiteral("All"));
        popup.AddRow(QStringLiteral("Tools"));
        popup.SetListIndex(c.row);
        QString kept = QString::fromLatin1(c.kept);
        int refills = 0;
        FilterBar::Follow(FilterBar::Popup(&popup, c.letterCase, &host), nullptr, &kept,
                          FilterBar::Kept::ForTheSession, [&] { ++refills; });
        EXPECT_EQ(kept, QString::fromLatin1(c.keptAfter));
        EXPECT_EQ(refills, c.refills);
    }
}

TEST(FilterBar, SegmentsAndATypedSearchKeepWhatIsChosen)
{
    QButtonGroup group;
    QPushButton a, b;
    for (QPushButton* button : {&a, &b})
        button->setCheckable(true);
    group.addButton(&a, 0);
    group.addButton(&b, 1);
    int kept = 0;
    int refills = 0;
    auto follow = [&] {
        FilterBar::Follow(FilterBar::Segments(&group), nullptr, &kept, FilterBar::Kept::ForTheSession,
                          [&] { ++refills; });
    };
    follow();   // none checked: no choice
    EXPECT_EQ(refills, 0);
    b.setChecked(true);
    follow();
    EXPECT_EQ(kept, 1);
    follow();   // the same segment again
    EXPECT_EQ(refills, 1);

    // A search changes with letter case: the list may too.
    QLineEdit field;
    QString term;
    field.setText(QStringLiteral("ä"));
    FilterBar::Follow(FilterBar::Typed(&field), nullptr, &term, FilterBar::Kept::ForTheSession, [&] { ++refills; });
    field.setText(QStringLiteral("Ä"));
    FilterBar::Follow(FilterBar::Typed(&field), nullptr, &term, FilterBar::Kept::ForTheSession, [&] { ++refills; });
    EXPECT_EQ(term, QStringLiteral("Ä"));
    EXPECT_EQ(refills, 3);
}

} // namespace
