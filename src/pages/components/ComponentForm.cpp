#include "pages/components/ComponentForm.h"

#include "data/Amount.h"
#include "data/CostCounterText.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/NameLists.h"
#include "data/VehicleMatch.h"
#include "pages/PageContainer.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "pages/VehicleFilter.h"
#include "pages/VendorQuickAdd.h"
#include "pages/components/ComponentsContainerControl.h"
#include "pages/components/PartVerify.h"
#include "pages/components/ComponentsServiceContainerControl.h"
#include "pages/components/DescriptionContainerControl.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/CostContainerControl.h"
#include "shared/DocumentContainerControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>
#include <utility>

namespace {

const QString kNextOdometerPattern = QStringLiteral("##,###,###");

// The cost block of the component `name`, from one read of its counter
// rows; empty when they cannot be read.
void showCosts(CostContainerControl& block, const QString& name)
{
    const QStringList texts = ComponentRecords::CostBlockTexts(name);
    block.ShowCostShares(name, [&texts](const QString&, const QString& share) {
        return texts.value(int(ComponentRecords::CostShares().indexOf(share)));
    });
}

} // namespace

void ComponentForm::RefreshCostBlock()
{
    showCosts(*m_page.DescriptionContainer->CostContainer, m_page.DescriptionContainer->NameField->text());
}

void ComponentForm::RefreshServiceLog()
{
    showServiceLog(m_page.DescriptionContainer->NameField->text());
}

void ComponentForm::FollowPMSchedule(const QString& name, const ComponentRecords::PMValues& stored)
{
    platform::ListBox& list = *m_page.LBPart;
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.Cell(row, 1) != name)
            continue;
        list.SetCell(row, 3, stored.nextDate);
        // As the list is filled: no next odometer is an empty cell.
        if (platform::FormatNumber(double(stored.nextOdometer), kNextOdometerPattern) == QLatin1String("0"))
            list.SetCell(row, 4, QString());
        else
            list.SetCellNumber(row, 4, double(stored.nextOdometer));
    }
    if (m_page.m_shownId > 0 && m_page.DescriptionContainer->NameField->text() == name)
        m_page.DescriptionContainer->ShowNextDue(stored.nextDate, stored.nextOdometer,
                                                 m_page.Editor().HasUnsavedEdits());
}

std::optional<QList<ComponentRecords::PartService>> ComponentForm::showServiceLog(const QString& name)
{
    std::optional<QList<ComponentRecords::PartService>> services = ComponentRecords::PartServices(name);
    if (services)
        m_page.ServiceContainer->Show(*services);
    else
        m_page.ServiceContainer->Clear();   // the count keeps the last one that was read
    return services;
}

void ComponentForm::FillList(platform::ListBox& list)
{
    GlobalModule::NumOfPartRecords = 0;
    m_listedAll = false;
    if (!Data::MainDB)
        return;
    platform::Database& db = *Data::MainDB;
    // Each component's cost total comes with it when its row has its very
    // name (a component named "Total" has its own); the rows kept under
    // another letter case or a trimmed name are read once beside it.
    CounterRows otherCase;
    bool costsRead = ComponentRecords::ReadOtherCaseCosts(otherCase);
    QString costsError = costsRead ? QString() : db.errorMessage();
    std::unique_ptr<platform::RowReader> rs = ComponentRecords::ReadListRows(costsRead);
    if (costsRead && db.error()) {
        costsRead = false;
        costsError = db.errorMessage();
        rs = ComponentRecords::ReadListRows(false);
    }
    // Components that cannot be read are only logged: the totals were not
    // what failed.
    if (db.error()) {
        platform::systemLog().warning(db.errorMessage());
        return;
    }
    // Without the totals the components are still listed, their cost cells
    // empty: said once, not once a component.
    if (!costsRead)
        ComponentRecords::TellCostsUnread(costsError);
    const QString filter = GlobalModule::PartVehicle;
    m_listedVehicle = m_page.PageVehicle();
    // Odometers and costs are kept as numbers and written when read;
    // vehicles, names, notes and dates are kept once a column.
    const QString& odometerPattern = kNextOdometerPattern;
    list.SetColumnFormat(4, odometerPattern);
    list.SetColumnFormat(5, GlobalModule::gDolMask3);
    const QString noCost = QStringLiteral("$0.00");
    const bool noCostIsZero = platform::FormatNumber(0, GlobalModule::gDolMask3) == noCost;
    platform::TextPool texts[4];
    const QSet<QString> vehicles = VehicleFilter::IsAll(filter) ? QSet<QString>() : VehicleMatch::StoredNames();
    {
        platform::ListBox::Appender add(list);
        platform::RowReader& row = *rs;
        while (row.next()) {
            ++GlobalModule::NumOfPartRecords;
            const quint32 vehicle = texts[0].index(row, 2);
            if (!VehicleFilter::IsAll(filter) && !VehicleMatch::Matches(texts[0].texts()[vehicle], filter, vehicles))
                continue;
            QString* cells = add.Add();
            add.SetSharedText(0, vehicle);
            add.SetSharedText(1, texts[1].index(row, 1));
            add.SetSharedText(2, texts[2].index(row.text(3).trimmed()));
            add.SetSharedText(3, texts[3].index(row, 4));
            // No next odometer is an empty cell.
            const double next = row.real(5);
            if (platform::FormatNumber(next, odometerPattern) != QLatin1String("0"))
                add.SetNumber(4, next);
            const std::optional<double> cost = !costsRead ? std::nullopt
                : !row.isNull(6)                        ? std::optional<double>(row.real(6))
                                                        : otherCase.Find(row.text(1), QString());
            if (cost)
                add.SetNumber(5, *cost);
            else if (costsRead && noCostIsZero)
                add.SetNumber(5, 0);
            else if (costsRead)
                cells[5] = noCost;
            add.SetRowTag(row.int64(0));
        }
        for (int c = 0; c < 4; ++c)
            add.SetSharedTexts(c, texts[c].texts());
    }
    // A read that breaks off lists no component, as one that fails at once.
    if (db.error()) {
        platform::systemLog().warning(db.errorMessage());
        list.DeleteAllRows();
        GlobalModule::NumOfPartRecords = 0;
        return;
    }
    m_listedAll = true;
    list.Sort();
}

void ComponentForm::PartPopDataMenus()
{
    m_page.PopMenuVendor();
    m_page.DescriptionContainer->SetTypes(GlobalModule::arPartType);
}

bool ComponentForm::LoadRecord(int row)
{
    const QString name = m_page.LBPart->Cell(row, 1);
    const std::optional<ComponentRecords::ShownPart> shown = ComponentRecords::PartLoad(name);
    // A read that failed (logged by the record layer) leaves the component
    // on show as it was, under its own name: shown under the chosen one, its
    // details would be saved over that component.
    if (!shown && Data::MainDB && Data::MainDB->error()) {
        LoadFailed();
        return false;
    }
    m_page.m_shownId = 0;
    PartPopDataMenus();
    m_page.DescriptionContainer->NameField->setText(name);
    // Kept with the preferences row when it is next saved.
    GlobalModule::PrefLastRecKeyPart = name;
    // A component no longer stored leaves the form as it was; its name's
    // Service Log is still shown.
    if (shown) {
        m_page.DescriptionContainer->Show(shown->fields);
        showCosts(*m_page.DescriptionContainer->CostContainer, name);
        m_page.DocumentContainer->SetDocuments(shown->fields.documents);
    }
    m_page.DocumentContainer->SelectedRowLabel->setText(QString::number(row));
    if (const auto services = showServiceLog(name); services && shown && shown->fields.pmRequired)
        PartPopDataServUpDt(*services, row);
    if (!shown) {
        // Nor do the pictures of the component shown before stay listed.
        m_page.Gallery->ImagePopLB();
        m_page.DescriptionContainer->NameField->setEnabled(false);
        return false;
    }
    m_page.m_shownId = shown->id;
    m_newVehicle.reset();
    m_page.Gallery->ImagePopLB();
    m_page.DescriptionContainer->NameField->setEnabled(false);
    m_page.VehiclePopup()->setEnabled(m_page.VehiclePopup()->ListCount() > 1);
    return true;
}

void ComponentForm::PartPopDataServUpDt(const QList<ComponentRecords::PartService>& log, int row)
{
    DescriptionContainerControl& d = *m_page.DescriptionContainer;
    const qint64 nextOdometer =
        qint64(GlobalModule::ReadReading(d.OdometerNextDueField->text()).value_or(GlobalModule::Amount{}).value());
    const auto values = ComponentRecords::PMFromNewestService(
        ComponentRecords::ScheduleServices(log, d.NameField->text()), d.DateNextDueField->text(), nextOdometer);
    if (!values || !ComponentRecords::PartPutPM(d.NameField->text(), *values))
        return;
    const QString odometer = platform::FormatNumber(double(values->nextOdometer), kNextOdometerPattern);
    // Shown as the values now stored, as a load shows them.
    d.ShowNextDue(values->nextDate, values->nextOdometer, false);
    m_page.LBPart->SetCell(row, 3, values->nextDate);
    m_page.LBPart->SetCell(row, 4, odometer);
}

void ComponentForm::ClearForm()
{
    // Emptying a control of the Description tab or the document list that
    // held a value marks the record edited, as an edit does.
    const ComponentRecords::PartFields f = m_page.DescriptionContainer->Fields();
    m_clearedContent = !m_page.DocumentContainer->Documents().isEmpty() || f.pmRequired
        || m_page.DescriptionContainer->ManufacturerCombo->ListIndex() > 0
        || m_page.DescriptionContainer->TypePopupMenu->ListIndex() > 0;
    for (const QString* text : {&f.name, &f.brandName, &f.model, &f.installDate, &f.manufacturer, &f.serial, &f.cost,
                                &f.description, &f.notes, &f.pmInfo, &f.pmOdometer, &f.pmMonths, &f.nextOdometer,
                                &f.nextDate})
        m_clearedContent = m_clearedContent || !text->isEmpty();
    PartPopDataMenus();
    m_page.DescriptionContainer->Clear();
    m_page.DocumentContainer->ClearDocuments();
    m_page.DocumentContainer->SelectedRowLabel->setText(QStringLiteral("row"));
    // The Service Log stays as it was until a component is shown; the
    // pictures go, as a new component owns none (one added there would go
    // to the component shown before).
    m_page.m_shownId = 0;
    m_newVehicle.reset();
    m_page.Gallery->ClearList();
}

void ComponentForm::ClearWithoutRecord()
{
    ClearForm();
    m_page.DescriptionContainer->NameField->setEnabled(true);
}

bool ComponentForm::HoldsNoStoredRecord() const
{
    // A stored component's name is locked.
    return m_page.DescriptionContainer->NameField->isEnabledTo(m_page.DescriptionContainer);
}

bool ComponentForm::ShownRecordGone() const
{
    // An older file's component may be stored with an empty name.
    return !HoldsNoStoredRecord() && ComponentRecords::PartStored(name()) == false;
}

bool ComponentForm::Verify()
{
    ComponentRecords::PartFields fields = m_page.DescriptionContainer->Fields();
    // A stored component keeps its vehicle: it is checked as the vehicle its
    // list was filled for, not one chosen on another page since ("All" would
    // be offered as a vehicle to add).
    fields.vehicle = m_page.Editor().NewFlag() && m_newVehicle ? *m_newVehicle : m_listedVehicle;
    // The vehicle a new component was begun for, deleted on the Vehicles
    // page while it was typed, gives way to the page's vehicle as it now
    // stands: the user never chose it, nor can choose another.
    if (m_page.Editor().NewFlag() && !ListsStoredName(GlobalModule::VehicleList, fields.vehicle)) {
        const QString now = m_page.PageVehicle();
        fields.vehicle = VehicleFilter::IsAll(now) ? QString() : now;
    }
    fields.documents = m_page.DocumentContainer->Documents();
    ComponentRecords::VerifyHooks hooks;
    hooks.addVendor = [this](const QString& name) {
        if (!VendorAddOther(m_page.Host(), name))
            return false;
        // Listed as stored, without the blanks typed round it.
        m_page.DescriptionContainer->ManufacturerCombo->AddRow(name.trimmed());
        return true;
    };
    hooks.addVehicle = [this](const QString& name) {
        PageContainer* vehicles = m_page.Host() ? m_page.Host()->Page(Pages::Vehicles) : nullptr;
        return vehicles && vehicles->AddRecordNamed(name);
    };
    m_checked = ComponentRecords::PartVerify(fields, hooks, m_page.Editor().NewFlag());
    return m_checked.has_value();
}

bool ComponentForm::AddRecord()
{
    if (!m_checked)
        return false;
    const std::optional<qint64> id = ComponentRecords::PartAdd(*m_checked);
    if (id)
        m_page.m_shownId = *id;
    m_lastWrite = id ? LastWrite::Added : LastWrite::None;
    m_listTakesFocus = id.has_value();
    if (id)
        m_listedAdd = m_checked->fields.name.trimmed();
    return id.has_value();
}

void ComponentForm::AfterRefusedSave()
{
    m_listTakesFocus = false;
    // Not stored after all (the commit failed): no page may offer it, and
    // no picture may be stored under the id it was given.
    if (const std::optional<QString> name = std::exchange(m_listedAdd, std::nullopt)) {
        DropName(GlobalModule::PartList, *name);
        --GlobalModule::NumOfPartRecords;
        m_page.m_shownId = 0;
    }
}

bool ComponentForm::UpdateRecord()
{
    const bool updated = m_checked && ComponentRecords::PartUpdate(*m_checked);
    m_lastWrite = updated ? LastWrite::Updated : LastWrite::None;
    return updated;
}

bool ComponentForm::WriteRow(platform::ListBox& list, int row)
{
    const DescriptionContainerControl& d = *m_page.DescriptionContainer;
    const LastWrite written = std::exchange(m_lastWrite, LastWrite::None);
    m_placesAdded = written == LastWrite::Added && m_checked;
    if (m_placesAdded) {
        // The new line shows the form as typed; its cost waits for the next
        // fill.
        list.SetCell(row, 0, m_checked->fields.vehicle);
        list.SetCell(row, 1, m_checked->fields.name.trimmed());
        list.SetCell(row, 2, d.MaintenanceInfo->toPlainText());
        list.SetCell(row, 3, d.DateNextDueField->text().trimmed());
        list.SetCell(row, 4, d.OdometerNextDueField->text().trimmed());
        list.SetRowTag(row, m_page.m_shownId);
        return true;
    }
    if (written != LastWrite::Updated)
        return false;
    // Its vehicle and name are kept as stored; PM information and cost wait
    // for the next fill.
    list.SetCell(row, 3, d.DateNextDueField->text().trimmed());
    list.SetCell(row, 4, d.OdometerNextDueField->text().trimmed());
    return true;
}

int ComponentForm::RowAfterSave(bool added, int rowBefore, int rows) const
{
    // The question's own save goes on to the row chosen by itself.
    if (added || m_page.Editor().SavingAtRowQuestion() || rowBefore < 0 || rowBefore >= rows)
        return -1;
    return rowBefore;
}

void ComponentForm::PlaceRow(platform::ListBox& list, int row)
{
    // The name is not changed by an update: the line stays where it is.
    if (std::exchange(m_placesAdded, false))
        RecordForm::PlaceRow(list, row);
}

bool ComponentForm::DeleteRecord(int row)
{
    m_listsBeforeDelete.Keep();
    m_listTakesFocus = ComponentRecords::PartDelete(m_page.LBPart->Cell(row, 1));
    return m_listTakesFocus;
}

bool ComponentForm::CancelWithoutRowKeepsForm() const
{
    // With no row chosen there is nothing to show again: a stored
    // component's edits stay pending. A new one is emptied, since it could
    // no longer be added.
    const QLineEdit* name = m_page.DescriptionContainer->NameField;
    return !name->isEnabledTo(m_page.DescriptionContainer);
}

bool ComponentForm::HasStoredRecords()
{
    return GlobalModule::NumOfPartRecords > 0;
}

QString ComponentForm::FormKey() const
{
    return TextKey(name());
}

QString ComponentForm::name() const
{
    // A stored component's name (locked) is its key exactly, blanks and all;
    // a typed one is stored trimmed.
    const QLineEdit* name = m_page.DescriptionContainer->NameField;
    return name->isEnabledTo(m_page.DescriptionContainer) ? name->text().trimmed() : name->text();
}

void ComponentForm::OnNew()
{
    m_newVehicle = m_page.PageVehicle();
    m_page.DescriptionContainer->NameField->setEnabled(true);
    m_page.PartPanel->setCurrentWidget(m_page.DescriptionContainer->parentWidget());
    m_page.DescriptionContainer->NameField->setFocus();
}

void ComponentForm::OnNoRecords()
{
    m_page.DescriptionContainer->NameField->setEnabled(true);
}

void ComponentForm::AfterRefusedDelete()
{
    m_listTakesFocus = false;
    m_listsBeforeDelete.Restore();
}

void ComponentForm::AfterWrite()
{
    // The component added stays on show under its stored name, which is
    // fixed from here on, also when reading it back failed: renamed, the
    // next save would be written over the component of the new name.
    // A list that could not be read again after the add emptied the form:
    // nothing of the component is on show to fix.
    QLineEdit* name = m_page.DescriptionContainer->NameField;
    const std::optional<QString> added = std::exchange(m_listedAdd, std::nullopt);
    if (added && !name->text().isEmpty()) {
        if (name->text() != *added) {
            const UpdatingUIGuard updating(m_page.Host());
            name->setText(*added);
        }
        name->setEnabled(false);
    }
    m_listsBeforeDelete.Forget();
    // A component stored for the first time can now hold pictures.
    m_page.Gallery->ImagePopLB();
    if (m_page.Host())
        m_page.Host()->SetMenuPart();
    m_page.VehiclePopup()->setEnabled(m_page.VehiclePopup()->ListCount() > 1);
    // After an add or a delete the keyboard goes to the list.
    if (std::exchange(m_listTakesFocus, false) && m_page.isVisible())
        m_page.LBPart->setFocus();
}
