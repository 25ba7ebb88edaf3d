#include "pages/components/PartVerify.h"

#include "data/Amount.h"
#include "data/GlobalModule.h"
#include "data/PrefStore.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "shared/MyDialogWin.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace ComponentRecords {

namespace {

bool refuse(const QString& message)
{
    platform::dialogs().msgBox(message);
    return false;
}

// The vendor and vehicle lists are searched alike: blanks around the text
// and letter case aside.
bool listHolds(const QStringList& list, const QString& name)
{
    const QString t = name.trimmed();
    return std::any_of(list.cbegin(), list.cend(),
                       [&](const QString& v) { return v.trimmed().compare(t, Qt::CaseInsensitive) == 0; });
}

// The offer to add a name that is missing from another directory; true when
// the user agreed and the add succeeded.
bool offerAdd(const QString& typed, const QString& field, const QString& directory, const QString& directoryAsked,
              const std::function<bool(const QString&)>& add)
{
    platform::Message m;
    m.icon = platform::Icon::Question;
    m.text = QStringLiteral("You entered: '") + typed + QStringLiteral("' for the ") + field
        + QStringLiteral(", which is not in the ") + directory + QStringLiteral(" database.\n\nDo you wish to add '")
        + typed + QStringLiteral("' to the ") + directoryAsked + QStringLiteral(" database?");
    m.actionButton = QStringLiteral("OK");
    m.cancelButton = QStringLiteral("Cancel");
    return platform::dialogs().show(m) == platform::Button::Action && add && add(typed);
}

// The blank manufacturer: told in the small dialog whose box can silence
// the complaint for every later check.
void blankManufacturer()
{
    MyDialogWin dialog;
    dialog.Title->setText(QStringLiteral("Manufacture Field Error"));
    dialog.Message->setText(QStringLiteral("Manufacture field blank, please correct."));
    platform::beeper().beep();
    dialog.ShowModal();
    if (GlobalModule::Boxchecked) {
        GlobalModule::PrefPartVendorIgnor = true;
        GlobalModule::PrefTableSave();
    }
}

} // namespace


namespace {

// The checks in their order; the entry when every one passed. A manufacturer
// or vehicle the user declines to add refuses it without a message here.
bool passes(const PartFields& f, const VerifyHooks& hooks, bool adding, PartEntry& e)
{
    // An add would store a name of blanks as an empty name; a stored name
    // is locked and kept as it stands.
    if (adding ? f.name.trimmed().isEmpty() : f.name.isEmpty())
        return refuse(QStringLiteral("Component name missing, please correct."));
    // "$", "£" and "€" are read whatever symbol the owner chose.
    const std::optional<GlobalModule::Amount> cost =
        GlobalModule::ReadMoneyField(f.cost, f.untouchedCost, GlobalModule::MoneySymbols::AlsoDollarPoundEuro);
    if (!cost)
        return refuse(QStringLiteral("Cost not a number, please correct."));
    // A reading left alone is stored as it was: an older file's reading the
    // check would refuse when typed must not stop a save of another field.
    // Typed readings are whole miles in the table: the fraction is dropped.
    const auto reading = [](const QString& text, const std::optional<qint64>& untouched) -> std::optional<qint64> {
        if (untouched)
            return untouched;
        const std::optional<GlobalModule::Amount> typed = GlobalModule::ReadReading(text);
        if (!typed)
            return std::nullopt;
        return qint64(std::trunc(typed->value()));
    };
    const std::optional<qint64> pmOdometer = reading(f.pmOdometer, f.untouchedPmOdometer);
    if (!pmOdometer)
        return refuse(QStringLiteral("Schedule Odometer not a number, please correct."));
    const std::optional<qint64> nextOdometer = reading(f.nextOdometer, f.untouchedNextOdometer);
    if (!nextOdometer)
        return refuse(QStringLiteral("Next Due Odometer not a number, please correct."));
    e.cost = cost->value();
    e.pmOdometer = *pmOdometer;
    e.nextOdometer = *nextOdometer;
    // Months are a plain count: "1,5" is 1, as for any leading number.
    e.pmMonths = f.untouchedPmMonths ? *f.untouchedPmMonths : qint64(std::trunc(platform::Val(f.pmMonths)));
    if (f.pmRequired) {
        if (f.nextDate.isEmpty() && f.nextOdometer.isEmpty())
            return refuse(QStringLiteral("PM is 'Yes', Next PM date or meter must be set."));
        if (f.pmOdometer.isEmpty() && f.pmMonths.isEmpty())
            return refuse(QStringLiteral("PM is 'Yes', PM must have a schedule, months and/or odometer."));
    }
    const QString& maker = f.manufacturer;
    // A maker the user left alone is kept as stored, unchecked.
    const bool makerKept = f.asStored.contains(&PartFields::manufacturer);
    if (makerKept || !maker.isEmpty()) {
        if (!makerKept && !listHolds(GlobalModule::VendorList, maker)
            && !offerAdd(maker, QStringLiteral("Manufacturer"), QStringLiteral("Vendor"), QStringLiteral("Vendor"),
                         hooks.addVendor))
            return false;
    } else if (GlobalModule::PrefPartVendorIgnor) {
        return true;
    } else {
        blankManufacturer();
        return false;
    }
    if (f.vehicle.isEmpty())
        return refuse(QStringLiteral("Vehicle blank, please correct"));
    if (listHolds(GlobalModule::VehicleList, f.vehicle))
        return true;
    return offerAdd(f.vehicle, QStringLiteral("Vehicle"), QStringLiteral("Vehicle"), QStringLiteral("vehicle"),
                    hooks.addVehicle);
}

} // namespace

std::optional<PartEntry> PartVerify(const PartFields& f, const VerifyHooks& hooks, bool adding)
{
    PartEntry e;
    if (!passes(f, hooks, adding, e))
        return std::nullopt;
    e.fields = f;
    return e;
}

} // namespace ComponentRecords
