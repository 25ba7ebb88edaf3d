#pragma once

// The Fuel page's "Fuel" tab: the list of a vehicle's fuel fills (or every
// vehicle's) with its totals row, and the form of one fill with its figures,
// its APU box and the New/Save and Delete/Cancel buttons. The edit cycle is
// the shared record editor's; what is the tab's own is in its FuelForm.

#include "pages/fuel/FuelFigures.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class FuelContainerControl;
class FuelForm;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class RecordEditor;
enum class RecordCommand;

namespace platform {
class Anchors;
class ComboBox;
class ListBox;
class PopupMenu;
}

class ccFuel_Data : public QWidget {
    Q_OBJECT
public:
    explicit ccFuel_Data(FuelContainerControl* page);
    ~ccFuel_Data() override;

    FuelContainerControl* Page() const { return m_page; }
    RecordEditor& Editor() const { return *m_editor; }
    FuelForm& Form() const { return *m_form; }

    // The button state: "new", "changed" or "add".
    void FuelButChange(const QString& word);
    // Empties the form for a new fill; the reading shown becomes its
    // previous reading.
    void FuelDataClear();
    // Refills the list for the page's vehicle: counters, chain, totals, the
    // last row selected and shown.
    void FuelPopLB(const QString& selectKey = QString());
    // Shows the fill of the selected row.
    void FuelPopData();
    void HelpTagSet();
    void HandleNew();
    void HandleSave();
    void HandleDelete();
    // Deletes every fill of the vehicle and refills the list; true when
    // nothing could be deleted.
    bool FueldeleteVehicle(const QString& vehicle);
    void FuelSortVehOdo();
    // The Record menu, answered for this tab's buttons.
    void EnableMenuItems(const std::function<void(const QString&)>& enable) const;
    bool MenuCommand(RecordCommand command);
    // Before quitting: asks about an edited fill; false stops the quit.
    bool SaveAtQuit();

    // Totals over every listed fill, or the selected ones while "ON".
    void FuelDoTotal();
    void pbFuelTotSel_Action();
    void pbDEFNew_Action();

    // A broken link of the chain was found after the last fill (the chain
    // could not be written); the marked rows' Previous cells show it.
    bool FuelError() const;

    // List and totals.
    platform::ListBox* LBFuel = nullptr;
    QLabel* lafuelwd = nullptr;
    QLabel* tffueltotgal = nullptr;
    QLabel* tffueltotdis = nullptr;
    QLabel* laFuelwd5 = nullptr;
    QLabel* tffueltotmpg = nullptr;
    QLabel* tffueltotcost = nullptr;
    QLabel* laFuelWdGal3 = nullptr;
    QLabel* tffueltotpergal = nullptr;
    QLabel* laFuelwd6 = nullptr;
    QLabel* tffueltotcostpermile = nullptr;
    QPushButton* pbFuelTotSel = nullptr;
    QToolButton* pbFuelTotUpd = nullptr;
    QFrame* Separator1 = nullptr;
    // The form.
    platform::PopupMenu* pufuelveh = nullptr;
    platform::ComboBox* cobFuelLoc = nullptr;
    platform::PopupMenu* pufuelpaytype = nullptr;
    QPushButton* pbFuelCalUnits = nullptr;
    QCheckBox* cbFuelAPU = nullptr;
    QLineEdit* tffueldate = nullptr;
    QLineEdit* tffuelodom = nullptr;
    QLabel* laFuelWdGal2 = nullptr;
    QLineEdit* tffuelgal = nullptr;
    QLineEdit* TFfuelcost = nullptr;
    QLabel* laFuelWdGal = nullptr;
    QLabel* lafuelcpg = nullptr;
    QToolButton* BevelButton2 = nullptr;
    QLineEdit* TFfuelPrevOD = nullptr;
    QLabel* laFuelWdGal42 = nullptr;
    QLabel* lafuelmpg = nullptr;
    QLabel* lafueldis = nullptr;
    QCheckBox* cbExclude = nullptr;
    QToolButton* BevelButton1 = nullptr;
    // The APU box.
    QFrame* rtFuelAPU = nullptr;
    QLabel* laFuelwd7 = nullptr;
    QLineEdit* tfFuelAPUGPH = nullptr;
    QLabel* laFuelwd8 = nullptr;
    QLabel* laAPUgalused = nullptr;
    QLineEdit* tffuelAPUHrs = nullptr;
    QLabel* laAPUCost = nullptr;
    // Record status and commands.
    QLabel* laLBRow = nullptr;
    QLabel* FTfuelID = nullptr;
    QLabel* fldfuerec = nullptr;
    QPushButton* pbDEFNew = nullptr;
    QLabel* PickVehicleLabel = nullptr;
    QPushButton* BtnFuelDel = nullptr;
    QPushButton* SaveButton = nullptr;
    // The captions without a unit word, by their design index (no 9).
    std::array<QLabel*, 19> Label1{};

private:
    bool updating() const;
    void CreateControls();
    void WireEvents();
    QLabel* caption(int index, const QString& text, QRect frame, QWidget* buddy);
    QLabel* unitCaption(const char* name, const QString& text, QRect frame, QWidget* buddy);
    QLabel* figure(const char* name, const QString& text, QRect frame, int size = 14);
    QLineEdit* textField(const char* name, const QString& hint, QRect frame);
    void place(QWidget* w, QRect frame, unsigned locks);
    // The field handlers.
    void fieldChanged();
    void TFfuelcost_TextChange();
    void tffuelgal_TextChange();
    void tffuelodom_TextChange();
    void cbFuelAPU_Action();
    void pbFuelCalUnits_Action();
    void applyUnitWords();

    FuelContainerControl* m_page;
    platform::Anchors* m_anchors = nullptr;
    std::unique_ptr<FuelForm> m_form;
    RecordEditor* m_editor = nullptr;
};
