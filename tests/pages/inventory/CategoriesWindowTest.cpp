#include "InventoryPageSupport.h"
#include "StatementFault.h"

#include "data/GlobalModule.h"
#include "pages/inventory/EditCategoriesAndLocationsWindow.h"
#include "platform/RowReader.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>

#include <functional>

namespace {

using platform::Button;
using namespace inventory_test;
using namespace InventoryRecords;
using testing_support::settle;

// The two tabs as an older file's table holds their values: the table, its
// one column, the tab's list and its Delete.
struct ValueTab {
    const char* table;
    const char* column;
    std::function<platform::ListBox*(EditCategoriesAndLocationsWindow&)> list;
    std::function<QAbstractButton*(EditCategoriesAndLocationsWindow&)> del;
};
const ValueTab kValueTabs[] = {
    {"category_DBT", "CAT_category", [](auto& w) { return w.CategoryListbox; }, [](auto& w) { return w.BtnCatDel; }},
    {"location_DBT", "LOC_location", [](auto& w) { return w.LocationListbox; }, [](auto& w) { return w.BtnLocDel; }},
};

class CategoriesWindowTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
    }
    std::unique_ptr<EditCategoriesAndLocationsWindow> open()
    {
        return openPage<EditCategoriesAndLocationsWindow>(Pages::Inventory);
    }
    void levels(EditCategoriesAndLocationsWindow& w, const QStringList& texts)
    {
        for (int i = 0; i < w.tfLocEntry.size(); ++i)
            testing_support::retype(w.tfLocEntry.at(i), i < texts.size() ? texts.at(i) : QString());
    }
    static QStringList rows(const platform::ListBox& list)
    {
        QStringList out;
        for (int r = 0; r < list.ListCount(); ++r)
            out << list.Cell(r, 0);
        return out;
    }
    // The tab's table made as an older file made it, without its key, and
    // holding `values` (an SQL list of rows).
    void olderTable(const ValueTab& t, const QString& values)
    {
        const QString table = QLatin1String(t.table);
        const QString column = QLatin1String(t.column);
        exec(QStringLiteral("DROP TABLE %1").arg(table));
        exec(QStringLiteral("CREATE TABLE %1 (%2 varchar, Loc_version varchar, mod_time varchar)").arg(table, column));
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, column, values));
    }
    QString storedValues(const ValueTab& t)
    {
        return scalar(QStringLiteral("SELECT group_concat(quote(%1), ' ') FROM %2").arg(t.column, t.table)).toString();
    }
    // The tab's first row deleted, its question answered Yes.
    void deleteFirstRow(EditCategoriesAndLocationsWindow& w, const ValueTab& t)
    {
        t.list(w)->SetListIndex(0);
        settle();
        dialogs.expect(QStringLiteral("There are 0 Item records that use"), Button::Action);
        t.del(w)->click();
        settle();
        dialogs.verifyAllShown();
    }
    void useItems(const QString& column, const QString& value, int n)
    {
        for (int i = 0; i < n; ++i) {
            auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO t_inventory_item (item_name, ") + column
                                            + QStringLiteral(") VALUES (?, ?)"));
            st->bindText(0, column + QString::number(i));
            st->bindText(1, value);
            st->execute();
        }
    }
};

TEST_F(CategoriesWindowTest, LocationsAreEnteredLevelByLevel)
{
    auto w = open();
    EXPECT_FALSE(w->tfLocEntry.first()->isEnabled());
    w->btnLocSave->click();   // New
    EXPECT_TRUE(w->tfLocEntry.first()->isEnabled());
    EXPECT_FALSE(w->btnLocSave1->isVisible());
    levels(*w, {"RV", "", "Basement", "Door 3 Curb Side", "", "", "", "", "", "Box"});
    w->btnLocSave->click();   // Save
    EXPECT_EQ(rows(*w->LocationListbox), (QStringList{"RV->Basement->Door 3 Curb Side->Box"}));
    EXPECT_EQ(GlobalModule::NumOfLocationRecords, 1);
    EXPECT_EQ(w->tfLocEntry.at(1)->text(), QStringLiteral("Basement")) << "the gap closed";
    EXPECT_TRUE(w->btnLocSave1->isEnabled());

    // A separator inside a level, or an empty first level, is refused.
    w->btnLocSave->click();
    levels(*w, {"RV", "Bay->1"});
    dialogs.expect(QStringLiteral("Entry invalid, cannot contain '->'. Please correct."));
    w->btnLocSave->click();
    levels(*w, {"", "Shelf"});
    dialogs.expect(QStringLiteral("Entry invalid, cannot contain '->'. Please correct."));
    w->btnLocSave->click();
    EXPECT_EQ(w->LocationListbox->ListCount(), 1);
    EXPECT_EQ(w->btnLocSave->text(), QStringLiteral("Save"));
    w->BtnLocDel->click();   // Cancel
    EXPECT_EQ(w->tfLocEntry.at(0)->text(), QStringLiteral("RV"));

    // New(Don't clear) keeps the levels on show for a deeper location.
    w->btnLocSave1->click();
    testing_support::retype(w->tfLocEntry.at(3), QStringLiteral("Lid"));
    w->btnLocSave->click();
    EXPECT_EQ(rows(*w->LocationListbox),
              (QStringList{"RV->Basement->Door 3 Curb Side->Box", "RV->Basement->Door 3 Curb Side->Lid"}));
    dialogs.verifyAllShown();
}

// Any key in a level field marks the location edited, also one that moves
// only the caret or the focus; a location filled in by choosing its row is
// no edit.
TEST_F(CategoriesWindowTest, AnyKeyInALevelFieldMarksTheLocationEdited)
{
    AddSetValue(Locations(), QStringLiteral("RV->Basement"), QStringLiteral("t"));
    auto w = open();
    w->LocationListbox->SetListIndex(0);
    ASSERT_EQ(w->btnLocSave->text(), RecordEditor::kNew);
    const struct {
        int field;
        int key;
    } cases[] = {{0, Qt::Key_Right}, {1, Qt::Key_Left}, {9, Qt::Key_Tab}, {4, Qt::Key_End}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << ", key " << c.key);
        const QStringList before = w->LevelTexts();
        testing_support::key(w->tfLocEntry.at(c.field), c.key);
        EXPECT_EQ(w->LevelTexts(), before);
        EXPECT_EQ(w->btnLocSave->text(), RecordEditor::kSave);
        EXPECT_EQ(w->BtnLocDel->text(), RecordEditor::kCancel);
        w->BtnLocDel->click();   // Cancel
        EXPECT_EQ(w->btnLocSave->text(), RecordEditor::kNew);
    }
}

// A key that changes no level still offers Save; the stored path is then
// kept as it is, also one the levels cannot spell again, and is not checked.
TEST_F(CategoriesWindowTest, ASaveWithTheLevelsLeftAloneKeepsTheStoredPath)
{
    QStringList eleven;
    for (int i = 1; i <= 11; ++i)
        eleven << QStringLiteral("L%1").arg(i);
    const QString paths[] = {QStringLiteral("  Bay "), QStringLiteral("Bay->->Shelf"), QStringLiteral("->Shelf"),
                             eleven.join(QStringLiteral("->"))};
    AddSetValue(Locations(), QStringLiteral("Bay"), QStringLiteral("t"));
    for (const QString& p : paths)
        AddSetValue(Locations(), p, QStringLiteral("t"));
    auto w = open();
    const QStringList before = rows(*w->LocationListbox);
    for (const QString& p : paths) {
        SCOPED_TRACE(p.toStdString());
        w->LocationListbox->SetListIndex(int(rows(*w->LocationListbox).indexOf(p)));
        testing_support::key(w->tfLocEntry.first(), Qt::Key_Right);
        ASSERT_EQ(w->btnLocSave->text(), RecordEditor::kSave);
        w->btnLocSave->click();
        EXPECT_EQ(w->btnLocSave->text(), RecordEditor::kNew);
        EXPECT_EQ(w->LocationListbox->Cell(w->LocationListbox->ListIndex(), 0), p);
    }
    EXPECT_EQ(rows(*w->LocationListbox), before);
    QStringList stored;
    platform::RowReader r(*Data::MainDB, QStringLiteral("SELECT LOC_location FROM location_DBT"));
    while (r.next())
        stored << r.text(0);
    EXPECT_EQ(stored, before);

    // A level the user changed is read from the levels again.
    w->LocationListbox->SetListIndex(int(rows(*w->LocationListbox).indexOf(QStringLiteral("  Bay "))));
    testing_support::retype(w->tfLocEntry.first(), QStringLiteral("  Shed "));
    w->btnLocSave->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM location_DBT WHERE LOC_location = 'Shed'")).toInt64(), 1);
    dialogs.verifyAllShown();
}

TEST_F(CategoriesWindowTest, ARenameGoesToTheEditedLocationAndTrimsThePath)
{
    AddSetValue(Locations(), QStringLiteral("Home"), QStringLiteral("t"));
    AddSetValue(Locations(), QStringLiteral("RV"), QStringLiteral("t"));
    useItems(QStringLiteral("location"), QStringLiteral("RV"), 2);
    auto w = open();
    w->LocationListbox->SetListIndex(1);
    levels(*w, {" RV", "Bay "});
    dialogs.expect(QStringLiteral("Do you want to save changes to Inventory Location Record?"), Button::Action);
    w->LocationListbox->SetListIndex(0);
    settle();
    EXPECT_EQ(rows(*w->LocationListbox), (QStringList{"Home", "RV->Bay"}));
    // The row chosen is selected, not shown: the form keeps the path saved.
    EXPECT_EQ(w->LocationListbox->ListIndex(), 0);
    EXPECT_EQ(w->tfLocEntry.at(0)->text(), QStringLiteral("RV"));
    EXPECT_EQ(w->tfLocEntry.at(1)->text(), QStringLiteral("Bay"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_inventory_item WHERE location = 'RV'")).toInt64(), 2);

    w->LocationListbox->SetListIndex(1);
    levels(*w, {"Home"});
    dialogs.expect(QStringLiteral("UNIQUE constraint failed"));
    w->btnLocSave->click();
    EXPECT_EQ(rows(*w->LocationListbox), (QStringList{"Home", "RV->Bay"}));
    dialogs.verifyAllShown();
}

// Cancel at the question before another row keeps the edits: the
// categories then have no row selected, the locations the row chosen.
TEST_F(CategoriesWindowTest, CancelAtTheRowQuestionKeepsTheEditsAndEachTabItsOwnSelection)
{
    AddSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("t"));
    AddSetValue(Categories(), QStringLiteral("bath"), QStringLiteral("t"));
    AddSetValue(Locations(), QStringLiteral("Home"), QStringLiteral("t"));
    AddSetValue(Locations(), QStringLiteral("RV"), QStringLiteral("t"));
    auto w = open();

    w->CategoryListbox->SetListIndex(0);
    testing_support::retype(w->CategoryField, QStringLiteral("Tool kit"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Category Record?"), Button::Cancel);
    w->CategoryListbox->SetListIndex(1);
    settle();
    EXPECT_EQ(w->CategoryListbox->ListIndex(), -1);
    EXPECT_EQ(w->CategoryField->text(), QStringLiteral("Tool kit"));
    EXPECT_EQ(w->SaveCategoryButton->text(), QStringLiteral("Save"));
    // The edit still goes to the category it was begun on, renamed in its place.
    w->SaveCategoryButton->click();
    EXPECT_EQ(rows(*w->CategoryListbox), (QStringList{"Tool kit", "bath"}));

    w->LocationListbox->SetListIndex(1);
    levels(*w, {"RV", "Bay"});
    dialogs.expect(QStringLiteral("Do you want to save changes to Inventory Location Record?"), Button::Cancel);
    w->LocationListbox->SetListIndex(0);
    settle();
    EXPECT_EQ(w->LocationListbox->ListIndex(), 0);
    EXPECT_EQ(w->tfLocEntry.at(1)->text(), QStringLiteral("Bay"));
    EXPECT_EQ(w->btnLocSave->text(), QStringLiteral("Save"));
    w->btnLocSave->click();
    EXPECT_EQ(rows(*w->LocationListbox), (QStringList{"Home", "RV->Bay"}));
    dialogs.verifyAllShown();
}

TEST_F(CategoriesWindowTest, CategoriesAreAddedRenamedAndDeletedWithTheirCounts)
{
    AddSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("t"));
    AddSetValue(Categories(), QStringLiteral("bath"), QStringLiteral("t"));
    useItems(QStringLiteral("category"), QStringLiteral("Tools"), 3);
    auto w = open();
    EXPECT_EQ(rows(*w->CategoryListbox), (QStringList{"Tools", "bath"})) << "the table's key order";
    EXPECT_EQ(GlobalModule::NumOfCategoryRecords, 2);

    w->SaveCategoryButton->click();
    testing_support::retype(w->CategoryField, QStringLiteral(" Camera "));
    w->SaveCategoryButton->click();
    EXPECT_EQ(rows(*w->CategoryListbox), (QStringList{"bath", "Camera", "Tools"}));
    EXPECT_EQ(w->CategoryListbox->Cell(w->CategoryListbox->ListIndex(), 0), QStringLiteral("Camera"));
    w->SaveCategoryButton->click();
    testing_support::retype(w->CategoryField, QStringLiteral("Camera"));
    dialogs.expect(QStringLiteral("Duplicate\n\nA record with this name already exists."));
    w->SaveCategoryButton->click();
    EXPECT_EQ(w->CategoryField->text(), QStringLiteral("Camera"));
    EXPECT_EQ(w->SaveCategoryButton->text(), QStringLiteral("Save"));
    w->BtnCatDel->click();   // Cancel

    w->CategoryListbox->SetListIndex(2);
    dialogs.expect(QStringLiteral("There are 3 Item records that use Category: ''Tools''.\n\nDo you want to delete "
                                  "selected Category record?\n\nThis action cannot be undone."),
                   Button::Cancel);
    w->BtnCatDel->click();
    EXPECT_EQ(w->CategoryListbox->ListCount(), 3);
    dialogs.expect(QStringLiteral("There are 3 Item records"), Button::Action);
    w->BtnCatDel->click();
    EXPECT_EQ(rows(*w->CategoryListbox), (QStringList{"bath", "Camera"}));
    EXPECT_EQ(w->CategoryListbox->ListIndex(), 1) << "the new last row";
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_inventory_item WHERE category = 'Tools'")).toInt64(), 3);
    EXPECT_EQ(GlobalModule::NumOfCategoryRecords, 2);
    dialogs.verifyAllShown();
}

TEST_F(CategoriesWindowTest, EachTabsReturnSavesItsOwnEditor)
{
    auto w = open();
    w->show();
    w->SaveCategoryButton->click();
    testing_support::retype(w->CategoryField, QStringLiteral("Tools"));
    w->TabPanel1->setCurrentIndex(1);
    w->btnLocSave->click();
    levels(*w, {"Shed"});
    testing_support::key(w->tfLocEntry.first(), Qt::Key_Return);
    EXPECT_EQ(rows(*w->LocationListbox), (QStringList{"Shed"}));
    EXPECT_EQ(w->CategoryListbox->ListCount(), 0);
    EXPECT_TRUE(w->isWindowModified()) << "the category edit is still pending";
    w->TabPanel1->setCurrentIndex(0);
    testing_support::key(w->CategoryField, Qt::Key_Return);
    EXPECT_EQ(rows(*w->CategoryListbox), (QStringList{"Tools"}));
    EXPECT_FALSE(w->isWindowModified());
}

// New on a category on show empties its field, and that is the first edit:
// Save is offered at once (and stores the empty name). A rename the
// database refuses shows the stored name again, at rest.
TEST_F(CategoriesWindowTest, NewOffersSaveAtOnceAndARefusedRenameShowsTheStoredName)
{
    AddSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("t"));
    AddSetValue(Categories(), QStringLiteral("bath"), QStringLiteral("t"));
    auto w = open();
    w->CategoryListbox->SetListIndex(0);
    ASSERT_EQ(w->CategoryField->text(), QStringLiteral("Tools"));
    w->SaveCategoryButton->click();   // New
    EXPECT_EQ(w->CategoryField->text(), QString());
    EXPECT_EQ(w->SaveCategoryButton->text(), RecordEditor::kSave);
    EXPECT_EQ(w->BtnCatDel->text(), RecordEditor::kCancel);
    EXPECT_TRUE(w->isWindowModified());
    w->SaveCategoryButton->click();
    // The empty name takes its sorted place like any other, and is shown.
    EXPECT_EQ(rows(*w->CategoryListbox), (QStringList{"", "bath", "Tools"}));
    EXPECT_EQ(w->CategoryListbox->ListIndex(), 0);
    EXPECT_EQ(w->BtnCatDel->text(), RecordEditor::kDelete);
    w->SaveCategoryButton->click();   // New on the empty name: nothing to save yet
    EXPECT_EQ(w->SaveCategoryButton->text(), RecordEditor::kNew);
    EXPECT_EQ(w->BtnCatDel->text(), RecordEditor::kCancel);
    testing_support::retype(w->CategoryField, QStringLiteral(" "));
    dialogs.expect(QStringLiteral("Duplicate\n\nA record with this name already exists."));
    w->SaveCategoryButton->click();   // the empty name a second time
    dialogs.verifyAllShown();
    w->BtnCatDel->click();

    w->CategoryListbox->SetListIndex(2);
    testing_support::retype(w->CategoryField, QStringLiteral("bath"));
    dialogs.expect(QStringLiteral("UNIQUE constraint failed: category_DBT.CAT_category\n"
                                  "EditCategoriesAndLocationsWindow.CategoryUpdate"));
    w->SaveCategoryButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(w->CategoryField->text(), QStringLiteral("Tools"));
    EXPECT_EQ(w->SaveCategoryButton->text(), RecordEditor::kNew);
    EXPECT_EQ(w->BtnCatDel->text(), RecordEditor::kDelete);
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(rows(*w->CategoryListbox), (QStringList{"", "bath", "Tools"}));
}

// A saved value's row is the value as stored: nothing is read back for it,
// so reads that fail right after an add or a rename leave every other value
// listed, and the next add lists beside them too.
TEST_F(CategoriesWindowTest, ASavedValuesRowNeedsNoReadAndTheOthersStayListed)
{
    AddSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("t"));
    AddSetValue(Categories(), QStringLiteral("bath"), QStringLiteral("t"));
    AddSetValue(Locations(), QStringLiteral("Home"), QStringLiteral("t"));
    AddSetValue(Locations(), QStringLiteral("RV"), QStringLiteral("t"));
    auto w = open();
    struct Tab {
        const char* name;
        const char* reads;   // how the tab's row and list reads begin
        platform::ListBox* list;
        QAbstractButton* save;
        std::function<void(const QString&)> type;
        qint64* count;
        const char* added;
        const char* renamed;
        const char* addedNext;
        QStringList afterAdd, afterRename, afterNextAdd;
    };
    const Tab tabs[] = {
        {"categories", "SELECT CAT_category FROM category_DBT", w->CategoryListbox, w->SaveCategoryButton,
         [&w](const QString& t) { testing_support::retype(w->CategoryField, t); }, &GlobalModule::NumOfCategoryRecords,
         "Camera", "Cameras", "Drill", {"bath", "Camera", "Tools"}, {"bath", "Cameras", "Tools"},
         {"bath", "Cameras", "Drill", "Tools"}},
        {"locations", "SELECT LOC_location FROM location_DBT", w->LocationListbox, w->btnLocSave,
         [this, &w](const QString& t) { levels(*w, t.split(QStringLiteral("->"))); },
         &GlobalModule::NumOfLocationRecords, "Shed", "Shed->Top", "Attic", {"Home", "RV", "Shed"},
         {"Home", "RV", "Shed->Top"}, {"Attic", "Home", "RV", "Shed->Top"}},
    };
    for (const Tab& t : tabs) {
        SCOPED_TRACE(t.name);
        const auto selected = [&t] { return t.list->ListIndex() < 0 ? QString() : t.list->Cell(t.list->ListIndex(), 0); };
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), t.reads, 2);
            t.save->click();   // New
            t.type(QString::fromLatin1(t.added));
            t.save->click();
            settle();
            EXPECT_EQ(rows(*t.list), t.afterAdd);
            EXPECT_EQ(selected(), QString::fromLatin1(t.added));
            EXPECT_EQ(*t.count, 3);
            t.type(QString::fromLatin1(t.renamed));
            t.save->click();
            settle();
            EXPECT_EQ(rows(*t.list), t.afterRename);
            EXPECT_EQ(selected(), QString::fromLatin1(t.renamed));
            EXPECT_EQ(t.save->text(), RecordEditor::kNew);
        }
        t.save->click();   // New
        t.type(QString::fromLatin1(t.addedNext));
        t.save->click();
        settle();
        EXPECT_EQ(rows(*t.list), t.afterNextAdd);
        EXPECT_EQ(*t.count, 4);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(CAT_category) FROM (SELECT CAT_category FROM category_DBT "
                                    "ORDER BY CAT_category)"))
                  .toString(),
              QStringLiteral("Cameras,Drill,Tools,bath"));
    dialogs.verifyAllShown();
}

// A delete looks the value up first; neither a failed lookup nor a failed
// delete removes the row of a value still stored.
// Deleting the only value leaves it on show, the buttons at rest; with
// nothing stored, the next save adds what the field holds.
TEST_F(CategoriesWindowTest, DeletingTheOnlyValueLeavesItOnShow)
{
    AddSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("t"));
    AddSetValue(Locations(), QStringLiteral("RV->Bay"), QStringLiteral("t"));
    auto w = open();
    const struct {
        const char* tab;
        platform::ListBox* list;
        QAbstractButton* save;
        QAbstractButton* del;
        std::function<QString()> shown;
        std::function<void()> edit;
        const char* question;
        const char* added;
        const char* table;
    } tabs[] = {
        {"categories", w->CategoryListbox, w->SaveCategoryButton, w->BtnCatDel,
         [&] { return w->CategoryField->text(); },
         [&] { testing_support::retype(w->CategoryField, QStringLiteral("Toolbox")); },
         "There are 0 Item records that use Category: ''Tools''.", "Toolbox", "category_DBT"},
        {"locations", w->LocationListbox, w->btnLocSave, w->BtnLocDel,
         [&] { return w->LevelTexts().mid(0, 3).join(QLatin1Char('|')); },
         [&] { levels(*w, {QStringLiteral("RV"), QStringLiteral("Bay"), QStringLiteral("Shelf")}); },
         "There are 0 Item records that use Location: ''RV->Bay''.", "RV->Bay->Shelf", "location_DBT"},
    };
    const QString before[] = {QStringLiteral("Tools"), QStringLiteral("RV|Bay|")};
    for (int t = 0; t < 2; ++t) {
        const auto& tab = tabs[t];
        SCOPED_TRACE(tab.tab);
        tab.list->SetListIndex(0);
        dialogs.expect(QString::fromLatin1(tab.question), Button::Action);
        tab.del->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(tab.list->ListCount(), 0);
        EXPECT_EQ(tab.list->ListIndex(), -1);
        EXPECT_EQ(tab.shown(), before[t]) << "the deleted value stays on show";
        EXPECT_EQ(tab.save->text(), QStringLiteral("New"));
        EXPECT_EQ(tab.del->text(), QStringLiteral("Delete"));
        tab.edit();
        tab.save->click();
        EXPECT_EQ(rows(*tab.list), QStringList{QString::fromLatin1(tab.added)});
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(") + (t == 0 ? "CAT_category" : "LOC_location")
                         + QStringLiteral(") FROM ") + QString::fromLatin1(tab.table))
                      .toString(),
                  QString::fromLatin1(tab.added));
        EXPECT_EQ(tab.save->text(), QStringLiteral("New"));
    }
    EXPECT_EQ(GlobalModule::NumOfCategoryRecords, 1);
    EXPECT_EQ(GlobalModule::NumOfLocationRecords, 1);
}

TEST_F(CategoriesWindowTest, AFailedDeleteKeepsTheCategoryListed)
{
    const struct {
        const char* failing;
        const char* message;
    } cases[] = {
        {"SELECT CAT_category FROM category_DBT WHERE", "Database Error: "},
        {"DELETE FROM category_DBT", "Database error: "},
    };
    AddSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("t"));
    auto w = open();
    w->CategoryListbox->SetListIndex(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
        dialogs.expect(QStringLiteral("There are 0 Item records that use Category: ''Tools''."), Button::Action);
        dialogs.expect(QString::fromLatin1(c.message));
        w->BtnCatDel->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
        EXPECT_EQ(rows(*w->CategoryListbox), QStringList{"Tools"});
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM category_DBT")).toInt64(), 1);
    }
}

// Cancel with no row chosen only ends a new entry: the text and the edit
// stay pending. Save then renames the category the edit was begun on, or
// adds the entry begun with New.
TEST_F(CategoriesWindowTest, CancelWithNoRowChosenKeepsTheEntryPending)
{
    const struct {
        bool begunWithNew;
        QStringList after;
    } cases[] = {{false, {"Tool kit", "bath"}}, {true, {"bath", "Tool kit", "Tools"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.begunWithNew);
        exec(QStringLiteral("DELETE FROM category_DBT"));
        AddSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("t"));
        AddSetValue(Categories(), QStringLiteral("bath"), QStringLiteral("t"));
        auto w = open();
        w->CategoryListbox->SetListIndex(0);
        if (c.begunWithNew)
            w->SaveCategoryButton->click();
        testing_support::retype(w->CategoryField, QStringLiteral("Tool kit"));
        dialogs.expect(QStringLiteral("Do you want to save changes to Category Record?"), Button::Cancel);
        w->CategoryListbox->SetListIndex(1);
        settle();
        ASSERT_EQ(w->CategoryListbox->ListIndex(), -1);
        w->BtnCatDel->click();   // Cancel
        EXPECT_EQ(w->CategoryField->text(), QStringLiteral("Tool kit"));
        EXPECT_EQ(w->SaveCategoryButton->text(), RecordEditor::kSave);
        EXPECT_EQ(w->BtnCatDel->text(), RecordEditor::kCancel);
        EXPECT_FALSE(w->CategoryEditor().NewFlag());
        w->SaveCategoryButton->click();
        EXPECT_EQ(rows(*w->CategoryListbox), c.after);
        EXPECT_EQ(w->SaveCategoryButton->text(), RecordEditor::kNew);
        dialogs.verifyAllShown();
    }
}

// The window opens on its lists alone, with or without stored values: no
// row chosen, the fields empty and off, the buttons as built.
TEST_F(CategoriesWindowTest, TheWindowOpensWithNoValueChosen)
{
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        if (stored) {
            AddSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("t"));
            AddSetValue(Locations(), QStringLiteral("RV"), QStringLiteral("t"));
        }
        auto w = open();
        for (const platform::ListBox* list : {w->CategoryListbox, w->LocationListbox}) {
            EXPECT_EQ(list->ListCount(), stored ? 1 : 0);
            EXPECT_EQ(list->ListIndex(), -1);
        }
        EXPECT_FALSE(w->CategoryField->isEnabled());
        EXPECT_EQ(w->CategoryField->text(), QString());
        for (const QLineEdit* field : std::as_const(w->tfLocEntry))
            EXPECT_FALSE(field->isEnabled());
        EXPECT_EQ(w->SaveCategoryButton->text(), RecordEditor::kNew);
        EXPECT_EQ(w->BtnCatDel->text(), RecordEditor::kDelete);
        EXPECT_EQ(w->btnLocSave->text(), RecordEditor::kNew);
        EXPECT_EQ(w->BtnLocDel->text(), RecordEditor::kDelete);
        EXPECT_FALSE(w->btnLocSave1->isEnabled());
        EXPECT_FALSE(w->isWindowModified());
        w->CategoryListbox->SetListIndex(0);
        EXPECT_EQ(w->CategoryField->text(), stored ? QStringLiteral("Tools") : QString());
        dialogs.verifyAllShown();
    }
}

// A set that cannot be read as the window opens is told in the log only:
// its list stays empty, the other set is listed and can be worked on.
TEST_F(CategoriesWindowTest, ASetUnreadAtTheOpeningIsLoggedAndTheOtherIsListed)
{
    AddSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("t"));
    AddSetValue(Locations(), QStringLiteral("RV->Bay"), QStringLiteral("t"));
    for (const char* read : {"SELECT CAT_category", "SELECT LOC_location"}) {
        SCOPED_TRACE(read);
        const bool categories = QByteArray(read).contains("CAT_");
        log.lines.clear();
        std::unique_ptr<EditCategoriesAndLocationsWindow> w;
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), read);
            w = open();
            settle();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_TRUE(dialogs.shown().empty());
        ASSERT_EQ(log.lines.size(), 1) << log.lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(log.lines.first(), QStringLiteral("EditCategoriesAndLocationsWindow.Open: interrupted"));
        platform::ListBox* unread = categories ? w->CategoryListbox : w->LocationListbox;
        platform::ListBox* listed = categories ? w->LocationListbox : w->CategoryListbox;
        EXPECT_EQ(unread->ListCount(), 0);
        ASSERT_EQ(listed->ListCount(), 1);
        listed->SetListIndex(0);
        settle();
        if (categories)
            EXPECT_EQ(w->tfLocEntry.at(1)->text(), QStringLiteral("Bay"));
        else
            EXPECT_EQ(w->CategoryField->text(), QStringLiteral("Tools"));
        dialogs.verifyAllShown();
    }
}

// Save at the question before another row stores the edit in its own
// category; the row chosen is selected but not shown, and the form keeps
// the name just saved, at rest.
TEST_F(CategoriesWindowTest, SaveAtTheRowQuestionLeavesTheChosenRowSelectedNotShown)
{
    AddSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("t"));
    AddSetValue(Categories(), QStringLiteral("bath"), QStringLiteral("t"));
    auto w = open();
    w->CategoryListbox->SetListIndex(0);
    testing_support::retype(w->CategoryField, QStringLiteral("Tool kit"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Category Record?"), Button::Action);
    w->CategoryListbox->SetListIndex(1);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(rows(*w->CategoryListbox), (QStringList{"Tool kit", "bath"}));
    EXPECT_EQ(w->CategoryListbox->ListIndex(), 1);
    EXPECT_EQ(w->CategoryField->text(), QStringLiteral("Tool kit"));
    EXPECT_EQ(w->SaveCategoryButton->text(), RecordEditor::kNew);
    EXPECT_EQ(w->BtnCatDel->text(), RecordEditor::kDelete);
    // A further edit still goes to the category on show.
    testing_support::retype(w->CategoryField, QStringLiteral("Toolbox"));
    w->SaveCategoryButton->click();
    EXPECT_EQ(rows(*w->CategoryListbox), (QStringList{"Toolbox", "bath"}));
}

// At its opening size each control stands where the window puts it; the
// entry fields have no border, and both lists are striped down to their
// bottom, empty rows included.
TEST_F(CategoriesWindowTest, TheWindowStandsAsLaidOut)
{
    AddSetValue(Categories(), QStringLiteral("Tools"), QStringLiteral("t"));
    AddSetValue(Locations(), QStringLiteral("RV"), QStringLiteral("t"));
    auto w = open();
    w->show();
    w->resize(884, 588);
    settle();
    auto frame = [&](const QWidget* c) { return QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()); };
    struct Case {
        int tab;
        const QWidget* control;
        QRect expected;
    };
    const Case cases[] = {
        {0, w->CategoryField, QRect(490, 454, 374, 22)},
        {0, w->BtnCatDel, QRect(692, 548, 80, 20)},
        {0, w->SaveCategoryButton, QRect(784, 548, 80, 20)},
        {1, w->tfLocEntry.at(0), QRect(453, 182, 150, 22)},
        {1, w->tfLocEntry.at(9), QRect(631, 427, 150, 22)},
        {1, w->BtnLocDel, QRect(566, 554, 80, 20)},
        {1, w->btnLocSave, QRect(789, 553, 80, 20)},
    };
    for (const Case& c : cases) {
        w->TabPanel1->setCurrentIndex(c.tab);
        settle();
        EXPECT_EQ(frame(c.control), c.expected) << c.control->objectName().toStdString();
    }
    EXPECT_EQ(frame(w->btnLocSave1).topLeft(), QPoint(661, 554));
    EXPECT_EQ(w->btnLocSave1->font().pixelSize(), 12);
    EXPECT_FALSE(w->CategoryField->hasFrame());
    for (const QLineEdit* level : std::as_const(w->tfLocEntry))
        EXPECT_FALSE(level->hasFrame()) << level->objectName().toStdString();

    for (int tab : {0, 1}) {
        w->TabPanel1->setCurrentIndex(tab);
        settle();
        platform::ListBox& list = tab == 0 ? *w->CategoryListbox : *w->LocationListbox;
        ASSERT_EQ(list.ListCount(), 1);
        const int h = list.verticalHeader()->defaultSectionSize();
        const QImage shot = list.viewport()->grab().toImage();
        ASSERT_GT(shot.height(), 5 * h);
        EXPECT_EQ(QColor(shot.pixel(5, 2 * h + h / 2)), QColor(0xF3, 0xF6, 0xFA)) << tab;
        EXPECT_EQ(QColor(shot.pixel(5, 4 * h + h / 2)), QColor(0xF3, 0xF6, 0xFA)) << tab;
        EXPECT_NE(QColor(shot.pixel(5, 3 * h + h / 2)), QColor(0xF3, 0xF6, 0xFA)) << tab;
    }
}

// The frames are the window's own, whatever tab bar and panel frame the
// style draws above and around the tab pages: as the window grows the lists
// stretch, the examples stay and the entry area keeps to the bottom right.
TEST_F(CategoriesWindowTest, EachTabsControlsStandAtTheirFramesInTheWindowWhateverTheStyle)
{
    for (const char* styleName : {"Fusion", "Windows"}) {
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
        ASSERT_TRUE(style) << styleName;
        auto w = open();
        w->setStyle(style.get());
        for (QWidget* child : w->findChildren<QWidget*>())
            child->setStyle(style.get());
        w->show();
        const QLabel* examples = w->findChild<QLabel*>(QStringLiteral("Label2"));
        const QLabel* exampleText = nullptr;
        for (const QLabel* l : w->findChildren<QLabel*>())
            if (l->text().startsWith(QStringLiteral("In this example")))
                exampleText = l;
        ASSERT_TRUE(examples && exampleText);
        enum Follow { Stretch, Stays, Corner };
        const struct {
            int tab;
            const QWidget* control;
            QRect frame;
            Follow follow;
        } cases[] = {
            {0, w->CategoryListbox, QRect(20, 38, 383, 530), Stretch},
            {0, w->CategoryField, QRect(490, 454, 374, 22), Corner},
            {0, w->BtnCatDel, QRect(692, 548, 80, 20), Corner},
            {0, w->SaveCategoryButton, QRect(784, 548, 80, 20), Corner},
            {1, w->LocationListbox, QRect(20, 38, 383, 530), Stretch},
            {1, examples, QRect(415, 38, 100, 20), Stays},
            {1, exampleText, QRect(415, 66, 454, 64), Stays},
            {1, w->tfLocEntry.at(0), QRect(453, 182, 150, 22), Corner},
            {1, w->tfLocEntry.at(9), QRect(631, 427, 150, 22), Corner},
            {1, w->BtnLocDel, QRect(566, 554, 80, 20), Corner},
            {1, w->btnLocSave, QRect(789, 553, 80, 20), Corner},
        };
        for (const QSize size : {QSize(884, 588), QSize(1000, 700)}) {
            w->resize(size);
            const int dw = size.width() - 884, dh = size.height() - 588;
            for (const auto& c : cases) {
                w->TabPanel1->setCurrentIndex(c.tab);
                settle();
                SCOPED_TRACE(std::string(styleName) + " " + c.control->objectName().toStdString() + " at "
                             + std::to_string(size.width()));
                QRect want = c.frame;
                if (c.follow == Stretch)
                    want.adjust(0, 0, dw, dh);
                else if (c.follow == Corner)
                    want.translate(dw, dh);
                EXPECT_EQ(QRect(c.control->mapTo(w.get(), QPoint(0, 0)), c.control->size()), want);
            }
        }
        w->close();
    }
}

// Either New offers Save at once and hides "New(Don't clear)"; a Save
// pressed before any key checks the levels on show.
TEST_F(CategoriesWindowTest, EitherLocationNewOffersSaveAtOnce)
{
    AddSetValue(Locations(), QStringLiteral("RV->Basement"), QStringLiteral("t"));
    struct Case {
        bool keepLevels;   // "New(Don't clear)"
        const char* told;  // by the Save pressed at once
        const char* field0;
    } cases[] = {
        {false, "Entry invalid, cannot contain '->'. Please correct.", ""},
        {true, "Duplicate", "RV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        auto w = open();
        w->LocationListbox->SetListIndex(0);
        ASSERT_EQ(w->btnLocSave->text(), RecordEditor::kNew);
        (c.keepLevels ? w->btnLocSave1 : w->btnLocSave)->click();
        EXPECT_EQ(w->btnLocSave->text(), RecordEditor::kSave);
        EXPECT_EQ(w->BtnLocDel->text(), RecordEditor::kCancel);
        EXPECT_FALSE(w->btnLocSave1->isEnabled());
        EXPECT_TRUE(w->btnLocSave1->isHidden());
        EXPECT_TRUE(w->btnLocSave->isDefault());
        EXPECT_EQ(w->tfLocEntry.first()->text(), QString::fromUtf8(c.field0));
        dialogs.expect(QString::fromUtf8(c.told));
        w->btnLocSave->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(rows(*w->LocationListbox), QStringList{QStringLiteral("RV->Basement")});
        EXPECT_EQ(w->btnLocSave->text(), RecordEditor::kSave);
        EXPECT_EQ(w->tfLocEntry.first()->text(), QString::fromUtf8(c.field0));
    }
}

// "New(Don't clear)", hidden by New, shows again only with a location on
// show: Cancel with no row chosen, or a key typed after it, leaves it hidden.
TEST_F(CategoriesWindowTest, NewDontClearStaysHiddenUntilALocationIsShown)
{
    AddSetValue(Locations(), QStringLiteral("RV->Basement"), QStringLiteral("t"));
    auto w = open();
    ASSERT_EQ(w->LocationListbox->ListIndex(), -1);
    w->btnLocSave->click();   // New
    EXPECT_TRUE(w->btnLocSave1->isHidden());
    w->BtnLocDel->click();    // Cancel, no row chosen
    EXPECT_FALSE(w->LocationEditor().NewFlag());
    EXPECT_TRUE(w->btnLocSave1->isHidden());
    testing_support::key(w->tfLocEntry.first(), Qt::Key_Right);
    EXPECT_EQ(w->btnLocSave->text(), RecordEditor::kSave);
    EXPECT_TRUE(w->btnLocSave1->isHidden());
    EXPECT_FALSE(w->btnLocSave1->isEnabled());
    // Don't Save at the question shows the location chosen, and the button with it.
    dialogs.expect(QStringLiteral("Do you want to save changes to Inventory Location Record?"), Button::Alternate);
    w->LocationListbox->SetListIndex(0);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(w->btnLocSave->text(), RecordEditor::kNew);
    EXPECT_FALSE(w->btnLocSave1->isHidden());
    EXPECT_TRUE(w->btnLocSave1->isEnabled());
}

} // namespace

namespace {

// An older file's table may hold a category or location of NULL, listed as
// the empty text: its delete takes it out of the file, not only off the
// list, and a category's rename stores the new name in its place.
TEST_F(CategoriesWindowTest, ANullValueOfAnOlderFileIsDeletedAndRenamed)
{
    for (const ValueTab& t : kValueTabs) {
        SCOPED_TRACE(t.table);
        olderTable(t, QStringLiteral("(NULL), ('Tools')"));
        auto w = open();
        platform::ListBox& list = *t.list(*w);
        ASSERT_EQ(rows(list), (QStringList{"", "Tools"}));
        deleteFirstRow(*w, t);
        EXPECT_EQ(rows(list), QStringList{"Tools"});
        EXPECT_EQ(storedValues(t), QStringLiteral("'Tools'"));
    }
    exec(QStringLiteral("INSERT INTO category_DBT (CAT_category) VALUES (NULL)"));
    auto w = open();
    w->CategoryListbox->SetListIndex(w->CategoryListbox->Cell(0, 0).isEmpty() ? 0 : 1);
    settle();
    testing_support::retype(w->CategoryField, QStringLiteral("Camera"));
    w->SaveCategoryButton->click();
    settle();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(quote(CAT_category), ' ') FROM (SELECT CAT_category FROM"
                                    " category_DBT ORDER BY CAT_category)"))
                  .toString(),
              QStringLiteral("'Camera' 'Tools'"));
    QStringList listed = rows(*w->CategoryListbox);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"Camera", "Tools"}));
}

// An older table without its key may hold one name twice, or NULL beside the
// empty name that lists alike: each listed row is one stored row, so a
// delete or a rename takes that row and leaves its twin stored and listed.
TEST_F(CategoriesWindowTest, ANameStoredTwiceIsDeletedAndRenamedOneRowAtATime)
{
    const struct {
        const char* values;
        const char* shown;
        const char* left;
    } twins[] = {{"(NULL), ('')", "", "''"}, {"(''), (NULL)", "", "NULL"}, {"('Tools'), ('Tools')", "Tools", "'Tools'"}};
    for (const ValueTab& t : kValueTabs) {
        for (const auto& twin : twins) {
            SCOPED_TRACE(testing::Message() << t.table << " " << twin.values);
            olderTable(t, QLatin1String(twin.values));
            auto w = open();
            platform::ListBox& list = *t.list(*w);
            ASSERT_EQ(rows(list), (QStringList{twin.shown, twin.shown}));
            deleteFirstRow(*w, t);
            EXPECT_EQ(rows(list), QStringList{twin.shown});
            EXPECT_EQ(storedValues(t), QLatin1String(twin.left));
        }
    }
    // A rename of one of two rows listed alike renames that one.
    for (const auto& twin : twins) {
        SCOPED_TRACE(twin.values);
        exec(QStringLiteral("DELETE FROM category_DBT"));
        exec(QStringLiteral("INSERT INTO category_DBT (CAT_category) VALUES %1").arg(QLatin1String(twin.values)));
        auto w = open();
        w->CategoryListbox->SetListIndex(1);
        settle();
        testing_support::retype(w->CategoryField, QStringLiteral("Camera"));
        w->SaveCategoryButton->click();
        settle();
        QStringList listed = rows(*w->CategoryListbox);
        QStringList expected{twin.shown, "Camera"};
        listed.sort();
        expected.sort();
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM category_DBT WHERE CAT_category = 'Camera'")).toInt64(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM category_DBT")).toInt64(), 2);
    }
}

} // namespace
