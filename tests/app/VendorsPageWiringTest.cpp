#include "AppFixture.h"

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

} // namespace
