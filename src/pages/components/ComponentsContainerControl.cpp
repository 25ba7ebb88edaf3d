#include "pages/components/ComponentsContainerControl.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PrefStore.h"
#include "pages/HeaderBand.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "pages/VehicleFilter.h"
#include "pages/VendorQuickAdd.h"
#include "pages/components/ComponentRecords.h"
#include "pages/components/ComponentsServiceContainerControl.h"
#include "pages/components/DescriptionContainerControl.h"
#include "pages/vehicles/VehicleContainerControl.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/DocumentContainerControl.h"
#include "shared/CostCharts.h"
#include "shared/CostContainerControl.h"

#include <QCheckBox>
#include <QFrame>
#include <QHash>
#include <memory>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QSize kDesignSize(1100, 646);
const QString kAll = QStringLiteral("All");

bool darkMode(const QWidget* w)
{
    return w->palette().color(QPalette::Window).lightness() < 128;
}

bool isAll(const QString& vehicle)
{
    return vehicle.isEmpty() || vehicle.compare(kAll, Qt::CaseInsensitive) == 0;
}

} // namespace

ComponentsContainerControl::ComponentsContainerControl(QWidget* parent)
    : PageContainer(QStringLiteral("Components"), parent)
{
    setObjectName(QStringLiteral("ComponentsContainer"));
    resize(kDesignSize);
    CreateControls();
    m_editor = new RecordEditor(this, this, LBPart, NewButton, DeleteButton, QStringLiteral("Component"));
    m_editor->SetStartWhen(RecordEditor::StartWhen::ByPage);
    // After the editor's own handling of the two buttons.
    connect(NewButton, &QPushButton::clicked, this, &ComponentsContainerControl::RestoreFilter);
    connect(DeleteButton, &QPushButton::clicked, this, &ComponentsContainerControl::RestoreFilter);
    connect(DescriptionContainer, &DescriptionContainerControl::edited, this, &ComponentsContainerControl::FormEdited);
    // The name never locks the filter. A fill's own change of it is no edit:
    // the form is also cleared while the page settles into its resting state.
    connect(DescriptionContainer, &DescriptionContainerControl::nameEdited, this, [this] {
        if (!updating())
            m_editor->ButChange(QStringLiteral("changed"));
    });
    connect(DescriptionContainer, &DescriptionContainerControl::datePicked, this,
            [this] { m_editor->ButChange(QStringLiteral("changed")); });
    connect(DescriptionContainer->RequiresPMBox, &QAbstractButton::toggled, this, [this] {
        if (!updating())
            DescriptionContainer->SetShowPM();
    });
    connect(DocumentContainer, &DocumentContainerControl::ReferenceAdded, this, &ComponentsContainerControl::FormEdited);
    connect(DocumentContainer, &DocumentContainerControl::ReferenceRemoved, this, &ComponentsContainerControl::FormEdited);
}

ComponentsContainerControl::~ComponentsContainerControl() = default;

void ComponentsContainerControl::CreateControls()
{
    m_anchors = new platform::Anchors(this, kDesignSize);
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;

    const VehicleFilter::Header header =
        VehicleFilter::MakeHeader(this, *m_anchors, QStringLiteral("Components"), QStringLiteral("Label1"), QColor(36, 137, 211));
    HeaderRectangle = header.rectangle;
    Label1 = header.title;
    VehicleFilterLabel = header.filterLabel;
    m_vehiclePopup = header.popup;
    connect(m_vehiclePopup, &platform::PopupMenu::change, this, &ComponentsContainerControl::VehiclePopup_Change);

    DeleteButton = new QPushButton(QStringLiteral("Delete"), this);
    DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    m_anchors->Place(DeleteButton, 908, 611, 80, 20, LockRight | LockBottom);
    NewButton = new QPushButton(QStringLiteral("New"), this);
    NewButton->setObjectName(QStringLiteral("NewButton"));
    m_anchors->Place(NewButton, 1000, 611, 80, 20, LockRight | LockBottom);

    PartPanel = new QTabWidget(this);
    PartPanel->setObjectName(QStringLiteral("PartPanel"));
    m_anchors->Place(PartPanel, 342, 72, 738, 527, LockLeft | LockTop | LockRight | LockBottom);
    DescriptionContainer = new DescriptionContainerControl;
    ServiceContainer = new ComponentsServiceContainerControl;
    DocumentContainer = new DocumentContainerControl;
    ImageContainer = new QWidget;
    ImageContainer->setObjectName(QStringLiteral("ImageContainer"));
    {
        const QSize gallerySize = PictureGallery::DesignSize(PictureRecords::Owner::Component);
        ImageContainer->resize(gallerySize);
        Gallery = new PictureGallery(*this, ImageContainer);
        platform::Anchors* images = new platform::Anchors(ImageContainer, gallerySize);
        images->Place(Gallery, 0, 0, gallerySize.width(), gallerySize.height(),
                      LockLeft | LockTop | LockRight | LockBottom);
        Gallery->HelpTagSet(GlobalModule::PrefToolTip);
    }
    PartPanel->addTab(DescriptionContainer, QStringLiteral("Description"));
    PartPanel->addTab(ServiceContainer, QStringLiteral("Service Log"));
    PartPanel->addTab(DocumentContainer, QStringLiteral("Documents"));
    PartPanel->addTab(ImageContainer, QStringLiteral("Images"));
    connect(PartPanel, &QTabWidget::currentChanged, this, &ComponentsContainerControl::PartPanel_Change);

    LBPart = new platform::ListBox(this);
    LBPart->setObjectName(QStringLiteral("LBPart"));
    LBPart->setAccessibleName(QStringLiteral("Components"));
    LBPart->SetColumnCount(6);
    LBPart->SetHasHeading(false);
    const char* const headings[] = {"Vehicle", "Component Name", "PM Info", "Date Next PM", "Odm. Next PM",
                                    "Service Cost"};
    for (int c = 0; c < 6; ++c)
        LBPart->SetHeading(c, QString::fromLatin1(headings[c]));
    for (int c : {3, 4, 5})
        LBPart->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    LBPart->SetColumnWidths(QStringLiteral(".0*,.99*,.00*,.00*,.00*,.00*"));
    LBPart->SetSortedColumn(1);
    LBPart->SetDefaultRowHeight(25);
    LBPart->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBPart->onCellBackgroundPaint = [this](QPainter& g, int row, int, const QSize& cell) {
        if (row % 2 == 0)
            g.fillRect(QRect(QPoint(0, 0), cell),
                       darkMode(LBPart) ? QColor(0x1D, 0x1D, 0x1D) : QColor(0xF3, 0xF6, 0xFA));
        return false;
    };
    m_anchors->Place(LBPart, 0, 59, 330, 587, LockLeft | LockTop | LockBottom);

    PickVehicleLabel = new QLabel(QStringLiteral("Select a vehicle from the menu to add a new component."), this);
    PickVehicleLabel->setObjectName(QStringLiteral("PickVehicleLabel"));
    QFont small = PickVehicleLabel->font();
    small.setPixelSize(10);
    PickVehicleLabel->setFont(small);
    PickVehicleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_anchors->Place(PickVehicleLabel, 576, 611, 320, 20, LockRight | LockBottom);
    ChartButton = new QPushButton(QStringLiteral("Chart"), this);
    ChartButton->setObjectName(QStringLiteral("ChartButton"));
    ChartButton->setToolTip(
        QStringLiteral("Show line or bar Chart for amount spent on this component. Hold down Shift key for Totals."));
    m_anchors->Place(ChartButton, 342, 611, 80, 20, LockLeft | LockBottom);
    connect(ChartButton, &QPushButton::clicked, this, &ComponentsContainerControl::ChartButton_Action);

    GlobalModule::setTabChain({LBPart, PartPanel, DeleteButton, NewButton, ChartButton});
}

bool ComponentsContainerControl::updating() const
{
    return (Host() && Host()->IsUpdatingUI()) || GlobalModule::AppIsUpdatingUI;
}

// ---- the page frame

void ComponentsContainerControl::Event_Open()
{
    m_opened = true;
    m_editor->ButChange(QStringLiteral("new"));
    const int tab = int(GlobalModule::PrefTabPanelPartWin);
    if (tab >= 0 && tab < PartPanel->count())
        PartPanel->setCurrentIndex(tab);
    RefreshAll();
    // Choosing the stored vehicle in the pop-up follows the choice; when that
    // leaves what the list was filled on as it was, it is not filled again.
    m_openedOn = refreshBasis();
    RefreshFilterPopups();
    m_openedOn.reset();
}

QString ComponentsContainerControl::refreshBasis() const
{
    if (!Host())
        return GlobalModule::PartVehicle;
    return GlobalModule::PartVehicle + QLatin1Char('\n') + Host()->SelectedVehicleName() + QLatin1Char('\n')
        + QString::number(Host()->SelectedVehicleID());
}

void ComponentsContainerControl::PopMenuVendor()
{
    DescriptionContainer->SetManufacturers(GlobalModule::VendorList);
}

// ---- list and filter

void ComponentsContainerControl::RefreshAll()
{
    if (!GlobalModule::MainDBOpen)
        return;
    if (Host()) {
        const UpdatingUIGuard guard(*Host());
        m_editor->PopLB(m_editor->LoadedRow() >= 0 ? FormKey() : QString());
    } else {
        m_editor->PopLB(FormKey());
    }
    const bool all = !Host() || isAll(Host()->SelectedVehicleName());
    for (QWidget* pane : std::initializer_list<QWidget*>{DescriptionContainer, ServiceContainer, DocumentContainer,
                                                         ImageContainer})
        pane->setEnabled(!all);
    const bool none = !Host() || Host()->SelectedVehicleID() == -1;
    NewButton->setEnabled(!none);
    PickVehicleLabel->setVisible(none);
}

void ComponentsContainerControl::FillList(platform::ListBox& list)
{
    GlobalModule::NumOfPartRecords = 0;
    if (!Data::MainDB)
        return;
    platform::Database& db = *Data::MainDB;
    // Each component's cost total comes with it, matched exactly as the cost
    // block matches it: a component named "Total" has its own.
    auto rs = std::make_unique<platform::RowReader>(
        db, QStringLiteral("SELECT p.id,p.name,p.vehicle,p.pm_info_rtf,p.pm_next_date,p.pm_next_odometer,c.total"
                           " FROM t_parts p LEFT JOIN partcounters c ON c.name = p.name"));
    if (db.error()) {
        // Without the totals the components are still listed, at no cost.
        platform::dialogs().msgBox(QStringLiteral("Could not find partcounters data: ") + db.errorMessage()
                                   + QStringLiteral("\nComponentsContainerControl.GetCostPart"));
        rs = std::make_unique<platform::RowReader>(
            db, QStringLiteral("SELECT id,name,vehicle,pm_info_rtf,pm_next_date,pm_next_odometer,NULL FROM t_parts"));
    }
    if (db.error()) {
        platform::systemLog().warning(QStringLiteral("ComponentsContainerControl.RefreshListBox ") + db.errorMessage());
        return;
    }
    const QString filter = GlobalModule::PartVehicle;
    const QString odometerPattern = QStringLiteral("##,###,###");
    platform::TextPool texts;
    {
        platform::ListBox::Appender add(list);
        platform::RowReader& row = *rs;
        while (row.next()) {
            ++GlobalModule::NumOfPartRecords;
            QString vehicle = texts.text(row, 2);
            if (!isAll(filter) && vehicle.compare(filter, Qt::CaseInsensitive) != 0)
                continue;
            QString next = platform::FormatNumber(row.real(5), odometerPattern);
            if (next == QLatin1String("0"))
                next.clear();
            QString* cells = add.Add();
            cells[0] = std::move(vehicle);
            cells[1] = row.text(1);
            cells[2] = row.text(3).trimmed();
            cells[3] = texts.text(row, 4);
            cells[4] = std::move(next);
            cells[5] = row.isNull(6) ? QStringLiteral("$0.00") : platform::FormatNumber(row.real(6), GlobalModule::gDolMask3);
            add.SetRowTag(QString::number(row.int64(0)));
        }
    }
    if (db.error())
        platform::systemLog().warning(QStringLiteral("ComponentsContainerControl.RefreshListBox ") + db.errorMessage());
    list.Sort();
}

void ComponentsContainerControl::RefreshFilterPopups()
{
    VehicleFilter::FillVehiclePopup(*m_vehiclePopup, Host());
}

void ComponentsContainerControl::VehiclePopup_Change()
{
    if (!Host() || !VehicleFilter::ShareVehicleChoice(*m_vehiclePopup, *Host()))
        return;
    // Another page's choice reaches this pop-up too; a component being
    // edited here is not dropped for it: the list follows once it is saved
    // or cancelled.
    if (m_editor->HasUnsavedEdits()) {
        m_refreshPending = true;
        return;
    }
    if (m_openedOn && *m_openedOn == refreshBasis())
        return;
    RefreshAll();
}

bool ComponentsContainerControl::PartFindInLB(const QString& name)
{
    for (int row = 0; row < LBPart->ListCount(); ++row) {
        if (LBPart->Cell(row, 1).compare(name, Qt::CaseInsensitive) == 0) {
            LBPart->SetListIndex(row);
            return true;
        }
    }
    return false;
}

void ComponentsContainerControl::PartPanel_Change(int index)
{
    if (GlobalModule::gStartDone && index != GlobalModule::PrefTabPanelPartWin) {
        GlobalModule::PrefTabPanelPartWin = index;
        GlobalModule::PrefTableSave();
    }
}

void ComponentsContainerControl::ChartButton_Action()
{
    GlobalModule::ChartDo(DescriptionContainer->NameField->text(), QStringLiteral("partcounters"),
                          QStringLiteral("Component"));
}

void ComponentsContainerControl::FormEdited()
{
    if (updating())
        return;
    m_editor->MarkChanged();
    m_vehiclePopup->setEnabled(false);
}

void ComponentsContainerControl::RestoreFilter()
{
    if (m_editor->HasUnsavedEdits())
        return;
    m_vehiclePopup->setEnabled(m_vehiclePopup->ListCount() > 1);
    if (m_refreshPending) {
        m_refreshPending = false;
        RefreshAll();
    }
}

QString ComponentsContainerControl::PageVehicle() const
{
    return m_vehiclePopup->Text();
}

// ---- the record form

void ComponentsContainerControl::PartPopDataMenus()
{
    PopMenuVendor();
    DescriptionContainer->SetTypes(GlobalModule::arPartType);
}

bool ComponentsContainerControl::LoadRecord(int row)
{
    m_shownId = 0;
    PartPopDataMenus();
    const QString name = LBPart->Cell(row, 1);
    DescriptionContainer->NameField->setText(name);
    const std::optional<ComponentRecords::ShownPart> shown = ComponentRecords::PartLoad(name);
    if (!shown)
        return false;
    DescriptionContainer->Show(shown->fields);
    const QStringList costs = ComponentRecords::CostBlockTexts(name);
    CostContainerControl* block = DescriptionContainer->CostContainer;
    QLineEdit* fields[] = {block->TotalCostField, block->LaborCostField, block->PartsCostField,
                           block->ShopCostField, block->TaxCostField, block->DiscountField};
    for (int i = 0; i < 6; ++i)
        fields[i]->setText(costs.value(i));
    // The block sums the four shares when one changes; the total is the stored one.
    block->TotalCostField->setText(costs.value(0));
    DocumentContainer->SetDocuments(shown->fields.documents);
    DocumentContainer->SelectedRowLabel->setText(QString::number(row));
    if (const auto services = ComponentRecords::PartServices(name)) {
        ServiceContainer->Show(*services);
        if (shown->fields.pmRequired)
            PartPopDataServUpDt(*services, row);
    } else {
        ServiceContainer->Clear();   // the count keeps the last one that was read
    }
    m_shownId = shown->id;
    Gallery->ImagePopLB();
    DescriptionContainer->NameField->setEnabled(false);
    m_vehiclePopup->setEnabled(m_vehiclePopup->ListCount() > 1);
    return true;
}

void ComponentsContainerControl::PartPopDataServUpDt(const QList<ComponentRecords::PartService>& log, int row)
{
    DescriptionContainerControl& d = *DescriptionContainer;
    const qint64 nextOdometer = qint64(platform::Val(d.OdometerNextDueField->text().remove(QLatin1Char(','))));
    const auto values = ComponentRecords::PMFromNewestService(log, d.DateNextDueField->text(), nextOdometer);
    if (!values || !ComponentRecords::PartPutPM(d.NameField->text(), *values))
        return;
    const QString odometer = values->nextOdometer > 0
                                 ? platform::FormatNumber(double(values->nextOdometer), QStringLiteral("##,###,###"))
                                 : QString();
    d.DateNextDueField->setText(values->nextDate);
    d.OdometerNextDueField->setText(odometer);
    LBPart->SetCell(row, 3, values->nextDate);
    LBPart->SetCell(row, 4, odometer);
}

void ComponentsContainerControl::ClearForm()
{
    PartPopDataMenus();
    DescriptionContainer->Clear();
    DocumentContainer->ClearDocuments();
    DocumentContainer->SelectedRowLabel->setText(QStringLiteral("row"));
    ServiceContainer->Clear();
    m_shownId = 0;
    Gallery->ClearList();
}

bool ComponentsContainerControl::Verify()
{
    ComponentRecords::PartFields fields = DescriptionContainer->Fields();
    fields.vehicle = PageVehicle();
    ComponentRecords::VerifyHooks hooks;
    hooks.addVendor = [this](const QString& name) {
        if (!VendorAddOther(Host(), name))
            return false;
        DescriptionContainer->ManufacturerCombo->AddRow(name);
        return true;
    };
    hooks.addVehicle = [this](const QString& name) {
        auto* vehicles = Host() ? dynamic_cast<VehicleContainerControl*>(Host()->Page(Pages::Vehicles)) : nullptr;
        return vehicles && vehicles->VehicleAddOther(name);
    };
    return ComponentRecords::PartVerify(fields, hooks);
}

bool ComponentsContainerControl::AddRecord()
{
    ComponentRecords::PartFields fields = DescriptionContainer->Fields();
    fields.vehicle = PageVehicle();
    fields.documents = DocumentContainer->Documents();
    const std::optional<qint64> id = ComponentRecords::PartAdd(fields);
    if (id)
        m_shownId = *id;
    return id.has_value();
}

bool ComponentsContainerControl::UpdateRecord()
{
    ComponentRecords::PartFields fields = DescriptionContainer->Fields();
    fields.vehicle = PageVehicle();
    fields.documents = DocumentContainer->Documents();
    return ComponentRecords::PartUpdate(fields);
}

bool ComponentsContainerControl::DeleteRecord(int row)
{
    return ComponentRecords::PartDelete(LBPart->Cell(row, 1));
}

bool ComponentsContainerControl::HasStoredRecords()
{
    return GlobalModule::NumOfPartRecords > 0;
}

QString ComponentsContainerControl::RowKey(const platform::ListBox& list, int row) const
{
    return list.Cell(row, 1);
}

QString ComponentsContainerControl::FormKey() const
{
    return DescriptionContainer->NameField->text().trimmed();
}

void ComponentsContainerControl::OnNew()
{
    DescriptionContainer->NameField->setEnabled(true);
    PartPanel->setCurrentWidget(DescriptionContainer);
    DescriptionContainer->NameField->setFocus();
}

void ComponentsContainerControl::OnNoRecords()
{
    DescriptionContainer->NameField->setEnabled(true);
}

void ComponentsContainerControl::AfterWrite()
{
    // A component stored for the first time can now hold pictures.
    Gallery->ImagePopLB();
    if (Host())
        Host()->SetMenuPart();
    m_vehiclePopup->setEnabled(m_vehiclePopup->ListCount() > 1);
}
