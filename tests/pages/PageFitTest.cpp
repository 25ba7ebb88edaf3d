// Every page, and every tab of it, at the page panel's size in the smallest
// window (1150 x 680 less the menu bar and toolbar): every control inside the
// page, no two controls on one another, the Service list with eight rows in
// view, and every input control named for screen readers. The page on its
// own: tests/app/WindowFitTest shows every page inside the real window.

#include "PageFixture.h"
#include "UserInput.h"

#include "data/schema/DatabaseSchema.h"
#include "pages/PageTable.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/components/ComponentsContainerControl.h"
#include "pages/enhancements/EnhancementsContainerControl.h"
#include "pages/fuel/FuelContainerControl.h"
#include "pages/fuses/FuseContainerControl.h"
#include "pages/inventory/InventoryContainerControl.h"
#include "pages/lpgas/LPFuelContainerControl.h"
#include "pages/maintenance/MaintenanceContainerControl.h"
#include "pages/notes/NoteContainerControl.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/tires/TireContainerControl.h"
#include "pages/todo/ToDoContainerControl.h"
#include "pages/trips/TripLogContainerControl.h"
#include "pages/vehicles/VehicleContainerControl.h"
#include "pages/vendors/VendorContainerControl.h"
#include "pages/weight/WeightContainerControl.h"
#include "platform/widgets/ListBox.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using testing_support::PageFixture;

// The page panel in the smallest window.
const QSize kPanel(1150, 596);

// The kinds of widget the fit checks look at. Labels and plain containers are left out, so they
// may lie under or around a control without counting as an overlap.
bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const platform::ListBox*>(w);
}

// Every control but the buttons; these are the ones that must carry a name for screen readers.
bool isInput(const QWidget* w)
{
    return isControl(w) && !qobject_cast<const QAbstractButton*>(w);
}

// The widgets a user sees on the page, inside visible parents only.
QList<QWidget*> shownControls(QWidget* page)
{
    QList<QWidget*> out;
    // isVisibleTo leaves out what sits on a tab that is not in front, which is why check steps
    // through the tabs. The line edit inside a combo box or spin box is part of that control and
    // would otherwise be reported as a control of its own.
    for (QWidget* w : page->findChildren<QWidget*>())
        if (isControl(w) && w->isVisibleTo(page) && !w->parentWidget()->inherits("QComboBox")
            && !w->parentWidget()->inherits("QAbstractSpinBox") && w->objectName() != QLatin1String("qt_scrollarea_viewport"))
            out << w;
    return out;
}

// The part of the widget a user can see: clipped by every parent up to the page.
QRect visibleRect(QWidget* w, QWidget* page)
{
    // Works in page coordinates throughout. A control 200 wide at x 300 in a parent that ends at x
    // 400 comes out 100 wide, and so differs from its whole rectangle. The page itself does not
    // clip here; checkShown tests its bounds separately.
    QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
        r &= QRect(p->mapTo(page, QPoint(0, 0)), p->size());
    return r;
}

// A control counts as named by its own accessible name, blanks alone not being one, or by a label
// that has it as buddy. The labels are looked for in the whole window, since a label need not
// share the control's parent.
bool namedForScreenReaders(QWidget* w)
{
    if (!w->accessibleName().trimmed().isEmpty())
        return true;
    const auto labels = w->window()->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [w](QLabel* l) { return l->buddy() == w; });
}

class PageFitTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        exec("INSERT INTO t_vehicle (id, name) VALUES (1, 'Bounder')");
        exec("INSERT INTO t_vendor (name) VALUES ('Joe''s Garage')");
        exec("INSERT INTO t_parts (name, vehicle) VALUES ('Awning', 'Bounder')");
        // Thirty rows, well over the eight that must be in view. The days run from 1 to 28 and
        // then start again at 1 and 2, so each is a real date in March.
        for (int i = 0; i < 30; ++i)
            exec(QStringLiteral("INSERT INTO t_service (vehicle, component, serv_comp_date, status) "
                                "VALUES ('Bounder', 'Awning', '3/%1/2024', 'Open')")
                     .arg(i % 28 + 1)
                     .toUtf8()
                     .constData());
        // The base SetUp built the pick lists before these rows were there, so they are built
        // again to take them in.
        GlobalModule::BuildAllPickLists();
    }

    // The page as it opens, then each tab of each of its tab panels in turn.
    template <class Page>
    void check(int index)
    {
        auto page = openPage<Page>(index);
        // openPage has already shown the page at 1150 x 680, so the smaller size has to be set
        // afterwards, and the events settled before anything is measured.
        page->resize(kPanel);
        testing_support::settle();
        checkShown(page.get());
        // The page's title on its band is in the medium weight.
        if (auto* band = page->template findChild<QWidget*>(QStringLiteral("HeaderRectangle"))) {
            int titles = 0;
            // The title is told from other labels on the band by its size in pixels. A font set in
            // points reports -1 and is passed over.
            for (const QLabel* label : band->template findChildren<QLabel*>())
                if (label->font().pixelSize() >= 28) {
                    ++titles;
                    EXPECT_EQ(label->font().weight(), QFont::Medium) << label->text().toStdString();
                }
            // Without this count a band with no title at all would pass the weight check
            // unnoticed.
            EXPECT_EQ(titles, 1);
        }
        for (QTabWidget* tabs : page->template findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                // A tab panel that is itself on a hidden tab shows none of its controls, so there
                // is nothing to step through.
                if (!tabs->isVisibleTo(page.get()))
                    break;
                tabs->setCurrentIndex(i);
                testing_support::settle();
                SCOPED_TRACE(tabs->objectName().toStdString() + " tab " + tabs->tabText(i).toStdString());
                checkShown(page.get());
            }
            // Back to the first tab before the next panel's turn, so that the panels are not
            // checked in a mix of left-over tabs, and the Service list below is measured with the
            // first tabs in front.
            tabs->setCurrentIndex(0);
            testing_support::settle();
        }
        // Being constexpr, the branch is dropped for the other pages, so they need no
        // ServiceListbox member to compile.
        if constexpr (std::is_same_v<Page, ServiceContainerControl>) {
            platform::ListBox& list = *page->ServiceListbox;
            const int rowHeight = list.RowHeight();
            ASSERT_GT(rowHeight, 0);
            // Whole rows only, as the division rounds down: with rows of 20 pixels a view of 160
            // gives 8 and passes, one of 159 gives 7 and fails.
            EXPECT_GE((list.viewport()->height()) / rowHeight, 8);
        }
    }

    void checkShown(QWidget* page)
    {
        const QRect inside(QPoint(0, 0), kPanel);
        const QList<QWidget*> controls = shownControls(page);
        // With no controls found the loops below would pass without having checked anything.
        ASSERT_FALSE(controls.isEmpty());
        for (QWidget* w : controls) {
            // The class name is added because a control may have no object name, and a failure
            // would then not say which it was.
            const QString name = w->objectName() + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
            const QRect seen = visibleRect(w, page);
            const QRect whole(w->mapTo(page, QPoint(0, 0)), w->size());
            // Inside a scrolling part a control may be out of view; elsewhere
            // it is whole and inside the page.
            bool scrolls = false;
            // One scroll area anywhere between the control and the page is enough, since it can
            // move everything inside it out of view.
            for (QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
                scrolls = scrolls || qobject_cast<QAbstractScrollArea*>(p);
            if (!scrolls) {
                // The right edge counts: a control 100 wide fits at x 1050, where its last pixel
                // is 1149, and fails at x 1051.
                const bool placed = inside.contains(whole);
                EXPECT_TRUE(placed) << name.toStdString() << " at " << whole.x() << "," << whole.y()
                                                    << " " << whole.width() << "x" << whole.height();
                EXPECT_EQ(seen, whole) << name.toStdString() << " is cut by its parent";
            }
            // Asked of controls in scrolling parts too, for the name does not depend on the place.
            if (isInput(w)) {
                EXPECT_TRUE(namedForScreenReaders(w)) << name.toStdString() << " has no accessible name";
            }
        }
        // No two controls of one parent on one another.
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                QWidget* a = controls[i];
                QWidget* b = controls[j];
                // geometry() is relative to the parent, so two rectangles can be compared directly
                // only when the parent is the same.
                if (a->parentWidget() != b->parentWidget() || a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                // A control placed over another on purpose names it.
                auto liesOver = [](const QWidget* top, const QWidget* under) {
                    // The property must be set: an unset one reads as an empty text, which would
                    // match any control without an object name and excuse a real overlap. The pair
                    // comes in no promised stacking order, so both ways round are asked.
                    const QVariant named = top->property("liesOver");
                    return named.isValid() && named.toString() == under->objectName();
                };
                if (liesOver(a, b) || liesOver(b, a))
                    continue;
                // Controls that merely touch pass: one at x 0 and 100 wide ends at pixel 99, and
                // its neighbour may start at 100.
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " " << a->metaObject()->className() << " overlaps "
                    << b->objectName().toStdString() << " " << b->metaObject()->className();
            }
    }
};

TEST_F(PageFitTest, VehiclesFitsTheSmallestWindow) { check<VehicleContainerControl>(Pages::Vehicles); }
TEST_F(PageFitTest, VendorsFitsTheSmallestWindow) { check<VendorContainerControl>(Pages::Vendors); }
TEST_F(PageFitTest, ComponentsFitsTheSmallestWindow) { check<ComponentsContainerControl>(Pages::Components); }
TEST_F(PageFitTest, ServiceFitsTheSmallestWindowWithEightRowsListed) { check<ServiceContainerControl>(Pages::Service); }
TEST_F(PageFitTest, MaintenanceFitsTheSmallestWindow) { check<MaintenanceContainerControl>(Pages::Maintenance); }
TEST_F(PageFitTest, TiresFitsTheSmallestWindow) { check<TireContainerControl>(Pages::Tires); }
TEST_F(PageFitTest, FusesFitsTheSmallestWindow)
{
    // The fuse table the start makes.
    DatabaseSchema::UpgradeOpenDatabase(*Data::MainDB);
    // Comes after the upgrade because check opens the page at once, and the table has to be there
    // by then.
    check<FuseContainerControl>(Pages::Fuses);
}
TEST_F(PageFitTest, LPGasFitsTheSmallestWindow) { check<LPFuelContainerControl>(Pages::LPGas); }
TEST_F(PageFitTest, FuelFitsTheSmallestWindow) { check<FuelContainerControl>(Pages::Fuel); }
TEST_F(PageFitTest, EnhancementsFitsTheSmallestWindow) { check<EnhancementsContainerControl>(Pages::Enhancements); }
TEST_F(PageFitTest, InventoryFitsTheSmallestWindow) { check<InventoryContainerControl>(Pages::Inventory); }
TEST_F(PageFitTest, WeightFitsTheSmallestWindow) { check<WeightContainerControl>(Pages::Weight); }
TEST_F(PageFitTest, TripLogFitsTheSmallestWindow) { check<TripLogContainerControl>(Pages::TripLog); }
TEST_F(PageFitTest, CampgroundsFitsTheSmallestWindow) { check<CampgroundContainerControl>(Pages::Campgrounds); }
TEST_F(PageFitTest, ToDoFitsTheSmallestWindow) { check<ToDoContainerControl>(Pages::ToDoList); }
TEST_F(PageFitTest, NotesFitsTheSmallestWindow) { check<NoteContainerControl>(Pages::Notes); }

} // namespace
