/*
 * Runs the inventory storage routines straight against an open database, without the page, and
 * checks results both through the routines and by raw SQL, so a wrong stored form can't hide
 * behind a matching reader. The item tests build fields with one helper, insert them with another
 * and read back through a load or a filled list. Dialogs and folder choices are scripted: an
 * expected message or answer must be queued before the call that uses it, and the messages are
 * verified afterwards. Times come from the fixture's clock, which is why exact timestamps can be
 * compared.
 */
#include "pages/inventory/InventoryRecords.h"

#include "data/GlobalModule.h"
#include "data/schema/DatabaseSchema.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/RecordSet.h"
#include "platform/widgets/ListBox.h"

#include "../../data/OpenDataFixture.h"
#include "StatementFault.h"

#include <QDir>
#include <QFile>

namespace {

using platform::Button;
using namespace InventoryRecords;

// A name with quotes, wildcards, the path separator and letters beyond ASCII.
const QString kOdd = QStringLiteral("O'Brien \"50%\" a_b->Säge");

class InventoryRecordsTest : public OpenDataFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the next line dereferences Data::MainDB.
        OpenDataFixture::SetUp();
        DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
    }
    // Category and location default to a null string, which files the item under nothing. Fields
    // not set here keep the defaults of ItemFields, so a test sets only what it is about.
    ItemFields item(const QString& name, const QString& category = QString(), const QString& location = QString())
    {
        ItemFields f;
        f.name = name;
        f.category = category;
        f.location = location;
        f.count = QStringLiteral("2");
        f.make = QStringLiteral("Acme");
        return f;
    }
    // A helper that returns a value can't use the ASSERT macros, so a failed insert is recorded
    // with its error and the test goes on with the id returned, -1.
    qint64 add(const ItemFields& f)
    {
        QString error;
        const qint64 id = InsertItem(f, &error);
        EXPECT_GT(id, 0) << error.toStdString();
        return id;
    }
    // Runs the list query into a real list box and returns the first column in list order, so
    // callers check order as well as content. For either filter std::nullopt means no filter,
    // while an empty string picks the items filed under nothing.
    QStringList listed(const QString& search, const std::optional<QString>& category,
                       const std::optional<QString>& location)
    {
        platform::ListBox list;
        list.SetColumnCount(4);
        const int n = FillItemList(list, ItemListQuery(search, category, location));
        QStringList names;
        for (int r = 0; r < list.ListCount(); ++r)
            names << list.Cell(r, 0);
        // The count returned by the fill must equal the rows really in the list.
        EXPECT_EQ(n, names.size());
        return names;
    }
    qint64 number(const QString& sql) { return scalar(sql).toInt64(); }
};

// Pins the exact SQL text, so a change to the columns or to the order of conditions has to be made
// here too.
TEST_F(InventoryRecordsTest, TheListStatementBindsSearchAndFiltersInOrder)
{
    // The location "All" adds no condition, so only the search and the category reach the
    // statement.
    const ListQuery q = ItemListQuery(QStringLiteral("ab"), QStringLiteral("Tools"), QStringLiteral("All"));
    EXPECT_EQ(q.sql, QStringLiteral("SELECT id, item_name, make, model, count FROM t_inventory_item WHERE item_name "
                                    "LIKE ? AND category = ?"));
    // The values are bound by position and must stand in the order of the question marks: the
    // search wrapped in percent signs first, then the category.
    EXPECT_EQ(q.values, (QStringList{QStringLiteral("%ab%"), QStringLiteral("Tools")}));
    // An empty search, the choice "All" and std::nullopt each add nothing; with no condition left
    // the WHERE goes as well.
    const ListQuery all = ItemListQuery(QString(), QStringLiteral("All"), std::nullopt);
    EXPECT_EQ(all.sql, QStringLiteral("SELECT id, item_name, make, model, count FROM t_inventory_item"));
    EXPECT_TRUE(all.values.isEmpty());
}

TEST_F(InventoryRecordsTest, SearchWildcardsAndFiltersPickTheRows)
{
    add(item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV->Basement")));
    add(item(QStringLiteral("Drum"), QStringLiteral("Music CD"), QStringLiteral("RV")));
    add(item(kOdd, QStringLiteral("Tools"), QStringLiteral("RV")));
    add(item(QStringLiteral("Dr ill"), QString(), QString()));

    // Typed wildcards are not escaped: "%" becomes "%%%" and matches all four items.
    EXPECT_EQ(listed(QStringLiteral("%"), std::nullopt, std::nullopt).size(), 4);
    // The underscore stands for exactly one character. "Drill" fits, but in "Dr ill" the space
    // would take that place and "il" follows where "ll" is needed.
    EXPECT_EQ(listed(QStringLiteral("Dr_ll"), std::nullopt, std::nullopt), (QStringList{"Drill"}));
    // The trailing space counts. Were the search trimmed to "Dr", Drill and Drum would be listed
    // too.
    EXPECT_EQ(listed(QStringLiteral("Dr "), std::nullopt, std::nullopt), (QStringList{"Dr ill"}));
    // SQLite's LIKE ignores case for ASCII letters only. "säge" still finds "Säge" because just
    // the S differs and the ä is the same in both.
    EXPECT_EQ(listed(QStringLiteral("säge"), std::nullopt, std::nullopt), (QStringList{kOdd}));
    EXPECT_EQ(listed(QStringLiteral("Säge"), std::nullopt, std::nullopt), (QStringList{kOdd}));
    EXPECT_EQ(listed(QString(), QStringLiteral("Tools"), std::nullopt), (QStringList{"Drill", kOdd}));
    // A location matches whole: "RV" is not a parent filter.
    EXPECT_EQ(listed(QString(), std::nullopt, QStringLiteral("RV")), (QStringList{"Drum", kOdd}));
    // All three conditions are joined by AND: the search drops the odd name, the category drops
    // Drum and "Dr ill", and Drill alone also has this location.
    EXPECT_EQ(listed(QStringLiteral("D"), QStringLiteral("Tools"), QStringLiteral("RV->Basement")), (QStringList{"Drill"}));
    // A filter with nothing chosen lists the items filed under nothing.
    EXPECT_EQ(listed(QString(), QString(), std::nullopt), (QStringList{"Dr ill"}));
}

TEST_F(InventoryRecordsTest, AnItemComesBackAsStored)
{
    ItemFields f = item(kOdd, QStringLiteral("Tools"), QStringLiteral("RV->Basement->Curb Side"));
    f.aqDate = QStringLiteral("3/14/2026");
    f.value = QStringLiteral("1234.50");
    f.model = QStringLiteral("M-1");
    f.serial = QStringLiteral("SN'9");
    f.note = QStringLiteral("line one\nline two");
    f.warranty = true;
    f.alwaysRV = true;
    // Slots 0 and 3 are filled and the two between stay empty, so comparing the whole set shows
    // that documents come back in their own slots. The backslash in the path must survive
    // unchanged.
    f.documents[0] = {QStringLiteral("Manual.pdf"), QStringLiteral("/docs/My\\ Manual.pdf")};
    f.documents[3] = {QStringLiteral("Receipt.pdf"), QStringLiteral("/docs/Receipt.pdf")};
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(QColor(10, 200, 30));
    f.photo = photo;
    const qint64 id = add(f);

    const std::optional<ItemFields> back = LoadItem(id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, kOdd);
    EXPECT_EQ(back->category, f.category);
    EXPECT_EQ(back->location, f.location);
    EXPECT_EQ(back->count, QStringLiteral("2"));
    EXPECT_EQ(back->aqDate, f.aqDate);
    // The value went in as "1234.50" and is stored as a number, so the trailing zero is lost on
    // the way back.
    EXPECT_EQ(back->value, QStringLiteral("1234.5"));
    EXPECT_EQ(back->serial, f.serial);
    EXPECT_EQ(back->note, f.note);
    EXPECT_TRUE(back->warranty);
    EXPECT_TRUE(back->alwaysRV);
    EXPECT_EQ(back->documents, f.documents);
    // QImage equality also compares the pixel format, hence the conversion first. The pixels must
    // match exactly, so a lossy way of storing the photo would fail here.
    EXPECT_EQ(back->photo.convertToFormat(QImage::Format_RGB32), photo);
    // The value is stored as a number; mod_time once, never a version.
    EXPECT_EQ(number("SELECT typeof(value) = 'real' FROM t_inventory_item"), 1);
    EXPECT_EQ(scalar("SELECT mod_time FROM t_inventory_item").toString(), QStringLiteral("2026-03-14 09:26:53"));
    EXPECT_TRUE(scalar("SELECT version FROM t_inventory_item").isNull());
    // An id without a row gives an empty optional, not an item with blank fields.
    EXPECT_FALSE(LoadItem(id + 100));
}

// Blank text, or text that isn't a plain number, is stored as typed. Plain numbers, with or
// without outer spaces, are stored as real.
TEST_F(InventoryRecordsTest, AValueThatIsNoAmountIsStoredAsItsTextNeverNull)
{
    // One row gives the text typed, the storage type and the text after a load. "$1,234.50" is
    // stored as that very text, yet loads as "1234.5"; "12,50" doesn't read as an amount and loads
    // unchanged.
    struct Case {
        const char* typed;
        const char* storedAs;   // typeof(value)
        const char* shown;      // the field after a load
    };
    const Case cases[] = {
        {"", "text", ""},
        {"   ", "text", ""},
        {"12.50", "real", "12.5"},
        {"0", "real", "0"},
        {" 7.25 ", "real", "7.25"},
        // A symbol, grouping or a decimal comma: the text as typed, shown
        // back as the amount it reads as, or as stored.
        {"$1,234.50", "text", "1234.5"},
        {"1,234.50", "text", "1234.5"},
        {"12,50", "text", "12,50"},
        {"about 20", "text", "about 20"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs its own name, since item_name is unique.
        ItemFields f = item(QStringLiteral("Item %1").arg(++n));
        f.value = QString::fromUtf8(c.typed);
        const qint64 id = add(f);
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT typeof(value), value FROM t_inventory_item WHERE id = ?"));
        st->bindInt64(0, id);
        platform::RecordSet rs = st->select();
        EXPECT_EQ(rs.column(0).toString(), QString::fromUtf8(c.storedAs)) << c.typed;
        // Only text is compared with what was typed. A real has lost its original spelling:
        // "12.50" is now 12.5.
        if (QByteArray(c.storedAs) == "text") {
            EXPECT_EQ(rs.column(1).toString(), f.value) << "stored as typed";
        }
        EXPECT_EQ(LoadItem(id)->value, QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST_F(InventoryRecordsTest, UpdateKeepsTheInsertTimeAndDeleteGoesByName)
{
    const qint64 id = add(item(QStringLiteral("Lamp")));
    // Three days pass before the update, so an update that wrote mod_time would show the 17th in
    // place of the 14th.
    clock.time = clock.time.addDays(3);
    ItemFields f = item(QStringLiteral("Lamp 2"));
    // An empty count is accepted and loads as "0".
    f.count.clear();
    QString error;
    ASSERT_TRUE(UpdateItem(id, f, &error)) << error.toStdString();
    EXPECT_EQ(scalar("SELECT mod_time FROM t_inventory_item").toString(), QStringLiteral("2026-03-14 09:26:53"));
    EXPECT_EQ(LoadItem(id)->count, QStringLiteral("0"));
    // The fields of the update carry no photo, and pic is then NULL rather than an empty blob.
    EXPECT_TRUE(scalar("SELECT pic FROM t_inventory_item").isNull());

    // A taken name fails on the key and changes nothing.
    add(item(QStringLiteral("Rug")));
    EXPECT_FALSE(UpdateItem(id, item(QStringLiteral("Rug")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("item_name"))) << error.toStdString();
    EXPECT_EQ(LoadItem(id)->name, QStringLiteral("Lamp 2"));
    // An insert under a taken name reports failure as -1, the value that the add helper's check
    // for an id above 0 catches.
    EXPECT_EQ(InsertItem(item(QStringLiteral("Rug")), &error), -1);

    // Deletion goes by the current name, not the id. The item is now "Lamp 2", and only Rug is
    // left afterwards.
    ASSERT_TRUE(DeleteItem(QStringLiteral("Lamp 2"), &error));
    EXPECT_EQ(number("SELECT count(*) FROM t_inventory_item"), 1);
}

// Blank text is accepted with no amount, so ok and amount are separate: {"", true, nullopt} is not
// a refusal. For a refused text the amount is not compared.
struct ValueCase {
    const char* text;
    bool ok;
    std::optional<double> amount;
};

// The accepted forms allow one sign on either side of the currency symbol, commas only between
// full groups of three, and a point with digits on just one side. The upper bound lies between
// 99,999,999.99, accepted, and 100000000, refused.
TEST_F(InventoryRecordsTest, ValuesReadAsExactlyOneBoundedNumber)
{
    const ValueCase cases[] = {
        {"", true, std::nullopt},          {"  ", true, std::nullopt},     {"12.50", true, 12.5},
        {"$1,234.50", true, 1234.5},       {" -$5 ", true, -5.0},          {"$-5", true, -5.0},
        {".5", true, 0.5},                 {"5.", true, 5.0},              {"99,999,999.99", true, 99999999.99},
        {"100000000", false, {}},          {"abc", false, {}},             {"1.2.3", false, {}},
        {"..5", false, {}},                {"12,50", false, {}},           {"1,2345", false, {}},
        {"€12", false, {}},                {"--5", false, {}},             {"-$-5", false, {}},
        {"1e3", false, {}},                {"12 gal", false, {}},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from 7 so that blank text has to clear the amount; a reader that left it
        // untouched would fail the comparison.
        std::optional<double> amount = 7.0;
        EXPECT_EQ(ReadValue(QString::fromUtf8(c.text), &amount), c.ok);
        if (c.ok) {
            EXPECT_EQ(amount, c.amount);
        }
    }
    // The currency symbol in use counts, the dollar then does not.
    GlobalModule::prefcurrencysysmbol = QStringLiteral("€");
    std::optional<double> amount;
    EXPECT_TRUE(ReadValue(QStringLiteral("€1,234.00"), &amount));
    EXPECT_EQ(amount, 1234.0);
    // With the euro set, "$5" is refused, just as "€12" was in the table above under the dollar.
    EXPECT_FALSE(ReadValue(QStringLiteral("$5"), &amount));
}

// A null shows as empty text and a number without trailing zeros. Text is read as an amount first
// and shown as it stands only when that fails.
TEST_F(InventoryRecordsTest, StoredValuesShowAsPlainNumbers)
{
    EXPECT_EQ(ValueText(QVariant()), QString());
    EXPECT_EQ(ValueText(QVariant(12.5)), QStringLiteral("12.5"));
    EXPECT_EQ(ValueText(QVariant(qlonglong(3))), QStringLiteral("3"));
    EXPECT_EQ(ValueText(QVariant(QStringLiteral("$1,234.50"))), QStringLiteral("1234.5"));
    EXPECT_EQ(ValueText(QVariant(QStringLiteral("about ten"))), QStringLiteral("about ten"));
}

// Names are told apart by their exact characters: "Tools", "tools" and " Tools" are three values,
// and only a second "Tools" is a duplicate.
TEST_F(InventoryRecordsTest, SetValuesAreAddedRenamedAndDeletedByExactText)
{
    const QString where = QStringLiteral("EditCategoriesAndLocationsWindow.CategoryAdd");
    ASSERT_TRUE(AddSetValue(Categories(), QStringLiteral("Tools"), where));
    EXPECT_TRUE(AddSetValue(Categories(), QStringLiteral("tools"), where));
    EXPECT_TRUE(AddSetValue(Categories(), QStringLiteral(" Tools"), where));
    dialogs.expect(QStringLiteral("Duplicate\n\nA record with this name already exists."));
    EXPECT_FALSE(AddSetValue(Categories(), QStringLiteral("Tools"), where));
    QString error;
    // The set is read back sorted with the space before capitals and capitals before small
    // letters, whatever the order of adding.
    EXPECT_EQ(ReadSet(Categories(), &error), (QStringList{" Tools", "Tools", "tools"}));
    EXPECT_EQ(scalar("SELECT mod_time FROM category_DBT WHERE CAT_category = 'Tools'").toString(),
              QStringLiteral("2026-03-14 09:26:53"));
    EXPECT_TRUE(scalar("SELECT Loc_version FROM category_DBT").isNull());

    // Renaming to a taken name fails on the key; items keep their copies.
    add(item(QStringLiteral("Saw"), QStringLiteral("Tools")));
    // Only a fragment is expected: the word comes from SQLite's own message for a broken unique
    // key.
    dialogs.expect(QStringLiteral("UNIQUE"));
    EXPECT_FALSE(RenameSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("tools"), where));
    ASSERT_TRUE(RenameSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("Hand Tools"), where));
    // Renaming a value the set doesn't hold is a failure too, told with the text passed as the
    // last argument.
    dialogs.expect(QStringLiteral("not there"));
    EXPECT_FALSE(RenameSetValue(Categories(), QStringLiteral("Gone"), QStringLiteral("X"), where,
                                QStringLiteral("not there")));
    EXPECT_EQ(number("SELECT count(*) FROM t_inventory_item WHERE category = 'Tools'"), 1);
    // Usage is counted by the text held in the items, not by the set. The saw still says "Tools",
    // so the old name counts 1 and the new one 0.
    EXPECT_EQ(CountItemsUsing(Categories(), QStringLiteral("Tools"), where), 1);
    EXPECT_EQ(CountItemsUsing(Categories(), QStringLiteral("Hand Tools"), where), 0);
    ASSERT_TRUE(DeleteSetValue(Categories(), QStringLiteral("Hand Tools"), where));
    EXPECT_EQ(ReadSet(Categories(), &error), (QStringList{" Tools", "tools"}));
    dialogs.verifyAllShown();
}

// A value whose write fails at any of its statements is told with the
// database's own words, also when its transaction never began.
TEST_F(InventoryRecordsTest, AFailedAddOfAValueSaysWhy)
{
    const QString where = QStringLiteral("InventoryContainerControl.CategorySetInit");
    // These are the statements an add runs through in turn, so each round breaks it at a different
    // stage.
    for (const char* failing : {"BEGIN", "INSERT", "COMMIT"}) {
        SCOPED_TRACE(failing);
        // Starts each round with an empty set, so that "Tools" can't fail as a duplicate instead
        // of by the fault.
        exec(QStringLiteral("DELETE FROM category_DBT"));
        dialogs.expect(QStringLiteral("Database Error: "));
        {
            // The fault lives only inside this block, so the checks below and the next round's
            // DELETE run without it.
            testing_support::StatementFault fault(Data::MainDB->handle(), failing);
            EXPECT_FALSE(AddSetValue(Categories(), QStringLiteral("Tools"), where));
            // Exactly one hit proves that the add failed through the fault and not for another
            // reason.
            ASSERT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        const QString shown = dialogs.shown().back().text;
        // "interrupted" is SQLite's own error text; it must come after a blank line and be
        // followed by the caller's name on the next line.
        EXPECT_TRUE(shown.contains(QStringLiteral("\n\ninterrupted\n") + where)) << shown.toStdString();
        // A failed add must leave no transaction open, not even when COMMIT fails: SQLite refuses
        // a BEGIN inside another transaction, so the next add would fail as well.
        EXPECT_FALSE(Data::MainDB->inTransaction());
    }
}

// Two items lie in the basement below RV, yet RV itself counts 0: a parent path doesn't include
// the places under it.
TEST_F(InventoryRecordsTest, LocationCountsMatchWholePaths)
{
    add(item(QStringLiteral("A"), QString(), QStringLiteral("RV->Basement")));
    add(item(QStringLiteral("B"), QString(), QStringLiteral("RV->Basement")));
    const QString where = QStringLiteral("x");
    EXPECT_EQ(CountItemsUsing(Locations(), QStringLiteral("RV"), where), 0);
    EXPECT_EQ(CountItemsUsing(Locations(), QStringLiteral("RV->Basement"), where), 2);
}

TEST_F(InventoryRecordsTest, DefaultSetsAreWrittenOnceInTheirOrder)
{
    for (const QString& name : DefaultCategories())
        AddSetValue(Categories(), name, QStringLiteral("InventoryContainerControl.CategorySetInit"));
    for (const QString& path : DefaultLocations())
        AddSetValue(Locations(), path, QStringLiteral("InventoryContainerControl.LocationSetInit"));
    // The results of the adds are not checked one by one; a default listed twice would be refused
    // as a duplicate and leave the total short.
    EXPECT_EQ(number("SELECT count(*) FROM category_DBT"), 27);
    EXPECT_EQ(number("SELECT count(*) FROM location_DBT"), 21);
    // Positions count from 0, so this pins the 22nd category.
    EXPECT_EQ(DefaultCategories().at(21), QStringLiteral("Sports"));
    EXPECT_EQ(DefaultLocations().at(17), QStringLiteral("RV->Basement->Street Side->Door 3"));
}

TEST_F(InventoryRecordsTest, CategoriesAndLocationsExportAndImportBack)
{
    // Outer spaces and a comma in one name, the two things an export changes.
    AddSetValue(Categories(), QStringLiteral(" Nuts, Bolts "), QStringLiteral("x"));
    AddSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("x"));
    AddSetValue(Locations(), QStringLiteral("Home"), QStringLiteral("x"));
    AddSetValue(Locations(), QStringLiteral("Home->Garage"), QStringLiteral("x"));

    // One answer for each of the three exports below, used in that order; the empty one stands for
    // a cancelled choice of folder.
    files.answers = {tmp.path(), tmp.path(), QString()};
    dialogs.expect(QStringLiteral("Inventory records exported: 2"));
    HandleExportCat_csv();
    dialogs.expect(QStringLiteral("Inventory Location records exported: 2"));
    HandleExportLoc_csv();
    HandleExportCat_csv();   // cancelled: nothing written, nothing said
    dialogs.verifyAllShown();

    // Empty parts are skipped, so a line break at the end of the file doesn't count as a further
    // row.
    auto lines = [](const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    const QStringList cats = lines(tmp.filePath(QStringLiteral("WMRL Export Inventory-Category.csv")));
    // The first line is a heading. " Nuts, Bolts " is written trimmed and with its comma turned
    // into a tilde.
    EXPECT_EQ(cats, (QStringList{"1 category", "Nuts~ Bolts", "Tools"}));
    EXPECT_EQ(lines(tmp.filePath(QStringLiteral("WMRL Export Inventory-Location.csv"))),
              (QStringList{"1 location", "Home", "Home->Garage"}));

    exec(QStringLiteral("DELETE FROM category_DBT"));
    platform::ListBox list;
    for (const QString& line : cats)
        list.AddRow(line);
    // Starts at row 1 because row 0 holds the heading, which would otherwise be added as a
    // category.
    for (int r = 1; r < list.ListCount(); ++r)
        EXPECT_TRUE(HandleImportAddCat(list, r));
    dialogs.expect(QStringLiteral("Duplicate"));
    // Row 2 is "Tools", already imported by the loop. The duplicate is told to the user, but the
    // result is still true.
    EXPECT_TRUE(HandleImportAddCat(list, 2));
    QString error;
    // The tilde is a comma again, but the outer spaces lost in the export don't come back, so the
    // round trip isn't exact for such names.
    EXPECT_EQ(ReadSet(Categories(), &error), (QStringList{"Nuts, Bolts", "Tools"}));
    dialogs.verifyAllShown();
}

// An import given a row its list does not hold fails at once: nothing is
// added in its place.
TEST_F(InventoryRecordsTest, AnImportOfARowTheListDoesNotHoldAddsNothing)
{
    platform::ListBox list;
    list.AddRow(QStringLiteral("Tools"));
    // The list has only row 0, so -1 and 1 lie just outside. The large rows catch a cut to 32
    // bits: 2^32 would become 0 and import "Tools", and 2^32 - 1 would become -1.
    const qint64 rows[] = {-1, 1, (qint64(1) << 32), (qint64(1) << 32) - 1};
    for (const qint64 row : rows) {
        SCOPED_TRACE(row);
        EXPECT_THROW(HandleImportAddCat(list, row), platform::OutOfBoundsException);
        EXPECT_THROW(HandleImportAddLoc(list, row), platform::OutOfBoundsException);
    }
    platform::ListBox empty;
    EXPECT_THROW(HandleImportAddCat(empty, 0), platform::OutOfBoundsException);
    EXPECT_EQ(number("SELECT count(*) FROM category_DBT"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM location_DBT"), 0);
}

// A set that cannot be read is told with the database's words and the
// routine's name, and no count follows.
TEST_F(InventoryRecordsTest, AnExportWhoseSetCannotBeReadSaysWhy)
{
    AddSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("x"));
    AddSetValue(Locations(), QStringLiteral("Home"), QStringLiteral("x"));
    // Each case pairs an export with the text of the statement to break, which has to match the
    // export's own query, and with the routine name its message must end in.
    const struct {
        const char* query;
        void (*run)();
        const char* caller;
    } cases[] = {
        {"Select * FROM category_DBT", HandleExportCat_csv, "InventoryContainerControl.HandleExportCat_csv"},
        {"Select * FROM location_DBT", HandleExportLoc_csv, "InventoryContainerControl.HandleExportLoc_csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        // The folder is answered as in a normal export, so the failure comes from reading the set
        // and not from a cancelled choice.
        files.answers = {tmp.path()};
        dialogs.expect(QStringLiteral("Error reading Inventory Table: "));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.query);
            c.run();
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        // The error is the last dialog shown, which also proves that no record count came after
        // it.
        EXPECT_EQ(dialogs.shown().back().text,
                  QStringLiteral("Error reading Inventory Table: interrupted\n") + QString::fromLatin1(c.caller));
    }
}

// The number keeps three digits, so 041 becomes 042. Extra spaces before the mark shrink to one, a
// suffix that is no number starts at 001, and after 999 there is no next name.
TEST_F(InventoryRecordsTest, OlderNamesTakeTheNextFreeNumber)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Saw **#041", "Saw **#042"}, {"Saw  **#001", "Saw **#002"}, {"Saw **#abc", "Saw **#001"},
        {"Saw **#998", "Saw **#999"}, {"Saw **#999", ""},            {"Saw", ""},
    };
    for (const auto& [name, next] : cases) {
        SCOPED_TRACE(name);
        // An empty optional and an empty name compare alike here, so "" in the table means that no
        // further name is given.
        EXPECT_EQ(NextSuffixedName(QString::fromUtf8(name)).value_or(QString()), QString::fromUtf8(next));
    }

    ItemFields f = item(QStringLiteral("Saw"), QStringLiteral("Tools"), QStringLiteral("RV"));
    f.value = QStringLiteral("$1,200.00");
    ASSERT_TRUE(StoreLegacyItem(f));
    // The older table receives the amount itself: "$1,200.00" reads back as 1200, where the newer
    // item table would keep the typed text.
    EXPECT_EQ(scalar("SELECT value FROM inventory_table").toDouble(), 1200.0);
    EXPECT_EQ(scalar("SELECT version FROM inventory_table").toString(), QStringLiteral("277"));
    // A name not yet taken comes back unchanged, and no dialog is expected.
    EXPECT_EQ(FreeLegacyItemName(QStringLiteral("Saw2")).value_or(QString()), QStringLiteral("Saw2"));
    // Accepting the question moves on to the first numbered name; the Cancel answer further down
    // gives no name at all.
    dialogs.expect(QStringLiteral("Duplicate Item."), Button::Action);
    EXPECT_EQ(FreeLegacyItemName(QStringLiteral("Saw")).value_or(QString()), QStringLiteral("Saw **#001"));
    f.name = QStringLiteral("Saw **#001");
    ASSERT_TRUE(StoreLegacyItem(f));
    // A taken name that already carries a number steps on to 002, with no question scripted for
    // it.
    EXPECT_EQ(FreeLegacyItemName(QStringLiteral("Saw **#001")).value_or(QString()), QStringLiteral("Saw **#002"));
    dialogs.expect(QStringLiteral("Duplicate Item."), Button::Cancel);
    EXPECT_FALSE(FreeLegacyItemName(QStringLiteral("Saw")));
    dialogs.verifyAllShown();
}

TEST_F(InventoryRecordsTest, ImportedPicturesStayInsideTheImportFolder)
{
    QDir(tmp.path()).mkdir(QStringLiteral("import"));
    const QString folder = tmp.filePath(QStringLiteral("import"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/a.png")));
    ASSERT_TRUE(picture.save(tmp.filePath(QStringLiteral("outside.png"))));
    // The link lies in the folder but leads out of it. Its name alone looks like any picture
    // there, so it is refused only if the link is resolved.
    ASSERT_TRUE(QFile::link(tmp.filePath(QStringLiteral("outside.png")), folder + QStringLiteral("/link.png")));

    // The import file names the folder; the pictures lie beside it.
    const QString importFile = folder + QStringLiteral("/WMRL Export Inventory.csv");
    // The one accepted case: without it the refusals below would also pass if no picture could be
    // loaded at all.
    EXPECT_FALSE(HandleImportImage(QStringLiteral("a.png"), importFile).isNull());
    for (const char* name : {"", "../outside.png", "sub/a.png", "link.png", "missing.png", ".."})
        EXPECT_TRUE(HandleImportImage(QString::fromUtf8(name), importFile).isNull()) << name;
    // Without an import file there is no folder to look in, so even a good picture name gives a
    // null image.
    EXPECT_TRUE(HandleImportImage(QStringLiteral("a.png"), QString()).isNull());
    // Given the folder in place of the import file, the pictures are sought beside the folder, not in it.
    EXPECT_TRUE(HandleImportImage(QStringLiteral("a.png"), folder).isNull());
}

} // namespace
