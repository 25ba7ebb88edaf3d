#include "pages/components/ComponentsContainerControl.h"

#include "data/Data.h"
#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/modWMRDB.h"
#include "data/PrefStore.h"
#include "pages/HeaderBand.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "pages/VehicleFilter.h"
#include "pages/VendorQuickAdd.h"
#include "data/ComponentRecords.h"
#include "pages/components/ComponentsServiceContainerControl.h"
#include "pages/components/DescriptionContainerControl.h"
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
#include "shared/RowStripes.h"

#include <QCheckBox>
#include <QFrame>
#include <QHash>
#include <memory>
#include <utility>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QSize kDesignSize(1100, 646);
// Where each tab's pane lies on the page.
const QRect kPaneFrame(342, 110, 738, 489);

} // namespace

ComponentsContainerControl::ComponentsContainerControl(QWidget* parent)
    : PageContainer(QStringLiteral("Components"), parent)
{
    setObjectName(QStringLiteral("ComponentsContainer"));
    resize(kDesignSize);
    CreateControls();
    m_editor = new RecordEditor(this, &m_form, LBPart, NewButton, DeleteButton, QStringLiteral("Component"));
    // The first fill waits for the filter to hold the stored vehicle.
    m_editor->SetStartWhen(RecordEditor::StartWhen::ByPage);
    m_editor->SetQuitExplanation(RecordEditor::kChangesLost2);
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
    // Removing a reference leaves the vehicle filter as it is.
    connect(DocumentContainer, &DocumentContainerControl::ReferenceRemoved, this, [this] {
        if (!updating())
            m_editor->MarkChanged();
    });
}

ComponentsContainerControl::~ComponentsContainerControl()
{
    if (Opened())
        GlobalModule::SetDeleteRefresh(QStringLiteral("t_parts"), {});
}

void ComponentsContainerControl::CreateControls()
{
    m_anchors = new platform::Anchors(this, kDesignSize);
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;

    // Before the editor's start the page's opening fills the list.
    const VehicleFilter::Header header = MakeVehicleFilter(
        *m_anchors, QStringLiteral("Components"), QStringLiteral("Label1"), QColor(36, 137, 211),
        [this] { VehiclePopup_Change(); }, [this] {
            if (m_editor->Started())
                RefreshAll();
        });
    HeaderRectangle = header.rectangle;
    Label1 = header.title;
    VehicleFilterLabel = header.filterLabel;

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
    Gallery = new PictureGallery(*this, ImageContainer);
    Gallery->HelpTagSet(GlobalModule::PrefToolTip);
    // Each pane stands at its frame on the page, wherever the style puts the
    // tab page; its controls follow the pane's own anchors.
    const std::pair<QWidget*, const char*> tabs[] = {{DescriptionContainer, "Description"},
                                                     {ServiceContainer, "Service Log"},
                                                     {DocumentContainer, "Documents"},
                                                     {Gallery, "Images"}};
    for (const auto& [pane, caption] : tabs) {
        QWidget* tab = pane == Gallery ? ImageContainer : new QWidget;
        pane->setParent(tab);
        PartPanel->addTab(tab, QString::fromLatin1(caption));
        (new platform::Anchors(tab, this, kDesignSize))
            ->Place(pane, kPaneFrame, LockLeft | LockTop | LockRight | LockBottom);
    }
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
    GlobalModule::StripeEvenRows(LBPart);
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
    return Host() && Host()->IsUpdatingUI();
}

// ---- the page frame

void ComponentsContainerControl::Event_Open()
{
    const int tab = int(GlobalModule::PrefTabPanelPartWin);
    if (tab >= 0 && tab < PartPanel->count())
        PartPanel->setCurrentIndex(tab);
    // The filter takes the stored vehicle first, so the list is filled once.
    RefreshFilterPopups();
    RefreshAll();
    GlobalModule::SetDeleteRefresh(QStringLiteral("t_parts"), [this] {
        m_editor->RecordsGoneElsewhere();
        RefreshWhenFree();
    });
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
    {
        const UpdatingUIGuard guard(Host());
        if (!m_editor->Started())
            m_editor->Start();
        else
            m_editor->PopLBAtRow(LastSelectedRow);
    }
    // A component that went with its vehicle and is still on show (no row
    // took its place, or the next one could not be read) is let go: a save
    // of it was refused as no longer in the database.
    m_editor->LetGoOfGoneRecord();
    // A page out of view takes no focus from the page on show.
    if (isVisible())
        LBPart->setFocus();
    const bool all = !Host() || VehicleFilter::IsAll(Host()->SelectedVehicleName());
    for (QWidget* pane : std::initializer_list<QWidget*>{DescriptionContainer, ServiceContainer, DocumentContainer,
                                                         ImageContainer})
        pane->setEnabled(!all);
    // A stored choice of a vehicle deleted since selects no row: a new
    // component would have no vehicle to go with.
    const bool none = !Host() || Host()->SelectedVehicleID() == -1 || VehiclePopup()->ListIndex() < 0;
    NewButton->setEnabled(!none);
    PickVehicleLabel->setVisible(none);
}

bool ComponentsContainerControl::PartAddOther(const QString& name, const QString& vehicle)
{
    return ComponentRecords::PartAddOther(name, vehicle, [this] { RefreshWhenFree(); });
}

void ComponentsContainerControl::VehiclePopup_Change()
{
    FollowVehicleChoice();
}

bool ComponentsContainerControl::PartFindInLB(const QString& name)
{
    // Another page leads here: the list first follows a filter change it missed.
    RefreshBeforeShowing();
    // Names may differ only in letter case ("Acme" beside "ACME"): the
    // component of that exact name first, else the first of any case.
    const auto rowNamed = [this](const QString& wanted, bool trimmed) {
        int found = -1;
        for (int row = 0; row < LBPart->ListCount(); ++row) {
            const QString listed = trimmed ? LBPart->Cell(row, 1).trimmed() : LBPart->Cell(row, 1);
            if (listed == wanted)
                return row;
            if (found < 0 && listed.compare(wanted, Qt::CaseInsensitive) == 0)
                found = row;
        }
        return found;
    };
    int found = rowNamed(name, false);
    // One stored with blanks round its name has its services under the
    // trimmed name the pick lists offer.
    if (found < 0 && !name.trimmed().isEmpty())
        found = rowNamed(name.trimmed(), true);
    if (found < 0)
        return false;
    LastSelectedRow = found;
    LBPart->SetListIndex(found);
    return true;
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
    VehiclePopup()->setEnabled(false);
}

void ComponentsContainerControl::RestoreFilter()
{
    if (m_editor->HasUnsavedEdits())
        return;
    VehiclePopup()->setEnabled(VehiclePopup()->ListCount() > 1);
}

bool ComponentsContainerControl::PictureOwnerStillStored()
{
    // Ids are reused: a picture stored under a gone component's id would
    // turn up on the next component added.
    const std::optional<bool> stored = ComponentRecords::PartIdStored(m_shownId);
    if (stored != true)
        modWMRDB::TellUpdateFoundNone(QStringLiteral("component"), DescriptionContainer->NameField->text(),
                                      QStringLiteral("ImageContainerControl.AddPicRecord"));
    return stored == true;
}

QString ComponentsContainerControl::PageVehicle() const
{
    return VehicleFilterPopup()->Text();
}

void ComponentsContainerControl::PMScheduleMoved(const QString& component, const ComponentRecords::PMValues& stored)
{
    // Before its first list the page reads the schedules as it fills it.
    if (!m_editor->Started())
        return;
    const UpdatingUIGuard updating(Host());
    m_form.FollowPMSchedule(component, stored);
}

void ComponentsContainerControl::showEvent(QShowEvent* event)
{
    PageContainer::showEvent(event);
    if (ReadOnShow())
        return;
    // Services saved or deleted on another page change the totals of the
    // record on show and its Service Log, whose rows lead to services by id.
    if (m_editor->Started() && !m_editor->NewFlag() && m_editor->LoadedRow() >= 0) {
        const UpdatingUIGuard updating(Host());
        m_form.RefreshCostBlock();
        m_form.RefreshServiceLog();
    }
}
