#pragma once

// The content calculator: what the carried fuel, propane, fresh, gray and
// black water and passengers weigh, in pounds (quantities in gallons) or, with
// "Use Kilogram", in kilograms (quantities in liters), with their total. The
// quantities and the fuel type are stored with the weighing that is open.

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class ccFYR : public QWidget {
    Q_OBJECT
public:
    explicit ccFYR(QWidget* parent = nullptr);

    // "Diesel Fuel" is chosen (Gasoline otherwise, also with neither).
    bool Diesel() const;
    // Chooses the fuel type as the user would, so the fuel weight follows.
    void SetDiesel(bool diesel);
    // Empties the six quantities and their weights, each weight after its
    // quantity; the total then reads 0 in the current unit (unless all was
    // empty already).
    void Clear();

    // Recomputes the total from the six weights as they show.
    void DoTotal();

    QLineEdit* tfLP = nullptr;
    QLineEdit* tfFresh = nullptr;
    QLineEdit* tfGrey = nullptr;
    QLineEdit* tfBlack = nullptr;
    QLineEdit* tfPas = nullptr;
    QLineEdit* tfFuel = nullptr;
    QLabel* tfLPWt = nullptr;
    QLabel* tfFreshWt = nullptr;
    QLabel* tfGrayWt = nullptr;
    QLabel* tfBlackWt = nullptr;
    QLabel* tfPasWt = nullptr;
    QLineEdit* tfFuelWt = nullptr;
    QLineEdit* tfTotal = nullptr;
    QLabel* laLP = nullptr;
    QLabel* laFresh = nullptr;
    QLabel* laGrey = nullptr;
    QLabel* laBlack = nullptr;
    QLabel* laPas = nullptr;
    QLabel* laFuel = nullptr;
    QGroupBox* gbFuel = nullptr;
    QRadioButton* rbFuel[2] = {nullptr, nullptr};
    QCheckBox* cbWt = nullptr;

private:
    bool kilograms() const;
    // The conversion of one of the five quantities (by its row).
    void convert(int row);
    void tfFuel_TextChange();
    void rbFuel_Action(int index);
    void cbWt_Action();

    struct Row {
        QLineEdit* input;
        QLabel* weight;
        QLabel* caption;
        int quantity;
    };
    Row m_rows[5];
};
