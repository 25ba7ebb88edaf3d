/*
 * Turns the yearly cost columns of a counter table into a five-series chart. ChartDo asks its two
 * questions and has CostChartData fetch the rows through GetCostAnual, flatten them into one list
 * and scale them with ChartSetScale; the result goes to the drawer, and the picture to the chart
 * window. Each lookup in a known cost table selects the whole table again and walks it, so one
 * chart costs five reads. Data::MainDB must be set first, or the lookups throw.
 */
#include "shared/CostCharts.h"

#include "data/CostAccumulators.h"
#include "data/Data.h"
#include "data/VehicleMatch.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"
#include "shared/WinChart.h"
#include "shared/qzChart.h"

#include <algorithm>
#include <cmath>

namespace GlobalModule {

namespace {

// More grid lines than this cannot be told apart (and a wild amount would
// otherwise ask the drawer for billions of them).
constexpr double kMostSteps = 1000;

// Checked at each use, so that a database not set ends in an exception and not in a null
// dereference.
platform::Database& mainDb()
{
    if (!Data::MainDB)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB is not set"));
    return *Data::MainDB;
}

} // namespace

std::optional<platform::RecordSet> GetCostAnual(const QString& name, const QString& table, bool anyCase)
{
    // An empty name here stands for a table without counters: no select is tried, and the user
    // gets the same kind of message as for a failed read.
    const QString counterTable = CounterTableName(table);
    platform::Database& db = mainDb();
    platform::RecordSet rs;
    QString failure;
    if (counterTable.isEmpty()) {
        failure = QStringLiteral("not a cost table");
    } else {
        rs = db.sqlSelect(QStringLiteral("SELECT * FROM ") + counterTable);
        if (db.error())
            failure = db.errorMessage();
    }
    if (!failure.isNull()) {
        platform::dialogs().msgBox(QStringLiteral("Could not find ") + table + QStringLiteral(" data for: ") + name
                                   + QStringLiteral("\n") + failure + QStringLiteral("\nGlobalModule.GetCostAnual"));
        return std::nullopt;
    }
    // Names that differ only in letter case are rows of two records: the
    // exact one is taken before any other.
    // A vehicle's, component's or vendor's counters are never another
    // stored one's of its kind.
    const QString records = counterTable == QLatin1String("vehiclecounters") ? QStringLiteral("t_vehicle")
        : counterTable == QLatin1String("partcounters")                      ? QStringLiteral("t_parts")
                                                                             : QStringLiteral("t_vendor");
    // Only the inexact matches consult the stored names, so an exact lookup does not fetch them.
    const QSet<QString> stored = anyCase ? VehicleMatch::StoredNames(records) : QSet<QString>();
    // A record stored with blanks round its name has its services, and so
    // its costs, under the trimmed name the pick lists offer: taken last.
    const QString trimmed = name.trimmed();
    // An inexact match is only remembered, since the exact row may still come further down. This
    // counts on the remembered set staying on its row while rs moves on.
    std::optional<platform::RecordSet> sameButCase;
    // Nor are they the grand total's ("Total" is not "total").
    const auto grandTotalRow = [](const QString& rowName) {
        // Asked only by the two inexact matches; a lookup of "total" itself is answered by the
        // exact comparison before them.
        return rowName == QLatin1String("total") || rowName.startsWith(QLatin1String("total_"));
    };
    std::optional<platform::RecordSet> sameTrimmed;
    for (; !rs.eof(); rs.moveNext()) {
        const QString rowName = rs.field(QStringLiteral("name")).toString();
        if (rowName == name)
            return rs;
        if (anyCase && !sameButCase && !grandTotalRow(rowName) && VehicleMatch::Matches(rowName, name, stored))
            sameButCase = rs;
        // Tried only for a name with blanks round it: " Truck " finds a row "truck" here, unless
        // "truck" is itself a stored record's name.
        if (anyCase && trimmed != name && !sameTrimmed && !grandTotalRow(rowName)
            && rowName.compare(trimmed, Qt::CaseInsensitive) == 0 && !stored.contains(rowName))
            sameTrimmed = rs;
    }
    // With neither match remembered this is an empty optional, returned without a message: having
    // no costs is not a failure.
    return sameButCase ? sameButCase : sameTrimmed;
}

void ChartSetScale(const QVector<double>& values, double& minimum, double& maximum, double& steps)
{
    for (double v : values) {
        // A single infinity would leave no usable scale, so amounts that are not finite are passed
        // over.
        if (!std::isfinite(v))
            continue;
        if (v > maximum)
            maximum = v;
        // Only negative values lower the minimum: one handed in as 5 stays 5 even when a value is
        // 3.
        if (v < minimum && v < 0)
            minimum = v;
    }
    // A maximum of 250 gives unit 100 and n 2, so the axis ends at 300 with the least number of
    // steps, 10. A maximum of 25000 gives unit 1000 and n 25: the axis ends at 26000 with 26
    // steps.
    double unit = maximum < 10 ? 1 : maximum < 100 ? 10 : maximum < 1000 ? 100 : 1000;
    double n = std::trunc(maximum / unit);
    // 2500000 starts with unit 1000 and n 2500, which is too many; unit 10000 then gives n 250, a
    // maximum of 2510000 and 251 steps.
    while (n + 1 > kMostSteps) {
        unit *= 10;
        n = std::trunc(maximum / unit);
    }
    // One unit is added even to a whole number of units, so 300 becomes 400, and a chart of zeros
    // gets an axis up to 1 instead of one without height.
    maximum = (n + 1) * unit;
    steps = std::max(n + 1, 10.0);
}

std::optional<CostChartSeries> CostChartData(const QString& name, const QString& table, const QString& kind,
                                             bool grandTotal)
{
    const QString base = grandTotal ? QStringLiteral("total") : name;
    // This order is the order of the series; the names and colours set further down must follow
    // it.
    const QString suffixes[5] = {QString(), QStringLiteral("_labor"), QStringLiteral("_parts"),
                                 QStringLiteral("_shop"), QStringLiteral("_tax")};
    std::optional<platform::RecordSet> rows[5];
    rows[0] = GetCostAnual(base, table);
    // The shares are those of the row found for the name, exactly: a share
    // it lacks is not taken from a record named alike but for letter case.
    const QString shareBase = rows[0] ? rows[0]->field(QStringLiteral("name")).toString() : base;
    // Once the total row is found the last argument is false, which limits the shares to exact
    // names.
    for (int i = 1; i < 5; ++i)
        rows[i] = GetCostAnual(shareBase + suffixes[i], table, !rows[0]);
    if (!rows[0])
        return std::nullopt;

    CostChartSeries chart;
    chart.title = grandTotal ? QStringLiteral("Grand Total ") + kind + QStringLiteral(" Service Cost")
                             : name + QStringLiteral(" Service Cost");
    const int lastYear = NewestCostYear(table);
    for (int y = kFirstCostYear; y <= lastYear; ++y)
        chart.labels << QString::number(y);
    for (const auto& row : rows) {
        // A missing row still adds a zero for each year, or the later series would slide out of
        // place. The value of series i in year y sits at i * labels.size() + y - kFirstCostYear:
        // with 25 years, the fourth year of labor is at 1 * 25 + 3 = 28.
        for (int y = kFirstCostYear; y <= lastYear; ++y)
            chart.values << (row ? row->field(QStringLiteral("Cost_") + QString::number(y)).toDouble() : 0.0);
    }
    chart.names = {QStringLiteral("Total"), QStringLiteral("Labor"), QStringLiteral("Part"), QStringLiteral("Shop"),
                   QStringLiteral("Tax")};
    chart.colours = {QColor(0x7F, 0x00, 0x7F), QColor(0xFF, 0xFF, 0x00), QColor(0xFF, 0x47, 0x70),
                     QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0xCC, 0x66)};
    // Minimum and maximum go in as 0, so the axis includes 0 however large the amounts are.
    ChartSetScale(chart.values, chart.minimum, chart.maximum, chart.steps);
    return chart;
}

void ChartDo(const QString& name, const QString& table, const QString& kind)
{
    qzChart drawer;
    ChartDo(name, table, kind, drawer);
}

void ChartDo(const QString& name, const QString& table, const QString& kind, qzChart& drawer)
{
    // Both questions share their title and make the alternate answer the default.
    auto question = [&kind](const QString& text, const QString& action, const QString& alternate) {
        platform::Message m = platform::MakeMessage(text, QStringLiteral(" "), action, QStringLiteral("Cancel"),
                                                    alternate);
        m.icon = platform::Icon::Question;
        m.title = QStringLiteral("Chart Select - ") + kind + QStringLiteral(" Service Cost");
        m.alternateIsDefault = true;
        return platform::dialogs().show(m);
    };
    const platform::Button scope = question(QStringLiteral("Do you want Chart for ") + kind
                                                + QStringLiteral(" or Grand Total?"),
                                            kind, QStringLiteral("Grand Total"));
    if (scope == platform::Button::Cancel)
        return;
    // Empty when the total row is missing or could not be read; the user is told so only after the
    // second question.
    const std::optional<CostChartSeries> chart =
        CostChartData(name, table, kind, scope == platform::Button::Alternate);

    const platform::Button style =
        question(QStringLiteral("Do you want Bar or Line Char?"), QStringLiteral("Bar Chart"), QStringLiteral("Line Chart"));
    if (style == platform::Button::Cancel)
        return;
    if (!chart) {
        platform::dialogs().msgBox(QStringLiteral("Sorry, nothing to show. All amounts are zero!"));
        return;
    }

    WinChart* win = WinChart::instance();
    // The picture is painted for the size the canvas has now, so the window must exist before the
    // drawer runs.
    const int width = win->cvsChart->width();
    const int height = win->cvsChart->height();
    const QImage picture =
        style == platform::Button::Action
            ? drawer.chartColumn(width, height, chart->title, chart->minimum, chart->maximum, chart->steps,
                                 chart->values, chart->labels, chart->names, chart->colours, 0, 1)
            : drawer.chartLine(width, height, chart->title, chart->minimum, chart->maximum, chart->steps,
                               chart->values, chart->labels, chart->names, chart->colours, 0, 1);
    win->cvsChart->setBackdrop(picture);
    win->ShowWithin();
}

} // namespace GlobalModule
