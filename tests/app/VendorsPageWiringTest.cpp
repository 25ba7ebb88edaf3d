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
    ASSERT_EQ(vendors->VendorsListbox->ListCount(), 1);
    EXPECT_EQ(vendors->FldVenName->text(), QStringLiteral("Zeta"));
}

} // namespace
