#include "pages/campgrounds/CampgroundForm.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/modWMRDB.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/campgrounds/CampgroundMainContainerControl.h"
#include "pages/campgrounds/CampgroundRecords.h"
#include "pages/campgrounds/ChecklistTab.h"
#include "pages/campgrounds/SeasonFeeGrid.h"
#include "pages/campgrounds/ccCGHist.h"
#include "pages/campgrounds/ccCGResv.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <utility>

namespace {

// A campground's row from the list's read row: its name as stored.
void campgroundCells(platform::ListBox::RowCells& out, const platform::RowReader& rs)
{
    out.SetText(0, rs.text(0));
}

} // namespace

void CampgroundForm::FillList(platform::ListBox& list)
{
    GlobalModule::NumOfCGRecords = 0;
    m_fillFailed = false;
    if (!Data::MainDB)
        return;
    platform::Database& db = *Data::MainDB;
    {
        // Only the listed column is read, in the list's order.
        const std::unique_ptr<platform::RowReader> rs = CampgroundRecords::ReadNames(GlobalModule::PrefCGSelState);
        platform::ListBox::Appender add(list);
        while (rs->next()) {
            add.Add();
            campgroundCells(add, *rs);
            ++GlobalModule::NumOfCGRecords;
        }
    }
    // A read that breaks off lists no campground, as one that fails at once.
    if (db.error()) {
        m_fillFailed = true;
        list.DeleteAllRows();
        GlobalModule::NumOfCGRecords = 0;
        modWMRDB::DisplayDatabaseError(true, QStringLiteral("CampgroundContainerControl.CGPopLB"));
        return;
    }
    // Filled again for a campground just added to a list that could not be
    // read: one of another state's filter is still listed and counted.
    if (m_added) {
        bool listed = false;
        for (int row = 0; row < list.ListCount() && !listed; ++row)
            listed = list.CellText(row, 0) == m_storedName;
        if (!listed) {
            list.AddRow({m_storedName});
            ++GlobalModule::NumOfCGRecords;
        }
    }
    // The query folds letter case of plain letters only: the list sorts the
    // rows itself when a name with other letters left them out of its order.
    bool inOrder = true;
    for (int row = 1; row < list.ListCount() && inOrder; ++row)
        inOrder = QString::compare(list.CellText(row - 1, 0), list.CellText(row, 0), Qt::CaseInsensitive) <= 0;
    if (!inOrder)
        list.Sort();
    GlobalModule::SetPopUpMenuItem(GlobalModule::PrefCGSelState, m_page.PU_States);
}

bool CampgroundForm::LoadRecord(int row)
{
    if (!GlobalModule::MainDBOpen || row < 0)
        return false;
    const QString name = m_page.LBCGName->Cell(row, 0);
    bool failed = false;
    const std::optional<CampgroundRecords::Campground> stored = CampgroundRecords::CGLoad(name, &failed);
    // A read that failed leaves the campground on show as it was, under its
    // own name: shown under the chosen one, a save would write its fields
    // over that campground, a tick store under it.
    if (failed) {
        LoadFailed();
        return false;
    }
    QLineEdit* nameField = m_page.CampgroundMainContainer->tfCGName;
    nameField->setText(name);
    nameField->setReadOnly(true);
    m_stored = stored.has_value();
    if (stored) {
        m_storedName = name;
        m_page.ShowCampground(*stored);
        m_page.HandleName2Pan0();
    }
    m_page.PopTabs();
    return m_stored;
}

void CampgroundForm::ClearForm()
{
    // Whether emptying the campground's own fields changes one of them (the
    // checklists' ticks are no edit of the campground).
    m_clearedValues = false;
    for (const auto& [column, control] : m_page.ColumnControls()) {
        Q_UNUSED(column);
        if (const auto* p = qobject_cast<const platform::PopupMenu*>(control))
            m_clearedValues = m_clearedValues || (p->ListCount() > 0 && p->ListIndex() != 0);
        else
            m_clearedValues = m_clearedValues || !GlobalModule::ControlText(control).isEmpty();
    }
    m_stored = false;
    m_page.DataClear();
}

void CampgroundForm::ClearWithoutRecord()
{
    ClearForm();
    m_page.CampgroundMainContainer->tfCGName->setReadOnly(false);
}

bool CampgroundForm::HoldsNoStoredRecord() const
{
    // A stored campground's name is read-only.
    return !m_page.CampgroundMainContainer->tfCGName->isReadOnly();
}

bool CampgroundForm::Verify()
{
    m_checked = m_page.FormCampground();
    // Only an add tests the name: a stored campground's name is fixed.
    if (!m_page.Editor().NewFlag())
        return true;
    if (CampgroundRecords::CheckNewName(m_checked->tfCGName))
        return true;
    m_checked.reset();
    return false;
}

CampgroundRecords::Campground CampgroundForm::checkedCampground()
{
    // What the check just read; read here only when no check ran.
    std::optional<CampgroundRecords::Campground> checked = std::exchange(m_checked, std::nullopt);
    return checked ? std::move(*checked) : m_page.FormCampground();
}

bool CampgroundForm::AddRecord()
{
    const CampgroundRecords::Campground campground = checkedCampground();
    if (!CampgroundRecords::CGAdd(campground))
        return false;
    // What was ticked while the campground was new is stored under its name.
    const QString name = campground.tfCGName.trimmed();
    for (ChecklistTab* t : m_page.Checklists())
        if (!t->WriteRows(name))
            return false;
    m_added = m_page.ccCGPSFee1->WriteRows(name) && m_page.ccCGOSFee1->WriteRows(name);
    if (m_added) {
        // Stored now, whether or not reading it back succeeds: its ticks are
        // written under its name, which is fixed from here on.
        m_stored = true;
        m_storedName = name;
        m_page.CampgroundMainContainer->tfCGName->setReadOnly(true);
    }
    return m_added;
}

void CampgroundForm::AfterRefusedSave()
{
    m_keptNull.reset();
    // An add rolled back at its commit leaves the new campground unstored.
    if (std::exchange(m_added, false)) {
        m_stored = false;
        m_page.CampgroundMainContainer->tfCGName->setReadOnly(false);
    }
}

void CampgroundForm::AfterWrite()
{
    if (const std::optional<QSet<QString>> kept = std::exchange(m_keptNull, std::nullopt))
        m_page.KeepStoredNulls(*kept);
    if (std::exchange(m_added, false))
        m_page.LBCGName->setFocus();
}

bool CampgroundForm::UpdateRecord()
{
    // A rule text left alone is kept as stored, blanks and all; a field an
    // older file stores as NULL stays NULL while left alone.
    m_keptNull = m_page.UntouchedNulls();
    const bool updated
        = CampgroundRecords::CGUpdate(checkedCampground(), m_page.UntouchedTexts(), StoredName(), *m_keptNull);
    if (!updated)
        m_keptNull.reset();
    return updated;
}

bool CampgroundForm::DeleteRecord(int row)
{
    m_storedBeforeDelete = m_stored;
    if (!CampgroundRecords::CGDelete(m_page.LBCGName->Cell(row, 0)))
        return false;
    // Gone: should the next campground not be read, a tick on the one still
    // on show must not store rows under its name.
    m_stored = false;
    return true;
}

void CampgroundForm::AfterRefusedDelete()
{
    m_stored = m_storedBeforeDelete;
}

bool CampgroundForm::HasStoredRecords()
{
    // The count follows the list, which an add or a delete changes row by row.
    GlobalModule::NumOfCGRecords = m_page.LBCGName->ListCount();
    // A list that could not be read lists none, yet the stored campground
    // kept on show is saved over: as an add it was refused as a duplicate.
    return GlobalModule::NumOfCGRecords > 0 || (m_fillFailed && !HoldsNoStoredRecord());
}

QList<platform::ListBox*> CampgroundForm::TypedLists() const
{
    QList<platform::ListBox*> lists;
    for (ChecklistTab* t : m_page.Checklists())
        lists << t->lbList;
    lists << m_page.ccCGPSFee1->Grid << m_page.ccCGOSFee1->Grid;
    return lists;
}

QString CampgroundForm::FormKey() const
{
    if (m_stored)
        return TextKey(m_storedName);
    return TextKey(m_page.CampgroundMainContainer->tfCGName->text().trimmed());
}

bool CampgroundForm::WriteRow(platform::ListBox& list, int row)
{
    // A row holds only the name, which an update never rewrites; an added
    // one is the name as the add stored it. Nothing is read for it: a list
    // read again in its place would drop a campground added under another
    // state's filter, and one that failed would leave no row to update.
    if (m_added)
        list.SetCell(row, 0, m_storedName);
    return true;
}

bool CampgroundForm::dependentsLetGo()
{
    // A new campground's tabs hold nothing that could be stored.
    if (!m_stored)
        return true;
    return m_page.Editor().ConfirmDependentsLeave();
}

void CampgroundForm::ShowDependent(const RecordEditor& tab)
{
    // The question is asked where the edits can be seen.
    if (m_tabBeforeQuestion < 0)
        m_tabBeforeQuestion = m_page.CampgroundPanel->currentIndex();
    m_page.ShowTabsHolding(tab.Scope());
}

void CampgroundForm::AfterDependentsAsked(bool letGo)
{
    // Edits kept stay on show; let go, the tab the user was on comes back.
    m_dependentKept = !letGo;
    const int before = std::exchange(m_tabBeforeQuestion, -1);
    if (letGo && before >= 0)
        m_page.CampgroundPanel->setCurrentIndex(before);
}

bool CampgroundForm::MayCancel()
{
    return dependentsLetGo();
}

void CampgroundForm::OnNew()
{
    QLineEdit* nameField = m_page.CampgroundMainContainer->tfCGName;
    nameField->setReadOnly(false);
    m_page.CampgroundPanel->setCurrentIndex(0);
    nameField->setFocus();
}

void CampgroundForm::OnNoRecords()
{
    m_page.CampgroundMainContainer->tfCGName->setReadOnly(false);
    m_page.ccCGResv1->AfterPageRest();
    m_page.ccCGHist1->AfterPageRest();
}

void CampgroundForm::AfterRestAgain()
{
    m_page.ccCGResv1->ResPopLB();
}
