// Window fonts: the text controls of a window take the font name, weight or
// size; every other control, and whatever an embedded container holds, keeps
// its own.

#include "shared/WindowFonts.h"

#include "platform/Exceptions.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A container of the program's own: its controls are its own business.
class Embedded : public QWidget {
public:
    explicit Embedded(QWidget* parent) : QWidget(parent), field(new QLineEdit(this)) {}
    QLineEdit* field;
};

// A page with one of each kind of control, some of them nested.
struct Window {
    // Parent of the whole tree, directly or through the containers, so it deletes the controls
    // when it goes. The two lists below hold plain pointers that own nothing.
    QWidget window;
    QList<QWidget*> textControls;
    QList<QWidget*> others;

    Window()
    {
        textControls << new QLineEdit(&window) << new QTextEdit(&window) << new QPlainTextEdit(&window)
                     << new platform::ListBox(&window) << new platform::PopupMenu(&window)
                     << new platform::ComboBox(&window);
        auto* group = new QGroupBox(QStringLiteral("Owner"), &window);
        auto* tabs = new QTabWidget(&window);
        auto* tab = new QWidget;
        tabs->addTab(tab, QStringLiteral("Notes"));
        auto* scroll = new QScrollArea(tab);
        auto* scrolled = new QWidget;
        // The scroll area takes ownership of the widget, as the tab widget did of its page, so
        // neither needs a parent when it is created.
        scroll->setWidget(scrolled);
        // These three sit inside a group box, a tab page and a scrolled widget, so a setter that
        // looked at direct children alone would miss them.
        textControls << new QLineEdit(group) << new platform::ListBox(tab) << new QTextEdit(scrolled);
        auto* embedded = new Embedded(&window);
        // The group and the tabs are listed here although text controls inside them do change: a
        // container must pass the setting on without taking it. The embedded field is a line edit
        // like those above, yet it must stay as it was because of the widget it sits in.
        others << new QLabel(QStringLiteral("Name"), &window) << new QPushButton(QStringLiteral("Save"), &window)
               << new QCheckBox(QStringLiteral("Spare"), group) << new QRadioButton(QStringLiteral("Left"), tab)
               << group << tabs << embedded << embedded->field;
    }
};

struct FontCase {
    const char* name;
    std::function<void(QWidget*)> apply;
    // Run on both lists, and it must come out false for the second. The setting applied therefore
    // has to differ from what controls have by default.
    std::function<bool(const QFont& after, const QWidget* control)> took;
};

const FontCase kCases[] = {
    {"font", [](QWidget* w) { GlobalModule::SetWindowFont(w, QStringLiteral("Courier New")); },
     [](const QFont& f, const QWidget*) { return f.family() == QStringLiteral("Courier New"); }},
    {"bold", [](QWidget* w) { GlobalModule::SetWindowFontBold(w, true); },
     [](const QFont& f, const QWidget*) { return f.bold(); }},
    {"size", [](QWidget* w) { GlobalModule::SetWindowFontSize(w, 19); },
     [](const QFont& f, const QWidget*) { return f.pointSizeF() == 19.0; }},
};

TEST(WindowFontsTest, TextControlsTakeTheSettingAndNothingElseChanges)
{
    for (const FontCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that one setting cannot pass for the effect of the next.
        Window page;
        // Filled in the order of page.others, so index i pairs a control with its earlier font.
        QList<QFont> before;
        for (QWidget* w : page.others)
            before << w->font();
        c.apply(&page.window);
        for (QWidget* w : page.textControls)
            EXPECT_TRUE(c.took(w->font(), w)) << w->metaObject()->className();
        for (int i = 0; i < page.others.size(); ++i) {
            EXPECT_EQ(page.others[i]->font(), before[i]) << page.others[i]->metaObject()->className();
            EXPECT_FALSE(c.took(page.others[i]->font(), page.others[i]));
        }
    }
}

TEST(WindowFontsTest, BoldGoesOffAgainAndSizeZeroIsThePlatformsDefault)
{
    Window page;
    GlobalModule::SetWindowFontBold(&page.window, true);
    GlobalModule::SetWindowFontBold(&page.window, false);
    // Set to 30 first, so that 0 has something to undo; on a new window a setter that ignored 0
    // would pass as well.
    GlobalModule::SetWindowFontSize(&page.window, 30);
    GlobalModule::SetWindowFontSize(&page.window, 0);
    for (QWidget* w : page.textControls) {
        EXPECT_FALSE(w->font().bold());
        // The default is asked for per widget, since Qt can hold a different application font for
        // each widget class.
        EXPECT_EQ(w->font().pointSizeF(), QApplication::font(w).pointSizeF());
    }
    EXPECT_THROW(GlobalModule::SetWindowFont(nullptr, QStringLiteral("System")), platform::NilObjectException);
}

} // namespace
