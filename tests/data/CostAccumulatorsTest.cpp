/*
 * Checks the running cost counters of vehicles, components and vendors. A single posting adds an
 * amount to one named row, in the column of its year and in the total. A service change takes an
 * old cost out and puts a new one in, over three tables and their grand total rows, in one
 * transaction; without an old cost it is an add, without a new one a delete. The tests read single
 * cells back and compare them with sums worked out by hand.
 */
#include "data/CostAccumulators.h"
#include "data/Transaction.h"
#include "data/activerecord/DatabaseAdapter.h"
#include "data/records/t_service.h"

#include "OpenDataFixture.h"
#include "StatementFault.h"
#include "StoredRecords.h"

#include <cmath>
#include <limits>

namespace {

using GlobalModule::ServiceCost;
using testing_support::serviceCost;

class CostAccumulatorsTest : public OpenDataFixture {
protected:
    // A column of one counter row; NaN when the row is missing.
    double value(const QString& table, const QString& row, const QString& column)
    {
        // Table and column names cannot be bound in SQL and are joined into the text; the row name
        // is bound. NaN equals nothing, so a missing row fails a comparison with 0 instead of
        // passing for an empty counter.
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                                        + QStringLiteral(" WHERE name = ?"));
        EXPECT_TRUE(st) << Data::MainDB->errorMessage().toStdString();
        if (!st)
            return std::nan("");
        st->bindText(0, row);
        platform::RecordSet rs = st->select();
        return rs.eof() ? std::nan("") : rs.column(0).toDouble();
    }
    double total(const QString& table, const QString& row) { return value(table, row, QStringLiteral("total")); }
    qint64 rowCount(const QString& table)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt64();
    }
};

TEST_F(CostAccumulatorsTest, SinglePostingMakesTheRowThenAddsToItsYearAndTotal)
{
    ASSERT_TRUE(GlobalModule::AccumCost(120.50, QStringLiteral("Bounder"), QStringLiteral("6/15/2021"),
                                        QStringLiteral("vehiclecounters")));
    EXPECT_DOUBLE_EQ(value("vehiclecounters", "Bounder", "cost_2021"), 120.5);
    EXPECT_DOUBLE_EQ(total("vehiclecounters", "Bounder"), 120.5);
    EXPECT_EQ(scalar("SELECT cost_2000 + cost_2020 + cost_2022 + cost_2025 FROM vehiclecounters").toDouble(), 0);

    // A date in ISO form and another letter case in the table name still lead to the same cell:
    // 120.50 less 20.25 leaves 100.25 for 2021. With the 7 for 2000 the total is 107.25.
    ASSERT_TRUE(GlobalModule::AccumCost(-20.25, QStringLiteral("Bounder"), QStringLiteral("2021-12-31"),
                                        QStringLiteral("VehicleCounters")));
    ASSERT_TRUE(GlobalModule::AccumCost(7, QStringLiteral("Bounder"), QStringLiteral("1/1/2000"),
                                        QStringLiteral("vehiclecounters")));
    EXPECT_DOUBLE_EQ(value("vehiclecounters", "Bounder", "cost_2021"), 100.25);
    EXPECT_DOUBLE_EQ(value("vehiclecounters", "Bounder", "cost_2000"), 7);
    EXPECT_DOUBLE_EQ(total("vehiclecounters", "Bounder"), 107.25);
    EXPECT_EQ(rowCount("vehiclecounters"), 1);

    // Names are exact: another spelling is another row.
    ASSERT_TRUE(GlobalModule::AccumCost(1, QStringLiteral("bounder"), QStringLiteral("6/15/2021"),
                                        QStringLiteral("vehiclecounters")));
    EXPECT_EQ(rowCount("vehiclecounters"), 2);
    // A posting that opened its own transaction must have closed it again.
    EXPECT_FALSE(Data::MainDB->inTransaction());
}

TEST_F(CostAccumulatorsTest, NothingToPostLeavesTheTableAlone)
{
    struct Case {
        double amount;
        const char* name;
        const char* date;
    };
    // Having nothing to post counts as success, so a caller does not take a free or undated
    // service for an error. The last amount is just past the limit: five times 99,999,999.99 is
    // 499,999,999.95.
    const Case cases[] = {
        {0, "Bounder", "6/15/2021"},
        {-0.0, "Bounder", "6/15/2021"},
        {5, "", "6/15/2021"},
        {5, "Bounder", ""},
        {std::numeric_limits<double>::quiet_NaN(), "Bounder", "6/15/2021"},
        {std::numeric_limits<double>::infinity(), "Bounder", "6/15/2021"},
        {ZRB_ActiveRecord::kNullDouble, "Bounder", "6/15/2021"},
        {-ZRB_ActiveRecord::kNullDouble, "Bounder", "6/15/2021"},
        // Beyond five money fields together: an old row no field would take.
        {1e20, "Bounder", "6/15/2021"},
        {-500000000, "Bounder", "6/15/2021"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(GlobalModule::AccumCost(c.amount, QString::fromUtf8(c.name), QString::fromUtf8(c.date),
                                            QStringLiteral("partcounters")))
            << c.amount << " " << c.name << " " << c.date;
    }
    EXPECT_EQ(rowCount("partcounters"), 0);
    // A table that is not one of the counters is an error, in contrast to the cases above, and no
    // row may appear in it.
    EXPECT_FALSE(GlobalModule::AccumCost(5, QStringLiteral("Bounder"), QStringLiteral("6/15/2021"),
                                         QStringLiteral("t_vehicle")));
    EXPECT_EQ(scalar("SELECT count(*) FROM t_vehicle").toInt64(), 0);
}

TEST_F(CostAccumulatorsTest, ServicePostingFillsAllThreeTablesAndTheirGrandTotals)
{
    // The five figures are labor, parts, shop supplies, tax and discount. The amount follows from
    // them: 100 + 50 + 5 + 10.5 - 15 = 150.5.
    ServiceCost s = serviceCost("Bounder", "4/2/2019", "Generator", "Cummins", 100, 50, 5, 10.5, 15);
    ASSERT_TRUE(GlobalModule::PostServiceChange(std::nullopt, s));
    struct Row {
        const char* table;
        const char* name;
        double expected;
    };
    const Row rows[] = {
        {"vehiclecounters", "Bounder", 150.5},       {"vehiclecounters", "Bounder_labor", 100},
        {"vehiclecounters", "Bounder_parts", 50},    {"vehiclecounters", "Bounder_shop", 5},
        {"vehiclecounters", "Bounder_tax", 10.5},    {"vehiclecounters", "Bounder_disc", 15},
        {"partcounters", "Generator", 150.5},        {"partcounters", "Generator_tax", 10.5},
        {"vendorcounters", "Cummins", 150.5},        {"vendorcounters", "Cummins_disc", 15},
        {"vehiclecounters", "total", 150.5},         {"partcounters", "total_labor", 100},
        {"vendorcounters", "total_shop", 5},         {"vendorcounters", "total_disc", 15},
    };
    for (const Row& r : rows) {
        EXPECT_DOUBLE_EQ(value(r.table, r.name, "cost_2019"), r.expected) << r.table << " " << r.name;
        EXPECT_DOUBLE_EQ(total(r.table, r.name), r.expected) << r.table << " " << r.name;
    }
    // Six rows for the name (the amount and its five parts) and six for the grand total make
    // twelve in each table.
    EXPECT_EQ(rowCount("vehiclecounters"), 12);
    EXPECT_EQ(rowCount("partcounters"), 12);
    EXPECT_EQ(rowCount("vendorcounters"), 12);

    // A service of cost 0 touches no name or total row; its parts still count.
    ServiceCost free = serviceCost("Bounder", "5/2/2019", "", "Cummins", 20, 0, 0, 0, 20);
    // 20 of labor less 20 of discount makes the cost 0. The labor row still goes from 100 to 120.
    ASSERT_TRUE(GlobalModule::PostServiceChange(std::nullopt, free));
    EXPECT_DOUBLE_EQ(total("vehiclecounters", "Bounder"), 150.5);
    EXPECT_DOUBLE_EQ(total("vehiclecounters", "Bounder_labor"), 120);
    // The grand total of the components counts the labor even though this service names no
    // component.
    EXPECT_DOUBLE_EQ(total("partcounters", "total_labor"), 120);
    // No component: no "_labor" row of an empty name.
    EXPECT_TRUE(std::isnan(total("partcounters", "_labor")));
    EXPECT_EQ(rowCount("partcounters"), 12);
}

TEST_F(CostAccumulatorsTest, AddUpdateAndDeleteOverSeveralYearsKeepEveryTotalRight)
{
    // The amounts are 525 for a, 100 for b and 252 for c, together 877. They lie in three
    // different years, so a posting to the wrong column shows.
    const ServiceCost a = serviceCost("Bounder", "3/1/2018", "Roof", "Camping World", 200, 300, 0, 25, 0);
    const ServiceCost b = serviceCost("Bounder", "8/9/2022", "Generator", "Cummins", 80, 20, 4, 6, 10);
    const ServiceCost c = serviceCost("Toad", "1/20/2025", "Brakes", "Cummins", 150, 90, 0, 12, 0);
    for (const ServiceCost& s : {a, b, c})
        ASSERT_TRUE(GlobalModule::PostServiceChange(std::nullopt, s));
    EXPECT_DOUBLE_EQ(total("vehiclecounters", "Bounder"), 525 + 100);
    EXPECT_DOUBLE_EQ(value("vehiclecounters", "Bounder", "cost_2018"), 525);
    EXPECT_DOUBLE_EQ(value("vehiclecounters", "Bounder", "cost_2022"), 100);
    EXPECT_DOUBLE_EQ(value("vendorcounters", "Cummins", "cost_2025"), 252);
    EXPECT_DOUBLE_EQ(total("vendorcounters", "total"), 877);

    // The 2022 service really was the Toad's, at another shop, in 2024, and cost more.
    ServiceCost moved = serviceCost("Toad", "11/30/2024", "Generator", "Camping World", 90, 20, 4, 6, 10);
    // The old cost has to leave the rows and the year it was posted to, and the new one goes to
    // its own: the Bounder drops from 625 to 525, and the Toad rises from 252 to 362. The emptied
    // 2022 cells read 0.
    ASSERT_TRUE(GlobalModule::PostServiceChange(b, moved));
    EXPECT_DOUBLE_EQ(total("vehiclecounters", "Bounder"), 525);
    EXPECT_DOUBLE_EQ(value("vehiclecounters", "Bounder", "cost_2022"), 0);
    EXPECT_DOUBLE_EQ(value("vehiclecounters", "Bounder_labor", "total"), 200);
    EXPECT_DOUBLE_EQ(value("vehiclecounters", "Bounder_disc", "total"), 0);
    EXPECT_DOUBLE_EQ(total("vehiclecounters", "Toad"), 252 + 110);
    EXPECT_DOUBLE_EQ(value("vehiclecounters", "Toad", "cost_2024"), 110);
    EXPECT_DOUBLE_EQ(value("vehiclecounters", "Toad", "cost_2025"), 252);
    EXPECT_DOUBLE_EQ(total("partcounters", "Generator"), 110);
    EXPECT_DOUBLE_EQ(value("partcounters", "Generator", "cost_2022"), 0);
    EXPECT_DOUBLE_EQ(total("vendorcounters", "Cummins"), 252);
    EXPECT_DOUBLE_EQ(value("vendorcounters", "Cummins_labor", "total"), 150);
    EXPECT_DOUBLE_EQ(total("vendorcounters", "Camping World"), 525 + 110);
    EXPECT_DOUBLE_EQ(value("vendorcounters", "Camping World", "cost_2024"), 110);
    for (const char* table : {"vehiclecounters", "partcounters", "vendorcounters"}) {
        // The grand total moves by the difference alone: 877 - 100 + 110 = 887. The discount stays
        // at 10, as the old and the new service both have it.
        EXPECT_DOUBLE_EQ(total(table, "total"), 525 + 110 + 252) << table;
        EXPECT_DOUBLE_EQ(value(table, "total", "cost_2022"), 0) << table;
        EXPECT_DOUBLE_EQ(value(table, "total", "cost_2024"), 110) << table;
        EXPECT_DOUBLE_EQ(total(table, "total_labor"), 200 + 90 + 150) << table;
        EXPECT_DOUBLE_EQ(total(table, "total_disc"), 10) << table;
    }

    // Deleting everything brings every row back to 0; the rows stay.
    const qint64 rowsBefore = rowCount("vehiclecounters");
    // What is taken out must be the cost as last posted, so moved stands here in place of b.
    for (const ServiceCost& s : {a, moved, c})
        ASSERT_TRUE(GlobalModule::PostServiceChange(s, std::nullopt));
    EXPECT_EQ(rowCount("vehiclecounters"), rowsBefore);
    for (const char* table : {"vehiclecounters", "partcounters", "vendorcounters"}) {
        // Column 0 is the row's name, so the figures start at 1. Adding and subtracting doubles
        // may leave a tiny remainder, hence the tolerance.
        platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT * FROM ") + table);
        for (; !rs.eof(); rs.moveNext())
            for (int i = 1; i < rs.columnCount(); ++i)
                EXPECT_NEAR(rs.column(i).toDouble(), 0, 1e-9)
                    << table << " " << rs.column(0).toString().toStdString() << " "
                    << rs.columnName(i).toStdString();
    }
}

TEST_F(CostAccumulatorsTest, LaterYearsGetAColumnInAllThreeTables)
{
    const ServiceCost old = serviceCost("Bounder", "7/4/2020", "Roof", "Camping World", 10, 0, 0, 0, 0);
    ASSERT_TRUE(GlobalModule::PostServiceChange(std::nullopt, old));
    // The tables start out with columns up to 2025, so the service of 2026 below is the first that
    // needs a new one.
    EXPECT_EQ(GlobalModule::NewestCostYear("vehiclecounters"), 2025);

    const ServiceCost later = serviceCost("Bounder", "7/4/2026", "Roof", "Camping World", 40, 2, 0, 0, 0);
    ASSERT_TRUE(GlobalModule::PostServiceChange(std::nullopt, later));
    for (const char* table : {"vehiclecounters", "partcounters", "vendorcounters"}) {
        // The column must be declared with the type currency, and the table name is taken in
        // capitals too. The figures are 40 + 2 = 42 for 2026, and 52 with the 10 of 2020.
        EXPECT_EQ(scalar(QStringLiteral("SELECT type FROM pragma_table_info('") + table
                         + QStringLiteral("') WHERE name = 'cost_2026'"))
                      .toString(),
                  QStringLiteral("currency"))
            << table;
        EXPECT_EQ(GlobalModule::NewestCostYear(QString::fromUtf8(table).toUpper()), 2026);
        EXPECT_DOUBLE_EQ(value(table, "total", "cost_2026"), 42) << table;
        EXPECT_DOUBLE_EQ(value(table, "total", "cost_2020"), 10) << table;
        EXPECT_DOUBLE_EQ(total(table, "total"), 52) << table;
        EXPECT_DOUBLE_EQ(value(table, "total_labor", "cost_2026"), 40) << table;
    }
    EXPECT_DOUBLE_EQ(value("partcounters", "Roof_parts", "cost_2026"), 2);

    // A further year adds its own column; rows made after it start at 0 in every year.
    const ServiceCost far = serviceCost("Toad", "2031-02-01", "Hitch", "U-Haul", 5, 0, 0, 0, 0);
    ASSERT_TRUE(GlobalModule::PostServiceChange(std::nullopt, far));
    EXPECT_EQ(GlobalModule::NewestCostYear("vendorcounters"), 2031);
    EXPECT_DOUBLE_EQ(value("vendorcounters", "U-Haul", "cost_2031"), 5);
    EXPECT_DOUBLE_EQ(value("vendorcounters", "U-Haul", "cost_2026"), 0);
    // In SQL, NULL plus an amount is NULL, so a year without a value would swallow later postings.
    // The type tells a stored 0 from NULL.
    EXPECT_EQ(scalar("SELECT typeof(cost_2026) FROM vendorcounters WHERE name = 'U-Haul'").toString(),
              QStringLiteral("integer"));
    // Rows older than a column read 0 there, not nothing.
    EXPECT_EQ(scalar("SELECT typeof(cost_2031) FROM vehiclecounters WHERE name = 'Bounder'").toString(),
              QStringLiteral("integer"));
    EXPECT_DOUBLE_EQ(value("vehiclecounters", "Bounder", "cost_2031"), 0);

    // Taking out the 42 of 2026 leaves the 10 of 2020 and the 5 of 2031, 15 in all. The column
    // itself remains and reads 0.
    ASSERT_TRUE(GlobalModule::PostServiceChange(later, std::nullopt));
    EXPECT_DOUBLE_EQ(value("vehiclecounters", "total", "cost_2026"), 0);
    EXPECT_DOUBLE_EQ(total("vehiclecounters", "total"), 15);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(CostAccumulatorsTest, EarlyOrUnreadableDatesCountOnlyInTotal)
{
    // Two dates lie before 2000, the first year with a column, and two are no dates. 2/30/2021
    // shows that a year in the text is not enough: the day must exist. Four postings of 10 make
    // the total of 40.
    for (const char* date : {"12/31/1999", "6/1/1987", "next spring", "2/30/2021"}) {
        ASSERT_TRUE(GlobalModule::AccumCost(10, QStringLiteral("Bounder"), QString::fromUtf8(date),
                                            QStringLiteral("vehiclecounters")))
            << date;
    }
    EXPECT_DOUBLE_EQ(total("vehiclecounters", "Bounder"), 40);
    // The name, the 26 years from 2000 to 2025 and the total: no column was added.
    EXPECT_EQ(scalar("SELECT count(*) FROM pragma_table_info('vehiclecounters')").toInt64(), 28);
    platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT * FROM vehiclecounters"));
    // Leaves out the name in the first column and the total in the last.
    for (int i = 1; i < rs.columnCount() - 1; ++i)
        EXPECT_EQ(rs.column(i).toDouble(), 0) << rs.columnName(i).toStdString();
}

TEST_F(CostAccumulatorsTest, AFailedPostingLeavesTheWholeChangeUndone)
{
    const ServiceCost before = serviceCost("Bounder", "3/1/2018", "Roof", "Camping World", 200, 0, 0, 0, 0);
    ASSERT_TRUE(GlobalModule::PostServiceChange(std::nullopt, before));
    // Lets the rows of other vendors through, so the change gets under way before it is stopped.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON vendorcounters WHEN NEW.name = 'Cummins' "
         "BEGIN SELECT RAISE(ABORT, 'vendor rows are locked'); END");

    // Moving the service to a new vendor (and into 2027) fails at the vendor's new row.
    const ServiceCost after = serviceCost("Toad", "3/1/2027", "Roof", "Cummins", 250, 0, 0, 0, 0);
    dialogs.expect(QStringLiteral("vendor rows are locked\nGlobalModule.InitVendorCnt"));
    EXPECT_FALSE(GlobalModule::PostServiceChange(before, after));
    dialogs.verifyAllShown();
    // Only the routine that met the error tells of it; the ones that called it pass the failure on
    // without a second box.
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_FALSE(Data::MainDB->inTransaction());

    // The old cost is back where it was taken out, the Toad has no row, and the 2027 column is
    // gone. SQLite undoes added columns with a rollback as it does rows.
    EXPECT_DOUBLE_EQ(total("vehiclecounters", "Bounder"), 200);
    EXPECT_DOUBLE_EQ(value("vehiclecounters", "Bounder", "cost_2018"), 200);
    EXPECT_TRUE(std::isnan(total("vehiclecounters", "Toad")));
    EXPECT_DOUBLE_EQ(total("vendorcounters", "Camping World"), 200);
    EXPECT_DOUBLE_EQ(total("partcounters", "total"), 200);
    EXPECT_EQ(scalar("SELECT count(*) FROM pragma_table_info('partcounters') WHERE name = 'cost_2027'").toInt64(), 0);

    // Saving a service without touching its costs posts nothing at all.
    exec("CREATE TRIGGER frozen BEFORE UPDATE ON vehiclecounters BEGIN SELECT RAISE(ABORT, 'frozen'); END");
    // The trigger refuses any update of the vehicle rows. Success therefore shows that an
    // unchanged cost is not taken out and put back but skipped.
    EXPECT_TRUE(GlobalModule::PostServiceChange(before, before));
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// Each row creation tells of a transaction it could not open in its own
// words and still makes the row; a posting that cannot be written says so in
// the database error box.
TEST_F(CostAccumulatorsTest, RefusedTransactionsAreToldInEachRoutinesWords)
{
    struct Case {
        bool (*init)(const QString&);
        const char* table;
        const char* told;   // empty: nothing is shown
    };
    // The 9 is SQLite's code for an interrupted statement. The vendor routine stays silent, so its
    // case announces no box and the count of shown boxes must not move.
    const Case cases[] = {
        {GlobalModule::InitPartCnt, "partcounters", "Begin transaction error: interrupted\nGlobalModule.InitPartCnt"},
        {GlobalModule::InitVehicleCnt, "vehiclecounters",
         "Database Error: 9\n\ninterrupted\nGlobalModule.InitVehicleCnt"},
        {GlobalModule::InitVendorCnt, "vendorcounters", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The list of shown boxes grows over the cases, so a case is measured against the count
        // before it.
        const std::size_t shownBefore = dialogs.shown().size();
        if (*c.told)
            dialogs.expect(QString::fromUtf8(c.told));
        {
            testing_support::StatementFault refuse(Data::MainDB->handle(), "BEGIN");
            EXPECT_TRUE(c.init(QStringLiteral("Bounder")));
            EXPECT_EQ(refuse.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(dialogs.shown().size(), shownBefore + (*c.told ? 1 : 0));
        // A row with a total of 0, not NaN: it was written although no transaction could be opened
        // for it.
        EXPECT_DOUBLE_EQ(total(c.table, "Bounder"), 0);
        EXPECT_FALSE(Data::MainDB->inTransaction());
    }

    dialogs.expect(QStringLiteral("Database Error: 9\n\ninterrupted\nGlobalModule.AccumCost"));
    {
        // The vehicle's row exists since the loop above, so the total of 0 checked below means
        // that the 5 was taken back, not that the row is missing.
        testing_support::StatementFault refuse(Data::MainDB->handle(), "COMMIT");
        EXPECT_FALSE(GlobalModule::AccumCost(5, QStringLiteral("Bounder"), QStringLiteral("6/15/2021"),
                                             QStringLiteral("vehiclecounters")));
    }
    dialogs.verifyAllShown();
    EXPECT_DOUBLE_EQ(total("vehiclecounters", "Bounder"), 0);
}

TEST_F(CostAccumulatorsTest, ChangeJoinsTheCallersTransaction)
{
    const ServiceCost s = serviceCost("Bounder", "3/1/2018", "Roof", "Camping World", 200, 0, 0, 0, 0);
    {
        Data::Transaction outer;
        ASSERT_TRUE(outer.begun());
        ASSERT_TRUE(GlobalModule::PostServiceChange(std::nullopt, s));
        // The change must leave the caller's transaction open. Had it committed on its own, the
        // rollback would come too late and rows would remain in the table.
        EXPECT_TRUE(Data::MainDB->inTransaction());
        outer.rollback();
    }
    EXPECT_EQ(rowCount("vehiclecounters"), 0);
    {
        // The same change again, now kept by the caller's commit. The total of 200, not 400, also
        // shows that nothing was left of the first try.
        Data::Transaction outer;
        ASSERT_TRUE(GlobalModule::PostServiceChange(std::nullopt, s));
        ASSERT_TRUE(outer.commit());
    }
    EXPECT_DOUBLE_EQ(total("vehiclecounters", "Bounder"), 200);
}

TEST_F(CostAccumulatorsTest, ServiceRecordGivesItsStoredValuesAndNoEmptyAmounts)
{
    Data::t_service rec;
    rec.dcost = 99.5;
    rec.dcost_labor = 60;
    // The null marker and the NaN further down both stand for no amount and must become 0, or they
    // would spoil the sums they are added to.
    rec.dcost_parts = ZRB_ActiveRecord::kNullDouble;
    rec.dcost_shop_supplies = 4.5;
    rec.dcost_disc = std::numeric_limits<double>::quiet_NaN();
    rec.dcost_tax = 5;
    rec.svehicle = QStringLiteral("Bounder");
    rec.sserv_comp_date = QStringLiteral("5/5/2023");
    rec.scomponent = QStringLiteral("Awning");
    rec.sserv_vendor = QStringLiteral("Dometic");
    const ServiceCost c = ServiceCost::FromRecord(rec);
    // The amount is the stored one and is not worked out from its parts: here they would give only
    // 60 + 4.5 + 5 = 69.5.
    EXPECT_EQ(c.amount, 99.5);
    EXPECT_EQ(c.labor, 60);
    EXPECT_EQ(c.parts, 0);
    EXPECT_EQ(c.shop, 4.5);
    EXPECT_EQ(c.discount, 0);
    EXPECT_EQ(c.tax, 5);
    EXPECT_EQ(c.vehicle, QStringLiteral("Bounder"));
    EXPECT_EQ(c.date, QStringLiteral("5/5/2023"));
    EXPECT_EQ(c.component, QStringLiteral("Awning"));
    EXPECT_EQ(c.vendor, QStringLiteral("Dometic"));
}

} // namespace
