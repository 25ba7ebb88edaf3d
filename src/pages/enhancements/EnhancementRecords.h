#pragma once

// What the Enhancements page does with its tables, apart from its controls:
// projects (t_enhancement) with their indirect costs (t_enh_idc), the
// services and components linked to a project through their enhance_id, the
// project's cost added up from those three each time it is shown, the
// summary of every project, and the delete of a project or of a vehicle's
// projects together with everything that belongs to them.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace platform {
class RowReader;
}

namespace EnhancementRecords {

// --- Texts ------------------------------------------------------------------

// A list row's amount, "##0.00;(##0.00)": 1234.5 is "1234.50", -20 "(20.00)".
QString RowAmount(double amount);
// A list's total row: the row amount and "*".
QString TotalRowAmount(double sum);
// A project's cost, "###,##0.00;(###,##0.00)": 1234.5 is "1,234.50".
QString ProjectAmount(double amount);
// The project total under the lists: "Enhancement Total   " and the cost.
QString GrandTotalText(double total);
// The labels of the three lists' total rows.
inline const QString kServiceTotalLabel = QStringLiteral("  *** Service Cost Total");
inline const QString kComponentTotalLabel = QStringLiteral(" *** Compnents Total");
inline const QString kIndirectTotalLabel = QStringLiteral("  *** Indirect Cost Total");

// A project date as the form and the summary show it ("5/1/2024"); empty
// for no date.
QString DateText(const QDate& date);
// A typed project date; an invalid date for empty or unreadable text.
QDate ReadDate(const QString& text);
// The refusal of a start (or end) date text that is not a date.
QString DateMessage(bool start);

// --- Projects ---------------------------------------------------------------

struct Project {
    qint64 id = 0;   // 0: not stored yet
    QString title;
    QString vehicle;
    QString description;   // RTF, or the plain text older files hold
    QDate start;           // invalid: none
    QDate end;
    // The date cells as stored (NULL, text that is no date, a time of day).
    QVariant storedStart;
    QVariant storedEnd;
    // A cell to store again instead of the date: set for a date left as
    // shown, so that a save of other fields does not rewrite it.
    std::optional<QVariant> keptStart;
    std::optional<QVariant> keptEnd;
    // The text columns (title, vehicle, decsription) an older file stores
    // as NULL, as loaded; and those a save writes back as NULL, left alone.
    QStringList nullColumns;
    QStringList keptNull;
};

// The project's text columns that may be stored as NULL, in the order of
// its title, vehicle and description fields.
inline constexpr const char* kProjectTextColumns[] = {"title", "vehicle", "decsription"};

// The stored project; nothing when no row has the id. A stored date that is
// no date is shown as none.
std::optional<Project> LoadProject(qint64 id);
// Whether storing `date` writes the cell `stored` back as it is.
bool StoresAsIs(const QDate& date, const QVariant& stored);
// Stores the project in one transaction: a project without an id, or one
// whose row has gone meanwhile, is added. The stored id, or 0 after the
// user was told why nothing was written.
qint64 SaveProject(const Project& project);
// What a delete that cannot open its transaction tells, from the database's message.
QString DeleteBeginFailedText(const QString& message);
// Deletes the project in one transaction: its services and components are
// unlinked, its indirect costs and pictures deleted, then its row. False
// when nothing changed ("Enhacement record not found." or a reported error).
bool DeleteProject(qint64 id);
// One row of the project list.
struct ListedProject {
    qint64 id = 0;
    QString title;
};
// The projects the list shows, in stored order: all of them, or those of
// `vehicle` unless it is empty or "All". Empty after a failed read (logged).
std::vector<ListedProject> ListedProjects(const QString& vehicle);
// How many projects are stored; none after a failed read (logged).
std::optional<qint64> CountProjects();
// Whether a project of that id is stored; nothing when it cannot be read.
std::optional<bool> ProjectStored(qint64 id);
// Whether the project a link, a cost or a picture is about to name is still
// in the file: a vehicle's delete may have taken the one being edited, and a
// record tied to it then belongs to no project the user can reach. Told
// ("Enhacement record not found.", or the database box naming `where`) when not.
bool ProjectStillStored(qint64 project, const QString& where);
// Every project's list row straight from the query: ID and title, in stored
// order.
std::unique_ptr<platform::RowReader> ReadListRows();

// --- The cost lists of a project ----------------------------------------------

// A row of the service, component or indirect-cost list.
struct CostRow {
    qint64 id = 0;
    QString name;    // the service's component, the component's name, the cost's description
    QString start;   // services only: the dates as stored
    QString end;
    double cost = 0;
    // Indirect costs only: the cost cell as stored (NULL, a number, or a
    // text such as "TBD").
    QVariant storedCost;
};
// The project's linked services and components in the order the database
// gives them; nothing after the database error box (naming `where`).
std::optional<std::vector<CostRow>> LinkedServices(qint64 project, const QString& where);
std::optional<std::vector<CostRow>> LinkedComponents(qint64 project, const QString& where);
// The project's indirect costs; none after a failed read (logged), `read`
// then false.
std::vector<CostRow> IndirectCosts(qint64 project, bool* read = nullptr);
double Sum(const std::vector<CostRow>& rows);

// A project's cost: its linked services and components and its indirect
// costs. 0 after the database error box (naming `where`).
double GetCost(qint64 project, const QString& where);

// One row of the summary.
struct SummaryRow {
    qint64 id = 0;
    QString vehicle;
    QString title;
    QDate start;
    QDate end;
    double cost = 0;
};
// Every project with its cost, in stored order, read in one query; nothing
// after the database error box (naming `where`).
std::optional<std::vector<SummaryRow>> SummaryRows(const QString& where);

// --- Linking services and components ----------------------------------------

// A row of the service pop-up: "12 * 12" for service 12.
QString ServiceMenuRow(qint64 id);
// The number of services (0 when it cannot be read).
qint64 CountServices();
// Up to `limit` service ids in ascending order: those after `after` (from
// the first when none), leaving out the first `skip` of them. Read through
// the table's key, so a read costs what it returns and skips.
QList<qint64> ServiceIdsAfter(std::optional<qint64> after, qint64 skip, int limit);
// The same going down: the `limit` ids that end `skip` ids before `before`
// (before the end when none), in ascending order.
QList<qint64> ServiceIdsBefore(std::optional<qint64> before, qint64 skip, int limit);
// The service id at the start of such a row; -1 when it has none.
qint64 ServiceIdOfRow(const QString& row);

enum class LinkResult {
    Linked,
    Cancelled,   // the user kept the record in its other project
    NotFound,    // no such record
    NotLinked,   // taking out a record that is in no project
    Failed,      // reported
};
// Links the service to the project, asking first when it belongs to another
// one (the question shown over `parent`). The record is stamped.
LinkResult LinkService(qint64 serviceId, qint64 project, QWidget* parent);
// Takes the service out of `project`; NotLinked when it is in none, or in
// another one (its row was stale: the id or name went to another record).
LinkResult UnlinkService(qint64 serviceId, qint64 project);
// The same for the component of that name (bound, never pasted into SQL);
// only its link changes, it is not stamped.
LinkResult LinkComponent(const QString& name, qint64 project, QWidget* parent);
LinkResult UnlinkComponent(const QString& name, qint64 project);

// --- Indirect costs -----------------------------------------------------------

// The checks of an indirect cost row, one message at a time; the amount
// when it passes. A `stored` cost (left as loaded) is taken unchecked.
std::optional<double> VerifyIndirectCost(const QString& description, const QString& cost,
                                         std::optional<double> stored = std::nullopt);
// Stores the row: id 0 adds one to the project. A `keptCost` is written as
// the cost cell instead of `cost`. The stored id, or 0 when nothing was
// written (the user was told why: a failure, or a row that has gone
// meanwhile).
qint64 SaveIndirectCost(qint64 id, qint64 project, const QString& description, double cost,
                        const std::optional<QVariant>& keptCost = std::nullopt);
// Deletes the indirect cost; false when it is gone ("Couldn't find Indirect
// Cost record in database.") or the delete failed (reported).
bool DeleteIndirectCost(qint64 id);

// --- Pictures -------------------------------------------------------------------

// Rewrites one of the project's stored pictures: its data and name, and
// stamps its change; its owner, note and version stay. A picture the project
// does not have is told; a database failure shows the error box and writes
// nothing. True when written.
bool RewritePicture(qint64 project, qint64 id, const QString& name, const QByteArray& data);

} // namespace EnhancementRecords
