#include "pages/service/ServiceForm.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/NameLists.h"
#include "data/records/t_service.h"
#include "pages/PMScheduleNotice.h"
#include "pages/RowPlace.h"
#include "data/ComponentRecords.h"
#include "data/VehicleMatch.h"
#include "data/modWMRDB.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/service/ServiceListOrder.h"
#include "pages/service/ServiceRecords.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/TextFold.h"
#include "platform/Seams.h"
#include "platform/XDate.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"
#include "shared/PictureGallery.h"
#include "shared/modSort.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace {

const QString kListWidths = QStringLiteral(".30*,*,.30*,*,.20*,.30*,0,0,0,0,0");

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The sort key of a completion date: the date's own key, or the text as
// typed when it is no date.
QString dateKeyOf(const QString& completed)
{
    platform::XDate date;
    return platform::ParseDate(completed, date) ? modSort::DateKey(date.totalSeconds()) : completed;
}

// The list's filters as the page holds them.
ServiceRecords::ListFilter listFilter()
{
    return {GlobalModule::ServiceVehicle, GlobalModule::ServiceVendor, GlobalModule::ServiceStatus};
}

// Years of services share a few thousand dates, vehicles and facilities:
// each is read once, and the cells keep its place in a table a column.
struct SharedTexts {
    platform::TextPool vehicles, vendors, statuses, components, dates;
    std::vector<QString> dateKeys;   // by the date's place in `dates`
};

// A listed service, its texts as their places in the list's tables.
struct ListedService {
    qint64 id = 0;
    quint32 vehicle = 0, vendor = 0, status = 0, component = 0, date = 0;
    double cost = 0;
};

// The service the list's read row stands on. The columns are of text
// affinity: their stored values are texts, read in one call each.
ListedService readService(SharedTexts& shared, const platform::RowReader& rs)
{
    ListedService s;
    s.date = shared.dates.index(rs.storedText(3));
    if (s.date >= shared.dateKeys.size()) {
        // Places are handed out in order: a new date is the next one.
        shared.dateKeys.push_back(dateKeyOf(shared.dates.texts()[s.date]));
    }
    s.vehicle = shared.vehicles.index(rs.storedText(1));
    s.vendor = shared.vendors.index(rs.storedText(4));
    s.status = shared.statuses.index(rs.storedText(5));
    s.component = shared.components.index(rs.storedText(2));
    s.cost = rs.real(6);
    s.id = rs.int64(0);
    return s;
}

// A service's row. ColOrder holds no text: its order is worked out from the
// component and date-key columns (sortByComponentAndDate).
void serviceCells(platform::ListBox::RowCells& out, const SharedTexts& shared, const ListedService& s)
{
    out.SetSharedText(ServiceContainerControl::ColVehicle, shared.vehicles.texts(), s.vehicle);
    out.SetSharedText(ServiceContainerControl::ColFacility, shared.vendors.texts(), s.vendor);
    out.SetSharedText(ServiceContainerControl::ColStatus, shared.statuses.texts(), s.status);
    out.SetSharedText(ServiceContainerControl::ColComponent, shared.components.texts(), s.component);
    out.SetSharedText(ServiceContainerControl::ColDate, shared.dates.texts(), s.date);
    out.SetNumber(ServiceContainerControl::ColCost, s.cost);
    out.SetId(ServiceContainerControl::ColId, s.id);
    out.SetSharedText(ServiceContainerControl::ColDateKey, shared.dateKeys, s.date);
}

// A segment's services (components one of which starts every other,
// letter case aside) in list order: by "component + date key", services of
// equal keys in the order they were stored, as the whole list sorts them.
std::vector<ListedService> inListOrder(const SharedTexts& shared, std::vector<ListedService> rows)
{
    std::sort(rows.begin(), rows.end(), [](const ListedService& a, const ListedService& b) { return a.id < b.id; });
    const std::vector<int> order = ServiceListOrder::Order(
        int(rows.size()),
        [&](int i) -> const QString& { return shared.components.texts()[rows[size_t(i)].component]; },
        [&](int i) -> const QString& { return shared.dateKeys[rows[size_t(i)].date]; }, false);
    std::vector<ListedService> sorted;
    sorted.reserve(rows.size());
    for (int i : order)
        sorted.push_back(rows[size_t(i)]);
    return sorted;
}

// A failed read of rows waiting to be shown is logged, as a failed fill is.
bool readFailed()
{
    if (!Data::MainDB->error())
        return false;
    platform::systemLog().warning(Data::MainDB->errorMessage());
    return true;
}

// The services of one segment, in list order; nothing when they cannot be read.
std::optional<std::vector<ListedService>> readSegment(SharedTexts& shared, const std::vector<QString>& components)
{
    std::vector<ListedService> rows;
    for (size_t first = 0; first < components.size(); first += ServiceRecords::kComponentsPerRead) {
        const auto from = components.begin() + qsizetype(first);
        const QStringList some(from, from + qsizetype(std::min(components.size() - first,
                                                                  size_t(ServiceRecords::kComponentsPerRead))));
        const std::unique_ptr<platform::RowReader> rs = ServiceRecords::ReadComponentRows(some);
        while (rs->next())
            rows.push_back(readService(shared, *rs));
        if (readFailed())
            return std::nullopt;
    }
    return inListOrder(shared, std::move(rows));
}

// The segment whose first component (folded) starts the component, or -1.
int segmentOf(const std::vector<std::u16string>& firsts, const QString& component)
{
    std::u16string folded;
    platform::AppendCaseFolded(folded, component);
    const auto after = std::upper_bound(firsts.begin(), firsts.end(), folded);
    if (after == firsts.begin())
        return -1;
    const std::u16string& first = *(after - 1);
    return folded.compare(0, first.size(), first) == 0 ? int(after - 1 - firsts.begin()) : -1;
}

// The services of the waiting segments, each in list order, from one read of
// every service; nothing when it cannot be read.
std::optional<std::vector<std::vector<ListedService>>> readSegments(SharedTexts& shared,
                                                                     const std::vector<std::u16string>& firsts,
                                                                     const std::vector<char>& wanted)
{
    std::vector<std::vector<ListedService>> bySegment(firsts.size());
    std::vector<int> segmentOfComponent;   // by the component's place
    const std::unique_ptr<platform::RowReader> rs = ServiceRecords::ReadListRows(
        {QStringLiteral("All"), QStringLiteral("All"), QStringLiteral("All")});
    while (rs->next()) {
        const ListedService s = readService(shared, *rs);
        while (segmentOfComponent.size() <= s.component)
            segmentOfComponent.push_back(segmentOf(firsts, shared.components.texts()[segmentOfComponent.size()]));
        const int segment = segmentOfComponent[s.component];
        if (segment >= 0 && wanted[size_t(segment)])
            bySegment[size_t(segment)].push_back(s);
    }
    if (readFailed())
        return std::nullopt;
    for (std::vector<ListedService>& rows : bySegment)
        if (!rows.empty())
            rows = inListOrder(shared, std::move(rows));
    return bySegment;
}

// Writes a segment's services from its first row on; rows it has no service
// for stay empty.
void writeSegment(platform::ListBox& list, const SharedTexts& shared, int first, int rows,
                  const std::vector<ListedService>& services)
{
    const int n = std::min(rows, int(services.size()));
    for (int i = 0; i < n; ++i) {
        platform::ListBox::RowCells cells(list, first + i);
        serviceCells(cells, shared, services[size_t(i)]);
    }
}

} // namespace

ServiceForm::ServiceForm(ServiceContainerControl& page) : RecordForm(ServiceContainerControl::ColId), m_page(page) {}

void ServiceForm::FillList(platform::ListBox& list)
{
    if (!Data::MainDB)
        return;
    list.SetColumnCount(10);
    const char* headings[] = {"Vehicle", "Component", "Date", "Facility", "Status", "Cost"};
    for (int c = 0; c < 6; ++c)
        list.SetHeading(c, QString::fromLatin1(headings[c]));
    list.SetColumnWidths(kListWidths);
    m_page.m_listedVehicle = GlobalModule::ServiceVehicle.trimmed();
    list.SetColumnAlignment(ServiceContainerControl::ColDate, platform::ListBox::Alignment::Right);
    list.SetColumnAlignment(ServiceContainerControl::ColCost, platform::ListBox::Alignment::Right);
    // Costs are written when a row is drawn or sorted, not for every row here.
    list.SetColumnFormat(ServiceContainerControl::ColCost, GlobalModule::gDolMask5);
    list.SetColumnFormat(ServiceContainerControl::ColId, platform::ListBox::Appender::kIdPattern);

    m_segments.clear();
    m_listedAll = true;
    const bool everything = ServiceRecords::ListsEverything(listFilter());
    std::optional<qint64> stored = everything ? fillOnDemand(list) : std::nullopt;
    if (!stored) {
        // Counted first (through an index, so cheaply): unfiltered, the list
        // holds every service and its storage is made once at its full size.
        stored = ServiceRecords::StoredCount();
        // Only the listed columns of the services that pass the filters are
        // read; letter case aside, as the filters have always matched.
        const std::unique_ptr<platform::RowReader> rs = ServiceRecords::ReadListRows(listFilter());
        // A list that cannot be read lists nothing; the counters are set all the same.
        if (Data::MainDB->error()) {
            platform::systemLog().warning(Data::MainDB->errorMessage());
            m_listedAll = false;
        } else {
            {
                SharedTexts shared;
                platform::ListBox::Appender add(list, everything ? qsizetype(*stored) : 0);
                while (rs->next()) {
                    add.Add();
                    serviceCells(add, shared, readService(shared, *rs));
                }
                add.SetSharedTexts(ServiceContainerControl::ColVehicle, shared.vehicles.texts());
                add.SetSharedTexts(ServiceContainerControl::ColFacility, shared.vendors.texts());
                add.SetSharedTexts(ServiceContainerControl::ColStatus, shared.statuses.texts());
                add.SetSharedTexts(ServiceContainerControl::ColComponent, shared.components.texts());
                add.SetSharedTexts(ServiceContainerControl::ColDate, shared.dates.texts());
                add.SetSharedTexts(ServiceContainerControl::ColDateKey, std::move(shared.dateKeys));
            }
            // A read that breaks off lists no service, as one that fails at once.
            if (Data::MainDB->error()) {
                platform::systemLog().warning(Data::MainDB->errorMessage());
                list.DeleteAllRows();
                m_listedAll = false;
            }
            modSort::gSortActive = true;
            list.SetSortedColumn(ServiceContainerControl::ColOrder);
            list.SetColumnSortDirection(ServiceContainerControl::ColOrder, 1);
            list.Sort();
            modSort::gSortActive = false;
        }
    }
    // Uncounted, the services stay counted as before: the file still holds them.
    if (stored)
        GlobalModule::NumOfServiceRecords = *stored;
    m_page.FldServRec->setText(
        platform::FormatNumber(double(GlobalModule::NumOfServiceRecords), QStringLiteral("#,##0")));
    m_page.FldCostGT->setText(m_page.grandTotal());
}

std::optional<qint64> ServiceForm::fillOnDemand(platform::ListBox& list)
{
    // One component is read quickly whole; a failed count is reported by
    // the whole read.
    const std::optional<std::vector<ServiceRecords::ComponentCount>> counts = ServiceRecords::CountByComponent();
    if (!counts || counts->size() < 2)
        return std::nullopt;
    qint64 services = 0;
    for (const ServiceRecords::ComponentCount& c : *counts) {
        if (!c.text)
            return std::nullopt;
        services += c.services;
    }
    // The list's order compares "component + date key": where one component
    // starts another, letter case aside, their services may interleave, so
    // they share a segment. Components in that order, each starting a new
    // segment unless it starts with the segment's first.
    const std::vector<int> order = platform::CaseBlindOrder(
        int(counts->size()), [&counts](int i) -> const QString& { return (*counts)[size_t(i)].component; }, false);
    std::vector<int> sizes;
    std::vector<std::vector<QString>> members;
    std::vector<std::u16string> firsts;
    for (int i : order) {
        const ServiceRecords::ComponentCount& c = (*counts)[size_t(i)];
        std::u16string folded;
        platform::AppendCaseFolded(folded, c.component);
        // A blank component starts every other.
        if (folded.empty())
            return std::nullopt;
        if (!firsts.empty() && folded.compare(0, firsts.back().size(), firsts.back()) == 0) {
            sizes.back() += c.services;
            members.back().push_back(c.component);
            continue;
        }
        firsts.push_back(std::move(folded));
        sizes.push_back(c.services);
        members.push_back({c.component});
    }
    if (sizes.size() < 2)
        return std::nullopt;
    m_segments = std::move(firsts);

    auto shared = std::make_shared<SharedTexts>();
    const std::weak_ptr<platform::Database> file = Data::MainDB;
    const auto stillOpen = [file] {
        const std::shared_ptr<platform::Database> db = file.lock();
        return db && db == Data::MainDB;
    };
    platform::ListBox* out = &list;
    // Both run while the list is read, often as it is drawn: reads only.
    auto load = [out, shared, stillOpen, members = std::move(members)](int segment, int first, int rows) {
        if (!stillOpen())
            return true;
        const std::optional<std::vector<ListedService>> services = readSegment(*shared, members[size_t(segment)]);
        if (services)
            writeSegment(*out, *shared, first, rows, *services);
        return services.has_value();
    };
    // Every segment at once (a sort): one read of every service.
    auto loadAll = [out, shared, stillOpen, sizes, firsts = m_segments](const std::vector<std::pair<int, int>>& waiting) {
        if (!stillOpen())
            return true;
        std::vector<char> wanted(firsts.size(), 0);
        for (const auto& [segment, first] : waiting)
            wanted[size_t(segment)] = 1;
        const std::optional<std::vector<std::vector<ListedService>>> services = readSegments(*shared, firsts, wanted);
        if (!services)
            return false;
        for (const auto& [segment, first] : waiting)
            writeSegment(*out, *shared, first, sizes[size_t(segment)], (*services)[size_t(segment)]);
        return true;
    };
    list.AddRowsOnDemand(sizes, std::move(load), std::move(loadAll), {}, [this] { segmentReadFailed(); });
    // Listed in order already.
    list.SetSortedColumn(ServiceContainerControl::ColOrder);
    list.SetColumnSortDirection(ServiceContainerControl::ColOrder, 1);
    return services;
}

void ServiceForm::segmentReadFailed()
{
    // As a fill whose read of the services failed: nothing listed; the
    // counters, the form and its buttons as they are.
    m_segments.clear();
    m_listedAll = false;
    m_page.ServiceListbox->DeleteAllRows();
}

std::optional<bool> ServiceForm::WaitingKeyBefore(int row, const QString& text) const
{
    const int segment = m_segments.empty() ? -1 : m_page.ServiceListbox->WaitingSegment(row);
    if (segment < 0 || size_t(segment) >= m_segments.size())
        return std::nullopt;
    // A segment's keys start with its first component: a text up to it
    // comes before them all; a text past it that does not start with it
    // comes after them all.
    std::u16string folded;
    platform::AppendCaseFolded(folded, text);
    const std::u16string& first = m_segments[size_t(segment)];
    if (folded <= first)
        return false;
    if (folded.compare(0, first.size(), first) != 0)
        return true;
    return std::nullopt;
}

bool ServiceForm::LoadRowsOfService(qint64 id)
{
    if (m_segments.empty() || m_page.ServiceListbox->SegmentsLeft() == 0)
        return false;
    const std::unique_ptr<platform::RowReader> rs = ServiceRecords::ReadListRows(listFilter(), id);
    if (Data::MainDB->error() || !rs->next())
        return false;
    loadSegmentOf(rs->text(2));
    return true;
}

void ServiceForm::loadSegmentOf(const QString& component)
{
    platform::ListBox& list = *m_page.ServiceListbox;
    if (m_segments.empty() || list.SegmentsLeft() == 0)
        return;
    const int segment = segmentOf(m_segments, component);
    if (segment >= 0)
        list.LoadSegment(segment);
}

void ServiceForm::closeChoicesAfterAdd()
{
    if (!std::exchange(m_addedAwaitingLoad, false))
        return;
    m_page.CboServPart->setEnabled(false);
    m_page.ServicedByCombo->setEnabled(false);
}

QString ServiceForm::listedComponent(const QString& stored) const
{
    const std::optional<QString> listed = ComponentRecords::ListedComponent(stored);
    return listed ? ComponentRecords::StoredComponentName(*listed) : stored;
}

bool ServiceForm::LoadRecord(int row)
{
    closeChoicesAfterAdd();
    const std::optional<std::pair<bool, bool>> choices = std::exchange(m_choicesBeforeCancel, std::nullopt);
    const qint64 id = qint64(std::trunc(platform::Val(m_page.ServiceListbox->Cell(row, ServiceContainerControl::ColId))));
    std::optional<ServiceRecords::ServiceFields> f = ServiceRecords::ServLoad(id);
    // A read that failed (logged by the record layer) leaves the service on
    // show as it was, under its own id: shown under the chosen one, its
    // details would be saved over that service.
    if (!f && Data::MainDB && Data::MainDB->error()) {
        if (choices) {
            m_page.CboServPart->setEnabled(choices->first);
            m_page.ServicedByCombo->setEnabled(choices->second);
        }
        LoadFailed();
        return false;
    }
    m_page.laServLBRow->setText(QString::number(row));
    m_page.PopMenuVendor();
    m_page.PopMenuSUE();
    m_page.PopMenuStatus();
    m_page.PopMenuPart();
    m_page.FldServID->setText(QString::number(id));
    m_page.FldCostGT->setText(m_page.grandTotal());
    if (!f) {
        // No service of that id: the fields keep what they showed, the
        // component choice goes back to its first row and the pictures are
        // those of the id (none).
        m_page.CboServPart->SetListIndex(m_page.CboServPart->ListCount() > 0 ? 0 : -1);
        // The vendors go back to those of the service last loaded.
        GlobalModule::showStoredChoice(m_page.ServicedByCombo, m_loadedVendor);
        GlobalModule::showStoredChoice(m_page.cboSerRVen, m_loadedRecurredVendor);
        m_page.ServImagePopLB();
        return false;
    }
    m_loadedVendor = f->servicedBy;
    m_loadedRecurredVendor = f->recurredVendor;
    // The component's PM values are those of the pick-list row the stored
    // name chooses, letter case and outer blanks aside.
    const std::optional<ServiceRecords::ComponentPM> pm =
        ServiceRecords::ComponentPMInfo(listedComponent(f->component), ServiceRecords::PMShown::RecordLoad);
    m_pmUnread = !pm && Data::MainDB && Data::MainDB->error();
    f->componentPM = pm.value_or(ServiceRecords::ComponentPM{});
    m_page.ShowFields(*f);
    if (pm)
        m_page.m_componentPMRead = ServiceRecords::PMShown::RecordLoad;
    // The tabs say whether they hold anything of this service.
    m_page.TPserv->setTabText(1, sameText(f->recurred.trimmed(), QStringLiteral("Yes")) ? QStringLiteral("Reoccurrence*")
                                                                                : QStringLiteral("Reoccurrence"));
    m_page.TPserv->setTabText(2, f->pm ? QStringLiteral("PM Info*") : QStringLiteral("PM Info"));
    // A stored service keeps its component; a new one chooses it. Its
    // facility may be changed once it has one; the load never closes it.
    m_page.CboServPart->setEnabled(false);
    if (!m_page.ServicedByCombo->Text().isEmpty())
        m_page.ServicedByCombo->setEnabled(true);
    m_page.ServImagePopLB();
    return true;
}

void ServiceForm::ClearForm()
{
    m_pmUnread = false;
    if (m_page.StatusPopup->ListCount() == 0) {
        m_page.PopMenuStatus();
        m_page.PopMenuSUE();
    }
    // With no service listed, the facility filter still offers its choices:
    // a facility that lists nothing can be left.
    if (m_page.PU_serv_vendor->ListCount() == 0)
        m_page.PopMenuVendor();
    const ServiceRecords::ServiceFields shown = m_page.FormFields();
    ServiceRecords::ServiceFields cleared = ServiceRecords::ServDataClear(shown);
    cleared.id.clear();
    // Every field the user edits marks the record edited when its content
    // changes, set by the program or typed (the id label and the read-only
    // PM values do not, and the total follows the amounts): emptying one
    // that held something leaves New with an edited record.
    // A clone keeps the component.
    m_clearedContent = ServiceRecords::EditableFieldsDiffer(
        shown, m_page.m_cloning ? ServiceRecords::CloneFields(shown) : cleared);
    m_page.ShowFields(cleared);
    // A clone keeps showing the pictures of the service it was made from;
    // the well keeps the picture it shows either way.
    if (!m_page.m_cloning)
        m_page.Gallery->ClearListKeepingWell();
}

void ServiceForm::ClearWithoutRecord()
{
    m_choicesBeforeCancel.reset();
    ClearForm();
    m_page.CboServPart->setEnabled(true);
    m_page.ServicedByCombo->setEnabled(true);
}

bool ServiceForm::Verify()
{
    ServiceRecords::ServiceRead read = ServiceRecords::ReadService(m_page.FormFields());
    m_checked = std::move(read.entry);
    if (m_checked)
        return true;
    platform::dialogs().msgBox(read.refusal);
    return false;
}

std::optional<ServiceRecords::ServiceEntry> ServiceForm::checkedEntry()
{
    std::optional<ServiceRecords::ServiceEntry> e = std::exchange(m_checked, std::nullopt);
    if (!e)
        e = ServiceRecords::ReadService(m_page.FormFields()).entry;
    return e;
}

bool ServiceForm::AddRecord()
{
    m_listTakesFocus = false;
    std::optional<ServiceRecords::ServiceEntry> e = checkedEntry();
    if (!e)
        return false;
    m_writtenComponent = e->fields.component;
    loadSegmentOf(m_writtenComponent);
    e->fields.id.clear();
    // A name typed in another letter case is the listed component's, as
    // when the service is shown: its intervals and vehicle, not none.
    // A filter still naming a vehicle deleted since, which the pop-up no
    // longer shows, gives no vehicle, as "All" does.
    const QString filter = ListsStoredName(GlobalModule::VehicleList, GlobalModule::ServiceVehicle)
        ? GlobalModule::ServiceVehicle
        : QStringLiteral("All");
    const std::optional<qint64> id = ServiceRecords::ServiceAdd(*e, filter, listedComponent(e->fields.component));
    // The intervals a PM service was worked out from are those of the
    // component as it now stands: the tab shows them, whether or not the
    // service is then listed and shown.
    m_page.ShowComponentIntervals(e->fields.componentPM.odometerInterval, e->fields.componentPM.monthsInterval);
    if (!id)
        return false;
    m_page.FldServID->setText(QString::number(*id));
    m_countedAdd = *id;
    m_addedAwaitingLoad = true;
    m_listTakesFocus = true;
    return true;
}

void ServiceForm::AfterRefusedSave()
{
    m_addedAwaitingLoad = m_listTakesFocus = m_rewriteInPlace = false;
    // Not stored after all (the commit failed): neither counted nor shown
    // under the id it was given.
    if (const std::optional<qint64> id = std::exchange(m_countedAdd, std::nullopt)) {
        --GlobalModule::NumOfServiceRecords;
        GlobalModule::ServiceList.removeOne(*id);
        m_page.FldServID->clear();
    }
}

bool ServiceForm::UpdateRecord()
{
    m_listTakesFocus = false;
    std::optional<ServiceRecords::ServiceEntry> e = checkedEntry();
    if (!e)
        return false;
    if (m_pmUnread) {
        // The next PM is worked out from the component's intervals: shown
        // empty after a failed read, they would make it due at once.
        const std::optional<ServiceRecords::ComponentPM> pm = ServiceRecords::ComponentPMInfo(
            listedComponent(e->fields.component), ServiceRecords::PMShown::RecordLoad);
        if (!pm && Data::MainDB && Data::MainDB->error()) {
            modWMRDB::DisplayDatabaseError(false, QStringLiteral("ServiceContainerControl.ServUpdateRec"));
            return false;
        }
        if (pm) {
            e->fields.componentPM.odometerInterval = pm->odometerInterval;
            e->fields.componentPM.monthsInterval = pm->monthsInterval;
        }
    }
    m_writtenComponent = e->fields.component;
    m_rewriteInPlace = ServiceRecords::ServUpdate(*e) == ServiceRecords::UpdateResult::Updated;
    return m_rewriteInPlace;
}

bool ServiceForm::DeleteRecord(int row)
{
    m_countedBeforeDelete.Keep();
    m_writtenComponent = m_page.ServiceListbox->Cell(row, ServiceContainerControl::ColComponent);
    m_listTakesFocus = ServiceRecords::ServDelete(
        qint64(std::trunc(platform::Val(m_page.ServiceListbox->Cell(row, ServiceContainerControl::ColId)))));
    return m_listTakesFocus;
}

bool ServiceForm::HasStoredRecords()
{
    return GlobalModule::NumOfServiceRecords > 0;
}

bool ServiceForm::HoldsNoStoredRecord() const
{
    return m_page.FormFields().id.trimmed().isEmpty();
}

bool ServiceForm::ShownRecordGone() const
{
    bool stored = false;
    const qint64 id = FormKey().trimmed().toLongLong(&stored);
    return stored && id > 0 && ServiceRecords::ServiceStored(id) == false;
}

QString ServiceForm::FormKey() const
{
    return m_page.FormFields().id;
}

void ServiceForm::OnNew()
{
    // A clone leaves the keyboard where it was.
    if (!m_page.m_cloning)
        m_page.StatusPopup->setFocus();
    // A new service chooses its component and facility.
    m_page.CboServPart->setEnabled(true);
    m_page.ServicedByCombo->setEnabled(true);
}


void ServiceForm::OnCancel()
{
    // The combos stay off until a load enables them for its record.
    m_choicesBeforeCancel = std::pair{m_page.CboServPart->isEnabled(), m_page.ServicedByCombo->isEnabled()};
    m_page.CboServPart->setEnabled(false);
    m_page.ServicedByCombo->setEnabled(false);
}

bool ServiceForm::WriteRow(platform::ListBox& list, int row)
{
    // An updated service keeps its row, its place and its keys until the
    // next fill; the row shows the form as saved.
    if (m_rewriteInPlace) {
        const ServiceRecords::ServiceFields f = m_page.FormFields();
        list.SetCell(row, ServiceContainerControl::ColComponent, m_page.CboServPart->Text());
        list.SetCell(row, ServiceContainerControl::ColDate, m_page.DateCompletedField->text());
        list.SetCell(row, ServiceContainerControl::ColFacility, m_page.ServicedByCombo->Text());
        list.SetCell(row, ServiceContainerControl::ColStatus, f.status);
        list.SetCell(row, ServiceContainerControl::ColCost, m_page.FldServCost_Total->text());
        list.SetCell(row, ServiceContainerControl::ColId, m_page.FldServID->text());
        return true;
    }
    // An add fills the list again when another vehicle was chosen since the
    // last fill: the list then shows that vehicle's services. So it does
    // under a heading's order: the rows go back to component and date, and
    // a Date or Cost heading is not sorted again, the other way.
    if (m_addedAwaitingLoad
        && !VehicleMatch::Matches(m_page.m_listedVehicle, GlobalModule::ServiceVehicle.trimmed(),
                                  VehicleMatch::StoredNames()))
        return false;
    if (list.SortedColumn() != ServiceContainerControl::ColOrder)
        return false;
    // The stored service, read back by its id: the list shows what was kept.
    const qint64 id = qint64(std::trunc(platform::Val(m_page.FldServID->text())));
    const std::unique_ptr<platform::RowReader> rs = ServiceRecords::ReadListRows(listFilter(), id);
    // Gone, or no longer passing the filters: the list is filled again.
    if (Data::MainDB->error() || !rs->next())
        return false;
    SharedTexts shared;
    // The cost is written with the money mask of the moment, as a refill would.
    list.SetColumnFormat(ServiceContainerControl::ColCost, GlobalModule::gDolMask5);
    platform::ListBox::RowCells out(list, row);
    serviceCells(out, shared, readService(shared, *rs));
    return true;
}

void ServiceForm::PlaceRow(platform::ListBox& list, int row)
{
    if (std::exchange(m_rewriteInPlace, false))
        return;
    // The row goes among the others by its "component + date key".
    const bool descending = list.ColumnSortDirection(ServiceContainerControl::ColOrder) == platform::ListBox::Descending;
    PlaceRowByKey(
        list, row,
        [&list](int r) {
            return list.CellText(r, ServiceContainerControl::ColComponent) + list.CellText(r, ServiceContainerControl::ColDateKey);
        },
        descending);
}

void ServiceForm::RefreshComponentPM()
{
    const std::optional<ServiceRecords::PMShown> read = m_page.m_componentPMRead;
    if (!read || m_page.m_componentPM.name.isEmpty() || !GlobalModule::MainDBOpen)
        return;
    const std::optional<ServiceRecords::ComponentPM> pm =
        ServiceRecords::ComponentPMInfo(m_page.m_componentPM.name, *read, false);
    if (pm)
        m_page.ShowComponentPM(*pm, read);
    else if (Data::MainDB && Data::MainDB->error())
        m_pmUnread = true;
}

void ServiceForm::AfterRefusedDelete()
{
    m_listTakesFocus = false;
    m_countedBeforeDelete.Restore();
}

void ServiceForm::AfterWrite()
{
    m_rewriteInPlace = false;
    m_countedAdd.reset();
    m_countedBeforeDelete.Forget();
    // An added service the filters hide is not shown: the choices close all the same.
    closeChoicesAfterAdd();
    if (std::exchange(m_listTakesFocus, false))
        m_page.ServiceListbox->setFocus();
    // The count and the grand total follow a save or delete that changed
    // only its own row.
    m_page.FldServRec->setText(platform::FormatNumber(double(GlobalModule::NumOfServiceRecords), QStringLiteral("#,##0")));
    m_page.FldCostGT->setText(m_page.grandTotal());
    // The component's schedule follows its newest PM service at once, so the
    // Maintenance list shows the new due date without the component being
    // opened first, and so do the Components page and the PM Info tab.
    if (!m_writtenComponent.trimmed().isEmpty()) {
        const QString component = listedComponent(m_writtenComponent);
        if (const std::optional<ComponentRecords::PMValues> moved = ComponentRecords::PartRefreshPM(component)) {
            if (m_page.m_componentPM.name == component)
                if (const std::optional<ServiceRecords::ComponentPM> pm =
                        ServiceRecords::ComponentPMInfo(component, ServiceRecords::PMShown::RecordLoad))
                    m_page.ShowComponentPM(*pm, ServiceRecords::PMShown::RecordLoad);
            if (m_page.Host())
                TellPMScheduleMoved(*m_page.Host(), component, *moved);
        }
    }
    m_writtenComponent.clear();
}
