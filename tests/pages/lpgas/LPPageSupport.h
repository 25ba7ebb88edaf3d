/*
 * Gives the LP Gas tests their common hands on the page: helpers that type a purchase or choose a
 * payment, and LPEditor, the traits struct through which the shared contracts reach the page's
 * widgets, table and texts. Everything is inline or static, so several test files can include it.
 */
#pragma once

// Driving the LP Gas page in tests: typing a purchase, and its editor traits
// for the shared contract.

#include "PageFixture.h"
#include "UserInput.h"

#include "pages/PageTable.h"
#include "pages/lpgas/LPFuelContainerControl.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QLineEdit>
#include <QPushButton>

namespace lp_test {

using testing_support::PageFixture;

// Leaves the payment untouched; a caller who needs one calls choosePayment as well.
inline void typePurchase(LPFuelContainerControl& p, const QString& location, const QString& date, const QString& gal,
                         const QString& cost)
{
    testing_support::retype(p.cbLPLocation, location);
    testing_support::retype(p.tfLPdate, date);
    testing_support::retype(p.tfLPgal, gal);
    testing_support::retype(p.tfLPcost, cost);
}

// Adds the text as a new row when the pop-up lacks it. Without that findText would give -1, and
// setting that index would clear the choice instead of making one.
inline void choosePayment(LPFuelContainerControl& p, const QString& text)
{
    if (p.pmLPpaytype->findText(text) < 0)
        p.pmLPpaytype->AddRow(text);
    p.pmLPpaytype->setCurrentIndex(p.pmLPpaytype->findText(text));
}

// The contracts use this by type and never create one. A struct deriving from it can hide single
// members to change the edit or the row text.
struct LPEditor {
    static QString failedAddWhere() { return QStringLiteral("LPFuelContainerControl.LPAdd"); }
    static QString failedDeleteWhere() { return QStringLiteral("LPFuelContainerControl.LPDelete"); }
    using Page = LPFuelContainerControl;
    static constexpr int kPage = Pages::LPGas;
    static RecordEditor& editor(Page& p) { return p.Editor(); }
    static platform::ListBox& list(Page& p) { return *p.LBLP; }
    static QAbstractButton& saveButton(Page& p) { return *p.BTNLPsave; }
    static QAbstractButton& deleteButton(Page& p) { return *p.BtnLPdel; }
    static void prepare(PageFixture&) {}
    static void typeNewRecord(Page& p, const QString& key)
    {
        // The figures divide evenly, 30 / 10, so the cost per unit is the same rounded or not.
        typePurchase(p, key, QStringLiteral("3/14/2024"), QStringLiteral("10"), QStringLiteral("30"));
    }
    // The payment is the field edited here because it takes no part in the cost per unit or the
    // counters.
    static void typeEdit(Page& p, const QString& text) { choosePayment(p, text); }
    static QString editedValue(Page& p) { return p.pmLPpaytype->currentText(); }
    static QString table() { return QStringLiteral("LP_DBT"); }
    // Every save works the cost per unit out again.
    static QStringList derivedColumns() { return {QStringLiteral("cost_per_gal")}; }
    static QString questionKind() { return QStringLiteral("LP"); }
    static constexpr RecordForm::AfterDelete kAfterDelete = RecordForm::AfterDelete::LastRow;
    static constexpr bool kSavedRowChangeKeepsTheSavesRow = true;
    static QString keyColumn() { return QStringLiteral("location"); }
    static QString rowText(Page& p, int row) { return p.LBLP->Cell(row, 1); }
};

} // namespace lp_test
