#pragma once

// Driving the Vehicles page in tests: its editor traits for the shared
// contract and the few steps every vehicle test repeats.

#include "PageFixture.h"
#include "StoredRecords.h"
#include "UserInput.h"

#include "pages/PageTable.h"
#include "pages/vehicles/VehicleContainerControl.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace vehicles_test {

using testing_support::PageFixture;

using testing_support::retype;

using testing_support::storeVendors;

struct VehiclesEditor {
    static QString failedAddWhere() { return QStringLiteral("VehicleContainerControl.HandleSave"); }
    static QString failedDeleteWhere() { return QStringLiteral("VehicleContainerControl.HandleDelete"); }
    using Page = VehicleContainerControl;
    static constexpr int kPage = Pages::Vehicles;
    static RecordEditor& editor(Page& p) { return p.Editor(); }
    static platform::ListBox& list(Page& p) { return *p.MainListBox; }
    static QAbstractButton& saveButton(Page& p) { return *p.SaveButton; }
    static QAbstractButton& deleteButton(Page& p) { return *p.btnVehDel; }
    static void prepare(PageFixture&) { storeVendors({QStringLiteral("Ford"), QStringLiteral("Winnebago")}); }
    static void typeNewRecord(Page& p, const QString& key)
    {
        retype(p.fldVehName, key);
        retype(p.cbovehmake, QStringLiteral("Winnebago"));
        retype(p.cbovehcmake, QStringLiteral("Ford"));
    }
    static void typeEdit(Page& p, const QString& text) { retype(p.fldVehModel, text); }
    static QString editedValue(Page& p) { return p.fldVehModel->text(); }
    static QString table() { return QStringLiteral("t_vehicle"); }
    // Every save stamps the record version.
    static QStringList derivedColumns() { return {QStringLiteral("version")}; }
    static QString questionKind() { return QStringLiteral("Vehicle"); }
    static constexpr RecordForm::AfterDelete kAfterDelete = RecordForm::AfterDelete::FirstRow;
    static constexpr bool kDeleteListsAgainByKey = true;
    static QString keyColumn() { return QStringLiteral("name"); }
    // The editor keys a row by its name with a mark before it.
    static QString rowText(Page& p, int row) { return list(p).Cell(row, 0); }
    // New empties the make a stored vehicle has: the record reads edited.
    static QString filledInRefusal() { return QStringLiteral("Vehicle must have a name, please correct."); }
    // Emptying the last vehicle's fields for want of vehicles reads as an edit.
    static constexpr bool kEmptiedAtRestReadsEdited = true;
    // A new vehicle saved at the question before another row stays on show.
    static constexpr bool kRowChangeShowsAdded = true;
};

} // namespace vehicles_test
