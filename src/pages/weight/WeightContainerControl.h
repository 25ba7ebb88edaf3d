#pragma once

// The Weight page: the list of stored weighings, a motorhome with its towed
// car, a truck with its trailer, and the content calculator. Each weighing
// tab has its key bar (vehicle and date are the key), its calculator panels
// whose figures follow every keystroke, and its own Save and Delete (or
// Cancel) buttons. One weighing is open at a time, since the content
// calculator belongs to it.

#include "pages/PageContainer.h"
#include "pages/weight/WeighingForm.h"
#include "pages/weight/WeightCalc.h"
#include "pages/weight/WeightRecords.h"

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class WeightFilterContainerControl;
class WeightListContainerControl;
class WeightPanel;
class ccFYR;

namespace platform {
class Anchors;
}

class WeightContainerControl : public PageContainer {
    Q_OBJECT
public:
    explicit WeightContainerControl(QWidget* parent = nullptr);
    ~WeightContainerControl() override;

    // The page frame. The page enables no Record menu item and answers none.
    void Event_Open() override;
    void Event_EnableMenuItems(const std::function<void(const QString&)>& enable) override;
    bool RecordMenuCommand(RecordCommand command) override;
    platform::ListBox* PrintableList() override;

    // The list: every weighing of both kinds, oldest first, the first row
    // selected.
    void PopLB();

    // The calculations of the two weighing tabs, run by their inputs.
    void MHDoCal();
    void TrkDoCal();
    void TTDoCal();
    void TIDoCal();

    // Each tab's clear, load (of the list's selected row) and save.
    void MHDataClear();
    void TTDataClear();
    void MHPopData();
    void TTPopData();
    bool MHUpdate(const QString& table);
    bool TTUpdate(const QString& table);
    // Deletes the first stored weighing with that vehicle and date.
    bool DeleteRecord(const QString& table, const QString& vehicle, const QString& date);
    // A vehicle is deleted: its weighings of that kind go, the list is
    // refilled and the weighing of its first row is shown. True when the
    // weighings could not be deleted.
    bool MHdeleteVehicle(const QString& vehicle);
    bool TTdeleteVehicle(const QString& vehicle);

    void HelpTagSet();
    void WeightInit();

    // The buttons.
    void pbSaveMH_Action();
    void pbDelMH_Action();
    void pbSaveTT_Action();
    void pbDelTT_Action();
    void pbNewMHWt_Action();
    void pbNewTTWt_Action();
    void pbNewSel_Action();

    // A field of a calculator panel (or the content calculator) by the
    // panel's instance name and the control's name; nullptr when none.
    QLineEdit* Field(const QString& panel, const QString& control) const;

    // The tabs by value: 0 list, 1 motorhome, 2 truck and trailer, 3 contents.
    QTabWidget* WeightPanel = nullptr;
    QFrame* HeaderRectangle = nullptr;
    QLabel* Label4 = nullptr;
    WeightListContainerControl* ccWtList1 = nullptr;
    WeightFilterContainerControl* ccPuMBar1 = nullptr;
    WeightFilterContainerControl* ccPumBar2 = nullptr;
    ::WeightPanel* ccMH1 = nullptr;
    ::WeightPanel* ccTowVeh1 = nullptr;
    ::WeightPanel* ccGCWR1 = nullptr;
    ::WeightPanel* ccDefi1 = nullptr;
    ::WeightPanel* ccTrk1 = nullptr;
    ::WeightPanel* ccTT1 = nullptr;
    ::WeightPanel* ccTTInfo1 = nullptr;
    ::WeightPanel* ccTTWT1 = nullptr;
    ::WeightPanel* ccInst2 = nullptr;
    ccFYR* ccFYR1 = nullptr;
    QPushButton* pbSaveMH = nullptr;
    QPushButton* pbDelMH = nullptr;
    QPushButton* pbSaveTT = nullptr;
    QPushButton* pbDelTT = nullptr;

private:
    using Kind = WeightRecords::Kind;

    void CreateControls();
    void WireEvents();
    WeighingForm& form(Kind kind);
    WeighingForm& other(Kind kind);
    int tabOf(Kind kind) const;

    // The twin commands and routines, by kind.
    void newWeighing(Kind kind);
    void popData(Kind kind);
    bool update(Kind kind, const QString& table);
    void saveAction(Kind kind);
    void deleteAction(Kind kind);
    // The list after a save or a delete: only the weighing's own row changes.
    void listSaved(Kind kind, const WeightRecords::Weighing& w, bool added);
    void listDeleted(Kind kind, const QString& vehicle, const QString& date);
    // Rows of the list with that kind, vehicle and date.
    std::vector<int> listRows(Kind kind, const QString& vehicle, const QString& date) const;
    // After a vehicle's weighings were deleted.
    void afterVehicleDelete();

    // Writes a calculation's results with the fields' own changes held back:
    // each result is already the settled figure.
    void writeResults(const WeightCalc::Results& results, const QStringList& panels);
    // Reads a field by its control name from the first of `panels` that has it.
    WeightCalc::Reader reader(const QStringList& panels) const;

    platform::Anchors* m_anchors = nullptr;
    std::unique_ptr<WeighingForm> m_mhForm;
    std::unique_ptr<WeighingForm> m_ttForm;
    QHash<QString, QLineEdit*> m_fieldsByName;
    int m_calculating = 0;
    bool m_once = false;
};
