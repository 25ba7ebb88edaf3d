#pragma once

// The Trip Log page: the list of trips across the top and, below it, the
// trip in the form with its stops, its hours, distance, running time and
// average speed; a box that adds up the distances of the trips marked in the
// list, and the audit of the odometer chain. A Ctrl-click on a place in the
// list searches it on a web map.

#include "pages/PageContainer.h"

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextEdit;
class QToolButton;
class RecordEditor;
class StopForm;
class TripForm;

namespace platform {
class Anchors;
class ComboBox;
class ListBox;
class PopupMenu;
}

class TripLogContainerControl : public PageContainer {
    Q_OBJECT
public:
    explicit TripLogContainerControl(QWidget* parent = nullptr);
    ~TripLogContainerControl() override;

    // The page frame.
    void Event_Open() override;
    platform::ListBox* PrintableList() override;
    QString PrintTitle() const override { return QStringLiteral("Trip Log"); }
    // Record > Sort > "TripLog By Date" sorts as the "Date" heading does.
    void Event_EnableMenuItems(const std::function<void(const QString&)>& enable) override;
    bool SortMenuCommand(const QString& item) override;

    // Gives the controls their tooltips, or takes them away, by the tooltip
    // preference.
    void HelpTagSet();
    // Refills both vehicle pop-ups from the vehicle pick list, keeping the
    // choice of each where the vehicle is still listed.
    void PopMenuVehicle();
    // Sorts the list by date, the other way round from the last time.
    void SortByDate();
    // The shared vehicle delete has taken this vehicle's trips: the list
    // is filled again. Always false.
    bool TripdeleteVehicle(const QString& vehicle);
    // Adds the stops of the trip with that old id from the stop file beside
    // the import file as new rows of the stop list.
    void HandleImportStop(const QString& oldId);
    // Writes every trip and its stops to the two CSV files.
    void HandleExport_csv();
    // The start odometer's contextual menu: the copy from the marked trip
    // while the form holds edits, and what choosing an item does.
    void FTTripstatodo_ConstructContextualMenu(QMenu& menu);
    void FTTripstatodo_ContextualMenuAction(const QString& item);

    RecordEditor& Editor() const { return *m_tripEditor; }
    RecordEditor& StopEditor() const { return *m_stopEditor; }

    // The form's controls, named as their handlers know them.
    QFrame* HeaderRectangle = nullptr;
    QLabel* Label4 = nullptr;
    platform::ListBox* LBTrip = nullptr;
    platform::ComboBox* cbTripstartloc = nullptr;
    platform::ComboBox* cbTripendloc = nullptr;
    QLineEdit* FTTripstatodo = nullptr;
    QLineEdit* FTTripEndodo = nullptr;
    QLineEdit* FTTripsdate = nullptr;
    QLineEdit* FTTripedate = nullptr;
    QLineEdit* FTTripstattime = nullptr;
    QLineEdit* FTTripEndtime = nullptr;
    QToolButton* bbHelpTime = nullptr;
    platform::PopupMenu* putripveh = nullptr;
    platform::PopupMenu* putriptowveh = nullptr;
    QLabel* FTTripHours = nullptr;
    QLabel* FTTripDist = nullptr;
    QLabel* FTTripRunTm = nullptr;
    QLabel* FTTripAvSp = nullptr;
    QFrame* rtLineCal = nullptr;
    QLabel* laEndDate = nullptr;
    QToolButton* pbTripTotUpd = nullptr;
    QLabel* laLineSel = nullptr;
    QLabel* tfTriptotdis = nullptr;
    QPushButton* pbTripTotSel1 = nullptr;
    QPushButton* pbTripTotSel = nullptr;
    platform::ListBox* LBStops = nullptr;
    QToolButton* bbStopPlus = nullptr;
    QToolButton* bbStopMinus = nullptr;
    QTextEdit* TripNoteArea = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* BtnTripDel = nullptr;
    QPushButton* BtnTripSave = nullptr;
    // Kept out of sight: the record count.
    QLabel* fldtrirec = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class TripForm;
    friend class StopForm;

    void CreateControls();
    QLineEdit* textField(const char* name, const QString& label, QRect frame);
    QLabel* caption(const QString& text, QRect frame, QWidget* buddy, bool bold = true);
    QLabel* figure(const char* name, const QString& label, QRect frame, int captionTop, const char* captionName = "Label1");
    void WireEvents();
    // Trips went with a vehicle: the list is read again and the trip on
    // show, if it went too, is let go.
    void tripsGone();

    void LBTrip_CellClick(int row, int column);
    bool LBTrip_HeaderPressed(int column);
    void bbStopPlus_Action();
    void bbStopMinus_Action();
    void bbHelpTime_Action();
    void pbTripTotUpd_Action();
    // Before a command fills the list again: edits typed in the form are
    // asked about; false when the user keeps them.
    bool LeaveFormForRefill();
    void pbTripTotSel1_Action();
    void pbTripTotSel_Action();
    void PushButton2_Action();
    // Adds up the distances of the marked trips (all trips in single
    // selection) and shows the end of the last marked one in the form.
    void TripDoTotal();
    // Shows the box's controls for the list's selection mode.
    void ShowLineSelectView(bool lineSelect);
    void ShowCount();

    std::unique_ptr<TripForm> m_tripForm;
    std::unique_ptr<StopForm> m_stopForm;
    QPushButton* m_stopSave = nullptr;
    QPushButton* m_stopDelete = nullptr;
    RecordEditor* m_tripEditor = nullptr;
    RecordEditor* m_stopEditor = nullptr;
    platform::Anchors* m_anchors = nullptr;
    Qt::KeyboardModifiers m_clickModifiers;
};
