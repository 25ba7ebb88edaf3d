#pragma once

// Driving the Components page in tests: its editor traits for the shared
// contract and the steps the component tests repeat.

#include "PageFixture.h"
#include "UserInput.h"
#include "vehicles/VehiclePageSupport.h"

#include "data/PickLists.h"
#include "pages/PageTable.h"
#include "pages/components/ComponentsContainerControl.h"
#include "pages/components/DescriptionContainerControl.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace components_test {

using testing_support::PageFixture;

using vehicles_test::retype;

// Two vehicles, two vendors; the shared vehicle choice on the first.
inline void prepareVehicles(PageFixture& f)
{
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (1, 'Bounder'), (2, 'Jeep')"));
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vendor (name) VALUES ('Dometic'), ('Atwood')"));
    GlobalModule::BuildListVehicle();
    GlobalModule::BuildListVendor();
    GlobalModule::arPartType = {QStringLiteral("Appliance"), QStringLiteral("Chassis")};
    f.pageHost().selectedId = 1;
    f.pageHost().selectedName = QStringLiteral("Bounder");
}

struct ComponentsEditor {
    static QString failedAddWhere() { return QStringLiteral("ComponentsContainerControl.HandleSave"); }
    static QString failedDeleteWhere() { return QStringLiteral("ComponentsContainerControl.HandleDelete"); }
    using Page = ComponentsContainerControl;
    static constexpr int kPage = Pages::Components;
    static RecordEditor& editor(Page& p) { return p.Editor(); }
    static platform::ListBox& list(Page& p) { return *p.LBPart; }
    static QAbstractButton& saveButton(Page& p) { return *p.NewButton; }
    static QAbstractButton& deleteButton(Page& p) { return *p.DeleteButton; }
    static void prepare(PageFixture& f) { prepareVehicles(f); }
    static void typeNewRecord(Page& p, const QString& key)
    {
        retype(p.DescriptionContainer->NameField, key);
        retype(p.DescriptionContainer->ManufacturerCombo, QStringLiteral("Dometic"));
    }
    static void typeEdit(Page& p, const QString& text) { retype(p.DescriptionContainer->BrandNameField, text); }
    static QString editedValue(Page& p) { return p.DescriptionContainer->BrandNameField->text(); }
    static QString table() { return QStringLiteral("t_parts"); }
    static QStringList requiredColumns() { return {QStringLiteral("vehicle")}; }
    // Every save stamps the record version.
    static QStringList derivedColumns() { return {QStringLiteral("version")}; }
    static QString questionKind() { return QStringLiteral("Component"); }
    static QString quitExplanation() { return QStringLiteral("If you don't save, your changes will be lost.(2)"); }
    // ComponentsPageTest.AnUpdateRewritesItsLineWhereItStands.
    static constexpr bool kUpdateRewritesRowInPlace = true;
    // ComponentsPageTest.AnAddedComponentsLineShowsTheFormAsTyped.
    static constexpr bool kAddWritesRowFromForm = true;
    static constexpr RecordForm::AfterDelete kAfterDelete = RecordForm::AfterDelete::LastRow;
    static QString keyColumn() { return QStringLiteral("name"); }
    // The editor keys a row by its name with a mark before it.
    static QString rowText(Page& p, int row) { return list(p).Cell(row, 1); }
    // New empties the name a stored component has: the record reads edited.
    static QString filledInRefusal() { return QStringLiteral("Component name missing, please correct."); }
};

} // namespace components_test
