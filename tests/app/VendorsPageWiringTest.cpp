#include "AppFixture.h"

#include "pages/PageTable.h"
#include "pages/VendorQuickAdd.h"
#include "pages/vendors/VendorContainerControl.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>

namespace {

class VendorsPageWiringTest : public StartedAppFixture {};

TEST_F(VendorsPageWiringTest, TheMainWindowHoldsTheVendorsPageWhichOpensWhenShown)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vendor (name) VALUES ('Zeta')"));
    MainWindow* w = App::instance().Window();
    auto* vendors = dynamic_cast<VendorContainerControl*>(w->VendorContainer());
    ASSERT_NE(vendors, nullptr);
    w->SetPage(13);
    // The window opened its pages with the database at start, before the
    // vendor was stored: the list shows it from its next fill.
    vendors->Editor().PopLB();
    ASSERT_EQ(vendors->VendorsListbox->ListCount(), 1);
    EXPECT_EQ(vendors->FldVenName->text(), QStringLiteral("Zeta"));
}

// Added by name while the Vendors page was not made yet: the page, opened
// later, shows that vendor, last in its list.
TEST_F(VendorsPageWiringTest, AVendorAddedByNameBeforeThePageWasOpenedIsShownThere)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vendor (name) VALUES ('Zeta')"));
    MainWindow* w = App::instance().Window();
    ASSERT_EQ(w->BuiltPage(Pages::Vendors), nullptr);
    dialogs.expect(QStringLiteral("A VENDOR record, 'Alpha'"));
    ASSERT_TRUE(VendorAddOther(w, QStringLiteral("Alpha")));
    dialogs.verifyAllShown();
    w->SetPage(Pages::Vendors);
    auto* vendors = dynamic_cast<VendorContainerControl*>(w->VendorContainer());
    ASSERT_NE(vendors, nullptr);
    ASSERT_EQ(vendors->VendorsListbox->ListCount(), 2);
    EXPECT_EQ(vendors->VendorsListbox->Cell(1, 0), QStringLiteral("Alpha"));
    EXPECT_EQ(vendors->VendorsListbox->ListIndex(), 1);
    EXPECT_EQ(vendors->FldVenName->text(), QStringLiteral("Alpha"));
}

} // namespace
