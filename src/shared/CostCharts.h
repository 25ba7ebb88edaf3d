#pragma once

// Charts of the yearly service costs of one vehicle, component or vendor, or
// of the grand total of its kind: total, labor, parts, shop and tax, one
// value per year from 2000 through the newest year the counter table has.

#include "platform/RecordSet.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class qzChart;

namespace GlobalModule {

// What a cost chart hands to the chart drawer.
struct CostChartSeries {
    QString title;
    QVector<double> values;     // series after series, one value per label
    QStringList labels;         // the years
    QStringList names;          // "Total", "Labor", "Part", "Shop", "Tax"
    QVector<QColor> colours;
    double minimum = 0;
    double maximum = 0;
    double steps = 0;
};

// Reads the five rows of a chart from the counter table `table`: `name`
// with its suffixes, or the "total" rows when `grandTotal`. Nothing when the
// first row (the total cost) is missing; a missing share is charted as zeros.
std::optional<CostChartSeries> CostChartData(const QString& name, const QString& table, const QString& kind,
                                             bool grandTotal);

// Asks for record or grand total and for bars or lines, then draws the chart
// into the chart window and shows it. `table` is one of the counter tables,
// `kind` the word for the record ("Vehicle", "Component", "Vendor").
void ChartDo(const QString& name, const QString& table, const QString& kind);
// The same with the given chart drawer.
void ChartDo(const QString& name, const QString& table, const QString& kind, qzChart& drawer);

// The whole counter table positioned on the row named exactly `name`, else
// (with `anyCase`) on the first whose name differs from it only in letter
// case and is neither the grand total's nor another stored record's;
// nothing when there is none or the read failed (the failure has been
// shown).
std::optional<platform::RecordSet> GetCostAnual(const QString& name, const QString& table, bool anyCase = true);

// Widens minimum and maximum to the values (minimum only below 0), then
// lifts maximum to the next whole unit (1, 10, 100 or 1000) above it and sets
// steps to the number of units, at least 10. Beyond 1000 units the unit
// grows tenfold until they fit.
void ChartSetScale(const QVector<double>& values, double& minimum, double& maximum, double& steps);

} // namespace GlobalModule
