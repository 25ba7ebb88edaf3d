#pragma once

// What the program does with the component table: adding and updating a
// component from the form's values, the values the form shows for a stored
// component, its service log and PM schedule (which the Service page brings
// up to date too), the quick add for other pages, and the delete with its
// enhancement check and the questions about the records that name it.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class CounterRows;

namespace platform {
class RowReader;
}

namespace ComponentRecords {

// One document reference of a component: its name and its file's path.
using DocumentRef = QPair<QString, QString>;

// The values of the component form, as the user sees them.
struct PartFields {
    QString name;
    QString brandName;
    QString type;            // the component type
    QString model;
    QString installDate;
    QString manufacturer;
    QString serial;
    QString cost;            // money text
    std::optional<double> storedCost;   // a loaded component's cost as stored (0 for none)
    // The stored cost while the user left the field alone since the load,
    // read instead of its rounded text.
    std::optional<double> untouchedCost;
    QString description;
    QString notes;
    QString pmInfo;
    bool pmRequired = false;
    QString pmOdometer;      // the schedule: every so many miles
    QString pmMonths;        // and every so many months
    QString nextOdometer;
    // A loaded component's readings as stored, and while the user left a
    // field alone its stored reading, kept unchecked.
    std::optional<qint64> storedPmOdometer, storedNextOdometer;
    std::optional<qint64> untouchedPmOdometer, untouchedNextOdometer;
    std::optional<qint64> storedPmMonths, untouchedPmMonths;
    QString nextDate;
    bool originalEquip = false;
    bool replaced = false;
    // The boxes the user left alone since the load: saved as stored (none,
    // or a text an older file kept, included).
    bool keptOriginalEquip = false, keptReplaced = false;
    QString dateReplaced;
    QString disposition;
    QString vehicle;
    QList<DocumentRef> documents;   // at most ten are stored
    // A loaded component's PM flag as stored; a save keeps it while the box
    // is left as shown.
    std::optional<QString> storedPmReq;
    // Texts the user left as loaded: stored exactly as they were, blanks and
    // all; the others are stored trimmed.
    QList<QString PartFields::*> asStored;
};

// A component as its check read it: the texts as typed, the cost and the PM
// schedule as the numbers stored.
struct PartEntry {
    PartFields fields;
    double cost = 0;
    qint64 pmOdometer = 0;     // the readings with the fraction dropped
    qint64 pmMonths = 0;
    qint64 nextOdometer = 0;
};

// The leading number of a text without thousands separators, truncated
// toward zero ("7.9" months is 7; a text with no number is 0).
qint64 WholeNumber(const QString& text);

// The most documents a component keeps.
constexpr int kMaxDocuments = 10;

// The first row of the disposition pop-up (no choice made).
inline const QString kNoDisposition = QStringLiteral("Please select one");

// Stores the checked form as a new component after the duplicate test (a
// component stored with blanks round the name counts too) and adds it to
// the pick list and count. Its id, or nothing after the user was
// told why not.
std::optional<qint64> PartAdd(const PartEntry& entry);
// Writes the checked form over the stored component of that name, inside
// the caller's transaction. False when none has it.
bool PartUpdate(const PartEntry& entry);
// Whether a component of exactly that name is stored; nothing when it
// cannot be read.
std::optional<bool> PartStored(const QString& name);
// Whether the component of that id is stored; nothing when it cannot be read.
std::optional<bool> PartIdStored(qint64 id);
// The name a component is stored under, for a name as the pick list holds
// it (trimmed): the exact name first, else the one stored with blanks round
// it. The name itself when neither is stored or the read fails.
QString StoredComponentName(const QString& listed);

// A stored component as the form shows it.
struct ShownPart {
    qint64 id = 0;
    qint64 enhanceId = 0;
    PartFields fields;
};
// The stored component of that name (the name bound), formatted for the
// form: the cost as money (empty for 0), the odometers with thousands
// separators, the description and PM text trimmed, the documents whose path
// is not empty. Reading it writes nothing.
std::optional<ShownPart> PartLoad(const QString& name);

// Said once for a read of the cost counters that failed.
void TellCostsUnread(const QString& error);
// The component cost counter rows a list of every component may take when
// a component has no row of its very name: those named as a component, or
// as its trimmed name, in another letter case, and no component's very
// name; none when every component has a row of its very name with a total.
// False after a read failure (the connection holds its message).
bool ReadOtherCaseCosts(CounterRows& rows);
// The cost block's rows after the name, in the block's order: "" (the
// total), "_labor", "_parts", "_shop", "_tax", "_disc".
const QStringList& CostShares();
// The six cost block texts of the component in that order, from one read of
// its counter rows, each found by CounterRows: its name's in any letter case
// that are no other component's. Six empty texts after a read failure,
// which is said for each of them.
QStringList CostBlockTexts(const QString& name);

// One service of the component as its service log lists it, as stored.
struct PartService {
    qint64 id = 0;
    QString pm;             // "Yes" for a PM service
    QString pmDate;         // the PM service's date
    QString pmOdometer;     // and odometer
    QString doneDate;       // completion
    QString doneOdometer;
    QString dueDate;        // when the next PM falls due after it
    QString dueOdometer;
    double cost = 0;
    QString component;      // as the service stores it
};
// The component's services, newest completion first (a text that is no date
// ranks below every date); nothing after a reported failure.
std::optional<QList<PartService>> PartServices(const QString& name);
// Whether the service of `id` still holds the component it was listed with
// (and the completion, when given), none read as empty: ids are reused
// after a delete, so a stale list could reach another service. Nothing
// after a read failure, which has been shown naming `where`.
std::optional<bool> ServiceStillListed(qint64 id, const QString& component, const std::optional<QString>& completed,
                                       const QString& where);

// The five PM values a component keeps.
struct PMValues {
    QString nextDate;       // short date or empty
    qint64 nextOdometer = 0;
    QString lastDate;
    qint64 lastOdometer = 0;
    double lastCost = 0;
    bool operator==(const PMValues&) const = default;
};
// From the log (newest first): the values of the newest PM service when it
// is newer than the component's schedule, i.e. completed after the next-due
// date (compared as sort keys: none lets any dated service through, a text
// that is no date is compared as it stands) or recorded at an
// odometer past the next-due odometer (0 for none). Plain repairs never
// count. A PM service of cost 0 takes the cost of the service listed after it.
std::optional<PMValues> PMFromNewestService(const QList<PartService>& log, const QString& nextDueDate,
                                            qint64 nextDueOdometer);
// The listed component a service's component text chooses: the one of that
// exact name, else the first listed alike but for letter case; nothing when
// no listed component is.
std::optional<QString> ListedComponent(const QString& text);
// The log's services that count toward the named component's schedule: of
// twins named alike but for letter case, a service in a case neither has
// counts toward the one it chooses (whose intervals it was given) only.
QList<PartService> ScheduleServices(const QList<PartService>& log, const QString& name);
// Writes the values over the component of that name; true when it was
// written.
bool PartPutPM(const QString& name, const PMValues& values);
// A PM component's schedule brought up to date from its newest PM service
// (as showing it does), after one of its services was written or deleted.
// The values written; nothing when the schedule stayed as it was.
std::optional<PMValues> PartRefreshPM(const QString& name);
// "Component has been serviced 3 times."
QString ServiceCountText(qsizetype count);

// Stores a component known only by its name and vehicle (both trimmed), on
// behalf of another page; false when the name is taken. `listed` runs once
// it is stored and in the pick list, before the user is told.
bool PartAddOther(const QString& name, const QString& vehicle, const std::function<void()>& listed = {});

// Refuses a component of an enhancement, asks about the fuses and services
// that name it, then deletes it and drops it from the pick list and count.
// True when it was deleted, or was no longer stored (then it only leaves the
// pick list); false when refused, abandoned or unreadable.
bool PartDelete(const QString& name);

// The components that need preventive maintenance, read row by row as
// stored: vehicle, name, next date, next odometer, last PM cost, PM text.
// Needs the open main database; the connection's error is set when the read
// failed.
std::unique_ptr<platform::RowReader> PMComponentsReader();

// The Components list's rows as stored: id, name, vehicle, PM text (styled),
// next PM date, next PM odometer and, `withCosts`, the total of the
// counter row of the component's very name (NULL when it has none, and
// always without `withCosts`). The connection's error is set when the read
// failed.
std::unique_ptr<platform::RowReader> ReadListRows(bool withCosts);

} // namespace ComponentRecords
