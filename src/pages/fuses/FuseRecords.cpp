/*
 * Keeps the rows of the Fuses table: lists them, loads one, stores changes and exports them all.
 * The writing functions pass a statement to write(), which wraps it in a transaction and tells the
 * user about a failure; the reading ones ask db.error() once their rows are through. The database
 * is tested before it is used, and when it is null the work ends. FuseLoad hands out the figures
 * and the creation stamp as stored, in the form FuseUpdate can take back, so that an edit need not
 * alter what the user left alone.
 */
#include "pages/fuses/FuseRecords.h"

#include "data/CsvExport.h"
#include "data/Data.h"
#include "data/PickLists.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace FuseRecords {

const QString kNoVehicleText = QStringLiteral("Select a vehicle to add a new record");

namespace {

// Seconds since 1970 from one reading of the clock.
double clockSeconds()
{
    // Milliseconds become seconds with their fraction kept: 1500 ms gives 1.5. FuseInsert stores
    // this number as Created, and FuseUpdate can later compare it to tell two fuses with one id
    // apart.
    return double(platform::clock().now().toMSecsSinceEpoch()) / 1000.0;
}

// One write to the fuse table in its own transaction; a failure is told
// as "DB Error: " and the database's message, written to the system log as
// well unless the statement logs its own line, and undone.
bool write(const std::function<bool(platform::Database&)>& statement, bool logged = true)
{
    // Dereferenced without a test, so a caller has to check Data::MainDB first, as the three
    // callers below do.
    platform::Database& db = *Data::MainDB;
    auto fail = [logged](const QString& message) {
        const QString text = QStringLiteral("DB Error: ") + message;
        if (logged)
            platform::systemLog().warning(text);
        platform::dialogs().msgBox(text);
        return false;
    };
    // The transaction stands before the statement runs, so each failing return below leaves it
    // uncommitted.
    Data::Transaction tx;
    if (!tx.begun())
        return fail(tx.errorMessage());
    // The statement's own result is not enough: the lambdas of FuseInsert and FuseUpdate return
    // true even when the database refused the write, and only db.error() shows it.
    if (!statement(db) || db.error())
        return fail(db.errorMessage());
    if (!tx.commit())
        return fail(tx.errorMessage());
    return true;
}

// rowOf and ReadList read these columns by position, so a change to their order has to be made
// there too.
const QString kFuses = QStringLiteral("SELECT ID, VehicleID, Type, Size, Amps, Installed, Spare FROM Fuses");
const QString kFuseVehicleNames =
    QStringLiteral("SELECT id, name FROM t_vehicle WHERE id IN (SELECT VehicleID FROM Fuses) ORDER BY id");

// Expects the columns of kFuses in their order. Cell 0 first receives the bare VehicleID; ReadList
// puts the vehicle's name over it.
template <class Row>
FuseRow rowOf(const Row& r)
{
    FuseRow out;
    out.id = r.int64(0);
    out.cells[0] = r.text(1);
    out.cells[1] = r.text(2);
    out.cells[2] = r.text(3);
    out.cells[3] = AmpsText(r.real(4));
    out.cells[4] = QString::number(r.int64(5));
    out.cells[5] = QString::number(r.int64(6));
    return out;
}

} // namespace

const QStringList& FuseTypes()
{
    return GlobalModule::FuseTypeItems();
}

const QStringList& FuseSizes()
{
    return GlobalModule::FuseSizeItems();
}

const QStringList& FuseAmps()
{
    return GlobalModule::FuseAmpItems();
}

// The list and the export both format numeric amperages here, so they read the same in each.
QString AmpsText(double amps)
{
    return platform::Str(amps);
}

qint64 ReadCount(const QString& text)
{
    const double v = platform::Val(text);
    // Every comparison with NaN is false, so it would slip past both bounds below and reach the
    // integer cast, where its result is undefined.
    if (std::isnan(v))
        return 0;
    // Past what the column holds the count stops at its bound.
    constexpr double kBound = 9223372036854775808.0;   // 2^63
    // The largest qint64, 2^63 - 1, has no exact double, so the test is against 2^63 itself. The
    // text "9223372036854775807" rounds up to 2^63 as a double and returns the maximum here.
    if (v >= kBound)
        return std::numeric_limits<qint64>::max();
    if (v <= -kBound)
        return std::numeric_limits<qint64>::min();
    // Within the bounds the cast is defined; "-2.7" becomes -2, not -3.
    return qint64(std::trunc(v));
}

QString SteppedCount(const QString& text, int by)
{
    const qint64 n = ReadCount(text);
    // These bounds suit steps of one. Stepping down from "abc" reads 0 and leaves "abc" standing,
    // while stepping up from it gives "1"; at the maximum a step up would overflow.
    if ((by < 0 && n <= 0) || (by > 0 && n == std::numeric_limits<qint64>::max()))
        return text;
    return QString::number(n + by);
}

// Works in two passes and calls `add` only after both, so the caller receives no rows from a read
// that failed halfway.
bool ReadList(qint64 vehicleId, const std::function<void(const FuseRow&)>& add, bool* named)
{
    if (named)
        *named = true;
    if (!Data::MainDB)
        return false;
    platform::Database& db = *Data::MainDB;
    // The fuses first: when they cannot be read the list shows nothing.
    std::vector<std::pair<qint64, FuseRow>> fuses;
    {
        // The placeholder is in the query only when one vehicle is asked for, so the bind below
        // depends on the same condition.
        platform::RowReader rs(db, kFuses + (vehicleId == -1 ? QString() : QStringLiteral(" WHERE VehicleID = ?"))
                                       + QStringLiteral(" ORDER BY ID"));
        if (vehicleId != -1)
            rs.bindInt64(0, vehicleId);
        // The vehicle's id is kept as a number beside its row, to look the name up once the names
        // are read.
        while (rs.next())
            fuses.emplace_back(rs.int64(1), rowOf(rs));
    }
    // The loop ends alike at the last row and at a failure; only this test tells them apart.
    if (db.error()) {
        platform::dialogs().msgBox(QStringLiteral("Database Error: ") + db.errorMessage());
        return false;
    }
    // Then their vehicles' names: without them the fuses are listed
    // nameless, once told.
    QHash<qint64, QString> names;
    if (!fuses.empty()) {
        platform::RowReader rs(db, kFuseVehicleNames);
        // The first name read for an id stays; a later row with the same id is passed over.
        while (rs.next())
            if (!names.contains(rs.int64(0)))
                names.insert(rs.int64(0), rs.text(1));
        // This failure does not make the result false: the rows are still handed over, and `named`
        // alone carries the news.
        if (db.error()) {
            platform::dialogs().msgBox(QStringLiteral("Error: ") + db.errorMessage());
            if (named)
                *named = false;
        }
    }
    for (auto& [vehicle, row] : fuses) {
        row.cells[0] = names.value(vehicle);
        add(row);
    }
    return true;
}

std::optional<qint64> FuseInsert(qint64 vehicleId, const FuseValues& values)
{
    if (!Data::MainDB)
        return std::nullopt;
    if (vehicleId == -1) {
        platform::dialogs().msgBox(kNoVehicleText);
        return std::nullopt;
    }
    // One reading serves both stamps, so Created and Modified of a new fuse are equal.
    const double now = clockSeconds();
    qint64 id = 0;
    const bool stored = write([&](platform::Database& db) {
        db.insertRecord(QStringLiteral("Fuses"), {{QStringLiteral("VehicleID"), vehicleId},
                                                  {QStringLiteral("Type"), values.type},
                                                  {QStringLiteral("Size"), values.size},
                                                  {QStringLiteral("Amps"), values.amps},
                                                  {QStringLiteral("Installed"), values.installed},
                                                  {QStringLiteral("Spare"), values.spare},
                                                  {QStringLiteral("Created"), now},
                                                  {QStringLiteral("Modified"), now}});
        // Read inside the transaction, before a later insert can change it.
        id = db.lastRowID();
        return true;
    });
    // The id counts only after the commit; after a failure it may stand for no stored row.
    return stored ? std::optional<qint64>(id) : std::nullopt;
}

bool FuseUpdate(qint64 id, const FuseValues& values, const KeptFigures& kept, const std::optional<QVariant>& created)
{
    if (!Data::MainDB)
        return false;
    bool gone = false;
    const bool written = write([&](platform::Database& db) {
        // The statement numbers its parameters from 1 but the binds count from 0: bind 0 fills ?1
        // and bind 6 fills ?7, the ID.
        auto st = db.prepare(
            // A type or size an older file left NULL stays NULL while it is kept empty.
            QStringLiteral("UPDATE Fuses SET ") + platform::SetKeepingNull(QStringLiteral("Type"), 1) + QStringLiteral(", ")
            + platform::SetKeepingNull(QStringLiteral("Size"), 2)
            + QStringLiteral(", Amps = ?3, Installed = ?4, Spare = ?5, Modified = ?6 WHERE ID = ?7")
            + (created ? QStringLiteral(" AND Created IS ?8") : QString()));
        if (!st)
            return false;
        st->bindText(0, values.type);
        st->bindText(1, values.size);
        // A kept figure wins over the edited value: with "TBD" kept and values.amps at 0, "TBD" is
        // written.
        st->bindKeptOr(2, kept.amps, values.amps);
        st->bindKeptOr(3, kept.installed, values.installed);
        st->bindKeptOr(4, kept.spare, values.spare);
        st->bindDouble(5, clockSeconds());
        st->bindInt64(6, id);
        // ?8 exists only when `created` is set. IS also matches NULL, so a fuse stored without a
        // creation stamp is still found, where = would match nothing.
        if (created)
            st->bind(7, *created);
        st->execute();
        // No error and no changed row means that no fuse had this id, or that the one having it
        // was created at another time.
        gone = !db.error() && db.changes() == 0;
        return true;
    });
    // A fuse removed since it was opened is not saved as if it were.
    if (written && gone) {
        // Reached only when the write went through without touching a row; a failed write has
        // already shown its own message.
        platform::dialogs().msgBox(QStringLiteral("This fuse is no longer stored; nothing was saved."));
        return false;
    }
    return written;
}

bool FuseDelete(qint64 id)
{
    if (!Data::MainDB)
        return false;
    // Passing false keeps write() from logging a second line, since the lambda logs its own with
    // the error code. A delete that matches no row still counts as done.
    return write([&](platform::Database& db) {
        auto st = db.prepare(QStringLiteral("DELETE from Fuses where id=?"));
        if (st) {
            st->bindInt64(0, id);
            st->execute();
        }
        // The log keeps the database's code beside the words the box shows.
        if (db.error())
            platform::systemLog().warning(QStringLiteral("DB Error: ") + db.errorMessage() + QLatin1Char(' ') +
                                          QString::number(db.errorCode()));
        return st != nullptr;
    }, false);
}

std::optional<StoredFuse> FuseLoad(qint64 id, bool* failed)
{
    if (failed)
        *failed = false;
    if (!Data::MainDB)
        return std::nullopt;
    platform::Database& db = *Data::MainDB;
    auto st = db.prepare(
        QStringLiteral("SELECT ID, VehicleID, Type, Size, Amps, Installed, Spare, Created FROM Fuses WHERE ID = ?"));
    platform::RecordSet rs;
    if (st) {
        st->bindInt64(0, id);
        rs = st->select();
    }
    if (!st || db.error()) {
        platform::dialogs().msgBox(QStringLiteral("FuseEditWindow.RefreshAll database error: ") + db.errorMessage());
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    // A missing fuse returns nothing without a message and leaves `failed` false, so telling the
    // user is up to the caller.
    if (rs.eof())
        return std::nullopt;
    StoredFuse f;
    f.id = rs.column(0).toInt64();
    f.vehicleId = rs.column(1).toInt64();
    f.values.type = rs.column(2).toString();
    f.values.size = rs.column(3).toString();
    f.values.amps = rs.column(4).toDouble();
    f.values.installed = rs.column(5).toInt64();
    f.values.spare = rs.column(6).toInt64();
    // The conversions above cannot carry a text or a NULL, so the raw values travel beside them.
    f.storedAmps = rs.column(4).toVariant();
    f.storedInstalled = rs.column(5).toVariant();
    f.storedSpare = rs.column(6).toVariant();
    f.created = rs.column(7).toVariant();
    return f;
}

void HandleExport()
{
    const GlobalModule::ExportKind kind{QStringLiteral("WMRL Export FuseDBT.csv"),
                                       QStringLiteral("Fuse records exported: "), QString(),
                                       QStringLiteral("FuseContainerControl.HandleExport")};
    // The headings and the values given to writeRecord below must agree in number and order, five
    // of each.
    const QStringList columns{QStringLiteral("type"), QStringLiteral("size"), QStringLiteral("amp"),
                              QStringLiteral("installed"), QStringLiteral("spare")};
    GlobalModule::RunExport(kind, columns, 0, [&kind](GlobalModule::CsvExportFile& file) {
        if (!Data::MainDB)
            return GlobalModule::ExportRead::Reported;
        platform::Database& db = *Data::MainDB;
        platform::RowReader rs(db, QStringLiteral("SELECT Type, Size, Amps, Installed, Spare FROM Fuses ORDER BY ID"));
        const QString count = QStringLiteral("##0");
        // The error is asked before the first row as well, because preparing the query may already
        // have failed.
        while (!db.error() && rs.next()) {
            // An amperage an older file holds as words is written as its words.
            const QString amps = rs.isNull(2) ? QString() : rs.isText(2) ? rs.text(2) : AmpsText(rs.real(2));
            file.writeRecord({rs.text(0), rs.text(1), amps,
                              platform::FormatNumber(double(rs.int64(3)), count),
                              platform::FormatNumber(double(rs.int64(4)), count)});
            // A failed file ends the loop early; the Done returned after it speaks only for the
            // database read.
            if (file.failed())
                break;
        }
        if (db.error()) {
            modWMRDB::DisplayDatabaseError(true, kind.caller);
            return GlobalModule::ExportRead::Reported;
        }
        return GlobalModule::ExportRead::Done;
    });
}

} // namespace FuseRecords
