#pragma once

// The small window in which one fuse of the fuse list is edited, or a new
// one entered: its vehicle, type, size, amperage with its colour, and how
// many are installed and carried as spares.

#include "pages/FieldBaselines.h"

#include <QDialog>
#include <QVariant>

#include <functional>
#include <optional>

class AmpsSwatch;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class PopupMenu;
class UpDownArrows;
}

class FuseEditWindow : public QDialog {
    Q_OBJECT
public:
    explicit FuseEditWindow(QWidget* parent = nullptr);

    // The fuse edited; -1 (the default) enters a new one. Set before the
    // window loads.
    qint64 FuseID = -1;

    // Loads the fuse into the controls (for a new fuse: the caption "Save").
    void RefreshAll();

    // Run after a save, before the window closes: the id of the fuse added,
    // or nothing after an update. The Fuses page reloads its list then.
    std::function<void(std::optional<qint64> added)> onSaved;

    // The controls, for the page's tests and the window's own handlers.
    platform::PopupMenu* VehiclePopupMenu = nullptr;
    QRadioButton* BladeRadioButton = nullptr;
    QRadioButton* GlassRadioButton = nullptr;
    platform::PopupMenu* SizePopupMenu = nullptr;
    platform::PopupMenu* AmpsPopupMenu = nullptr;
    AmpsSwatch* AmpsCanvas = nullptr;
    QLineEdit* InstalledField = nullptr;
    platform::UpDownArrows* InstalledArrows = nullptr;
    QLineEdit* SpareField = nullptr;
    platform::UpDownArrows* SpareArrows = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* UpdateButton = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fillVehicles();
    void UpdateButton_Action();
    void AmpsPopupMenu_Change();
    // Steps the count in `field` by `by`, never from 0 or below downward.
    static void step(QLineEdit* field, int by);

    bool m_opened = false;
    // A stored type, size or amperage no choice shows, written back until
    // the user picks one.
    std::optional<QString> m_keptType;
    std::optional<QString> m_keptSize;
    std::optional<QVariant> m_keptAmps;
    // The counts as loaded, kept by an update while their fields are untouched.
    FieldBaselines m_shown;
    // When the loaded fuse was stored: its id may since be another fuse's.
    std::optional<QVariant> m_created;
};
