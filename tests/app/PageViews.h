#pragma once

// The real main window on a small file of ten years' records, and a walk
// over every page and every view of it (each tab of its tab panels, each
// segment of a switch), for tests that look at what a user sees there.

#include "AppFixture.h"
#include "UserInput.h"

#include "TenYearFile.h"

#include "pages/PageContainer.h"
#include "pages/PageTable.h"
#include "pages/VehicleFilter.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <set>

class FilledWindowFixture : public StartedAppFixture {
protected:
    void SetUp() override
    {
        StartedAppFixture::SetUp();
        ASSERT_EQ(writeTenYearFile(), QString());
        ASSERT_TRUE(App::instance().Event_Open());
        w = App::instance().Window();
        ASSERT_NE(w, nullptr);
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        // One vehicle's records, as an owner picks it in a page's filter.
        w->SetPage(Pages::Components);
        platform::PopupMenu* vehicles = w->Page(Pages::Components)->VehiclePopup();
        ASSERT_NE(vehicles, nullptr);
        for (int i = 0; i < vehicles->ListCount(); ++i)
            if (!VehicleFilter::IsAll(vehicles->RowText(i))) {
                vehicles->SetListIndex(i);
                break;
            }
        testing_support::settle();
    }

    // Shows the page with a record picked and calls `look` once for each view of it, with words
    // that name the view; the page is left on its first views.
    void eachView(int page, const std::function<void(PageContainer*, const std::string&)>& look)
    {
        w->SetPage(page);
        testing_support::settle();
        PageContainer* p = w->Page(page);
        // A record on show, as a user who picks one from a list sees it.
        for (platform::ListBox* list : p->findChildren<platform::ListBox*>())
            if (list->isVisible() && list->ListCount() > 0 && list->ListIndex() < 0)
                list->SetListIndex(0);
        testing_support::settle();
        const std::string name = Pages::Info(page).caption;
        std::set<QObject*> walked;
        walk(p, name, walked, look);
        // A view a button opens and another closes.
        for (const Mode& m : kModes) {
            if (m.page != page)
                continue;
            auto* open = p->findChild<QAbstractButton*>(QString::fromLatin1(m.open));
            auto* close = p->findChild<QAbstractButton*>(QString::fromLatin1(m.close));
            ASSERT_TRUE(open && close) << m.open;
            open->click();
            testing_support::settle();
            look(p, name + " " + open->text().toStdString());
            close->click();
            testing_support::settle();
        }
    }

    MainWindow* w = nullptr;

private:
    struct Mode {
        int page;
        const char* open;
        const char* close;
    };
    static constexpr Mode kModes[] = {
        {Pages::TripLog, "pbTripTotSel1", "pbTripTotSel"},   // the Line Select Calculation
    };

    // The switches of views on show: tab panels, a tab bar of their own and
    // the exclusive groups of push buttons that choose a panel.
    static QList<QObject*> switches(PageContainer* p)
    {
        QList<QObject*> out;
        for (QTabWidget* tabs : p->findChildren<QTabWidget*>())
            if (tabs->isVisible())
                out << tabs;
        for (QTabBar* bar : p->findChildren<QTabBar*>())
            if (bar->isVisible() && !qobject_cast<QTabWidget*>(bar->parentWidget()))
                out << bar;
        for (QButtonGroup* group : p->findChildren<QButtonGroup*>()) {
            const auto buttons = group->buttons();
            if (group->parent()->objectName() == QLatin1String("SegmentedButton1") && !buttons.isEmpty()
                && buttons.first()->isVisible())
                out << group;
        }
        return out;
    }

    static int positions(QObject* s)
    {
        if (auto* tabs = qobject_cast<QTabWidget*>(s))
            return tabs->count();
        if (auto* bar = qobject_cast<QTabBar*>(s))
            return bar->count();
        return int(qobject_cast<QButtonGroup*>(s)->buttons().size());
    }

    static std::string choose(QObject* s, int i)
    {
        if (auto* tabs = qobject_cast<QTabWidget*>(s)) {
            tabs->setCurrentIndex(i);
            return " tab " + tabs->tabText(i).toStdString();
        }
        if (auto* bar = qobject_cast<QTabBar*>(s)) {
            bar->setCurrentIndex(i);
            return " tab " + bar->tabText(i).toStdString();
        }
        QAbstractButton* b = qobject_cast<QButtonGroup*>(s)->buttons().at(i);
        b->click();
        return " segment " + b->text().toStdString();
    }

    void walk(PageContainer* p, const std::string& name, std::set<QObject*>& walked,
              const std::function<void(PageContainer*, const std::string&)>& look)
    {
        look(p, name);
        for (QObject* s : switches(p)) {
            if (walked.count(s))
                continue;
            walked.insert(s);
            for (int i = 1; i < positions(s); ++i) {
                const std::string view = name + choose(s, i);
                testing_support::settle();
                walk(p, view, walked, look);
            }
            choose(s, 0);
            testing_support::settle();
        }
    }
};
