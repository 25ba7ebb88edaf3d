#include "pages/campgrounds/ReservationForm.h"

#include "data/Amount.h"
#include "data/GlobalModule.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/campgrounds/CampgroundSubRecords.h"
#include "pages/campgrounds/ccCGResv.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"

#include <QLineEdit>
#include <QTextEdit>

CampgroundContainerControl& ReservationForm::page() const
{
    return m_tab.Page();
}

void ReservationForm::FillList(platform::ListBox& list)
{
    // A campground not yet named has no reservations to show.
    noteListRead(true);
    const QString name = campground();
    if (!GlobalModule::MainDBOpen || !campgroundShown())
        return;
    notePageFill(!isCleared());
    noteListRead(ReservationRecords::ListDates(name, list));
}

bool ReservationForm::LoadRecord(int row)
{
    const bool emptiesSomething = !isCleared();
    ClearForm();
    const QString name = campground();
    if (!GlobalModule::MainDBOpen || !campgroundShown() || row < 0)
        return false;
    bool failed = false;
    QSet<QString> nulls;
    const std::optional<ReservationRecords::Fields> stored =
        ReservationRecords::Load(name, m_tab.lbListResv->Cell(row, 0), &failed, &nulls);
    if (failed) {
        LoadFailed();
        m_emptiedByFailedRead = true;
        if (emptiesSomething && GlobalModule::gStartDone)
            m_tab.pbResDel->setText(RecordEditor::kCancel);
        return false;
    }
    if (!stored)
        return false;
    m_shown.Forget();
    m_nullColumns = nulls;
    for (const QString& column : ReservationRecords::Columns()) {
        GlobalModule::SetControlText(m_tab.ControlOf(column), stored->value(column));
        if (!column.startsWith(QLatin1String("pum")))
            m_loadedTexts.insert(column, stored->value(column));
    }
    m_storedPayMethod = stored->value(QStringLiteral("pumPayMethod"));
    m_storedSiteType = stored->value(QStringLiteral("pumSiteType"));
    m_shownPayRow = m_tab.pumPayMethod->ListIndex();
    m_shownSiteRow = m_tab.pumSiteType->ListIndex();
    // A stored cost is kept as it is, also one an older version let through.
    m_shown.Show(m_tab.tfCost, m_tab.tfCost->text(), m_tab.tfCost->text());
    m_showsReservation = true;
    return true;
}

void ReservationForm::ClearForm()
{
    m_shown.Forget();
    m_loadedTexts.clear();
    m_nullColumns.clear();
    m_storedPayMethod.clear();
    m_storedSiteType.clear();
    m_shownPayRow.reset();
    m_shownSiteRow.reset();
    m_emptiedByFailedRead = false;
    for (platform::PopupMenu* p : {m_tab.pumPayMethod, m_tab.pumSiteType})
        p->SetListIndex(p->ListCount() > 0 ? 0 : -1);
    for (const QString& column : ReservationRecords::Columns())
        if (!column.startsWith(QLatin1String("pum")))
            GlobalModule::SetControlText(m_tab.ControlOf(column), QString());
    // An emptied form starts a reservation, whatever the button read before.
    m_tab.pbResSave->setText(RecordEditor::kNew);
    m_showsReservation = false;
}

bool ReservationForm::Verify()
{
    if (!campgroundStored())
        return false;
    // The cost is kept as typed, but it must read as one amount: the cost per
    // day and the visit it may become read it.
    const QString cost = m_tab.tfCost->text().trimmed();
    if (!m_shown.IsUntouched(m_tab.tfCost) && !GlobalModule::ReadMoney(cost)) {
        platform::dialogs().msgBox(QLatin1Char('"') + cost
                                   + QStringLiteral("\" is not an amount, please correct the Total Cost."));
        m_tab.tfCost->setFocus();
        return false;
    }
    return true;
}

ReservationRecords::Fields ReservationForm::FormFields() const
{
    ReservationRecords::Fields fields;
    for (const QString& column : ReservationRecords::Columns())
        fields.insert(column, savedText(column));
    // A stored choice the pop-up shows as another row or none is kept until
    // the user picks one.
    for (const QString& column : {QStringLiteral("pumPayMethod"), QStringLiteral("pumSiteType")})
        fields.insert(column, Choice(column));
    return fields;
}

QString ReservationForm::savedText(const QString& column) const
{
    return keptText(m_loadedTexts, column, GlobalModule::ControlText(m_tab.ControlOf(column)));
}

QSet<QString> ReservationForm::untouchedNulls() const
{
    QSet<QString> out;
    for (const QString& column : m_nullColumns) {
        bool untouched = false;
        if (column == QLatin1String("pumPayMethod"))
            untouched = GlobalModule::ChoiceUntouched(*m_tab.pumPayMethod, m_shownPayRow);
        else if (column == QLatin1String("pumSiteType"))
            untouched = GlobalModule::ChoiceUntouched(*m_tab.pumSiteType, m_shownSiteRow);
        else
            untouched = m_loadedTexts.contains(column)
                        && GlobalModule::ControlText(m_tab.ControlOf(column)) == m_loadedTexts.value(column);
        if (untouched)
            out.insert(column);
    }
    return out;
}

QString ReservationForm::Choice(const QString& column) const
{
    if (column == QLatin1String("pumPayMethod"))
        return GlobalModule::KeptChoice(*m_tab.pumPayMethod, m_storedPayMethod, m_shownPayRow);
    return GlobalModule::KeptChoice(*m_tab.pumSiteType, m_storedSiteType, m_shownSiteRow);
}

bool ReservationForm::save(bool editorAdding)
{
    m_editorAdding = editorAdding;
    m_saved = ReservationRecords::Save(campground(), FormFields(), untouchedNulls());
    return m_saved != ReservationRecords::Saved::Refused;
}

bool ReservationForm::AddRecord()
{
    return save(true);
}

bool ReservationForm::UpdateRecord()
{
    return save(false);
}

bool ReservationForm::ConfirmDelete(int row)
{
    return !m_askBeforeDelete || RecordForm::ConfirmDelete(row);
}

bool ReservationForm::DeleteRecord(int row)
{
    return ReservationRecords::Delete(campground(), m_tab.lbListResv->Cell(row, 0));
}

bool ReservationForm::HasStoredRecords()
{
    return m_tab.lbListResv->ListCount() > 0;
}

QString ReservationForm::arrival() const
{
    // A stored date left alone keeps its reservation, blanks and all.
    return savedText(QStringLiteral("tfArrivalDate"));
}

QString ReservationForm::FormKey() const
{
    return TextKey(arrival());
}

bool ReservationForm::WriteRow(platform::ListBox& list, int row)
{
    // The arrival date is the key: a save under a date the list already
    // shows rewrote that reservation, and a loaded one saved under a new
    // date left its own row as it was and added one.
    const QString key = arrival();
    const int listed = rowWithKey(list, key, m_editorAdding ? row : -1);
    if (listed >= 0) {
        // The row added for it goes again; the listed one shows it already.
        if (m_editorAdding)
            list.RemoveRow(row);
        return true;
    }
    if (!m_editorAdding && m_saved == ReservationRecords::Saved::Added) {
        list.AddRow();
        row = list.ListCount() - 1;
    }
    // The row shows the date as saved, with nothing read back for it: the
    // reservation is stored, and a list read again in its place could fail
    // and leave none listed.
    CampgroundSubRecords::ShowDateRow(list, row, key);
    return true;
}

int ReservationForm::RowAfterSave(bool, int rowBefore, int rows) const
{
    if (m_saved != ReservationRecords::Saved::Updated)
        return -1;
    return rowBefore >= 0 && rowBefore < rows ? rowBefore : kEmptyFormAfterSave;
}

void ReservationForm::OnNew()
{
    m_tab.tfArrivalDate->setFocus();
}

bool ReservationForm::isCleared() const
{
    for (const platform::PopupMenu* p : {m_tab.pumPayMethod, m_tab.pumSiteType})
        if (p->ListCount() > 0 && p->ListIndex() != 0)
            return false;
    for (const QString& column : ReservationRecords::Columns())
        if (!column.startsWith(QLatin1String("pum")) && !GlobalModule::ControlText(m_tab.ControlOf(column)).isEmpty())
            return false;
    return true;
}

void ReservationForm::PageClear()
{
    const bool changed = !isCleared();
    const bool held = m_showsReservation || m_tab.Editor().HasUnsavedEdits();
    ClearForm();
    notePageClear(held, changed);
}

void ReservationForm::AfterParentNew(bool /*heldRecord*/)
{
    // Whatever the clearing emptied, stored or typed, Cancel brings back.
    if (takeClearedForNew())
        m_tab.pbResDel->setText(RecordEditor::kCancel);
}

void ReservationForm::OnNoRecords()
{
    m_tab.pbResDel->setText(RecordEditor::kDelete);
}

void ReservationForm::AfterPageRest()
{
    if (takeClearedAtRest() && GlobalModule::gStartDone)
        m_tab.pbResDel->setText(RecordEditor::kCancel);
}
