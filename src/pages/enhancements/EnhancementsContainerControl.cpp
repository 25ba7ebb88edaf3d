#include "pages/enhancements/EnhancementsContainerControl.h"

#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/PictureRecords.h"
#include "data/PrefStore.h"
#include "pages/PageHost.h"
#include "pages/VehicleFilter.h"
#include "pages/enhancements/EnhancementRecords.h"
#include "pages/enhancements/ccEnhData.h"
#include "pages/enhancements/ccEnhaSum.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PanelScroll.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/DateField.h"
#include "shared/HelpTags.h"
#include "shared/ListboxPrinter.h"
#include "shared/RowStripes.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>
#include <tuple>
#include <utility>

namespace {

const QSize kDesignSize(1100, 700);
// Where the Details form lies on the page; the summary and the gallery stand
// 20 in from its sides and bottom.
const QRect kDetailsFrame(211, 99, 869, 581);
const QRect kSummaryFrame(231, 99, 829, 561);
const QRect kImagesFrame = kSummaryFrame;

} // namespace

EnhancementsContainerControl::EnhancementsContainerControl(QWidget* parent)
    : PageContainer(QStringLiteral("Enhancements"), parent)
{
    setObjectName(QStringLiteral("EnhancementsContainer"));
    resize(kDesignSize);
    CreateControls();
    m_editor = new RecordEditor(this, &m_form, LBEnhList, ccEnhData1->BtnSave, ccEnhData1->BtnDel,
                                QStringLiteral("Enhancements"));
    // Nothing is read until the page is first shown.
    m_editor->SetStartWhen(RecordEditor::StartWhen::FirstShown);
    m_idcForm = new IndirectCostForm(*ccEnhData1);
    m_idcEditor = new RecordEditor(this, m_idcForm, ccEnhData1->lbIDC, ccEnhData1->bbIDCostSave,
                                   ccEnhData1->bbIDCostDel, QStringLiteral("Indirect Cost"), ccEnhData1->idcBox);
    m_editor->AddDependent(m_idcEditor);
    // "New" starts a cost row; "Save" always stores the row chosen.
    m_idcEditor->SetNewButton(ccEnhData1->bbIDCostAdd);
    m_idcForm->refillCosts = [this] {
        // A cost typed and not saved stays on show: read again, it was gone
        // unasked.
        if (m_idcEditor->HoldsEdits())
            return;
        m_idcEditor->PopLB();
        CostsChanged();
    };
    SetMenuEditor(m_editor);
    WireEvents();
}

EnhancementsContainerControl::~EnhancementsContainerControl()
{
    // The refresh holds this page: a delete after it is gone must not call it.
    if (Opened())
        GlobalModule::SetDeleteRefresh(QStringLiteral("t_enhancement"), {});
    delete m_idcForm;
}

void EnhancementsContainerControl::CreateControls()
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    m_anchors = new platform::Anchors(this, kDesignSize);

    // The choice is shared with the other pages; this page lists every
    // project whatever the vehicle, and reads the list again only after
    // projects went with a vehicle.
    const VehicleFilter::Header header = MakeVehicleFilter(
        *m_anchors, QStringLiteral("Enhancements"), QStringLiteral("Label4"), QColor(0x00, 0x01, 0xE1),
        [this] { VehiclePopup_Change(); }, [this] {
            if (!m_editor->RecordsGonePending())
                return;
            // Once the edits it waited for have ended, the project the user
            // went on to stays on show when still listed.
            refill(KeyKeptByWaitedRefresh(*m_editor));
            // A project that went with its vehicle and is still on show (the
            // next one could not be read) is let go: a save stored it again,
            // under the vehicle deleted.
            m_editor->LetGoOfGoneRecord();
        });
    HeaderRectangle = header.rectangle;
    Label4 = header.title;
    VehicleFilterLabel = header.filterLabel;

    LBEnhList = new platform::ListBox(this);
    LBEnhList->setObjectName(QStringLiteral("LBEnhList"));
    LBEnhList->setAccessibleName(QStringLiteral("Enhancements"));
    LBEnhList->SetColumnCount(2);
    LBEnhList->SetHasHeading(true);
    LBEnhList->SetHeading(0, QStringLiteral("ID"));
    LBEnhList->SetHeading(1, QStringLiteral("Enhancement"));
    // The ID column holds five figures whole, the titles the rest: at 15 %
    // of the list a three-figure id was cut, and projects titled alike
    // could not be told apart.
    const int idWidth = LBEnhList->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 16;
    LBEnhList->SetColumnWidths(QString::number(idWidth) + QStringLiteral(",*"));
    LBEnhList->SetSortedColumn(1);
    LBEnhList->SetDefaultRowHeight(25);
    LBEnhList->SetVerticalGridLines(true);
    LBEnhList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBEnhList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    LBEnhList->header()->setSectionsMovable(false);
    LBEnhList->header()->setSectionResizeMode(QHeaderView::Fixed);
    GlobalModule::StripeEvenRows(LBEnhList);
    LBEnhList->SetPaintsEmptyRows(true);
    m_anchors->Place(LBEnhList, 0, 61, 200, 587, LockLeft | LockTop | LockBottom);

    pbVehPrt = new QPushButton(QStringLiteral("Print"), this);
    pbVehPrt->setObjectName(QStringLiteral("pbVehPrt"));
    pbVehPrt->setAutoDefault(false);
    m_anchors->Place(pbVehPrt, 119, 660, 80, 20, LockLeft | LockBottom);

    TPEnhancement = new QTabWidget(this);
    TPEnhancement->setObjectName(QStringLiteral("TPEnhancement"));
    m_anchors->Place(TPEnhancement, 211, 61, 869, 619, LockLeft | LockTop | LockRight | LockBottom);
    ccEnhData1 = new ccEnhData;
    ccEnhaSum1 = new ccEnhaSum;
    ccEnhImages1 = new QWidget;
    ccEnhImages1->setObjectName(QStringLiteral("ccEnhImages1"));
    Gallery = new PictureGallery(*this, ccEnhImages1);
    // The form's Save and the gallery's OK are never on show together
    // (they sit on different tabs): Return presses whichever is.
    Gallery->SetOkAnswersReturnOnPage(true);
    auto* detailsTab = new QWidget;
    detailsTab->setObjectName(QStringLiteral("detailsTab"));
    ccEnhData1->setParent(detailsTab);
    auto* summaryTab = new QWidget;
    summaryTab->setObjectName(QStringLiteral("summaryTab"));
    ccEnhaSum1->setParent(summaryTab);
    TPEnhancement->addTab(detailsTab, QStringLiteral("Details"));
    TPEnhancement->addTab(summaryTab, QStringLiteral("Summary"));
    auto* imagesTab = platform::panelScroll();
    imagesTab->setObjectName(QStringLiteral("imagesTab"));
    imagesTab->setWidget(ccEnhImages1);
    // The tab's own face shows through, as on the other tabs.
    imagesTab->viewport()->setAutoFillBackground(false);
    ccEnhImages1->setAutoFillBackground(false);
    TPEnhancement->addTab(imagesTab, QStringLiteral("Images"));
    // The forms stand at their frames on the page, wherever the style puts
    // the tab page.
    for (const auto& [tab, form, frame] : {std::tuple<QWidget*, QWidget*, QRect>{detailsTab, ccEnhData1, kDetailsFrame},
                                           {summaryTab, ccEnhaSum1, kSummaryFrame}})
        (new platform::Anchors(tab, this, kDesignSize))
            ->Place(form, frame, LockLeft | LockTop | LockRight | LockBottom);
    // The gallery scrolls with its tab; a short window keeps the picture's
    // note in sight, the tab then scrolling to it.
    auto* images = new platform::Anchors(ccEnhImages1, this, kDesignSize);
    images->KeepOuterHeightAtLeast(kDesignSize.height());
    images->Place(Gallery, kImagesFrame, LockLeft | LockTop | LockRight | LockBottom);

    ccEnhData* d = ccEnhData1;
    GlobalModule::setTabChain({LBEnhList, pbVehPrt, d->tfProjTitle, d->pumVeh, d->tfStartDate, d->tfEndDate,
                               d->ftcdesc, d->BtnDel, d->BtnSave, d->bbIDCostAdd, d->bbIDCostDel, d->bbIDCostSave,
                               d->lbIDC, d->pumService, d->bbServAdd, d->bbServDel, d->lbServ, d->pumPart,
                               d->bbPartAdd, d->bbPartDel, d->lbPart});
}

void EnhancementsContainerControl::WireEvents()
{
    ccEnhData* d = ccEnhData1;
    m_editor->WatchFields({d->tfProjTitle, d->tfStartDate, d->tfEndDate, d->ftcdesc, d->pumVeh});
    // Leaving the calendar marks an edit even when the day stays; a date is
    // emptied by deleting its text, not by a right-click.
    for (QLineEdit* f : {d->tfStartDate, d->tfEndDate})
        GlobalModule::MakeDateField(f, GlobalModule::DateClear::Never, [this] { m_editor->MarkChanged(); });

    // The indirect costs: typing into a row makes it the one being edited.
    connect(d->lbIDC, &platform::ListBox::cellTextChange, this, [this](int row, int) {
        m_idcForm->CellEdited(row);
        m_idcEditor->MarkChanged();
    });
    connect(d->lbIDC, &platform::ListBox::cellAction, this, [this](int row, int) {
        m_idcForm->CellEdited(row);
        m_idcEditor->MarkChanged();
    });
    connect(d, &ccEnhData::costsChanged, this, &EnhancementsContainerControl::CostsChanged);

    connect(pbVehPrt, &QPushButton::clicked, this,
            [this] { GlobalModule::HandleLBPrint(LBEnhList, QStringLiteral("Enhancements List"), true); });
    connect(TPEnhancement, &QTabWidget::currentChanged, this, &EnhancementsContainerControl::TPEnhancement_Change);
    connect(m_editor, &RecordEditor::StateChanged, this, &EnhancementsContainerControl::SetButtons);
    // A project chosen, or none: the links, costs and pictures follow.
    connect(LBEnhList, &platform::ListBox::change, this, &EnhancementsContainerControl::SetButtons);
}

// ---- the page frame

void EnhancementsContainerControl::Event_Open()
{
    HelpTagSet();
    const int tab = int(GlobalModule::PrefTPEnhWin);
    if (tab >= 0 && tab < TPEnhancement->count())
        TPEnhancement->setCurrentIndex(tab);
    RefreshFilterPopups();
    // A vehicle's delete takes its projects: the list follows.
    GlobalModule::SetDeleteRefresh(QStringLiteral("t_enhancement"), [this] { projectsGone(); });
    SetButtons();
}

void EnhancementsContainerControl::showEvent(QShowEvent* event)
{
    // Services, components and vehicles come and go on other pages: the
    // pick menus are read again whenever the page comes on show.
    if (Opened())
        EnsureMenus();
    // So do their costs, which the project's lists and the summary add up.
    if (Opened() && std::exchange(m_costsStale, false)) {
        if (m_form.ShownProject() > 0)
            CostsChanged();
        else
            ccEnhaSum1->MarkStale();
    }
    PageContainer::showEvent(event);
}

void EnhancementsContainerControl::hideEvent(QHideEvent* event)
{
    m_menusStale = true;
    m_costsStale = true;
    PageContainer::hideEvent(event);
}

void EnhancementsContainerControl::EnsureMenus()
{
    if (!m_menusStale)
        return;
    m_menusStale = false;
    PopMenuVehicle();
}

void EnhancementsContainerControl::PopMenuVehicle()
{
    m_menusStale = false;
    ccEnhData1->PopMenu();
}

void EnhancementsContainerControl::VehiclePopup_Change()
{
    FollowVehicleChoice();
}

void EnhancementsContainerControl::TPEnhancement_Change(int index)
{
    if (!GlobalModule::gStartDone || index == GlobalModule::PrefTPEnhWin || BringingRecordForward())
        return;
    GlobalModule::PrefTPEnhWin = index;
    GlobalModule::PrefTableSave();
}

void EnhancementsContainerControl::refill(const QString& key)
{
    ccEnhaSum1->MarkStale();
    // Filled as at the page's opening: the first project on show, unless
    // that project is asked for.
    if (m_editor->Started())
        m_editor->PopLB(key);
}

void EnhancementsContainerControl::projectsGone()
{
    ccEnhaSum1->MarkStale();
    // Before its start the page has read nothing: its start reads them all.
    if (!m_editor->Started())
        return;
    // A project being edited is not dropped for it: the list is read again
    // once the edits end.
    m_editor->RecordsGoneElsewhere();
    RefreshWhenFree();
}

bool EnhancementsContainerControl::EnhancementdeleteVehicle(const QString& vehicle)
{
    const bool deleted = GlobalModule::DeleteVehicleRecords(QStringLiteral("t_enhancement"), vehicle);
    projectsGone();
    return deleted;
}

void EnhancementsContainerControl::CostsChanged()
{
    ccEnhData1->FillCostLists(m_form.ShownProject());
    ccEnhaSum1->MarkStale();
}

void EnhancementsContainerControl::SetButtons()
{
    ccEnhData1->SetButtons(LBEnhList->ListIndex() >= 0 && PictureOwnerSaved(), Gallery->bbImageAdd);
}

qint64 EnhancementsContainerControl::PictureOwnerID() const
{
    return m_form.ShownProject();
}

bool EnhancementsContainerControl::PictureOwnerSaved() const
{
    return m_form.ShownProject() > 0 && !m_editor->NewFlag();
}

bool EnhancementsContainerControl::PictureOwnerStillStored()
{
    return EnhancementRecords::ProjectStillStored(m_form.ShownProject(),
                                                  QStringLiteral("ccEnhImages.AddPicRecord"));
}

// ---- pictures

void EnhancementsContainerControl::ImageUpdatePicRecord(const QString& name, const QString& idText,
                                                        const QByteArray& data)
{
    EnhancementRecords::RewritePicture(m_form.ShownProject(), qint64(std::trunc(platform::Val(idText))), name,
                                       data);
}

void EnhancementsContainerControl::ShowPicIW(const QImage& picture, WinPict::ImageWell* well)
{
    PictureGallery::ShowInWell(picture, well);
}

// ---- tooltips

void EnhancementsContainerControl::HelpTagSet()
{
    const bool on = GlobalModule::PrefToolTip;
    const ccEnhData* d = ccEnhData1;
    HelpTags::Apply(
        {
            {LBEnhList, QStringLiteral("\nList of Enhancements records.")},
            {d->bbIDCostAdd, QStringLiteral("Used to start entering Indirect Cost into row.")},
            {d->bbIDCostSave, QStringLiteral("Used to Save Indirect Cost of row just entered.")},
            {d->bbIDCostDel, QStringLiteral("Used to Remove data and record of selected Indirected cost.")},
            {d->bbPartAdd, QStringLiteral("Used to Add Component select in menu above.")},
            {d->bbPartDel, QStringLiteral("Used to delect selected Component for Enhancements record.")},
            {d->bbServAdd, QStringLiteral("Used to Add Service select in menu above.")},
            {d->bbServDel, QStringLiteral("Used to delete selected Service for Enhancements record.")},
            {d->BtnDel, QStringLiteral("Used to delete current select Enhancements record.")},
            {d->BtnSave, QStringLiteral("Used to save Enhancements record.")},
            {d->ftcdesc, QStringLiteral("Enter Description of project.")},
            {d->lbIDC, QStringLiteral("List of Indirect cost for this project.")},
            {d->lbPart, QStringLiteral("List of Component records for this project.")},
            {d->lbServ, QStringLiteral("List of Service records for this project.")},
            {d->pumPart, QStringLiteral("Menu to select Component to add,")},
            {d->pumService, QStringLiteral("Menu to select Service to add,")},
            {d->pumVeh, QStringLiteral("Menu to select which Vehicles to show.")},
            {d->tfEndDate, QStringLiteral("Used to enter ending project date.")},
            {d->tfStartDate, QStringLiteral("Used to enter starting project date.")},
            {d->tfProjTitle, QStringLiteral("Title of Project.")},
            {ccEnhaSum1->LBEnhSum, QStringLiteral("List of Enhacements.")},
        },
        on);
    Gallery->HelpTagSet(on);
    VehiclePopup()->setToolTip(QStringLiteral("Select a vehicle to add or edit information."));
}
