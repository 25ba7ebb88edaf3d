#pragma once

// The LP Gas page: propane purchases (where, when, how much, what it cost,
// how it was paid) on its "Data" tab, and on its "Summary" tab what was
// spent and bought per month and year.

#include "pages/PageContainer.h"
#include "pages/lpgas/LPForm.h"
#include "pages/lpgas/LPRecords.h"

#include <memory>

namespace platform {
class Database;
}

class QFrame;
class QLabel;
class QLineEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class Anchors;
class ComboBox;
class ListBox;
class PopupMenu;
}

class LPFuelContainerControl : public PageContainer {
    Q_OBJECT
public:
    explicit LPFuelContainerControl(QWidget* parent = nullptr);
    ~LPFuelContainerControl() override;

    void Event_Open() override;
    platform::ListBox* PrintableList() override { return LBLP; }
    QString PrintTitle() const override { return QStringLiteral("LP Gas"); }

    void HelpTagSet();
    // The purchase list's headings and widths, with the unit word.
    void SetListHeadings();
    // Refills the Summary tab from the monthly counters, or from these sums
    // when the caller has them (the counters as a fill leaves them).
    void LPSummary(const LPRecords::Counters* sums = nullptr);
    // 0 plots costs, 1 quantities: the Chart Data choice.
    int ChartType() const { return m_chartType; }
    void RadioButton1_Action(int index);
    // Draws one of the four charts from the summary list and shows it.
    void ShowChart(int chart);
    RecordEditor& Editor() const { return *m_editor; }
    LPForm& Form() { return m_form; }

    QFrame* HeaderRectangle = nullptr;
    QLabel* Label4 = nullptr;
    QTabWidget* tpLP = nullptr;
    platform::ListBox* LBLP = nullptr;
    platform::ListBox* LBLPsm = nullptr;
    QLabel* laLPwordgal = nullptr;
    platform::ComboBox* cbLPLocation = nullptr;
    QLineEdit* tfLPdate = nullptr;
    QLineEdit* tfLPgal = nullptr;
    QLineEdit* tfLPcost = nullptr;
    platform::PopupMenu* pmLPpaytype = nullptr;
    QLabel* laLPcostPG = nullptr;
    QLineEdit* tfLPpergal = nullptr;
    QGroupBox* gbType = nullptr;
    QRadioButton* RadioButton1[2] = {nullptr, nullptr};
    QPushButton* pbByMonth = nullptr;
    QPushButton* pbByMonth1 = nullptr;
    QPushButton* pbByYear = nullptr;
    QPushButton* pbByYear1 = nullptr;
    QLabel* tfLPID = nullptr;
    QLabel* laLPLBRow = nullptr;
    QLabel* fldlprec = nullptr;
    QPushButton* pbLPcalUnits = nullptr;
    QPushButton* BtnLPdel = nullptr;
    QPushButton* BTNLPsave = nullptr;

    // The location rows again from the shared location names (a load shows
    // the names added elsewhere since).
    void RefillLocations();

protected:
    // Before the first list of a file: its counters settled (see settle).
    void Event_FirstShown() override;

private:
    void CreateControls();
    void fillPickLists();
    // Rebuilds the counters, in a unit of work of their own, when they
    // disagree with the purchases; once per file, never for one open for
    // reading only.
    void settle();

    platform::Anchors* m_anchors = nullptr;
    LPForm m_form{*this};
    RecordEditor* m_editor = nullptr;
    int m_chartType = 0;
    std::weak_ptr<platform::Database> m_settledOn;
};
