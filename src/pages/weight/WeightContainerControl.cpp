#include "pages/weight/WeightContainerControl.h"

#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "pages/HeaderBand.h"
#include "pages/RecordEditor.h"
#include "pages/weight/MotorhomeWeighingForm.h"
#include "pages/weight/TrailerWeighingForm.h"
#include "pages/weight/WeightFilterContainerControl.h"
#include "pages/weight/WeightListContainerControl.h"
#include "pages/weight/WeightPanel.h"
#include "pages/weight/ccFYR.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using WeightRecords::Kind;

const QSize kDesignSize(1100, 700);
// The tabs' contents are laid out for the page at the window's smallest
// size; at any larger size the bottom and right parts move with the edges.
const QSize kTabDesign(1056, 480);

} // namespace

WeightContainerControl::WeightContainerControl(QWidget* parent) : PageContainer(QStringLiteral("Weight"), parent)
{
    setObjectName(QStringLiteral("WeightContainer"));
    resize(kDesignSize);
    CreateControls();
    CreateEditors();
    WireEvents();
}

WeightContainerControl::~WeightContainerControl()
{
    if (m_once) {
        GlobalModule::SetDeleteRefresh(QStringLiteral("weight_mh"), {});
        GlobalModule::SetDeleteRefresh(QStringLiteral("weight_tt"), {});
    }
}

// ---- the form

void WeightContainerControl::CreateControls()
{
    using namespace platform;
    m_anchors = new Anchors(this, kDesignSize);
    const HeaderBand band =
        PlaceHeaderBand(this, *m_anchors, 1100, QColor(0x93, 0x5B, 0x8C), QStringLiteral("Weight"), QStringLiteral("Label4"));
    HeaderRectangle = band.band;
    Label4 = band.title;

    WeightPanel = new QTabWidget(this);
    WeightPanel->setObjectName(QStringLiteral("WeightPanel"));
    // Up from 105: the tabs' contents must fit the smallest window.
    m_anchors->Place(WeightPanel, 20, 64, 1060, 626, LockLeft | LockTop | LockRight | LockBottom);
    Anchors* tabs[4];
    const char* captions[4] = {"Weight Record List", "Motor Home-Towed Vehicle", "Tow Vehicle-Trailer",
                               "Content Calaulator"};
    for (int t = 0; t < 4; ++t) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("WeightPanelTab%1").arg(t));
        WeightPanel->addTab(page, QLatin1String(captions[t]));
        tabs[t] = new Anchors(page, kTabDesign);
    }
    auto tab = [this](int t) { return WeightPanel->widget(t); };
    auto button = [&](int t, const char* name, const QString& caption, int left, int top, int height) {
        auto* b = new QPushButton(caption, tab(t));
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        tabs[t]->Place(b, left, top, 80, height, LockRight | LockBottom);
        return b;
    };
    auto panel = [&](int t, const PanelSpec& spec, const char* instance, int left, int top, Locks locks) {
        auto* p = new ::WeightPanel(spec, QLatin1String(instance), tab(t));
        tabs[t]->Place(p, left, top, spec.size.width(), spec.size.height(), locks);
        for (QLineEdit* f : p->Fields())
            m_fieldsByName.insert(QLatin1String(instance) + QLatin1Char('.') + f->objectName(), f);
        return p;
    };

    ccWtList1 = new WeightListContainerControl(tab(0));
    tabs[0]->Place(ccWtList1, 0, 0, kTabDesign.width(), kTabDesign.height(),
                   LockLeft | LockTop | LockRight | LockBottom);

    // Each tab's controls in their keyboard order: key bar, panels, buttons.
    ccPuMBar1 = new WeightFilterContainerControl(QStringLiteral("ccPuMBar1"), tab(1));
    tabs[1]->Place(ccPuMBar1, 20, 6, 1016, 30, LockLeft | LockTop | LockRight);
    ccMH1 = panel(1, WeightPanels::ccMH(), "ccMH1", 20, 38, LockLeft | LockTop);
    ccTowVeh1 = panel(1, WeightPanels::ccTowVeh(), "ccTowVeh1", 657, 38, LockLeft | LockTop);
    ccGCWR1 = panel(1, WeightPanels::ccGCWR(), "ccGCWR1", 20, 209, LockLeft | LockTop);
    ccDefi1 = panel(1, WeightPanels::ccDefi(), "ccDefi1", 780, 209, LockLeft | LockTop);
    pbDelMH = button(1, "pbDelMH", QStringLiteral("Delete"), 868, 452, 22);
    pbSaveMH = button(1, "pbSaveMH", QStringLiteral("Save"), 960, 452, 22);

    ccPumBar2 = new WeightFilterContainerControl(QStringLiteral("ccPumBar2"), tab(2));
    tabs[2]->Place(ccPumBar2, 20, 6, 1016, 30, LockLeft | LockTop | LockRight);
    ccTrk1 = panel(2, WeightPanels::ccTrk(), "ccTrk1", 20, 38, LockLeft | LockTop);
    ccTT1 = panel(2, WeightPanels::ccTT(), "ccTT1", 20, 177, LockLeft | LockTop);
    ccTTInfo1 = panel(2, WeightPanels::ccTTInfo(), "ccTTInfo1", 671, 38, LockLeft | LockTop);
    ccTTWT1 = panel(2, WeightPanels::ccTTWT(), "ccTTWT1", 640, 320, LockRight | LockBottom);
    ccInst2 = panel(2, WeightPanels::ccInst(), "ccInst2", 20, 320, LockLeft | LockBottom);
    // Two points lower than the motorhome tab's, ending level with them.
    pbDelTT = button(2, "pbDelTT", QStringLiteral("Delete"), 868, 454, 20);
    pbSaveTT = button(2, "pbSaveTT", QStringLiteral("Save"), 960, 454, 20);

    ccFYR1 = new ccFYR(tab(3));
    tabs[3]->Place(ccFYR1, 20, 8, 429, 263, LockLeft | LockTop);
    for (QLineEdit* f : {ccFYR1->tfLP, ccFYR1->tfFresh, ccFYR1->tfGrey, ccFYR1->tfBlack, ccFYR1->tfPas,
                         ccFYR1->tfFuel, ccFYR1->tfFuelWt, ccFYR1->tfTotal})
        m_fieldsByName.insert(QStringLiteral("ccFYR1.") + f->objectName(), f);
}

void WeightContainerControl::CreateEditors()
{
    const auto listedAll = std::make_shared<bool>(true);
    auto parts = [this, listedAll](Kind kind) {
        WeighingForm::PageParts p;
        p.bar = kind == Kind::MH ? ccPuMBar1 : ccPumBar2;
        p.content = ccFYR1;
        p.list = ccWtList1->lbWtList;
        p.deleteButton = kind == Kind::MH ? pbDelMH : pbDelTT;
        p.field = [this](const QString& panel, const QString& control) { return Field(panel, control); };
        p.opening = [this, kind] { opening(kind); };
        p.written = [this](bool listComplete) { showList(listComplete); };
        p.listedAll = listedAll;
        return p;
    };
    m_mhForm = std::make_unique<MotorhomeWeighingForm>(parts(Kind::MH));
    m_ttForm = std::make_unique<TrailerWeighingForm>(parts(Kind::TT));
    // Each tab is its editor's scope: Return saves there while a new
    // weighing is entered.
    m_mhEditor = new RecordEditor(this, m_mhForm.get(), ccWtList1->lbWtList, pbSaveMH, pbDelMH,
                                  QStringLiteral("Weighing"), WeightPanel->widget(1));
    m_ttEditor = new RecordEditor(this, m_ttForm.get(), ccWtList1->lbWtList, pbSaveTT, pbDelTT,
                                  QStringLiteral("Weighing"), WeightPanel->widget(2));
    m_mhEditor->SetNewButton(ccWtList1->pbNewMHWt);
    m_ttEditor->SetNewButton(ccWtList1->pbNewTTWt);
    for (RecordEditor* e : {m_mhEditor, m_ttEditor})
        e->SetOpensOnRequest(true);
    m_ttEditor->ShareList(m_mhEditor);
    // Both start when the page is first shown, whichever tab is on show.
    for (RecordEditor* e : {m_mhEditor, m_ttEditor})
        e->SetStartWhen(RecordEditor::StartWhen::PageFirstShown);
}

QLineEdit* WeightContainerControl::Field(const QString& panel, const QString& control) const
{
    return m_fieldsByName.value(panel + QLatin1Char('.') + control);
}

void WeightContainerControl::WireEvents()
{
    // Each input runs its tab's calculation whenever its text changes, typed
    // or set by a load or a clear.
    auto hook = [this](const QStringList& names, const QStringList& panels, void (WeightContainerControl::*cal)()) {
        for (const QString& name : names)
            for (const QString& p : panels)
                if (QLineEdit* f = Field(p, name))
                    connect(f, &QLineEdit::textChanged, this, cal);
    };
    hook(WeightCalc::MHInputs(), {QStringLiteral("ccMH1"), QStringLiteral("ccTowVeh1")},
         &WeightContainerControl::MHDoCal);
    hook(WeightCalc::TrkInputs(), {QStringLiteral("ccTrk1"), QStringLiteral("ccTTInfo1")},
         &WeightContainerControl::TrkDoCal);
    hook(WeightCalc::TTInputs(), {QStringLiteral("ccTT1")}, &WeightContainerControl::TTDoCal);
    hook(WeightCalc::TIInputs(), {QStringLiteral("ccTTInfo1"), QStringLiteral("ccTTWT1")},
         &WeightContainerControl::TIDoCal);

    connect(ccWtList1->pbNewSel, &QPushButton::clicked, this, &WeightContainerControl::pbNewSel_Action);
}

WeighingForm& WeightContainerControl::form(Kind kind) const
{
    return kind == Kind::MH ? *m_mhForm : *m_ttForm;
}

RecordEditor& WeightContainerControl::editor(Kind kind) const
{
    return kind == Kind::MH ? *m_mhEditor : *m_ttEditor;
}

WeightRecords::Kind WeightContainerControl::rowKind(int row) const
{
    return ccWtList1->lbWtList->Cell(row, 4) == QLatin1String("MH") ? Kind::MH : Kind::TT;
}

int WeightContainerControl::tabOf(Kind kind) const
{
    return kind == Kind::MH ? 1 : 2;
}

// ---- the page frame

void WeightContainerControl::Event_Open()
{
    // The list is filled by the editors' start, when the page is first shown.
    HelpTagSet();
    for (WeightFilterContainerControl* bar : {ccPuMBar1, ccPumBar2}) {
        bar->FillPopups();
        bar->SetKeyEnabled(false, false);
    }
    WeightInit();
    // A vehicle's weighings deleted with it: the list and the tabs follow.
    GlobalModule::SetDeleteRefresh(QStringLiteral("weight_mh"), [this] { afterVehicleDelete(Kind::MH); });
    GlobalModule::SetDeleteRefresh(QStringLiteral("weight_tt"), [this] { afterVehicleDelete(Kind::TT); });
}

void WeightContainerControl::WeightInit()
{
    if (m_once)
        return;
    m_once = true;
    HelpTagSet();
    // Chosen as the start state: the fuel weight waits for the first entry.
    ccFYR1->rbFuel[0]->setChecked(true);
}

void WeightContainerControl::Event_EnableMenuItems(const std::function<void(const QString&)>& enable)
{
    Q_UNUSED(enable);
}

bool WeightContainerControl::RecordMenuCommand(RecordCommand command)
{
    Q_UNUSED(command);
    return false;
}

platform::ListBox* WeightContainerControl::PrintableList()
{
    return nullptr;
}

void WeightContainerControl::showEvent(QShowEvent* event)
{
    PageContainer::showEvent(event);
    // A vehicle or vendor is deleted with another page on show.
    for (const Kind kind : {Kind::MH, Kind::TT})
        form(kind).FollowPickLists();
}

// ---- the list

void WeightContainerControl::PopLB()
{
    m_mhEditor->PopLB();
}

// ---- the calculations

void WeightContainerControl::writeResults(const WeightCalc::Results& results, const QStringList& panels)
{
    ++m_calculating;
    for (const WeightCalc::Written& w : results) {
        QLineEdit* field = nullptr;
        for (const QString& p : panels)
            if ((field = Field(p, w.field)))
                break;
        if (!field)
            continue;
        ::WeightPanel::Put(field, w.text);
        if (w.coloured)
            ::WeightPanel::SetTextColour(field, w.colour);
    }
    --m_calculating;
}

WeightCalc::Reader WeightContainerControl::reader(const QStringList& panels) const
{
    return [this, panels](const QString& name) {
        for (const QString& p : panels)
            if (QLineEdit* f = Field(p, name))
                return f->text();
        return QString();
    };
}

void WeightContainerControl::MHDoCal()
{
    const QStringList panels{QStringLiteral("ccMH1"), QStringLiteral("ccTowVeh1"), QStringLiteral("ccGCWR1")};
    writeResults(WeightCalc::MHDoCal(reader(panels)), panels);
}

void WeightContainerControl::TrkDoCal()
{
    const WeightCalc::Results results =
        WeightCalc::TrkDoCal(reader({QStringLiteral("ccTrk1"), QStringLiteral("ccTTInfo1")}));
    if (results.empty())
        return;
    writeResults(results, {QStringLiteral("ccTrk1")});
    TIDoCal();
}

void WeightContainerControl::TTDoCal()
{
    const WeightCalc::Results results = WeightCalc::TTDoCal(reader({QStringLiteral("ccTT1")}));
    if (results.empty())
        return;
    writeResults(results, {QStringLiteral("ccTT1")});
    TIDoCal();
}

void WeightContainerControl::TIDoCal()
{
    // A weight box written by the calculation itself starts nothing: what is
    // written is already the settled figure.
    if (m_calculating > 0)
        return;
    // The rating panel's fields first: its over/under box shares a name with
    // the trailer panel's.
    const QStringList panels{QStringLiteral("ccTTInfo1"), QStringLiteral("ccTTWT1"), QStringLiteral("ccTrk1"),
                             QStringLiteral("ccTT1")};
    writeResults(WeightCalc::TIDoCal(reader(panels)), panels);
}

// ---- clearing, loading and saving a weighing

void WeightContainerControl::MHDataClear()
{
    m_mhForm->Clear();
}

void WeightContainerControl::TTDataClear()
{
    m_ttForm->Clear();
}

void WeightContainerControl::MHPopData()
{
    m_mhEditor->PopData();
}

void WeightContainerControl::TTPopData()
{
    m_ttEditor->PopData();
}

// ---- opening a weighing

void WeightContainerControl::closeWeighing(Kind kind)
{
    editor(kind).CloseRecord();
    form(kind).Lock();
}

void WeightContainerControl::opening(Kind kind)
{
    closeWeighing(other(kind));
    WeightPanel->setCurrentIndex(tabOf(kind));
    // The key comes first, from the keyboard as well.
    (kind == Kind::MH ? ccPuMBar1 : ccPumBar2)->pumVehicle->setFocus();
}

void WeightContainerControl::showList(bool listComplete)
{
    WeightPanel->setCurrentIndex(0);
    platform::ListBox* list = ccWtList1->lbWtList;
    list->SetListIndex(listComplete && list->ListCount() > 0 ? 0 : -1);
}

void WeightContainerControl::pbNewSel_Action()
{
    const platform::ListBox* list = ccWtList1->lbWtList;
    const int row = list->ListCount() > 0 ? list->ListIndex() : -1;
    // The other weighing is let go first: its locking leaves the trailer
    // tab's towed-vehicle pop-up open as every Show does, until a trailer
    // weighing's load locks it.
    if (row >= 0)
        closeWeighing(other(rowKind(row)));
    ccPumBar2->pumTowVeh->setEnabled(true);
    if (row < 0)
        return;
    const Kind kind = rowKind(row);
    WeightPanel->setCurrentIndex(tabOf(kind));
    editor(kind).PopData();
}

// ---- deleting a vehicle's weighings

bool WeightContainerControl::MHdeleteVehicle(const QString& vehicle)
{
    const bool deleted = GlobalModule::DeleteVehicleRecords(QStringLiteral("weight_mh"), vehicle);
    afterVehicleDelete(Kind::MH);
    return !deleted;
}

bool WeightContainerControl::TTdeleteVehicle(const QString& vehicle)
{
    const bool deleted = GlobalModule::DeleteVehicleRecords(QStringLiteral("weight_tt"), vehicle);
    afterVehicleDelete(Kind::TT);
    return !deleted;
}

bool WeightContainerControl::holdsWeighing(Kind kind) const
{
    const WeightFilterContainerControl* bar = kind == Kind::MH ? ccPuMBar1 : ccPumBar2;
    // An older file's weighing may be stored without a date.
    return bar->pumVehicle->isEnabled() || !bar->tfDate->text().isEmpty() || form(kind).ShowsStored();
}

bool WeightContainerControl::holdsLiveWeighing(Kind kind, bool listComplete) const
{
    if ((kind == Kind::MH ? ccPuMBar1 : ccPumBar2)->pumVehicle->isEnabled())
        return true;
    if (!holdsWeighing(kind))
        return false;
    // A list that stopped at a table it could not read cannot tell.
    if (!listComplete)
        return true;
    const std::pair<QString, QString>& key = form(kind).OpenKey();
    const platform::ListBox* list = ccWtList1->lbWtList;
    for (int r = 0; r < list->ListCount(); ++r)
        if (rowKind(r) == kind && list->Cell(r, 0) == key.first && list->Cell(r, 2) == key.second)
            return true;
    return false;
}

void WeightContainerControl::afterVehicleDelete(Kind own)
{
    // Refilled by this kind's editor: the other tab's state is left alone.
    // A new weighing being typed on this tab keeps its editor's state too:
    // the list, one for both kinds, is then read through the other kind's
    // editor, whose tab was closed when this one opened.
    const bool typing = editor(own).NewFlag();
    const Kind filler = typing ? other(own) : own;
    editor(filler).PopLB();
    const bool listComplete = form(filler).ListFillComplete();
    // A weighing open on the other tab, being typed or still stored, stays
    // as it is with its contents: this tab was closed when that one opened,
    // and loading into it would take the content calculator from it.
    if (holdsLiveWeighing(other(own), listComplete))
        return;
    // One deleted with the vehicle goes from its tab.
    if (holdsWeighing(other(own)))
        closeWeighing(other(own));
    // So does one of another vehicle open on this tab: loading the first row
    // over it dropped what was typed into it.
    if (holdsLiveWeighing(own, listComplete))
        return;
    const int row = ccWtList1->lbWtList->ListIndex();
    if (row < 0) {
        closeWeighing(own);
        return;
    }
    // The own tab loads the first row's key (nothing when that row is of the
    // other kind: the tab is left empty and locked).
    editor(own).PopData();
}

// ---- help tags

void WeightContainerControl::HelpTagSet()
{
    struct Tag {
        const char* panel;
        const char* control;
        const char* text;
    };
    static const Tag tags[] = {
        {"ccPuMBar1", "pumVehicle", "Motorhome name, select (note: used with Date as Weight Record KEY."},
        {"ccPumBar2", "pumVehicle", "Truck name, select (note: used with Date as Weight Record KEY."},
        {"ccPuMBar1", "pumTowVeh", "Towed Vehicle name, select."},
        {"ccPumBar2", "pumTowVeh", "Towed Vehicle name, select."},
        {"ccPuMBar1", "pumVendor", "Vendor name, select."},
        {"ccPumBar2", "pumVendor", "Vendor name, select."},
        {"ccPuMBar1", "tfDate", "Date (note: used with Motorhome name as Weight Record as KEY."},
        {"ccPumBar2", "tfDate", "Date (note: used with Truck name as Weight Record as KEY."},
        {"ccMH1", "tfMHfrontcurb", "Enter weight for front curb wheel."},
        {"ccMH1", "tfMHfrontstreet", "Enter weight for front street wheel."},
        {"ccMH1", "tfMHfrontaxle", "Weight for front axle."},
        {"ccMH1", "tfMHRearcurb", "Enter weight for rear curb wheel."},
        {"ccMH1", "tfMHRearstreet", "Enter weight for rear street wheel."},
        {"ccMH1", "tfMHRearaxle", "Weight for rear axle."},
        {"ccMH1", "tfMHTagcurb", "Enter weight for tag curb wheel."},
        {"ccMH1", "tfMHTagstreet", "Enter weight for tag street wheel."},
        {"ccMH1", "tfNHTagraxle", "Weight for tag axle wheel."},
        {"ccMH1", "tfMHFrontGAWR", "Enter  Gross Axle Weight Rating for front axle."},
        {"ccMH1", "tfMHFrontGAWRDif", "Over/under weight for front axle."},
        {"ccMH1", "tfMHRearGAWR", "Enter  Gross Axle Weight Rating for rear axle."},
        {"ccMH1", "tfMHRearGAWRDif", "Over/under weight for rear axle."},
        {"ccMH1", "tfMHTagGAWR", "Enter  Gross Axle Weight Rating for tag axle."},
        {"ccMH1", "tfMHTagGAWRDif", "Over/under weight for tag axle."},
        {"ccMH1", "tfMHA", "Total axle load for Motor Home."},
        {"ccMH1", "tfMHGVWR", "Enter GVWR."},
        {"ccMH1", "tfMHGVWRDif", "Over/Under weight."},
        {"ccMH1", "laFrontGAWR", "Gross Axle Weight Rating"},
        {"ccMH1", "laRearGAWR", "Gross Axle Weight Rating"},
        {"ccMH1", "laTagGAWR", "Gross Axle Weight Rating"},
        {"ccTowVeh1", "tfTowfrontcurb", "Enter weight for front curb wheel."},
        {"ccTowVeh1", "tfTowfrontstreet", "Enter weight for front street wheel."},
        {"ccTowVeh1", "tfTowfrontaxle", "Weight for front axle."},
        {"ccTowVeh1", "tfTowrearcurb", "Enter weight for reat curb wheel."},
        {"ccTowVeh1", "tfTowrearstreet", "Enter weight for reat street wheel."},
        {"ccTowVeh1", "tfTowrearaxle", "Weight for rear axle."},
        {"ccTowVeh1", "tfTowB", "Total axle load for towed vehicle."},
        {"ccGCWR1", "tfTotA", "Total axle load for Motor Home."},
        {"ccGCWR1", "tfTotB", "Total axle load for towed vehicle."},
        {"ccGCWR1", "tfGCW", "Gross Combination Weight."},
        {"ccGCWR1", "tfGCWDif", "Gross Combination Weight - over/under."},
        {"ccFYR1", "tfLP", "Enter gallons Propane."},
        {"ccFYR1", "tfLPWt", "Propane weight."},
        {"ccFYR1", "tfFresh", "Enter gallons fresh water."},
        {"ccFYR1", "tfFreshWt", "Fresh water weight."},
        {"ccFYR1", "tfGrey", "Enter gallons gray water."},
        {"ccFYR1", "tfGrayWt", "Gray water weight."},
        {"ccFYR1", "tfBlack", "Enter gallons black water."},
        {"ccFYR1", "tfBlackWt", "Black water weight."},
        {"ccFYR1", "tfPas", "Number of passengers."},
        {"ccFYR1", "tfPasWt", "Total Passengers weight."},
        {"ccFYR1", "tfFuel", "Enter gallons fuel."},
        {"ccFYR1", "tfFuelWt", "Fuel Weight."},
        {"ccFYR1", "gbFuel", "Pick type of fuel."},
        {"ccTrk1", "tfTrkA", "Weight of towing vehicle with trailer attached."},
        {"ccTrk1", "tfTrkfrontaxle", "Total weight of front axle."},
        {"ccTrk1", "tfTrkfrontcurb", "Weight of front curb side wheel."},
        {"ccTrk1", "tfTrkfrontstreet", "Weight of front street side wheel."},
        {"ccTrk1", "tfTrkFrontGAWR", "Gross allowed weight of front axle."},
        {"ccTrk1", "tfTrkFrontGAWRDif", "GAWR of front axle less total front axle weight."},
        {"ccTrk1", "tfTrkRearaxle", "Total weight of rear axle."},
        {"ccTrk1", "tfTrkRearcurb", "Weight of rear curb side wheel."},
        {"ccTrk1", "tfTrkRearstreet", "Weight of rear street side wheel."},
        {"ccTrk1", "tfTrkRearGAWR", "Gross allowed weight of rear axle."},
        {"ccTrk1", "tfTrkRearGAWRDif", "GAWR of rear axle less total rear axle weight."},
        {"ccTrk1", "tfTrkGVWR", "Gross Vehicle Weight Rating"},
        {"ccTrk1", "tfTrkGVWRDif", "GVWR less total truck weight."},
        {"ccTT1", "tfTTB", "Weight of trailer, towed vehicle, with truck attached."},
        {"ccTT1", "tfTTfrontaxle", "Weight of front axle."},
        {"ccTT1", "tfTTfrontcurb", "Weight of front curb side wheel."},
        {"ccTT1", "tfTTfrontstreet", "Weight of front streed side wheel."},
        {"ccTT1", "tfTTFrontGAWR", "GAWR of front axle."},
        {"ccTT1", "tfTTFrontGAWRDif", "GAWR of front axle less weight of front axle."},
        {"ccTT1", "tfTTRearaxle", "Weight of rear axle."},
        {"ccTT1", "tfTTRearcurb", "Weight of rear curb side wheel."},
        {"ccTT1", "tfTTRearstreet", "Weight of rear street side wheel."},
        {"ccTT1", "tfTTRearGAWR", "GAWR of rear axle."},
        {"ccTT1", "tfTTRearGAWRDif", "GAWR less weight of rear axle."},
        {"ccTT1", "tfTTGVWR", "GVWR"},
        {"ccTT1", "tfTTGVWRDif", "GVWR less trailer weight."},
        {"ccTTInfo1", "tfhvr", "Hitch Vertical Rating"},
        {"ccTTInfo1", "tfTrkOnly", "Total axle load."},
        {"ccTTInfo1", "tfAB", "Total Truck axle load w/trailer"},
        {"ccTTInfo1", "tfD", "Hitch pin weight."},
        {"ccTTInfo1", "tfttHTowR", "Hitch pin Two rating"},
        {"ccTTInfo1", "tfTralHTowRDif", "Trailer Hitch Tow over/under weight."},
        {"ccTTInfo1", "tfHvrDif", "Trailer over/under weight."},
    };
    // Fields that only ever lose their help tag.
    static const Tag cleared[] = {
        {"ccTTWT1", "tfTkGVWRa", ""},  {"ccTTWT1", "tfTkGVWRw", ""},  {"ccTTWT1", "tfTkGVWRDif", ""},
        {"ccTTWT1", "tfTTGVWRa", ""},  {"ccTTWT1", "tfTTGVWRw", ""},  {"ccTTWT1", "tfTTGVWRDif", ""},
        {"ccTTWT1", "tfGCWRa", ""},    {"ccTTWT1", "tfGCWRw", ""},    {"ccTTWT1", "tfGCWRDif", ""},
    };
    const bool on = GlobalModule::PrefToolTip;
    auto control = [this](const char* panel, const char* name) -> QWidget* {
        QWidget* holder = findChild<QWidget*>(QLatin1String(panel));
        return holder ? holder->findChild<QWidget*>(QLatin1String(name)) : nullptr;
    };
    for (const Tag& t : tags)
        if (QWidget* w = control(t.panel, t.control))
            w->setToolTip(on ? QString::fromUtf8(t.text) : QString());
    for (const Tag& t : cleared)
        if (QWidget* w = control(t.panel, t.control))
            w->setToolTip(QString());
    // The trailer's gross weight keeps what it has while help tags are on.
    if (!on)
        Field(QStringLiteral("ccTTInfo1"), QStringLiteral("tfCD"))->setToolTip(QString());
}
