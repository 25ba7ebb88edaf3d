#pragma once

// The Fuel page's "Summary" tab: for the vehicle chosen on the page (or all
// of them), one row per month with fuel bought and a "TOTAL" row per year,
// with the fuel and the DEF figures of that month side by side. It reads the
// monthly counters that the Fuel and DEF tabs keep and writes nothing.

#include "data/records/MonthlyCounters.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>
#include <QStringList>
#include <QWidget>

#include "shared/WinChart.h"

#include <array>
#include <map>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;

namespace platform {
class Anchors;
class ListBox;
}

class ccFuel_Sum : public QWidget {
    Q_OBJECT
public:
    explicit ccFuel_Sum(QWidget* parent = nullptr);

    // Rebuilds the list from the counter tables.
    void FuelSummary();
    void HelpTagSet();

    // One year's and one vehicle's (or all vehicles') sums of one kind of
    // fill: months 0 to 11, the year at 12.
    using YearSums = MonthlyCounters::Sums;
    // The summary's rows from the counter rows by key: a key belongs to a
    // vehicle when it is its four year digits followed by the name, letter
    // case ignored as everywhere a vehicle is matched, unless the name is
    // exactly another of the stored vehicles' `names`;
    // "All" sums every vehicle's rows of a year. The zero rows of a rebuild
    // ("0000...") never count.
    static std::map<QString, YearSums> SelectYears(const std::map<QString, YearSums>& byKey, const QString& vehicle,
                                                   const QSet<QString>& names);
    // The eleven cells of the rows of one year: a row per month whose fuel
    // cost and quantity add up to more than 0, then "TOTAL" the same way. The
    // DEF cells are empty when `def` is null.
    static std::vector<QStringList> YearRows(const QString& year, const YearSums& fuel, const YearSums* def);

    // The six charts, each drawn from the list's rows.
    enum class Chart { BarMonths, LineMonths, BarYears, LineYears, LineBoth, Price };
    using ChartData = WinChart::ChartData;
    // What a chart draws from the list's rows (their cells as shown), with
    // `quantities` the unit-word choice, for `vehicle` and the fuel unit word.
    static ChartData ChartFor(Chart chart, const QList<QStringList>& rows, bool quantities, const QString& vehicle,
                              const QString& unitWord);
    // Draws it into the chart window and shows that.
    void ShowChart(Chart chart);
    // 0 for cost, 1 for quantity: the radio pair.
    int ChartType() const { return m_chartType; }
    void rbChartSel_Action(int index);

    platform::ListBox* lbFuelSum = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QRadioButton*, 2> rbChartSel{};
    QPushButton* pbChBarMoYr = nullptr;
    QPushButton* pbChLineMoYr = nullptr;
    QPushButton* pbChBarYear = nullptr;
    QPushButton* pbChLnYear = nullptr;
    QPushButton* pbChLineBoth = nullptr;
    QPushButton* pbChPrice = nullptr;

private:
    platform::Anchors* m_anchors = nullptr;
    int m_chartType = 0;
};
