#include "pages/service/ServiceForm.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/records/t_service.h"
#include "pages/RowPlace.h"
#include "data/ComponentRecords.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/service/ServiceRecords.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/XDate.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/Alerts.h"
#include "shared/PictureGallery.h"
#include "shared/modSort.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <cmath>
#include <utility>

namespace {

const QString kListWidths = QStringLiteral(".30*,*,.30*,*,.20*,.30*,0,0,0,0,0");

// A filter lets everything through only when it reads "All".
bool isAll(const QString& filter)
{
    return filter.trimmed().compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
}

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

// The three filters that choose something, in the order filterWhere binds them.
struct Filter {
    const char* column;
    const QString* value;
};
const Filter kFilters[] = {{"vehicle", &GlobalModule::ServiceVehicle},
                           {"serv_vendor", &GlobalModule::ServiceVendor},
                           {"status", &GlobalModule::ServiceStatus}};

QStringList filterValues()
{
    QStringList values;
    for (const Filter& f : kFilters)
        if (!isAll(*f.value))
            values << f.value->trimmed();
    return values;
}

// " WHERE ..." for the filters that choose something, one bound value each;
// a missing value reads as empty text, as the list shows it.
QString filterWhere()
{
    QStringList terms;
    for (const Filter& f : kFilters)
        if (!isAll(*f.value))
            terms << QStringLiteral("ifnull(%1, '') = ? COLLATE NOCASE").arg(QLatin1String(f.column));
    return terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

qint64 storedCount()
{
    platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT count(*) FROM t_service"));
    return Data::MainDB->error() || rs.eof() ? 0 : rs.column(0).toInt64();
}

} // namespace

void ServiceForm::FillList(platform::ListBox& list)
{
    if (!Data::MainDB)
        return;
    list.SetColumnCount(10);
    const char* headings[] = {"Vehicle", "Component", "Date", "Facility", "Status", "Cost"};
    for (int c = 0; c < 6; ++c)
        list.SetHeading(c, QString::fromLatin1(headings[c]));
    list.SetColumnWidths(kListWidths);
    list.SetColumnAlignment(ServiceContainerControl::ColDate, platform::ListBox::Alignment::Right);
    list.SetColumnAlignment(ServiceContainerControl::ColCost, platform::ListBox::Alignment::Right);
    // Costs are written when a row is drawn or sorted, not for every row here.
    list.SetColumnFormat(ServiceContainerControl::ColCost, GlobalModule::gDolMask5);
    list.SetColumnFormat(ServiceContainerControl::ColId, platform::ListBox::Appender::kIdPattern);

    m_page.m_listedVehicle = GlobalModule::ServiceVehicle.trimmed();
    // Only the listed columns of the services that pass the filters are
    // read; letter case aside, as the filters have always matched.
    QString sql = QStringLiteral("SELECT id, vehicle, component, serv_comp_date, serv_vendor, status, cost "
                                 "FROM t_service");
    const QStringList filters = filterValues();
    sql += filterWhere();
    platform::RowReader rs(*Data::MainDB, sql);
    for (int i = 0; i < filters.size(); ++i)
        rs.bindText(i, filters.at(i));
    if (Data::MainDB->error()) {
        platform::systemLog().warning(QStringLiteral("ServiceContainerControl.ServicePopLB ")
                                      + Data::MainDB->errorMessage());
        return;
    }
    // Years of services share a few thousand dates, vehicles and facilities:
    // each is read once, and the cells keep its place in a table a column.
    // The columns are of text affinity: their stored values are texts, read
    // in one call each.
    platform::TextPool vehicles, vendors, statuses, components, dates;
    std::vector<QString> dateKeys;        // by the date's place in `dates`
    std::vector<quint32> dateKeyOfDate;   // the same dates' keys' places
    // Counted first (through an index, so cheaply): unfiltered, the list
    // holds every service and its storage is made once at its full size.
    const qint64 stored = storedCount();
    {
        platform::ListBox::Appender add(list, filters.isEmpty() ? qsizetype(stored) : 0);
        while (rs.next()) {
            const quint32 date = dates.index(rs.storedText(3));
            if (date >= dateKeyOfDate.size()) {
                // Places are handed out in order: a new date is the next one.
                const QString key = dateKeyOf(dates.texts()[date]);
                dateKeyOfDate.push_back(quint32(dateKeys.size()));
                dateKeys.push_back(key);
            }
            add.Add();
            add.SetSharedText(ServiceContainerControl::ColVehicle, vehicles.index(rs.storedText(1)));
            add.SetSharedText(ServiceContainerControl::ColFacility, vendors.index(rs.storedText(4)));
            add.SetSharedText(ServiceContainerControl::ColStatus, statuses.index(rs.storedText(5)));
            // ColOrder holds no text: its order is worked out from the
            // component and date-key columns (sortByComponentAndDate).
            add.SetSharedText(ServiceContainerControl::ColComponent, components.index(rs.storedText(2)));
            add.SetSharedText(ServiceContainerControl::ColDate, date);
            add.SetNumber(ServiceContainerControl::ColCost, rs.real(6));
            add.SetId(ServiceContainerControl::ColId, rs.int64(0));
            add.SetSharedText(ServiceContainerControl::ColDateKey, dateKeyOfDate[date]);
        }
        add.SetSharedTexts(ServiceContainerControl::ColVehicle, vehicles.texts());
        add.SetSharedTexts(ServiceContainerControl::ColFacility, vendors.texts());
        add.SetSharedTexts(ServiceContainerControl::ColStatus, statuses.texts());
        add.SetSharedTexts(ServiceContainerControl::ColComponent, components.texts());
        add.SetSharedTexts(ServiceContainerControl::ColDate, dates.texts());
        add.SetSharedTexts(ServiceContainerControl::ColDateKey, std::move(dateKeys));
    }
    if (Data::MainDB->error())
        platform::systemLog().warning(QStringLiteral("ServiceContainerControl.ServicePopLB ")
                                      + Data::MainDB->errorMessage());
    GlobalModule::NumOfServiceRecords = stored;
    modSort::gSortActive = true;
    list.SetSortedColumn(ServiceContainerControl::ColOrder);
    list.SetColumnSortDirection(ServiceContainerControl::ColOrder, 1);
    list.Sort();
    modSort::gSortActive = false;
    m_page.FldServRec->setText(platform::FormatNumber(double(stored), QStringLiteral("#,##0")));
    m_page.FldCostGT->setText(m_page.grandTotal());
}

bool ServiceForm::LoadRecord(int row)
{
    m_page.laServLBRow->setText(QString::number(row));
    m_page.PopMenuVendor();
    m_page.PopMenuSUE();
    m_page.PopMenuStatus();
    m_page.PopMenuPart();
    const qint64 id = qint64(std::trunc(platform::Val(m_page.ServiceListbox->Cell(row, ServiceContainerControl::ColId))));
    m_page.FldServID->setText(QString::number(id));
    std::optional<ServiceRecords::ServiceFields> f = ServiceRecords::ServLoad(id);
    m_page.FldCostGT->setText(m_page.grandTotal());
    if (!f)
        return false;
    f->componentPM = ServiceRecords::ComponentPMInfo(f->component, ServiceRecords::PMShown::RecordLoad)
                         .value_or(ServiceRecords::ComponentPM{});
    m_page.ShowFields(*f);
    // The tabs say whether they hold anything of this service.
    m_page.TPserv->setTabText(1, sameText(f->recurred.trimmed(), QStringLiteral("Yes")) ? QStringLiteral("Reoccurrence*")
                                                                                : QStringLiteral("Reoccurrence"));
    m_page.TPserv->setTabText(2, f->pm ? QStringLiteral("PM Info*") : QStringLiteral("PM Info"));
    // A stored service keeps its component; a new one chooses it.
    m_page.CboServPart->setEnabled(false);
    m_page.ServImagePopLB();
    return true;
}

void ServiceForm::ClearForm()
{
    if (m_page.StatusPopup->ListCount() == 0) {
        m_page.PopMenuStatus();
        m_page.PopMenuSUE();
    }
    ServiceRecords::ServiceFields cleared = ServiceRecords::ServDataClear(m_page.FormFields());
    cleared.id.clear();
    m_page.ShowFields(cleared);
    m_page.CboServPart->setEnabled(true);
    // A clone keeps showing the pictures of the service it was made from.
    if (!m_page.m_cloning)
        m_page.Gallery->ClearList();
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
    std::optional<ServiceRecords::ServiceEntry> e = checkedEntry();
    if (!e)
        return false;
    m_writtenComponent = e->fields.component;
    e->fields.id.clear();
    const std::optional<qint64> id = ServiceRecords::ServiceAdd(*e, GlobalModule::ServiceVehicle);
    if (!id)
        return false;
    m_page.FldServID->setText(QString::number(*id));
    return true;
}

bool ServiceForm::UpdateRecord()
{
    const std::optional<ServiceRecords::ServiceEntry> e = checkedEntry();
    if (!e)
        return false;
    m_writtenComponent = e->fields.component;
    return ServiceRecords::ServUpdate(*e, GlobalModule::ServiceVehicle) == ServiceRecords::UpdateResult::Updated;
}

bool ServiceForm::ConfirmDelete(int row)
{
    // A service deleted behind the page is not asked about.
    const qint64 id = qint64(std::trunc(platform::Val(m_page.ServiceListbox->Cell(row, ServiceContainerControl::ColId))));
    return id > 0 && Data::t_service::FindByID(id) && GlobalModule::AskDelete();
}

bool ServiceForm::DeleteRecord(int row)
{
    m_writtenComponent = m_page.ServiceListbox->Cell(row, ServiceContainerControl::ColComponent);
    return ServiceRecords::ServDelete(qint64(std::trunc(platform::Val(m_page.ServiceListbox->Cell(row, ServiceContainerControl::ColId)))));
}

bool ServiceForm::HasStoredRecords()
{
    return GlobalModule::NumOfServiceRecords > 0;
}

QString ServiceForm::RowKey(const platform::ListBox& list, int row) const
{
    return list.Cell(row, ServiceContainerControl::ColId);
}

QString ServiceForm::FormKey() const
{
    return m_page.FormFields().id;
}

void ServiceForm::OnNew()
{
    m_page.StatusPopup->setFocus();
}


void ServiceForm::OnCancel()
{
    // The combos stay off until a load enables them for its record.
    m_page.CboServPart->setEnabled(false);
    m_page.ServicedByCombo->setEnabled(false);
}

bool ServiceForm::WriteRow(platform::ListBox& list, int row)
{
    // The stored service, read back by its id: the list shows what was kept.
    const qint64 id = qint64(std::trunc(platform::Val(m_page.FldServID->text())));
    QString sql = QStringLiteral("SELECT id, vehicle, component, serv_comp_date, serv_vendor, status, cost "
                                 "FROM t_service");
    const QString where = filterWhere();
    sql += where.isEmpty() ? QStringLiteral(" WHERE id = ?") : where + QStringLiteral(" AND id = ?");
    const QStringList filters = filterValues();
    platform::RowReader rs(*Data::MainDB, sql);
    for (int i = 0; i < filters.size(); ++i)
        rs.bindText(i, filters.at(i));
    rs.bindInt64(int(filters.size()), id);
    // Gone, or no longer passing the filters: the list is filled again.
    if (Data::MainDB->error() || !rs.next())
        return false;
    const QString completed = rs.text(3);
    list.SetCell(row, ServiceContainerControl::ColVehicle, rs.text(1));
    list.SetCell(row, ServiceContainerControl::ColComponent, rs.text(2));
    list.SetCell(row, ServiceContainerControl::ColDate, completed);
    list.SetCell(row, ServiceContainerControl::ColFacility, rs.text(4));
    list.SetCell(row, ServiceContainerControl::ColStatus, rs.text(5));
    list.SetColumnFormat(ServiceContainerControl::ColCost, GlobalModule::gDolMask5);
    list.SetCellNumber(row, ServiceContainerControl::ColCost, rs.real(6));
    list.SetCell(row, ServiceContainerControl::ColId, QString::number(rs.int64(0)));
    list.SetCell(row, ServiceContainerControl::ColDateKey, dateKeyOf(completed));
    return true;
}

void ServiceForm::PlaceRow(platform::ListBox& list, int row)
{
    // Under a heading's own order the list sorts itself again.
    if (list.SortedColumn() != ServiceContainerControl::ColOrder) {
        list.Sort();
        return;
    }
    // The row goes among the others by its "component + date key".
    const bool descending = list.ColumnSortDirection(ServiceContainerControl::ColOrder) == platform::ListBox::Descending;
    PlaceRowByKey(
        list, row,
        [&list](int r) {
            return list.CellText(r, ServiceContainerControl::ColComponent) + list.CellText(r, ServiceContainerControl::ColDateKey);
        },
        descending);
}

void ServiceForm::AfterWrite()
{
    // The count and the grand total follow a save or delete that changed
    // only its own row.
    m_page.FldServRec->setText(platform::FormatNumber(double(GlobalModule::NumOfServiceRecords), QStringLiteral("#,##0")));
    m_page.FldCostGT->setText(m_page.grandTotal());
    // The component's schedule follows its newest PM service at once, so the
    // Maintenance list shows the new due date without the component being
    // opened first.
    if (!m_writtenComponent.trimmed().isEmpty())
        ComponentRecords::PartRefreshPM(m_writtenComponent.trimmed());
    m_writtenComponent.clear();
}
