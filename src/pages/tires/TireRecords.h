#pragma once

// What the Tires page does with the tire table, apart from its controls:
// the list rows for a vehicle filter, adding a tire, writing the form over a
// stored one, loading one into the form and deleting one.

#include "pages/tires/TireDates.h"
#include "platform/XDate.h"
#include "platform/widgets/ListBox.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace TireRecords {

// The values of the tire form, as the user sees them (the DOT text whole).
struct TireFields {
    QString position;
    QString manf;
    QString maxPsi;
    QString psi;
    QString wheelDiameter;
    QString size;
    QString brand;
    QString dot;
    // The week and year: as stored while the DOT field is untouched (written
    // back as they are), else as the check read `dot`. Unset, they come
    // from `dot`.
    std::optional<TireDates::DotParts> weekYear;
    QString notify;

    TireDates::DotParts dotParts() const { return weekYear ? *weekYear : TireDates::SplitDot(dot); }
};

// A stored tire: its id, the vehicle it belongs to and its form values.
struct StoredTire {
    qint64 id = 0;
    QString vehicle;
    TireFields fields;
};

// What a list row shows of a tire.
struct TireRow {
    qint64 id = 0;
    QString vehicle;
    QString position;
    QString psi;
    QString week;
    QString year;
    QString notify;
};

// The tire maker's page on reading a tire's sidewall (a setting; https).
extern QString SidewallHelpAddress;

// The list's column widths and headings.
extern const QString kColumnWidths;
const QStringList& ColumnHeadings();
// The mark of a tire that is due.
extern const QString kNotice;

// Makes the eight cells of list rows, working each tire's dates out once
// for the texts they depend on (a set of tires shares them).
class RowCells {
public:
    explicit RowCells(const platform::XDate& now);
    void Fill(const TireRow& row, QString* cells);

    // The texts a tire's dates depend on.
    struct Key {
        QString year;
        QString week;
        QString notify;
        bool operator==(const Key& o) const { return year == o.year && week == o.week && notify == o.notify; }
    };

private:
    platform::XDate m_now;
    QHash<Key, TireDates::TireDate> m_dates;
};

inline size_t qHash(const RowCells::Key& k, size_t seed = 0)
{
    return qHashMulti(seed, k.year, k.week, k.notify);
}

// The eight cells of a list row: vehicle, position, PSI, made on, replace by,
// the notice mark, an empty hidden cell and the id.
QStringList ListCells(const TireRow& row, const platform::XDate& now);
// The row of a tire as the form holds it.
TireRow RowOf(qint64 id, const QString& vehicle, const TireFields& fields);

// "All" (any letter case) or a vehicle's name.
bool IsAll(const QString& filter);

// Hands every tire the filter lists to `add`, in the order of their ids;
// a vehicle name matches whole, ignoring letter case. Sets `total` to the
// number of all stored tires. False after "Could not fill Tires list: " was
// shown.
bool ReadList(const QString& filter, qint64& total, const std::function<void(const TireRow&)>& add);

// Writes run inside the caller's transaction (the page's record editor).

// Every stored tire straight into the list's rows (the list of "All"),
// in the order of their ids; `total` becomes their number. False after
// "Could not fill Tires list: " was shown.
bool FillAll(platform::ListBox::Appender& add, const platform::XDate& now, qint64& total);

// Stores the form as a new tire of `vehicle`; its id, or nothing after the
// database error box.
std::optional<qint64> TireAdd(const QString& vehicle, const TireFields& fields);
// Writes the form over the stored tire; the tire keeps its vehicle. False
// after the error was shown (the tire may have gone meanwhile).
bool TireUpdate(qint64 id, const TireFields& fields);
// The stored tire; nothing when it is not stored, or after the database
// error box.
std::optional<StoredTire> TireLoad(qint64 id);
// Deletes the tire; false after the error was shown, with nothing deleted.
bool TireDelete(qint64 id);

// Writes every tire of every vehicle to "WMRL Export Tire.csv" in a folder
// the user picks, and says how many.
void HandleExport_csv();

} // namespace TireRecords
