#pragma once

// Records the tests store straight into the open database before a page or
// a records module reads them: vehicles, vendors, campgrounds and the cost
// postings of a service.

#include "data/CostAccumulators.h"
#include "data/Data.h"
#include "data/PickLists.h"
#include "platform/Database.h"

#include <QStringList>

#include <utility>

namespace testing_support {

// Rows of a table that only need a name, in the order given.
inline void storeNames(const QString& table, const QStringList& names)
{
    auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (name) VALUES (?)"));
    for (const QString& name : names) {
        st->bindText(0, name);
        st->execute();
    }
}

// Vehicles by name (ids 1, 2, … in a new file), and the vehicle pick list read again.
inline void storeVehicles(const QStringList& names)
{
    storeNames(QStringLiteral("t_vehicle"), names);
    GlobalModule::BuildListVehicle();
}

// Vendors by name, and the vendor pick list read again.
inline void storeVendors(const QStringList& names)
{
    storeNames(QStringLiteral("t_vendor"), names);
    GlobalModule::BuildListVendor();
}

// A campground; a state or city not given is stored as NULL.
inline void storeCampground(const QString& name, const QString& state = QStringLiteral("OR"),
                            const QString& city = QString())
{
    auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO CampGround (tfCGName, pumState, tfCGCity) VALUES (?, ?, ?)"));
    st->bindText(0, name);
    for (const auto& [at, text] : {std::pair{1, state}, std::pair{2, city}}) {
        if (text.isNull())
            st->bindNull(at);
        else
            st->bindText(at, text);
    }
    st->execute();
}

// A service's cost as the Service page posts it: labor, parts, shop and tax
// less the discount make its amount.
inline GlobalModule::ServiceCost serviceCost(const QString& vehicle, const QString& date, const QString& component,
                                             const QString& vendor, double labor, double parts, double shop = 0,
                                             double tax = 0, double discount = 0)
{
    GlobalModule::ServiceCost c;
    c.vehicle = vehicle;
    c.date = date;
    c.component = component;
    c.vendor = vendor;
    c.labor = labor;
    c.parts = parts;
    c.shop = shop;
    c.tax = tax;
    c.discount = discount;
    c.amount = labor + parts + shop + tax - discount;
    return c;
}

} // namespace testing_support
