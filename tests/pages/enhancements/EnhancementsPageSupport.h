#pragma once

// Driving the Enhancements page in tests: the traits of its two editors for
// the shared contract, and the steps the page tests repeat.

#include "PageFixture.h"
#include "UserInput.h"

#include "pages/PageTable.h"
#include "pages/enhancements/EnhancementsContainerControl.h"
#include "pages/enhancements/ccEnhData.h"
#include "platform/Database.h"
#include "platform/widgets/ListBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace enhancements_test {

using testing_support::PageFixture;
using testing_support::retype;

// Types into a cell of the list as a user would: the cell's editor opens,
// the text replaces its own, Return closes it.
inline void typeCell(platform::ListBox& list, int row, int column, const QString& text)
{
    // An editor still open elsewhere is closed first, as a click elsewhere would.
    for (QLineEdit* e : list.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            testing_support::key(e, Qt::Key_Return);
    testing_support::settle();
    list.EditCell(row, column);
    // The editor over that cell.
    const int x = list.header()->sectionViewportPosition(column) + 2;
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : list.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible() && e->geometry().left() <= x && e->geometry().right() >= x)
            editor = e;
    ASSERT_NE(editor, nullptr) << "no cell editor opened";
    retype(editor, text);
    testing_support::key(editor, Qt::Key_Return);
    testing_support::settle();
}

inline void typeDescription(QTextEdit* text, const QString& typed)
{
    text->setFocus();
    text->selectAll();
    testing_support::type(text, typed);
}

struct ProjectEditor {
    static QString failedAddWhere() { return QStringLiteral("ccEnhData.RecordSave"); }
    static QString failedUpdateWhere() { return failedAddWhere(); }
    static QString failedDeleteWhere() { return QStringLiteral("ccEnhData.RecordDelete"); }
    using Page = EnhancementsContainerControl;
    static constexpr int kPage = Pages::Enhancements;
    // The project's cost is never stored: every save writes 0 there; every
    // save stamps the version.
    static QStringList derivedColumns() { return {QStringLiteral("in_direct_cost"), QStringLiteral("version")}; }
    static RecordEditor& editor(Page& p) { return p.Editor(); }
    static platform::ListBox& list(Page& p) { return *p.LBEnhList; }
    static QAbstractButton& saveButton(Page& p) { return *p.ccEnhData1->BtnSave; }
    static QAbstractButton& deleteButton(Page& p) { return *p.ccEnhData1->BtnDel; }
    static void prepare(PageFixture&) {}
    static void typeNewRecord(Page& p, const QString& key) { retype(p.ccEnhData1->tfProjTitle, key); }
    static void typeEdit(Page& p, const QString& text) { typeDescription(p.ccEnhData1->ftcdesc, text); }
    static QString editedValue(Page& p) { return p.ccEnhData1->ftcdesc->toPlainText(); }
    static QString table() { return QStringLiteral("t_enhancement"); }
    static QString questionKind() { return QStringLiteral("Enhancements"); }
    static QString keyColumn() { return QStringLiteral("title"); }
    static QString rowText(Page& p, int row) { return p.LBEnhList->Cell(row, 1); }
    // Cancel at the question leaves no project chosen.
    static constexpr RecordForm::AfterCancelledRowChange kAfterCancelledRowChange =
        RecordForm::AfterCancelledRowChange::NoRow;
    // Save at that question leaves the saved project on show.
    static constexpr bool kSavedRowChangeKeepsTheSavesRow = true;
};

// The indirect costs of a stored project: the description is the key, and
// the contract's edits are two amounts.
struct IndirectCostEditor {
    static QString failedAddWhere() { return QStringLiteral("ccEnhData.bbIDCostSave"); }
    static QString failedDeleteWhere() { return QStringLiteral("ccEnhData.bbIDCostDel"); }
    using Page = EnhancementsContainerControl;
    static constexpr int kPage = Pages::Enhancements;
    static RecordEditor& editor(Page& p) { return p.IndirectCostEditor(); }
    static platform::ListBox& list(Page& p) { return *p.ccEnhData1->lbIDC; }
    static QAbstractButton& saveButton(Page& p) { return *p.ccEnhData1->bbIDCostSave; }
    static QAbstractButton& deleteButton(Page& p) { return *p.ccEnhData1->bbIDCostDel; }
    static void prepare(PageFixture&)
    {
        Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_enhancement (title, vehicle) VALUES ('Solar', '')"));
    }
    static int editedRow(Page& p) { return p.ccEnhData1->lbIDC->ListIndex(); }
    static void typeNewRecord(Page& p, const QString& key)
    {
        platform::ListBox& l = list(p);
        typeCell(l, editedRow(p), 1, key);
        typeCell(l, editedRow(p), 2, QStringLiteral("25"));
    }
    static void typeEdit(Page& p, const QString& text)
    {
        typeCell(list(p), editedRow(p), 2, text == QLatin1String("edited") ? QStringLiteral("12.34") : QStringLiteral("56.78"));
    }
    // The chosen row's cost; after a save, which reads the costs again with
    // none chosen, the edited amount wherever it is listed.
    static QString editedValue(Page& p)
    {
        const platform::ListBox& l = list(p);
        if (l.ListIndex() < 0) {
            for (int row = 0; row < l.ListCount(); ++row)
                if (l.Cell(row, 2) == QLatin1String("12.34"))
                    return QStringLiteral("edited");
            return QString();
        }
        const QString cost = l.Cell(l.ListIndex(), 2);
        return cost == QLatin1String("12.34") ? QStringLiteral("edited") : cost;
    }
    static QString table() { return QStringLiteral("t_enh_idc"); }
    static QStringList requiredColumns() { return {QStringLiteral("ownerid")}; }
    // Every save writes a fresh record: the stamps, and "deleted" as false.
    static QStringList derivedColumns()
    {
        return {QStringLiteral("modified"), QStringLiteral("version"), QStringLiteral("deleted")};
    }
    static QString questionKind() { return QStringLiteral("Indirect Cost"); }
    static constexpr RecordForm::AfterDelete kAfterDelete = RecordForm::AfterDelete::NoRow;
    static QString keyColumn() { return QStringLiteral("desc"); }
    static QString rowText(Page& p, int row) { return list(p).Cell(row, 1); }
    static QString deleteQuestion() { return QStringLiteral("Delete selected row?"); }
    // "Del" always deletes: there is no Cancel.
    static QString deleteCaption() { return QStringLiteral("Del"); }
};

} // namespace enhancements_test
