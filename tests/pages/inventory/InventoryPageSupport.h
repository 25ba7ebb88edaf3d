/*
 * Gives three editors, the item page and the two tabs of its window, one set of static member
 * names, so that a shared suite can reach list, buttons, fields and texts without knowing the page
 * class. The two tab traits share one window class as Page and differ in the widgets and tables
 * they pick from it. Accessors return references to live widgets and are valid only while the page
 * lives. The traits keep no state, but prepare writes to the database in Data::MainDB.
 */
#pragma once

// Driving the Inventory page and its categories window in tests: the item
// editor's traits for the shared contract and the steps the tests repeat.

#include "PageFixture.h"
#include "UserInput.h"

#include "data/schema/DatabaseSchema.h"
#include "pages/PageTable.h"
#include "pages/RecordEditor.h"
#include "pages/inventory/EditCategoriesAndLocationsWindow.h"
#include "pages/inventory/InventoryContainerControl.h"
#include "pages/inventory/InventoryRecords.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace inventory_test {

using testing_support::PageFixture;
using testing_support::retype;

struct InventoryEditor {
    static QString failedAddWhere() { return QStringLiteral("InventoryContainerControl.HandleSave"); }
    static QString failedDeleteWhere() { return QStringLiteral("InventoryContainerControl.HandleDelete"); }
    using Page = InventoryContainerControl;
    static constexpr int kPage = Pages::Inventory;
    static RecordEditor& editor(Page& p) { return p.Editor(); }
    static platform::ListBox& list(Page& p) { return *p.InventoryListBox; }
    // One button serves as New and as Save; its caption follows the editor's state, so a click
    // means whatever the caption says at that moment.
    static QAbstractButton& saveButton(Page& p) { return *p.NewButton; }
    // This button likewise reads Delete at rest and Cancel while an entry or edit is under way. A
    // test that wants a delete has to have the page at rest first.
    static QAbstractButton& deleteButton(Page& p) { return *p.DeleteButton; }
    // Works on the global Data::MainDB, which is why the fixture parameter has no name. The
    // database has to be open when this is called.
    static void prepare(PageFixture&) { DatabaseSchema::CreateInventoryItemTable(*Data::MainDB); }
    static void typeNewRecord(Page& p, const QString& key) { retype(p.NameField, key); }
    static void typeEdit(Page& p, const QString& text) { retype(p.MakeField, text); }
    static QString editedValue(Page& p) { return p.MakeField->text(); }
    static QString rowText(Page& p, int row) { return p.InventoryListBox->Cell(row, 0); }
    static QString table() { return QStringLiteral("t_inventory_item"); }
    static QString questionKind() { return QStringLiteral("Inventory Item"); }
    static QString rowChangeExplanation() { return QStringLiteral("If you don't save the updated record, your changes will be lost."); }
    static QString quitExplanation() { return QStringLiteral("If you don't save Inventory Item, your changes will be lost.(2)"); }
    static constexpr bool kQuestionsWithoutDontSave = true;
    // ChosenRow: after Cancel at the save question the newly clicked row stays selected while the
    // pages still show the edited item, so row and shown item differ for a time.
    static constexpr RecordForm::AfterCancelledRowChange kAfterCancelledRowChange =
        RecordForm::AfterCancelledRowChange::ChosenRow;
    static QString keyColumn() { return QStringLiteral("item_name"); }
};

// The two tabs of the categories and locations window: each value is its own
// key and its only field.
struct CategoriesEditor {
    static QString failedAddWhere() { return QStringLiteral("EditCategoriesAndLocationsWindow.CategoryAdd"); }
    static QString failedUpdateWhere() { return QStringLiteral("EditCategoriesAndLocationsWindow.CategoryUpdate"); }
    static QString failedDeleteWhere() { return QStringLiteral("EditCategoriesAndLocationsWindow.CategoryDelete"); }
    using Page = EditCategoriesAndLocationsWindow;
    static constexpr int kPage = Pages::Inventory;
    static constexpr bool kKeyIsTheOnlyField = true;
    static constexpr bool kSavedRowChangeKeepsSavedRecord = true;
    static constexpr bool kNewEmptyingIsAnEdit = true;
    static RecordEditor& editor(Page& w) { return w.CategoryEditor(); }
    static platform::ListBox& list(Page& w) { return *w.CategoryListbox; }
    static QAbstractButton& saveButton(Page& w) { return *w.SaveCategoryButton; }
    static QAbstractButton& deleteButton(Page& w) { return *w.BtnCatDel; }
    static void prepare(PageFixture&) { DatabaseSchema::CreateInventoryItemTable(*Data::MainDB); }
    static void typeNewRecord(Page& w, const QString& key) { retype(w.CategoryField, key); }
    // Types into the same field as typeNewRecord, because the value is the key: editing a category
    // means renaming it.
    static void typeEdit(Page& w, const QString& text) { retype(w.CategoryField, text); }
    static QString editedValue(Page& w) { return w.CategoryField->text(); }
    static QString deleteQuestion() { return QStringLiteral("Do you want to delete selected Category record?"); }
    static QString table() { return QStringLiteral("category_DBT"); }
    static QString keyColumn() { return QStringLiteral("CAT_category"); }
    // The editor keys a row by its value with a mark before it.
    static QString rowText(Page& w, int row) { return list(w).Cell(row, 0); }
    static QString questionKind() { return QStringLiteral("Category"); }
    // NoRow here, while the item page and the location tab both give ChosenRow, so an expectation
    // about the row left after Cancel can't be carried from one tab to the other.
    static constexpr RecordForm::AfterCancelledRowChange kAfterCancelledRowChange =
        RecordForm::AfterCancelledRowChange::NoRow;
    static QString rowChangeExplanation()
    {
        return QStringLiteral("If you don't save Inventory Category, your changes will be lost.");
    }
};

// Mirrors CategoriesEditor member by member over the same window class. Two differences matter:
// kNewEmptyingIsAnEdit is not set here, and filledInRefusal gives the message for a Save with
// nothing typed.
struct LocationsEditor {
    static QString failedAddWhere() { return QStringLiteral("EditCategoriesAndLocationsWindow.LocationAdd"); }
    static QString failedUpdateWhere() { return QStringLiteral("EditCategoriesAndLocationsWindow.LocationUpdate"); }
    static QString failedDeleteWhere() { return QStringLiteral("EditCategoriesAndLocationsWindow.LocationDelete"); }
    using Page = EditCategoriesAndLocationsWindow;
    static constexpr int kPage = Pages::Inventory;
    static constexpr bool kKeyIsTheOnlyField = true;
    static constexpr bool kSavedRowChangeKeepsSavedRecord = true;
    static RecordEditor& editor(Page& w) { return w.LocationEditor(); }
    static platform::ListBox& list(Page& w) { return *w.LocationListbox; }
    static QAbstractButton& saveButton(Page& w) { return *w.btnLocSave; }
    static QAbstractButton& deleteButton(Page& w) { return *w.BtnLocDel; }
    static void prepare(PageFixture&) { DatabaseSchema::CreateInventoryItemTable(*Data::MainDB); }
    // Only the first entry of tfLocEntry is filled, which gives a location of a single level.
    // first() needs a container that is not empty, so the window has to have built its entry
    // fields before this runs.
    static void typeNewRecord(Page& w, const QString& key) { retype(w.tfLocEntry.first(), key); }
    static void typeEdit(Page& w, const QString& text) { retype(w.tfLocEntry.first(), text); }
    static QString editedValue(Page& w) { return w.tfLocEntry.first()->text(); }
    static QString deleteQuestion() { return QStringLiteral("Do you want to delete selected Location record?"); }
    // New offers Save at once; its Save then finds no level typed.
    static QString filledInRefusal() { return QStringLiteral("Entry invalid, cannot contain '->'. Please correct."); }
    static QString table() { return QStringLiteral("location_DBT"); }
    static QString keyColumn() { return QStringLiteral("LOC_location"); }
    // The editor keys a row by its value with a mark before it.
    static QString rowText(Page& w, int row) { return list(w).Cell(row, 0); }
    static QString questionKind() { return QStringLiteral("Inventory Location"); }
    static constexpr RecordForm::AfterCancelledRowChange kAfterCancelledRowChange =
        RecordForm::AfterCancelledRowChange::ChosenRow;
    static QString rowChangeExplanation()
    {
        return QStringLiteral("If you don't save Inventory Location, your changes will be lost.");
    }
};

} // namespace inventory_test
