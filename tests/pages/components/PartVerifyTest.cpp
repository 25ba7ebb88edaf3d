#include "pages/components/ComponentRecords.h"

#include "data/GlobalModule.h"
#include "shared/MyDialogWin.h"

#include "../../data/OpenDataFixture.h"
#include "../../shared/ModalScript.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace ComponentRecords;

class PartVerifyTest : public OpenDataFixture {
protected:
    void SetUp() override
    {
        OpenDataFixture::SetUp();
        GlobalModule::VendorList = {QStringLiteral("Dometic")};
        GlobalModule::VehicleList = {QStringLiteral("Bounder")};
    }
    PartFields part()
    {
        PartFields f;
        f.name = QStringLiteral("Roof Air");
        f.vehicle = QStringLiteral("Bounder");
        return f;
    }
    testing_support::ModalScript modals;
};

TEST_F(PartVerifyTest, ABlankManufacturerIsRefusedUntilTheUserChoosesToIgnoreIt)
{
    QString title;
    modals.expect<MyDialogWin>([&](MyDialogWin& w) {
        title = w.Title->text() + QStringLiteral(" / ") + w.Message->text();
        w.PushButton1->click();
    });
    EXPECT_FALSE(PartVerify(part(), {}));
    EXPECT_EQ(title, QStringLiteral("Manufacture Field Error / Manufacture field blank, please correct."));
    EXPECT_FALSE(GlobalModule::PrefPartVendorIgnor);

    modals.expect<MyDialogWin>([](MyDialogWin& w) {
        w.CheckBox1->click();
        w.PushButton1->click();
    });
    EXPECT_FALSE(PartVerify(part(), {}));
    EXPECT_TRUE(GlobalModule::PrefPartVendorIgnor);
    EXPECT_EQ(scalar(QStringLiteral("SELECT prefpartvendorignor FROM t_preferences")).toInt64(), 1);
    // From now on a blank manufacturer passes, the vehicle unchecked.
    PartFields f = part();
    f.vehicle.clear();
    EXPECT_TRUE(PartVerify(f, {}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(PartVerifyTest, CostTextMustReadAsAnAmount)
{
    // "($12.50)" is how a stored negative cost is shown: it reads back.
    for (const char* good : {"", "$1,234.50", "-3", "12.5", "99,999,999.99", "($12.50)"})
        EXPECT_TRUE(CostReads(QString::fromUtf8(good))) << good;
    for (const char* bad : {"(12.50", "abc", "12 dollars", "¥12", "£12", "1.2.3", "..5", "12,50", "100000000"})
        EXPECT_FALSE(CostReads(QString::fromUtf8(bad))) << bad;
    GlobalModule::prefcurrencysysmbol = QStringLiteral("¥");
    EXPECT_TRUE(CostReads(QStringLiteral("¥1,200.00")));
}

} // namespace
