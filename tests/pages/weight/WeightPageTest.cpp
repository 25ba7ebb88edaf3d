// The Weight page driven as a user drives it: new weighings of both kinds
// typed in, saved, shown again and deleted, with the figures the panels show
// and the rows the file holds.

#include "PageFixture.h"
#include "StatementFault.h"
#include "UserInput.h"

#include "data/Data.h"
#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "pages/PageTable.h"
#include "pages/weight/WeightCalc.h"
#include "pages/weight/WeightContainerControl.h"
#include "pages/weight/WeightFilterContainerControl.h"
#include "pages/weight/WeightListContainerControl.h"
#include "pages/weight/WeightPanel.h"
#include "pages/weight/ccFYR.h"
#include "shared/CalendarWindow.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <functional>

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>

namespace {

using platform::Button;
using testing_support::PageFixture;
using testing_support::retype;

// A tab's table, type mark and its front curb weight field.
struct FrontCurbField {
    const char* table;
    const char* type;
    const char* figure;   // the column
    const char* panel;
    const char* field;
};
constexpr FrontCurbField kMotorhomeFrontCurb{"weight_mh", "MH", "MH_tfMHfrontcurb", "ccMH1", "tfMHfrontcurb"};
constexpr FrontCurbField kTrailerFrontCurb{"weight_tt", "TT", "trk_tfTrkfrontcurb", "ccTrk1", "tfTrkfrontcurb"};

class WeightPageTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        GlobalModule::VehicleList = {QStringLiteral("Bounder"), QStringLiteral("F-250"), QStringLiteral("Jeep")};
        GlobalModule::VendorList = {QStringLiteral("CAT Scale"), QStringLiteral("Flying J")};
    }

    std::unique_ptr<WeightContainerControl> open() { return openPage<WeightContainerControl>(Pages::Weight); }

    static QLineEdit* f(WeightContainerControl& p, const char* panel, const char* control)
    {
        QLineEdit* field = p.Field(QLatin1String(panel), QLatin1String(control));
        EXPECT_NE(field, nullptr) << panel << "." << control;
        return field;
    }
    static QString text(WeightContainerControl& p, const char* panel, const char* control)
    {
        return f(p, panel, control)->text();
    }
    static QColor colour(WeightContainerControl& p, const char* panel, const char* control)
    {
        return f(p, panel, control)->palette().color(QPalette::Text);
    }
    static void typeIn(WeightContainerControl& p, const char* panel, const char* control, const QString& value)
    {
        QLineEdit* field = f(p, panel, control);
        field->setFocus();
        retype(field, value);
    }
    static void key(WeightFilterContainerControl* bar, const QString& vehicle, const QString& towed,
                    const QString& vendor, const QString& date)
    {
        auto pick = [](platform::PopupMenu* m, const QString& name) {
            for (int i = 0; i < m->ListCount(); ++i)
                if (m->RowText(i) == name)
                    m->SetListIndex(i);
        };
        pick(bar->pumVehicle, vehicle);
        pick(bar->pumTowVeh, towed);
        pick(bar->pumVendor, vendor);
        bar->tfDate->setFocus();
        retype(bar->tfDate, date);
    }
    // Selects the list row of that date and type and shows it.
    static void show(WeightContainerControl& p, const QString& date, const QString& type)
    {
        platform::ListBox* list = p.ccWtList1->lbWtList;
        for (int r = 0; r < list->ListCount(); ++r)
            if (list->Cell(r, 2) == date && list->Cell(r, 4) == type)
                list->SetListIndex(r);
        p.ccWtList1->pbNewSel->click();
    }
    QString stored(const QString& column, const QString& table, const QString& date)
    {
        return scalar("SELECT " + column + " FROM " + table + " WHERE date = '" + date + "'").toString();
    }

    // The page opened afresh over a file holding, as asked, the motorhome
    // weighing of the Bounder on 1/1/2020 and the trailer weighing of the
    // F-250 on 3/1/2020, and nothing else.
    std::unique_ptr<WeightContainerControl> reopenWith(bool motorhome, bool trailer)
    {
        exec("DELETE FROM weight_mh");
        exec("DELETE FROM weight_tt");
        if (motorhome)
            exec("INSERT INTO weight_mh (vehicle, tow_vehicle, date, vendor) "
                 "VALUES ('Bounder', 'Jeep', '1/1/2020', 'CAT Scale')");
        if (trailer)
            exec("INSERT INTO weight_tt (vehicle, tow_vehicle, date, vendor) "
                 "VALUES ('F-250', 'Jeep', '3/1/2020', 'CAT Scale')");
        GlobalModule::gStartDone = false;
        return open();
    }

    // A motorhome weighing typed in and saved through the page.
    void enterMotorhome(WeightContainerControl& p, const QString& date)
    {
        p.ccWtList1->pbNewMHWt->click();
        key(p.ccPuMBar1, "Bounder", "Jeep", "CAT Scale", date);
        typeIn(p, "ccMH1", "tfMHfrontcurb", "5000");
        typeIn(p, "ccMH1", "tfMHfrontstreet", "5200");
        typeIn(p, "ccMH1", "tfMHFrontGAWR", "10000");
        typeIn(p, "ccTowVeh1", "tfTowfrontcurb", "1500");
        typeIn(p, "ccTowVeh1", "tfTowfrontstreet", "1600");
        typeIn(p, "ccFYR1", "tfPas", "2");
    }
};

TEST_F(WeightPageTest, OpensOnTheListWithTheKeyBarsLocked)
{
    exec("INSERT INTO weight_tt (vehicle, tow_vehicle, date) VALUES ('F-250', 'Airstream', '6/15/2020')");
    exec("INSERT INTO weight_mh (vehicle, tow_vehicle, date) VALUES ('Bounder', 'Jeep', '3/1/2019')");
    auto page = open();
    EXPECT_EQ(page->WeightPanel->currentIndex(), 0);
    EXPECT_EQ(page->WeightPanel->tabText(3), "Content Calaulator");
    platform::ListBox* list = page->ccWtList1->lbWtList;
    ASSERT_EQ(list->ListCount(), 2);
    EXPECT_EQ(list->Cell(0, 4), "MH");
    EXPECT_EQ(list->Cell(1, 3), "03675024000.0");
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(GlobalModule::NumOfWeighRecords, 2);
    for (WeightFilterContainerControl* bar : {page->ccPuMBar1, page->ccPumBar2}) {
        EXPECT_EQ(bar->pumVehicle->ListCount(), 3);
        EXPECT_EQ(bar->pumTowVeh->RowText(2), "Jeep");
        EXPECT_EQ(bar->pumVendor->ListCount(), 2);
        EXPECT_EQ(bar->pumVehicle->ListIndex(), -1);
        for (QWidget* w : {static_cast<QWidget*>(bar->pumVehicle), static_cast<QWidget*>(bar->pumTowVeh),
                           static_cast<QWidget*>(bar->pumVendor), static_cast<QWidget*>(bar->tfDate)})
            EXPECT_FALSE(w->isEnabled());
    }
    EXPECT_TRUE(page->ccFYR1->rbFuel[0]->isChecked());
    EXPECT_EQ(page->pbDelMH->text(), "Delete");
    EXPECT_EQ(f(*page, "ccMH1", "tfMHfrontcurb")->palette().color(QPalette::Base), QColor(0x66, 0xFF, 0x66));
    EXPECT_EQ(f(*page, "ccTTWT1", "tfTkGVWRa")->palette().color(QPalette::Base), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(f(*page, "ccTT1", "tfTTB")->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(f(*page, "ccTTInfo1", "tfHvrDif")->palette().color(QPalette::Base), QColor(0x66, 0xFF, 0xFF));
    EXPECT_FALSE(f(*page, "ccMH1", "tfMHGVWR")->isEnabled());
    // Disabled, it shows its figure dimmed on its fill; the definitions are
    // dimmed text on white.
    EXPECT_NE(f(*page, "ccMH1", "tfMHGVWR")->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
    auto* definitions = page->ccDefi1->findChild<QPlainTextEdit*>(QStringLiteral("TextArea1"));
    ASSERT_NE(definitions, nullptr);
    EXPECT_FALSE(definitions->isEnabled());
    EXPECT_EQ(definitions->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(page->ccTTWT1->Label(QStringLiteral("Label9"))->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(f(*page, "ccMH1", "tfMHA")->isReadOnly());
    // Every field has a name a screen reader can say.
    QSet<QWidget*> named;
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->buddy())
            named << label->buddy();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if ((qobject_cast<QLineEdit*>(w) && !qobject_cast<QLineEdit*>(w)->parentWidget()->inherits("QComboBox"))
            || qobject_cast<platform::PopupMenu*>(w)) {
            EXPECT_TRUE(!w->accessibleName().isEmpty() || named.contains(w)) << w->objectName().toStdString();
        }
    }
}

TEST_F(WeightPageTest, KeyBarCaptionsAndPopUpsStandWhereLaidOut)
{
    auto page = open();
    struct Case {
        const char* label;
        QRect frame;   // laid out; a wider text grows it to the left
    };
    const Case cases[] = {{"Label1", QRect(844, 10, 31, 20)},
                          {"Label2", QRect(588, 7, 34, 20)},
                          {"Label4", QRect(308, 10, 80, 16)},
                          {"Label3", QRect(20, 4, 56, 20)}};
    for (WeightFilterContainerControl* bar : {page->ccPuMBar1, page->ccPumBar2}) {
        for (const Case& c : cases) {
            auto* label = bar->findChild<QLabel*>(QLatin1String(c.label));
            ASSERT_NE(label, nullptr) << c.label;
            EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << c.label;
            EXPECT_EQ(label->geometry().right(), c.frame.right()) << c.label;
            EXPECT_EQ(label->y(), c.frame.top()) << c.label;
            EXPECT_EQ(label->height(), c.frame.height()) << c.label;
            EXPECT_EQ(label->width(), std::max(c.frame.width(), label->sizeHint().width())) << c.label;
        }
        for (platform::PopupMenu* menu : {bar->pumVehicle, bar->pumTowVeh, bar->pumVendor}) {
            EXPECT_EQ(menu->height(), 20) << menu->objectName().toStdString();
            EXPECT_EQ(menu->font().pixelSize(), 14) << menu->objectName().toStdString();
        }
        EXPECT_EQ(bar->pumVehicle->geometry(), QRect(88, 4, 200, 20));
        EXPECT_EQ(bar->pumTowVeh->geometry(), QRect(393, 4, 172, 20));
        EXPECT_EQ(bar->pumVendor->geometry(), QRect(634, 4, 173, 20));
    }
}

TEST_F(WeightPageTest, BothTabsButtonsEndLevelTheTrailerTabsTwoPointsLower)
{
    auto page = open();
    for (QPushButton* b : {page->pbDelMH, page->pbSaveMH, page->pbDelTT, page->pbSaveTT})
        EXPECT_EQ(b->width(), 80) << b->objectName().toStdString();
    EXPECT_EQ(page->pbSaveMH->height(), 22);
    EXPECT_EQ(page->pbSaveTT->height(), 20);
    EXPECT_EQ(page->pbSaveTT->y(), page->pbSaveMH->y() + 2);
    EXPECT_EQ(page->pbDelTT->y(), page->pbSaveTT->y());
    EXPECT_EQ(page->pbDelTT->x(), page->pbDelMH->x());
}

// The list tab's three buttons stand one above the other at its bottom
// right, 20 high with 12 between them, whatever size the tab takes.
TEST_F(WeightPageTest, TheListTabsButtonsStackAtItsBottomRight)
{
    auto page = open();
    WeightListContainerControl* tab = page->ccWtList1;
    const struct {
        QPushButton* button;
        int top;   // laid out, in the tab's 1000 × 500
    } cases[] = {{tab->pbNewSel, 396}, {tab->pbNewMHWt, 428}, {tab->pbNewTTWt, 460}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        EXPECT_EQ(c.button->size(), QSize(268, 20));
        EXPECT_EQ(tab->width() - c.button->x(), 1000 - 712);
        EXPECT_EQ(tab->height() - c.button->y(), 500 - c.top);
    }
}

TEST_F(WeightPageTest, ContentCalculatorHeadingFuelGroupAndUnitBoxStandWhereLaidOut)
{
    auto page = open();
    ccFYR* c = page->ccFYR1;
    QLabel* heading = nullptr;
    for (QLabel* l : c->findChildren<QLabel*>(QStringLiteral("Label1")))
        if (l->text() == QStringLiteral("Content calculator"))
            heading = l;
    ASSERT_NE(heading, nullptr);
    const struct {
        QWidget* control;
        QRect at;   // in the panel's 429 × 263
    } cases[] = {
        {heading, {68, 8, 271, 20}},
        {c->gbFuel, {8, 125, 118, 82}},   // narrower: it ends before the fuel field
        {c->cbWt, {17, 223, 133, 20}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.control->objectName().toStdString());
        EXPECT_EQ(QRect(k.control->mapTo(c, QPoint(0, 0)), k.control->size()), k.at);
    }
    // The radio buttons keep their places in the panel with the group.
    EXPECT_EQ(c->rbFuel[0]->mapTo(c, QPoint(0, 0)), QPoint(15, 147));
    EXPECT_EQ(c->rbFuel[1]->mapTo(c, QPoint(0, 0)), QPoint(15, 172));
}

TEST_F(WeightPageTest, RatingPanelCaptionsEndBesideTheirFields)
{
    auto page = open();
    // Row captions end at x 99, just short of the ratings at 112; the
    // footnote keeps the platform's label size.
    struct Case {
        const char* label;
        int right;
        int top;
    };
    for (const Case& c : {Case{"Label11", 99, 26}, Case{"Label2", 99, 52}, Case{"Label13", 99, 80}}) {
        QLabel* label = page->ccTTWT1->Label(QLatin1String(c.label));
        ASSERT_NE(label, nullptr) << c.label;
        EXPECT_EQ(label->geometry().right(), c.right) << c.label;
        EXPECT_EQ(label->y(), c.top) << c.label;
    }
    QLabel* footnote = page->ccTTWT1->Label(QStringLiteral("Label1"));
    ASSERT_NE(footnote, nullptr);
    EXPECT_EQ(footnote->pos(), QPoint(12, 116));
    EXPECT_EQ(footnote->font().pointSizeF(), QLabel().font().pointSizeF());
    EXPECT_EQ(footnote->font().pixelSize(), QLabel().font().pixelSize());
    EXPECT_LE(footnote->geometry().bottom(), page->ccTTWT1->height() - 1);
}

// The combination panel's captions and signs start where they are laid out,
// the comparison's left of its box as the headings are above theirs.
TEST_F(WeightPageTest, CombinationPanelCaptionsStartAtTheirPlaces)
{
    auto page = open();
    struct Case {
        int index;
        int left;
        int top;
        bool sign = false;
    };
    for (const Case& c : {Case{5, 13, 5}, Case{2, 155, 5}, Case{4, 305, 5}, Case{1, 152, 60}, Case{0, 123, 5, true},
                          Case{3, 273, 5, true}}) {
        QLabel* label = page->ccGCWR1->Label(QStringLiteral("Label1"), c.index);
        ASSERT_NE(label, nullptr) << c.index;
        EXPECT_EQ(label->pos(), QPoint(c.left, c.top)) << label->text().toStdString();
        if (!c.sign) {
            EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << label->text().toStdString();
        }
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
}

TEST_F(WeightPageTest, TheAxlePanelsSignsStandInTheGapsBetweenTheirFields)
{
    auto page = open();
    struct Case {
        const char* label;
        int left;
        const char* before;   // the field the sign follows
        const char* after;    // the field it leads to
    };
    const Case cases[] = {
        {"Label2", 156, "frontcurb", "frontstreet"},
        {"Label1", 264, "frontstreet", "frontaxle"},
        {"Label10", 156, "Rearcurb", "Rearstreet"},
        {"Label7", 264, "Rearstreet", "Rearaxle"},
    };
    struct Total {
        const char* panel;
        const char* prefix;
        const char* field;   // the total the caption leads to
        int top;
    };
    for (const Total& t : {Total{"ccTrk1", "tfTrk", "tfTrkA", 114}, Total{"ccTT1", "tfTT", "tfTTB", 111}}) {
        auto* p = page->findChild<::WeightPanel*>(QLatin1String(t.panel));
        ASSERT_NE(p, nullptr) << t.panel;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.panel) + " " + c.label);
            QLabel* sign = p->Label(QLatin1String(c.label));
            ASSERT_NE(sign, nullptr);
            EXPECT_EQ(sign->x(), c.left);
            EXPECT_EQ(sign->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
            const QLineEdit* before = f(*page, t.panel, (std::string(t.prefix) + c.before).c_str());
            const QLineEdit* after = f(*page, t.panel, (std::string(t.prefix) + c.after).c_str());
            EXPECT_GT(sign->x(), before->geometry().right());
            EXPECT_LT(sign->geometry().right(), after->x());
        }
        // The total's caption starts where it is laid out, short of its box.
        SCOPED_TRACE(std::string(t.panel) + " Label4");
        QLabel* total = p->Label(QStringLiteral("Label4"));
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->pos(), QPoint(131, t.top));
        EXPECT_EQ(total->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        EXPECT_GE(total->width(), total->sizeHint().width());
        EXPECT_LT(total->geometry().right(), f(*page, t.panel, t.field)->x());
    }
}

// Each axle panel stands where it is laid out beside or below its partner on
// the same tab: the towed vehicle level with the motorhome, 637 points to its
// right; the trailer directly below the truck.
TEST_F(WeightPageTest, AxlePanelsStandAtTheirPlacesBesideTheirPartners)
{
    auto page = open();
    struct Case {
        ::WeightPanel* panel;
        ::WeightPanel* partner;
        QPoint offset;
        QSize size;
    };
    const Case cases[] = {
        {page->ccTowVeh1, page->ccMH1, QPoint(637, 0), QSize(360, 169)},
        {page->ccTT1, page->ccTrk1, QPoint(0, 139), QSize(639, 141)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel->objectName().toStdString());
        ASSERT_EQ(c.panel->parentWidget(), c.partner->parentWidget());
        EXPECT_EQ(c.panel->pos() - c.partner->pos(), c.offset);
        EXPECT_EQ(c.panel->size(), c.size);
    }
    // Each rectangle lies inside its panel, so all four of its edges show.
    for (::WeightPanel* p : {page->ccTrk1, page->ccTT1}) {
        SCOPED_TRACE(p->objectName().toStdString());
        const auto* frame = p->findChild<QFrame*>(QStringLiteral("Rectangle1"), Qt::FindDirectChildrenOnly);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->geometry(), p->rect());
    }
}

// The towed vehicle's headings start where they are laid out, left-aligned,
// and its signs stand in the gaps between the fields they join.
TEST_F(WeightPageTest, TowedVehicleCaptionsStandAtTheirPlaces)
{
    auto page = open();
    auto* p = page->findChild<::WeightPanel*>(QStringLiteral("ccTowVeh1"));
    ASSERT_NE(p, nullptr);
    struct Case {
        int index;
        int left;
        int top;
        const char* before;   // a sign's field on its left, or none for a heading
        const char* after;
    };
    const Case cases[] = {
        {1, 70, 48, nullptr, nullptr},   {8, 170, 48, nullptr, nullptr},
        {0, 268, 48, nullptr, nullptr},  {6, 143, 69, "tfTowfrontcurb", "tfTowfrontstreet"},
        {7, 249, 69, "tfTowfrontstreet", "tfTowfrontaxle"}, {2, 144, 97, "tfTowrearcurb", "tfTowrearstreet"},
        {3, 252, 97, "tfTowrearstreet", "tfTowrearaxle"},
    };
    for (const Case& c : cases) {
        QLabel* label = p->Label(QStringLiteral("Label1"), c.index);
        ASSERT_NE(label, nullptr) << c.index;
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(label->pos(), QPoint(c.left, c.top));
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        EXPECT_GE(label->width(), label->sizeHint().width());
        if (!c.before)
            continue;
        EXPECT_GT(label->x(), f(*page, "ccTowVeh1", c.before)->geometry().right());
        EXPECT_LT(label->geometry().right(), f(*page, "ccTowVeh1", c.after)->x());
    }
}

TEST_F(WeightPageTest, MotorhomeWeighingFromNewToDelete)
{
    auto page = open();
    enterMotorhome(*page, "6/15/2020");
    EXPECT_EQ(page->WeightPanel->currentIndex(), 1);
    EXPECT_EQ(page->pbDelMH->text(), "Cancel");
    // The figures follow the typing.
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontaxle"), "10200");
    EXPECT_EQ(text(*page, "ccMH1", "tfMHFrontGAWRDif"), "-200");
    EXPECT_EQ(colour(*page, "ccMH1", "tfMHFrontGAWRDif"), WeightCalc::kOverColour);
    EXPECT_EQ(text(*page, "ccMH1", "tfMHA"), "10200");
    EXPECT_EQ(text(*page, "ccMH1", "tfMHGVWR"), "10000");
    EXPECT_EQ(text(*page, "ccMH1", "tfNHTagraxle"), "0");
    EXPECT_EQ(colour(*page, "ccMH1", "tfMHTagGAWRDif"), WeightCalc::kUnderColour);
    EXPECT_EQ(text(*page, "ccGCWR1", "tfTotB"), "3100");
    EXPECT_EQ(text(*page, "ccGCWR1", "tfGCW"), "13300");
    EXPECT_EQ(page->ccFYR1->tfPasWt->text(), "308lb");
    // The motorhome calculation leaves the content calculator alone.
    EXPECT_EQ(page->ccFYR1->tfFuelWt->text(), "");

    page->pbSaveMH->click();
    EXPECT_EQ(page->WeightPanel->currentIndex(), 0);
    EXPECT_EQ(count("weight_mh"), 1);
    EXPECT_EQ(stored("MH_tfMHfrontcurb", "weight_mh", "6/15/2020"), "5000");
    EXPECT_EQ(stored("tow_vehicle", "weight_mh", "6/15/2020"), "Jeep");
    EXPECT_EQ(stored("FYR_tfPas", "weight_mh", "6/15/2020"), "2");
    EXPECT_EQ(stored("FYR_rbFuel", "weight_mh", "6/15/2020"), "1");
    EXPECT_EQ(page->ccWtList1->lbWtList->ListCount(), 1);
    EXPECT_EQ(page->ccWtList1->lbWtList->Cell(0, 1), "Jeep");
    EXPECT_EQ(page->pbDelMH->text(), "Delete");
    EXPECT_TRUE(page->pbSaveMH->isEnabled());
    EXPECT_FALSE(page->ccPuMBar1->pumVehicle->isEnabled());
    EXPECT_TRUE(page->ccPuMBar1->tfDate->isEnabled());

    // Shown again: key locked, every figure worked out again.
    page->ccWtList1->pbNewMHWt->click();   // a new weighing empties the tab first
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "");
    show(*page, "6/15/2020", "MH");
    EXPECT_EQ(page->WeightPanel->currentIndex(), 1);
    EXPECT_EQ(page->ccPuMBar1->pumVehicle->Text(), "Bounder");
    EXPECT_EQ(page->ccPuMBar1->pumVendor->Text(), "CAT Scale");
    EXPECT_EQ(page->ccPuMBar1->tfDate->text(), "6/15/2020");
    EXPECT_FALSE(page->ccPuMBar1->tfDate->isEnabled());
    EXPECT_EQ(text(*page, "ccMH1", "tfMHFrontGAWRDif"), "-200");
    EXPECT_EQ(text(*page, "ccGCWR1", "tfGCW"), "13300");
    EXPECT_EQ(page->ccFYR1->tfPasWt->text(), "308lb");

    dialogs.expect("Please confirm that you want to delete this record?", Button::Cancel);
    page->pbDelMH->click();
    EXPECT_EQ(count("weight_mh"), 1);
    dialogs.expect("Please confirm that you want to delete this record?");
    page->pbDelMH->click();
    EXPECT_EQ(count("weight_mh"), 0);
    EXPECT_EQ(page->ccWtList1->lbWtList->ListCount(), 0);
    EXPECT_EQ(page->WeightPanel->currentIndex(), 0);
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "");
    dialogs.verifyAllShown();
}

TEST_F(WeightPageTest, TruckAndTrailerFiguresSettleWithinOneEdit)
{
    auto page = open();
    page->ccWtList1->pbNewTTWt->click();
    EXPECT_EQ(page->WeightPanel->currentIndex(), 2);
    key(page->ccPumBar2, "F-250", "Jeep", "Flying J", "5/1/2024");
    typeIn(*page, "ccTrk1", "tfTrkfrontcurb", "1,600");
    typeIn(*page, "ccTrk1", "tfTrkfrontstreet", "1500");
    typeIn(*page, "ccTrk1", "tfTrkFrontGAWR", "3000");
    typeIn(*page, "ccTrk1", "tfTrkRearcurb", "2400");
    typeIn(*page, "ccTrk1", "tfTrkRearstreet", "2450");
    typeIn(*page, "ccTrk1", "tfTrkRearGAWR", "5200");
    EXPECT_EQ(text(*page, "ccTrk1", "tfTrkFrontGAWRDif"), "-100");
    EXPECT_EQ(colour(*page, "ccTrk1", "tfTrkFrontGAWRDif"), WeightCalc::kOverColour);
    EXPECT_EQ(text(*page, "ccTrk1", "tfTrkA"), "7950");
    EXPECT_EQ(text(*page, "ccTrk1", "tfTrkGVWRDif"), "250");
    EXPECT_EQ(colour(*page, "ccTrk1", "tfTrkGVWRDif"), WeightCalc::kUnderColour);

    // The worked rig: (A) 9000, B 8200, (C) 6500.
    typeIn(*page, "ccTrk1", "tfTrkRearcurb", "3450");
    typeIn(*page, "ccTrk1", "tfTrkRearstreet", "2450");
    ASSERT_EQ(text(*page, "ccTrk1", "tfTrkA"), "9000");
    typeIn(*page, "ccTT1", "tfTTRearcurb", "3250");
    typeIn(*page, "ccTT1", "tfTTRearstreet", "3250");
    typeIn(*page, "ccTTInfo1", "tfTrkOnly", "8200");
    typeIn(*page, "ccTTInfo1", "tfhvr", "1000");
    typeIn(*page, "ccTTInfo1", "tfttHTowR", "7000");
    typeIn(*page, "ccTTWT1", "tfTkGVWRa", "9500");
    typeIn(*page, "ccTTWT1", "tfTTGVWRa", "7000");
    typeIn(*page, "ccTTWT1", "tfGCWRa", "16000");
    const struct {
        const char* panel;
        const char* field;
        const char* before;
        const char* after;
    } figures[] = {
        {"ccTTInfo1", "tfAB", "9000", "9100"},      {"ccTTInfo1", "tfD", "800", "900"},
        {"ccTTInfo1", "tfCD", "7300", "7400"},      {"ccTTInfo1", "tfHvrDif", "200", "100"},
        {"ccTTInfo1", "tfTralHTowRDif", "-300", "-400"}, {"ccTTWT1", "tfTkGVWRw", "9000", "9100"},
        {"ccTTWT1", "tfTkGVWRDif", "500", "400"},   {"ccTTWT1", "tfTTGVWRw", "7300", "7400"},
        {"ccTTWT1", "tfTTGVWRDif", "-300", "-400"}, {"ccTTWT1", "tfGCWRw", "15500", "15600"},
        {"ccTTWT1", "tfGCWRDif", "500", "400"},
    };
    for (const auto& c : figures)
        EXPECT_EQ(text(*page, c.panel, c.field), c.before) << c.field;
    EXPECT_EQ(colour(*page, "ccTTWT1", "tfTTGVWRDif"), WeightCalc::kOverColour);
    EXPECT_EQ(colour(*page, "ccTTInfo1", "tfHvrDif"), WeightCalc::kUnderColour);
    // The trailer's own over/under box keeps its own figure beside the
    // rating panel's box of the same name.
    EXPECT_EQ(text(*page, "ccTT1", "tfTTGVWRDif"), "-6500");
    typeIn(*page, "ccTrk1", "tfTrkRearstreet", "2550");
    for (const auto& c : figures)
        EXPECT_EQ(text(*page, c.panel, c.field), c.after) << c.field;
    // A figure typed into a weight box does not stay.
    typeIn(*page, "ccTTWT1", "tfGCWRw", "1");
    EXPECT_EQ(text(*page, "ccTTWT1", "tfGCWRw"), "15600");

    page->pbSaveTT->click();
    EXPECT_EQ(count("weight_tt"), 1);
    // Typed with a thousands comma, stored as the number.
    EXPECT_EQ(stored("trk_tfTrkfrontcurb", "weight_tt", "5/1/2024"), "1600");
    EXPECT_EQ(stored("tTInfo_tfTrkOnly", "weight_tt", "5/1/2024"), "8200");
    EXPECT_EQ(stored("tTWt_tfGCWRa", "weight_tt", "5/1/2024"), "16000");

    // Reopened: the same settled figures from the stored inputs alone.
    page->ccWtList1->pbNewTTWt->click();
    EXPECT_EQ(text(*page, "ccTTInfo1", "tfD"), "0");
    show(*page, "5/1/2024", "TT");
    EXPECT_EQ(page->WeightPanel->currentIndex(), 2);
    for (const auto& c : figures)
        EXPECT_EQ(text(*page, c.panel, c.field), c.after) << c.field;
    EXPECT_FALSE(page->ccPumBar2->pumTowVeh->isEnabled());

    // Deleting it uses the trailer tab's own key, never the motorhome tab's.
    exec("INSERT INTO weight_mh (vehicle, date) VALUES ('F-250', '5/1/2024')");
    dialogs.expect("Please confirm that you want to delete this record?");
    page->pbDelTT->click();
    EXPECT_EQ(count("weight_tt"), 0);
    EXPECT_EQ(count("weight_mh"), 1);
    EXPECT_EQ(page->WeightPanel->currentIndex(), 0);
    EXPECT_EQ(page->ccWtList1->lbWtList->ListCount(), 0);
    EXPECT_EQ(text(*page, "ccTTInfo1", "tfTrkOnly"), "");
    dialogs.verifyAllShown();
}

TEST_F(WeightPageTest, AStoredKeyIsReplacedOnlyWhenTheUserSaysSo)
{
    auto page = open();
    enterMotorhome(*page, "6/15/2020");
    page->pbSaveMH->click();
    // A second weighing of the kind in the same run.
    enterMotorhome(*page, "6/16/2020");
    page->pbSaveMH->click();
    EXPECT_EQ(count("weight_mh"), 2);

    enterMotorhome(*page, "6/15/2020");
    typeIn(*page, "ccMH1", "tfMHfrontcurb", "04500");
    dialogs.expect("A weighing of this vehicle on this date is already stored. Replace it?", Button::Cancel);
    page->pbSaveMH->click();
    EXPECT_EQ(page->WeightPanel->currentIndex(), 1);
    EXPECT_EQ(page->pbDelMH->text(), "Cancel");
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "04500");
    EXPECT_EQ(stored("MH_tfMHfrontcurb", "weight_mh", "6/15/2020"), "5000");

    dialogs.expect("A weighing of this vehicle on this date is already stored. Replace it?");
    page->pbSaveMH->click();
    EXPECT_EQ(count("weight_mh"), 2);
    EXPECT_EQ(page->ccWtList1->lbWtList->ListCount(), 2);
    // The tab keeps what was typed until the weighing is shown again.
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "04500");
    // A leading zero is not kept by the integer column.
    show(*page, "6/15/2020", "MH");
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "4500");
    // Saving the weighing shown asks nothing.
    typeIn(*page, "ccMH1", "tfMHRearcurb", "7000");
    page->pbSaveMH->click();
    EXPECT_EQ(stored("MH_tfMHrearcurb", "weight_mh", "6/15/2020"), "7000");
    // One day written another way is another weighing.
    enterMotorhome(*page, "06/15/2020");
    page->pbSaveMH->click();
    EXPECT_EQ(count("weight_mh"), 3);
    dialogs.verifyAllShown();
}

TEST_F(WeightPageTest, TheWeighingTheTabShowsIsTheOneSavedAndDeleted)
{
    auto page = open();
    enterMotorhome(*page, "6/15/2020");
    page->pbSaveMH->click();
    // The date stays open after a save: another date stores another weighing.
    page->WeightPanel->setCurrentIndex(1);
    retype(page->ccPuMBar1->tfDate, "6/16/2020");
    page->pbSaveMH->click();
    EXPECT_EQ(count("weight_mh"), 2);
    platform::ListBox* list = page->ccWtList1->lbWtList;
    ASSERT_EQ(list->ListCount(), 2);
    EXPECT_EQ(list->Cell(0, 2), "6/15/2020");
    EXPECT_EQ(list->Cell(1, 2), "6/16/2020");
    EXPECT_EQ(list->ListIndex(), 0);

    // Delete takes the weighing the tab shows, not the selected row's.
    dialogs.expect("Please confirm that you want to delete this record?");
    page->pbDelMH->click();
    EXPECT_EQ(stored("date", "weight_mh", "6/15/2020"), "6/15/2020");
    EXPECT_EQ(stored("date", "weight_mh", "6/16/2020"), "");
    ASSERT_EQ(list->ListCount(), 1);
    EXPECT_EQ(list->Cell(0, 2), "6/15/2020");
    EXPECT_EQ(GlobalModule::NumOfWeighRecords, 1);

    // The date stays open after that delete: a date typed into it names the
    // next weighing to delete, stored or not.
    ASSERT_TRUE(page->ccPuMBar1->tfDate->isEnabled());
    page->WeightPanel->setCurrentIndex(1);
    retype(page->ccPuMBar1->tfDate, "7/1/2020");
    dialogs.expect("Please confirm that you want to delete this record?");
    dialogs.expect("Error weight_MH record=WeightContainerControl.DeleteRecord");
    page->pbDelMH->click();
    EXPECT_EQ(count("weight_mh"), 1);
    EXPECT_EQ(page->WeightPanel->currentIndex(), 1);
    EXPECT_EQ(page->ccPuMBar1->tfDate->text(), "7/1/2020");
    exec("INSERT INTO weight_mh (vehicle, tow_vehicle, date) VALUES ('Bounder', 'Jeep', '8/1/2020')");
    retype(page->ccPuMBar1->tfDate, "6/15/2020");
    dialogs.expect("Please confirm that you want to delete this record?");
    page->pbDelMH->click();
    EXPECT_EQ(stored("date", "weight_mh", "6/15/2020"), "");
    ASSERT_EQ(list->ListCount(), 1);
    EXPECT_EQ(list->Cell(0, 2), "8/1/2020");
    EXPECT_EQ(GlobalModule::NumOfWeighRecords, 1);
    EXPECT_EQ(page->WeightPanel->currentIndex(), 0);
    EXPECT_EQ(page->ccPuMBar1->tfDate->text(), "");
    EXPECT_EQ(page->pbDelMH->text(), "Delete");

    // A new weighing of the other kind leaves this tab empty and locked.
    page->ccWtList1->pbNewMHWt->click();
    typeIn(*page, "ccMH1", "tfMHfrontcurb", "5000");
    page->ccWtList1->pbNewTTWt->click();
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "");
    EXPECT_EQ(page->pbDelMH->text(), "Delete");
    EXPECT_FALSE(page->ccPuMBar1->pumVehicle->isEnabled());
    EXPECT_FALSE(page->ccPuMBar1->tfDate->isEnabled());
    EXPECT_TRUE(page->ccPumBar2->tfDate->isEnabled());
    dialogs.verifyAllShown();
}

TEST_F(WeightPageTest, KeyChecksCancelAndAnEmptyDelete)
{
    auto page = open();
    // Delete right after start: no vehicle, no date, nothing happens.
    page->WeightPanel->setCurrentIndex(2);
    page->pbDelTT->click();
    dialogs.verifyAllShown();

    page->ccWtList1->pbNewTTWt->click();
    dialogs.expect("Vehicle not selected. Please correct.");
    page->pbSaveTT->click();
    key(page->ccPumBar2, "F-250", "", "", "");
    dialogs.expect("Vendor not selected. Please correct.");
    page->pbSaveTT->click();
    key(page->ccPumBar2, "F-250", "", "Flying J", "");
    dialogs.expect("Date missing. Please correct.");
    page->pbSaveTT->click();
    EXPECT_EQ(count("weight_tt"), 0);
    EXPECT_EQ(page->pbDelTT->text(), "Cancel");

    typeIn(*page, "ccTrk1", "tfTrkfrontcurb", "3000");
    typeIn(*page, "ccFYR1", "tfFuel", "10");
    page->pbDelTT->click();   // Cancel empties the tab and the contents
    EXPECT_EQ(text(*page, "ccTrk1", "tfTrkfrontcurb"), "");
    EXPECT_EQ(text(*page, "ccTrk1", "tfTrkfrontaxle"), "0");
    EXPECT_EQ(page->ccFYR1->tfFuel->text(), "");
    EXPECT_EQ(page->pbDelTT->text(), "Cancel");
    EXPECT_EQ(page->WeightPanel->currentIndex(), 2);
    dialogs.verifyAllShown();
}

// A stored weighing whose vehicle or vendor its locked key bar cannot choose
// (a renamed vehicle, a deleted vendor, none stored) is saved again under
// its stored names, and deleted; a date left empty is still refused.
TEST_F(WeightPageTest, AStoredWeighingIsSavedWithTheNamesItsKeyBarCannotChoose)
{
    const struct {
        const char* vehicle;
        const char* towed;
        const char* vendor;
    } cases[] = {
        {"Old Bounder", "Jeep", "CAT Scale"},
        {"Bounder", "Old Jeep", "Gone Scale"},
        {"Bounder", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vehicle) + "/" + c.towed + "/" + c.vendor);
        exec("DELETE FROM weight_mh");
        exec(QStringLiteral("INSERT INTO weight_mh (vehicle, tow_vehicle, date, vendor) VALUES ('%1', '%2', '1/1/2020', '%3')")
                 .arg(QLatin1String(c.vehicle), QLatin1String(c.towed), QLatin1String(c.vendor)));
        GlobalModule::gStartDone = false;
        auto page = open();
        show(*page, "1/1/2020", "MH");
        typeIn(*page, "ccMH1", "tfMHfrontcurb", "5100");
        page->pbSaveMH->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar("SELECT vehicle || '/' || tow_vehicle || '/' || vendor || '/' || MH_tfMHfrontcurb FROM weight_mh")
                      .toString(),
                  QStringLiteral("%1/%2/%3/5100").arg(QLatin1String(c.vehicle), QLatin1String(c.towed), QLatin1String(c.vendor)));
        EXPECT_EQ(count("weight_mh"), 1);

        retype(page->ccPuMBar1->tfDate, QString());
        dialogs.expect("Date missing. Please correct.");
        page->pbSaveMH->click();
        dialogs.verifyAllShown();

        // And it can be deleted.
        show(*page, "1/1/2020", "MH");
        dialogs.expect("Please confirm that you want to delete this record?");
        page->pbDelMH->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(count("weight_mh"), 0);
    }
}

// Names that differ only in letter case are two vehicles or vendors: a
// weighing shows its own, listed after its twin, and is saved again under it.
TEST_F(WeightPageTest, AStoredNameShowsAsItselfBesideItsLetterCaseTwin)
{
    GlobalModule::VehicleList = {QStringLiteral("Bounder"), QStringLiteral("BOUNDER"), QStringLiteral("Jeep"),
                                 QStringLiteral("JEEP")};
    GlobalModule::VendorList = {QStringLiteral("CAT Scale"), QStringLiteral("CAT SCALE")};
    const struct {
        FrontCurbField tab;
        const char* vehicle;
        const char* towed;
        const char* vendor;
    } cases[] = {
        {kMotorhomeFrontCurb, "BOUNDER", "Jeep", "CAT Scale"},
        {kMotorhomeFrontCurb, "Bounder", "JEEP", "CAT SCALE"},
        {kTrailerFrontCurb, "BOUNDER", "JEEP", "CAT SCALE"},
        {kTrailerFrontCurb, "Bounder", "Jeep", "CAT Scale"},
    };
    for (const auto& cs : cases) {
        const FrontCurbField& c = cs.tab;
        SCOPED_TRACE(std::string(c.type) + " " + cs.vehicle + "/" + cs.towed + "/" + cs.vendor);
        const QString table = QLatin1String(c.table);
        exec("DELETE FROM weight_mh");
        exec("DELETE FROM weight_tt");
        exec(QStringLiteral("INSERT INTO %1 (vehicle, tow_vehicle, date, vendor, %2) VALUES ('%3', '%4', '1/1/2020', "
                            "'%5', 4000)")
                 .arg(table, QLatin1String(c.figure), QLatin1String(cs.vehicle), QLatin1String(cs.towed),
                      QLatin1String(cs.vendor)));
        GlobalModule::gStartDone = false;
        auto page = open();
        show(*page, "1/1/2020", c.type);
        WeightFilterContainerControl* bar = QLatin1String(c.type) == QLatin1String("MH") ? page->ccPuMBar1 : page->ccPumBar2;
        EXPECT_EQ(bar->pumVehicle->Text(), cs.vehicle);
        EXPECT_EQ(bar->pumTowVeh->Text(), cs.towed);
        EXPECT_EQ(bar->pumVendor->Text(), cs.vendor);

        typeIn(*page, c.panel, c.field, "4100");
        (QLatin1String(c.type) == QLatin1String("MH") ? page->pbSaveMH : page->pbSaveTT)->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle || '/' || tow_vehicle || '/' || vendor || '/' || %1, "
                                        "' ') FROM %2")
                             .arg(QLatin1String(c.figure), table))
                      .toString(),
                  QStringLiteral("%1/%2/%3/4100").arg(QLatin1String(cs.vehicle), QLatin1String(cs.towed),
                                                      QLatin1String(cs.vendor)));
    }
}

// An older file's weighing under "bounder", with only "Bounder" listed,
// is saved again under its own name: no second weighing appears.
TEST_F(WeightPageTest, AWeighingUnderAnotherCaseOfAListedNameIsSavedUnderItsOwn)
{
    GlobalModule::VehicleList = {QStringLiteral("Bounder"), QStringLiteral("Jeep")};
    GlobalModule::VendorList = {QStringLiteral("CAT Scale")};
    for (const FrontCurbField& c : {kMotorhomeFrontCurb, kTrailerFrontCurb}) {
        SCOPED_TRACE(c.type);
        const QString table = QLatin1String(c.table);
        exec("DELETE FROM weight_mh");
        exec("DELETE FROM weight_tt");
        exec(QStringLiteral("INSERT INTO %1 (vehicle, tow_vehicle, date, vendor, %2) VALUES ('bounder', 'Jeep', "
                            "'1/1/2020', 'cat scale', 4000)")
                 .arg(table, QLatin1String(c.figure)));
        GlobalModule::gStartDone = false;
        auto page = open();
        show(*page, "1/1/2020", c.type);
        typeIn(*page, c.panel, c.field, "4100");
        (QLatin1String(c.type) == QLatin1String("MH") ? page->pbSaveMH : page->pbSaveTT)->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle || '/' || vendor || '/' || %1, ' ') FROM %2")
                             .arg(QLatin1String(c.figure), table))
                      .toString(),
                  QStringLiteral("bounder/cat scale/4100"));
    }
}

TEST_F(WeightPageTest, OneWeighingIsOpenAtATime)
{
    auto page = open();
    enterMotorhome(*page, "6/15/2020");
    typeIn(*page, "ccFYR1", "tfFuel", "50");
    page->pbSaveMH->click();
    show(*page, "6/15/2020", "MH");
    EXPECT_EQ(page->ccFYR1->tfFuel->text(), "50");

    // A new trailer weighing takes the contents away from the motorhome tab.
    page->ccWtList1->pbNewTTWt->click();
    EXPECT_EQ(page->ccPuMBar1->tfDate->text(), "");
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "");
    EXPECT_EQ(page->ccFYR1->tfFuel->text(), "");
    key(page->ccPumBar2, "F-250", "Jeep", "Flying J", "5/1/2024");
    typeIn(*page, "ccFYR1", "tfLP", "20");
    page->pbSaveTT->click();
    EXPECT_EQ(stored("FYR_tfLP", "weight_tt", "5/1/2024"), "20");
    EXPECT_EQ(stored("FYR_tfFuel", "weight_tt", "5/1/2024"), "");
    // The motorhome tab holds nothing to save now.
    page->WeightPanel->setCurrentIndex(1);
    dialogs.expect("Date missing. Please correct.");
    page->pbSaveMH->click();
    EXPECT_EQ(stored("FYR_tfFuel", "weight_mh", "6/15/2020"), "50");
    dialogs.verifyAllShown();
}

// A tab closed while a new weighing was entered on it is no new weighing
// any more: its button reads "Delete", also with none of its kind stored,
// and pressing it (no date) does nothing.
TEST_F(WeightPageTest, ATabClosedByTheOtherKindReadsDelete)
{
    struct Case {
        const char* name;
        bool motorhomeStored;
        std::function<void(WeightContainerControl&)> close;
    };
    const Case cases[] = {
        {"the other kind's New", false, [](WeightContainerControl& p) { p.ccWtList1->pbNewTTWt->click(); }},
        {"the other kind's New, one of its kind stored", true,
         [](WeightContainerControl& p) { p.ccWtList1->pbNewTTWt->click(); }},
        {"Show of the other kind", false, [](WeightContainerControl& p) { show(p, "3/1/2020", "TT"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = reopenWith(c.motorhomeStored, true);
        page->ccWtList1->pbNewMHWt->click();
        key(page->ccPuMBar1, "Bounder", "Jeep", "CAT Scale", "");
        ASSERT_EQ(page->pbDelMH->text(), "Cancel");
        c.close(*page);
        EXPECT_EQ(page->pbDelMH->text(), "Delete");
        EXPECT_FALSE(page->ccPuMBar1->tfDate->isEnabled());
        page->WeightPanel->setCurrentIndex(1);
        page->pbDelMH->click();
        EXPECT_EQ(page->pbDelMH->text(), "Delete");
        EXPECT_EQ(count("weight_mh"), c.motorhomeStored ? 1 : 0);
        dialogs.verifyAllShown();
    }
}

// Show opens the trailer tab's towed-vehicle pop-up on every press; only a
// trailer weighing's load locks it again.
TEST_F(WeightPageTest, ShowLeavesTheTrailerTowedVehicleOpen)
{
    struct Case {
        const char* name;
        bool stored;
        int select;   // the list row chosen, -1 none
        int tab;
        bool towedOpen;
    };
    const Case cases[] = {
        {"an empty list", false, -1, 0, true},
        {"no row chosen", true, -1, 0, true},
        {"a motorhome weighing", true, 0, 1, true},
        {"a trailer weighing", true, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = reopenWith(c.stored, c.stored);
        page->ccWtList1->lbWtList->SetListIndex(c.select);
        page->ccWtList1->pbNewSel->click();
        EXPECT_EQ(page->WeightPanel->currentIndex(), c.tab);
        EXPECT_EQ(page->ccPumBar2->pumTowVeh->isEnabled(), c.towedOpen);
        EXPECT_FALSE(page->ccPumBar2->pumVehicle->isEnabled());
        EXPECT_FALSE(page->ccPumBar2->tfDate->isEnabled());
        dialogs.verifyAllShown();
    }
}

// Show opens a shown trailer weighing's towed-vehicle pop-up when it finds
// no row to load; left alone, the pop-up keeps the stored towed vehicle, also
// one it shows no row for (a vehicle deleted since) or shows under another
// letter case. One the user picks there is stored.
TEST_F(WeightPageTest, AReopenedTowedVehicleLeftAloneKeepsTheStoredName)
{
    const struct {
        const char* stored;
        const char* picked;   // nothing: left alone
        const char* saved;
    } cases[] = {
        {"Old Jeep", nullptr, "Old Jeep"},
        {"jeep", nullptr, "jeep"},
        {"Old Jeep", "Bounder", "Bounder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.saved);
        exec("DELETE FROM weight_tt");
        exec(QStringLiteral("INSERT INTO weight_tt (vehicle, tow_vehicle, date, vendor) "
                            "VALUES ('F-250', '%1', '3/1/2020', 'CAT Scale')")
                 .arg(QLatin1String(c.stored)));
        GlobalModule::gStartDone = false;
        auto page = open();
        show(*page, "3/1/2020", "TT");
        page->ccWtList1->lbWtList->SetListIndex(-1);
        page->ccWtList1->pbNewSel->click();
        ASSERT_TRUE(page->ccPumBar2->pumTowVeh->isEnabled());
        if (c.picked)
            key(page->ccPumBar2, "", QLatin1String(c.picked), "", "3/1/2020");
        page->WeightPanel->setCurrentIndex(2);
        typeIn(*page, "ccTrk1", "tfTrkfrontcurb", "5100");
        page->pbSaveTT->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar("SELECT group_concat(tow_vehicle || '/' || trk_tfTrkfrontcurb) FROM weight_tt").toString(),
                  QLatin1String(c.saved) + QStringLiteral("/5100"));
    }
}

// A save whose commit fails shows the database box naming the tab's save
// routine, stores nothing and leaves the tab as it was, adding or updating.
TEST_F(WeightPageTest, AFailedCommitNamesTheTabsSave)
{
    struct Case {
        const char* name;
        bool trailer;
        bool stored;
        const char* where;
    };
    const Case cases[] = {
        {"new motorhome weighing", false, false, "WeightContainerControl.MHUpdate"},
        {"stored motorhome weighing", false, true, "WeightContainerControl.MHUpdate"},
        {"new trailer weighing", true, false, "WeightContainerControl.TTUpdate"},
        {"stored trailer weighing", true, true, "WeightContainerControl.TTUpdate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString table = c.trailer ? "weight_tt" : "weight_mh";
        exec("DELETE FROM weight_mh");
        exec("DELETE FROM weight_tt");
        if (c.stored)
            exec("INSERT INTO " + table + " (vehicle, tow_vehicle, date, vendor) "
                 "VALUES ('Bounder', 'Jeep', '1/1/2020', 'CAT Scale')");
        GlobalModule::gStartDone = false;
        auto page = open();
        WeightFilterContainerControl* bar = c.trailer ? page->ccPumBar2 : page->ccPuMBar1;
        QPushButton* save = c.trailer ? page->pbSaveTT : page->pbSaveMH;
        QPushButton* del = c.trailer ? page->pbDelTT : page->pbDelMH;
        if (c.stored) {
            show(*page, "1/1/2020", c.trailer ? "TT" : "MH");
        } else {
            (c.trailer ? page->ccWtList1->pbNewTTWt : page->ccWtList1->pbNewMHWt)->click();
            key(bar, "Bounder", "Jeep", "CAT Scale", "1/1/2020");
        }
        typeIn(*page, "ccFYR1", "tfLP", "20");
        const QString caption = del->text();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
            dialogs.expect(QStringLiteral("Database Error: 9\n\ninterrupted\n") + QLatin1String(c.where)
                           + QStringLiteral("\n\n"));
            save->click();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(scalar("SELECT count(*) FROM " + table + " WHERE FYR_tfLP = 20").toInt64(), 0);
        EXPECT_EQ(page->WeightPanel->currentIndex(), c.trailer ? 2 : 1);
        EXPECT_EQ(del->text(), caption);
        EXPECT_EQ(page->ccFYR1->tfLP->text(), "20");
    }
}

// An added weighing whose new row cannot be read back is listed by a refill,
// which counts it: it is counted once.
TEST_F(WeightPageTest, AnAddedWeighingIsCountedOnceWhenItsRowCannotBeReadBack)
{
    exec("INSERT INTO weight_mh (vehicle, tow_vehicle, date) VALUES ('Bounder', 'Jeep', '1/1/2020')");
    auto page = open();
    enterMotorhome(*page, "6/15/2020");
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT vehicle, tow_vehicle, date, 'MH'");
        page->pbSaveMH->click();
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(count("weight_mh"), 2);
    EXPECT_EQ(page->ccWtList1->lbWtList->ListCount(), 2);
    EXPECT_EQ(GlobalModule::NumOfWeighRecords, 2);
}

// A save whose row cannot be read back lists the weighings again; when that
// fill stops at the trailer table, the list is shown with no row chosen, as
// after any fill that stopped there.
TEST_F(WeightPageTest, ASaveWhoseRefillStopsAtTheTrailerTableChoosesNoRow)
{
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored weighing" : "new weighing");
        auto page = reopenWith(true, true);
        if (stored)
            show(*page, "1/1/2020", "MH");
        else
            enterMotorhome(*page, "6/15/2020");
        typeIn(*page, "ccFYR1", "tfLP", "20");
        {
            // The row read back, then the one-statement fill; the motorhome
            // table read alone is spared, the trailer table fails.
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT vehicle, tow_vehicle, date, 'MH'", 2);
            fault.thenFail("SELECT vehicle, tow_vehicle, date, 'TT'");
            dialogs.expect("weigh_tt table error: ");
            page->pbSaveMH->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 3);
        }
        EXPECT_EQ(scalar("SELECT count(*) FROM weight_mh WHERE FYR_tfLP = 20").toInt64(), 1);
        EXPECT_EQ(page->WeightPanel->currentIndex(), 0);
        platform::ListBox* list = page->ccWtList1->lbWtList;
        EXPECT_EQ(list->ListCount(), stored ? 1 : 2);
        EXPECT_EQ(list->ListIndex(), -1);
    }
}

// A delete whose commit fails is told as a failed delete of the table the
// tab passes; the weighing stays stored and on show.
TEST_F(WeightPageTest, AFailedDeleteCommitSaysTheWeighingWasNotDeleted)
{
    struct Case {
        const char* type;
        const char* table;
        const char* passed;
    };
    for (const Case& c : {Case{"MH", "weight_mh", "weight_MH"}, Case{"TT", "weight_tt", "weight_TT"}}) {
        SCOPED_TRACE(c.type);
        const QString table = QLatin1String(c.table);
        exec("DELETE FROM weight_mh");
        exec("DELETE FROM weight_tt");
        exec("INSERT INTO " + table + " (vehicle, tow_vehicle, date, vendor, FYR_tfLP) "
             "VALUES ('Bounder', 'Jeep', '1/1/2020', 'CAT Scale', 20)");
        GlobalModule::gStartDone = false;
        auto page = open();
        show(*page, "1/1/2020", QLatin1String(c.type));
        const bool trailer = QLatin1String(c.type) == QLatin1String("TT");
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
            dialogs.expect("Please confirm that you want to delete this record?");
            dialogs.expect(QStringLiteral("Could not delete ") + QLatin1String(c.passed)
                           + QStringLiteral(" data: interrupted\nWeightContainerControl.DeleteRecord"));
            (trailer ? page->pbDelTT : page->pbDelMH)->click();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(count(table), 1);
        EXPECT_EQ(page->WeightPanel->currentIndex(), trailer ? 2 : 1);
        EXPECT_EQ(page->ccFYR1->tfLP->text(), "20");
        EXPECT_EQ(page->ccWtList1->lbWtList->ListCount(), 1);
    }
}

TEST_F(WeightPageTest, NewRefillsTheKeyBarKeepingItsChoice)
{
    auto page = open();
    enterMotorhome(*page, "6/15/2020");
    GlobalModule::VehicleList << QStringLiteral("Winnebago");
    GlobalModule::VendorList.prepend(QStringLiteral("Anchor Scales"));
    page->ccWtList1->pbNewMHWt->click();
    EXPECT_EQ(page->ccPuMBar1->pumVehicle->ListCount(), 4);
    EXPECT_EQ(page->ccPuMBar1->pumVehicle->Text(), "Bounder");
    EXPECT_EQ(page->ccPuMBar1->pumVendor->Text(), "CAT Scale");
    EXPECT_EQ(page->ccPuMBar1->pumVendor->RowText(0), "Anchor Scales");
    EXPECT_EQ(page->ccPuMBar1->tfDate->text(), "");
}

TEST_F(WeightPageTest, ClearingLeavesZeroWhereACalculationRanAfterIt)
{
    auto page = open();
    page->ccWtList1->pbNewMHWt->click();
    for (const QString& name : WeightCalc::MHInputs())
        typeIn(*page, name.startsWith("tfTow") ? "ccTowVeh1" : "ccMH1", name.toLatin1().constData(), "1000");
    page->ccFYR1->cbWt->click();
    page->pbDelMH->click();   // Cancel
    for (const char* zero : {"tfMHfrontaxle", "tfMHRearaxle", "tfNHTagraxle", "tfMHFrontGAWRDif", "tfMHRearGAWRDif",
                             "tfMHTagGAWRDif"})
        EXPECT_EQ(text(*page, "ccMH1", zero), "0") << zero;
    EXPECT_EQ(text(*page, "ccTowVeh1", "tfTowfrontaxle"), "0");
    for (const char* empty : {"tfMHA", "tfMHGVWR", "tfMHGVWRDif"})
        EXPECT_EQ(text(*page, "ccMH1", empty), "") << empty;
    EXPECT_EQ(text(*page, "ccTowVeh1", "tfTowB"), "");
    EXPECT_EQ(text(*page, "ccGCWR1", "tfGCW"), "");
    EXPECT_EQ(page->ccFYR1->tfTotal->text(), "Total 0kg");
    EXPECT_TRUE(page->ccFYR1->cbWt->isChecked());

    page->ccWtList1->pbNewTTWt->click();
    for (const QString& name : WeightCalc::TrkInputs() + WeightCalc::TTInputs())
        typeIn(*page, name == "tfTrkOnly" ? "ccTTInfo1" : name.startsWith("tfTrk") ? "ccTrk1" : "ccTT1",
               name.toLatin1().constData(), "1000");
    for (const char* rating : {"tfhvr", "tfttHTowR"})
        typeIn(*page, "ccTTInfo1", rating, "1000");
    for (const char* rating : {"tfTkGVWRa", "tfTTGVWRa", "tfGCWRa"})
        typeIn(*page, "ccTTWT1", rating, "1000");
    page->pbDelTT->click();
    for (const char* zero : {"tfAB", "tfD", "tfCD", "tfHvrDif", "tfTralHTowRDif"})
        EXPECT_EQ(text(*page, "ccTTInfo1", zero), "0") << zero;
    for (const char* zero : {"tfTkGVWRw", "tfTTGVWRw", "tfGCWRw", "tfGCWRDif"})
        EXPECT_EQ(text(*page, "ccTTWT1", zero), "0") << zero;
    EXPECT_EQ(text(*page, "ccTrk1", "tfTrkA"), "0");
    EXPECT_EQ(text(*page, "ccTT1", "tfTTGVWRDif"), "0");
}

TEST_F(WeightPageTest, ContentCalculatorFollowsUnitAndFuel)
{
    auto page = open();
    ccFYR& c = *page->ccFYR1;
    typeIn(*page, "ccFYR1", "tfFuel", "10");
    EXPECT_EQ(c.tfFuelWt->text(), "73lb");
    EXPECT_EQ(c.laFuel->text(), "@ 7.3lb per gal =");
    c.cbWt->click();
    EXPECT_EQ(c.tfFuelWt->text(), "9kg");
    EXPECT_EQ(c.laFuel->text(), "@ .9kg per liter =");
    EXPECT_EQ(c.laLP->text(), "@ .5kg per liters=");
    EXPECT_EQ(c.tfFuel->text(), "10");
    c.rbFuel[1]->click();
    EXPECT_EQ(c.laFuel->text(), "@ .7 per liter =");
    EXPECT_EQ(c.tfFuelWt->text(), "7kg");
    EXPECT_EQ(c.tfTotal->text(), "Total 7kg");
    c.cbWt->click();
    for (auto [field, value] : {std::pair{"tfLP", "20"}, {"tfFresh", "40"}, {"tfGrey", "10"}, {"tfBlack", "10"},
                                {"tfPas", "2"}, {"tfFuel", "50"}})
        typeIn(*page, "ccFYR1", field, value);
    c.rbFuel[0]->click();
    EXPECT_EQ(c.tfTotal->text(), "Total 1255lb");
    EXPECT_EQ(c.laPas->text(), "@ 154lb per gal =");

    // A stored gasoline weighing shows its fuel at the gasoline factor.
    exec("INSERT INTO weight_mh (vehicle, date, vendor, FYR_tfFuel, FYR_rbFuel) VALUES ('Bounder', '1/1/2021', "
         "'CAT Scale', 50, 0)");
    page->PopLB();
    show(*page, "1/1/2021", "MH");
    EXPECT_TRUE(c.rbFuel[1]->isChecked());
    EXPECT_EQ(c.tfFuelWt->text(), "305lb");
    EXPECT_EQ(c.tfTotal->text(), "Total 305lb");
}

// A fuel choice reaches the total only through a fuel weight it changes: a
// figure typed into the total stays until a total is worked out again.
TEST_F(WeightPageTest, AFuelChoiceTotalsOnlyWhenTheFuelWeightChanges)
{
    auto page = open();
    ccFYR& c = *page->ccFYR1;
    const struct {
        const char* fuel;   // typed first
        int choice;
        const char* total;
    } cases[] = {
        {"", 1, "typed"},            // 0lb either way
        {"10", 0, "typed"},          // diesel chosen again: 73lb
        {"10", 1, "Total 61lb"},     // gasoline: 61lb
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string(t.fuel) + " / " + std::to_string(t.choice));
        c.rbFuel[0]->click();
        typeIn(*page, "ccFYR1", "tfFuel", QLatin1String(t.fuel));
        typeIn(*page, "ccFYR1", "tfTotal", "typed");
        c.rbFuel[t.choice]->click();
        EXPECT_EQ(c.tfTotal->text(), QLatin1String(t.total));
    }
}

TEST_F(WeightPageTest, AVehicleDeleteTakesOnlyItsWeighings)
{
    exec("INSERT INTO weight_mh (vehicle, tow_vehicle, date, vendor, MH_tfMHfrontcurb) VALUES "
         "('Bounder', 'Jeep', '1/1/2020', 'CAT Scale', 4000), ('Jeep', 'Bounder', '2/1/2020', 'CAT Scale', 1)");
    exec("INSERT INTO weight_tt (vehicle, tow_vehicle, date, vendor, trk_tfTrkfrontcurb) VALUES "
         "('Bounder', 'Jeep', '1/6/2019', 'CAT Scale', 3000), ('F-250', 'Jeep', '3/1/2020', 'CAT Scale', 2000)");
    auto page = open();
    show(*page, "1/6/2019", "TT");
    EXPECT_EQ(text(*page, "ccTrk1", "tfTrkfrontcurb"), "3000");

    dialogs.expect("There is 1 Weight record");
    dialogs.expect("There is 1 Weight record");
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                         QStringLiteral("Vehicle"), [] { return true; }));
    EXPECT_EQ(count("weight_mh"), 1);
    EXPECT_EQ(count("weight_tt"), 1);
    platform::ListBox* list = page->ccWtList1->lbWtList;
    ASSERT_EQ(list->ListCount(), 2);
    EXPECT_EQ(list->Cell(0, 0), "Jeep");
    // The first row's weighing is shown in its tab; the other tab is empty.
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "1");
    EXPECT_EQ(text(*page, "ccTrk1", "tfTrkfrontcurb"), "");
    EXPECT_FALSE(page->ccPumBar2->pumVehicle->isEnabled());

    // With nothing left the loaders load nothing.
    EXPECT_FALSE(page->MHdeleteVehicle("Jeep"));
    EXPECT_FALSE(page->TTdeleteVehicle("F-250"));
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "");
    dialogs.verifyAllShown();
}

// A list that stopped at the trailer weighings keeps the motorhome rows as
// read, with no row chosen: Show then opens nothing.
TEST_F(WeightPageTest, AListThatCouldNotReadTheTrailerWeighingsChoosesNoRow)
{
    exec("INSERT INTO weight_mh (vehicle, tow_vehicle, date) VALUES ('Bounder', 'Jeep', '6/1/2020'), "
         "('Bounder', 'Jeep', '1/1/2019')");
    exec("DROP TABLE weight_tt");
    dialogs.expect("weigh_tt table error: ");
    auto page = open();
    dialogs.verifyAllShown();
    platform::ListBox* list = page->ccWtList1->lbWtList;
    ASSERT_EQ(list->ListCount(), 2);
    EXPECT_EQ(list->Cell(0, 2), "6/1/2020");
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(GlobalModule::NumOfWeighRecords, 2);
    page->ccWtList1->pbNewSel->click();
    EXPECT_EQ(page->WeightPanel->currentIndex(), 0);
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "");
}

// A weighing saved or deleted while the list lacks the weighings it could
// not read lists every stored weighing again: left out, the others could
// not be shown or deleted until the list was next filled.
TEST_F(WeightPageTest, AWeighingSavedOrDeletedAfterAListThatCouldNotBeReadListsEveryWeighing)
{
    enum class Save { NewMotorhome, NewTrailer, ShownMotorhome, DeleteShownMotorhome };
    const struct {
        const char* how;
        bool atOpen;
        bool trailerTableFails;   // else the motorhome table's read fails
        Save save;
        int listedAfterFailure;
    } cases[] = {
        {"first fill failed at the motorhome table, a motorhome weighing added", true, false, Save::NewMotorhome, 0},
        {"first fill failed at the motorhome table, a trailer weighing added", true, false, Save::NewTrailer, 0},
        {"a refill failed at the trailer table, a trailer weighing added", false, true, Save::NewTrailer, 1},
        {"a refill failed at the trailer table, a motorhome weighing added", false, true, Save::NewMotorhome, 1},
        {"a refill failed at the trailer table, the listed motorhome weighing saved again", false, true,
         Save::ShownMotorhome, 1},
        {"a refill failed at the trailer table, the listed motorhome weighing deleted", false, true,
         Save::DeleteShownMotorhome, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        std::unique_ptr<WeightContainerControl> page;
        if (!c.atOpen)
            page = reopenWith(true, true);
        else {
            page.reset();
            exec("DELETE FROM weight_mh");
            exec("DELETE FROM weight_tt");
            exec("INSERT INTO weight_mh (vehicle, tow_vehicle, date, vendor) "
                 "VALUES ('Bounder', 'Jeep', '1/1/2020', 'CAT Scale')");
            exec("INSERT INTO weight_tt (vehicle, tow_vehicle, date, vendor) "
                 "VALUES ('F-250', 'Jeep', '3/1/2020', 'CAT Scale')");
            GlobalModule::gStartDone = false;
        }
        {
            // The one-statement read fails, then the table read alone.
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT vehicle, tow_vehicle, date, 'MH'",
                                                  c.trailerTableFails ? 1 : 2);
            if (c.trailerTableFails)
                fault.thenFail("SELECT vehicle, tow_vehicle, date, 'TT'");
            dialogs.expect(c.trailerTableFails ? "weigh_tt table error: " : "weigh_mh table error: ");
            if (c.atOpen)
                page = open();
            else
                page->PopLB();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 2);
        }
        platform::ListBox* list = page->ccWtList1->lbWtList;
        ASSERT_EQ(list->ListCount(), c.listedAfterFailure);
        QStringList expected{"MH 1/1/2020", "TT 3/1/2020"};
        switch (c.save) {
        case Save::NewTrailer:
            page->ccWtList1->pbNewTTWt->click();
            key(page->ccPumBar2, "F-250", "Jeep", "CAT Scale", "6/15/2020");
            page->pbSaveTT->click();
            EXPECT_EQ(count("weight_tt"), 2);
            expected << "TT 6/15/2020";
            break;
        case Save::NewMotorhome:
            enterMotorhome(*page, "6/15/2020");
            page->pbSaveMH->click();
            EXPECT_EQ(count("weight_mh"), 2);
            expected << "MH 6/15/2020";
            break;
        case Save::ShownMotorhome:
            show(*page, "1/1/2020", "MH");
            typeIn(*page, "ccFYR1", "tfLP", "20");
            page->pbSaveMH->click();
            EXPECT_EQ(scalar("SELECT FYR_tfLP FROM weight_mh").toInt64(), 20);
            break;
        case Save::DeleteShownMotorhome:
            show(*page, "1/1/2020", "MH");
            dialogs.expect("Please confirm that you want to delete this record?", Button::Action);
            page->pbDelMH->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(count("weight_mh"), 0);
            expected.removeFirst();
            break;
        }
        EXPECT_EQ(page->WeightPanel->currentIndex(), 0);
        EXPECT_EQ((c.save == Save::NewTrailer ? page->pbDelTT : page->pbDelMH)->text(), "Delete");
        QStringList listed;
        for (int r = 0; r < list->ListCount(); ++r)
            listed << list->Cell(r, 4) + " " + list->Cell(r, 2);
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(list->ListIndex(), 0);
        EXPECT_EQ(GlobalModule::NumOfWeighRecords, expected.size());
        // The weighings left out before can be shown again.
        show(*page, "3/1/2020", "TT");
        EXPECT_EQ(page->WeightPanel->currentIndex(), 2);
        EXPECT_EQ(page->ccPumBar2->tfDate->text(), "3/1/2020");
    }
}

// A new weighing saved while the list stays unread: the save reads the list
// again for it and, that failing too, tells the failure once; the weighing is
// stored once and the next fill that reads lists every weighing.
TEST_F(WeightPageTest, ANewWeighingSavedWhileTheListStaysUnreadTellsTheFailureOnce)
{
    for (const bool trailer : {false, true}) {
        SCOPED_TRACE(trailer ? "trailer weighing" : "motorhome weighing");
        auto page = reopenWith(true, true);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT vehicle, tow_vehicle, date, 'MH'", 2);
            dialogs.expect("weigh_mh table error: ");
            page->PopLB();
            dialogs.verifyAllShown();
        }
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT vehicle, tow_vehicle, date, 'MH'", 100);
            dialogs.expect("weigh_mh table error: ");
            if (trailer) {
                page->ccWtList1->pbNewTTWt->click();
                key(page->ccPumBar2, "F-250", "Jeep", "CAT Scale", "6/15/2020");
                page->pbSaveTT->click();
            } else {
                enterMotorhome(*page, "6/15/2020");
                page->pbSaveMH->click();
            }
            dialogs.verifyAllShown();
        }
        EXPECT_EQ(count(trailer ? "weight_tt" : "weight_mh"), 2);
        EXPECT_EQ(page->WeightPanel->currentIndex(), 0);
        platform::ListBox* list = page->ccWtList1->lbWtList;
        EXPECT_EQ(list->ListCount(), 0);
        EXPECT_EQ(GlobalModule::NumOfWeighRecords, 0);
        page->PopLB();
        EXPECT_EQ(list->ListCount(), 3);
        EXPECT_EQ(GlobalModule::NumOfWeighRecords, 3);
        dialogs.verifyAllShown();
    }
}

TEST_F(WeightPageTest, HelpTagsFollowThePreference)
{
    GlobalModule::PrefToolTip = true;
    auto page = open();
    EXPECT_EQ(f(*page, "ccMH1", "tfMHfrontcurb")->toolTip(), "Enter weight for front curb wheel.");
    EXPECT_EQ(f(*page, "ccTowVeh1", "tfTowrearcurb")->toolTip(), "Enter weight for reat curb wheel.");
    EXPECT_EQ(page->ccPuMBar1->pumVehicle->toolTip(),
              "Motorhome name, select (note: used with Date as Weight Record KEY.");
    EXPECT_EQ(page->ccPumBar2->pumVehicle->toolTip(), "Truck name, select (note: used with Date as Weight Record KEY.");
    EXPECT_EQ(f(*page, "ccTTWT1", "tfTkGVWRa")->toolTip(), "");
    EXPECT_EQ(page->ccFYR1->gbFuel->toolTip(), "Pick type of fuel.");
    EXPECT_EQ(page->ccMH1->Label("laTagGAWR")->toolTip(), "Gross Axle Weight Rating");
    GlobalModule::PrefToolTip = false;
    page->HelpTagSet();
    for (QWidget* w : page->findChildren<QWidget*>())
        EXPECT_TRUE(w->toolTip().isEmpty()) << w->objectName().toStdString();
}

TEST_F(WeightPageTest, ReturnSavesANewWeighingAndItOutlivesARestart)
{
    {
        auto page = open();
        // Nothing entered yet: Return saves nothing and asks nothing.
        page->WeightPanel->setCurrentIndex(1);
        testing_support::key(f(*page, "ccMH1", "tfMHRearcurb"), Qt::Key_Return);
        dialogs.verifyAllShown();
        enterMotorhome(*page, "6/15/2020");
        page->WeightPanel->setCurrentIndex(1);
        QLineEdit* field = f(*page, "ccMH1", "tfMHRearcurb");
        field->setFocus();
        testing_support::key(field, Qt::Key_Return);
        EXPECT_EQ(count("weight_mh"), 1);
        EXPECT_EQ(page->WeightPanel->currentIndex(), 0);
        // A stored weighing shown is no longer saved by Return.
        show(*page, "6/15/2020", "MH");
        testing_support::key(f(*page, "ccMH1", "tfMHRearcurb"), Qt::Key_Return);
        EXPECT_EQ(page->WeightPanel->currentIndex(), 1);
    }
    restart();
    GlobalModule::VehicleList = {QStringLiteral("Bounder"), QStringLiteral("Jeep")};
    GlobalModule::VendorList = {QStringLiteral("CAT Scale")};
    auto page = open();
    ASSERT_EQ(page->ccWtList1->lbWtList->ListCount(), 1);
    show(*page, "6/15/2020", "MH");
    EXPECT_EQ(page->ccPuMBar1->pumTowVeh->Text(), "Jeep");
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontaxle"), "10200");
    EXPECT_EQ(text(*page, "ccGCWR1", "tfGCW"), "13300");
    EXPECT_EQ(page->ccFYR1->tfPasWt->text(), "308lb");
}

TEST_F(WeightPageTest, TheDateFieldOpensTheCalendarOnlyWhenOpen)
{
    auto page = open();
    testing_support::click(page->ccPuMBar1->tfDate, {5, 5});   // locked: nothing opens
    page->ccWtList1->pbNewMHWt->click();
    modals.expect<CalendarWindow>([](CalendarWindow& w) {
        for (QToolButton* day : w.BevelButton1)
            if (day->text() == QLatin1String("15") && day->isEnabled()) {
                day->click();
                return;
            }
    });
    testing_support::click(page->ccPuMBar1->tfDate, {5, 5});
    EXPECT_TRUE(page->ccPuMBar1->tfDate->text().contains(QLatin1String("/15/")));
    EXPECT_EQ(modals.shown, 1);
    // The other bar is its own.
    EXPECT_EQ(page->ccPumBar2->tfDate->text(), "");
}

TEST_F(WeightPageTest, AWeighingWithoutATowedVehicleKeepsItEmpty)
{
    exec("INSERT INTO weight_mh (vehicle, tow_vehicle, date, vendor) VALUES ('Bounder', '', '1/1/2020', 'CAT Scale')");
    auto page = open();
    show(*page, "1/1/2020", "MH");
    EXPECT_EQ(page->ccPuMBar1->pumTowVeh->ListIndex(), -1);
    page->pbSaveMH->click();
    EXPECT_EQ(stored("tow_vehicle", "weight_mh", "1/1/2020"), "");
}

} // namespace

// Figures typed into a weighing: each is refused with its field's message
// (nothing stored) or stored as a number and shown again as typed, without
// an exponent or float noise.
TEST_F(WeightPageTest, ATypedFigureIsStoredAsANumberOrRefused)
{
    const QString nines(400, QLatin1Char('9'));
    const struct {
        QString typed;
        const char* storedType;   // nullptr: refused
        QString shown;
    } cases[] = {
        {"99999999.99", "real", "99999999.99"},
        {"0.005", "real", "0.005"},
        {"12,500", "integer", "12500"},
        {"$7,000", "integer", "7000"},
        {"", "text", ""},
        {"1e20", nullptr, {}},
        {nines, nullptr, {}},
        {"0.00005", nullptr, {}},
        {"-5", nullptr, {}},
        {"100000000", nullptr, {}},
        {"(5)", nullptr, {}},
        {"abc", nullptr, {}},
        {"1,2,3", nullptr, {}},
    };
    auto page = open();
    int day = 1;
    for (const auto& c : cases) {
        const QString date = QStringLiteral("6/%1/2020").arg(day++);
        enterMotorhome(*page, date);
        typeIn(*page, "ccMH1", "tfMHRearcurb", c.typed);
        if (!c.storedType) {
            dialogs.expect(QStringLiteral("Motorhome rear curb side not a number. Please correct."));
            page->pbSaveMH->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(scalar("SELECT count(*) FROM weight_mh WHERE date = '" + date + "'").toInt64(), 0)
                << c.typed.left(20).toStdString();
            page->pbDelMH->click();   // Cancel
            continue;
        }
        page->pbSaveMH->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar("SELECT typeof(MH_tfMHrearcurb) FROM weight_mh WHERE date = '" + date + "'").toString(),
                  QLatin1String(c.storedType))
            << c.typed.toStdString();
        page->ccWtList1->pbNewMHWt->click();
        show(*page, date, QStringLiteral("MH"));
        EXPECT_EQ(text(*page, "ccMH1", "tfMHRearcurb"), c.shown) << c.typed.toStdString();
    }
}

// Figures stored by older versions as noise, text or out of range are shown
// as well as they can be and written back untouched when another field is
// edited.
TEST_F(WeightPageTest, StoredFiguresSurviveAnEditOfAnotherField)
{
    auto page = open();
    enterMotorhome(*page, QStringLiteral("6/15/2020"));
    page->pbSaveMH->click();
    exec(QStringLiteral("UPDATE weight_mh SET MH_tfMHRearcurb = 0.0050000000000000001, MH_tfMHrearstreet = '12,500',"
                        " MH_tfMHTagcurb = 1e400, MH_tfMHTagstreet = 99999999.99, MH_tfMHTagGAWR = NULL"));
    const QString columns = QStringLiteral("quote(MH_tfMHRearcurb) || quote(MH_tfMHrearstreet) || quote(MH_tfMHTagcurb)"
                                           " || printf('%!.17g', MH_tfMHTagstreet) || quote(MH_tfMHTagGAWR)");
    const QString before = scalar("SELECT " + columns + " FROM weight_mh").toString();

    page->ccWtList1->pbNewMHWt->click();
    show(*page, QStringLiteral("6/15/2020"), QStringLiteral("MH"));
    EXPECT_EQ(text(*page, "ccMH1", "tfMHRearcurb"), "0.005");
    EXPECT_EQ(text(*page, "ccMH1", "tfMHRearstreet"), "12,500");
    EXPECT_EQ(text(*page, "ccMH1", "tfMHTagstreet"), "99999999.99");
    typeIn(*page, "ccMH1", "tfMHfrontcurb", "5100");
    page->pbSaveMH->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored("MH_tfMHfrontcurb", "weight_mh", "6/15/2020"), "5100");
    EXPECT_EQ(scalar("SELECT " + columns + " FROM weight_mh").toString(), before);
}

// A fuel mark stored as none, a text or another figure is saved as stored by
// a save that leaves the fuel choice alone, on both tabs; a choice the user
// changes is saved as 1 or 0.
TEST_F(WeightPageTest, AStoredFuelMarkIsKeptUntilTheFuelChoiceChanges)
{
    const struct {
        const char* stored;
        bool diesel;
    } cases[] = {{"NULL", false}, {"''", false}, {"'TBD'", false}, {"2", true}, {"'true'", true}, {"1", true}};
    for (const bool trailer : {false, true}) {
        const QString table = trailer ? "weight_tt" : "weight_mh";
        const QString type = trailer ? "TT" : "MH";
        for (const auto& c : cases) {
            SCOPED_TRACE((type + " " + c.stored).toStdString());
            auto page = reopenWith(!trailer, trailer);
            const QString date = trailer ? "3/1/2020" : "1/1/2020";
            exec("UPDATE " + table + " SET FYR_rbFuel = " + c.stored);
            const QString mark = "SELECT quote(FYR_rbFuel) FROM " + table;
            const QString before = scalar(mark).toString();
            show(*page, date, type);
            ccFYR& content = *page->ccFYR1;
            EXPECT_EQ(content.rbFuel[0]->isChecked(), c.diesel);
            EXPECT_EQ(content.rbFuel[1]->isChecked(), !c.diesel);
            typeIn(*page, "ccFYR1", "tfLP", "20");
            (trailer ? page->pbSaveTT : page->pbSaveMH)->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(scalar("SELECT FYR_tfLP FROM " + table).toInt64(), 20);
            EXPECT_EQ(scalar(mark).toString(), before);

            // The other fuel chosen is saved as chosen, also after going back.
            show(*page, date, type);
            content.rbFuel[c.diesel ? 1 : 0]->click();
            (trailer ? page->pbSaveTT : page->pbSaveMH)->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(scalar(mark).toString(), c.diesel ? "0" : "1");
            show(*page, date, type);
            content.rbFuel[c.diesel ? 0 : 1]->click();
            (trailer ? page->pbSaveTT : page->pbSaveMH)->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(scalar(mark).toString(), c.diesel ? "1" : "0");
        }
    }
}

// A vehicle's motorhome weighings deleted reload only the motorhome tab from
// the list's first row. A weighing open on the other tab, shown or being
// typed, stays there with what was typed and its contents.
TEST_F(WeightPageTest, AVehicleDeleteLeavesAWeighingOpenOnTheOtherTabAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(WeightContainerControl&)> before;
        const char* trailerDate;
        const char* trailerFront;
        const char* fuel;
        bool trailerKeyOpen;
    };
    const Case cases[] = {
        {"motorhome weighing open", [](WeightContainerControl& p) { show(p, "1/1/2020", "MH"); }, "", "", "", false},
        {"trailer weighing open", [](WeightContainerControl& p) { show(p, "3/1/2020", "TT"); }, "3/1/2020", "2000",
         "", false},
        {"trailer weighing edited",
         [](WeightContainerControl& p) {
             show(p, "3/1/2020", "TT");
             typeIn(p, "ccTrk1", "tfTrkfrontcurb", "2500");
             typeIn(p, "ccFYR1", "tfFuel", "40");
         },
         "3/1/2020", "2500", "40", false},
        {"new trailer weighing being typed",
         [](WeightContainerControl& p) {
             p.ccWtList1->pbNewTTWt->click();
             key(p.ccPumBar2, "F-250", "Jeep", "Flying J", "5/5/2024");
             typeIn(p, "ccTrk1", "tfTrkfrontcurb", "2700");
             typeIn(p, "ccFYR1", "tfFuel", "30");
         },
         "5/5/2024", "2700", "30", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM weight_mh");
        exec("DELETE FROM weight_tt");
        exec("INSERT INTO weight_mh (vehicle, tow_vehicle, date, vendor, MH_tfMHfrontcurb) VALUES "
             "('Bounder', 'Jeep', '1/1/2020', 'CAT Scale', 4000)");
        exec("INSERT INTO weight_tt (vehicle, tow_vehicle, date, vendor, trk_tfTrkfrontcurb) VALUES "
             "('F-250', 'Jeep', '1/6/2019', 'CAT Scale', 3000), ('F-250', 'Jeep', '3/1/2020', 'CAT Scale', 2000)");
        GlobalModule::gStartDone = false;
        auto page = open();
        c.before(*page);
        dialogs.expect("There is 1 Weight record");
        EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                             QStringLiteral("Vehicle"), [] { return true; }));
        dialogs.verifyAllShown();
        EXPECT_EQ(count("weight_mh"), 0);
        EXPECT_EQ(page->ccWtList1->lbWtList->ListCount(), 2);
        EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "");
        EXPECT_FALSE(page->ccPuMBar1->tfDate->isEnabled());
        EXPECT_EQ(page->ccPumBar2->tfDate->text(), QLatin1String(c.trailerDate));
        EXPECT_EQ(text(*page, "ccTrk1", "tfTrkfrontcurb"), QLatin1String(c.trailerFront));
        EXPECT_EQ(page->ccFYR1->tfFuel->text(), QLatin1String(c.fuel));
        EXPECT_EQ(page->ccPumBar2->pumVehicle->isEnabled(), c.trailerKeyOpen);
    }

    // The mirror: a new motorhome weighing being typed outlives the last
    // listed weighing, another vehicle's trailer weighing, going.
    auto page = reopenWith(false, true);
    page->ccWtList1->pbNewMHWt->click();
    key(page->ccPuMBar1, "Bounder", "Jeep", "CAT Scale", "6/6/2024");
    typeIn(*page, "ccMH1", "tfMHfrontcurb", "5000");
    EXPECT_FALSE(page->TTdeleteVehicle("F-250"));
    EXPECT_EQ(page->ccWtList1->lbWtList->ListCount(), 0);
    EXPECT_EQ(page->ccPuMBar1->tfDate->text(), "6/6/2024");
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "5000");
    EXPECT_EQ(page->pbDelMH->text(), "Cancel");
    EXPECT_TRUE(page->ccPuMBar1->pumVehicle->isEnabled());
    dialogs.verifyAllShown();
}

// A vehicle or vendor deleted on another page while a new weighing is typed:
// a vehicle, towed vehicle or vendor that New kept from the tab's last
// weighing, which the user never chose for this one, is chosen no more; one
// the user chose stays.
TEST_F(WeightPageTest, ANewWeighingsKeptVehicleOrVendorDeletedWhileItIsTypedGivesWay)
{
    const struct {
        const char* name;
        bool vendor;   // the one deleted is a vendor, else a vehicle
        const char* deleted;
        const char* chosenVehicle;   // what the user picks after New, or none
        const char* chosenVendor;
        const char* message;   // the save's refusal, or none
        const char* stored;   // vehicle/towed vehicle/vendor of the new weighing
    } cases[] = {
        {"the vehicle kept", false, "Bounder", nullptr, nullptr, "Vehicle not selected. Please correct.", ""},
        {"the towed vehicle kept", false, "Jeep", nullptr, nullptr, nullptr, "Bounder//CAT Scale"},
        {"a vehicle the user chose", false, "F-250", "F-250", nullptr, nullptr, "F-250/Jeep/CAT Scale"},
        {"the vendor kept", true, "CAT Scale", nullptr, nullptr, "Vendor not selected. Please correct.", ""},
        {"a vendor the user chose", true, "Flying J", nullptr, "Flying J", nullptr, "Bounder/Jeep/Flying J"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalModule::VehicleList = {QStringLiteral("Bounder"), QStringLiteral("F-250"), QStringLiteral("Jeep")};
        GlobalModule::VendorList = {QStringLiteral("CAT Scale"), QStringLiteral("Flying J")};
        auto page = reopenWith(true, false);
        show(*page, "1/1/2020", "MH");
        page->ccWtList1->pbNewMHWt->click();
        if (c.chosenVehicle || c.chosenVendor)
            key(page->ccPuMBar1, QLatin1String(c.chosenVehicle ? c.chosenVehicle : "Bounder"), "Jeep",
                QLatin1String(c.chosenVendor ? c.chosenVendor : "CAT Scale"), "6/6/2024");
        else
            retype(page->ccPuMBar1->tfDate, "6/6/2024");
        typeIn(*page, "ccMH1", "tfMHfrontcurb", "5000");
        // The Vehicles or Vendors page is on show for the delete.
        page->hide();
        const QString deleted = QLatin1String(c.deleted);
        if (deleted == QLatin1String("Bounder") || deleted == QLatin1String("CAT Scale"))
            dialogs.expect("There is 1 Weight record");
        QStringList& listed = c.vendor ? GlobalModule::VendorList : GlobalModule::VehicleList;
        EXPECT_FALSE(GlobalModule::DeleteSub(
            c.vendor ? GlobalModule::VendorDeleteChecks() : GlobalModule::VehicleDeleteChecks(), deleted,
            c.vendor ? QStringLiteral("Vendor") : QStringLiteral("Vehicle"), [&] {
                listed.removeAll(deleted);
                return true;
            }));
        page->show();
        testing_support::settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "5000");
        if (c.message)
            dialogs.expect(QLatin1String(c.message));
        page->pbSaveMH->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar("SELECT vehicle || '/' || tow_vehicle || '/' || vendor FROM weight_mh WHERE date = '6/6/2024'")
                      .toString(),
                  QLatin1String(c.stored));
    }
}

// A vehicle delete that takes weighings of the kind on show: a weighing of
// another vehicle being typed or edited on that tab keeps what was typed and
// is saved as typed.
// A vehicle stored with blanks round its name is listed trimmed at start and
// as stored once the Vehicles page has filled its list. Filled while a new
// weighing is typed, the vehicles New kept stay chosen: neither was deleted.
TEST_F(WeightPageTest, ANewWeighingsKeptVehiclesStoredWithBlanksStayWhenTheVehiclesPageListsThem)
{
    for (const char* listed : {"Bounder", " Bounder", "Bounder "}) {
        SCOPED_TRACE(listed);
        GlobalModule::VehicleList = {QStringLiteral("Bounder"), QStringLiteral("F-250"), QStringLiteral("Jeep")};
        auto page = reopenWith(true, false);
        show(*page, "1/1/2020", "MH");
        page->ccWtList1->pbNewMHWt->click();
        retype(page->ccPuMBar1->tfDate, "6/6/2024");
        typeIn(*page, "ccMH1", "tfMHfrontcurb", "5000");
        page->hide();
        // As the Vehicles page lists " Bounder" and "Jeep " as stored.
        GlobalModule::VehicleList = {QLatin1String(listed), QStringLiteral("F-250"), QStringLiteral("Jeep ")};
        GlobalModule::SortList(GlobalModule::VehicleList);
        page->show();
        testing_support::settle();
        page->pbSaveMH->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar("SELECT vehicle || '/' || tow_vehicle FROM weight_mh WHERE date = '6/6/2024'").toString(),
                  QStringLiteral("Bounder/Jeep"));
    }
}

TEST_F(WeightPageTest, AVehicleDeleteLeavesAnotherVehiclesWeighingOnTheTabAsTyped)
{
    const struct {
        const char* name;
        bool adding;   // a new weighing, else the F-250's stored one edited
        const char* storedDate;   // of the F-250's weighing, as SQL
        const char* date;
        const char* stored;   // date:front curb of every motorhome weighing left
    } cases[] = {
        {"a new weighing typed", true, "'1/1/2019'", "6/6/2024", "1/1/2019:3000,6/6/2024:5000"},
        {"a stored weighing edited", false, "'1/1/2019'", "1/1/2019", "1/1/2019:5000"},
        {"a stored weighing without a date edited", false, "NULL", "", ":5000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM weight_mh");
        exec(QStringLiteral("INSERT INTO weight_mh (vehicle, tow_vehicle, date, vendor, MH_tfMHfrontcurb) VALUES "
                            "('Bounder', 'Jeep', '1/1/2020', 'CAT Scale', 4000), ('F-250', 'Jeep', %1, 'CAT Scale', 3000)")
                 .arg(QLatin1String(c.storedDate)));
        GlobalModule::gStartDone = false;
        auto page = open();
        if (c.adding) {
            page->ccWtList1->pbNewMHWt->click();
            key(page->ccPuMBar1, "F-250", "Jeep", "CAT Scale", "6/6/2024");
        } else {
            show(*page, c.date, "MH");
        }
        typeIn(*page, "ccMH1", "tfMHfrontcurb", "5000");
        dialogs.expect("There is 1 Weight record");
        EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                             QStringLiteral("Vehicle"), [] { return true; }));
        dialogs.verifyAllShown();
        EXPECT_EQ(page->ccPuMBar1->tfDate->text(), QLatin1String(c.date));
        EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "5000");
        EXPECT_EQ(page->pbDelMH->text(), c.adding ? "Cancel" : "Delete");
        page->pbSaveMH->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar("SELECT group_concat(IFNULL(date, '') || ':' || MH_tfMHfrontcurb) FROM (SELECT * FROM "
                         "weight_mh ORDER BY rowid)")
                      .toString(),
                  QLatin1String(c.stored));
        EXPECT_EQ(page->ccWtList1->lbWtList->ListCount(), c.adding ? 2 : 1);
    }
}

// A vehicle delete whose list refill stops at a table it cannot read: a
// stored weighing of another vehicle being edited on the tab of the deleted
// weighings' kind keeps what was typed, since the list cannot tell whether it
// is still stored.
TEST_F(WeightPageTest, AVehicleDeleteWhoseRefillFailsKeepsAnotherVehiclesEditedWeighing)
{
    const struct {
        bool trailer;
        const char* failing;   // the statements failing in the refill
        int times;
        const char* message;
    } cases[] = {
        {false, "SELECT vehicle, tow_vehicle, date, 'MH'", 2, "weigh_mh table error: "},
        {true, "SELECT vehicle, tow_vehicle, date, 'MH' FROM weight_mh UNION", 1, "weigh_tt table error: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const QString table = c.trailer ? "weight_tt" : "weight_mh";
        exec("DELETE FROM weight_mh");
        exec("DELETE FROM weight_tt");
        exec("INSERT INTO " + table + " (vehicle, tow_vehicle, date, vendor) VALUES "
             "('Bounder', 'Jeep', '1/1/2020', 'CAT Scale'), ('F-250', 'Jeep', '1/1/2019', 'CAT Scale')");
        GlobalModule::gStartDone = false;
        auto page = open();
        show(*page, "1/1/2019", c.trailer ? "TT" : "MH");
        const FrontCurbField& curb = c.trailer ? kTrailerFrontCurb : kMotorhomeFrontCurb;
        typeIn(*page, curb.panel, curb.field, "5000");
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing, c.times);
            if (c.trailer)
                fault.thenFail("SELECT vehicle, tow_vehicle, date, 'TT'");
            dialogs.expect("There is 1 Weight record");
            dialogs.expect(c.message);
            GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                    QStringLiteral("Vehicle"), [] { return true; });
            dialogs.verifyAllShown();
        }
        WeightFilterContainerControl* bar = c.trailer ? page->ccPumBar2 : page->ccPuMBar1;
        EXPECT_EQ(bar->tfDate->text(), "1/1/2019");
        EXPECT_EQ(text(*page, curb.panel, curb.field), "5000");
        (c.trailer ? page->pbSaveTT : page->pbSaveMH)->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar("SELECT group_concat(vehicle || ':' || " + QLatin1String(curb.figure) + ") FROM " + table)
                      .toString(),
                  "F-250:5000");
    }
}

// Another vehicle's weighings deleted with it while this tab holds a new
// weighing being typed or a stored one: what was typed stays, and so does the
// tab's state; the other tab is left as it was.
TEST_F(WeightPageTest, AVehicleDeleteKeepsWhatIsTypedOnTheRefilledTab)
{
    struct Case {
        const char* name;
        std::function<void(WeightContainerControl&)> before;
        const char* date;
        const char* front;
        const char* deleteCaption;
        bool keyOpen;
    };
    const Case cases[] = {
        {"new weighing being typed",
         [](WeightContainerControl& p) {
             p.ccWtList1->pbNewMHWt->click();
             key(p.ccPuMBar1, "Bounder", "Jeep", "Flying J", "6/6/2024");
             typeIn(p, "ccMH1", "tfMHfrontcurb", "5000");
         },
         "6/6/2024", "5000", "Cancel", true},
        // Kept as well: the tab cannot tell a stored weighing left alone from
        // one whose figures were changed.
        {"stored weighing on show", [](WeightContainerControl& p) { show(p, "3/1/2020", "MH"); }, "3/1/2020", "3000",
         "Delete", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM weight_mh");
        exec("DELETE FROM weight_tt");
        exec("INSERT INTO weight_mh (vehicle, tow_vehicle, date, vendor, MH_tfMHfrontcurb) VALUES "
             "('Bounder', 'Jeep', '1/1/2020', 'CAT Scale', 1000), ('Jeep', '', '2/1/2020', 'CAT Scale', 2000), "
             "('Bounder', 'Jeep', '3/1/2020', 'CAT Scale', 3000)");
        GlobalModule::gStartDone = false;
        auto page = open();
        c.before(*page);
        dialogs.expect("There is 1 Weight record");
        EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Jeep"),
                                             QStringLiteral("Vehicle"), [] { return true; }));
        dialogs.verifyAllShown();
        EXPECT_EQ(count("weight_mh"), 2);
        EXPECT_EQ(page->ccWtList1->lbWtList->ListCount(), 2);
        EXPECT_EQ(page->ccPuMBar1->tfDate->text(), QLatin1String(c.date));
        EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), QLatin1String(c.front));
        EXPECT_EQ(page->pbDelMH->text(), QLatin1String(c.deleteCaption));
        EXPECT_EQ(page->ccPuMBar1->pumVehicle->isEnabled(), c.keyOpen);
        // The trailer tab, which holds nothing, is left as it was.
        EXPECT_EQ(page->pbDelTT->text(), "Delete");
        EXPECT_FALSE(page->ccPumBar2->pumVehicle->isEnabled());
        // What was kept is saved as typed, beside the stored weighings.
        if (c.keyOpen) {
            page->pbSaveMH->click();
            EXPECT_EQ(count("weight_mh"), 3);
            EXPECT_EQ(stored("MH_tfMHfrontcurb", "weight_mh", "6/6/2024"), "5000");
            EXPECT_EQ(page->ccWtList1->lbWtList->ListCount(), 3);
        }
    }

    // The trailer tab's twin.
    exec("DELETE FROM weight_mh");
    exec("INSERT INTO weight_tt (vehicle, tow_vehicle, date, vendor, trk_tfTrkfrontcurb) VALUES "
         "('Jeep', '', '2/1/2020', 'CAT Scale', 2000), ('F-250', 'Jeep', '3/1/2020', 'CAT Scale', 3000)");
    GlobalModule::gStartDone = false;
    auto page = open();
    page->ccWtList1->pbNewTTWt->click();
    key(page->ccPumBar2, "F-250", "Jeep", "Flying J", "6/6/2024");
    typeIn(*page, "ccTrk1", "tfTrkfrontcurb", "2700");
    dialogs.expect("There is 1 Weight record");
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Jeep"),
                                         QStringLiteral("Vehicle"), [] { return true; }));
    dialogs.verifyAllShown();
    EXPECT_EQ(page->ccWtList1->lbWtList->ListCount(), 1);
    EXPECT_EQ(page->ccPumBar2->tfDate->text(), "6/6/2024");
    EXPECT_EQ(text(*page, "ccTrk1", "tfTrkfrontcurb"), "2700");
    EXPECT_EQ(page->pbDelTT->text(), "Cancel");
    EXPECT_TRUE(page->ccPumBar2->pumVehicle->isEnabled());
}

// A weighing deleted behind the page while its tab shows it: saving the tab
// stores it again under its key, listed in its own row once and counted once.
TEST_F(WeightPageTest, AWeighingGoneBehindThePageIsStoredAgainInItsOwnRow)
{
    struct Case {
        const FrontCurbField& tab;
        const char* date;
        QPushButton* WeightContainerControl::*save;
    };
    const Case cases[] = {
        {kMotorhomeFrontCurb, "1/1/2020", &WeightContainerControl::pbSaveMH},
        {kTrailerFrontCurb, "3/1/2020", &WeightContainerControl::pbSaveTT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab.table);
        auto page = reopenWith(true, true);
        platform::ListBox* list = page->ccWtList1->lbWtList;
        show(*page, c.date, c.tab.type);
        exec(QStringLiteral("DELETE FROM %1").arg(c.tab.table));
        typeIn(*page, c.tab.panel, c.tab.field, "5000");
        (page.get()->*c.save)->click();
        EXPECT_EQ(count(c.tab.table), 1);
        EXPECT_EQ(stored(c.tab.figure, c.tab.table, c.date), "5000");
        ASSERT_EQ(list->ListCount(), 2);
        EXPECT_NE(list->Cell(0, 2), list->Cell(1, 2));
        EXPECT_EQ(GlobalModule::NumOfWeighRecords, 2);
    }
    dialogs.verifyAllShown();
}

// An older file may hold two weighings under one vehicle and date. The tab
// shows the one its save writes over and its delete takes: an edit saved
// comes back on the next Show, and a delete takes the weighing that was on
// show, leaving the other to be shown.
TEST_F(WeightPageTest, OfTwoWeighingsUnderOneKeyTheTabShowsTheOneItsSaveAndDeleteTake)
{
    struct Case {
        const FrontCurbField& tab;
        const char* vehicle;
        const char* date;
        QPushButton* WeightContainerControl::*save;
        QPushButton* WeightContainerControl::*del;
    };
    const Case cases[] = {
        {kMotorhomeFrontCurb, "Bounder", "1/1/2020", &WeightContainerControl::pbSaveMH, &WeightContainerControl::pbDelMH},
        {kTrailerFrontCurb, "F-250", "3/1/2020", &WeightContainerControl::pbSaveTT, &WeightContainerControl::pbDelTT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab.table);
        exec("DELETE FROM weight_mh");
        exec("DELETE FROM weight_tt");
        exec(QStringLiteral("INSERT INTO %1 (vehicle, tow_vehicle, date, vendor, %2) VALUES "
                            "('%3', 'Jeep', '%4', 'CAT Scale', 1000), ('%3', 'Jeep', '%4', 'Flying J', 2000)")
                 .arg(QLatin1String(c.tab.table), QLatin1String(c.tab.figure), QLatin1String(c.vehicle),
                      QLatin1String(c.date)));
        const QString figures =
            QStringLiteral("SELECT group_concat(%1, ',') FROM (SELECT %1 FROM %2 ORDER BY rowid)")
                .arg(QLatin1String(c.tab.figure), QLatin1String(c.tab.table));
        GlobalModule::gStartDone = false;
        auto page = open();
        WeightFilterContainerControl* bar = c.tab.type == QLatin1String("MH") ? page->ccPuMBar1 : page->ccPumBar2;

        show(*page, c.date, c.tab.type);
        EXPECT_EQ(text(*page, c.tab.panel, c.tab.field), "1000");
        EXPECT_EQ(bar->pumVendor->Text(), "CAT Scale");
        typeIn(*page, c.tab.panel, c.tab.field, "5000");
        (page.get()->*c.save)->click();
        EXPECT_EQ(scalar(figures).toString(), "5000,2000");
        show(*page, c.date, c.tab.type);
        EXPECT_EQ(text(*page, c.tab.panel, c.tab.field), "5000");

        dialogs.expect("Please confirm that you want to delete this record?");
        (page.get()->*c.del)->click();
        EXPECT_EQ(scalar(figures).toString(), "2000");
        show(*page, c.date, c.tab.type);
        EXPECT_EQ(text(*page, c.tab.panel, c.tab.field), "2000");
        EXPECT_EQ(bar->pumVendor->Text(), "Flying J");
        dialogs.verifyAllShown();
    }
}

// A weighing stored with an empty vehicle is saved again under it, and so is
// one an older file stores without a vehicle, which keeps none. A tab that
// found no weighing to show (gone behind the page) is refused by the first
// check it fails, writing nothing.
TEST_F(WeightPageTest, AWeighingWithAnEmptyVehicleIsSavedOrRefusedByItsFirstMissingField)
{
    const struct {
        const char* vehicle;   // as SQL
        bool afterAnother;     // another weighing was shown first
        bool goneBehind;       // deleted after the list was filled
        const char* refusal;   // none when saved
    } cases[] = {
        {"''", false, false, nullptr},
        {"NULL", false, false, nullptr},
        {"NULL", false, true, "Vehicle not selected. Please correct."},
        // The key bar keeps the names shown before; the date is what is missing.
        {"NULL", true, true, "Date missing. Please correct."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vehicle) + (c.afterAnother ? " after another" : "")
                     + (c.goneBehind ? " gone behind the page" : ""));
        exec("DELETE FROM weight_mh");
        exec(QStringLiteral("INSERT INTO weight_mh (vehicle, tow_vehicle, date, vendor, MH_tfMHfrontcurb) "
                            "VALUES (%1, 'Jeep', '1/1/2020', 'CAT Scale', 5000)")
                 .arg(QLatin1String(c.vehicle)));
        exec("INSERT INTO weight_mh (vehicle, tow_vehicle, date, vendor, MH_tfMHfrontcurb) "
             "VALUES ('Bounder', 'Jeep', '2/2/2020', 'CAT Scale', 4000)");
        GlobalModule::gStartDone = false;
        auto page = open();
        if (c.afterAnother)
            show(*page, "2/2/2020", "MH");
        if (c.goneBehind) {
            exec("CREATE TEMP TABLE gone AS SELECT * FROM weight_mh WHERE date = '1/1/2020'");
            exec("DELETE FROM weight_mh WHERE date = '1/1/2020'");
        }
        show(*page, "1/1/2020", "MH");
        if (c.goneBehind) {
            exec("INSERT INTO weight_mh SELECT * FROM gone");
            exec("DROP TABLE gone");
        } else {
            EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "5000");
        }
        typeIn(*page, "ccMH1", "tfMHfrontcurb", "5100");
        if (c.refusal)
            dialogs.expect(c.refusal);
        page->pbSaveMH->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(count("weight_mh"), 2);
        EXPECT_EQ(scalar("SELECT MH_tfMHfrontcurb FROM weight_mh WHERE date = '1/1/2020'").toInt64(),
                  c.refusal ? 5000 : 5100);
        EXPECT_EQ(scalar("SELECT MH_tfMHfrontcurb FROM weight_mh WHERE date = '2/2/2020'").toInt64(), 4000);
        EXPECT_EQ(scalar("SELECT quote(vehicle) FROM weight_mh WHERE date = '1/1/2020'").toString(),
                  QLatin1String(c.vehicle));
    }
}

// An older file's weighing stored without a date or a vehicle (nor a towed
// vehicle or vendor) is listed with an empty cell; Show opens it, Save writes
// over it (keeping none there) and Delete takes it, on either tab. The other
// weighing of the vehicle is left.
TEST_F(WeightPageTest, AWeighingStoredWithoutADateOrVehicleIsShownSavedAndDeleted)
{
    struct Case {
        const FrontCurbField& tab;
        const char* none;   // the column stored as none
        QPushButton* WeightContainerControl::*save;
        QPushButton* WeightContainerControl::*del;
    };
    const Case cases[] = {
        {kMotorhomeFrontCurb, "date", &WeightContainerControl::pbSaveMH, &WeightContainerControl::pbDelMH},
        {kMotorhomeFrontCurb, "vehicle", &WeightContainerControl::pbSaveMH, &WeightContainerControl::pbDelMH},
        {kTrailerFrontCurb, "date", &WeightContainerControl::pbSaveTT, &WeightContainerControl::pbDelTT},
        {kTrailerFrontCurb, "vehicle", &WeightContainerControl::pbSaveTT, &WeightContainerControl::pbDelTT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab.table) + " without " + c.none);
        const QString table = QLatin1String(c.tab.table);
        const QString figure = QLatin1String(c.tab.figure);
        const bool noDate = QLatin1String(c.none) == QLatin1String("date");
        exec("DELETE FROM weight_mh");
        exec("DELETE FROM weight_tt");
        exec("INSERT INTO " + table + " (vehicle, tow_vehicle, date, vendor, " + figure + ") VALUES "
             + (noDate ? "('Bounder', NULL, NULL, NULL, 1000), " : "(NULL, NULL, '1/1/2020', NULL, 1000), ")
             + "('Bounder', 'Jeep', '2/2/2020', 'CAT Scale', 2000)");
        GlobalModule::gStartDone = false;
        auto page = open();
        platform::ListBox* list = page->ccWtList1->lbWtList;
        ASSERT_EQ(list->ListCount(), 2);
        const QString shownDate = noDate ? QString() : QStringLiteral("1/1/2020");
        show(*page, shownDate, c.tab.type);
        EXPECT_EQ(text(*page, c.tab.panel, c.tab.field), "1000");

        typeIn(*page, c.tab.panel, c.tab.field, "1500");
        (page.get()->*c.save)->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar("SELECT group_concat(quote(" + QLatin1String(c.none) + ") || ':' || " + figure + ", ',') FROM "
                         + table)
                      .toString(),
                  noDate ? "NULL:1500,'2/2/2020':2000" : "NULL:1500,'Bounder':2000");
        EXPECT_EQ(count(table + " WHERE tow_vehicle IS NULL AND vendor IS NULL"), 1);
        ASSERT_EQ(list->ListCount(), 2);
        show(*page, shownDate, c.tab.type);
        EXPECT_EQ(text(*page, c.tab.panel, c.tab.field), "1500");

        dialogs.expect("Please confirm that you want to delete this record?");
        (page.get()->*c.del)->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar("SELECT group_concat(" + figure + ") FROM " + table).toString(), "2000");
        ASSERT_EQ(list->ListCount(), 1);
        EXPECT_EQ(list->Cell(0, 2), "2/2/2020");
        EXPECT_EQ(GlobalModule::NumOfWeighRecords, 1);
    }
}

// A weighing stored with neither a vehicle nor a date lets go of its tab
// when a weighing of the other kind is opened, as any weighing does: the
// emptied tab saves nothing over it.
TEST_F(WeightPageTest, AWeighingStoredWithoutAVehicleOrDateLetsGoWhenTheOtherKindOpens)
{
    exec("INSERT INTO weight_mh (vehicle, tow_vehicle, date, vendor, MH_tfMHfrontcurb, FYR_tfLP) "
         "VALUES (NULL, 'Jeep', NULL, 'CAT Scale', 1000, 20)");
    auto page = open();
    show(*page, "", "MH");
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "1000");
    EXPECT_EQ(page->ccFYR1->tfLP->text(), "20");

    page->ccWtList1->pbNewTTWt->click();
    EXPECT_EQ(text(*page, "ccMH1", "tfMHfrontcurb"), "");
    EXPECT_EQ(page->ccFYR1->tfLP->text(), "");
    page->WeightPanel->setCurrentIndex(1);
    dialogs.expect("Vehicle not selected. Please correct.");
    page->pbSaveMH->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar("SELECT MH_tfMHfrontcurb || '/' || FYR_tfLP FROM weight_mh").toString(), "1000/20");
}
