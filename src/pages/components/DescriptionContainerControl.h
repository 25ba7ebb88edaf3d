#pragma once

// The Description tab of the Components page: the form of one component
// (name, make, type, cost, notes, its preventive-maintenance schedule and
// what became of it when replaced) beside its service costs. The page fills
// and reads it; the form tells the page when the user changed something.

#include "pages/FieldBaselines.h"
#include "data/ComponentRecords.h"

#include <QWidget>

#include <vector>

class CostContainerControl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTextEdit;

namespace platform {
class Anchors;
class ComboBox;
class PopupMenu;
}

class DescriptionContainerControl : public QWidget {
    Q_OBJECT
public:
    explicit DescriptionContainerControl(QWidget* parent = nullptr);

    // The form's values (vehicle and documents are the page's).
    ComponentRecords::PartFields Fields() const;
    // Shows a component; the pick lists must hold its type and maker.
    void Show(const ComponentRecords::PartFields& fields);
    // The next-due date and odometer as stored: each stands for its stored
    // value as a load leaves it. With `keepChanged` a field the user changed
    // keeps what it shows.
    void ShowNextDue(const QString& date, qint64 odometer, bool keepChanged);
    // Empties every field; the disposition back on its first entry.
    void Clear();
    // The schedule and next-due fields show only while PM is required.
    void SetShowPM();
    // The type pop-up's rows and the manufacturer combo's (an empty row first).
    void SetTypes(const QStringList& types);
    void SetManufacturers(const QStringList& vendors);

    QLineEdit* NameField = nullptr;
    QLineEdit* BrandNameField = nullptr;
    platform::PopupMenu* TypePopupMenu = nullptr;
    QLineEdit* ModelField = nullptr;
    QLineEdit* DateInstalledField = nullptr;
    platform::ComboBox* ManufacturerCombo = nullptr;
    QLineEdit* SerialField = nullptr;
    QLineEdit* CostField = nullptr;
    CostContainerControl* CostContainer = nullptr;
    QTextEdit* DescriptionArea = nullptr;
    QTextEdit* NotesArea = nullptr;
    QTextEdit* MaintenanceInfo = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* RequiresPMBox = nullptr;
    QLineEdit* OdometerScheduleField = nullptr;
    QLineEdit* MonthsScheduleField = nullptr;
    QLineEdit* OdometerNextDueField = nullptr;
    QLineEdit* DateNextDueField = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* OriginalEquipmentCheckBox = nullptr;
    QCheckBox* ReplacedCheckBox = nullptr;
    QLineEdit* DateReplacedField = nullptr;
    platform::PopupMenu* DispositionPopup = nullptr;

signals:
    // The user changed a field other than the name (guarded by the page's
    // updating flag), or ticked "Requires Preventive Maintenance".
    void edited();
    // The name changed, by the user or from code.
    void nameEdited();
    // A date field was clicked: the calendar was shown.
    void datePicked();

private:
    // The cost as loaded: left as shown, it is saved as stored.
    FieldBaselines m_shownCost;
    // The texts as loaded, for a save that keeps those left alone.
    FieldBaselines m_shownTexts;
    // The schedule and next due readings as loaded.
    FieldBaselines m_shownReadings;
    // The PM box as loaded and the flag stored behind it.
    bool m_shownPmRequired = false;
    std::optional<QString> m_storedPmReq;
    // A pop-up's value as stored and the row shown for it: the stored value
    // is saved back unless another row is chosen.
    struct ShownChoice {
        QString stored;
        int row = -1;
    };
    static void showChoice(platform::PopupMenu& popup, ShownChoice& shown, const QString& stored, int emptyRow);
    static QString chosen(const platform::PopupMenu& popup, const ShownChoice& shown);
    ShownChoice m_type;
    ShownChoice m_disposition;
    QLabel* caption(const QString& text, QRect frame, QWidget* buddy, int pointSize = 10);
    QLineEdit* field(const char* name, const QString& label, QRect labelFrame, QRect frame, const QString& hint);

    platform::Anchors* m_anchors = nullptr;
    std::vector<QWidget*> m_scheduleControls;
};
