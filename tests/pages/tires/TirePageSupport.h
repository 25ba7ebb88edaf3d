#pragma once

// Driving the Tires page in tests: its editor traits for the shared
// contract and the steps the tire tests repeat.

#include "PageFixture.h"
#include "StoredRecords.h"
#include "UserInput.h"

#include "data/PrefStore.h"
#include "pages/PageTable.h"
#include "pages/tires/TireContainerControl.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QLineEdit>
#include <QPushButton>

namespace tires_test {

using testing_support::PageFixture;
using testing_support::retype;

// Two vehicles; the filter on the first, as a user would leave it.
inline void addVehicles(PageFixture& f)
{
    testing_support::storeVehicles({QStringLiteral("Bounder"), QStringLiteral("Jeep \"Big\" Straße")});
    // The preferences as the start loads them: tire positions, tooltips.
    GlobalModule::PrefLoad();
    GlobalModule::BuildAllPickLists();
    f.pageHost().selectedId = 1;
    f.pageHost().selectedName = QStringLiteral("Bounder");
    GlobalModule::TireVehicle = QStringLiteral("Bounder");
}

// The tire list keys its rows by id; the contract types the PSI as the key.
struct TiresEditor {
    static QString failedAddWhere() { return QStringLiteral("TireContainerControl.TireAdd"); }
    static QString failedDeleteWhere() { return QStringLiteral("TireContainerControl.TireDelete"); }
    using Page = TireContainerControl;
    static constexpr int kPage = Pages::Tires;
    static RecordEditor& editor(Page& p) { return p.Editor(); }
    static platform::ListBox& list(Page& p) { return *p.LBTire; }
    static QAbstractButton& saveButton(Page& p) { return *p.BtntireSave; }
    static QAbstractButton& deleteButton(Page& p) { return *p.BtnTireDel; }
    static void prepare(PageFixture& f) { addVehicles(f); }
    static void typeNewRecord(Page& p, const QString& key)
    {
        retype(p.TFTirePSI, key);
        retype(p.TFTiredot, QStringLiteral("2319"));
    }
    static void typeEdit(Page& p, const QString& text) { retype(p.TFTireBrand, text); }
    static QString editedValue(Page& p) { return p.TFTireBrand->text(); }
    static QString table() { return QStringLiteral("tires"); }
    static QStringList requiredColumns() { return {QStringLiteral("vehicle")}; }
    static QString questionKind() { return QStringLiteral("Tire"); }
    static QString quitKind() { return QStringLiteral("Vehicle Tire"); }
    static constexpr RecordForm::AfterDelete kAfterDelete = RecordForm::AfterDelete::LastRow;
    static constexpr bool kClearingTheShownRecordIsAnEdit = true;
    static constexpr bool kEmptiedAtRestReadsEdited = true;
    static QString keyColumn() { return QStringLiteral("psi"); }
    static QString rowText(Page& p, int row) { return p.LBTire->Cell(row, 2); }
};

} // namespace tires_test
