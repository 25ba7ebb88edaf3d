#pragma once

// The unit converter: converts a number between litres, US and imperial
// gallons, or between miles and kilometres, and copies the result into the
// quantity field of the form that opened it. The opener names its form only
// through the caption of the copy button; the field is found afresh on each
// copy. One window at a time; closing it ends it.

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class PopupMenu;
}

class WinCalUnits : public QDialog {
public:
    // The copy button's captions, one per form that opens the converter.
    static const QString VehicleFuel;   // "Vehicle Fuel": the fuel-fill tab
    static const QString VehicleDEF;    // "Vehicle DEF": the DEF tab
    static const QString LPFuel;        // "LP Fuel": the LP gas page

    // A form's quantity field and the caption label above it.
    struct Target {
        QLineEdit* field = nullptr;
        QLabel* caption = nullptr;
    };
    // Finds the form named by one of the captions above; the main window
    // installs it, reaching the pages through its accessors. An empty
    // target, or no lookup, makes the copy button do nothing.
    using TargetLookup = std::function<Target(const QString& name)>;
    static void SetTargetLookup(TargetLookup lookup);
    // A page's own target for one caption, asked before the lookup; an empty
    // target removes it (a page does so when it goes).
    static void SetTarget(const QString& name, Target target);

    struct Conversion {
        double factor;
        QString line;   // shown under the result
    };
    // The factor for a pair of unit rows; nothing for any other pair (a unit
    // to itself, volume to distance, the divider row).
    static std::optional<Conversion> FindConversion(const QString& from, const QString& to);

    struct Outcome {
        QString result;    // for tfConvOut
        QString message;   // for laConvErr
    };
    // What Convert shows for an input text and a pair of unit rows.
    static Outcome Convert(const QString& input, const QString& from, const QString& to);

    // The open converter, or a new one in its initial state.
    static WinCalUnits* instance();
    // What each opener does: the converter, its copy button captioned with
    // `targetName`, shown (modal, without waiting).
    static WinCalUnits* ShowFor(const QString& targetName);

    void PushButton1_Action();   // Convert
    void PushButton2_Action();   // Close
    void btnresult_Action();     // copy the result to the target

    platform::PopupMenu* pumConvFrom = nullptr;
    platform::PopupMenu* pumConvTo = nullptr;
    QLineEdit* tfConvIn = nullptr;
    QLineEdit* tfConvOut = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* btnresult = nullptr;
    std::array<QLabel*, 3> Label1{};
    QLabel* laConvErr = nullptr;

protected:

private:
    explicit WinCalUnits(QWidget* parent);
};
