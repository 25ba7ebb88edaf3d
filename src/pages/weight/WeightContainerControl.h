#pragma once

// The Weight page: the list of stored weighings, a motorhome with its towed
// car, a truck with its trailer, and the content calculator. Each weighing
// tab has its key bar (vehicle and date are the key), its calculator panels
// whose figures follow every keystroke, and its own Save and Delete (or
// Cancel) buttons. One weighing is open at a time, since the content
// calculator belongs to it. Each tab's form has its record editor; both
// editors share the list, whose rows open only on "Show".

#include "pages/PageContainer.h"
#include "pages/weight/WeightCalc.h"
#include "pages/weight/WeightRecords.h"

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class RecordEditor;
class WeighingForm;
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
    // The editors of the two weighing tabs; the motorhome tab's fills the list.
    RecordEditor& MotorhomeEditor() const { return *m_mhEditor; }
    RecordEditor& TrailerEditor() const { return *m_ttEditor; }

    // The calculations of the two weighing tabs, run by their inputs.
    void MHDoCal();
    void TrkDoCal();
    void TTDoCal();
    void TIDoCal();

    // Each tab's clear and load (of the list's selected row).
    void MHDataClear();
    void TTDataClear();
    void MHPopData();
    void TTPopData();
    // A vehicle is deleted: its weighings of that kind go, the list is
    // refilled and the weighing of its first row is shown. True when the
    // weighings could not be deleted.
    bool MHdeleteVehicle(const QString& vehicle);
    bool TTdeleteVehicle(const QString& vehicle);

    void HelpTagSet();
    void WeightInit();

    // "Show Record for Selected Above" (the tabs' Save, Delete and New
    // buttons are their editors').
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    using Kind = WeightRecords::Kind;

    void CreateControls();
    void WireEvents();
    void CreateEditors();
    WeighingForm& form(Kind kind) const;
    RecordEditor& editor(Kind kind) const;
    static Kind other(Kind kind) { return kind == Kind::MH ? Kind::TT : Kind::MH; }
    int tabOf(Kind kind) const;
    // The kind of weighing a list row holds ("MH", anything else a trailer's).
    Kind rowKind(int row) const;

    // The weighing of that kind is opened (New or Show): the other tab lets
    // go of its weighing, emptied and locked, since the contents are shared.
    void opening(Kind kind);
    void closeWeighing(Kind kind);
    // After a save or a delete: the list is shown, its first row selected
    // (none after a fill that stopped at a table).
    void showList(bool listComplete);
    // After a vehicle's weighings were deleted.
    void afterVehicleDelete(Kind own);
    // True while the tab holds a weighing: one shown, saved or being entered.
    bool holdsWeighing(Kind kind) const;
    // True while the tab holds a weighing being entered or one still listed
    // (or any it holds, when the list could not be read in full).
    bool holdsLiveWeighing(Kind kind, bool listComplete) const;

    // Writes a calculation's results with the fields' own changes held back:
    // each result is already the settled figure.
    void writeResults(const WeightCalc::Results& results, const QStringList& panels);
    // Reads a field by its control name from the first of `panels` that has it.
    WeightCalc::Reader reader(const QStringList& panels) const;

    platform::Anchors* m_anchors = nullptr;
    std::unique_ptr<WeighingForm> m_mhForm;
    std::unique_ptr<WeighingForm> m_ttForm;
    RecordEditor* m_mhEditor = nullptr;
    RecordEditor* m_ttEditor = nullptr;
    QHash<QString, QLineEdit*> m_fieldsByName;
    int m_calculating = 0;
    bool m_once = false;
};
