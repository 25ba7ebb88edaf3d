#pragma once

// Driving the Inventory page and its categories window in tests: the item
// editor's traits for the shared contract and the steps the tests repeat.

#include "PageFixture.h"
#include "UserInput.h"

#include "data/schema/DatabaseSchema.h"
#include "pages/PageTable.h"
#include "pages/RecordEditor.h"
#include "pages/inventory/InventoryContainerControl.h"
#include "pages/inventory/InventoryRecords.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace inventory_test {

using testing_support::PageFixture;
using testing_support::retype;

struct InventoryEditor {
    using Page = InventoryContainerControl;
    static constexpr int kPage = Pages::Inventory;
    static RecordEditor& editor(Page& p) { return p.Editor(); }
    static platform::ListBox& list(Page& p) { return *p.InventoryListBox; }
    static QAbstractButton& saveButton(Page& p) { return *p.NewButton; }
    static QAbstractButton& deleteButton(Page& p) { return *p.DeleteButton; }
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
    static QString keyColumn() { return QStringLiteral("item_name"); }
};

} // namespace inventory_test
