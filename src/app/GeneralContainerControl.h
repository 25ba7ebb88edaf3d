#pragma once

// The General pane of the preferences window: unit words, currency symbol,
// three options and, in a beta build, the update options. Each change is
// stored the moment it is made.

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class GeneralContainerControl : public QWidget {
    Q_OBJECT
public:
    explicit GeneralContainerControl(QWidget* parent = nullptr);

    // Fills the pane from the stored settings; the window's Open calls it.
    void SetUp();
    // Relabels the fuel and LP gas pages with the unit words.
    static void WordsSetUp();
    // The sixteen texts, in the order they are set, for these words.
    static QStringList WordingTexts(const QString& fuel, const QString& distance);
    // The fifteen symbols offered, into GlobalModule::arCurrencySym.
    static void builtarCurencySym();

    QGroupBox* PrefBGFuel = nullptr;
    QRadioButton* RBPrefFuel[2] = {};
    QGroupBox* PrefGBdis = nullptr;
    QRadioButton* RBPrefDis[2] = {};
    QLabel* Label3 = nullptr;
    QLineEdit* tfCurrencySymbol = nullptr;
    QLabel* laCurErr = nullptr;
    QCheckBox* cbDocRefReq = nullptr;
    QCheckBox* cbPartMisVen = nullptr;
    QCheckBox* cbSaveDbBu = nullptr;
    QGroupBox* UpdateGroupBox = nullptr;
    QCheckBox* LaunchCheckBox = nullptr;
    QCheckBox* BetaCheckBox = nullptr;
    QLabel* CurrentVersionLabel = nullptr;
    QPushButton* CheckNowButton = nullptr;

private:
    void Event_Open();
    void RBPrefFuel_Action(int index);
    void RBPrefDis_Action(int index);
    void tfCurrencySymbol_TextChange();
    void option(QCheckBox* box, bool& value);
    void LaunchCheckBox_Action();
    void BetaCheckBox_Action();
    void CheckNowButton_Action();

    QButtonGroup* m_fuel = nullptr;
    QButtonGroup* m_distance = nullptr;
};
