#pragma once

// Driving the Vendors page in tests: its editor traits for the shared
// contract and the steps the vendor tests repeat.

#include "PageFixture.h"
#include "UserInput.h"

#include "pages/PageTable.h"
#include "pages/vendors/VendorContainerControl.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace vendors_test {

using testing_support::PageFixture;

using testing_support::retype;

struct VendorsEditor {
    static QString failedAddWhere() { return QStringLiteral("VendorContainerControl.HandleSave"); }
    static QString failedDeleteWhere() { return QStringLiteral("VendorContainerControl.HandleDelete"); }
    using Page = VendorContainerControl;
    static constexpr int kPage = Pages::Vendors;
    static RecordEditor& editor(Page& p) { return p.Editor(); }
    static platform::ListBox& list(Page& p) { return *p.VendorsListbox; }
    static QAbstractButton& saveButton(Page& p) { return *p.BtnVenSave; }
    static QAbstractButton& deleteButton(Page& p) { return *p.BtnVenDel; }
    static void prepare(PageFixture&) {}
    static void typeNewRecord(Page& p, const QString& key) { retype(p.FldVenName, key); }
    static void typeEdit(Page& p, const QString& text) { retype(p.FldVenContact, text); }
    // New empties the name a stored vendor has: the record reads edited.
    static QString filledInRefusal() { return QStringLiteral("Vendor must have a name.\nPlease Correct"); }
    // Emptying the last vendor's fields for want of vendors reads as an edit.
    static constexpr bool kEmptiedAtRestReadsEdited = true;
    // A new vendor saved at the question before another row stays on show.
    static constexpr bool kRowChangeShowsAdded = true;
    static QString editedValue(Page& p) { return p.FldVenContact->text(); }
    static QString table() { return QStringLiteral("t_vendor"); }
    static QString questionKind() { return QStringLiteral("Vendor"); }
    static QString rowChangeExplanation() { return QStringLiteral("If you don't save, your changes will be lost. (1)"); }
    static QString quitExplanation() { return QStringLiteral("If you don't save, your changes will be lost.(2)"); }
    static constexpr RecordForm::AfterDelete kAfterDelete = RecordForm::AfterDelete::RowMovedInOrNone;
    static QString keyColumn() { return QStringLiteral("name"); }
    // The editor keys a row by its name with a mark before it.
    static QString rowText(Page& p, int row) { return list(p).Cell(row, 0); }
    // Saving a vendor stamps today's date as its settled last contact, and the version.
    static QStringList derivedColumns()
    {
        return {QStringLiteral("tfLastContact"), QStringLiteral("tfLastContactsw"), QStringLiteral("version")};
    }
};

} // namespace vendors_test
