#include "pages/fuel/FuelContainerControl.h"

#include "data/Data.h"
#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "pages/PageHost.h"
#include "pages/RecordEditor.h"
#include "pages/VehicleFilter.h"
#include "pages/fuel/DEFForm.h"
#include "pages/fuel/FillCheck.h"
#include "pages/fuel/FuelForm.h"
#include "pages/fuel/FuelRecords.h"
#include "pages/fuel/ccDEF_DEF.h"
#include "pages/fuel/ccFuel_Data.h"
#include "pages/fuel/ccFuel_Sum.h"
#include "platform/Database.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"
#include "shared/WinCalUnits.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <optional>
#include <utility>

namespace {

const QSize kDesignSize(1100, 700);

} // namespace

FuelContainerControl::FuelContainerControl(QWidget* parent) : PageContainer(QStringLiteral("Fuel"), parent)
{
    setObjectName(QStringLiteral("FuelContainer"));
    resize(kDesignSize);
    CreateControls();
}

FuelContainerControl::~FuelContainerControl()
{
    GlobalModule::SetDeleteRefresh(QStringLiteral("t_fuel"), {});
    GlobalModule::SetDeleteRefresh(QStringLiteral("t_def"), {});
    GlobalModule::SetVehicleDeleteFollowUp(QStringLiteral("t_fuel"), {});
    GlobalModule::SetVehicleDeleteFollowUp(QStringLiteral("t_def"), {});
    WinCalUnits::SetTargetLookup({});
}

void FuelContainerControl::CreateControls()
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    m_anchors = new platform::Anchors(this, kDesignSize);
    const VehicleFilter::Header header =
        MakeVehicleFilter(*m_anchors, QStringLiteral("Fuel"), QStringLiteral("Label4"), QColor(0xB1, 0x36, 0x34),
                          [this] { VehiclePopup_Change(); }, [this] { refreshTabs(RecordEditors()); });
    // Each tab's list follows a change on its own: edits held on one tab do
    // not keep the other's list from following.
    FollowChangesPerEditor([this](const QList<RecordEditor*>& tabs) { refreshTabs(tabs); });
    HeaderRectangle = header.rectangle;
    Label4 = header.title;
    VehicleFilterLabel = header.filterLabel;

    FuelTab = new QTabWidget(this);
    FuelTab->setObjectName(QStringLiteral("FuelTab"));
    FuelTab->setAccessibleName(QStringLiteral("Fuel tabs"));
    FuelTab->setDocumentMode(true);
    // Each form stands at its frame on the page, wherever the style puts the
    // tab page; the summary sits inset, 20 from the left and the bottom, 13
    // from the right.
    auto* fuelTab = new QWidget(this);
    fuelTab->setObjectName(QStringLiteral("FuelFormTab"));
    ccFuel_Data1 = new ccFuel_Data(this);
    ccFuel_Data1->setParent(fuelTab);
    auto* defTab = new QWidget(this);
    defTab->setObjectName(QStringLiteral("DEFTab"));
    ccFuel_DEF1 = new ccDEF_DEF(this);
    ccFuel_DEF1->setParent(defTab);
    auto* summaryTab = new QWidget(this);
    summaryTab->setObjectName(QStringLiteral("SummaryTab"));
    ccFuel_Sum1 = new ccFuel_Sum(summaryTab);
    FuelTab->addTab(fuelTab, QStringLiteral("Fuel"));
    FuelTab->addTab(defTab, QStringLiteral("DEF"));
    FuelTab->addTab(summaryTab, QStringLiteral("Summary"));
    FuelTab->setCurrentIndex(0);
    m_anchors->Place(FuelTab, 0, 61, 1100, 639, LockLeft | LockTop | LockRight | LockBottom);
    const struct {
        QWidget* form;
        QRect frame;
    } forms[] = {{ccFuel_Data1, QRect(0, 99, 1100, 601)},
                 {ccFuel_DEF1, QRect(0, 99, 1100, 601)},
                 {ccFuel_Sum1, QRect(20, 99, 1067, 581)}};
    for (const auto& f : forms)
        (new platform::Anchors(f.form->parentWidget(), this, kDesignSize))
            ->Place(f.form, f.frame, LockLeft | LockTop | LockRight | LockBottom);
    // The Record menu follows the tab on show: its New would otherwise act
    // on a form the user does not see.
    connect(FuelTab, &QTabWidget::currentChanged, this, [this] {
        QWidget* tab = FuelTab->currentWidget();
        SetMenuEditor(tab == ccFuel_Data1->parentWidget()  ? &ccFuel_Data1->Editor()
                      : tab == ccFuel_DEF1->parentWidget() ? &ccFuel_DEF1->Editor()
                                           : nullptr);
        if (Host())
            Host()->UpdateMenus();
    });
    SetMenuEditor(&ccFuel_Data1->Editor());

    // The hidden switch: never shown, so nothing presses it.
    segFuel = new QButtonGroup(this);
    segFuel->setExclusive(true);
    const char* const items[] = {"Fuel", "DEF", "Summary"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(items[i]), this);
        b->setObjectName(QStringLiteral("segFuel%1").arg(i));
        b->setCheckable(true);
        b->setVisible(false);
        segFuel->addButton(b, i);
    }
    connect(segFuel, &QButtonGroup::idClicked, this, &FuelContainerControl::segFuel_Action);

    // The unit converter copies into the quantity field of the tab it was
    // opened from.
    WinCalUnits::SetTargetLookup([this](const QString& name) {
        WinCalUnits::Target t;
        if (name == WinCalUnits::VehicleFuel) {
            t.field = ccFuel_Data1->tffuelgal;
            t.caption = ccFuel_Data1->laFuelWdGal2;
        } else if (name == WinCalUnits::VehicleDEF) {
            t.field = ccFuel_DEF1->tfDEFgal;
            t.caption = ccFuel_DEF1->laDEFWdGal2;
        }
        return t;
    });
    // A vehicle delete on the Vehicles page took fills from these tables: the
    // counts at once, the lists by the page's refresh rule.
    GlobalModule::SetDeleteRefresh(QStringLiteral("t_fuel"), [this] {
        ccFuel_Data1->Form().ForgetCount();
        ccFuel_Data1->Editor().RecordsGoneElsewhere();
        RefreshAll();
    });
    GlobalModule::SetDeleteRefresh(QStringLiteral("t_def"), [this] {
        ccFuel_DEF1->Form().ForgetCount();
        ccFuel_DEF1->Editor().RecordsGoneElsewhere();
        RefreshAll();
    });
    GlobalModule::SetVehicleDeleteFollowUp(QStringLiteral("t_fuel"), [this](const QString& vehicle) {
        return ccFuel_Data1->Form().RelinkLeftFills(vehicle);
    });
    GlobalModule::SetVehicleDeleteFollowUp(QStringLiteral("t_def"), [this](const QString& vehicle) {
        return ccFuel_DEF1->Form().RelinkLeftFills(vehicle);
    });
}

// ---- the page frame

void FuelContainerControl::Event_Open()
{
    m_opened = true;
    ccFuel_Data1->Form().FillPickLists();
    ccFuel_DEF1->Form().FillPickLists();
    HelpTagSet();
    FuelInit();
    RefreshFilterPopups();
}

void FuelContainerControl::HelpTagSet()
{
    // The DEF tab keeps the tags it was laid out with.
    ccFuel_Data1->HelpTagSet();
    ccFuel_Sum1->HelpTagSet();
}

void FuelContainerControl::FuelInit()
{
    if (QAbstractButton* first = segFuel->button(0))
        first->setChecked(true);
    GlobalModule::SwapButtonPos(ccFuel_Data1->SaveButton, ccFuel_Data1->BtnFuelDel);
    GlobalModule::SwapButtonPos(ccFuel_DEF1->BtnDEFSave, ccFuel_DEF1->BtnDEFDel);
    ccFuel_Data1->FuelButChange(QStringLiteral("new"));
    ccFuel_DEF1->DEFButChange(QStringLiteral("new"));
    // The lists are filled for the vehicle the pop-up selects next; until a
    // row is chosen the hint and Save stay as laid out.
    RefreshWhenFree();
}

void FuelContainerControl::VehiclePopup_Change()
{
    if (VehiclePopup()->ListIndex() >= 0)
        m_choiceApplies = true;
    FollowVehicleChoice();
}

void FuelContainerControl::RefreshAll()
{
    m_choiceApplies = true;
    RefreshWhenFree();
}

void FuelContainerControl::refreshTabs(const QList<RecordEditor*>& tabs)
{
    RecordEditor& fuelTab = ccFuel_Data1->Editor();
    RecordEditor& defTab = ccFuel_DEF1->Editor();
    const bool fuel = tabs.contains(&fuelTab);
    const bool def = tabs.contains(&defTab);
    // New fills need one vehicle.
    if (fuel && std::exchange(m_choiceApplies, false)) {
        const bool all = !Host() || Host()->SelectedVehicleID() == -1;
        ccFuel_Data1->SaveButton->setEnabled(!all);
        ccFuel_Data1->PickVehicleLabel->setVisible(all);
    }
    const UpdatingUIGuard updating(Host());
    // A file's chains and counters are settled once, before its first
    // lists; the lists themselves only read.
    if (m_settledOn.lock() != Data::MainDB && Data::MainDB && GlobalModule::MainDBOpen) {
        m_settledOn = Data::MainDB;
        settleFile(fuel, def);
    }
    // Once the edits a vehicle's delete waited for have ended, the fills on
    // show stay when still listed; otherwise each tab's last row.
    const bool gone = fuelTab.RecordsGonePending() || defTab.RecordsGonePending();
    if (fuel) {
        ccFuel_Data1->FuelPopLB(gone ? KeyKeptByWaitedRefresh(fuelTab) : QString());
        ccFuel_Data1->Form().OpeningFilled();
    }
    if (def) {
        ccFuel_DEF1->DEFPopLB(gone ? KeyKeptByWaitedRefresh(defTab) : QString());
        ccFuel_DEF1->Form().OpeningFilled();
    }
    // A fill that went with its vehicle and is still on show (no fill took
    // its place, or the next one could not be read) is let go: a save of it
    // was refused as an update of nothing.
    if (fuel)
        fuelTab.LetGoOfGoneRecord();
    if (def)
        defTab.LetGoOfGoneRecord();
    ccFuel_Sum1->FuelSummary();
}

void FuelContainerControl::settleFile(bool fuelListed, bool defListed)
{
    platform::Database& db = *Data::MainDB;
    // The fills are counted afresh, those without a date in today's month.
    MonthlyCounters::ForgetFillMonth();
    // Every write since keeps a settled file's chains and counters whole,
    // in the write's own transaction: settling again would only read
    // every fill to change nothing, and the lists need no marks. A file
    // open for reading only (or kept so) is still marked where a chain
    // disagrees.
    if (FillCheck::Settled(db)) {
        ccFuel_Data1->Form().ChainsSettled();
        ccFuel_DEF1->Form().ChainsSettled();
        return;
    }
    const QString filter = GlobalModule::FuelVehicle;
    std::optional<FuelRecords::FuelList> fuel;
    std::optional<FuelRecords::FuelList> def;
    Data::Transaction tx;
    const bool settled = FillCheck::Settle(FuelRecords::Fuel(), MonthlyCounters::Fuel(), filter, &fuel)
        && FillCheck::Settle(FuelRecords::DEF(), MonthlyCounters::DEF(), filter, &def);
    if (settled && !tx.commit())
        tx.ShowError(FuelRecords::Fuel().listWhere);
    else if (settled) {
        // A fill without a date counts in the month of each run.
        const bool again = FillCheck::HoldsUndated(fuel) || FillCheck::HoldsUndated(def);
        // The lists filled now under "All" show what was just read.
        if (fuelListed)
            ccFuel_Data1->Form().TakeFills(std::move(fuel));
        if (defListed)
            ccFuel_DEF1->Form().TakeFills(std::move(def));
        if (!again)
            FillCheck::RecordSettled(db);
    }
}

void FuelContainerControl::segFuel_Action(int index)
{
    // The tabs show their own page; the switch makes one of them current.
    FuelTab->setCurrentIndex(index == 1 || index == 2 ? index : 0);
}

void FuelContainerControl::Event_EnableMenuItems(const std::function<void(const QString&)>& enable)
{
    PageContainer::Event_EnableMenuItems(enable);
    enable(QStringLiteral("SortFuelByOdometer"));
}

bool FuelContainerControl::SortMenuCommand(const QString& item)
{
    if (item.compare(QLatin1String("SortFuelByOdometer"), Qt::CaseInsensitive) != 0)
        return false;
    ccFuel_Data1->FuelSortVehOdo();
    return true;
}

bool FuelContainerControl::RecordMenuCommand(RecordCommand command)
{
    const bool fuelTabOff = MenuEditor() == &ccFuel_Data1->Editor() && !ccFuel_Data1->SaveButton->isEnabled();
    const bool saving = ccFuel_Data1->SaveButton->text().compare(RecordEditor::kSave, Qt::CaseInsensitive) == 0;
    // Under "All" a listed fill may still be edited, and the menu's Save
    // stores it as the row question's Save does: the button is off only
    // for the new fills that need one vehicle.
    if (command == RecordCommand::Save && fuelTabOff && saving) {
        ccFuel_Data1->Editor().SaveButton_Action();
        return true;
    }
    // Under "All" the fuel tab's New is off until a vehicle is chosen: the
    // menu's New opens the vehicle menu its hint points to.
    if (command == RecordCommand::New && fuelTabOff && !saving) {
        platform::PopupMenu* vehicles = VehiclePopup();
        if (!vehicles || !vehicles->isEnabled())
            return false;
        vehicles->setFocus(Qt::OtherFocusReason);
        vehicles->showPopup();
        return true;
    }
    return PageContainer::RecordMenuCommand(command);
}

// ---- exports

void FuelContainerControl::HandleExport()
{
    const int answer = GlobalModule::Alert(GlobalModule::AlertType::Question, QStringLiteral("Vehicle Fuel/DEF Export"),
                                           QStringLiteral("Which Data Base Table?"), QStringLiteral("Fuel"),
                                           QStringLiteral("Cancel"), QStringLiteral("DEF"), this);
    if (answer == 1)
        HandleExport_Fuel_csv();
    else if (answer == 3)
        HandleExport_DEF_csv();
}

void FuelContainerControl::HandleExport_Fuel_csv()
{
    FuelRecords::HandleExport_Fuel_csv();
}

void FuelContainerControl::HandleExport_DEF_csv()
{
    FuelRecords::HandleExport_DEF_csv();
}
