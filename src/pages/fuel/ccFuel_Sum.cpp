/*
 * Turns the monthly counter rows into the summary list and draws charts from what that list shows.
 * FuelSummary reads the fuel and DEF counters, SelectYears adds them up per year, YearRows formats
 * the cells, and the list keeps the result. The charts do not go back to the counters: ShowChart
 * hands the list's rows to ChartFor, which reads numbers out of the formatted cells by column
 * position. The cell order in YearRows, the headings in FuelSummary and the indexes in ChartFor
 * therefore have to change together.
 */
#include "pages/fuel/ccFuel_Sum.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/VehicleMatch.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "pages/fuel/FuelFigures.h"
#include "shared/HelpTags.h"
#include "shared/RowStripes.h"
#include "shared/WinChart.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <QPainter>

namespace {

const QSize kDesignSize(1000, 548);
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Divides `value` by `units`, so the quantity comes first in the argument list: 40 units and a
// value of 120 give 3. Zero units give 0 instead of a division by zero, as for a month with a cost
// but no quantity.
QString perUnit(double units, double value, const QString& pattern)
{
    return platform::FormatNumber(units == 0 ? 0 : value / units, pattern);
}

} // namespace

ccFuel_Sum::ccFuel_Sum(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ccFuel_Sum1"));
    resize(kDesignSize);
    m_anchors = new platform::Anchors(this, kDesignSize);
    lbFuelSum = new platform::ListBox(this);
    lbFuelSum->setObjectName(QStringLiteral("lbFuelSum"));
    lbFuelSum->setAccessibleName(QStringLiteral("Monthly summary"));
    lbFuelSum->SetHasHeading(true);
    // Only a starting layout: FuelSummary goes to eleven columns with its own headings before it
    // adds any row.
    lbFuelSum->SetColumnCount(6);
    const char* const formHeadings[] = {"Year", "Month", "Cost", "Gallons", "Unit Cost", "Miles"};
    for (int c = 0; c < 6; ++c)
        lbFuelSum->SetHeading(c, QString::fromLatin1(formHeadings[c]));
    lbFuelSum->header()->setSectionsMovable(false);
    lbFuelSum->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbFuelSum->onHeaderPressed = [](int) { return true; };
    // Stripes rows 0, 2, 4 and so on; a selected row gets no stripe, so the two colours do not
    // compete.
    lbFuelSum->onCellBackgroundPaint = [this](QPainter& g, int row, int, const QSize& cell) {
        if (row % 2 == 0 && !lbFuelSum->Selected(row))
            g.fillRect(QRect(QPoint(0, 0), cell), GlobalModule::StripeColour(lbFuelSum));
        return false;
    };
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    m_anchors->Place(lbFuelSum, 20, 20, 752, 508, LockLeft | LockTop | LockRight | LockBottom);

    Label1 = new QLabel(QStringLiteral("Chart Type:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    m_anchors->Place(Label1, 784, 22, 80, 20, LockTop | LockRight);
    auto* group = new QButtonGroup(this);
    const QString captions[2] = {QStringLiteral("Cost"), GlobalModule::PrefUnitFuel};
    for (int i = 0; i < 2; ++i) {
        rbChartSel[size_t(i)] = new QRadioButton(captions[i], this);
        rbChartSel[size_t(i)]->setObjectName(QStringLiteral("rbChartSel%1").arg(i));
        group->addButton(rbChartSel[size_t(i)], i);
        m_anchors->Place(rbChartSel[size_t(i)], 868, 20 + 24 * i, 110, 22, LockTop | LockRight);
    }
    Label1->setBuddy(rbChartSel[0]);
    // The group's ids are the values of m_chartType. Checking a button in code does not emit
    // idClicked, so the button checked here has to agree with that member's initial 0.
    rbChartSel[0]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, &ccFuel_Sum::rbChartSel_Action);
    // Holds the addresses of the button members, so the loop below can create each button and
    // store it in one go. The names and texts run parallel to this table: a chart added or moved
    // here needs the same place in both, and the loop's count to match.
    const std::pair<QPushButton**, Chart> buttons[] = {
        {&pbChBarMoYr, Chart::BarMonths}, {&pbChLineMoYr, Chart::LineMonths}, {&pbChBarYear, Chart::BarYears},
        {&pbChLnYear, Chart::LineYears},  {&pbChLineBoth, Chart::LineBoth},   {&pbChPrice, Chart::Price}};
    const char* const names[] = {"pbChBarMoYr", "pbChLineMoYr", "pbChBarYear", "pbChLnYear", "pbChLineBoth", "pbChPrice"};
    const char* const texts[] = {"Bar Chart By Month/Year", "Line Chart By Month/Year", "Bar Chart By Year",
                                 "Line Chart By Year",      "Line Chart - Cost/Fuel",   "Price - Bar Chart"};
    for (int i = 0; i < 6; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(texts[i]), this);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setAutoDefault(false);
        m_anchors->Place(b, 784, 84 + 32 * i, 194, 20, LockTop | LockRight);
        *buttons[i].first = b;
        // Captured by value, because the table is local to the constructor and is gone by the time
        // a button is clicked.
        const Chart chart = buttons[i].second;
        connect(b, &QPushButton::clicked, this, [this, chart] { ShowChart(chart); });
    }
}

// Only remembers the choice; it takes effect at the next click on a chart button.
void ccFuel_Sum::rbChartSel_Action(int index)
{
    m_chartType = index;
}

// Uses nothing but its arguments. It expects FuelSummary's layout: year in column 0, month or
// "TOTAL" in 1, quantity in 3, average price in 4 and cost in 5. As the cells are formatted text,
// a value is only as precise as the list shows it, two decimals for a quantity.
ccFuel_Sum::ChartData ccFuel_Sum::ChartFor(Chart chart, const QList<QStringList>& rows, bool quantities,
                                           const QString& vehicle, const QString& unitWord)
{
    const QColor first(0x7F, 0x00, 0x7F);
    ChartData d;
    d.names = {QString()};
    d.colours = {first};
    auto month = [](const QStringList& r) { return r.value(1); };
    // QStringList::value gives an empty string beyond the end, so a row too short to have a month
    // is skipped instead of being read out of range.
    auto isMonth = [&](const QStringList& r) { return !month(r).isEmpty() && month(r) != QLatin1String("TOTAL"); };
    auto label = [](const QStringList& r) { return r.value(0) + QLatin1Char('-') + r.value(1); };
    auto number = [](const QStringList& r, int column) { return FuelFigures::CellNumber(r.value(column)); };
    switch (chart) {
    case Chart::BarMonths:
    case Chart::LineMonths:
    case Chart::BarYears:
    case Chart::LineYears: {
        const bool years = chart == Chart::BarYears || chart == Chart::LineYears;
        d.columns = chart == Chart::BarMonths || chart == Chart::BarYears;
        d.rotateLabels = 0;
        for (const QStringList& r : rows) {
            // The year charts keep only the "TOTAL" rows and the month charts only the others.
            // Mixed together, a year's total would stand beside the months it already contains.
            if (years ? month(r) != QLatin1String("TOTAL") : !isMonth(r))
                continue;
            d.values << number(r, quantities ? 3 : 5);
            d.labels << label(r);
            // Set again with the same text for each row kept, so without a matching row the title
            // stays empty like the values.
            d.title = quantities ? vehicle + QStringLiteral(" Fuel ") + unitWord + QStringLiteral(" - by Month-Year")
                                 : vehicle + QStringLiteral(" Fuel Cost - by Month-Year");
        }
        break;
    }
    case Chart::LineBoth:
        d.columns = false;
        d.rotateLabels = 1;
        d.title = vehicle + QStringLiteral(" Fuel - by Month-Year");
        d.names = {unitWord, QStringLiteral("Cost")};
        d.colours = {first, QColor(0xCC, 0x00, 0x7F)};
        // The two series lie end to end in `values`, in the order of `names`, and share one set of
        // labels. Three months give three labels and six values: 0 to 2 are the quantities, 3 to 5
        // the costs. Both loops must therefore pick the same rows in the same order.
        for (const QStringList& r : rows) {
            if (isMonth(r)) {
                d.values << number(r, 3);
                d.labels << label(r);
            }
        }
        // Costs are cut to whole units towards zero here: 123.90 is drawn as 123.
        for (const QStringList& r : rows)
            if (isMonth(r))
                d.values << std::trunc(number(r, 5));
        break;
    case Chart::Price:
        d.columns = true;
        d.rotateLabels = 1;
        d.title = vehicle + QStringLiteral(" Fuel ") + unitWord + QStringLiteral(" - Price");
        // The average price is drawn whichever radio button is chosen; `quantities` plays no part.
        for (const QStringList& r : rows) {
            if (isMonth(r)) {
                d.values << number(r, 4);
                d.labels << label(r);
            }
        }
        break;
    }
    return d;
}

void ccFuel_Sum::ShowChart(Chart chart)
{
    const ChartData d = ChartFor(chart, lbFuelSum->Rows(), m_chartType == 1, GlobalModule::FuelVehicle,
                                 GlobalModule::PrefUnitFuel);
    WinChart::ShowChart(d, this);
}

void ccFuel_Sum::HelpTagSet()
{
    HelpTags::Apply(
        {
            {lbFuelSum, QStringLiteral("Vehicle Fuel Summary")},
            {rbChartSel[0], QStringLiteral("Show Chart by Cost ")},
            {rbChartSel[1], QStringLiteral("Show Chart by Quantity")},
            {pbChBarMoYr, QStringLiteral("Show Bar Chart by Month/Year")},
            {pbChLineMoYr, QStringLiteral("Show Line Chart by Month/Year")},
            {pbChBarYear, QStringLiteral("Show Bar Chart by Year")},
            {pbChLnYear, QStringLiteral("Show Line Chart by Year")},
            {pbChLineBoth, QStringLiteral("Show Line Chart for Cost/Quantity")},
            {pbChPrice, QStringLiteral("Show Bar Chart for Price")},
        },
        GlobalModule::PrefToolTip);
}

// Several keys can fall on one year, so the sums are added and not assigned. Under "All",
// "2024Truck" with 10 units in January and "2024Van" with 5 give 15 in slot 0 of "2024".
std::map<QString, ccFuel_Sum::YearSums> ccFuel_Sum::SelectYears(const std::map<QString, YearSums>& byKey,
                                                               const QString& vehicle, const QSet<QString>& names)
{
    const bool all = vehicle.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
    std::map<QString, YearSums> years;
    for (const auto& [key, sums] : byKey) {
        const QString year = key.left(4);
        // left(4) returns a shorter key whole, so the length has to be tested as well before the
        // rest is taken for a name.
        if (year == QLatin1String("0000") || key.size() < 4)
            continue;
        if (!all && !VehicleMatch::Matches(key.mid(4), vehicle, names))
            continue;
        YearSums& y = years[year];
        // Slot 12, the year, is added up just like the months, so it keeps covering the same
        // vehicles as they do.
        for (size_t i = 0; i < 13; ++i) {
            y.cost[i] += sums.cost[i];
            y.units[i] += sums.units[i];
            y.distance[i] += sums.distance[i];
        }
    }
    return years;
}

// Slot 12 supplies the "TOTAL" row as stored; the months are not added up here. For cost 120,
// quantity 40 and distance 320, the price cell holds 120 / 40 = 3 and the last fuel cell 320 / 40
// = 8.00.
std::vector<QStringList> ccFuel_Sum::YearRows(const QString& year, const YearSums& fuel, const YearSums* def)
{
    const QString& money = GlobalModule::gDolMask1;
    std::vector<QStringList> rows;
    for (size_t i = 0; i < 13; ++i) {
        // The negated comparison also skips a sum that is not a number. Only fuel counts: a month
        // with nothing but DEF gets no row.
        if (!(fuel.cost[i] + fuel.units[i] > 0))
            continue;
        QStringList cells{year,
                          i == 12 ? QStringLiteral("TOTAL") : QString::fromLatin1(kMonths[i]),
                          platform::FormatNumber(fuel.distance[i], QStringLiteral("##0")),
                          platform::FormatNumber(fuel.units[i], QStringLiteral("##0.00")),
                          perUnit(fuel.units[i], fuel.cost[i], money),
                          platform::FormatNumber(fuel.cost[i], money),
                          perUnit(fuel.units[i], fuel.distance[i], QStringLiteral("#0.00"))};
        // Both branches append four cells to the seven above. The count must stay at eleven, the
        // number of columns FuelSummary sets up.
        if (def) {
            cells << platform::FormatNumber(def->units[i], QStringLiteral("##0.00"))
                  << perUnit(def->units[i], def->cost[i], money) << platform::FormatNumber(def->cost[i], money)
                  << perUnit(def->units[i], def->distance[i], QStringLiteral("#0.00"));
        } else {
            cells << QString() << QString() << QString() << QString();
        }
        rows.push_back(cells);
    }
    return rows;
}

void ccFuel_Sum::FuelSummary()
{
    {
        lbFuelSum->SetColumnCount(11);
        const char* const headings[] = {"year", "Month", "Miles", "Fuel", "Ave Price", "Cost",
                                        "MPG",  "DEF",   "Ave Price", "Cost", "MPG"};
        for (int c = 0; c < 11; ++c) {
            lbFuelSum->SetHeading(c, QString::fromLatin1(headings[c]));
            if (c >= 2)
                lbFuelSum->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
        }
        // Within the list: the two cost columns one point narrower than 11%.
        lbFuelSum->SetColumnWidths(QStringLiteral("08%,08%,09%,09%,09%,10%,09%,09%,9%,10%,09%"));
    }
    platform::ListBox::Refill refill(*lbFuelSum);
    // The old rows go before anything is checked or read, so a closed database or a failed read
    // leaves an empty list and not another vehicle's figures.
    lbFuelSum->DeleteAllRows();
    if (!Data::MainDB || !GlobalModule::MainDBOpen)
        return;
    const QString vehicle = GlobalModule::FuelVehicle;
    const bool all = vehicle.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
    auto read = [&](const MonthlyCounters::CounterTable& t) {
        return all ? MonthlyCounters::ReadCounters(t) : MonthlyCounters::ReadCounters(t, vehicle);
    };
    const std::optional<std::map<QString, YearSums>> fuelRows = read(MonthlyCounters::Fuel());
    if (!fuelRows) {
        platform::dialogs().msgBox(QStringLiteral("Could not fill Fuelcounters list: ") + Data::MainDB->errorMessage()
                                   + QStringLiteral("\nccFuel_Sum.FuelSummary"));
        return;
    }
    // The DEF counters may not be there yet: their cells stay empty then.
    const std::optional<std::map<QString, YearSums>> defRows = read(MonthlyCounters::DEF());
    const QSet<QString> names = VehicleMatch::StoredNames();
    const std::map<QString, YearSums> fuel = SelectYears(*fuelRows, vehicle, names);
    const std::map<QString, YearSums> def =
        defRows ? SelectYears(*defRows, vehicle, names) : std::map<QString, YearSums>();

    platform::ListBox::Appender add(*lbFuelSum);
    // The map hands out the years in ascending order. The fuel sums decide which years appear, and
    // the DEF sums are only looked up beside them, so a year with DEF alone is not listed.
    for (const auto& [year, sums] : fuel) {
        const auto d = def.find(year);
        for (const QStringList& cells : YearRows(year, sums, d == def.end() ? nullptr : &d->second)) {
            QString* row = add.Add();
            for (int c = 0; c < cells.size(); ++c)
                row[c] = cells[c];
        }
    }
}
