#pragma once

// Whether a page's cost block shows what the record's cost chart draws.

#include "data/CostAccumulators.h"
#include "data/GlobalModule.h"
#include "platform/NumberFormat.h"
#include "shared/CostCharts.h"
#include "shared/CostContainerControl.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace testing_support {

// The block's labor and tax against the chart's Labor and Tax series in
// `year`, where every counter row's amount is that year's. False when the
// record charts nothing (nothing compared).
inline bool ExpectCostBlockAsCharted(const CostContainerControl& block, const QString& name, const QString& table,
                                     const QString& kind, int year)
{
    const auto chart = GlobalModule::CostChartData(name, table, kind, false);
    if (!chart)
        return false;
    const qsizetype perSeries = chart->labels.size();
    const qsizetype at = year - GlobalModule::kFirstCostYear;
    EXPECT_EQ(platform::FormatNumber(chart->values[perSeries + at], GlobalModule::gDolMask3),
              block.LaborCostField->text());
    EXPECT_EQ(platform::FormatNumber(chart->values[4 * perSeries + at], GlobalModule::gDolMask3),
              block.TaxCostField->text());
    return true;
}

} // namespace testing_support
