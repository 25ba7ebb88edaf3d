#pragma once

// Where a campground's site fees are kept: one CGFee row per campground and
// site type holding the five rates (daily to annual) of both seasons, the
// prime season ("ps") and the off season ("os"). Reading them, writing one
// season's rates of a site type, deleting a site type.

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace CampgroundFeeRecords {

// The five rates of a season, daily to annual; nothing where none is stored.
using Rates = std::array<std::optional<double>, 5>;
// A season's rates stored as texts that are no figure ("TBD"), an invalid
// value where the rate is a figure or none.
using RateTexts = std::array<QVariant, 5>;

struct FeeRecord {
    QString siteType;
    QString flag;      // "p" built-in, "m" or empty: added by the user
    QString modTime;
    Rates prime;
    Rates off;
    RateTexts primeTexts;
    RateTexts offTexts;
};

// The stored fees of a campground (the name bound), in the order read.
// Nothing after a read failure, which is reported.
std::optional<std::vector<FeeRecord>> CGFeeLoad(const QString& campground);
// Writes one season's five rates of a site type, with its flag, inserting
// the row when the campground has none for it (the other season then NULL).
// A rate given as nothing is written as NULL, one given in `texts` as that
// text. `season` is "ps" or "os". The campground name must not be empty (the
// user is told). False after a refusal or a reported failure.
bool CGFeeUpdate(const QString& campground, const QString& season, const QString& siteType, const QString& flag,
                 const Rates& rates, const RateTexts& texts = {});
// Deletes the campground's row of that site type, both seasons. False after
// a refusal or a reported failure.
bool CGFeeDelete(const QString& campground, const QString& siteType);

} // namespace CampgroundFeeRecords
