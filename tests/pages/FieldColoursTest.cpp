// Fields and text areas that are white with black text in either appearance:
// in a dark one they must not take the appearance's dark fill, nor its light
// text on their white fill.

#include "DarkAppearance.h"
#include "PageFixture.h"

#include "data/GlobalModule.h"
#include "pages/PageTable.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/campgrounds/CampgroundMainContainerControl.h"
#include "pages/notes/NoteContainerControl.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/trips/TripLogContainerControl.h"
#include "pages/weight/WeightContainerControl.h"
#include "pages/weight/ccFYR.h"
#include "platform/widgets/ListBox.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QTextEdit>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using testing_support::PageFixture;

using testing_support::expectWhiteWithBlackText;
using testing_support::goDark;
using testing_support::kDarkFill;

// Every text field and text area inside the widget, the editors inside
// combo boxes and spin boxes aside.
QList<QWidget*> textControls(QWidget* within)
{
    QList<QWidget*> out;
    for (QWidget* w : within->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QTextEdit*>(w))
            continue;
        QWidget* parent = w->parentWidget();
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent))
            continue;
        out << w;
    }
    return out;
}

// Text far enough in brightness from its fill to be read.
void expectReadable(const QList<QWidget*>& fields)
{
    ASSERT_FALSE(fields.isEmpty());
    for (QWidget* w : fields) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QPalette& p = w->palette();
        const int fill = qGray(p.color(QPalette::Active, QPalette::Base).rgb());
        const int text = qGray(p.color(QPalette::Active, QPalette::Text).rgb());
        EXPECT_GE(std::abs(fill - text), 100);
    }
}

class FieldColoursTest : public PageFixture {};

TEST_F(FieldColoursTest, CampgroundGeneralTabFieldsAndQuickComment)
{
    auto page = openPage<CampgroundContainerControl>(Pages::Campgrounds);
    goDark(page.get());
    const QList<QWidget*> fields = textControls(page->CampgroundMainContainer);
    EXPECT_EQ(fields.size(), 24);
    expectWhiteWithBlackText(fields);
    // Beside them the page keeps the appearance's own colours.
    EXPECT_EQ(page->LBCGName->palette().color(QPalette::Base), kDarkFill);
}

TEST_F(FieldColoursTest, TripFields)
{
    auto page = openPage<TripLogContainerControl>(Pages::TripLog);
    goDark(page.get());
    expectWhiteWithBlackText({page->FTTripstatodo, page->FTTripsdate, page->FTTripstattime, page->FTTripEndodo,
                              page->FTTripedate, page->FTTripEndtime});
}

TEST_F(FieldColoursTest, NoteArea)
{
    auto page = openPage<NoteContainerControl>(Pages::Notes);
    goDark(page.get());
    expectWhiteWithBlackText({page->NoteArea});
}

// The white panels' own fields are coloured by role; a plain field or pop-up
// on them, such as the content calculator's inputs and the key bars' dates and
// pop-ups, keeps the appearance's colours, and the borderless fuel weight
// reads as part of the white panel.
TEST_F(FieldColoursTest, WeightFieldsAndPopupsAreReadableAndTheFuelWeightIsWhite)
{
    auto page = openPage<WeightContainerControl>(Pages::Weight);
    goDark(page.get());
    expectReadable(textControls(page.get()));
    expectWhiteWithBlackText({page->ccFYR1->tfFuelWt});
    for (QComboBox* popup : page->findChildren<QComboBox*>()) {
        SCOPED_TRACE(popup->objectName().toStdString());
        const QPalette& p = popup->palette();
        EXPECT_GE(std::abs(qGray(p.color(QPalette::Active, QPalette::Button).rgb())
                           - qGray(p.color(QPalette::Active, QPalette::ButtonText).rgb())),
                  100);
    }
}

// The search field lies over the white rounded shape its canvas paints.
TEST_F(FieldColoursTest, ServiceSearchFieldIsWhiteWithBlackText)
{
    auto page = openPage<ServiceContainerControl>(Pages::Service);
    goDark(page.get());
    page->tfSearch->setText(QStringLiteral("Awning"));
    const QImage shot = page->SearchCanvas->grab().toImage();
    EXPECT_EQ(shot.pixelColor(30, 14), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(shot.width() - 4, 14), QColor(Qt::white));
    EXPECT_EQ(page->tfSearch->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
}

} // namespace
