#pragma once

// The Fuel page: a header with the shared vehicle filter over three tabs,
// the fuel fills ("Fuel"), the diesel-exhaust-fluid fills ("DEF") and their
// monthly sums ("Summary"). The page passes the chosen vehicle on to the
// tabs, and writes the fuel or DEF table to a CSV file.

#include "pages/PageContainer.h"

#include <memory>

namespace platform {
class Database;
}

class QButtonGroup;
class QFrame;
class QLabel;
class QTabWidget;
class ccDEF_DEF;
class ccFuel_Data;
class ccFuel_Sum;

namespace platform {
class Anchors;
}

class FuelContainerControl : public PageContainer {
    Q_OBJECT
public:
    explicit FuelContainerControl(QWidget* parent = nullptr);
    ~FuelContainerControl() override;

    // The page frame.
    void Event_Open() override;
    void Event_EnableMenuItems(const std::function<void(const QString&)>& enable) override;
    bool SortMenuCommand(const QString& item) override;
    bool RecordMenuCommand(RecordCommand command) override;

    void FuelInit();
    void HelpTagSet();
    // Refills the three tabs for the chosen vehicle: now, or once the page is
    // shown and free of edits.
    void RefreshAll();
    void VehiclePopup_Change();
    // A tab whose edits a question has just ended follows the change its
    // list waited for, before the tab reads that list.
    void FollowWaitedChange() { RefreshBeforeShowing(); }
    void segFuel_Action(int index);

    // Asks which table to write and writes it.
    void HandleExport();
    void HandleExport_Fuel_csv();
    void HandleExport_DEF_csv();

    QFrame* HeaderRectangle = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* VehicleFilterLabel = nullptr;
    QTabWidget* FuelTab = nullptr;
    ccFuel_Data* ccFuel_Data1 = nullptr;
    ccDEF_DEF* ccFuel_DEF1 = nullptr;
    ccFuel_Sum* ccFuel_Sum1 = nullptr;
    QButtonGroup* segFuel = nullptr;

private:
    void CreateControls();
    // Refills the lists of the tabs given (the fuel tab's, the DEF tab's),
    // then the Summary.
    void refreshTabs(const QList<RecordEditor*>& tabs);

    platform::Anchors* m_anchors = nullptr;
    bool m_opened = false;
    // A chosen vehicle (or a refresh) decides Save and the hint at the next fill.
    bool m_choiceApplies = false;
    // Fills went with a vehicle since each tab's list was last filled.
    // The file whose chains and counters were settled.
    std::weak_ptr<platform::Database> m_settledOn;
    // Settles the open file's fills once (see FillCheck); the tabs given
    // list what it read.
    void settleFile(bool fuelListed, bool defListed);
};
