#include "ScannedDocumentsSupport.h"
#include "StatementFault.h"

#include "pages/service/SOFindWin.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ScannedDocumentField.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

using namespace service_test;

class SOFindWinTest : public ScannedDocumentsFixture {
protected:
    void TearDown() override
    {
        if (SOFindWin* w = SOFindWin::existing())
            delete w;
        ScannedDocumentsFixture::TearDown();
    }

    // Opens the window as the field's menu does.
    SOFindWin& find()
    {
        page->ReferenceDocumentsField->ContextualMenuAction(QStringLiteral("Find Service Records with Ref. No."));
        SOFindWin* w = SOFindWin::existing();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    static QStringList menuOf(const SOFindWin& w)
    {
        QStringList rows;
        for (int i = 0; i < w.pmSOMenu->ListCount(); ++i)
            rows << w.pmSOMenu->RowText(i);
        return rows;
    }

    static void doubleClick(SOFindWin& w, int row)
    {
        w.lbSOFind->SetListIndex(row);
        emit w.lbSOFind->doubleClick();
    }
};

TEST_F(SOFindWinTest, ThePopupListsEachReferenceOnceLastFirst)
{
    service(1, QStringLiteral("Awning"), QStringLiteral("1/1/2020"), QStringLiteral("B-7"));
    service(2, QStringLiteral("Awning"), QStringLiteral("1/1/2020"), QStringLiteral("A-1"));
    service(3, QStringLiteral("Awning"), QStringLiteral("1/1/2020"), QStringLiteral("B-7"));
    service(4, QStringLiteral("Awning"), QStringLiteral("1/1/2020"), QStringLiteral(""));
    service(5, QStringLiteral("Awning"), QStringLiteral("1/1/2020"), std::nullopt);
    service(6, QStringLiteral("Awning"), QStringLiteral("1/1/2020"), QStringLiteral("  "));
    openServicePage();
    SOFindWin& w = find();
    EXPECT_TRUE(w.isVisible());
    // A reference of blanks is a reference: it sorts first, so it is listed last.
    EXPECT_EQ(menuOf(w), (QStringList{"B-7", "A-1", "  "}));
    EXPECT_EQ(w.pmSOMenu->Text(), "B-7");

    // Letter case does not make a second reference.
    service(7, QStringLiteral("Roof"), QStringLiteral("1/1/2020"), QStringLiteral("inv-1"));
    service(8, QStringLiteral("Roof"), QStringLiteral("1/1/2020"), QStringLiteral("INV-1"));
    w.First();
    ASSERT_EQ(menuOf(w).size(), 4);
    EXPECT_EQ(menuOf(w)[0].compare("inv-1", Qt::CaseInsensitive), 0);
    EXPECT_EQ(menuOf(w).mid(1), (QStringList{"B-7", "A-1", "  "}));
}

TEST_F(SOFindWinTest, NoReferenceAtAllIsSaidAndSearchFindsNothing)
{
    service(1, QStringLiteral("Awning"), QStringLiteral("1/1/2020"), QStringLiteral(""));
    service(2, QStringLiteral("Awning"), QStringLiteral("1/1/2020"), std::nullopt);
    openServicePage();
    dialogs.expect(SOFindWin::NoReferencesText());
    SOFindWin& w = find();
    EXPECT_TRUE(w.isVisible());   // the message shows over the open window
    EXPECT_EQ(w.pmSOMenu->ListCount(), 0);
    w.pbFind->click();
    EXPECT_EQ(w.lbSOFind->ListCount(), 0);
}

TEST_F(SOFindWinTest, SearchListsTheExactReferenceOldestFirst)
{
    service(1, QStringLiteral(" Awning "), QStringLiteral("11/5/2022"), QStringLiteral("inv-1"));
    service(2, QStringLiteral("Roof"), QStringLiteral(" 2/3/2021 "), QStringLiteral("inv-1"));
    service(3, QStringLiteral("Pump"), QStringLiteral(""), QStringLiteral("inv-1"));
    service(4, QStringLiteral("Step"), QStringLiteral("1/1/2020"), QStringLiteral("INV-1"));
    service(5, QStringLiteral("Sink"), QStringLiteral("1/1/2020"), QStringLiteral("other"));
    openServicePage();
    SOFindWin& w = find();

    w.FindThem(QStringLiteral("inv-1"));
    const QList<QStringList> expected{{"Pump", "", "3", ""}, {"Roof", "2/3/2021", "2", ""}, {"Awning", "11/5/2022", "1", ""}};
    EXPECT_EQ(rowsOf(*w.lbSOFind), expected);
    EXPECT_EQ(w.lbSOFind->ListIndex(), -1);
    // Again: the same rows, not twice as many.
    w.FindThem(QStringLiteral("inv-1"));
    EXPECT_EQ(rowsOf(*w.lbSOFind), expected);

    // The Search button takes the pop-up's choice.
    const int upper = menuOf(w).indexOf(QStringLiteral("other"));
    ASSERT_GE(upper, 0);
    w.pmSOMenu->SetListIndex(upper);
    w.pbFind->click();
    EXPECT_EQ(rowsOf(*w.lbSOFind), (QList<QStringList>{{"Sink", "1/1/2020", "5", ""}}));

    // A name with quotes is bound, not spliced into the SQL.
    w.FindThem(QStringLiteral("x' OR '1'='1"));
    EXPECT_EQ(w.lbSOFind->ListCount(), 0);

    // A completion that reads as no date is listed empty, after the dates.
    service(6, QStringLiteral("Lamp"), QStringLiteral("soon"), QStringLiteral("inv-2"));
    service(7, QStringLiteral("Hose"), QStringLiteral("3/4/2023"), QStringLiteral("inv-2"));
    w.FindThem(QStringLiteral("inv-2"));
    EXPECT_EQ(rowsOf(*w.lbSOFind), (QList<QStringList>{{"Hose", "3/4/2023", "7", ""}, {"Lamp", "", "6", ""}}));

    // With the database closed the list stays as it is.
    w.FindThem(QStringLiteral("inv-1"));
    GlobalModule::MainDBOpen = false;
    w.FindThem(QStringLiteral("other"));
    EXPECT_EQ(w.lbSOFind->ListCount(), 3);
}

TEST_F(SOFindWinTest, ADoubleClickShowsTheRecordOnTheServicePage)
{
    service(1, QStringLiteral("Awning"), QStringLiteral("11/5/2022"), QStringLiteral("inv-1"));
    service(2, QStringLiteral("Roof"), QStringLiteral("2/3/2021"), QStringLiteral("inv-1"), QStringLiteral("Open"));
    ServiceContainerControl& p = openServicePage();
    host.shown = Pages::Components;
    SOFindWin& w = find();
    w.FindThem(QStringLiteral("inv-1"));
    ASSERT_EQ(columnOf(*w.lbSOFind, 2), (QStringList{"2", "1"}));

    doubleClick(w, 1);
    EXPECT_EQ(p.FldServID->text(), "1");
    EXPECT_EQ(host.shown, Pages::Service);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.lbSOFind->ListCount(), 2);
    EXPECT_EQ(w.lbSOFind->ListIndex(), 1);

    // Hidden by the page's filter: the record is not found and the page's
    // choice stays.
    GlobalModule::ServiceStatus = QStringLiteral("Closed");
    p.ServicePopLB();
    p.ServiceListbox->SetListIndex(0);
    dialogs.expect(SOFindWin::NotFoundText());
    doubleClick(w, 0);
    EXPECT_EQ(p.FldServID->text(), "1");
    EXPECT_TRUE(w.isVisible());

    // An empty Service list: the page comes forward, then the message.
    GlobalModule::ServiceStatus = QStringLiteral("Hold");
    p.ServicePopLB();
    ASSERT_EQ(p.ServiceListbox->ListCount(), 0);
    host.shown = Pages::Components;
    dialogs.expect(SOFindWin::NotFoundText());
    doubleClick(w, 0);
    EXPECT_EQ(host.shown, Pages::Service);

    // Below the last row: nothing.
    doubleClick(w, -1);
}

// The list is not read again: a listed service edited since, or deleted
// and its id taken by a service added after it, opens only while it still
// carries the reference searched for, as a new search would list it.
TEST_F(SOFindWinTest, ADoubleClickOpensTheListedIdOnlyWhileItCarriesTheReference)
{
    struct Case {
        const char* what;
        bool replaced;   // deleted and stored again under its id, else edited
        QString component, date, docref;
        bool opens;
    };
    const QList<Case> cases{
        {"still the listed service", false, "Roof", "2/3/2021", "inv-1", true},
        {"its component edited", false, "Pump", "2/3/2021", "inv-1", true},
        {"its completion edited", false, "Roof", "4/4/2024", "inv-1", true},
        {"its reference edited", false, "Roof", "2/3/2021", "inv-9", false},
        {"its reference in other letter case", false, "Roof", "2/3/2021", "INV-1", false},
        {"another service with the reference", true, "Pump", "4/4/2024", "inv-1", true},
        {"another service, another reference", true, "Roof", "2/3/2021", "inv-9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM t_service"));
        service(1, QStringLiteral("Awning"), QStringLiteral("11/5/2022"), QStringLiteral("inv-1"));
        service(2, QStringLiteral("Roof"), QStringLiteral("2/3/2021"), QStringLiteral("inv-1"));
        ServiceContainerControl& p = openServicePage();
        SOFindWin& w = find();
        w.FindThem(QStringLiteral("inv-1"));
        ASSERT_EQ(columnOf(*w.lbSOFind, 2), (QStringList{"2", "1"}));

        if (c.replaced) {
            Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM t_service WHERE id = 2"));
            service(2, c.component, c.date, c.docref);
        } else {
            Data::MainDB->sqlExecute(QStringLiteral("UPDATE t_service SET component = '%1', serv_comp_date = '%2', "
                                                    "docref = '%3' WHERE id = 2")
                                         .arg(c.component, c.date, c.docref));
        }
        p.ServicePopLB();
        p.ServiceListbox->SetListIndex(-1);
        const QString before = p.FldServID->text();
        if (!c.opens)
            dialogs.expect(SOFindWin::NotFoundText());
        doubleClick(w, 0);
        EXPECT_EQ(p.FldServID->text(), c.opens ? QStringLiteral("2") : before);
        EXPECT_EQ(w.lbSOFind->ListCount(), 2);
        w.close();
        testing_support::settle();
    }

    // The check cannot be read: the error is shown and nothing is opened.
    ServiceContainerControl& p = openServicePage();
    SOFindWin& w = find();
    w.FindThem(QStringLiteral("inv-1"));
    ASSERT_EQ(w.lbSOFind->ListCount(), 1);
    p.ServiceListbox->SetListIndex(-1);
    const QString before = p.FldServID->text();
    testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id FROM t_service WHERE id");
    dialogs.expect(QStringLiteral("SOFindWin.lbSOFind_DoubleClick"));
    doubleClick(w, 0);
    EXPECT_EQ(fault.started(), 1);
    EXPECT_EQ(p.FldServID->text(), before);
}

TEST_F(SOFindWinTest, CancelClosesTheWindowAndAReopenedOneStartsEmpty)
{
    service(1, QStringLiteral("Awning"), QStringLiteral("11/5/2022"), QStringLiteral("inv-1"));
    openServicePage();
    SOFindWin* w = &find();
    w->pbFind->click();
    ASSERT_EQ(w->lbSOFind->ListCount(), 1);

    // Opened again while open: the same window, list kept, pop-up refilled.
    service(2, QStringLiteral("Roof"), QStringLiteral("2/3/2021"), QStringLiteral("zz-9"));
    EXPECT_EQ(&find(), w);
    EXPECT_EQ(w->lbSOFind->ListCount(), 1);
    EXPECT_EQ(menuOf(*w), (QStringList{"zz-9", "inv-1"}));

    QPointer<SOFindWin> gone = w;
    w->pbCancel->click();
    testing_support::settle();
    EXPECT_TRUE(gone.isNull());
    SOFindWin& fresh = find();
    EXPECT_EQ(fresh.lbSOFind->ListCount(), 0);
    EXPECT_EQ(menuOf(fresh), (QStringList{"zz-9", "inv-1"}));
}

// The window goes just right of the main window when the screen has room
// for it by more than 100 points, and stays whole on the screen where the
// room left there is narrower than the window.
TEST_F(SOFindWinTest, TheWindowOpensBesideTheMainWindowWhenThereIsRoom)
{
    service(1, QStringLiteral("Awning"), QStringLiteral("11/5/2022"), QStringLiteral("inv-1"));
    openServicePage();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int available = area.width();
    // Against the screen's right edge: the window with its frame ends there.
    constexpr int kAtEdge = -1;
    struct Case {
        qint64 left, width;
        int x;
    };
    for (const Case c : {Case{20, available - 20 - 101, kAtEdge}, Case{20, available - 20 - 100, 5},
                         Case{40, 300, 340}, Case{20, available - 20 - 420, available - 420}}) {
        SOFindWin* w = SOFindWin::instance();
        w->move(5, 7);
        GlobalModule::PrefWindowLeft = c.left;
        GlobalModule::PrefWindowWidth = c.width;
        find();
        const QRect frame = w->frameGeometry();
        EXPECT_EQ(frame.x(), c.x == kAtEdge ? area.right() + 1 - frame.width() : c.x) << c.left << " " << c.width;
        EXPECT_EQ(frame.y(), 7);
        EXPECT_TRUE(area.contains(frame)) << c.left << " " << c.width;
        w->close();
        testing_support::settle();
    }
}

TEST_F(SOFindWinTest, TheWindowAsLaidOut)
{
    openServicePage();
    dialogs.expect(SOFindWin::NoReferencesText());
    SOFindWin& w = find();
    EXPECT_EQ(w.windowTitle(), "Find Service Reference");
    EXPECT_EQ(w.size(), QSize(407, 513));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(w.Label1->text(), "Select Document Reference Key");
    EXPECT_EQ(w.pmSOMenu->geometry(), QRect(20, 32, 221, 20));
    EXPECT_EQ(w.pbCancel->text(), "Cancel");
    EXPECT_EQ(w.pbFind->text(), "Search");
    EXPECT_EQ(w.pbFind->geometry(), QRect(161, 68, 80, 20));
    EXPECT_EQ(w.Label2->text(), "Found Service Records.\nDouble Click to an item to go to that Service Record.");
    EXPECT_EQ(w.lbSOFind->geometry(), QRect(20, 168, 367, 325));
    EXPECT_EQ(w.lbSOFind->ColumnCount(), 4);
    EXPECT_FALSE(w.lbSOFind->HasHeading());
    EXPECT_FALSE(w.pbFind->isDefault() || w.pbFind->autoDefault() || w.pbCancel->isDefault()
                 || w.pbCancel->autoDefault());
    for (QWidget* c : {static_cast<QWidget*>(w.pmSOMenu), static_cast<QWidget*>(w.lbSOFind),
                       static_cast<QWidget*>(w.pbFind), static_cast<QWidget*>(w.pbCancel)})
        EXPECT_FALSE(c->accessibleName().isEmpty() && c->property("text").toString().isEmpty())
            << c->objectName().toStdString();
    // Tab order: Cancel, Search, the list, the pop-up.
    const auto nextStop = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (next != from && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    };
    EXPECT_EQ(nextStop(w.pbCancel), w.pbFind);
    EXPECT_EQ(nextStop(w.pbFind), w.lbSOFind);
    EXPECT_EQ(nextStop(w.lbSOFind), w.pmSOMenu);
}

} // namespace
