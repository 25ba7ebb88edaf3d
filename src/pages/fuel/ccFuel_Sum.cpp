#include "pages/fuel/ccFuel_Sum.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "shared/RowStripes.h"

#include <QHeaderView>
#include <QPainter>

namespace {

const QSize kDesignSize(1000, 548);
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString counterColumns()
{
    QStringList out{QStringLiteral("year_vehicle")};
    for (const char* kind : {"cost", "gal", "dis"}) {
        for (int m = 1; m <= 12; ++m)
            out << QStringLiteral("%1_%2").arg(QLatin1String(kind)).arg(m, 2, 10, QLatin1Char('0'));
        out << QLatin1String(kind) + QStringLiteral("_total");
    }
    return out.join(QLatin1Char(','));
}

// Every row of a counter table by key; false when the table could not be read.
bool readCounters(const QString& table, std::map<QString, ccFuel_Sum::YearSums>& out)
{
    platform::Database& db = *Data::MainDB;
    platform::RowReader r(db, QStringLiteral("SELECT ") + counterColumns() + QStringLiteral(" FROM ") + table);
    while (r.next()) {
        ccFuel_Sum::YearSums s;
        for (int i = 0; i < 13; ++i) {
            s.cost[size_t(i)] = r.real(1 + i);
            s.units[size_t(i)] = r.real(14 + i);
            s.distance[size_t(i)] = r.real(27 + i);
        }
        out[r.text(0)] = s;
    }
    return !db.error();
}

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
    lbFuelSum->SetColumnCount(6);
    const char* const formHeadings[] = {"Year", "Month", "Cost", "Gallons", "Unit Cost", "Miles"};
    for (int c = 0; c < 6; ++c)
        lbFuelSum->SetHeading(c, QString::fromLatin1(formHeadings[c]));
    lbFuelSum->header()->setSectionsMovable(false);
    lbFuelSum->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbFuelSum->onHeaderPressed = [](int) { return true; };
    lbFuelSum->onCellBackgroundPaint = [this](QPainter& g, int row, int, const QSize& cell) {
        if (row % 2 == 0 && !lbFuelSum->Selected(row))
            g.fillRect(QRect(QPoint(0, 0), cell), GlobalModule::StripeColour(lbFuelSum));
        return false;
    };
    m_anchors->Place(lbFuelSum, 20, 20, 960, 508,
                     platform::LockLeft | platform::LockTop | platform::LockRight | platform::LockBottom);
}

void ccFuel_Sum::HelpTagSet()
{
    lbFuelSum->setToolTip(GlobalModule::PrefToolTip ? QStringLiteral("Vehicle Fuel Summary") : QString());
}

std::map<QString, ccFuel_Sum::YearSums> ccFuel_Sum::SelectYears(const std::map<QString, YearSums>& byKey,
                                                               const QString& vehicle)
{
    const bool all = vehicle.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
    std::map<QString, YearSums> years;
    for (const auto& [key, sums] : byKey) {
        const QString year = key.left(4);
        if (year == QLatin1String("0000") || key.size() < 4)
            continue;
        if (!all && key.mid(4) != vehicle)
            continue;
        YearSums& y = years[year];
        for (size_t i = 0; i < 13; ++i) {
            y.cost[i] += sums.cost[i];
            y.units[i] += sums.units[i];
            y.distance[i] += sums.distance[i];
        }
    }
    return years;
}

std::vector<QStringList> ccFuel_Sum::YearRows(const QString& year, const YearSums& fuel, const YearSums* def)
{
    const QString& money = GlobalModule::gDolMask1;
    std::vector<QStringList> rows;
    for (size_t i = 0; i < 13; ++i) {
        if (!(fuel.cost[i] + fuel.units[i] > 0))
            continue;
        QStringList cells{year,
                          i == 12 ? QStringLiteral("TOTAL") : QString::fromLatin1(kMonths[i]),
                          platform::FormatNumber(fuel.distance[i], QStringLiteral("##0")),
                          platform::FormatNumber(fuel.units[i], QStringLiteral("##0.00")),
                          perUnit(fuel.units[i], fuel.cost[i], money),
                          platform::FormatNumber(fuel.cost[i], money),
                          perUnit(fuel.units[i], fuel.distance[i], QStringLiteral("#0.00"))};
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
        lbFuelSum->SetColumnWidths(QStringLiteral("08%,08%,09%,09%,09%,11%,09%,09%,9%,11%,09%"));
    }
    platform::ListBox::Refill refill(*lbFuelSum);
    lbFuelSum->DeleteAllRows();
    if (!Data::MainDB || !GlobalModule::MainDBOpen)
        return;
    std::map<QString, YearSums> fuelRows;
    if (!readCounters(QStringLiteral("Fuelcounters_DBT"), fuelRows)) {
        platform::dialogs().msgBox(QStringLiteral("Could not fill Fuelcounters list: ") + Data::MainDB->errorMessage()
                                   + QStringLiteral("\nccFuel_Sum.FuelSummary"));
        return;
    }
    // The DEF counters may not be there yet: their cells stay empty then.
    std::map<QString, YearSums> defRows;
    const bool haveDef = readCounters(QStringLiteral("DEFcounters_DBT"), defRows);
    const QString vehicle = GlobalModule::FuelVehicle;
    const std::map<QString, YearSums> fuel = SelectYears(fuelRows, vehicle);
    const std::map<QString, YearSums> def = haveDef ? SelectYears(defRows, vehicle) : std::map<QString, YearSums>();

    platform::ListBox::Appender add(*lbFuelSum);
    for (const auto& [year, sums] : fuel) {
        const auto d = def.find(year);
        for (const QStringList& cells : YearRows(year, sums, d == def.end() ? nullptr : &d->second)) {
            QString* row = add.Add();
            for (int c = 0; c < cells.size(); ++c)
                row[c] = cells[c];
        }
    }
}
