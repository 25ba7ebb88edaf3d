/*
 * Checks a small cost panel: its layout, and how its total follows the five amount fields. The
 * fixture owns one panel per test and resets the global settings around it, because the currency
 * sign and number format live there. Amounts go in either field by field through fill or by key
 * through ShowCosts, and both ways must end in the same total. Changing an amount makes the
 * control sum again, so a test that wants a total of its own on show has to set it after the
 * amounts.
 */
#include "shared/CostContainerControl.h"

#include "data/GlobalModule.h"

#include "TestFixture.h"

#include <QLabel>
#include <QLineEdit>

using namespace testing_support;

namespace {

class CostContainerControlTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        GlobalModule::ResetState();
    }
    void TearDown() override
    {
        // Runs while the base fixture is still up, so a currency set by one test does not reach
        // the next.
        GlobalModule::ResetState();
        AppFixture::TearDown();
    }

    // What a host does when it shows a record: the total first, then the five amounts.
    void fill(const QString& total, const QStringList& amounts)
    {
        // The order matters: the amounts set afterwards make the control sum again and overwrite
        // this text, whereas a total set last would stay and hide a wrong sum.
        block.TotalCostField->setText(total);
        QLineEdit* fields[] = {block.LaborCostField, block.PartsCostField, block.ShopCostField,
                               block.TaxCostField, block.DiscountField};
        // value(i) gives an empty string past the end of the list, so {"$5.00"} sets labor and
        // empties the other four.
        for (int i = 0; i < 5; ++i)
            fields[i]->setText(amounts.value(i));
    }

    // The total comes last; FormOfTheBlock pairs this order by index with its captions, texts and
    // tips.
    QList<QLineEdit*> allFields() const
    {
        return {block.LaborCostField, block.PartsCostField, block.ShopCostField,
                block.TaxCostField,   block.DiscountField,  block.TotalCostField};
    }

    // Built with the fixture object, so before SetUp runs, and destroyed after TearDown.
    CostContainerControl block;
};

TEST_F(CostContainerControlTest, FormOfTheBlock)
{
    EXPECT_EQ(block.size(), QSize(196, 148));
    EXPECT_FALSE(block.autoFillBackground());
    EXPECT_EQ(block.HeadingLabel->text(), "Service Costs");
    EXPECT_TRUE(block.HeadingLabel->font().bold());

    const QList<QLabel*> captions = {block.LaborLabel, block.PartsLabel,    block.ShopLabel,
                                     block.TaxLabel,   block.DiscountLabel, block.TotalLabel};
    const QStringList texts = {"Labor", "Parts", "Shop", "Tax", "Discount", "Total"};
    const QStringList tips = {"Total Labor Cost, from Service records.", "Total Parts Cost, from Service records.",
                              "Total Shop Cost, from Service records.",  "Total Tax Cost, from Service records.",
                              "",                                        "Total Cost, from Service records."};
    const QList<QLineEdit*> fields = allFields();
    int previousTop = -1;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        EXPECT_EQ(captions[i]->text(), texts[i]);
        EXPECT_TRUE(captions[i]->alignment() & Qt::AlignRight);
        EXPECT_EQ(captions[i]->font().pixelSize(), 10);
        EXPECT_LT(captions[i]->geometry().right(), fields[i]->geometry().left());
        EXPECT_EQ(fields[i]->size(), QSize(120, 22));
        EXPECT_EQ(fields[i]->x(), fields[0]->x());
        EXPECT_GT(fields[i]->y(), previousTop);
        previousTop = fields[i]->y();
        EXPECT_TRUE(fields[i]->isReadOnly());
        EXPECT_EQ(fields[i]->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(fields[i]->alignment() & Qt::AlignRight);
        EXPECT_TRUE(fields[i]->text().isEmpty());
        EXPECT_EQ(fields[i]->toolTip(), tips[i]);
        // Indexes 4 and 5, discount and total, have bold fields, but only the total has a bold
        // caption.
        const bool bold = i >= 4;
        EXPECT_EQ(fields[i]->font().bold(), bold);
        EXPECT_EQ(captions[i]->font().bold(), i == 5);
    }
    // QRect::bottom() is top + height - 1, so 147 is the last row inside a height of 148.
    EXPECT_LE(block.TotalCostField->geometry().bottom(), 147);
}

TEST_F(CostContainerControlTest, TheTotalIsTheFourAmountsLessTheDiscount)
{
    struct Case {
        QStringList amounts;   // labor, parts, shop, tax, discount
        const char* total;
    };
    // In the fourth row 10.00 + 5.00 - 1,020.00 gives -1,005.00, with the minus before the
    // currency sign. In the fifth, blanks around a figure are ignored and "n/a" counts as zero.
    const Case cases[] = {
        {{"$100.00", "$50.00", "$5.00", "$12.40", "$20.00"}, "$147.40"},
        {{"", "$12.00", "", "", ""}, "$12.00"},
        {{"$1,234.50", "$10.00", "", "", ""}, "$1,244.50"},
        {{"$10.00", "$5.00", "$0.00", "$0.00", "$1,020.00"}, "-$1,005.00"},
        {{" $5.00 ", "n/a", "$0.00", "", "  "}, "$5.00"},
        {{"$9,999,999.99", "$0.01", "", "", ""}, "$10,000,000.00"},
        // Lifetime sums may pass what one money field takes.
        {{"$150,000,000.00", "$2.50", "", "", ""}, "$150,000,002.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amounts.join(" | ").toStdString());
        // No case expects $999.99, so a total left as it was filled fails the comparison.
        fill(QStringLiteral("$999.99"), c.amounts);
        EXPECT_EQ(block.TotalCostField->text(), c.total);

        // A host's fill: the stored total is read first and summed again.
        block.ClearAll();
        const QStringList suffixes = {"_labor", "_parts", "_shop", "_tax", "_disc"};
        // mid(5) drops "Coach" from the key, so "Coach_tax" becomes "_tax", index 3, the fourth
        // amount. An unknown suffix gives index -1 and with it an empty string.
        block.ShowCosts(QStringLiteral("Coach"), [&](const QString& key) {
            return key == QLatin1String("Coach") ? QStringLiteral("$999.99")
                                                 : c.amounts.value(int(suffixes.indexOf(key.mid(5))));
        });
        EXPECT_EQ(block.TotalCostField->text(), c.total);
        EXPECT_EQ(block.DiscountField->text(), c.amounts.value(4));
    }
}

TEST_F(CostContainerControlTest, AmountsInThePreferredCurrencyAreReadInFull)
{
    GlobalModule::prefcurrencysysmbol = QStringLiteral("\u20ac");
    GlobalModule::gDolMask3 = QStringLiteral("\\\u20ac##,###,##0.00");
    // A host writes "$0.00" for a row it does not find.
    fill(QStringLiteral("\u20ac1,244.50"), {"\u20ac1,234.50", "$0.00", "\u20ac10.00", "", ""});
    EXPECT_EQ(block.TotalCostField->text(), "\u20ac1,244.50");
}

TEST_F(CostContainerControlTest, ClearAllEmptiesEveryFieldTheTotalToo)
{
    fill(QStringLiteral("$147.40"), {"$100.00", "$50.00", "$5.00", "$12.40", "$20.00"});
    QStringList totals;
    // Connected after fill, so only the changes made by ClearAll are recorded. From 147.40,
    // emptying labor (100.00) leaves 47.40 and emptying parts (50.00) leaves -2.60; emptying the
    // discount of 20.00 last brings -20.00 to 0.00.
    QObject::connect(block.TotalCostField, &QLineEdit::textChanged, [&](const QString& t) { totals << t; });
    block.ClearAll();
    for (const QLineEdit* f : allFields())
        EXPECT_TRUE(f->text().isEmpty());
    // The total follows the fields as they empty, and ends empty.
    EXPECT_EQ(totals, QStringList({"$47.40", "-$2.60", "-$7.60", "-$20.00", "$0.00", ""}));
}

TEST_F(CostContainerControlTest, SettingTheTotalAloneChangesNothingElse)
{
    fill(QStringLiteral("$5.00"), {"$5.00"});
    // The amounts still sum to $5.00, so $42.00 staying shows that a change of the total itself
    // starts no new sum.
    block.TotalCostField->setText(QStringLiteral("$42.00"));
    EXPECT_EQ(block.TotalCostField->text(), "$42.00");
    EXPECT_EQ(block.LaborCostField->text(), "$5.00");
}

} // namespace
