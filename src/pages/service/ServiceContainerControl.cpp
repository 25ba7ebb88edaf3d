/*
 * Builds and runs the Service page: a filtered list of services, four tabs showing the chosen one,
 * and buttons to add, copy and delete. A RecordEditor drives the list and the save and delete
 * buttons, while this class carries values between the widgets and a ServiceFields, in through
 * ShowFields and out through FormFields. Beside many shown values it keeps the text as stored, so
 * a field left alone can be saved unaltered. The controls must exist before the editor and the
 * wiring, which both use them. UpdatingUIGuard marks refills by code, which CboServPart_Change
 * then does not take for the user's choice.
 */
#include "pages/service/ServiceContainerControl.h"

#include "pages/service/ServiceListOrder.h"

#include "data/Data.h"
#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/PrefStore.h"
#include "data/modWMRDB.h"
#include "pages/FilterBar.h"
#include "pages/HeaderBand.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "pages/VehicleFilter.h"
#include "pages/service/SOFindWin.h"
#include "pages/service/ServiceListOrder.h"
#include "pages/service/winCal.h"
#include "pages/service/winSDAudit.h"
#include "data/VehicleRecords.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/XDate.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/FreeArea.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PanelScroll.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "data/records/t_service.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"
#include "shared/DateField.h"
#include "shared/EmbeddedPictures.h"
#include "shared/HelpTags.h"
#include "shared/RowStripes.h"
#include "shared/ScannedDocumentField.h"
#include "shared/modSort.h"
#include "shared/StyledText.h"
#include "shared/WindowFonts.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The page size that the frames below are measured in. Anchors places a control by its frame at
// this size and moves or stretches it from there by its locks.
const QSize kDesignSize(1100, 752);
// The tab panel at the design size. The gallery is laid over the same frame, and eventFilter works
// out the least size of a tab's contents from it, so a change here moves all three.
const QRect kTabsFrame(16, 378, 1064, 322);
// The tabs never shrink below their bar and a few rows of fields.
const int kMinTabsHeight = 120;
const QString kAll = QStringLiteral("All");

// A tab's controls stand at their frames on the page, wherever the style
// puts the tab page. The panel keeps its height and follows the page's
// bottom edge, and so does every control in it; across, each keeps to the
// edges it is locked to.
platform::Locks inTab(platform::Locks locks)
{
    // The caller's top and bottom locks are dropped and a bottom lock is put in: LockLeft |
    // LockTop comes out as LockLeft | LockBottom.
    return (locks & (platform::LockLeft | platform::LockRight)) | platform::LockBottom;
}

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The search field's background: a white rounded field with the magnifier
// picture, in either appearance.
class SearchBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        g.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(6, 2, width() - 4, height() - 4), 6, 6);
        g.fillPath(shape, Qt::white);
        if (const EmbeddedPictures::Picture magnifier = EmbeddedPictures::searchpic())
            g.drawImage(QRectF(4, 2, 22, 22), *magnifier);
    }
};

} // namespace

ServiceContainerControl::ServiceContainerControl(QWidget* parent) : PageContainer(QStringLiteral("Service"), parent)
{
    setObjectName(QStringLiteral("ServiceContainer"));
    resize(kDesignSize);
    CreateControls();
    // The editor is given the list and the two buttons to drive. HoldsPendingEdits() later reads
    // the editing state back from the caption of btnServSave.
    m_editor = new RecordEditor(this, &m_form, ServiceListbox, btnServSave, CancelButton, QStringLiteral("Service"));
    // Ten years of services take a while to list: the list is filled when
    // the page is first shown, not while the program starts.
    m_editor->SetStartWhen(RecordEditor::StartWhen::FirstShown);
    WireEvents();
}

ServiceContainerControl::~ServiceContainerControl()
{
    // Event_Open registers a callback that holds this page's pointer. An empty one takes its place
    // here, or a later delete of services would call into a destroyed page. A page that was not
    // opened has registered none.
    if (Opened())
        GlobalModule::SetDeleteRefresh(QStringLiteral("t_service"), {});
}

// ---- the form

namespace {

// Makes a caption and places it at its frame, enlarged where the text needs more room: the tabs
// pass 60 by 12 for nearly any wording and leave the true width to sizeHint(). The font must
// therefore be set before the hint is read. The labels share the object name Label1, and the
// "index" property tells them apart.
QLabel* captionOn(QWidget* parent, platform::Anchors& anchors, const QString& text, int index, QRect frame,
                  QWidget* buddy, platform::Locks locks, bool bold = true)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Label1"));
    label->setProperty("index", index);
    QFont f = label->font();
    f.setBold(bold);
    f.setPixelSize(10);
    label->setFont(f);
    if (buddy)
        label->setBuddy(buddy);
    anchors.Place(label, frame.left(), frame.top(), std::max(frame.width(), label->sizeHint().width()),
                  std::max(frame.height(), label->sizeHint().height()), locks);
    return label;
}

// Text is centred to begin with; the cost and PM fields set their own alignment after this
// returns. The accessible name is given here because the captions are separate labels.
QLineEdit* fieldOn(QWidget* parent, platform::Anchors& anchors, const char* name, const QString& accessible,
                   QRect frame, platform::Locks locks)
{
    auto* field = platform::NoLengthLimit(new QLineEdit(parent));
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(accessible);
    field->setAlignment(Qt::AlignCenter);
    anchors.Place(field, frame.left(), frame.top(), frame.width(), frame.height(), locks);
    return field;
}

// Row 0 is "No" and is chosen from the start. ShowFields relies on that order when it lets an
// empty stored value choose the first row, so that empty shows as "No".
platform::PopupMenu* yesNo(QWidget* parent, const char* name, const QString& accessible)
{
    auto* popup = new platform::PopupMenu(parent);
    GlobalModule::SetPixelSize(popup, 12);
    popup->setObjectName(QString::fromLatin1(name));
    popup->setAccessibleName(accessible);
    popup->AddRow(QStringLiteral("No"));
    popup->AddRow(QStringLiteral("Yes"));
    popup->SetListIndex(0);
    return popup;
}

} // namespace

void ServiceContainerControl::CreateControls()
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    m_anchors = new platform::Anchors(this, kDesignSize);

    const HeaderBand band =
        PlaceHeaderBand(this, *m_anchors, 1100, QColor(0x4C, 0xD1, 0x37), QStringLiteral("Service"), QStringLiteral("Label4"));
    HeaderRectangle = band.band;
    Label4 = band.title;

    auto* vehiclePopup = new platform::PopupMenu(this);
    // A vehicle choice does not refill the list (see VehiclePopup_Change);
    // a vehicle deleted with its services does, by the page's refresh rule.
    AdoptVehicleFilter(vehiclePopup, [this] { VehiclePopup_Change(); }, [this] {
        // The editor is created only after the controls, so this lambda reads m_editor when it is
        // called, not when it is made. Before the first fill there is nothing to refresh: the list
        // will read the services as they then are.
        if (!m_editor->Started())
            return;
        // Once the edits it waited for have ended, the service the user went
        // on to stays on show when still listed; otherwise the first row.
        const QString kept = KeyKeptByWaitedRefresh(*m_editor);
        if (!kept.isEmpty())
            m_editor->PopLB(kept);
        else
            ServicePopLB();
        // A service that went with its vehicle and is still on show (the
        // next one could not be read) is let go: its edits were saved to
        // nothing.
        m_editor->LetGoOfGoneRecord();
    });
    vehiclePopup->setObjectName(QStringLiteral("VehiclePopup"));
    vehiclePopup->setAccessibleName(QStringLiteral("Vehicle"));
    vehiclePopup->setToolTip(QStringLiteral("Select a vehicle to add or edit information."));
    m_anchors->Place(vehiclePopup, 905, 20, 175, 20, LockTop | LockRight);
    VehicleFilterLabel = new QLabel(QStringLiteral("Vehicle:"), this);
    VehicleFilterLabel->setObjectName(QStringLiteral("VehicleFilterLabel"));
    VehicleFilterLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    VehicleFilterLabel->setStyleSheet(QStringLiteral("color: #FFFEFE;"));
    VehicleFilterLabel->setBuddy(vehiclePopup);
    m_anchors->Place(VehicleFilterLabel, 842, 21, 59, 20, LockTop | LockRight);
    VehicleFilterLabel->raise();
    vehiclePopup->raise();

    // The filter bar.
    PU_serv_status = new platform::PopupMenu(this);
    PU_serv_status->setObjectName(QStringLiteral("PU_serv_status"));
    GlobalModule::SetPixelSize(PU_serv_status, 12);
    PU_serv_status->setToolTip(QStringLiteral("Popup Menu to select Status to show."));
    m_anchors->Place(PU_serv_status, 16, 111, 103, 20, LockLeft | LockTop);
    captionOn(this, *m_anchors, QStringLiteral("Status"), 0, QRect(16, 97, 60, 12), PU_serv_status,
              LockLeft | LockTop);
    PU_serv_vendor = new platform::PopupMenu(this);
    PU_serv_vendor->setObjectName(QStringLiteral("PU_serv_vendor"));
    GlobalModule::SetPixelSize(PU_serv_vendor, 12);
    PU_serv_vendor->setToolTip(QStringLiteral("Popup Menu to select Vendor to show."));
    m_anchors->Place(PU_serv_vendor, 131, 111, 100, 20, LockLeft | LockTop);
    captionOn(this, *m_anchors, QStringLiteral("Facility"), 31, QRect(131, 97, 60, 12), PU_serv_vendor,
              LockLeft | LockTop);
    SearchCanvas = new SearchBackground(this);
    SearchCanvas->setObjectName(QStringLiteral("SearchCanvas"));
    SearchCanvas->setFocusPolicy(Qt::NoFocus);
    m_anchors->Place(SearchCanvas, 908, 103, 172, 28, LockTop | LockRight);
    // A child of the canvas, so its frame further down counts from the canvas's corner and not the
    // page's: 38 plus 134 reaches the canvas's full width of 172.
    tfSearch = platform::NoLengthLimit(new QLineEdit(SearchCanvas));
    tfSearch->setObjectName(QStringLiteral("tfSearch"));
    tfSearch->setAccessibleName(QStringLiteral("Search"));
    tfSearch->setPlaceholderText(QStringLiteral("Search"));
    tfSearch->setFrame(false);
    tfSearch->setStyleSheet(QStringLiteral("background: transparent;"));
    // Its text stands on the white the canvas paints.
    GlobalModule::WhiteField(tfSearch);
    GlobalModule::SetPixelSize(tfSearch, 14);
    // Right of the magnifier the background paints.
    tfSearch->setGeometry(38, 4, 134, 21);

    // The list.
    ServiceListbox = new platform::ListBox(this);
    ServiceListbox->setObjectName(QStringLiteral("ServiceListbox"));
    ServiceListbox->setAccessibleName(QStringLiteral("Services"));
    ServiceListbox->setToolTip(QStringLiteral("Select Row to show detail below."));
    // Six columns get headings below. The other four have no width, so what they hold can be read
    // by the code but is not seen.
    ServiceListbox->SetColumnCount(10);
    ServiceListbox->SetHasHeading(true);
    const char* headings[] = {"Vehicle", "Component", "Date", "Facility", "Status", "Cost"};
    for (int c = 0; c < 6; ++c)
        ServiceListbox->SetHeading(c, QString::fromLatin1(headings[c]));
    ServiceListbox->SetColumnWidths(QStringLiteral("0*,*,0*,*,0*,0*,0,0,0,0,0"));
    ServiceListbox->SetColumnAlignment(ColVehicle, platform::ListBox::Alignment::Right);
    ServiceListbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ServiceListbox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ServiceListbox->header()->setSectionsMovable(false);
    ServiceListbox->header()->setSectionResizeMode(QHeaderView::Fixed);
    GlobalModule::StripeEvenRows(ServiceListbox);
    m_anchors->Place(ServiceListbox, 16, 145, 1064, 221, LockLeft | LockTop | LockRight | LockBottom);

    // The tabs.
    TPserv = new QTabWidget(this);
    TPserv->setObjectName(QStringLiteral("TPserv"));
    m_anchors->Place(TPserv, kTabsFrame, LockLeft | LockRight | LockBottom);
    // The order counts beyond this function. The index of the open tab is stored as a preference
    // and set again by Event_Open, StartPMService retitles tab 2, and the four Create calls below
    // fill the pages by the same numbers.
    const char* tabs[] = {"Service Info", "Reoccurrence", "PM Info", "Images"};
    QWidget* pages[4];
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget;
        // A short window gives the list its rows; the tab then scrolls (its
        // least size follows the panel's, see eventFilter).
        auto* scroll = platform::panelScroll();
        scroll->setWidget(pages[i]);
        scroll->installEventFilter(this);
        TPserv->addTab(scroll, QString::fromLatin1(tabs[i]));
    }
    CreateServiceInfoTab(pages[0]);
    CreateReoccurrenceTab(pages[1]);
    CreatePMInfoTab(pages[2]);
    CreateImagesTab(pages[3]);

    // The bottom bar.
    GrandTotalLabel = new QLabel(QStringLiteral("Service Cost Grand Total"), this);
    GrandTotalLabel->setObjectName(QStringLiteral("GrandTotalLabel"));
    GlobalModule::SetPixelSize(GrandTotalLabel, 10);
    m_anchors->Place(GrandTotalLabel, 16, 706, 133, 14, LockLeft | LockBottom);
    FldCostGT = new QLabel(QStringLiteral("Service Cost Grand Total"), this);
    FldCostGT->setObjectName(QStringLiteral("FldCostGT"));
    QFont gt = FldCostGT->font();
    gt.setBold(true);
    gt.setItalic(true);
    gt.setPixelSize(16);
    FldCostGT->setFont(gt);
    m_anchors->Place(FldCostGT, 16, 722, 206, 22, LockLeft | LockBottom);
    GrandTotalLabel->setBuddy(FldCostGT);
    CloneButton = new QPushButton(QStringLiteral("Clone Record"), this);
    CloneButton->setObjectName(QStringLiteral("CloneButton"));
    m_anchors->Place(CloneButton, 791, 718, 105, 20, LockLeft | LockBottom);
    CancelButton = new QPushButton(QStringLiteral("Delete"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_anchors->Place(CancelButton, 908, 718, 80, 20, LockRight | LockBottom);
    btnServSave = new QPushButton(QStringLiteral("New"), this);
    btnServSave->setObjectName(QStringLiteral("btnServSave"));
    m_anchors->Place(btnServSave, 1000, 718, 80, 20, LockRight | LockBottom);
    // pbCal belongs to the first tab and exists once CreateServiceInfoTab has run, so this loop
    // has to stay behind the tabs.
    for (QPushButton* b : {CloneButton, CancelButton, btnServSave, pbCal})
        b->setAutoDefault(false);

    // The PM marker: its visibility is what is stored; the user never sees it.
    labServPMflag = new QLabel(this);
    labServPMflag->setObjectName(QStringLiteral("labServPMflag"));
    // At x -172 and 100 wide it ends 72 to the left of the page, so making it visible puts nothing
    // in view.
    labServPMflag->setGeometry(-172, 504, 100, 12);

    GlobalModule::setTabChain({VehiclePopup(), PU_serv_status, PU_serv_vendor, tfSearch, ServiceListbox, TPserv,
                               CloneButton, CancelButton, btnServSave});
}

void ServiceContainerControl::CreateServiceInfoTab(QWidget* tab)
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    // The controls are children of the tab, but their frames are given in the page's coordinates;
    // the anchors need both widgets to convert one into the other.
    auto* anchors = new platform::Anchors(tab, this, kDesignSize);
    auto at = [&](QWidget* w, int x, int y, int width, int height, platform::Locks locks) {
        anchors->Place(w, x, y, width, height, inTab(locks));
    };
    auto cap = [&](const QString& text, int index, int x, int y, QWidget* buddy, platform::Locks locks) {
        return captionOn(tab, *anchors, text, index, QRect(x, y, 60, 12), buddy, inTab(locks));
    };
    auto field = [&](const char* name, const QString& accessible, int x, int y, int width, platform::Locks locks) {
        return fieldOn(tab, *anchors, name, accessible, QRect(x, y, width, 22), inTab(locks));
    };
    const platform::Locks lb = LockLeft | LockBottom;
    const platform::Locks rb = LockRight | LockBottom;
    // Inside a tab this comes to the same as lb, since inTab turns a top lock into a bottom one.
    const platform::Locks lt = LockLeft | LockTop;

    StatusPopup = new platform::PopupMenu(tab);
    StatusPopup->setObjectName(QStringLiteral("StatusPopup"));
    at(StatusPopup, 36, 418, 100, 22, lb);
    cap(QStringLiteral("Status"), 12, 36, 405, StatusPopup, lb);
    pbCal = new QPushButton(QStringLiteral("Worksheet"), tab);
    pbCal->setObjectName(QStringLiteral("pbCal"));
    GlobalModule::SetPixelSize(pbCal, 10);
    at(pbCal, 961, 414, 99, 20, rb);

    CboServPart = new platform::ComboBox(tab);
    CboServPart->setObjectName(QStringLiteral("CboServPart"));
    at(CboServPart, 36, 458, 400, 22, lb);
    cap(QStringLiteral("Component"), 30, 36, 445, CboServPart, lb);
    WarrantyPopup = yesNo(tab, "WarrantyPopup", QStringLiteral("Warranted"));
    at(WarrantyPopup, 452, 458, 80, 20, lb);
    cap(QStringLiteral("Warranted"), 35, 452, 445, WarrantyPopup, lb);
    SchedulePopup = new platform::PopupMenu(tab);
    SchedulePopup->setObjectName(QStringLiteral("SchedulePopup"));
    GlobalModule::SetPixelSize(SchedulePopup, 12);
    at(SchedulePopup, 544, 458, 110, 22, lb);
    cap(QStringLiteral("Type Schedule"), 18, 544, 445, SchedulePopup, lb);
    PreventiveMaintenanceCheckBox = new QCheckBox(QStringLiteral("Preventive Maintenance"), tab);
    PreventiveMaintenanceCheckBox->setObjectName(QStringLiteral("PreventiveMaintenanceCheckBox"));
    at(PreventiveMaintenanceCheckBox, 686, 459, 233, 20, lt);

    ProblemArea = new QTextEdit(tab);
    ProblemArea->setObjectName(QStringLiteral("ProblemArea"));
    // Styled text may be pasted here; the service stores its characters.
    ProblemArea->setAcceptRichText(true);
    // Without this a QTextEdit takes Tab as a character and the keyboard could not leave the field
    // by it.
    ProblemArea->setTabChangesFocus(true);
    at(ProblemArea, 36, 500, 400, 67, lt);
    cap(QStringLiteral("Problem"), 32, 36, 487, ProblemArea, lt);
    ProblemDateField = field("ProblemDateField", QStringLiteral("Problem Date"), 452, 500, 109, lb);
    ProblemDateField->setPlaceholderText(QStringLiteral("mm/dd/yyyy"));
    cap(QStringLiteral("Problem Date"), 38, 452, 487, ProblemDateField, lb);
    OdometerField = field("OdometerField", QStringLiteral("Odometer at Date"), 452, 545, 109, lb);
    OdometerField->setToolTip(QStringLiteral("Odometer at date of problem"));
    cap(QStringLiteral("Odometer at Date"), 37, 452, 532, OdometerField, lb);

    // The cost column.
    struct Cost {
        // The address of the member to fill, so that one loop can make a field and store it where
        // the rest of the class looks for it.
        QLineEdit** field;
        const char* name;
        const char* caption;
        int index;
    } costs[] = {{&FldServCost_labor, "FldServCost_labor", "Labor", 11},
                 {&FldServCost_Parts, "FldServCost_Parts", "Parts", 9},
                 {&FldServCost_shop, "FldServCost_shop", "Shop Sup.", 8},
                 {&FldServCost_disc, "FldServCost_disc", "Discount", 6},
                 {&FldServCost_tax, "FldServCost_tax", "Tax", 7}};
    // The rows step by 25: labor at 440, parts 465, shop 490, discount 515, tax 540. The loop
    // leaves y at 565, where the total and its button go, so a further cost would push the total
    // down by itself.
    int y = 440;
    for (const Cost& c : costs) {
        QLineEdit* f = field(c.name, QString::fromLatin1(c.caption), 960, y, 100, rb);
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f->setPlaceholderText(QStringLiteral("$0.00"));
        QLabel* l = captionOn(tab, *anchors, QString::fromLatin1(c.caption), c.index, QRect(890, y + 4, 66, 14), f,
                              inTab(rb), false);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *c.field = f;
        y += 25;
    }
    bbTotal = new QToolButton(tab);
    bbTotal->setObjectName(QStringLiteral("bbTotal"));
    bbTotal->setText(QStringLiteral("Total "));
    // A click on the button leaves the cursor in the cost field being typed in.
    bbTotal->setFocusPolicy(Qt::NoFocus);
    GlobalModule::SetPixelSize(bbTotal, 10, true);
    at(bbTotal, 896, y, 60, 22, rb);
    FldServCost_Total = field("FldServCost_Total", QStringLiteral("Total"), 960, y, 100, rb);
    FldServCost_Total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FldServCost_Total->setPlaceholderText(QStringLiteral("$0.00"));
    QFont bold = FldServCost_Total->font();
    bold.setBold(true);
    FldServCost_Total->setFont(bold);
    // Closed to typing only. setText still works on a disabled field and still sends textChanged,
    // which WireEvents counts as an edit.
    FldServCost_Total->setEnabled(false);

    auto* separator = new QFrame(tab);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    at(separator, 36, 592, 1024, 6, rb);

    SolutionArea = new QTextEdit(tab);
    SolutionArea->setObjectName(QStringLiteral("SolutionArea"));
    // Styled text may be pasted here; the service stores its characters.
    SolutionArea->setAcceptRichText(true);
    SolutionArea->setTabChangesFocus(true);
    at(SolutionArea, 36, 614, 400, 67, lt);
    cap(QStringLiteral("Solution"), 34, 36, 601, SolutionArea, lt);
    StartDateField = field("StartDateField", QStringLiteral("Service Start Date"), 452, 614, 109, lb);
    StartDateField->setPlaceholderText(QStringLiteral("mm/dd/yyyy"));
    cap(QStringLiteral("Service Start Date"), 40, 452, 601, StartDateField, lb);
    DateCompletedField = field("DateCompletedField", QStringLiteral("Service End Date"), 569, 614, 109, lb);
    DateCompletedField->setPlaceholderText(QStringLiteral("mm/dd/yyyy"));
    cap(QStringLiteral("Service End Date"), 33, 569, 601, DateCompletedField, lb);
    ServicedByCombo = new platform::ComboBox(tab);
    ServicedByCombo->setObjectName(QStringLiteral("ServicedByCombo"));
    at(ServicedByCombo, 686, 614, 374, 22, lb | LockRight);
    cap(QStringLiteral("Serviced By"), 39, 686, 601, ServicedByCombo, lb);
    FldServOdmeter = field("FldServOdmeter", QStringLiteral("Odometer at Date"), 452, 658, 109, lb);
    cap(QStringLiteral("Odometer at Date"), 2, 452, 645, FldServOdmeter, lb);
    ReferenceDocumentsField = new ScannedDocumentField(tab);
    ReferenceDocumentsField->setObjectName(QStringLiteral("ReferenceDocumentsField"));
    ReferenceDocumentsField->setAccessibleName(QStringLiteral("Reference Documents"));
    at(ReferenceDocumentsField, 569, 658, 109, 22, lb);
    QLabel* refCaption = cap(QStringLiteral("Reference Documents"), 3, 569, 646, ReferenceDocumentsField, lb);
    refCaption->setEnabled(false);

    GlobalModule::setTabChain({pbCal, StatusPopup, FldServCost_labor, CboServPart, WarrantyPopup, SchedulePopup,
                               PreventiveMaintenanceCheckBox, FldServCost_Parts, FldServCost_shop, ProblemArea,
                               ProblemDateField, FldServCost_disc, FldServCost_tax, OdometerField, SolutionArea,
                               StartDateField, DateCompletedField, ServicedByCombo, FldServOdmeter,
                               ReferenceDocumentsField});
}

void ServiceContainerControl::CreateReoccurrenceTab(QWidget* tab)
{
    auto* anchors = new platform::Anchors(tab, this, kDesignSize);
    // Unlocked: they keep their place in the tab.
    const platform::Locks none = inTab(platform::LockLeft);
    ReoccurredPopup = yesNo(tab, "ReoccurredPopup", QStringLiteral("Reoccurred"));
    anchors->Place(ReoccurredPopup, 36, 444, 60, 20, none);
    captionOn(tab, *anchors, QStringLiteral("Reoccurred"), 20, QRect(36, 430, 60, 12), ReoccurredPopup, none);
    ReoccurredDateField = fieldOn(tab, *anchors, "ReoccurredDateField", QStringLiteral("Reoccurred Date"),
                                  QRect(120, 444, 120, 22), none);
    captionOn(tab, *anchors, QStringLiteral("Reoccurred Date"), 19, QRect(120, 430, 60, 12), ReoccurredDateField,
              none);
    cboSerRVen = new platform::ComboBox(tab);
    cboSerRVen->setObjectName(QStringLiteral("cboSerRVen"));
    anchors->Place(cboSerRVen, 254, 444, 686, 22, none);
    captionOn(tab, *anchors, QStringLiteral("Serviced By"), 17, QRect(254, 430, 60, 12), cboSerRVen, none);
    GlobalModule::setTabChain({ReoccurredPopup, ReoccurredDateField, cboSerRVen});
}

void ServiceContainerControl::CreatePMInfoTab(QWidget* tab)
{
    auto* anchors = new platform::Anchors(tab, this, kDesignSize);
    const platform::Locks lt = inTab(platform::LockLeft | platform::LockTop);
    auto pmField = [&](QLineEdit** out, const char* name, const QString& caption, int x, int y, int width) {
        QLineEdit* f = fieldOn(tab, *anchors, name, caption, QRect(x, y, width, 22), lt);
        // Read-only copies of the component's values, left-aligned.
        f->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        f->setEnabled(false);
        *out = f;
    };
    // One caption over one field or two. The left field holds the component's value and the right
    // one, where there is one, the value of the service itself; a null `right` means the service
    // has no counterpart.
    struct Pair {
        const char* caption;
        int index;
        QLineEdit** left;
        const char* leftName;
        QLineEdit** right;
        const char* rightName;
        int x, y, width;
    } pairs[] = {
        {"Component", 13, &ComponentField, "ComponentField", nullptr, nullptr, 36, 434, 291},
        {"PM Req. Odometer(M,K,H)", 28, &FlSvPMI_PMReqOd, "FlSvPMI_PMReqOd", nullptr, nullptr, 360, 434, 90},
        {"PM Req. Months", 27, &FlSvPMI_PMReqMo, "FlSvPMI_PMReqMo", nullptr, nullptr, 584, 434, 105},
        {"Last Maintenance Cost", 16, &FlSvPMI_CostPM, "FlSvPMI_CostPM", nullptr, nullptr, 36, 479, 126},
        {"Odometer Last PM", 29, &FlSvPMI_OdatPM, "FlSvPMI_OdatPM", &FlSvPMI_OdatPM1, "FlSvPMI_OdatPM1", 360, 479, 90},
        {"Date Last PM", 26, &FlSvPMI_PMatDt, "FlSvPMI_PMatDt", &FlSvPMI_PMatDt1, "FlSvPMI_PMatDt1", 584, 479, 105},
        {"PM Required", 23, &FlSvPMI_PMDue, "FlSvPMI_PMDue", &FlSvPMI_PMDue1, "FlSvPMI_PMDue1", 36, 528, 80},
        {"Next PM Due Odometer", 24, &FlSvPMI_PMnxOd, "FlSvPMI_PMnxOd", &FlSvPMI_PMnxOd1, "FlSvPMI_PMnxOd1", 360, 528,
         90},
        {"Next PM Due Date", 25, &FlSvPMI_PMnxdt, "FlSvPMI_PMnxdt", &FlSvPMI_PMnxdt1, "FlSvPMI_PMnxdt1", 584, 528, 105},
    };
    for (const Pair& p : pairs) {
        const QString caption = QString::fromLatin1(p.caption);
        pmField(p.left, p.leftName, caption, p.x, p.y, p.width);
        if (p.right) {
            // The right field's place follows from the left one's: 36 gives 128, 360 gives 460,
            // and the remaining case, 584, gives 701. With widths of 80, 90 and 105 that leaves
            // gaps of 12, 10 and 12. A pair at a new x needs its own case here, or it lands at
            // 701.
            const int rightX = p.x == 36 ? 128 : p.x == 360 ? 460 : 701;
            pmField(p.right, p.rightName, caption + QStringLiteral(" (service)"), rightX, p.y, p.width);
        }
        captionOn(tab, *anchors, caption, p.index, QRect(p.x, p.y - 13, 60, 12), *p.left, lt);
    }
    FlSvPMI_PMinfo = new QTextEdit(tab);
    FlSvPMI_PMinfo->setObjectName(QStringLiteral("FlSvPMI_PMinfo"));
    FlSvPMI_PMinfo->setReadOnly(true);
    FlSvPMI_PMinfo->setEnabled(false);
    anchors->Place(FlSvPMI_PMinfo, 846, 434, 214, 246,
                   inTab(platform::LockTop | platform::LockRight | platform::LockBottom));
    captionOn(tab, *anchors, QStringLiteral("PM Information"), 41, QRect(846, 421, 80, 12), FlSvPMI_PMinfo,
              inTab(platform::LockLeft | platform::LockBottom));
    auto* note = new QLabel(QStringLiteral("Note: The fields on this page are read-only. They can be modified in Components."),
                            tab);
    note->setObjectName(QStringLiteral("Label1"));
    note->setProperty("index", 22);
    note->setEnabled(false);
    anchors->Place(note, 36, 673, 705, 20, inTab(platform::LockLeft | platform::LockBottom));
    laServLBRow = new QLabel(QStringLiteral("row"), tab);
    laServLBRow->setObjectName(QStringLiteral("laServLBRow"));
    laServLBRow->hide();
}

void ServiceContainerControl::CreateImagesTab(QWidget* tab)
{
    auto* anchors = new platform::Anchors(tab, this, kDesignSize);
    // The gallery spans the panel's frame; its controls stand at their
    // frames on the page.
    Gallery = new PictureGallery(*this, tab);
    Gallery->setObjectName(QStringLiteral("ServiceGallery"));
    anchors->Place(Gallery, kTabsFrame, inTab(platform::LockLeft | platform::LockRight));

    // The counters stand in the tab's lower-left corner, under the rename row.
    auto counter = [tab](const char* name, const QString& caption) {
        // "#rec" stands until a number is set. FormFields takes this very text in the id label to
        // mean that there is no id, so the two have to stay alike.
        auto* value = new QLabel(QStringLiteral("#rec"), tab);
        value->setObjectName(QString::fromLatin1(name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* label = new QLabel(caption, tab);
        label->setObjectName(QStringLiteral("Label1"));
        label->setBuddy(value);
        GlobalModule::SetPixelSize(value, 10);
        GlobalModule::SetPixelSize(label, 10);
        value->setAccessibleName(caption);
        return std::pair{value, label};
    };
    auto [id, idCaption] = counter("FldServID", QStringLiteral("Record ID"));
    auto [rec, recCaption] = counter("FldServRec", QStringLiteral("Service Records"));
    FldServID = id;
    FldServRec = rec;
    const platform::Locks lb = inTab(platform::LockLeft | platform::LockBottom);
    // From the tab's left edge, wide enough for six figures: a file of ten
    // years holds ids and counts of five, which a narrower label cuts.
    anchors->Place(FldServID, 18, 666, 44, 12, lb);
    anchors->Place(idCaption, 66, 666, 100, 12, lb);
    anchors->Place(FldServRec, 18, 678, 44, 12, lb);
    anchors->Place(recCaption, 66, 678, 100, 12, lb);
    // The gallery spans the whole panel, so the counters in its corner have to be stacked above
    // it.
    for (QWidget* w : {static_cast<QWidget*>(FldServID), static_cast<QWidget*>(idCaption),
                       static_cast<QWidget*>(FldServRec), static_cast<QWidget*>(recCaption)})
        w->raise();
}

void ServiceContainerControl::WireEvents()
{
    // Shared by the plain fields below. It holds `this` and not the editor, so it uses whatever
    // m_editor points to when a field changes.
    auto changed = [this] { m_editor->MarkChanged(); };
    // The total changes only from code; a new total is an edit all the same.
    for (QLineEdit* f : {ProblemDateField, OdometerField, StartDateField, DateCompletedField, FldServOdmeter,
                         ReoccurredDateField, FldServCost_Total})
        connect(f, &QLineEdit::textChanged, this, changed);
    for (QLineEdit* f : {FldServCost_labor, FldServCost_Parts, FldServCost_shop, FldServCost_disc, FldServCost_tax}) {
        // Qt runs slots in the order they were connected, so the service is marked as changed
        // before the total is worked out. A total that comes out different marks it once more
        // through its own connection, which does no harm.
        connect(f, &QLineEdit::textChanged, this, changed);
        connect(f, &QLineEdit::textChanged, this, &ServiceContainerControl::ShowTotal);
        GlobalModule::FilterNumberKeys(f);
    }
    for (QTextEdit* t : {ProblemArea, SolutionArea})
        connect(t, &QTextEdit::textChanged, this, changed);
    for (platform::PopupMenu* p : {StatusPopup, WarrantyPopup, SchedulePopup, ReoccurredPopup})
        connect(p, &platform::PopupMenu::change, this, changed);
    connect(ServicedByCombo, &platform::ComboBox::textChanged, this, changed);
    connect(cboSerRVen, &platform::ComboBox::textChanged, this, changed);
    // Not tied to `changed` like the other combos: the handler marks the change itself, after it
    // has made sure that the text was not set by code.
    connect(CboServPart, &platform::ComboBox::textChanged, this, &ServiceContainerControl::CboServPart_Change);
    connect(ReferenceDocumentsField, &ScannedDocumentField::Changed, this, changed);
    connect(ReferenceDocumentsField, &ScannedDocumentField::FindRequested, this, &ServiceContainerControl::DoSDFind);
    connect(ReferenceDocumentsField, &ScannedDocumentField::AuditRequested, this,
            &ServiceContainerControl::HandleSOAudit);
    connect(PreventiveMaintenanceCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        // The marker follows the box here, but toggled is sent only when the state turns.
        // ShowFields and CboServPart_Change therefore set the marker themselves as well.
        labServPMflag->setVisible(on);
        m_editor->MarkChanged();
    });
    // The pick lists are brought up to date when the user opens them.
    ServicedByCombo->onMouseDown = [this](int, int) { PopMenuVendor(); return false; };
    cboSerRVen->onMouseDown = [this](int, int) { PopMenuVendor(); return false; };
    CboServPart->onMouseDown = [this](int, int) { PopMenuPart(); return false; };
    // A pick marks the service changed even when the day stays; a right-click
    // empties every date field but the problem date.
    GlobalModule::MakeDateField(ProblemDateField, GlobalModule::DateClear::Never, changed);
    // These three may be emptied by a right-click; the problem date above is given
    // DateClear::Never.
    for (QLineEdit* f : {StartDateField, DateCompletedField, ReoccurredDateField})
        GlobalModule::MakeDateField(f, GlobalModule::DateClear::Allowed, changed);
    tfSearch->installEventFilter(this);

    // Each filter is tied to the global that holds its choice and to a refill of the list.
    // ServicePopLB is used and not the editor's own call, because a choice may come before the
    // list was first filled.
    FilterBar::Connect(PU_serv_status, m_editor, &GlobalModule::ServiceStatus, [this] { ServicePopLB(); });
    FilterBar::Connect(PU_serv_vendor, m_editor, &GlobalModule::ServiceVendor, [this] { ServicePopLB(); });
    connect(TPserv, &QTabWidget::currentChanged, this, &ServiceContainerControl::TPserv_Change);
    connect(CloneButton, &QPushButton::clicked, this, &ServiceContainerControl::CloneButton_Action);
    connect(bbTotal, &QToolButton::clicked, this, &ServiceContainerControl::bbTotal_Action);
    connect(ServiceListbox, &platform::ListBox::doubleClick, this, &ServiceContainerControl::ServiceListbox_DoubleClick);
    ServiceListbox->onCellClick = [this](int row, int, int, int) {
        // Kept apart from the list's own index: the double-click handler goes by the row that was
        // last clicked.
        SelectedRow = row;
        return false;
    };
    ServiceListbox->onSortColumn = [this](int column) {
        // Tested before the flag on purpose. SortMenuCommand raises gSortActive and then calls
        // Sort() for this very column; if the flag were looked at first, that sort would not reach
        // sortByComponentAndDate().
        if (column == ColOrder) {
            sortByComponentAndDate();
            return true;
        }
        // The flag is up while ServSortDate or ServSortCost is already sorting. Without this
        // check, a sort they start on the list could come back here, turn the direction round
        // again and start another.
        if (modSort::gSortActive)
            return false;
        if (column == ColDate) {
            ServSortDate();
            return true;
        }
        if (column == ColCost) {
            ServSortCost();
            return true;
        }
        return false;
    };
    connect(pbCal, &QPushButton::clicked, this, &ServiceContainerControl::pbCal_Action);
}

// Serves two kinds of object: the scroll areas of the tabs, for their size, and the search field,
// for its keys. A tab's page may not shrink below the design frame less what the style uses up. If
// bar and frame take 4 by 30, the page stays at least 1060 by 292, and a smaller panel scrolls.
// The scroll areas are recognised by their parent, the stack inside the tab widget.
bool ServiceContainerControl::eventFilter(QObject* watched, QEvent* event)
{
    // A tab page is at least as large as the panel leaves it at the page's
    // own size, whatever tab bar and frame the style draws: a smaller panel
    // scrolls.
    if (event->type() == QEvent::Resize && TPserv->isVisible()
        && watched->parent() == TPserv->findChild<QStackedWidget*>())
        if (auto* area = qobject_cast<QScrollArea*>(watched))
            area->widget()->setMinimumSize(
                (kTabsFrame.size() - (TPserv->size() - area->size())).expandedTo(QSize(0, 0)));
    // A key pressed in another control reaches the field only with its
    // release: the Tab that moved the focus here.
    if (watched == tfSearch && event->type() == QEvent::FocusIn)
        m_searchKeysDown.clear();
    // Return in the search field searches; it does not press the page's
    // default button (New, or Save with edits).
    if (watched == tfSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        m_searchKeysDown.insert(key);
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;   // kept from the page's default button
    }
    if (watched == tfSearch && event->type() == QEvent::KeyRelease) {
        const auto* release = static_cast<QKeyEvent*>(event);
        if (m_searchKeysDown.contains(release->key())) {
            // A key held down sends pairs of release and press. It stays in the set through the
            // repeats and leaves it with the real release, so each repeat still searches for the
            // text as it then stands.
            if (!release->isAutoRepeat())
                m_searchKeysDown.remove(release->key());
            tfSearch_KeyUp(release->key());
        }
        // The release goes on to the field in either case; only the press of Return is swallowed
        // above.
        return false;
    }
    return PageContainer::eventFilter(watched, event);
}


// ---- the page frame

void ServiceContainerControl::Event_Open()
{
    HelpTagSet();
    // A stored number that fits no tab is passed over and the first tab stays open. TPserv_Change
    // runs for this call too, but finds the index equal to the preference and saves nothing.
    if (GlobalModule::PrefTabPanelServWin >= 0 && GlobalModule::PrefTabPanelServWin < TPserv->count())
        TPserv->setCurrentIndex(int(GlobalModule::PrefTabPanelServWin));
    // The filter takes the stored vehicle before the list is first filled.
    RefreshFilterPopups();
    // The callback keeps `this`, and the destructor takes it out again. The editor hears of the
    // deleted records before the refresh is asked for.
    GlobalModule::SetDeleteRefresh(QStringLiteral("t_service"), [this] {
        m_editor->RecordsGoneElsewhere();
        RefreshWhenFree();
    });
}

void ServiceContainerControl::Event_EnableMenuItems(const std::function<void(const QString&)>& enable)
{
    PageContainer::Event_EnableMenuItems(enable);
    // The names must match those SortMenuCommand compares with, or an enabled item would do
    // nothing.
    for (const char* item : {"SortServiceByDate", "SortServiceByComponentbyDateCompleted", "SortServiceByCost"})
        enable(QString::fromLatin1(item));
}

// True when the item is one of the three sorts and was carried out, false for a name this page
// does not know. Sorting by date or cost turns its direction round at each call; sorting by
// component is given direction 1 each time.
bool ServiceContainerControl::SortMenuCommand(const QString& item)
{
    if (item == QLatin1String("SortServiceByDate")) {
        ServSortDate();
        return true;
    }
    if (item == QLatin1String("SortServiceByCost")) {
        ServSortCost();
        return true;
    }
    if (item == QLatin1String("SortServiceByComponentbyDateCompleted")) {
        // Sort() comes back through onSortColumn, which handles ColOrder whatever the flag says.
        // Column and direction have to be set before it, since sortByComponentAndDate() reads the
        // direction from the list.
        modSort::gSortActive = true;
        ServiceListbox->SetSortedColumn(ColOrder);
        ServiceListbox->SetColumnSortDirection(ColOrder, 1);
        ServiceListbox->Sort();
        modSort::gSortActive = false;
        return true;
    }
    return false;
}

void ServiceContainerControl::HelpTagSet()
{
    if (!GlobalModule::PrefToolTip)
        return;
    const QString nl = QStringLiteral("\n");
    const QString vendorHint =
        QStringLiteral("If the vendor you want is not in the list go to the Vendor panel and create record for vendor.");
    const QString filterHint = nl + nl + QStringLiteral("More than one filter can be used at once.");
    // The two lead-ins tell the paired fields of the PM tab apart: the left one shows the
    // component's value, the right one the service's.
    const QString fromComponent = QStringLiteral("PM Information from Component: ") + nl + nl;
    const QString fromService = QStringLiteral("PM Information from Service: ") + nl + nl;
    HelpTags::Apply(
        {
            {ServiceListbox, QStringLiteral("Data from highlighted row is shown below.") + nl + nl
                                 + QStringLiteral("Double click on row to go to Component panel with Component selected.")},
            {PU_serv_vendor, QStringLiteral("Filter to show only selected Vendor") + filterHint},
            {PU_serv_status, QStringLiteral("Filter to show only selected Status") + filterHint},
            {CloneButton, QStringLiteral("Clicking this button will create a new service record copying some of the data "
                                         "from shown record.")},
            {ServicedByCombo, QStringLiteral("Facility (Vendor) where service preformed.") + nl + vendorHint},
            {CboServPart, QStringLiteral("Component name.") + nl
                              + QStringLiteral("If the component you want is not in the list go to the component panel "
                                               "and create record for component.")},
            {StatusPopup, QStringLiteral("Status of this Service record.")},
            {SchedulePopup, QStringLiteral("Scheduling option for this service.") + nl + nl
                                + QStringLiteral("Menu option may be modified, see Options/Preference.")},
            {ProblemArea, QStringLiteral("Why service is being performed.")},
            {ProblemDateField, QStringLiteral("Date of problem occurred.")},
            {OdometerField, QStringLiteral("Odometer reading when problem occurred.")},
            {StartDateField, QStringLiteral("Date service started.")},
            {FldServOdmeter, QStringLiteral("Odometer reading when service started.")},
            {DateCompletedField, QStringLiteral("Date service completed.")},
            {bbTotal, QStringLiteral("Click to re-Calculate and show Total.")},
            {cboSerRVen, QStringLiteral("Facility (Vendor) for reoccurrence of problem service.") + nl + vendorHint},
            {ReoccurredDateField, QStringLiteral("Date of problem recourrence.")},
            {ReoccurredPopup, QStringLiteral("If problem was not completed satisfactory create a new Service Record.") + nl
                                  + QStringLiteral("Then record the event here.")},
            {ComponentField, fromComponent + QStringLiteral("Component name.")},
            {FlSvPMI_PMReqMo, fromComponent + QStringLiteral("Schedule required month PM.")},
            {FlSvPMI_PMReqOd, fromComponent + QStringLiteral("Schedule required odometer PM.")},
            {FlSvPMI_CostPM, fromComponent + QStringLiteral("Cost of last PM.")},
            {FlSvPMI_OdatPM, fromComponent + QStringLiteral("Odometer reading at last PM.")},
            {FlSvPMI_OdatPM1, fromService + QStringLiteral("Odometer reading at service.")},
            {FlSvPMI_PMatDt, fromComponent + QStringLiteral("Date at last PM")},
            {FlSvPMI_PMatDt1, fromService + QStringLiteral("Date at service")},
            {FlSvPMI_PMDue, fromComponent + QStringLiteral("PM required, Yes or No")},
            {FlSvPMI_PMDue1, fromService + QStringLiteral("PM required, Yes or No")},
            {FlSvPMI_PMnxdt, fromComponent + QStringLiteral("Date next PM due.")},
            {FlSvPMI_PMnxdt1, fromService + QStringLiteral("Date next PM due.")},
            {FlSvPMI_PMnxOd, fromComponent + QStringLiteral("Odometer reading when next PM due.")},
            {FlSvPMI_PMnxOd1, fromService + QStringLiteral("Odometer reading when next PM due.")},
            {FlSvPMI_PMinfo, fromService + QStringLiteral("PM information.")},
            {FldServRec, QStringLiteral("Number of Service records.")},
        },
        true, nl);
    HelpTags::Apply(
        {
            {btnServSave, QStringLiteral("Clears data for keying data for new record.")},
            {CancelButton, QStringLiteral("Delete displayed record.")},
            {FldServCost_labor, QStringLiteral("Enter Labor service cost.")},
            {FldServCost_Parts, QStringLiteral("Enter Parts service cost.")},
            {FldServCost_shop, QStringLiteral("Enter Shop service cost.")},
            {FldServCost_tax, QStringLiteral("Enter Tax service cost.")},
            {FldServCost_disc, QStringLiteral("Enter discount service cost.")},
            {FldServCost_Total, QStringLiteral("Display Total service cost. This field is auto calculated")},
            {pbCal, QStringLiteral("Click to open work sheet for adding amounts.")},
        },
        true);
    ReferenceDocumentsField->HelpTagSet(true);
    Gallery->HelpTagSet(true);
}

// ---- the list

void ServiceContainerControl::ServicePopLB()
{
    // The first call starts the editor, which otherwise waits until the page is shown; later calls
    // refill the list. A filter choice or a search from another window can so bring the first fill
    // forward.
    if (m_editor->Started())
        m_editor->PopLB();
    else
        m_editor->Start();
}

// Orders the rows by component and then by date key. The cells are handed over by reference, so a
// long list is not copied text by text, and the rows are arranged in one step by SetOrder. The
// direction is the one the list holds for ColOrder, which the caller must have set.
void ServiceContainerControl::sortByComponentAndDate()
{
    const platform::ListBox& list = *ServiceListbox;
    ServiceListbox->SetOrder(ServiceListOrder::Order(
        list.ListCount(), [&list](int row) -> const QString& { return list.CellText(row, ColComponent); },
        [&list](int row) -> const QString& { return list.CellText(row, ColDateKey); },
        list.ColumnSortDirection(ColOrder) == platform::ListBox::Descending));
}

QString ServiceContainerControl::grandTotal() const
{
    return VehicleRecords::GetCostVehicle(QStringLiteral("total"));
}

// Selects the row with this id and says whether there was one. It looks in the list only, so a
// service that the filters leave out is not found. With an empty list it also brings up the
// Service page, whether or not the id is found afterwards.
bool ServiceContainerControl::ServFindInLB(const QString& id)
{
    // A page not yet shown fills its list first: only a list with no rows
    // brings the page up.
    if (!m_editor->Started())
        ServicePopLB();
    // A list waiting to follow a vehicle's delete elsewhere is read first:
    // read as the page is shown, it would show its first row instead.
    RefreshBeforeShowing();
    if (ServiceListbox->ListCount() == 0 && Host())
        Host()->SetPage(Pages::Service);
    // Ids listed as numbers are compared as numbers: reading each as text
    // would write every cell of a long list.
    bool isNumber = false;
    const qint64 wanted = id.toLongLong(&isNumber);
    // True when the text is exactly how the number is written: "42" passes, while "042" and "+42"
    // do not, as writing 42 back gives another text. Such an id cannot match a cell held as a
    // number.
    const bool plain = isNumber && QString::number(wanted) == id;
    // A list whose rows wait reads only the rows of the service's own
    // component; the waiting rows hold none of its services.
    const bool onlyItsComponent = plain && m_form.LoadRowsOfService(wanted);
    for (int row = 0; row < ServiceListbox->ListCount(); ++row) {
        if (onlyItsComponent && ServiceListbox->WaitingSegment(row) >= 0)
            continue;
        const std::optional<double> listed = ServiceListbox->CellNumber(row, ColId);
        // A cell held as a number is compared as a double, which is exact for whole numbers up to
        // 2 to the power of 53. A cell without a number falls back to comparing texts, whatever
        // their letter case.
        if (listed ? plain && *listed == double(wanted) : sameText(ServiceListbox->Cell(row, ColId), id)) {
            ServiceListbox->SetListIndex(row);
            return true;
        }
    }
    return false;
}

void ServiceContainerControl::DoSDFind()
{
    SOFindWin* find = SOFindWin::instance();
    // Just right of the main window as the preferences remember it, when
    // the screen has room for it there; where that room is narrower than the
    // window it is moved back onto the screen, or its buttons would be off it.
    const qint64 right = GlobalModule::PrefWindowWidth + GlobalModule::PrefWindowLeft;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && right + 100 < screen->availableGeometry().width()) {
        const QRect beside(QPoint(int(right), find->y()), platform::FramedSize(find, window()));
        find->move(platform::KeptInArea(beside, screen->availableGeometry()).topLeft());
    }
    // ShowOver carries the position set above through its change of parent. The pop-up is filled
    // after that, so a message that there are no references comes up with the window already on
    // screen.
    find->ShowOver(this);
    find->First();
}

void ServiceContainerControl::pbCal_Action()
{
    // One sheet at a time; it holds the window until it is closed.
    if (winCal* open = winCal::existing()) {
        open->raise();
        open->activateWindow();
        return;
    }
    // A local object: RunModal returns when the sheet is closed, and the sheet is destroyed as
    // this function ends.
    winCal sheet(this);
    platform::RunModal(sheet);
}

void ServiceContainerControl::HandleSOAudit()
{
    auto* audit = new winSDAudit(this);
    // Made known as the audit window before its list is filled.
    ScannedDocumentField::ReplaceAuditWindow(audit);
    audit->DoList();
}

bool ServiceContainerControl::SetSOFolder()
{
    return ReferenceDocumentsField->SetSOFolder();
}

void ServiceContainerControl::showServicePage()
{
    if (Host() && Host()->PageValue() != Pages::Service)
        Host()->SetPage(Pages::Service);
    QWidget* top = window();
    // raise() and activateWindow() do not bring back a minimized window, so it is restored first.
    // showNormal() is kept to that case because it would also shrink a maximized window.
    if (top->isMinimized())
        top->showNormal();
    top->raise();
    top->activateWindow();
}

void ServiceContainerControl::ServSortDate()
{
    // 1 becomes -1 and anything else becomes 1. The date and cost sorts share this variable, so
    // sorting by cost in direction 1 and then by date gives the dates in direction -1.
    modSort::gSortDirSv = modSort::gSortDirSv == 1 ? -1 : 1;
    // Up for the length of the sort, so that onSortColumn does not start this function again for
    // the same column. It must be lowered afterwards, or clicks on the date and cost headings
    // would no longer be handled there.
    modSort::gSortActive = true;
    modSort::SortDate(*ServiceListbox, ColDate, int(modSort::gSortDirSv));
    modSort::gSortActive = false;
}

void ServiceContainerControl::ServSortCost()
{
    modSort::gSortDirSv = modSort::gSortDirSv == 1 ? -1 : 1;
    modSort::gSortActive = true;
    modSort::SortNumber(*ServiceListbox, ColCost, int(modSort::gSortDirSv));
    modSort::gSortActive = false;
}

void ServiceContainerControl::ServiceListbox_DoubleClick()
{
    // The row was noted at the last click and the list may have been refilled with fewer rows
    // since, so it is checked against the present count.
    if (SelectedRow < 0 || SelectedRow >= ServiceListbox->ListCount() || !Host())
        return;
    const QString component = ServiceListbox->Cell(SelectedRow, ColComponent);
    PageContainer* components = Host()->Page(Pages::Components);
    // The Components page is brought up only after it has found and selected the record. When it
    // has none, the user stays here and gets the message.
    if (components && components->SelectRecord(component)) {
        Host()->SetPage(Pages::Components);
        return;
    }
    platform::dialogs().msgBox(QStringLiteral("No Component record found"));
}

void ServiceContainerControl::tfSearch_KeyUp(int key)
{
    const QString text = tfSearch->text();
    // Each component begins with the empty text, so a search for it would jump to the first row. A
    // Backspace that empties the field, or Return in an empty one, leaves the selection where it
    // is.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Backspace) && text.isEmpty())
        return;
    const int row = searchRow(text);
    // Typing on within a name already found gives the same row again, which is then not chosen a
    // second time.
    if (row >= 0 && row != ServiceListbox->ListIndex())
        ServiceListbox->SetListIndex(row);
}

// Gives the first row, in the order the list now has, whose component begins with the text in any
// letter case, or -1. Sorted in its own order, the list is searched by halving; in any other order
// each row is tried from the top.
int ServiceContainerControl::searchRow(const QString& text) const
{
    const platform::ListBox& list = *ServiceListbox;
    const int count = list.ListCount();
    auto matches = [&](int row) { return list.CellText(row, ColComponent).startsWith(text, Qt::CaseInsensitive); };
    // In the list's own order (component, then date) the rows whose
    // "component + date key" begin with the text stand together: the first
    // of them is found by halving, and the first match is among them.
    if (list.SortedColumn() == ColOrder && list.ColumnSortDirection(ColOrder) != platform::ListBox::Descending) {
        // The same two cells, in the same order, that the list is sorted by. The halving is right
        // only as long as this key and the sort agree.
        auto keyOf = [&](int row) { return list.CellText(row, ColComponent) + list.CellText(row, ColDateKey); };
        int lo = 0;
        int hi = count;
        // Rows still waiting for their cells mostly need no reading: their
        // components tell which side of the text they stand.
        auto before = [&](int row) {
            // No value means the component alone does not settle it, and the row's cells are read
            // after all.
            const std::optional<bool> known = m_form.WaitingKeyBefore(row, text);
            return known ? *known : keyOf(row).compare(text, Qt::CaseInsensitive) < 0;
        };
        // Finds the first row whose key is not before the text. For "bra" among Air Filter,
        // Battery, Brake Pads, Brake Rotors and Oil: row 2 is not before it, so hi becomes 2; row
        // 1 is, so lo becomes 2, and the loop ends at Brake Pads. When every key is before the
        // text, lo ends at count and the next loop does not run.
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (before(mid))
                lo = mid + 1;
            else
                hi = mid;
        }
        // A key can begin with the text through its date part alone: "Oil2" fits component "Oil"
        // with a date key beginning with 2. Such a row is passed over, and the search goes on
        // while the keys still begin with the text.
        for (int row = lo; row < count && keyOf(row).startsWith(text, Qt::CaseInsensitive); ++row)
            if (matches(row))
                return row;
        return -1;
    }
    for (int row = 0; row < count; ++row)
        if (matches(row))
            return row;
    return -1;
}

void ServiceContainerControl::TPserv_Change()
{
    const int index = TPserv->currentIndex();
    // Nothing is saved while the program is starting, nor when the tab is the one already stored.
    if (!GlobalModule::gStartDone || index == GlobalModule::PrefTabPanelServWin)
        return;
    GlobalModule::PrefTabPanelServWin = index;
    GlobalModule::PrefTableSave();
}

// ---- the filters and pick lists

void ServiceContainerControl::VehiclePopup_Change()
{
    // The choice is shared with every page at once; this list shows it from
    // its next fill (a status or facility choice, a new service).
    if (Host())
        VehicleFilter::ShareVehicleChoice(*VehiclePopup(), *Host());
}

void ServiceContainerControl::PopMenuPart()
{
    // Every record load asks for the list again: rows that are there already
    // stay (a long list of components costs more to build than to compare).
    if (m_listedParts == GlobalModule::PartList && CboServPart->ListCount() == m_listedParts.size() + 1)
        return;
    // Row 0 is an empty entry, which is why the test above expects one row more than there are
    // components: three names make four rows. StartPMService counts on it too, taking an index
    // above 0 for a real component. The row count is compared beside the names so that a combo
    // emptied in the meantime is filled again.
    m_listedParts = GlobalModule::PartList;
    const UpdatingUIGuard updating(Host());
    // The refill keeps the text, and a name the user typed stays his own:
    // Return still takes the row it names.
    const QSignalBlocker quiet(CboServPart);
    CboServPart->DeleteAllRows();
    CboServPart->AddRows(QStringList{QString()} + GlobalModule::PartList);
}

// Fills two pop-ups from one list. The record's own has the statuses alone, while the filter has
// "All" in row 0, so a status in row 2 of the first stands in row 3 of the second. Only the filter
// gets its choice back here; the record's status is chosen by ShowFields.
void ServiceContainerControl::PopMenuStatus()
{
    StatusPopup->DeleteAllRows();
    for (const QString& s : GlobalModule::arServiceStatus)
        StatusPopup->AddRow(s);
    PU_serv_status->DeleteAllRows();
    PU_serv_status->AddRow(kAll);
    for (const QString& s : GlobalModule::arServiceStatus)
        PU_serv_status->AddRow(s);
    GlobalModule::SetPopUpMenuItem(GlobalModule::ServiceStatus, PU_serv_status);
}

void ServiceContainerControl::PopMenuSUE()
{
    SchedulePopup->DeleteAllRows();
    for (const QString& s : GlobalModule::arServSUE)
        SchedulePopup->AddRow(s);
}

void ServiceContainerControl::PopMenuVendor()
{
    // The pop-up shows a name as written: this control draws no mnemonics,
    // so an ampersand needs no doubling.
    // As with the components: the rows there already stay.
    if (m_listedVendors == GlobalModule::VendorList && PU_serv_vendor->ListCount() == m_listedVendors.size() + 1
        && ServicedByCombo->ListCount() == m_listedVendors.size() + 1
        && cboSerRVen->ListCount() == m_listedVendors.size() + 1) {
        // Unchanged rows do not mean an unchanged choice, so the stored facility is chosen again
        // even when nothing is refilled.
        GlobalModule::SelectStoredName(GlobalModule::ServiceVendor, PU_serv_vendor);
        return;
    }
    m_listedVendors = GlobalModule::VendorList;
    PU_serv_vendor->DeleteAllRows();
    // The filter begins with "All" where the two combos below begin with an empty row. Each
    // therefore has one row more than the vendor list, which is the count tested above.
    PU_serv_vendor->AddRows(QStringList{kAll} + GlobalModule::VendorList);
    GlobalModule::SelectStoredName(GlobalModule::ServiceVendor, PU_serv_vendor);

    const UpdatingUIGuard updating(Host());
    for (platform::ComboBox* combo : {ServicedByCombo, cboSerRVen}) {
        // Emptying and refilling would otherwise send textChanged, and the service on show would
        // count as edited though the user did nothing. The blocker ends with each turn of the
        // loop.
        const QSignalBlocker quiet(combo);
        combo->DeleteAllRows();
        combo->AddRows(QStringList{QString()} + GlobalModule::VendorList);
    }
}

// ---- the record form

namespace {

// The pop-up's choice, or its text as stored while it shows the row a loaded
// service chose (or none): blanks and letter case stay as they were.
QString keptChoice(const platform::PopupMenu& popup)
{
    // Both properties are set by selectText: "shownRow" is the row a stored service chose,
    // "stored" its text as read. On a new service "shownRow" is invalid.
    const QVariant shown = popup.property("shownRow");
    const int row = popup.ListIndex();
    // A service stored with " open " shows the row "Open", and " open " is what goes back while
    // that row stays chosen. Another row gives its own text, and returning to the first gives the
    // stored text again. On a new service any chosen row gives its own text.
    if (row >= 0 && (!shown.isValid() || row != shown.toInt()))
        return popup.Text();
    return popup.property("stored").toString();
}

} // namespace

// Reads the widgets into a ServiceFields and changes nothing. Values the user left alone come with
// the text they were stored as, so an unchanged value can be told from one typed anew. ShowTotal
// calls this for each changed amount, also halfway through ShowFields, so it may meet a form that
// is only partly filled.
ServiceRecords::ServiceFields ServiceContainerControl::FormFields() const
{
    ServiceRecords::ServiceFields f;
    f.id = FldServID->text() == QLatin1String("#rec") ? QString() : FldServID->text();
    // A pop-up showing no entry holds a stored text it lacks: kept as stored.
    f.status = keptChoice(*StatusPopup);
    f.component = CboServPart->Text();
    f.warranty = keptChoice(*WarrantyPopup);
    f.schedule = keptChoice(*SchedulePopup);
    f.pm = PreventiveMaintenanceCheckBox->isChecked();
    // The flag as stored (none included) while the box is left alone.
    if (const std::optional<QVariant> stored = m_shownReadings.Untouched(PreventiveMaintenanceCheckBox))
        f.storedPm = stored->toString();
    f.problem = StyledText::plainText(*ProblemArea);
    f.problemDate = ProblemDateField->text();
    f.problemOdometer = OdometerField->text();
    f.solution = StyledText::plainText(*SolutionArea);
    f.startDate = StartDateField->text();
    f.completedDate = DateCompletedField->text();
    f.serviceOdometer = FldServOdmeter->text();
    // The shown odometer is passed on above in any case. The stored reading is added only while
    // the field is as it was loaded, and stays unset once it has been edited.
    if (const std::optional<QVariant> stored = m_shownReadings.Untouched(OdometerField))
        f.untouchedProblemOdometer = stored->toString();
    if (const std::optional<QVariant> stored = m_shownReadings.Untouched(FldServOdmeter))
        f.untouchedServiceOdometer = stored->toString();
    f.completedDateUntouched = m_shownReadings.IsUntouched(DateCompletedField);
    if (const std::optional<QVariant> stored = m_shownReadings.Untouched(CboServPart))
        f.untouchedComponent = stored->toString();
    f.servicedBy = ServicedByCombo->Text();
    f.docRef = ReferenceDocumentsField->text();
    const QLineEdit* const costs[] = {FldServCost_labor, FldServCost_Parts, FldServCost_shop, FldServCost_disc,
                                      FldServCost_tax};
    QString* const texts[] = {&f.labor, &f.parts, &f.shop, &f.discount, &f.tax};
    // The five fields, their texts and the two arrays in `f` run in one order: labor, parts, shop,
    // discount, tax. ShowFields fills them in that order too; changed in one place alone, amounts
    // would be saved under the wrong cost.
    for (size_t i = 0; i < 5; ++i) {
        const FieldValue cost = m_shownCosts.Value(costs[i]);
        *texts[i] = cost.text;
        f.untouchedCosts[i] = cost.stored;
        // A stored cell is passed on for a cost still untouched, and only when the shown service
        // came with its cells. A retyped amount leaves its entry unset.
        if (cost.stored && m_storedCostCells)
            f.keptCostCells[i] = (*m_storedCostCells)[i];
    }
    f.total = FldServCost_Total->text();
    f.recurred = keptChoice(*ReoccurredPopup);
    f.recurredDate = ReoccurredDateField->text();
    f.recurredVendor = cboSerRVen->Text();
    // Taken from the members and not from the PM tab: the user cannot edit those fields, and the
    // members hold the values last shown there.
    f.componentPM = m_componentPM;
    f.servicePM = m_servicePM;
    return f;
}

namespace {

// `emptyIsFirst`: an empty text chooses the first entry, as a stored
// service's empty value does. A `loaded` text is kept while its row stays.
void selectText(platform::PopupMenu* popup, const QString& text, bool loaded, bool emptyIsFirst = false)
{
    // With `emptyIsFirst` an empty text settles on row 0 at once and the loop below does not run.
    // Otherwise the first row equal but for letter case and outer blanks is taken, and -1 stays
    // when there is none; the pop-up then shows no entry.
    int row = emptyIsFirst && text.trimmed().isEmpty() && popup->ListCount() > 0 ? 0 : -1;
    for (int i = 0; i < popup->ListCount() && row < 0; ++i)
        if (sameText(popup->RowText(i), text.trimmed()))
            row = i;
    popup->SetListIndex(row);
    // Kept exactly as given, blanks included, so that keptChoice() can return a text the pop-up
    // has no row for.
    popup->setProperty("stored", text);
    popup->setProperty("shownRow", loaded ? QVariant(row) : QVariant());
}

} // namespace

// Puts a ServiceFields on show. An id means a stored service: its texts are then remembered beside
// the widgets, so that FormFields can return them untouched. Without an id, as for a clone, the
// values count as new, and an empty status or schedule chooses no row. The order below matters,
// because changing an amount runs ShowTotal at once.
void ServiceContainerControl::ShowFields(const ServiceRecords::ServiceFields& f)
{
    FldServID->setText(f.id);
    const bool stored = !f.id.isEmpty();
    // Dropped before anything is filled in, or the readings of the service shown before could pass
    // for this one's.
    m_shownReadings.Forget();
    selectText(StatusPopup, f.status, stored, stored);
    if (stored)
        m_shownReadings.ShowStoredChoice(CboServPart, f.component, f.component);
    else
        GlobalModule::showStoredChoice(CboServPart, f.component);
    selectText(WarrantyPopup, f.warranty, stored, true);
    selectText(SchedulePopup, f.schedule, stored, stored);
    if (stored)
        m_shownReadings.Show(PreventiveMaintenanceCheckBox, f.pm, f.servicePM.pm);
    else
        PreventiveMaintenanceCheckBox->setChecked(f.pm);
    // Set here as well because the box sends no signal when its state stays the same, and the
    // marker is what is stored.
    labServPMflag->setVisible(f.pm);
    StyledText::fillPlain(*ProblemArea, f.problem);
    ProblemDateField->setText(f.problemDate);
    m_shownReadings.ShowIfStored(OdometerField, f.problemOdometer, f.storedProblemOdometer);
    StyledText::fillPlain(*SolutionArea, f.solution);
    StartDateField->setText(f.startDate);
    if (stored)
        m_shownReadings.Show(DateCompletedField, f.completedDate, f.completedDate);
    else
        DateCompletedField->setText(f.completedDate);
    m_shownReadings.ShowIfStored(FldServOdmeter, f.serviceOdometer, f.storedServiceOdometer);
    GlobalModule::showStoredChoice(ServicedByCombo, f.servicedBy);
    ReferenceDocumentsField->setText(f.docRef);
    // A cleared form empties the total; an amount that changes works it out
    // again, as it does for a loaded service.
    if (f.total.isEmpty())
        FldServCost_Total->clear();
    m_shownCosts.Forget();
    // Set before the amounts are filled in. Each setText below runs ShowTotal, and through it
    // FormFields, which reads these cells and m_shownCosts; they would otherwise still belong to
    // the service shown before.
    m_storedCostCells = f.storedCostCells;
    QLineEdit* const costs[] = {FldServCost_labor, FldServCost_Parts, FldServCost_shop, FldServCost_disc, FldServCost_tax};
    const QString texts[] = {f.labor, f.parts, f.shop, f.discount, f.tax};
    for (int i = 0; i < 5; ++i) {
        if (f.storedCosts)
            m_shownCosts.Show(costs[i], texts[i], (*f.storedCosts)[size_t(i)]);
        else
            costs[i]->setText(texts[i]);
    }
    // The given total only decides whether there is to be one. What is shown is worked out again
    // from the five amounts, which by now all belong to this service.
    if (!f.total.isEmpty())
        ShowTotal();
    selectText(ReoccurredPopup, f.recurred, stored, true);
    ReoccurredDateField->setText(f.recurredDate);
    GlobalModule::showStoredChoice(cboSerRVen, f.recurredVendor);
    ShowComponentPM(f.componentPM);
    ShowServicePM(f.servicePM);
}

// Keeps the values as well as showing them, since FormFields returns the member. `read` notes
// which way of reading they came from and replaces the earlier note on each call, so a caller that
// leaves it out also drops what was noted.
void ServiceContainerControl::ShowComponentPM(const ServiceRecords::ComponentPM& pm,
                                              std::optional<ServiceRecords::PMShown> read)
{
    m_componentPM = pm;
    m_componentPMRead = read;
    ComponentField->setText(pm.name);
    FlSvPMI_PMReqOd->setText(pm.odometerInterval);
    FlSvPMI_PMReqMo->setText(pm.monthsInterval);
    FlSvPMI_CostPM->setText(pm.lastCost);
    FlSvPMI_OdatPM->setText(pm.lastOdometer);
    FlSvPMI_PMatDt->setText(pm.lastDate);
    FlSvPMI_PMDue->setText(pm.required);
    FlSvPMI_PMnxOd->setText(pm.nextOdometer);
    FlSvPMI_PMnxdt->setText(pm.nextDate);
    StyledText::fillPlain(*FlSvPMI_PMinfo, pm.info);
}

// Changes the two intervals alone, in the member and on the tab together. The other PM values, and
// the note of how they were read, stay.
void ServiceContainerControl::ShowComponentIntervals(const QString& odometer, const QString& months)
{
    m_componentPM.odometerInterval = odometer;
    m_componentPM.monthsInterval = months;
    FlSvPMI_PMReqOd->setText(odometer);
    FlSvPMI_PMReqMo->setText(months);
}

void ServiceContainerControl::ShowServicePM(const ServiceRecords::ServicePM& pm)
{
    // Kept because FormFields returns it, and with it the stored PM flag that the fields on the
    // tab do not all show.
    m_servicePM = pm;
    FlSvPMI_OdatPM1->setText(pm.lastOdometer);
    FlSvPMI_PMatDt1->setText(pm.lastDate);
    FlSvPMI_PMDue1->setText(pm.pm);
    FlSvPMI_PMnxOd1->setText(pm.nextOdometer);
    FlSvPMI_PMnxdt1->setText(pm.nextDate);
}

void ServiceContainerControl::ShowTotal()
{
    // The whole form is read because the total needs the amounts as FormFields hands them over,
    // stored texts included. The total's own signal leads only to MarkChanged, so this does not
    // call itself, and QLineEdit sends none when the text comes out the same.
    FldServCost_Total->setText(ServiceRecords::TotalCostText(FormFields()));
}

void ServiceContainerControl::bbTotal_Action()
{
    ShowTotal();
}

void ServiceContainerControl::CboServPart_Change()
{
    // Set while code fills the form. Without this test, loading or cloning a service would replace
    // its PM values by those of the component and turn the PM box to match.
    if (Host() && Host()->IsUpdatingUI())
        return;
    m_editor->MarkChanged();
    const QString name = CboServPart->Text();
    // Only a change that the editor counts as an edit, and that names something, fetches the
    // component's PM values.
    if (!m_editor->HasUnsavedEdits() || name.isEmpty())
        return;
    // A name no component has leaves the PM tab as it was.
    const std::optional<ServiceRecords::ComponentPM> pm =
        ServiceRecords::ComponentPMInfo(name, ServiceRecords::PMShown::ComponentChoice);
    if (!pm)
        return;
    // The way of reading is noted along with the values, unlike in ShowFields.
    ShowComponentPM(*pm, ServiceRecords::PMShown::ComponentChoice);
    // The component's requirement decides whether this is a PM service.
    PreventiveMaintenanceCheckBox->setChecked(pm->needsPM);
    labServPMflag->setVisible(pm->needsPM);
}

void ServiceContainerControl::ServImagePopLB()
{
    Gallery->ImagePopLB();
}

void ServiceContainerControl::CloneButton_Action()
{
    // The copy takes the form's place: edits it holds are asked about first
    // (Cancel keeps them and makes no copy), and the copy is made of what
    // the answer left on show.
    if (!m_editor->ConfirmLeave())
        return;
    // Read before HandleNew, which clears the form this is taken from.
    const ServiceRecords::ServiceFields current = FormFields();
    // Up only while HandleNew runs, so that the clearing belongs to a copy and not to an ordinary
    // new service.
    m_cloning = true;
    m_editor->HandleNew();
    m_cloning = false;
    {
        // Under the guard, the component put in below does not run the choice handler, which would
        // set the PM box by the component and not by the copied service.
        const UpdatingUIGuard updating(Host());
        ServiceRecords::ServiceFields clone = ServiceRecords::CloneFields(current);
        // With an id left in, ShowFields would take the copy for a stored service and remember its
        // texts as already saved.
        clone.id.clear();
        // The total as the clearing left it.
        clone.total = FldServCost_Total->text();
        ShowFields(clone);
    }
}

// ---- pictures and the PM request

qint64 ServiceContainerControl::PictureOwnerID() const
{
    // With no id on show no picture is the service's, not even those older
    // versions stored under id 0 for a service not yet saved.
    const QString id = FormFields().id;
    if (id.trimmed().isEmpty())
        return -1;
    // The label is text, so its number is read and cut to a whole one: "17" gives 17.
    return qint64(std::trunc(platform::Val(id)));
}

bool ServiceContainerControl::PictureOwnerSaved() const
{
    // Both 0 and the -1 that stands for no id fail the test. A new service fails it even if a
    // number is still on show.
    return !m_editor->NewFlag() && PictureOwnerID() > 0;
}

bool ServiceContainerControl::PictureOwnerStillStored()
{
    // Ids are reused: a picture stored under a gone service's id would turn
    // up on the next service added.
    const qint64 id = PictureOwnerID();
    const std::optional<bool> stored = ServiceRecords::ServiceStored(id);
    // An empty optional compares unequal to true, so a check that could not be made refuses the
    // picture just as a service that is gone does, and the message comes up in both cases.
    if (stored != true)
        modWMRDB::TellUpdateFoundNone(QStringLiteral("service record"), QString::number(id),
                                      QStringLiteral("ServiceContainerControl.AddPicRecord"));
    return stored == true;
}

// Hides or shows the save and delete buttons together; CloneButton is not touched.
void ServiceContainerControl::ShowRecordButtons(bool visible)
{
    btnServSave->setVisible(visible);
    CancelButton->setVisible(visible);
}

bool ServiceContainerControl::HoldsPendingEdits() const
{
    // The button says "New" while there is nothing to save, so any other caption means that edits
    // are waiting.
    return btnServSave->text().compare(RecordEditor::kNew, Qt::CaseInsensitive) != 0;
}

// Prepares a new service for a component's maintenance. The form is cleared, the component chosen,
// the preset laid over the cleared fields and shown, and the result marked as an edit, so the user
// finds it ready to save with the cursor in the facility field. Nothing is written to the database
// by the steps here.
void ServiceContainerControl::StartPMService(const QString& component, const QString& problemDate)
{
    m_editor->HandleNew();
    {
        // Keeps CboServPart_Change quiet while the component is put in, so the PM values and the
        // box come from the preset and are not fetched a second time. It ends with the block,
        // before MarkChanged is called.
        const UpdatingUIGuard updating(Host());
        // The rows must be current first, as the selection below can only find a name that is
        // listed.
        PopMenuPart();
        // The component is chosen from the list, as the user would choose it:
        // of two names differing only in letter case, the one asked for.
        GlobalModule::SelectStoredName(component, CboServPart);
        // Row 0 is the empty entry, so an index above 0 means the component was found, and the
        // list's spelling is used. Otherwise the name goes on as it was asked for.
        const QString chosen = CboServPart->ListIndex() > 0 ? CboServPart->Text() : component;
        // Read after the clearing and the choice, so the preset fills in a form that is empty but
        // for its component.
        ServiceRecords::ServiceFields f = FormFields();
        const bool found = ServiceRecords::PresetPMService(f, chosen, problemDate);
        ShowFields(f);
        // Must follow ShowFields, which passes through ShowComponentPM and replaces this note with
        // its default.
        if (found)
            m_componentPMRead = ServiceRecords::PMShown::ComponentChoice;
        TPserv->setTabText(2, QStringLiteral("PM Info*"));
    }
    // The PM service is prepared for the user: it is there to be saved.
    m_editor->MarkChanged();
    ServicedByCombo->setFocus();
}

void ServiceContainerControl::showEvent(QShowEvent* event)
{
    PageContainer::showEvent(event);
    // The component's PM values can be changed on the Components page while this one is hidden, so
    // they are brought up to date each time the page comes into view.
    m_form.RefreshComponentPM();
}

void ServiceContainerControl::resizeEvent(QResizeEvent* event)
{
    // The anchors have placed everything for the new size (they follow the
    // resize before this runs). In a short window the list keeps at least
    // eight rows: the tabs give up their top and scroll instead.
    PageContainer::resizeEvent(event);
    const int rowHeight = std::max(ServiceListbox->RowHeight(), ServiceListbox->fontMetrics().height() + 2);
    // The header, eight rows and the frame above and below. With a header of 20, rows of 18 and a
    // frame of 1 that is 20 + 144 + 2 = 166.
    const int wanted = ServiceListbox->header()->height() + 8 * rowHeight + 2 * ServiceListbox->frameWidth();
    const int missing = wanted - ServiceListbox->height();
    if (missing <= 0)
        return;
    // The tabs give what they have above their least height and no more. A list of 100 that wants
    // 166 lacks 66: tabs of 322 can give it all and keep 256, while tabs of 150 give 30 and the
    // list stops at 130.
    const int give = std::min(missing, std::max(0, TPserv->height() - kMinTabsHeight));
    ServiceListbox->resize(ServiceListbox->width(), ServiceListbox->height() + give);
    // The top moves down by as much as the height shrinks, so the bottom edge stays above the bar
    // of buttons. The anchors place both widgets afresh at the next resize, so these shifts do not
    // add up.
    TPserv->setGeometry(TPserv->x(), TPserv->y() + give, TPserv->width(), TPserv->height() - give);
}

