#include "pages/service/ServiceForm.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/records/t_service.h"
#include "pages/components/ComponentRecords.h"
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

    const QString vehicle = GlobalModule::ServiceVehicle.trimmed();
    m_page.m_listedVehicle = vehicle;
    const QString vendor = GlobalModule::ServiceVendor.trimmed();
    const QString status = GlobalModule::ServiceStatus.trimmed();
    // Only the listed columns are read, row by row; the filters are applied
    // here, as the stored texts may differ from the filters in letter case.
    platform::RowReader rs(*Data::MainDB,
                           QStringLiteral("SELECT id, vehicle, component, serv_comp_date, serv_vendor, status, cost "
                                          "FROM t_service"));
    if (Data::MainDB->error()) {
        platform::systemLog().warning(QStringLiteral("ServiceContainerControl.ServicePopLB ")
                                      + Data::MainDB->errorMessage());
        return;
    }
    qint64 stored = 0;
    // Years of services share a few thousand dates, vehicles and facilities:
    // each is read once.
    // A pool a column: the short ones stay at hand.
    platform::TextPool vehicles, vendors, statuses, components, dates;
    QHash<const void*, QString> dateKeys;   // by the pooled date text's storage
    {
        platform::ListBox::Appender add(list);
        while (rs.next()) {
            ++stored;
            QString recVehicle = vehicles.text(rs, 1);
            QString recVendor = vendors.text(rs, 4);
            QString recStatus = statuses.text(rs, 5);
            // A service without a facility passes "All" like any other.
            if (!isAll(vehicle) && !sameText(recVehicle, vehicle))
                continue;
            if (!isAll(vendor) && !sameText(recVendor, vendor))
                continue;
            if (!isAll(status) && !sameText(recStatus, status))
                continue;
            QString component = components.text(rs, 2);
            QString completed = dates.text(rs, 3);
            auto key = dateKeys.constFind(completed.constData());
            if (key == dateKeys.constEnd()) {
                QString dateKey = completed;
                platform::XDate date;
                if (platform::ParseDate(completed, date))
                    dateKey = modSort::DateKey(date.totalSeconds());
                key = dateKeys.insert(completed.constData(), dateKey);
            }
            QString* row = add.Add();
            row[ServiceContainerControl::ColVehicle] = std::move(recVehicle);
            row[ServiceContainerControl::ColFacility] = std::move(recVendor);
            row[ServiceContainerControl::ColStatus] = std::move(recStatus);
            // ServiceContainerControl::ColOrder holds no text: its order is worked out from the
            // component and date-key columns (sortByComponentAndDate).
            row[ServiceContainerControl::ColComponent] = std::move(component);
            row[ServiceContainerControl::ColDate] = std::move(completed);
            row[ServiceContainerControl::ColCost] = platform::FormatNumber(rs.real(6), GlobalModule::gDolMask5);
            row[ServiceContainerControl::ColId] = QString::number(rs.int64(0));
            row[ServiceContainerControl::ColDateKey] = *key;
        }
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
    return ServiceRecords::ServVerify(m_page.FormFields());
}

bool ServiceForm::AddRecord()
{
    ServiceRecords::ServiceFields f = m_page.FormFields();
    m_writtenComponent = f.component;
    f.id.clear();
    const std::optional<qint64> id = ServiceRecords::ServiceAdd(f, GlobalModule::ServiceVehicle);
    if (!id)
        return false;
    m_page.FldServID->setText(QString::number(*id));
    return true;
}

bool ServiceForm::UpdateRecord()
{
    const ServiceRecords::ServiceFields f = m_page.FormFields();
    m_writtenComponent = f.component;
    return ServiceRecords::ServUpdate(f, GlobalModule::ServiceVehicle) == ServiceRecords::UpdateResult::Updated;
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

void ServiceForm::AfterWrite()
{
    // The component's schedule follows its newest PM service at once, so the
    // Maintenance list shows the new due date without the component being
    // opened first.
    if (!m_writtenComponent.trimmed().isEmpty())
        ComponentRecords::PartRefreshPM(m_writtenComponent.trimmed());
    m_writtenComponent.clear();
}
