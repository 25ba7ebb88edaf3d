#pragma once

// Driving the Service page in tests: its editor traits for the shared
// contract and the stored services the page tests start from.

#include "PageFixture.h"
#include "UserInput.h"
#include "vehicles/VehiclePageSupport.h"

#include "data/PickLists.h"
#include "pages/PageTable.h"
#include "pages/service/ServiceContainerControl.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"

#include <QPushButton>

namespace service_test {

using testing_support::PageFixture;
using vehicles_test::retype;

inline void preparePickLists()
{
    GlobalModule::arServiceStatus = {QStringLiteral("Open"), QStringLiteral("Closed"), QStringLiteral("Hold")};
    GlobalModule::arServSUE = {QStringLiteral("Emergency"), QStringLiteral("Scheduled"), QStringLiteral("Unscheduled")};
    GlobalModule::ServiceVehicle = QStringLiteral("all");
    GlobalModule::ServiceVendor = QStringLiteral("all");
    GlobalModule::ServiceStatus = QStringLiteral("all");
}

// Services are keyed by their id; the contract's key is typed as the
// component, which the Component column shows.
struct ServiceEditor {
    static QString failedAddWhere() { return QStringLiteral("ServiceContainerControl.HandleSave"); }
    static QString failedDeleteWhere() { return QStringLiteral("ServiceContainerControl.HandleDelete"); }
    using Page = ServiceContainerControl;
    static constexpr int kPage = Pages::Service;
    static constexpr bool kUpdateRewritesRowInPlace = true;
    static RecordEditor& editor(Page& p) { return p.Editor(); }
    static platform::ListBox& list(Page& p) { return *p.ServiceListbox; }
    static QAbstractButton& saveButton(Page& p) { return *p.btnServSave; }
    static QAbstractButton& deleteButton(Page& p) { return *p.CancelButton; }
    static void prepare(PageFixture&) { preparePickLists(); }
    static void typeNewRecord(Page& p, const QString& key) { retype(p.CboServPart, key); }
    static void typeEdit(Page& p, const QString& text) { retype(p.cboSerRVen, text); }
    static QString editedValue(Page& p) { return p.cboSerRVen->Text(); }
    static QString table() { return QStringLiteral("t_service"); }
    // Every save stamps the record version and works the total cost out again.
    static QStringList derivedColumns() { return {QStringLiteral("version"), QStringLiteral("cost")}; }
    static QString questionKind() { return QStringLiteral("Service"); }
    static QString keyColumn() { return QStringLiteral("component"); }
    static QString rowText(Page& p, int row) { return p.ServiceListbox->Cell(row, ServiceContainerControl::ColComponent); }
    // New empties the component a stored service has: the record reads edited.
    static QString filledInRefusal() { return QStringLiteral("Component field blank, please correct."); }
};

} // namespace service_test
