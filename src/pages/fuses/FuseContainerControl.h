#pragma once

// The Fuses page: the kinds of fuses each vehicle carries, with how many are
// installed and how many are spares. "+" enters a new fuse in its window,
// "-" removes the selected one, a double-click opens a fuse in the window.
// An older in-page editor stays wired but lies outside the page's view.

#include "pages/PageContainer.h"

#include <optional>

class AmpsSwatch;
class FuseEditWindow;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace platform {
class Anchors;
class ListBox;
class PopupMenu;
class UpDownArrows;
}

class FuseContainerControl : public PageContainer {
    Q_OBJECT
public:
    explicit FuseContainerControl(QWidget* parent = nullptr);
    ~FuseContainerControl() override;

    // The page frame.
    void Event_Open() override;
    // The page enables no Record menu items and answers none.
    void Event_EnableMenuItems(const std::function<void(const QString&)>& enable) override;
    bool RecordMenuCommand(RecordCommand command) override;
    bool SaveAtQuit() override { return true; }

    // Refills the list with the filter vehicle's fuses (every fuse for "All").
    void RefreshAll();
    // Writes every fuse to a CSV file in a folder the user picks.
    void HandleExport();

    // The list row the user selected last, -1 before any.
    qint64 LastSelectedRow = -1;

    // The page's controls, named as their handlers know them.
    QFrame* HeaderRectangle = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* VehicleFilterLabel = nullptr;
    platform::ListBox* FusesListBox = nullptr;
    QToolButton* AddSegment = nullptr;      // "+" of AddDeleteSegmented
    QToolButton* DeleteSegment = nullptr;   // "-" of AddDeleteSegmented
    QWidget* AddDeleteSegmented = nullptr;
    // The in-page editor, outside the view.
    QGroupBox* FusesGroupBox = nullptr;
    platform::PopupMenu* TypePopupMenu = nullptr;
    platform::PopupMenu* SizePopupMenu = nullptr;
    AmpsSwatch* AmpsCanvas = nullptr;
    platform::PopupMenu* AmpsPopupMenu = nullptr;
    QLabel* InstalledLabel = nullptr;
    platform::UpDownArrows* InstalledArrows = nullptr;
    QLabel* SpareLabel = nullptr;
    platform::UpDownArrows* SpareArrows = nullptr;
    QLabel* HowToUpdateLabel = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* UpdateButton = nullptr;
    QToolButton* RemoveCanvas = nullptr;
    QToolButton* AddCanvas = nullptr;
    QLabel* HowToUpdateLabel1 = nullptr;

    // The handlers, as the controls run them.
    void AddDeleteSegmented_Action(int segment);
    void FusesListBox_Change();
    void FusesListBox_DoubleClick();
    void UpdateButton_Action();
    void CancelButton_Action();
    void AddCanvas_MouseUp();
    void RemoveCanvas_MouseUp();

signals:
    // A fuse window was opened (for tests and the window's owner).
    void editWindowOpened(FuseEditWindow* window);

private:
    void CreateControls();
    void VehiclePopup_Change();
    void AmpsPopupMenu_Change();
    void openEditWindow(qint64 fuseId);
    // After the fuse window saved: the list is read again.
    void fuseSaved(bool added);
    void deleteSelected();
    // The refill's closing steps: the remembered row past the end selects
    // the first, and an empty list puts the editor in its empty state.
    void afterListChange();
    qint64 vehicleId() const;
    static void stepCount(QLabel* label, int by);

    platform::Anchors* m_anchors = nullptr;
    bool m_listNamed = true;   // the last fill read the vehicles' names
};
