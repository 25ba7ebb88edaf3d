#include "pages/campgrounds/VisitForm.h"

#include "data/GlobalModule.h"
#include "data/Amount.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/campgrounds/CampgroundSubRecords.h"
#include "pages/campgrounds/VisitDates.h"
#include "pages/campgrounds/ccCGHist.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

#include <utility>

CampgroundContainerControl& VisitForm::page() const
{
    return m_tab.Page();
}

void VisitForm::FillList(platform::ListBox& list)
{
    // A campground not yet named has no visits to show.
    noteListRead(true);
    const QString name = campground();
    if (name.isEmpty())
        return;
    notePageFill(!isCleared());
    const bool read = VisitRecords::ListDates(name, list);
    noteListRead(read);
    // The History List is read again only after visits that could be read.
    if (read)
        page().VisitsChanged();
}

bool VisitForm::LoadRecord(int row)
{
    const QString name = campground();
    // No campground named: the form, the list and the buttons stay as they are.
    if (!GlobalModule::MainDBOpen || name.isEmpty() || row < 0) {
        LoadFailed();
        return false;
    }
    ++m_tab.m_quiet;
    ClearForm();
    m_loadedArrival = m_tab.lbLHist->Cell(row, 0);
    bool failed = false;
    VisitRecords::Fields storedChecks;
    const std::optional<VisitRecords::Fields> visit =
        VisitRecords::Load(name, m_loadedArrival, &failed, &storedChecks);
    // A failed read leaves the form cleared and Save as it was; no visit is
    // loaded, so a save under the chosen date is an add (refused as a taken
    // date) and never empties the visit it could not show.
    if (failed) {
        m_loadedArrival.clear();
        LoadFailed();
        // Delete would take the chosen visit unseen; Cancel reads it again.
        m_emptiedByFailedRead = true;
        if (GlobalModule::gStartDone)
            m_tab.pbHistDel->setText(RecordEditor::kCancel);
    }
    if (visit) {
        for (const QString& column : VisitRecords::PopupColumns()) {
            if (visit->value(column).isNull())
                m_nullColumns.insert(column);
            m_storedChoices.insert(column, visit->value(column).toString());
            GlobalModule::SetPopUpMenuItem(visit->value(column).toString(), m_tab.PopupOf(column));
            m_shownChoiceRows.insert(column, m_tab.PopupOf(column)->ListIndex());
        }
        for (const QString& column : VisitRecords::TextColumns()) {
            const QVariant stored = visit->value(column);
            if (column == QLatin1String("tfCampFee"))
                m_shown.Show(m_tab.tfCampFee,
                             platform::FormatNumber(platform::Val(stored.toString()), GlobalModule::gDolMask2), stored);
            else {
                GlobalModule::SetControlText(m_tab.TextOf(column), stored.toString());
                m_loadedTexts.insert(column, stored.toString());
                if (stored.isNull())
                    m_nullColumns.insert(column);
            }
            // A stored departure before its arrival is told as the dates arrive.
            if (column == QLatin1String("tfDepartDate")) {
                bool reversed = false;
                VisitDates::NightsText(m_tab.tfArrivalDate->text(), m_tab.tfDepartDate->text(), &reversed);
                if (reversed)
                    platform::dialogs().msgBox(QStringLiteral("Warning!  Arrival date after departure date."));
            }
        }
        for (const QString& column : VisitRecords::CheckColumns())
            m_shown.Show(m_tab.CheckOf(column), visit->value(column).toBool(), storedChecks.value(column));
    }
    m_showsVisit = visit.has_value();
    --m_tab.m_quiet;
    return visit.has_value();
}

bool VisitForm::isCleared() const
{
    for (const QString& column : VisitRecords::PopupColumns()) {
        const platform::PopupMenu* p = m_tab.PopupOf(column);
        if (p->ListIndex() != (p->ListCount() > 0 ? 0 : -1))
            return false;
    }
    for (const QString& column : VisitRecords::TextColumns())
        if (!GlobalModule::ControlText(m_tab.TextOf(column)).isEmpty())
            return false;
    for (const QString& column : VisitRecords::CheckColumns())
        if (m_tab.CheckOf(column)->isChecked())
            return false;
    return true;
}

void VisitForm::ClearForm()
{
    m_clearedValues = !isCleared();
    // An emptied form shows no stored visit: a date typed into it is a new
    // visit's, refused when another visit holds it.
    m_loadedArrival.clear();
    m_shown.Forget();
    m_storedChoices.clear();
    m_shownChoiceRows.clear();
    m_loadedTexts.clear();
    m_nullColumns.clear();
    ++m_tab.m_quiet;
    for (const QString& column : VisitRecords::PopupColumns()) {
        platform::PopupMenu* p = m_tab.PopupOf(column);
        p->SetListIndex(p->ListCount() > 0 ? 0 : -1);
    }
    // The arrival date first: emptying it empties the nights without a warning.
    // A note already empty is left alone: rewritten it would read as a change.
    GlobalModule::SetControlText(m_tab.tfArrivalDate, QString());
    if (!m_tab.taNote->document()->isEmpty())
        GlobalModule::SetControlText(m_tab.taNote, QString());
    for (const QString& column : VisitRecords::TextColumns())
        if (column != QLatin1String("taNote"))
            GlobalModule::SetControlText(m_tab.TextOf(column), QString());
    for (const QString& column : VisitRecords::CheckColumns())
        m_tab.CheckOf(column)->setChecked(false);
    --m_tab.m_quiet;
    m_showsVisit = false;
    m_emptiedByFailedRead = false;
}

void VisitForm::ClearWithoutRecord()
{
    m_clearingUnnamed = campground().isEmpty();
    ClearForm();
    m_clearingUnnamed = false;
}

bool VisitForm::keepsNoVisits() const
{
    // Visits are kept by a campground's name: one an older file stores with
    // none keeps no visits.
    return campground().isEmpty() && page().CampgroundStored();
}

bool VisitForm::HoldsNothingToSave() const
{
    return isCleared() || keepsNoVisits();
}

bool VisitForm::Verify()
{
    // Nothing is written for a campground that keeps no visits.
    if (keepsNoVisits())
        return false;
    if (!campgroundStored())
        return false;
    // A visit an older file holds without an arrival date is saved again
    // under that empty key; a new or moved visit needs a date.
    const bool storedUndated = !m_tab.Editor().NewFlag() && m_showsVisit && m_loadedArrival.isEmpty();
    if (arrival().isEmpty() && !storedUndated) {
        platform::dialogs().msgBox(QStringLiteral("Please enter the Arrival Date."));
        m_tab.tfArrivalDate->setFocus();
        return false;
    }
    // An untouched fee is saved as stored.
    if (const std::optional<QVariant> stored = m_shown.Untouched(m_tab.tfCampFee)) {
        m_fee = *stored;
    } else {
        const QString fee = m_tab.tfCampFee->text().trimmed();
        // Blanks read as 0, as an empty fee has always been stored. Only the
        // chosen currency symbol: "€12" under "$" is no fee in dollars.
        const std::optional<GlobalModule::Amount> read = GlobalModule::ReadMoney(fee);
        if (!read) {
            platform::dialogs().msgBox(QLatin1Char('"') + fee
                                       + QStringLiteral("\" is not an amount, please correct the Camping Fees."));
            m_tab.tfCampFee->setFocus();
            return false;
        }
        m_fee = read->value();
    }
    return true;
}

VisitRecords::Fields VisitForm::FormFields() const
{
    VisitRecords::Fields fields;
    for (const QString& column : VisitRecords::PopupColumns()) {
        const platform::PopupMenu* p = m_tab.PopupOf(column);
        const auto shown = m_shownChoiceRows.constFind(column);
        const std::optional<int> shownRow =
            shown == m_shownChoiceRows.constEnd() ? std::nullopt : std::optional<int>(*shown);
        if (m_nullColumns.contains(column) && shownRow && GlobalModule::ChoiceUntouched(*p, shownRow))
            fields.insert(column, QVariant());
        else
            fields.insert(column, GlobalModule::KeptChoice(*p, m_storedChoices.value(column), shownRow));
    }
    for (const QString& column : VisitRecords::TextColumns()) {
        const bool untouchedNull = m_nullColumns.contains(column)
                                   && GlobalModule::ControlText(m_tab.TextOf(column)) == m_loadedTexts.value(column);
        fields.insert(column, untouchedNull ? QVariant() : QVariant(savedText(column)));
    }
    fields.insert(QStringLiteral("tfCampFee"), m_fee);
    for (const QString& column : VisitRecords::CheckColumns()) {
        // A box left as loaded keeps what is stored, none or a text included.
        const std::optional<QVariant> kept = m_shown.Untouched(m_tab.CheckOf(column));
        fields.insert(column, kept ? *kept : QVariant(m_tab.CheckOf(column)->isChecked()));
    }
    return fields;
}

QString VisitForm::savedText(const QString& column) const
{
    return keptText(m_loadedTexts, column, GlobalModule::ControlText(m_tab.TextOf(column)));
}

void VisitForm::KeepChoice(const QString& column, const QString& text)
{
    m_storedChoices.insert(column, text.trimmed());
}

bool VisitForm::AddRecord()
{
    m_savedAs = SavedAs::AsAsked;
    return VisitRecords::Add(campground(), FormFields());
}

bool VisitForm::UpdateRecord()
{
    // The arrival date is the visit's key: under another date the form is
    // another visit, and the one loaded stays as stored.
    if (arrival() != m_loadedArrival) {
        m_savedAs = SavedAs::NewRecord;
        return VisitRecords::Add(campground(), FormFields());
    }
    m_savedAs = SavedAs::AsAsked;
    return VisitRecords::Update(campground(), FormFields());
}

bool VisitForm::DeleteRecord(int row)
{
    return VisitRecords::Delete(campground(), m_tab.lbLHist->Cell(row, 0));
}

QString VisitForm::FailedDeleteText(const QString& message, bool) const
{
    return VisitRecords::FailedDeleteText(message);
}

void VisitForm::AfterRefusedDelete()
{
    // A visit gone behind the page leaves the form empty, not on show as if
    // still stored.
    m_tab.HistPopData();
}

bool VisitForm::HasStoredRecords()
{
    return m_tab.lbLHist->ListCount() > 0;
}

QString VisitForm::arrival() const
{
    // A stored date left alone keeps its visit, whatever blanks an older
    // file stored round it.
    return savedText(QStringLiteral("tfArrivalDate"));
}

QString VisitForm::FormKey() const
{
    return TextKey(arrival());
}

int VisitForm::RowAfterSave(bool added, int rowBefore, int rows) const
{
    if (added)
        return -1;
    return rowBefore >= 0 && rowBefore < rows ? rowBefore : kEmptyFormAfterSave;
}

bool VisitForm::WriteRow(platform::ListBox& list, int row)
{
    // The date as saved, with nothing read back for it: the visit is stored,
    // and a list read again in its place could fail and leave none listed.
    CampgroundSubRecords::ShowDateRow(list, row, arrival());
    return true;
}

void VisitForm::OnNoRecords()
{
    if (!campground().isEmpty())
        m_tab.pbHistDel->setText(RecordEditor::kDelete);
}

void VisitForm::PageClear()
{
    const bool held = m_showsVisit || m_tab.Editor().HasUnsavedEdits();
    ClearForm();
    notePageClear(held, m_clearedValues);
}

void VisitForm::AfterParentNew(bool /*heldRecord*/)
{
    // Emptying a visit (or a new visit's typing) for a new campground is an
    // edit of the form, as New on a shown visit is.
    if (takeClearedForNew())
        m_tab.HistButChange(QStringLiteral("Changed"));
}

void VisitForm::AfterPageRest()
{
    // Emptying a visit because no campground is left is an edit of the form,
    // as it is for a new campground.
    if (takeClearedAtRest())
        m_tab.HistButChange(QStringLiteral("Changed"));
}

void VisitForm::OnNew()
{
    m_tab.lbLHist->setFocus();
}

void VisitForm::AfterWrite()
{
    page().VisitsChanged();
}
