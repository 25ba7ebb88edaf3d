// Every enabled control a page shows, on every page and every view of it in
// the real main window, is reached by pressing Tab from the page's first
// control, and the Tab key stops only at controls on show. Tab and Shift+Tab
// go round each view, and each window the program opens, and back to where
// they started, stopping only where a user can act.

#include "OpenedWindows.h"
#include "PageViews.h"

#include "app/AboutWindow.h"
#include "app/MainWindow.h"
#include "app/PreferencesWindow.h"
#include "pages/fuses/FuseContainerControl.h"
#include "pages/fuses/FuseEditWindow.h"
#include "pages/inventory/InventoryContainerControl.h"
#include "pages/service/SOFindWin.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/service/winCal.h"
#include "shared/WinPict.h"
#include "app/UpdateWindow.h"
#include "app/WhatsNewWindow.h"
#include "pages/campgrounds/myCGdialogWin.h"
#include "pages/campgrounds/winCGRate.h"
#include "pages/service/winSDAudit.h"
#include "pages/vehicles/NoteWindow.h"
#include "shared/CalendarWindow.h"
#include "shared/MyDialogWin.h"
#include "shared/WinCalUnits.h"
#include "shared/WinChart.h"
#include "pages/RecordEditor.h"
#include "platform/widgets/ListBox.h"
#include "shared/QOJcvsPhoto.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

namespace {

// What a user operates: buttons, fields that take typing, pop-ups, lists,
// tab bars. Read-only fields only show figures.
bool operable(const QWidget* w)
{
    if (auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    // A photo's print, enlarge, turn, export and remove are on its context
    // menu, which the keyboard opens only where the photo has the focus.
    if (qobject_cast<const QOJcvsPhoto*>(w))
        return true;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const platform::ListBox*>(w)
        || qobject_cast<const QTabBar*>(w);
}

// The control a focus widget belongs to: a pop-up's or a spin box's own
// line edit counts as the pop-up.
QWidget* owner(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return p;
    return w;
}

std::string describe(const QWidget* w)
{
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = QStringLiteral(" \"") + b->text() + QLatin1Char('"');
    return (w->objectName() + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className()) + text)
        .toStdString();
}

// Buttons a keyboard user loses nothing without, so they take no focus.
const char* const kNoStop[] = {
    "BevelButton4",        // the Fuel DEF badge: pressing it does nothing
    "BBTireWarn",          // the tire warning badge: pressing it does nothing
    "bbTotal",             // the Service total, which every amount typed works out anyway
    "UpDownArrows1Up",     // Inventory's arrows: the quantity beside them takes the number typed
    "UpDownArrows1Down",
    "RecentSearchesButton",  // a search field's magnifier: Down in the field opens its menu
};

bool noStop(const QWidget* w)
{
    return std::any_of(std::begin(kNoStop), std::end(kNoStop),
                       [w](const char* name) { return w->objectName() == QLatin1String(name); });
}

// The other buttons of an exclusive set (a group, or radio buttons side by
// side): Tab stops at one of them, the arrow keys move along the rest.
QList<QAbstractButton*> together(QAbstractButton* b)
{
    if (b->group() && b->group()->exclusive())
        return b->group()->buttons();
    QList<QAbstractButton*> out;
    if (b->autoExclusive() && b->parentWidget())
        for (QAbstractButton* other : b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (other->autoExclusive())
                out << other;
    return out;
}

// The enabled controls of the page on show, in the page's own order.
QList<QWidget*> shownControls(QWidget* page)
{
    QList<QWidget*> out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || !operable(w) || owner(w) != w || noStop(w))
            continue;
        out << w;
    }
    return out;
}

class KeyboardReachTest : public FilledWindowFixture {
protected:
    void checkReach(PageContainer* page, const std::string& view)
    {
        SCOPED_TRACE(view);
        const QList<QWidget*> controls = shownControls(page);
        ASSERT_FALSE(controls.isEmpty());
        // Start where a keyboard user can: the first control that takes Tab.
        QWidget* start = nullptr;
        for (QWidget* c : controls)
            if (c->focusPolicy() & Qt::TabFocus) {
                start = c;
                break;
            }
        ASSERT_NE(start, nullptr) << "no control takes the focus";
        start->setFocus(Qt::TabFocusReason);
        testing_support::settle();
        std::set<QWidget*> reached;
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        const int most = int(page->findChildren<QWidget*>().size()) + 10;
        for (int i = 0; i < most; ++i) {
            QWidget* now = QApplication::focusWidget();
            ASSERT_NE(now, nullptr);
            EXPECT_TRUE(now->isVisible()) << view << ": Tab stops at hidden " << describe(now);
            reached.insert(owner(now));
            testing_support::key(now, Qt::Key_Tab);
            testing_support::settle();
            if (QApplication::focusWidget() == first)
                break;
        }
        // The arrow keys move along a set of buttons from the one Tab reached.
        for (QWidget* c : controls) {
            auto* button = qobject_cast<QAbstractButton*>(c);
            const QList<QAbstractButton*> set = button ? together(button) : QList<QAbstractButton*>{};
            const auto entry = std::find_if(set.begin(), set.end(), [&](QAbstractButton* b) { return reached.count(b); });
            if (reached.count(c) || entry == set.end())
                continue;
            QAbstractButton* checked = nullptr;
            for (QAbstractButton* b : set)
                if (b->isChecked())
                    checked = b;
            (*entry)->setFocus(Qt::TabFocusReason);
            for (int k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up})
                for (qsizetype i = 0; i < set.size(); ++i) {
                    testing_support::key(QApplication::focusWidget(), k);
                    testing_support::settle();
                    reached.insert(QApplication::focusWidget());
                }
            if (checked && !checked->isChecked())
                checked->click();
            testing_support::settle();
        }
        for (QWidget* c : controls)
            EXPECT_TRUE(reached.count(c)) << view << ": " << describe(c) << " is not reached by Tab";
        // A Tab in a field whose keys mark the record edited leaves it edited:
        // cancelled, so that the next view asks nothing.
        if (RecordEditor* editor = page->MenuEditor(); editor && editor->HasUnsavedEdits()) {
            editor->HandleDelete();
            testing_support::settle();
        }
    }
};

// A stop that shows the user something to act on. A read-only field's text
// can still be selected and copied.
bool actionable(const QWidget* w)
{
    if (!w->isVisible() || !w->isEnabled())
        return false;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w))
        return true;
    return operable(owner(const_cast<QWidget*>(w)));
}

// The stops of one round of `key` from the focus, or empty when the round
// never comes back to where it started.
std::vector<QWidget*> tabRound(int most, int key, Qt::KeyboardModifiers mods)
{
    std::vector<QWidget*> stops;
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < most && QApplication::focusWidget(); ++i) {
        stops.push_back(QApplication::focusWidget());
        testing_support::key(stops.back(), key, {}, mods);
        testing_support::settle();
        if (QApplication::focusWidget() == start)
            return stops;
    }
    return {};
}

// One round each way from `first` inside `scope` (a page or a window): both
// come back, stop only where a user can act, stop at the same controls and
// reach every control that takes Tab.
void checkRounds(QWidget* scope, QWidget* first, const std::string& view)
{
    const int most = int(scope->findChildren<QWidget*>().size()) + 10;
    std::set<QWidget*> rounds[2];
    for (const bool back : {false, true}) {
        first->setFocus(Qt::TabFocusReason);
        testing_support::settle();
        const std::vector<QWidget*> stops =
            tabRound(most, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        const char* const key = back ? "Shift+Tab" : "Tab";
        ASSERT_FALSE(stops.empty()) << view << ": " << key << " never comes back";
        for (QWidget* stop : stops) {
            // A toolbar's items are pressed with the pointer, as on the main window.
            const bool onToolbar = qobject_cast<QToolBar*>(stop->parentWidget());
            EXPECT_TRUE(actionable(stop) && !onToolbar)
                << view << ": " << key << " stops at " << describe(stop) << ", which shows nothing to act on";
            EXPECT_TRUE(scope->isAncestorOf(stop)) << view << ": " << key << " leaves for " << describe(stop);
        }
        rounds[back] = std::set<QWidget*>(stops.begin(), stops.end());
    }
    EXPECT_EQ(rounds[0], rounds[1]) << view << ": Shift+Tab stops elsewhere than Tab";
    // Every control that takes Tab is a stop, or one of a set of buttons
    // whose other member is (the arrow keys move along the set).
    for (QWidget* c : scope->findChildren<QWidget*>()) {
        if (!c->isVisible() || !c->isEnabled() || !operable(c) || owner(c) != c || !(c->focusPolicy() & Qt::TabFocus)
            || rounds[0].count(c))
            continue;
        auto* button = qobject_cast<QAbstractButton*>(c);
        const QList<QAbstractButton*> set = button ? together(button) : QList<QAbstractButton*>{};
        EXPECT_TRUE(std::any_of(set.begin(), set.end(), [&](QAbstractButton* b) { return rounds[0].count(b) > 0; }))
            << view << ": " << describe(c) << " is not reached by Tab";
    }
}

class TabRoundTest : public KeyboardReachTest, public testing::WithParamInterface<int> {};

TEST_P(TabRoundTest, TabAndShiftTabGoRoundEveryViewStoppingOnlyWhereAUserCanAct)
{
    w->resize(MainWindow::kMinWidth, MainWindow::kMinHeight);
    eachView(GetParam(), [](PageContainer* page, const std::string& view) {
        QWidget* first = MainWindow::FirstControl(page);
        ASSERT_NE(first, nullptr) << view;
        checkRounds(page, first, view);
        if (RecordEditor* editor = page->MenuEditor(); editor && editor->HasUnsavedEdits()) {
            editor->HandleDelete();
            testing_support::settle();
        }
    });
}

INSTANTIATE_TEST_SUITE_P(EveryPage, TabRoundTest, testing::Range(0, Pages::kPageCount),
                         [](const testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (const char c : std::string(Pages::Info(info.param).caption))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

// Where a page puts its fields in Tab order: the names come in this order in
// a round of the view (others may stand between them).
struct TabOrderCase {
    int page;
    const char* view;   // as eachView names it
    std::vector<const char*> order;
};

const TabOrderCase kTabOrders[] = {
    {Pages::Campgrounds, "Campgrounds",
     {"LBCGName", "tfCGName", "tfCGAddress1", "tfCGAddress2", "tfCGCity", "pumState", "tfCGzip", "tfCGCounty",
      "tfCGContact", "tfCGPhone1", "tfCGPhone2", "tfCGFAX", "tfCGEMail", "tfCGURL", "tfCGGPS", "tfCGGPS1", "bbMap",
      "tfCGAltitude", "pumCGOAExp", "pumCGType", "tfCGLastVisit", "tfCGTimesVisited", "tfCGCkIn", "tfCGCkOut",
      "pumCGSeasonal", "tfCGOpen", "tfCGClose", "tfCGPrmStart", "tfCGPrmEnd", "taQNote", "DeleteButton", "SaveButton"}},
    {Pages::Vehicles, "Vehicles",
     {"fldVehName", "fldVehyear", "cbovehmake", "fldVehModel", "fldVehVIN", "fldVehCoachSN", "cbovehcmake",
      "fldvehchasModel", "fldVehModelNo", "fldvehometer", "fldvehoddt"}},
    {Pages::Vehicles, "Vehicles segment Owner",
     {"fldvehowner", "fldvehownerStreet", "fldvehownerCity", "fldvehownerState", "fldvehownerZIP", "FldVehOwnerPhone",
      "FldVehDatePur", "cboPurcVen", "fldvehlic", "fldvehlicex"}},
    {Pages::Vehicles, "Vehicles segment Insurance",
     {"FldVehInsCo", "cbInsAg", "fldVehInsNo", "fldVehInsEx", "ftcIns", "fldVehExWar", "cbExWarAg", "fldVehExWarNo",
      "ftcExtWar", "fldVehExWarEx"}},
    // The Emergency panel runs upwards from the medical note.
    {Pages::Vehicles, "Vehicles segment Emergency",
     {"ftcMedAst", "fldMedEx", "fldMedNo", "cbMedAg", "fldMed", "fldVehERSNo", "cbERSAg", "fldVehERS", "ftcERS",
      "fldVehEREx"}},
    // A stored component's name is locked, and the schedule shows only for
    // one that needs maintenance.
    {Pages::Components, "Components",
     {"BrandNameField", "TypePopupMenu", "ModelField", "DateInstalledField", "ManufacturerCombo", "SerialField",
      "CostField", "DescriptionArea", "NotesArea", "MaintenanceInfo", "RequiresPMBox", "OriginalEquipmentCheckBox",
      "ReplacedCheckBox", "DateReplacedField", "DispositionPopup"}},
    {Pages::Vendors, "Vendors",
     {"VendorsListbox", "FldVenName", "FldVenContact", "FldVenPhone1", "FldVenPhone2", "FldVenFAX", "tfLastContact",
      "ChartButton", "pbvenmap", "PumVenType", "FldVenStreet", "FldVenCity", "FldVenState", "FldVenZIP",
      "FldVenemail", "FldVenurl"}},
    {Pages::TripLog, "Trip Log",
     {"LBTrip", "cbTripstartloc", "FTTripstatodo", "FTTripsdate", "FTTripstattime", "bbHelpTime", "putripveh",
      "cbTripendloc", "FTTripEndodo", "FTTripedate", "FTTripEndtime", "putriptowveh"}},
    {Pages::Notes, "Notes", {"lbList", "TitleField", "NoteArea", "DeleteButton", "SaveButton"}},
    // Row by row down the tab, the cost column taken beside each row.
    {Pages::Service, "Service",
     {"pbCal", "StatusPopup", "FldServCost_labor", "WarrantyPopup", "SchedulePopup",
      "PreventiveMaintenanceCheckBox", "FldServCost_Parts", "FldServCost_shop", "ProblemArea", "ProblemDateField",
      "FldServCost_disc", "FldServCost_tax", "OdometerField", "SolutionArea", "StartDateField", "DateCompletedField",
      "ServicedByCombo", "FldServOdmeter", "ReferenceDocumentsField"}},
    {Pages::Service, "Service tab Reoccurrence", {"ReoccurredPopup", "ReoccurredDateField", "cboSerRVen"}},
};

class TabOrderTest : public KeyboardReachTest, public testing::WithParamInterface<TabOrderCase> {};

TEST_P(TabOrderTest, TabGoesThroughTheFieldsInTheirOrder)
{
    const TabOrderCase& c = GetParam();
    bool seen = false;
    eachView(c.page, [&](PageContainer* page, const std::string& view) {
        if (view != c.view)
            return;
        seen = true;
        QWidget* first = page->findChild<QWidget*>(QString::fromLatin1(c.order.front()));
        ASSERT_NE(first, nullptr) << c.order.front();
        first->setFocus(Qt::TabFocusReason);
        testing_support::settle();
        const std::vector<QWidget*> stops = tabRound(int(page->findChildren<QWidget*>().size()) + 10, Qt::Key_Tab, {});
        ASSERT_FALSE(stops.empty());
        std::vector<std::string> names;
        for (QWidget* stop : stops)
            names.push_back(owner(stop)->objectName().toStdString());
        auto at = names.begin();
        for (const char* name : c.order) {
            at = std::find(at, names.end(), std::string(name));
            ASSERT_NE(at, names.end()) << name << " is not reached after the names before it";
        }
        if (RecordEditor* editor = page->MenuEditor(); editor && editor->HasUnsavedEdits()) {
            editor->HandleDelete();
            testing_support::settle();
        }
    });
    EXPECT_TRUE(seen) << c.view;
}

INSTANTIATE_TEST_SUITE_P(Pages, TabOrderTest, testing::ValuesIn(kTabOrders),
                         [](const testing::TestParamInfo<TabOrderCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.view))
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

class WindowTabRoundTest : public KeyboardReachTest, public testing::WithParamInterface<OpenedWindow> {};

TEST_P(WindowTabRoundTest, TabAndShiftTabGoRoundTheWindowStoppingOnlyWhereAUserCanAct)
{
    QWidget* window = GetParam().open(w);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window, w);
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    testing_support::settle();
    QWidget* first = QApplication::focusWidget();
    if (!GetParam().takesFocus) {
        for (QWidget* c : window->findChildren<QWidget*>())
            EXPECT_FALSE(c->isVisible() && (c->focusPolicy() & Qt::TabFocus)) << describe(c) << " takes Tab";
        window->close();
        return;
    }
    ASSERT_NE(first, nullptr) << "no focus on show";
    checkRounds(window, first, GetParam().name);
    // Each tab of the window's tab panels, from the same control.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int i = 1; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            testing_support::settle();
            checkRounds(window, first, GetParam().name + (" tab " + tabs->tabText(i).toStdString()));
            tabs->setCurrentIndex(0);
        }
    window->close();
    testing_support::settle();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowTabRoundTest, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<OpenedWindow>& info) { return std::string(info.param.name); });

TEST_F(KeyboardReachTest, TabReachesEveryEnabledControlOnEveryPage)
{
    for (int page = 0; page < Pages::kPageCount; ++page)
        eachView(page, [this](PageContainer* p, const std::string& view) { checkReach(p, view); });
}

} // namespace
