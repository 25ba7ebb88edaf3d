// The quantity of an item through the Inventory page: a whole number from 0
// to 99,999,999 or refused with its message; a stored count, whatever it
// holds, kept when another field is edited, as are a stored photo and the
// two marks.

#include "InventoryPageSupport.h"
#include "StoredFiguresContract.h"

#include "platform/widgets/PopupMenu.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

using inventory_test::InventoryEditor;

class InventoryQuantityTest : public testing_support::StoredFiguresContract<InventoryEditor> {
protected:
    QString storedCount(const QString& name)
    {
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT count FROM t_inventory_item WHERE item_name = ?"));
        st->bindText(0, name);
        platform::RecordSet rs = st->select();
        return rs.eof() ? QStringLiteral("(none)") : rs.column(0).toString();
    }
};

TEST_F(InventoryQuantityTest, AQuantityIsAWholeNumberOrRefused)
{
    const struct {
        QString typed;
        const char* stored;   // nullptr: refused
    } cases[] = {
        {"0", "0"}, {"99999999", "99999999"}, {" 42 ", "42"}, {"007", "7"}, {"", ""},
        {"1e20", nullptr}, {QString(400, QLatin1Char('9')), nullptr}, {"2.5", nullptr}, {"1,234.56", nullptr},
        {"\u20AC12", nullptr}, {"-1", nullptr}, {"100000000", nullptr}, {"12abc", nullptr},
    };
    auto page = open();
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("Item %1").arg(++n);
        pressNew(*page);
        InventoryEditor::typeNewRecord(*page, name);
        // Past the field's own typing limit, as a paste or an import gives it.
        page->QuantityField->setText(c.typed);
        if (!c.stored)
            dialogs.expect(QStringLiteral("Quantity is not a number, please correct."));
        InventoryEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_EQ(storedCount(name), c.stored ? QString::fromLatin1(c.stored) : QStringLiteral("(none)"))
            << c.typed.left(20).toStdString();
        if (!c.stored)
            InventoryEditor::deleteButton(*page).click();   // Cancel
    }
}

TEST_F(InventoryQuantityTest, AStoredCountIsShownSanelyAndKeptWhenAnotherFieldIsEdited)
{
    const struct {
        QString stored;
        QString shown;
    } cases[] = {
        {"1e20", "1e20"}, {QString(400, QLatin1Char('9')), QString(400, QLatin1Char('9'))},
        {"2.5", "2"}, {"1,234.56", "1"}, {"\u20AC12", "0"}, {"", "0"}, {"12", "12"},
    };
    auto page = open();
    addRecord(*page, QStringLiteral("Jack"));
    for (const auto& c : cases) {
        auto st = Data::MainDB->prepare(QStringLiteral("UPDATE t_inventory_item SET count = ?"));
        st->bindText(0, c.stored);
        st->execute();
        page.reset();
        page = open();
        choose(*page, rowOf(*page, QStringLiteral("Jack")));
        EXPECT_EQ(page->QuantityField->text(), c.shown) << c.stored.left(20).toStdString();
        InventoryEditor::typeEdit(*page, QStringLiteral("Acme ") + c.shown.left(5));
        InventoryEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_EQ(storedCount(QStringLiteral("Jack")), c.stored);
    }
}

// A stored count that is none, a note or a figure the field shows otherwise
// is saved exactly as stored while the quantity is left alone.
TEST_F(InventoryQuantityTest, AStoredCountThatIsNoWholeNumberIsKeptAsStored)
{
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"NULL", "0"}, {"'TBD'", "0"}, {"''", "0"}, {"12.345", "12"}, {"' 7 '", "7"}, {"X'3132'", "12"}};
    auto page = open();
    addRecord(*page, QStringLiteral("Jack"));
    const QString quoted = QStringLiteral("SELECT quote(count) FROM t_inventory_item WHERE item_name = 'Jack'");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        exec(QStringLiteral("UPDATE t_inventory_item SET count = ") + QLatin1String(c.stored));
        const QString before = scalar(quoted).toString();
        page.reset();
        page = open();
        choose(*page, rowOf(*page, QStringLiteral("Jack")));
        EXPECT_EQ(page->QuantityField->text(), QLatin1String(c.shown));
        InventoryEditor::typeEdit(*page, QStringLiteral("Acme ") + QLatin1String(c.stored));
        InventoryEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(quoted).toString(), before);
    }
}

// A stored value the user leaves alone is saved as stored, also one that is
// no amount (an older file kept the text typed) or more exact than shown.
TEST_F(InventoryQuantityTest, AStoredValueIsKeptWhenAnotherFieldIsEdited)
{
    const char* stored[] = {"'about 50'", "12.345678", "''", "NULL", "250"};
    auto page = open();
    addRecord(*page, QStringLiteral("Jack"));
    const QString quoted = QStringLiteral("SELECT quote(value) FROM t_inventory_item WHERE item_name = 'Jack'");
    for (const char* value : stored) {
        SCOPED_TRACE(value);
        exec(QStringLiteral("UPDATE t_inventory_item SET value = ") + QLatin1String(value));
        const QString before = scalar(quoted).toString();
        page.reset();
        page = open();
        choose(*page, rowOf(*page, QStringLiteral("Jack")));
        InventoryEditor::typeEdit(*page, QStringLiteral("Acme ") + QLatin1String(value));
        InventoryEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(quoted).toString(), before);
    }
}

// The warranty and always-carry marks, stored as none, a text or another
// figure, are saved as stored while their boxes are left alone; a box the
// user ticks or clears is saved as 1 or 0.
TEST_F(InventoryQuantityTest, AStoredMarkIsKeptUntilItsBoxIsToggled)
{
    const struct {
        const char* stored;
        bool shownTicked;
    } cases[] = {{"NULL", false}, {"'TBD'", false}, {"''", false}, {"2", true}, {"'true'", true}, {"0", false}};
    auto page = open();
    addRecord(*page, QStringLiteral("Jack"));
    const QString quoted =
        QStringLiteral("SELECT quote(warranty) || ',' || quote(alwaysRV) FROM t_inventory_item WHERE item_name = 'Jack'");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        exec(QStringLiteral("UPDATE t_inventory_item SET warranty = %1, alwaysRV = %1").arg(QLatin1String(c.stored)));
        const QString before = scalar(quoted).toString();
        page.reset();
        page = open();
        choose(*page, rowOf(*page, QStringLiteral("Jack")));
        EXPECT_EQ(page->WarrantyCheckBox->isChecked(), c.shownTicked);
        EXPECT_EQ(page->AlwaysCarryCheckBox->isChecked(), c.shownTicked);
        InventoryEditor::typeEdit(*page, QStringLiteral("Acme ") + QLatin1String(c.stored));
        InventoryEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(quoted).toString(), before);

        // Only the warranty box is toggled: it takes the state shown, the
        // other mark stays as stored.
        page->WarrantyCheckBox->click();
        InventoryEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(quoted).toString(),
                  QString::number(c.shownTicked ? 0 : 1) + before.mid(before.indexOf(QLatin1Char(','))));
    }
}

TEST_F(InventoryQuantityTest, AStoredPhotoIsKeptAsStoredWhenAnotherFieldIsEdited)
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, "jpeg").write(picture));
    }
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, "png").write(picture));
    }
    const struct {
        const char* what;
        QVariant stored;
    } cases[] = {
        {"a JPEG", jpeg},
        {"bytes no reader shows", QByteArray::fromHex("00112233445566")},
        {"PNG as base64 text", QString::fromLatin1(png.toBase64())},
        {"none", QVariant()},
    };
    auto page = open();
    addRecord(*page, QStringLiteral("Jack"));
    const QString stored = QStringLiteral("SELECT typeof(pic) || ':' || hex(pic) FROM t_inventory_item WHERE item_name = 'Jack'");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto st = Data::MainDB->prepare(QStringLiteral("UPDATE t_inventory_item SET pic = ?"));
        st->bind(0, c.stored);
        st->execute();
        const QString before = scalar(stored).toString();
        page.reset();
        page = open();
        choose(*page, rowOf(*page, QStringLiteral("Jack")));
        InventoryEditor::typeEdit(*page, QStringLiteral("Acme ") + QLatin1String(c.what));
        InventoryEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(stored).toString().left(80).toStdString(), before.left(80).toStdString());
        EXPECT_EQ(scalar(stored).toString(), before);
    }
}

} // namespace

namespace {

using inventory_test::InventoryEditor;

class InventoryArrowsTest : public testing_support::PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        InventoryEditor::prepare(*this);
    }
};

// The arrows step the number the field reads: down stops only at 0, up has
// no bound of its own; either is an edit of the item.
TEST_F(InventoryArrowsTest, EachArrowStepsTheQuantityByOne)
{
    const struct {
        const char* shown;
        bool up;
        const char* after;
    } cases[] = {
        {"0", true, "1"},      {"0", false, "0"},          {"", true, "1"},       {"", false, ""},
        {"7", false, "6"},     {"99999", true, "100000"},  {"-3", false, "-4"},   {"12abc", true, "13"},
    };
    auto page = openPage<InventoryContainerControl>(Pages::Inventory);
    for (const auto& c : cases) {
        page->NewButton->click();   // an empty item, nothing edited yet
        ASSERT_EQ(page->NewButton->text(), RecordEditor::kNew);
        {
            // Shown as a load shows it: no edit.
            const QSignalBlocker quiet(page->QuantityField);
            page->QuantityField->setText(QString::fromLatin1(c.shown));
        }
        (c.up ? page->QuantityUp : page->QuantityDown)->click();
        EXPECT_EQ(page->QuantityField->text(), QString::fromLatin1(c.after)) << c.shown << (c.up ? " up" : " down");
        const bool stepped = QByteArray(c.shown) != QByteArray(c.after);
        EXPECT_EQ(page->NewButton->text(), stepped ? RecordEditor::kSave : RecordEditor::kNew) << c.shown;
        page->DeleteButton->click();   // Cancel
    }
}

TEST_F(InventoryArrowsTest, AnyKeyInTheItemsLocationPopUpIsAnEdit)
{
    InventoryRecords::AddSetValue(InventoryRecords::Locations(), QStringLiteral("RV"), QStringLiteral("t"));
    auto page = openPage<InventoryContainerControl>(Pages::Inventory);
    page->NewButton->click();
    ASSERT_EQ(page->NewButton->text(), RecordEditor::kNew);
    testing_support::key(page->LocationPopup, Qt::Key_Left);   // changes no choice
    EXPECT_EQ(page->LocationPopup->ListIndex(), -1);
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
}

} // namespace
