// After any run of service adds, updates and deletes, the yearly cost sums
// must equal what a fresh count over t_service gives.

#include "pages/service/ServiceRecords.h"

#include "data/GlobalModule.h"
#include "platform/XDate.h"

#include "../../data/OpenDataFixture.h"

#include <QMap>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace ServiceRecords;

// (table, row name) -> column ("total" or "cost_YYYY") -> amount
using Sums = QMap<QPair<QString, QString>, QMap<QString, double>>;

// The reference count: every stored service adds its six amounts under its
// vehicle, component and vendor (when named) and under "total", in the
// column of its completion year and in total; no date, no posting.
Sums recount()
{
    // Built from t_service alone, without reading the counter tables, so a posting error there
    // cannot hide by showing up on both sides of the comparison.
    Sums sums;
    platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral(
        "SELECT vehicle, component, serv_vendor, serv_comp_date, cost, cost_labor, cost_parts,"
        " cost_shop_supplies, cost_tax, cost_disc FROM t_service"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString date = rs.field(QStringLiteral("serv_comp_date")).toString();
        if (date.isEmpty())
            continue;
        // A date that does not parse, or one before 2000, still adds to the "total" column but to
        // no year column. For example 6/1/1999 leaves year empty, while 3/1/2024 gives
        // "cost_2024".
        const std::optional<platform::XDate> d = platform::XDate::parse(date);
        const QString year = d && d->year() >= 2000 ? QStringLiteral("cost_%1").arg(d->year()) : QString();
        const QString names[3] = {rs.field(QStringLiteral("vehicle")).toString(),
                                  rs.field(QStringLiteral("component")).toString(),
                                  rs.field(QStringLiteral("serv_vendor")).toString()};
        // Runs parallel to names: index 0 pairs the vehicle with vehiclecounters, 1 the component
        // with partcounters, 2 the vendor with vendorcounters. Reordering one array without the
        // other would count amounts under the wrong table.
        const char* tables[3] = {"vehiclecounters", "partcounters", "vendorcounters"};
        // Each pair is a row name suffix and the t_service column that feeds it. Labor of 20 for
        // Bounder in 2024 goes to the rows "Bounder_labor" and "total_labor" of vehiclecounters,
        // 20 each in "total" and "cost_2024".
        const std::pair<const char*, const char*> parts[6] = {{"", "cost"},         {"_labor", "cost_labor"},
                                                              {"_parts", "cost_parts"}, {"_shop", "cost_shop_supplies"},
                                                              {"_tax", "cost_tax"}, {"_disc", "cost_disc"}};
        for (int t = 0; t < 3; ++t) {
            for (const auto& [suffix, column] : parts) {
                const double v = rs.field(QLatin1String(column)).toDouble();
                // A service without a vendor still counts in the vendor table's "total" rows; only
                // its own named row is skipped.
                for (const QString& name : {names[t], QStringLiteral("total")}) {
                    if (name.isEmpty() || v == 0)
                        continue;
                    // The map's operator creates a missing row, and a missing column starts at 0,
                    // so the first amount needs no special case.
                    QMap<QString, double>& row = sums[{QLatin1String(tables[t]), name + QLatin1String(suffix)}];
                    row[QStringLiteral("total")] += v;
                    if (!year.isEmpty())
                        row[year] += v;
                }
            }
        }
    }
    return sums;
}

// Reads the three counter tables into the same shape as recount(), so both can be compared key by
// key.
Sums stored()
{
    Sums sums;
    for (const char* table : {"vehiclecounters", "partcounters", "vendorcounters"}) {
        platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT * FROM ") + QLatin1String(table));
        for (; !rs.eof(); rs.moveNext()) {
            QMap<QString, double>& row = sums[{QLatin1String(table), rs.field(QStringLiteral("name")).toString()}];
            // Columns are found by name, so whatever years the table has are picked up, and
            // columns that hold no sum, such as the name, are left out.
            for (const QString& column : rs.columnNames())
                if (column.startsWith(QLatin1String("cost_")) || column == QLatin1String("total"))
                    row[column] = rs.field(column).toDouble();
        }
    }
    return sums;
}

// Rows and columns that only ever held amounts that cancelled out read 0.
void expectSameSums(const Sums& expected, const Sums& actual, int step)
{
    // Takes a missing row or column as 0, which lets a row left at 0 in the tables match one that
    // recount() never made.
    auto value = [](const Sums& s, const QPair<QString, QString>& key, const QString& column) {
        return s.value(key).value(column, 0.0);
    };
    // Walks the keys of both sides: going over the expected ones alone would miss a leftover
    // amount in a stored row that no service accounts for. The tolerance allows for rounding built
    // up by repeated adding and subtracting. A failed ASSERT leaves this helper only, so the test
    // itself runs on.
    for (const Sums* side : {&expected, &actual})
        for (auto row = side->cbegin(); row != side->cend(); ++row)
            for (auto col = row->cbegin(); col != row->cend(); ++col)
                ASSERT_NEAR(value(expected, row.key(), col.key()), value(actual, row.key(), col.key()), 1e-6)
                    << "after step " << step << ": " << row.key().first.toStdString() << " "
                    << row.key().second.toStdString() << " " << col.key().toStdString();
}

class ServiceCostSumsPropertyTest : public OpenDataFixture {};

TEST_F(ServiceCostSumsPropertyTest, SumsEqualAFreshCountAfterRandomAddsUpdatesAndDeletes)
{
    // Each part belongs to a vehicle, so changing a service's component can move its costs from
    // one vehicle to another.
    exec("INSERT INTO t_parts (name, vehicle) VALUES ('Oil Filter', 'Bounder'), ('Generator', 'Jeep'),"
         " ('Awning', 'Bounder')");
    // "Typed Part" has no row in t_parts, which brings in services for a component that is not on
    // the parts list.
    const QStringList components = {QStringLiteral("Oil Filter"), QStringLiteral("Generator"),
                                    QStringLiteral("Awning"), QStringLiteral("Typed Part")};
    const QStringList vendors = {QString(), QStringLiteral("Camping World"), QStringLiteral("Joe's Garage")};
    const QStringList filters = {QStringLiteral("All"), QStringLiteral("Bounder"), QStringLiteral("Jeep")};

    // The fixed seed gives the same run of operations each time, so a step number in a failure
    // message can be reached again. Adding or removing a draw changes everything after it.
    std::mt19937 rng(20261216);
    auto pick = [&](const QStringList& list) { return list.at(int(rng() % list.size())); };
    // About a quarter of the amounts are blank, a quarter are written like "$12.07" with the cents
    // padded to two digits, and half are plain numbers below 500 such as "12.5".
    auto money = [&]() -> QString {
        switch (rng() % 4) {
        case 0: return QString();
        case 1: return QStringLiteral("$%1.%2").arg(rng() % 3000).arg(rng() % 100, 2, 10, QLatin1Char('0'));
        default: return QStringLiteral("%1").arg(double(rng() % 50000) / 100.0);
        }
    };
    // Days stop at 28 so that the date exists in any month. Years run from 2000 to 2027, each of
    // which has its own year column.
    auto date = [&]() {
        return QStringLiteral("%1/%2/%3").arg(1 + rng() % 12).arg(1 + rng() % 28).arg(2000 + rng() % 28);
    };
    // Sets only the fields named here. In an update the other fields keep what ServLoad read, so
    // the entry still belongs to the same record.
    auto randomize = [&](ServiceFields& f) {
        f.component = pick(components);
        f.servicedBy = pick(vendors);
        f.status = QStringLiteral("Open");
        f.labor = money();
        f.parts = money();
        f.shop = money();
        f.tax = money();
        f.discount = rng() % 3 == 0 ? money() : QString();
        // A service without a date may not have costs.
        const bool dated = rng() % 5 != 0;
        f.completedDate = dated ? date() : QString();
        if (!dated)
            f.labor = f.parts = f.shop = f.tax = f.discount = QString();
    };

    std::vector<qint64> ids;
    for (int step = 0; step < 150; ++step) {
        // With nothing stored the step must be an add. Otherwise 0 to 3 adds, 4 to 7 updates and 8
        // or 9 deletes, so the table tends to grow while old postings are still taken back.
        const unsigned op = ids.empty() ? 0 : rng() % 10;
        if (op < 4) {
            ServiceFields f;
            randomize(f);
            std::optional<ServiceEntry> e = ReadService(f).entry;
            ASSERT_TRUE(e) << "step " << step;
            const std::optional<qint64> id = ServiceAdd(*e, pick(filters));
            ASSERT_TRUE(id) << "step " << step;
            ids.push_back(*id);
        } else if (op < 8) {
            const qint64 id = ids[rng() % ids.size()];
            std::optional<ServiceFields> f = ServLoad(id);
            ASSERT_TRUE(f);
            // Change some of cost, date, component (and so vehicle) and vendor.
            ServiceFields changed = *f;
            randomize(changed);
            // Putting the old component or vendor back half the time gives updates where only the
            // amounts or the date move, besides those that move costs between rows.
            if (rng() % 2)
                changed.component = f->component;
            if (rng() % 2)
                changed.servicedBy = f->servicedBy;
            const std::optional<ServiceEntry> e = ReadService(changed).entry;
            ASSERT_TRUE(e) << "step " << step;
            ASSERT_EQ(ServUpdate(*e), UpdateResult::Updated) << "step " << step;
        } else {
            const size_t at = rng() % ids.size();
            ASSERT_TRUE(ServDelete(ids[at])) << "step " << step;
            // Dropping the id keeps later steps from loading or deleting a record that is gone.
            ids.erase(ids.begin() + qsizetype(at));
        }
        // Compares after steps 24, 49, 74 and so on, which narrows a mismatch to 25 operations
        // without a full recount at each step.
        if (step % 25 == 24)
            expectSameSums(recount(), stored(), step);
    }
    expectSameSums(recount(), stored(), 150);
    // Shows that the run really stored and removed rows: equal sums alone would also hold if adds
    // and their postings were both lost.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_service")).toInt64(), qint64(ids.size()));
    dialogs.verifyAllShown();
}

} // namespace
