#include "pages/enhancements/EnhancementForm.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/modWMRDB.h"
#include "pages/enhancements/EnhancementRecords.h"
#include "pages/enhancements/EnhancementsContainerControl.h"
#include "pages/enhancements/ccEnhData.h"
#include "pages/enhancements/ccEnhaSum.h"
#include "platform/Database.h"
#include "platform/Rtf.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/StyledText.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <utility>

using namespace EnhancementRecords;

namespace {

// A project's row: its id and title.
void projectCells(platform::ListBox::RowCells& out, const ListedProject& p)
{
    out.SetId(0, p.id);
    out.SetText(1, p.title);
}

} // namespace

void EnhancementForm::FillList(platform::ListBox& list)
{
    // Every fill of the project list reads the Details tab's menus anew.
    m_page.PopMenuVehicle();
    m_listedAll = true;
    // Ids are written when read (drawn, printed, looked up), not for every
    // project here.
    list.SetColumnFormat(0, platform::ListBox::Appender::kIdPattern);
    const QString vehicle = GlobalModule::EnhanVehicle;
    if (!vehicle.isEmpty() && vehicle != QLatin1String("All")) {
        GlobalModule::NumOfEnhancementRecords = CountProjects().value_or(GlobalModule::NumOfEnhancementRecords);
        platform::ListBox::Appender add(list);
        for (const ListedProject& p : ListedProjects(vehicle)) {
            add.Add();
            projectCells(add, p);
        }
        m_listedAll = Data::MainDB && !Data::MainDB->error();
    } else if (Data::MainDB) {
        // Every project: read straight from the query, and counted as read.
        qint64 count = 0;
        const std::unique_ptr<platform::RowReader> rs = ReadListRows();
        {
            platform::ListBox::Appender add(list);
            while (rs->next()) {
                add.Add();
                projectCells(add, {rs->int64(0), rs->text(1)});
                ++count;
            }
        }
        // A read that breaks off is an empty table, as one that fails at once.
        if (Data::MainDB->error()) {
            platform::systemLog().warning(Data::MainDB->errorMessage());
            list.DeleteAllRows();
            count = 0;
            m_listedAll = false;
        }
        GlobalModule::NumOfEnhancementRecords = count;
    }
    // Every fill goes back to the titles, A to Z, whatever heading was clicked.
    list.SetSortedColumn(kTitleColumn);
    list.SetColumnSortDirection(kTitleColumn, platform::ListBox::Ascending);
    list.Sort();
    m_page.ccEnhaSum1->MarkStale();
}

bool EnhancementForm::LoadRecord(int row)
{
    const std::optional<Project> p = LoadProject(m_page.LBEnhList->Cell(row, 0).toLongLong());
    // A project that cannot be read leaves the one on show, and its row, as
    // they were: Delete and Save then take the project the user sees.
    m_projectUnread = !p && Data::MainDB && Data::MainDB->error();
    if (m_projectUnread)
        LoadFailed();
    if (!p) {
        // A read that failed is no sign the project is gone.
        const bool readFailed = Data::MainDB && Data::MainDB->error();
        m_goneTitle = readFailed ? QString() : m_page.LBEnhList->Cell(row, kTitleColumn);
        // The project just saved stays the one on show: under no id a
        // further save stored it a second time. Its links and costs go to
        // it too, not nowhere.
        if (readFailed && m_saved > 0) {
            m_shown = m_saved;
            m_page.ccEnhData1->CurEhID = m_saved;
        }
        return false;
    }
    m_goneTitle.clear();
    m_page.EnsureMenus();
    ccEnhData& d = *m_page.ccEnhData1;
    m_shown = p->id;
    m_saved = 0;
    m_storedDescription = p->description;
    m_storedVehicle = p->vehicle;
    m_nullColumns = p->nullColumns;
    d.tfProjTitle->setText(p->title);
    // A description shown in part, or not at all, is kept as stored.
    const StyledText::Shown shown = StyledText::fill(*d.ftcdesc, p->description);
    if (shown == StyledText::Shown::TooLarge)
        d.ftcdesc->setPlainText(d.ftcdesc->toPlainText() + QStringLiteral("\n\n") + StyledText::tooLargeMessage());
    d.ftcdesc->setReadOnly(shown != StyledText::Shown::Whole);
    d.ftcdesc->document()->setModified(false);
    m_dates.Show(d.tfStartDate, DateText(p->start), p->storedStart);
    m_dates.Show(d.tfEndDate, DateText(p->end), p->storedEnd);
    // The vehicle of that very name, else one differing only in letter case;
    // one the menu does not list (or none) shows no choice and is kept.
    const QString vehicle = p->vehicle.trimmed();
    if (vehicle.isEmpty())
        d.pumVeh->SetListIndex(-1);
    else
        GlobalModule::SelectStoredName(vehicle, d.pumVeh);
    m_shownVehicle = d.pumVeh->ListIndex() >= 0 ? d.pumVeh->Text() : QString();
    const bool filled = d.FillCostLists(p->id);
    m_page.Gallery->ImagePopLB();
    m_page.SetButtons();
    if (!filled)
        LoadFailed();
    return filled;
}

bool EnhancementForm::MayStartNew()
{
    return m_page.Editor().ConfirmDependentsLeave();
}

RecordForm::AfterCancelledRowChange EnhancementForm::RowAfterCancelledChange(bool) const
{
    return m_page.IndirectCostEditor().HoldsEdits() ? AfterCancelledRowChange::OpenRow
                                                    : AfterCancelledRowChange::NoRow;
}

void EnhancementForm::ShowDependent(const RecordEditor& costs)
{
    // The costs are asked about on the Details tab, where they are typed.
    Q_UNUSED(costs);
    if (m_tabBeforeQuestion < 0)
        m_tabBeforeQuestion = m_page.TPEnhancement->currentIndex();
    m_page.ShowTabsHolding(m_page.ccEnhData1);
}

void EnhancementForm::AfterDependentsAsked(bool letGo)
{
    // Edits kept stay on show; let go, the tab the user was on comes back.
    const int before = std::exchange(m_tabBeforeQuestion, -1);
    if (letGo && before >= 0)
        m_page.TPEnhancement->setCurrentIndex(before);
}

void EnhancementForm::ClearForm()
{
    m_page.EnsureMenus();
    ccEnhData& d = *m_page.ccEnhData1;
    m_shown = 0;
    m_saved = 0;
    m_goneTitle.clear();
    m_storedDescription.clear();
    m_storedVehicle.clear();
    m_shownVehicle.clear();
    m_nullColumns.clear();
    m_dates.Forget();
    for (QLineEdit* f : {d.tfProjTitle, d.tfEndDate, d.tfStartDate})
        f->clear();
    d.tfProjTitle->setReadOnly(false);
    d.ClearCostLists();
    // The total keeps its last text: the next load works it out again.
    for (platform::PopupMenu* menu : {d.pumPart, d.pumService, d.pumVeh})
        menu->SetListIndex(menu->ListCount() > 0 ? 0 : -1);
    d.ftcdesc->clear();
    d.ftcdesc->setReadOnly(false);
    d.ftcdesc->document()->setModified(false);
    m_page.Gallery->ClearList();
    m_page.SetButtons();
}

bool EnhancementForm::Verify()
{
    const ccEnhData& d = *m_page.ccEnhData1;
    m_listTakesFocus = false;
    m_checked = readProject();
    const std::pair<QLineEdit*, QDate> dates[] = {{d.tfStartDate, m_checked.start}, {d.tfEndDate, m_checked.end}};
    for (const auto& [field, date] : dates) {
        if (field->text().trimmed().isEmpty() || date.isValid())
            continue;
        platform::dialogs().msgBox(DateMessage(field == d.tfStartDate));
        field->setFocus();
        return false;
    }
    return true;
}

Project EnhancementForm::readProject() const
{
    const ccEnhData& d = *m_page.ccEnhData1;
    Project p;
    p.title = d.tfProjTitle->text();
    // The vehicle as stored, unless another one is chosen: a twin differing
    // only in letter case is another one.
    const bool otherVehicle = d.pumVeh->ListIndex() >= 0 && d.pumVeh->Text() != m_shownVehicle;
    p.vehicle = otherVehicle ? d.pumVeh->Text() : m_storedVehicle;
    // An untouched description is stored as it was read, whatever it holds.
    p.description = d.ftcdesc->document()->isModified() || m_storedDescription.isEmpty()
        ? platform::DocumentToRtf(*d.ftcdesc->document())
        : m_storedDescription;
    p.start = ReadDate(d.tfStartDate->text());
    p.end = ReadDate(d.tfEndDate->text());
    // A date left as shown keeps its cell: one that is no date, or has a
    // time of day, is not erased by a save of the other fields.
    const auto kept = [this](const QLineEdit* field, const QDate& date) {
        const std::optional<QVariant> stored = m_dates.Untouched(field);
        return stored && !StoresAsIs(date, *stored) ? stored : std::nullopt;
    };
    p.keptStart = kept(d.tfStartDate, p.start);
    p.keptEnd = kept(d.tfEndDate, p.end);
    // A NULL an older file stores stays NULL while its field shows nothing.
    const bool empty[] = {p.title.isEmpty(), !otherVehicle && p.vehicle.isEmpty(),
                          !d.ftcdesc->document()->isModified() && d.ftcdesc->document()->isEmpty()};
    for (int c = 0; c < 3; ++c)
        if (empty[c] && m_nullColumns.contains(QLatin1String(kProjectTextColumns[c])))
            p.keptNull << QString::fromLatin1(kProjectTextColumns[c]);
    return p;
}

bool EnhancementForm::save(qint64 id)
{
    Project p = m_checked;
    p.id = id;
    m_saved = SaveProject(p);
    m_savedTitle = p.title;
    if (m_saved > 0) {
        // What is stored now is what a later save keeps.
        const platform::PopupMenu& vehicles = *m_page.ccEnhData1->pumVeh;
        m_storedVehicle = p.vehicle;
        m_shownVehicle = vehicles.ListIndex() >= 0 ? vehicles.Text() : QString();
        m_nullColumns = p.keptNull;
    }
    m_listTakesFocus = m_saved > 0;
    return m_saved > 0;
}

bool EnhancementForm::AddRecord()
{
    return save(0);
}

bool EnhancementForm::UpdateRecord()
{
    if (!m_goneTitle.isEmpty()) {
        modWMRDB::TellUpdateFoundNone(QStringLiteral("project"), m_goneTitle, QStringLiteral("ccEnhData.RecordSave"));
        return false;
    }
    return save(m_shown);
}

bool EnhancementForm::DeleteRecord(int row)
{
    return DeleteProject(m_page.LBEnhList->Cell(row, 0).toLongLong());
}

bool EnhancementForm::HasStoredRecords()
{
    // Counted anew: a save or a vehicle's delete elsewhere changes it. A
    // count that cannot be read is no sign that none is stored: a save would
    // then add the project on show a second time.
    const std::optional<qint64> stored = CountProjects();
    if (!stored)
        return true;
    GlobalModule::NumOfEnhancementRecords = *stored;
    return *stored > 0;
}

bool EnhancementForm::ShownRecordGone() const
{
    const qint64 id = FormKey().toLongLong();
    return id > 0 && ProjectStored(id) == false;
}

QString EnhancementForm::FormKey() const
{
    return QString::number(m_saved > 0 ? m_saved : m_shown);
}

bool EnhancementForm::WriteRow(platform::ListBox& list, int row)
{
    if (m_saved <= 0)
        return false;
    platform::ListBox::RowCells out(list, row);
    projectCells(out, {m_saved, m_savedTitle});
    return true;
}

void EnhancementForm::PlaceRow(platform::ListBox& list, int row)
{
    // A save stands for a fill of the list: back in title order.
    Q_UNUSED(row);
    list.SetSortedColumn(kTitleColumn);
    list.SetColumnSortDirection(kTitleColumn, platform::ListBox::Ascending);
    list.Sort();
}

void EnhancementForm::AfterWrite()
{
    // As after a fill of the list, which a save or a delete stands for.
    m_page.PopMenuVehicle();
    GlobalModule::NumOfEnhancementRecords = CountProjects().value_or(GlobalModule::NumOfEnhancementRecords);
    m_page.ccEnhaSum1->MarkStale();
    const bool saved = std::exchange(m_listTakesFocus, false);
    // A save whose list could not be read again opened no project: the one
    // saved is on show, and a further save updates it rather than storing
    // it a second time.
    if (saved && m_shown == 0 && m_saved > 0) {
        m_shown = m_saved;
        m_page.ccEnhData1->CurEhID = m_saved;
    }
    // A project just saved is chosen in the list, which takes the keyboard.
    if (saved)
        m_page.LBEnhList->setFocus();
}

void EnhancementForm::AfterRefusedSave()
{
    m_listTakesFocus = false;
}
