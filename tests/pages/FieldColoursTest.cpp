// Fields and text areas that are white with black text in either appearance:
// in a dark one they must not take the appearance's dark fill, nor its light
// text on their white fill.

#include "PageFixture.h"

#include "data/GlobalModule.h"
#include "pages/PageTable.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/campgrounds/CampgroundMainContainerControl.h"
#include "pages/notes/NoteContainerControl.h"
#include "pages/trips/TripLogContainerControl.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using testing_support::PageFixture;

const QColor kDarkFill(30, 30, 30);
const QColor kLightText(230, 230, 230);

void goDark(QWidget* page)
{
    QPalette dark = page->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        dark.setColor(role, kDarkFill);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        dark.setColor(role, kLightText);
    page->setPalette(dark);
}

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

void expectWhiteWithBlackText(const QList<QWidget*>& fields)
{
    ASSERT_FALSE(fields.isEmpty());
    for (QWidget* w : fields) {
        SCOPED_TRACE(w->objectName().toStdString());
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_EQ(w->palette().color(g, QPalette::Base), QColor(Qt::white));
            EXPECT_EQ(w->palette().color(g, QPalette::Text), QColor(Qt::black));
        }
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

} // namespace
