// The main toolbar: its nineteen items, the page a click asks for, the
// enabled and pushed states the window drives.

#include "app/MainToolbar.h"
#include "shared/EmbeddedPictures.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <utility>

namespace EP = EmbeddedPictures;
using Kind = MainToolbar::ItemKind;

namespace {

// One expected toolbar item. The getter is kept as a pointer to member and the picture as a
// function pointer, so one loop can call both for each row, on whichever bar the test has built.
struct ItemCase {
    QAction* (MainToolbar::*item)() const;
    const char* name;
    const char* caption;
    Kind kind;
    int page;                      // -1: no tag
    EP::Picture (*icon)();         // null: no icon
};

const ItemCase kItems[] = {
    {&MainToolbar::ComponentsItem, "ComponentsItem", "Components", Kind::PushButton, 0, EP::np_carbattery_1942198_2489D3},
    {&MainToolbar::MaintenanceItem, "MaintenanceItem", "Maintenance", Kind::PushButton, 1, EP::np_oil_2157504_FF9300},
    {&MainToolbar::ServiceItem, "ServiceItem", "Service", Kind::PushButton, 2, EP::np_service_1880934_4CD137},
    {&MainToolbar::LPGasItem, "LPGasItem", "LP Gas", Kind::PushButton, 3, EP::np_gas_1529202_5E588A},
    {&MainToolbar::TiresItem, "TiresItem", "Tires", Kind::PushButton, 4, EP::np_tire_1226332_487EB0},
    {&MainToolbar::FuelItem, "FuelItem", "Fuel", Kind::PushButton, 5, EP::np_fuel_2376581_B13634},
    {&MainToolbar::FusesItem, "FusesItem", "Fuses", Kind::PushButton, 6, EP::np_fuse_2387445_AA7942},
    {&MainToolbar::EnhancementsItem, "EnhancementsItem", "Enhancements", Kind::PushButton, 7,
     EP::np_enhancetool_1926058_0001E1},
    {&MainToolbar::InventoryItem, "InventoryItem", "Inventory", Kind::PushButton, 8, EP::np_inventory_2302634_48AF96},
    {&MainToolbar::WeightItem, "WeightItem", "Weight", Kind::PushButton, 9, EP::np_scale_690087_935B8C},
    {&MainToolbar::VehiclesItem, "VehiclesItem", "Vehicles", Kind::PushButton, 10, EP::np_caravan_924198_978C64},
    {&MainToolbar::ToolItem1, "ToolItem1", "Untitled", Kind::Separator, -1, nullptr},
    {&MainToolbar::TripLogItem, "TripLogItem", "Trip Log", Kind::PushButton, 11, EP::np_location_1521467_E84118},
    {&MainToolbar::CampgroundsItem, "CampgroundsItem", "Campgrounds", Kind::PushButton, 12,
     EP::np_campground_1116_B8E994},
    {&MainToolbar::VendorsItem, "VendorsItem", "Vendors", Kind::PushButton, 13, EP::np_company_509354_273C75},
    {&MainToolbar::ToolItem19, "ToolItem19", "Untitled", Kind::FlexibleSpace, -1, nullptr},
    {&MainToolbar::ToolItem2, "ToolItem2", "Untitled", Kind::Separator, -1, nullptr},
    {&MainToolbar::ToDoItem, "ToDoItem", "ToDo List", Kind::PushButton, 14, EP::np_tasklist_2243960_4C4C4C},
    {&MainToolbar::NotesItem, "NotesItem", "Notes", Kind::PushButton, 15, EP::np_journal_2389044_942192},
};

// QImage equality also compares the pixel format, so both sides of a comparison are brought to one
// format first; otherwise equal pictures could differ merely by how they are stored.
QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A picture as a button shows it: the trip through a pixmap rounds
// half-transparent pixels by one on some processors.
QImage asShown(const QImage& picture)
{
    return argb(QPixmap::fromImage(picture).toImage());
}

// Gives the widget the toolbar made for an action, or null when that widget is not a tool button,
// as for a separator. The tests use it to click and measure what the user sees instead of
// triggering the action itself.
QToolButton* buttonOf(MainToolbar& bar, QAction* item)
{
    return qobject_cast<QToolButton*>(bar.widgetForAction(item));
}

// The pages the toolbar has asked for, oldest first.
struct Asked {
    explicit Asked(MainToolbar& bar)
    {
        // The lambda keeps a pointer to this object and the connection lasts as long as the bar.
        // An Asked therefore has to stay where it was built, uncopied, and alive for as long as
        // clicks are sent.
        QObject::connect(&bar, &MainToolbar::Action, &bar, [this](int page) { pages << page; });
    }
    // Hands over the recorded pages and leaves the list empty, so each check sees only what was
    // asked for since the previous one.
    QList<int> take() { return std::exchange(pages, {}); }
    QList<int> pages;
};

// Gathers every checked item instead of stopping at the first. Comparing the result with a
// one-element list thus proves both that the right button is pushed and that no other is.
QList<QAction*> pushed(const MainToolbar& bar)
{
    QList<QAction*> result;
    for (QAction* item : bar.Items())
        if (item->isChecked())
            result << item;
    return result;
}

class MainToolbarTest : public ::testing::Test {
protected:
    // The picture loader is shared by the whole process. Resetting it before and after each test
    // keeps the replacement set in the missing-icon test from reaching another test, even when
    // that test ends early.
    void SetUp() override { EP::ResetState(); }
    void TearDown() override
    {
        QToolTip::hideText();
        EP::ResetState();
    }
};

TEST_F(MainToolbarTest, HoldsTheNineteenItemsInOrderWithTheirNamesCaptionsKindsTagsAndIcons)
{
    MainToolbar bar;
    // Stops the test on a wrong count, because the loop below uses the table index on both Items()
    // and actions().
    ASSERT_EQ(bar.Items().size(), qsizetype(std::size(kItems)));
    for (size_t i = 0; i < std::size(kItems); ++i) {
        const ItemCase& c = kItems[i];
        SCOPED_TRACE(c.name);
        QAction* item = (bar.*c.item)();
        ASSERT_TRUE(item);
        // Items() and the toolbar's own action list must agree position by position, and both with
        // the getter, so the three ways to reach an item give the same object.
        EXPECT_EQ(bar.Items()[qsizetype(i)], item);
        EXPECT_EQ(bar.actions()[qsizetype(i)], item);
        EXPECT_EQ(item->objectName(), QLatin1String(c.name));
        EXPECT_EQ(item->text(), QLatin1String(c.caption));
        EXPECT_EQ(MainToolbar::Kind(item), c.kind);
        EXPECT_TRUE(item->isEnabled());
        // A new toolbar starts with the first page's button pushed and the others up.
        EXPECT_EQ(item->isChecked(), i == 0);
        EXPECT_EQ(item->menu(), nullptr);
        if (c.page < 0) {
            // An item without a page has no data at all, not a stored -1, so a reader of the tag
            // has to check isValid() before taking it as a number; an invalid QVariant converts to
            // 0, the page of Components.
            EXPECT_FALSE(item->data().isValid());
            EXPECT_TRUE(item->icon().isNull());
        } else {
            EXPECT_EQ(item->data(), QVariant(c.page));
            EXPECT_EQ(bar.PageButton(c.page), item);
            ASSERT_FALSE(item->icon().isNull());
            EXPECT_EQ(argb(item->icon().pixmap(QSize(32, 32)).toImage()), asShown(*c.icon()));
        }
    }
    // Pages run from 0 to 15, so these are the values just outside at either end. The -1 used for
    // untagged rows must not lead to a separator.
    EXPECT_EQ(bar.PageButton(-1), nullptr);
    EXPECT_EQ(bar.PageButton(16), nullptr);
}

TEST_F(MainToolbarTest, AClickAsksForTheButtonsPageAndPushesItAlone)
{
    MainToolbar bar;
    Asked asked(bar);
    for (const ItemCase& c : kItems) {
        if (c.page < 0)
            continue;
        SCOPED_TRACE(c.name);
        QAction* item = (bar.*c.item)();
        // A click on the widget takes the user's path: button, action, then the Action signal. The
        // exact list compared next also rules out a page being asked for twice by one click.
        buttonOf(bar, item)->click();
        EXPECT_EQ(asked.take(), QList<int>{c.page});
        EXPECT_EQ(pushed(bar), QList<QAction*>{item});
    }

    // Clicking the pushed button again asks again and keeps it pushed.
    buttonOf(bar, bar.NotesItem())->click();
    EXPECT_EQ(asked.take(), QList<int>{15});
    EXPECT_EQ(pushed(bar), QList<QAction*>{bar.NotesItem()});
}

TEST_F(MainToolbarTest, TheWindowDrivesEnabledAndPushedStates)
{
    MainToolbar bar;
    Asked asked(bar);

    // A database without vehicles: only Vehicles reachable, and pushed.
    for (QAction* item : bar.Items())
        if (MainToolbar::Kind(item) == Kind::PushButton && item != bar.VehiclesItem())
            item->setEnabled(false);
    // Marks the page from code, as the window does after a change of page. The exclusive push
    // applies here too, so Components, pushed since construction, comes up although it is
    // disabled.
    bar.VehiclesItem()->setChecked(true);
    EXPECT_EQ(pushed(bar), QList<QAction*>{bar.VehiclesItem()});

    buttonOf(bar, bar.FuelItem())->click();
    // Covers two steps at once: neither marking Vehicles from code nor clicking the disabled Fuel
    // button asks for a page. If marking did ask, a window that marks the current page would be
    // sent round again.
    EXPECT_TRUE(asked.take().isEmpty());
    EXPECT_EQ(pushed(bar), QList<QAction*>{bar.VehiclesItem()});

    bar.FuelItem()->setEnabled(true);
    buttonOf(bar, bar.FuelItem())->click();
    EXPECT_EQ(asked.take(), QList<int>{5});

    // A page shown from elsewhere (the View menu) is marked from outside.
    bar.PageButton(12)->setChecked(true);
    EXPECT_EQ(pushed(bar), QList<QAction*>{bar.CampgroundsItem()});
    // Clearing the mark from outside is allowed and leaves no button pushed; the toolbar does not
    // fall back to another one.
    bar.CampgroundsItem()->setChecked(false);
    EXPECT_TRUE(pushed(bar).isEmpty());
    EXPECT_TRUE(asked.take().isEmpty());
}

TEST_F(MainToolbarTest, OnADarkPaletteTheDarkIconsGetALightOutlineAndTheOthersStayAsDrawn)
{
    MainToolbar bar;
    QPalette dark = bar.palette();
    // Window and Button are both darkened, so the result does not depend on which of the two roles
    // is used to judge the background.
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    bar.setPalette(dark);
    // A pixel the drawn icon leaves clear that its outline covers.
    const auto outlined = [](const QImage& drawn, const QImage& shown) {
        // Looks for one pixel that is clear in the drawn icon, not clear in the shown one and
        // lighter than gray 200. The first condition keeps light parts of the picture itself from
        // being taken for an outline.
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (qAlpha(drawn.pixel(x, y)) == 0 && qAlpha(shown.pixel(x, y)) > 0 && qGray(shown.pixel(x, y)) > 200)
                    return true;
        return false;
    };
    for (const ItemCase& c : kItems) {
        if (!c.icon)
            continue;
        SCOPED_TRACE(c.name);
        const QImage drawn = asShown(*c.icon());
        const QImage shown = argb((bar.*c.item)()->icon().pixmap(QSize(32, 32)).toImage());
        // Only these two are required to have an outline. The rest may go either way, but an icon
        // without one has to be identical to its drawing, so a general tint or recolouring fails.
        const bool faint = std::string(c.name) == "VendorsItem" || std::string(c.name) == "ToDoItem";
        if (faint) {
            EXPECT_TRUE(outlined(drawn, shown));
        } else if (!outlined(drawn, shown)) {
            EXPECT_EQ(shown, drawn);
        }
    }
    // Back on a light palette every icon is as drawn.
    bar.setPalette(QPalette(QColor(0xEF, 0xEF, 0xEF)));
    // Vendors is the telling choice, being one of the two that must have changed on the dark
    // palette: a match shows that the outline was taken off again.
    EXPECT_EQ(argb(bar.VendorsItem()->icon().pixmap(QSize(32, 32)).toImage()), asShown(*EP::np_company_509354_273C75()));
}

TEST_F(MainToolbarTest, AMissingIconLeavesOnlyThatButtonBare)
{
    // Replaced before the bar is built, because the icons are expected to be in place as soon as
    // construction ends. One name gives no picture and the others go on to the normal loader.
    EP::SetLoader([](const QString& name) {
        return name == QLatin1String("np_tire_1226332_487EB0") ? nullptr : EP::LoadResource(name);
    });
    MainToolbar bar;
    ASSERT_EQ(bar.Items().size(), 19);
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(c.name);
        QAction* item = (bar.*c.item)();
        // The loop variable is a reference into the table, so the pointer difference is the row
        // number: 4 for Tires. With a copy in its place the subtraction would be meaningless.
        EXPECT_EQ(bar.Items().indexOf(item), &c - kItems);
        EXPECT_EQ(item->icon().isNull(), c.icon == nullptr || item == bar.TiresItem());
    }
    // The button without a picture keeps its place and its page, so it still works when clicked.
    EXPECT_EQ(bar.TiresItem()->data(), QVariant(4));
}

TEST_F(MainToolbarTest, OpensOnceWhenFirstShownWithTheLastTwoButtonsAtTheRightEnd)
{
    MainToolbar bar;
    int opened = 0;
    QObject::connect(&bar, &MainToolbar::Open, [&] { ++opened; });
    EXPECT_EQ(opened, 0);
    // Set before the bar is shown, and wide enough to leave the flexible space something to fill.
    // The signal is expected by the time show() returns, and a second show must not repeat it.
    bar.resize(1800, bar.sizeHint().height());
    bar.show();
    EXPECT_EQ(opened, 1);
    bar.hide();
    bar.show();
    EXPECT_EQ(opened, 1);

    // Lets pending layout work finish before the positions are read.
    QApplication::processEvents();
    const QRect vendors = buttonOf(bar, bar.VendorsItem())->geometry();
    const QRect todo = buttonOf(bar, bar.ToDoItem())->geometry();
    const QRect notes = buttonOf(bar, bar.NotesItem())->geometry();
    EXPECT_GT(bar.widgetForAction(bar.ToolItem19())->width(), 200);
    EXPECT_GT(todo.left() - vendors.right(), 200);
    EXPECT_GT(notes.right(), bar.width() - 20);
}

TEST_F(MainToolbarTest, ButtonsPutUpNoTipOfTheirOwnCaption)
{
    MainToolbar bar;
    bar.show();
    QToolButton* service = buttonOf(bar, bar.ServiceItem());

    // Sent straight to the button, so the test waits for no hover delay. An action with no tip of
    // its own reports its caption as its tip, which would only repeat the text on the button; that
    // is what must stay away.
    QHelpEvent plain(QEvent::ToolTip, QPoint(2, 2), service->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(service, &plain);
    EXPECT_TRUE(QToolTip::text().isEmpty());

    // The counterpart: once a tip is set on purpose, the same event has to show it, so tips are
    // not simply switched off.
    bar.ServiceItem()->setToolTip(QStringLiteral("Service records"));
    QHelpEvent real(QEvent::ToolTip, QPoint(2, 2), service->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(service, &real);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Service records"));
}

} // namespace

namespace {

// A window narrower than the toolbar's buttons (larger fonts, say) keeps
// every page reachable: the buttons that do not fit go to the overflow menu,
// behind a chevron wide enough to find and outlined like the page buttons on
// a dark toolbar.
TEST_F(MainToolbarTest, ButtonsThatDoNotFitStayReachableThroughTheOverflowButton)
{
    QMainWindow window;
    auto* bar = new MainToolbar(&window);
    window.addToolBar(Qt::TopToolBarArea, bar);
    window.setCentralWidget(new QWidget);
    // Too narrow for sixteen captioned buttons, which forces the overflow on any style.
    window.resize(500, 300);
    window.show();
    QApplication::processEvents();
    QToolButton* more = bar->OverflowButton();
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isVisible());
    QToolButton* notes = buttonOf(*bar, bar->NotesItem());
    ASSERT_NE(notes, nullptr);
    EXPECT_FALSE(notes->isVisible());   // in the overflow, not on the bar

    // Wide enough for its arrow and a margin, and clear of the last button
    // left on the bar.
    EXPECT_GE(more->width(), 24);
    // The arrow's size comes from the style, so the limit follows it: a 16 pixel arrow needs 24,
    // the fixed minimum above, while a 20 pixel one needs 28.
    EXPECT_GE(more->width(), more->iconSize().width() + 8);
    for (QAction* item : bar->Items()) {
        // Buttons moved to the overflow are hidden and their rectangles say nothing about the bar,
        // so only those still visible are compared.
        if (QWidget* shown = bar->widgetForAction(item); shown && shown->isVisible()) {
            EXPECT_FALSE(shown->geometry().intersects(more->geometry())) << item->objectName().toStdString();
        }
    }

    // The arrow as the style draws it, then on a dark toolbar.
    const QSize side = more->iconSize();
    // The reference comes from the same style, at the same size and with a pixel ratio of 1.0, so
    // the two images can be compared pixel for pixel on a high-density screen as well.
    const QImage drawn = argb(more->style()
                                  ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, more)
                                  .pixmap(side, 1.0)
                                  .toImage());
    EXPECT_EQ(argb(more->icon().pixmap(side, 1.0).toImage()), drawn);
    QPalette dark = bar->palette();
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    bar->setPalette(dark);
    const QImage shown = argb(more->icon().pixmap(side, 1.0).toImage());
    int light = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qAlpha(drawn.pixel(x, y)) == 0 && qAlpha(shown.pixel(x, y)) > 0 && qGray(shown.pixel(x, y)) > 200)
                ++light;
    EXPECT_GT(light, 0) << "no light outline round the chevron";

    // Wide enough for every button again, so the chevron has to go away as readily as it came.
    window.resize(1800, 300);
    QApplication::processEvents();
    EXPECT_FALSE(more->isVisible());
}

} // namespace
