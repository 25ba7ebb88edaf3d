#pragma once

// What the Service page does with the service table, apart from its
// controls: the checks before a service is stored, adding, updating and
// deleting it together with its share of the yearly cost sums, the values
// the form shows for a stored service and for a cleared or cloned form, the
// preventive-maintenance values of the chosen component, and the next-due
// date and odometer of a PM service. The Components page reads the same
// routines; the page that shows the form keeps the buttons and the list.

#include "data/Amount.h"
#include "platform/XDate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <array>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class RowReader;
}

namespace ServiceRecords {

// The Service list's filters; each that reads "All" lets every service through.
struct ListFilter {
    QString vehicle;
    QString vendor;
    QString status;
};
// True when none of `filter` chooses: the list holds every service.
bool ListsEverything(const ListFilter& filter);

// The Service list's rows straight from the query: id, vehicle, component,
// completion date, vendor, status and cost of the services `filter` passes
// (letter case aside); with `id`, only that service.
std::unique_ptr<platform::RowReader> ReadListRows(const ListFilter& filter, std::optional<qint64> id = std::nullopt);

// How many services are stored; none when they cannot be counted.
std::optional<qint64> StoredCount();

// Each stored component, letter case aside, with its count of services;
// `text` false when any of them stores it as something other than text
// (NULL included: a read by name would miss it). Read from the counts the
// file keeps, or through the component index where it keeps none.
struct ComponentCount {
    QString component;
    int services = 0;
    bool text = true;
};
std::optional<std::vector<ComponentCount>> CountByComponent();
// The list's columns (as ReadListRows) of the services of these components,
// letter case aside, in no particular order; at most kComponentsPerRead.
constexpr int kComponentsPerRead = 500;
std::unique_ptr<platform::RowReader> ReadComponentRows(const QStringList& components);

// The component side of the PM Info tab: the component's current PM values.
struct ComponentPM {
    QString name;
    QString info;              // PM instructions
    QString required;          // "Yes" or "No" as stored
    QString odometerInterval;  // PM every so many miles (kilometres, hours)
    QString monthsInterval;    // and every so many months
    QString lastOdometer;
    QString lastDate;
    QString lastCost;
    QString nextOdometer;
    QString nextDate;
    // The component's requirement reads "Yes": a service of it is a PM service.
    bool needsPM = false;
    bool operator==(const ComponentPM&) const = default;
};

// The PM values stored with the service itself (the tab's second column).
struct ServicePM {
    QString pm;            // "Yes" or "No" as stored
    QString nextDate;
    QString nextOdometer;
    QString lastDate;
    QString lastOdometer;
    bool operator==(const ServicePM&) const = default;
};

// The values of the service form, as the user sees them.
struct ServiceFields {
    QString id;                // the stored record's id; empty for a new one
    // Service Info
    QString status;
    QString component;
    QString warranty;          // "No" or "Yes"
    QString schedule;          // the schedule type
    bool pm = false;           // a preventive-maintenance service
    // The flag as stored (a null text for none), kept by a save while the
    // box is left alone.
    std::optional<QString> storedPm;
    QString problem;
    QString problemDate;
    QString problemOdometer;
    QString solution;
    QString startDate;
    QString completedDate;
    QString serviceOdometer;
    QString servicedBy;        // the facility, a vendor name
    QString docRef;            // the reference document's file name
    QString labor;             // the five amounts, money text
    QString parts;
    QString shop;
    QString discount;
    QString tax;
    QString total;             // shown only; the stored total is computed
    // A loaded record's five amounts as stored (labor, parts, shop, discount,
    // tax): an amount left as shown is saved as stored, not as shown.
    std::optional<std::array<double, 5>> storedCosts;
    // The same order: the stored amount of each field the user left alone
    // since the load, read instead of its rounded text.
    std::array<std::optional<double>, 5> untouchedCosts{};
    // The same order: the five cells exactly as stored (none, a number, or
    // a text such as "TBD"), and those of the fields left alone, which a
    // save writes back instead of the number read.
    std::optional<std::array<QVariant, 5>> storedCostCells;
    std::array<std::optional<QVariant>, 5> keptCostCells{};
    // A loaded record's two readings as stored (service, problem), and the
    // stored text of each the user left alone: saved as stored, unchecked.
    std::optional<QString> storedServiceOdometer, storedProblemOdometer;
    std::optional<QString> untouchedServiceOdometer, untouchedProblemOdometer;
    // The completion date left as loaded: not checked, an older file's date
    // the check would refuse must not stop a save of another field.
    bool completedDateUntouched = false;
    // A stored service's component as stored, while the box shows it as
    // loaded (the box is locked then): not checked, an older file's service
    // stored without one must not stop a save of another field.
    std::optional<QString> untouchedComponent;
    // Reoccurrence
    QString recurred;          // "No" or "Yes"
    QString recurredDate;
    QString recurredVendor;
    // PM Info
    ComponentPM componentPM;
    ServicePM servicePM;
    bool operator==(const ServiceFields&) const = default;
};

// A service as its check read it: the texts as typed, the five amounts and
// two odometers as numbers, the completion date as a date.
struct ServiceEntry {
    ServiceFields fields;
    GlobalModule::CostAmounts costs;
    double serviceOdometer = 0;
    double problemOdometer = 0;
    std::optional<platform::XDate> completed;   // nothing when left empty
};
// The entry, or the message of the first check that refuses the form.
struct ServiceRead {
    std::optional<ServiceEntry> entry;
    QString refusal;
};
// The checks before a service is stored, in their order, over one read of
// the form: the five amounts, then the rest.
ServiceRead ReadService(const ServiceFields& fields);
// The same checks, the refusal told in a message box. True when the form
// may be written.
bool ServVerify(const ServiceFields& fields);

// The newest year a completion date may have: next year, from the clock.
int LastServiceYear();

// labor + parts + shop - discount + tax, each amount as the check reads it
// (one it refuses by its leading figures).
double TotalCost(const ServiceFields& fields);
// The total as the form shows it (the money mask).
QString TotalCostText(const ServiceFields& fields);

// The next PM odometer: the service odometer plus the interval, the stored
// interval read as a reading (0 when not one), the fraction dropped.
QString NextDueOdometer(double serviceOdometer, const QString& interval);
// The next PM date: the completion date with its month raised by the
// leading number of `months`; a day past the month's end carries into the
// next month (31 January + 1 month is 2 or 3 March). Empty without a date.
QString NextDueDate(const std::optional<platform::XDate>& completed, const QString& months);

// The vehicle a service belongs to: that of the component stored under that
// very name, else the page's
// vehicle filter when it names one vehicle, else empty. Nothing when the
// component's vehicle cannot be read (the database error was shown).
std::optional<QString> ServiceVehicle(const QString& component, const QString& vehicleFilter);

// Stores the checked form as a new service with its PM due values (first
// refreshing the entry's PM intervals from the component) and posts its
// costs, inside the caller's transaction. The new id, or nothing after the
// user was told why (the caller rolls back). The intervals and the vehicle
// are those of the stored component `componentRow` (the pick-list row the
// service's name chooses); empty: the service's own name.
std::optional<qint64> ServiceAdd(ServiceEntry& entry, const QString& vehicleFilter,
                                 const QString& componentRow = QString());

enum class UpdateResult {
    NotFound,   // no stored service has the form's id, or it could not be
                // read (either told); nothing was written
    Failed,     // the write failed and was reported; nothing was written
    Updated,
};
// Writes the checked form over the stored service of its id and moves its
// costs in the yearly sums, inside the caller's transaction. The service
// keeps the vehicle it was stored with.
UpdateResult ServUpdate(const ServiceEntry& entry);

// Deletes the service with its pictures and takes its costs back out, inside
// the caller's transaction (the caller has asked). True when it was deleted,
// or was already gone (pictures left of it are removed, nothing else);
// false when it could not be read or its costs not taken out.
bool ServDelete(qint64 id);
// Deletes every service of the vehicle with their pictures and costs.
bool ServdeleteVehicle(const QString& vehicle);

// The stored service as the form shows it, the component side of the PM
// tab left empty; nothing when no service has the id.
std::optional<ServiceFields> ServLoad(qint64 id);
// Whether a service of that id is stored; nothing when it cannot be read.
std::optional<bool> ServiceStored(qint64 id);

// How the component's PM values are shown: when the user chooses the
// component, or when a stored service is shown.
enum class PMShown { ComponentChoice, RecordLoad };
// The PM values of the component of exactly that name (chosen, also of the
// one stored with blanks round it); nothing when there is none (or the read
// failed, which was reported, or only logged when not `reported`).
std::optional<ComponentPM> ComponentPMInfo(const QString& name, PMShown how, bool reported = true);
// The stored PM intervals of the component, as stored text; empty when the
// component is not found, nothing when the read failed (reported).
std::optional<QString> GetPMDataODPM(const QString& name);
std::optional<QString> GetPMDataMOPM(const QString& name);

// The form emptied for a new service: the third status and the second
// schedule type of the user's lists, "No" for warranty and reoccurrence. The
// component's name and last PM cost on the PM tab and the service's own PM
// values stay.
ServiceFields ServDataClear(const ServiceFields& current);
// Whether two forms differ in a field the user edits (the id, the total
// and the PM values shown beside the record are not among them).
bool EditableFieldsDiffer(const ServiceFields& a, const ServiceFields& b);
// The same, keeping the component: a new service of the same component.
ServiceFields CloneFields(const ServiceFields& current);
// A new preventive-maintenance service of the component: the component's PM
// values, the problem "PM" on the given date. False when no component's PM
// values were found.
bool PresetPMService(ServiceFields& fields, const QString& component, const QString& problemDate);

// The export's read of every service by id: the stored columns in the
// file's order, the ten old picture columns and the id last.
QString ExportSql();

// A service as the document finder and audit list it, its texts as stored.
struct DocumentUse {
    qint64 id = 0;
    QString docref;       // the document reference key
    QString completed;    // the completion date
    QString component;
};
// Every service's document reference; nothing after a read failure, shown as
// "Service table error: ", the database's message, a line end and `where`.
std::optional<QList<DocumentUse>> DocumentUses(const QString& where);
// The services whose document reference is exactly `docref` (letter case
// included); nothing after a read failure, which has been shown.
std::optional<QList<DocumentUse>> ServicesNamingDocument(const QString& docref);
// Whether the service of `id` still carries `docref` exactly, as a search for
// it would list it. Nothing after a read failure, which has been shown
// naming `where`.
std::optional<bool> StillCarries(qint64 id, const QString& docref, const QString& where);

} // namespace ServiceRecords
