#include "data/schema/SchemaUpgrade.h"

#include "data/Amount.h"
#include "data/AppControl.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PictureText.h"
#include "data/TextHelpers.h"
#include "data/Transaction.h"
#include "data/schema/PrepareDB.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"

#include <QDateTime>
#include <QImage>
#include <QVariant>

#include <cmath>

using SchemaTables::Table;

namespace {

const QString kEol = QStringLiteral("\n");

QString qualified(const char* method)
{
    return QStringLiteral("PrepareDB.") + QString::fromLatin1(method);
}

QString sqlNow()
{
    return platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A number shown through a display pattern and read back: rounded to the
// pattern's decimals.
double throughPattern(double value, const QString& pattern)
{
    return GlobalModule::KillDSCM(platform::FormatNumber(value, pattern).trimmed());
}

QVariant pictureValue(const platform::DbValue& cell)
{
    const QByteArray stored = cell.toBytes();
    if (cell.isNull() || stored.isEmpty())
        return QVariant();
    const QImage picture = GlobalModule::StringToPicture(stored);
    // Bytes that are no picture are kept as they were: nothing is lost, and
    // every reader takes them as no picture.
    if (picture.isNull())
        return cell.toVariant();
    return GlobalModule::PictureToString(picture);
}

QVariant columnValue(const SchemaUpgrade::Column& c, const platform::RecordSet& row)
{
    using Conv = SchemaUpgrade::Conv;
    const platform::DbValue cell = c.source.isEmpty() ? platform::DbValue() : row.field(c.source);
    switch (c.conv) {
    case Conv::Text: return cell.toString();
    case Conv::Trim: return cell.toString().trimmed();
    case Conv::Money: return throughPattern(cell.toDouble(), GlobalModule::gDolMask5);
    case Conv::Round1: return throughPattern(cell.toDouble(), QStringLiteral("##0.0"));
    case Conv::Round2: return throughPattern(cell.toDouble(), QStringLiteral("##0.00"));
    case Conv::Odometer:
        return qlonglong(std::trunc(throughPattern(cell.toDouble(), QStringLiteral("##,###,###"))));
    case Conv::Integer: return qlonglong(cell.toInt64());
    case Conv::Double: return cell.toDouble();
    case Conv::Amount: {
        // One too large to hold in ten-thousandths is kept as read; the
        // counters never sum it.
        const double v = cell.toDouble();
        const std::optional<GlobalModule::Amount> held = GlobalModule::Amount::FromDouble(v);
        return held ? held->value() : v;
    }
    case Conv::Boolean: return qlonglong(cell.toBool() ? 1 : 0);
    case Conv::Picture: return pictureValue(cell);
    case Conv::Stored: return cell.toVariant();
    case Conv::ConstText: return c.constant;
    case Conv::ConstInt: return qlonglong(c.constant.toLongLong());
    case Conv::Now: return sqlNow();
    case Conv::FuelDistance:
    case Conv::FuelCostPerUnit: {
        // Read from the text form, as the fuel page computes them.
        auto number = [&row](const char* column) {
            return platform::Val(row.field(QString::fromLatin1(column)).toString());
        };
        const double p = number("prevodmeter");
        const double cost = number("cost");
        const double g = number("gal");
        if (c.conv == Conv::FuelDistance)
            return throughPattern(p + cost + g != 0.0 ? number("odometer") - p : 0.0, QStringLiteral("###,##0.0"));
        return throughPattern(g != 0.0 ? cost / g : 0.0, GlobalModule::gDolMask5);
    }
    }
    return QVariant();
}

} // namespace

void SchemaUpgrade::bindValue(platform::PreparedStatement& st, int pos, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString: st.bindText(pos, v.toString()); break;
    case QMetaType::Double: st.bindDouble(pos, v.toDouble()); break;
    case QMetaType::LongLong: st.bindInt64(pos, v.toLongLong()); break;
    case QMetaType::QByteArray: st.bindBlob(pos, v.toByteArray()); break;
    default: st.bindNull(pos); break;
    }
}

namespace {

QString insertSql(const QString& table, const QStringList& columns)
{
    QStringList quoted;
    QStringList marks;
    for (const QString& c : columns) {
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + quoted.join(QLatin1Char(','))
        + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString selectByKeySql(const QString& table, const QStringList& columns, const QString& key)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
    return QStringLiteral("SELECT ") + quoted.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + table
        + QStringLiteral(" WHERE \"") + key + QStringLiteral("\" = ?");
}

// A value about to be written and the one stored, taken as equal when they
// read alike (a blob byte for byte, a number by its value: the texts of one
// double need not match, and a number column keeps "6.0" as 6).
bool sameValue(const QVariant& written, const platform::DbValue& stored)
{
    using Kind = platform::DbValue::Kind;
    if (written.typeId() == QMetaType::QByteArray)
        return written.toByteArray() == stored.toBytes();
    if (stored.kind() == Kind::Real || stored.kind() == Kind::Integer) {
        bool number = false;
        const double value = written.typeId() == QMetaType::QString ? written.toString().trimmed().toDouble(&number)
                                                                   : written.toDouble(&number);
        if (number)
            return value == stored.toDouble();
    }
    return written.toString() == stored.toString();
}

} // namespace

std::optional<std::optional<QString>> SchemaUpgrade::uniqueKeyFor(const CopyJob& job, const QVariantList& values,
                                                                  int keyIndex, platform::PreparedStatement& find)
{
    platform::Database& d = db();
    const QString key = values.at(keyIndex).toString();
    QString candidate = key;
    for (int n = 2;; ++n) {
        find.bindText(0, candidate);
        platform::RecordSet held = find.select();
        if (d.error())
            return std::nullopt;
        if (held.eof())
            break;
        bool same = true;
        for (int i = 0; same && i < values.size(); ++i) {
            // The stamp of this run never equals an earlier one.
            if (i == keyIndex || job.columns->at(size_t(i)).conv == Conv::Now)
                continue;
            same = sameValue(values.at(i), held.column(i));
        }
        if (same)
            return std::optional<QString>();   // an earlier, interrupted copy brought it already
        candidate = key + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    }
    if (candidate != key)
        platform::systemLog().warning(job.routine + QStringLiteral(": ") + job.source + QStringLiteral(" row '") + key
                                      + QStringLiteral("' differs from the one of that name in ") + job.dest
                                      + QStringLiteral(" and was carried over as '") + candidate
                                      + QStringLiteral("'"));
    return std::optional<QString>(candidate);
}

QString SchemaUpgrade::createAs(Table table, const QString& name)
{
    const QString sql = SchemaTables::routine(table).createSql;
    const int open = sql.indexOf(QLatin1Char('('));
    return QStringLiteral("create table ") + name + QLatin1Char(' ') + sql.mid(open);
}

SchemaUpgrade::SchemaUpgrade(PrepareDB& prepare) : m_prepare(prepare) {}

platform::Database& SchemaUpgrade::db() const
{
    if (!Data::MainDB)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB holds no connection"));
    return *Data::MainDB;
}

void SchemaUpgrade::message(const QString& text)
{
    platform::dialogs().msgBox(text);
}

void SchemaUpgrade::reportError(const QString& routine)
{
    // The transaction is undone by whoever opened it.
    m_prepare.DisplayDatabaseError(false, routine);
}

// --- Transactions and gates -------------------------------------------------------

bool SchemaUpgrade::inTransaction(const std::function<bool()>& work, const QString& where)
{
    Data::Transaction tx;
    if (!tx.begun()) {
        tx.ShowError(where);
        return false;
    }
    // A statement that fails badly can end the transaction on its own; the
    // rest of the work must not then be written piece by piece.
    if (!work() || !db().inTransaction()) {
        tx.rollback();
        return false;
    }
    if (!tx.commit()) {
        tx.ShowError(where);
        return false;
    }
    return true;
}

bool SchemaUpgrade::runSteps(const std::vector<Step>& steps)
{
    for (Step step : steps) {
        if (!(this->*step)() || !db().inTransaction())
            return false;
        m_prepare.UpgradeStep();
    }
    return true;
}

void SchemaUpgrade::RunGate(qint64 gate)
{
    static const std::vector<Step> steps275 = {&SchemaUpgrade::CopyVendor,     &SchemaUpgrade::CopyService,
                                               &SchemaUpgrade::CopyServicePic, &SchemaUpgrade::CopyEhnPic,
                                               &SchemaUpgrade::CopyFuel,       &SchemaUpgrade::CopyParts,
                                               &SchemaUpgrade::CopyInventory};
    static const std::vector<Step> steps276 = {&SchemaUpgrade::A_Mod_276_t_parts,
                                               &SchemaUpgrade::A_Mod_276_inventory_table,
                                               &SchemaUpgrade::A_Mod_276_t_vehicle, &SchemaUpgrade::RebuildVendors};
    static const std::vector<Step> steps277 = {
        &SchemaUpgrade::A_Mod_277_t_part_picture, &SchemaUpgrade::A_Mod_277_t_service_picture,
        &SchemaUpgrade::A_Mod_277_t_picture277, &SchemaUpgrade::A_Mod_Drop_Old_Tables};
    static const std::vector<Step> none;

    const qint64 stored = m_prepare.A_Mod_t_app_version(0);
    if (m_prepare.QuitRequested() || stored >= gate)
        return;
    // A gate whose predecessor has not been stored waits: its steps build on
    // that gate's tables, and storing it would skip the outstanding one.
    if (gate > 275 && stored < gate - 1)
        return;

    const std::vector<Step>& steps =
        gate == 275 ? steps275 : gate == 276 ? steps276 : gate == 277 ? steps277 : none;
    inTransaction([&] {
        if (!runSteps(steps))
            return false;
        // The number goes into the same transaction as the steps: either
        // both are in the file or neither.
        m_prepare.A_Mod_t_app_version_update(gate);
        platform::Database& d = db();
        platform::RecordSet row = d.sqlSelect(QStringLiteral("SELECT version FROM t_app_version WHERE id = 1"));
        // When the routine could not store it, the steps are undone too. (It
        // may also have ended the transaction itself, committed or rolled
        // back; what is in the file then stands.)
        return !d.error() && !row.eof() && row.column(0).toInt64() == gate;
    });
}

// --- Helpers ------------------------------------------------------------------------

std::optional<bool> SchemaUpgrade::tableListed(const QString& table)
{
    platform::Database& d = db();
    platform::RecordSet result;
    auto st = d.prepare(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    if (st) {
        st->bindText(0, table);
        result = st->select();
    }
    if (d.error())
        return std::nullopt;
    return result.column(0).toInt64() > 0;
}

bool SchemaUpgrade::tableExists(const QString& table)
{
    // A list that cannot be read is no sign that the table is missing: the
    // answer that never makes a table anew over rows it may hold.
    return tableListed(table).value_or(true);
}

std::optional<QStringList> SchemaUpgrade::columnNames(const QString& table)
{
    platform::Database& d = db();
    platform::RecordSet listed = d.fieldSchema(table);
    if (d.error())
        return std::nullopt;
    QStringList present;
    for (; !listed.eof(); listed.moveNext())
        present << listed.column(0).toString().toLower();
    return present;
}

std::optional<bool> SchemaUpgrade::columnListed(const QString& table, const QString& column, const QString& routine)
{
    const std::optional<QStringList> present = columnNames(table);
    if (!present) {
        reportError(routine);
        return std::nullopt;
    }
    return present->contains(column.toLower());
}

qint64 SchemaUpgrade::rowCount(const QString& table, bool* ok)
{
    platform::Database& d = db();
    platform::RecordSet rs = d.sqlSelect(QStringLiteral("SELECT count(*) FROM ") + table);
    *ok = !d.error();
    return *ok ? rs.column(0).toInt64() : 0;
}

std::optional<bool> SchemaUpgrade::unlessColumns(const QString& table, const std::vector<Column>& columns,
                                                const QString& routine)
{
    std::optional<QStringList> present = columnNames(table);
    if (!present) {
        reportError(routine);
        return false;
    }
    // Every table has a column: none listed, the table is not there (its
    // caller took it as there when the table list could not be read).
    if (present->isEmpty())
        return true;
    // A column the open's column pass adds to this table is missing only when
    // that add failed; it reads as the empty column the add makes, so the
    // rows are still carried over before the gate stores its number.
    for (const SchemaTables::AddedColumn& added : SchemaTables::addedColumns())
        if (added.table.compare(table, Qt::CaseInsensitive) == 0)
            *present << added.column.toLower();
    QStringList missing;
    for (const Column& c : columns) {
        if (!c.source.isEmpty() && !c.optional && !present->contains(c.source.toLower()) && !missing.contains(c.source))
            missing << c.source;
    }
    if (missing.isEmpty())
        return std::nullopt;
    message(QStringLiteral("The table ") + table + QStringLiteral(" lacks the columns ")
            + missing.join(QStringLiteral(", ")) + QStringLiteral(" and is left as it is.") + kEol + routine);
    return true;
}

bool SchemaUpgrade::execute(const QString& sql, const QString& failureText, const QString& routine)
{
    platform::Database& d = db();
    d.sqlExecute(sql);
    if (!d.error())
        return true;
    message(failureText + d.errorMessage() + kEol + routine);
    return false;
}

bool SchemaUpgrade::moveAside(const QString& table, const QString& failureText, const QString& routine)
{
    QString aside;
    for (int n = 2;; ++n) {
        aside = table + QLatin1Char('_') + QString::number(n);
        // A name whose use cannot be read is no free one: told, and the
        // step is undone rather than asked again without end.
        const std::optional<bool> taken = tableListed(aside);
        if (!taken) {
            reportError(routine);
            return false;
        }
        if (!*taken)
            break;
    }
    if (!execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO ") + aside, failureText, routine))
        return false;
    platform::systemLog().warning(routine + QStringLiteral(": the table ") + table
                                  + QStringLiteral(" left by an earlier upgrade is kept as ") + aside);
    return true;
}

bool SchemaUpgrade::renameTable(const QString& from, const QString& to, const QString& failureText,
                                const QString& routine)
{
    // A table of that name left by an earlier, interrupted upgrade would stop
    // this rename at every start.
    if (LeftoverTables().contains(to, Qt::CaseInsensitive)) {
        // Unread, the list tells no leftover to move: told, and tried again.
        const std::optional<bool> left = tableListed(to);
        if (!left) {
            reportError(routine);
            return false;
        }
        if (*left && !moveAside(to, failureText, routine))
            return false;
    }
    return execute(QStringLiteral("ALTER table ") + from + QStringLiteral(" RENAME TO ") + to + QLatin1Char(' '),
                   failureText, routine);
}

bool SchemaUpgrade::recreateTable(Table table, const QString& routine)
{
    const SchemaTables::Routine& r = SchemaTables::routine(table);
    const QString named = routine.isEmpty() ? QStringLiteral("PrepareDB.") + r.method : routine;
    // The create is tried after a failed drop all the same: it then fails in
    // turn over the table still there and says so.
    const bool dropped = execute(r.dropSql, r.removePrefix, named);
    const bool created = execute(r.createSql, r.createPrefix, named);
    return dropped && created;
}

bool SchemaUpgrade::copyRows(const CopyJob& job)
{
    platform::Database& d = db();
    // The vendor copies report in the database error box, the others plainly.
    auto fail = [&](const QString& routine) {
        if (job.errorBox)
            reportError(routine);
        else
            message(d.errorMessage() + kEol + routine);
        return false;
    };
    const QString keyCheck = job.keyCheckRoutine.isEmpty() ? job.routine : job.keyCheckRoutine;
    platform::RecordSet rows = d.sqlSelect(QStringLiteral("Select * FROM ") + job.source);
    if (d.error() && job.bareReadError) {
        message(d.errorMessage());
        return false;
    }
    if (d.error())
        return fail(job.routine);
    QStringList names;
    for (const Column& c : *job.columns)
        names << c.dest;
    auto insert = d.prepare(insertSql(job.dest, names));
    if (!insert)
        return fail(job.routine);
    const int keyIndex = job.uniqueKey.isEmpty() ? -1 : int(names.indexOf(job.uniqueKey));
    std::unique_ptr<platform::PreparedStatement> find;
    if (keyIndex >= 0) {
        find = d.prepare(selectByKeySql(job.dest, names, job.uniqueKey));
        if (!find)
            return fail(keyCheck);
    }
    for (; !rows.eof(); rows.moveNext()) {
        QVariantList values;
        for (const Column& c : *job.columns)
            values << columnValue(c, rows);
        if (keyIndex >= 0) {
            const std::optional<std::optional<QString>> key = uniqueKeyFor(job, values, keyIndex, *find);
            if (!key)
                return fail(keyCheck);
            if (!*key)
                continue;
            // An empty key stays as it was read (a NULL stays NULL).
            if (**key != values.at(keyIndex).toString())
                values[keyIndex] = **key;
        }
        for (int pos = 0; pos < values.size(); ++pos)
            bindValue(*insert, pos, values.at(pos));
        insert->execute();
        if (d.error())
            return fail(job.routine);
        if (job.inserted)
            job.inserted(rows, d.lastRowID());
        m_prepare.UpgradeStep();
    }
    return true;
}

bool SchemaUpgrade::legacyCopy(const CopyJob& job, Table destTable, const QString& renameTo,
                               const QString& renameFailure, bool ownCreate)
{
    if (!tableExists(job.source))
        return true;
    // A table of that name but another layout is not ours to convert.
    if (const std::optional<bool> stop = unlessColumns(job.source, *job.columns, job.routine))
        return *stop;
    // Rows already in the destination stay; only an empty one is made anew.
    bool ok = true;
    const qint64 present = tableExists(job.dest) ? rowCount(job.dest, &ok) : 0;
    if (!ok) {
        reportError(job.routine);
        return false;
    }
    if (present == 0 && !recreateTable(destTable, ownCreate ? job.routine : QString()))
        return false;
    if (present > 0 && !addLaterColumns(job))
        return false;
    return copyRows(job) && renameTable(job.source, renameTo, renameFailure, job.routine);
}

bool SchemaUpgrade::addLaterColumns(const CopyJob& job)
{
    // Unread, every column would be taken as missing and its add refused.
    const std::optional<QStringList> present = columnNames(job.dest);
    if (!present) {
        reportError(job.routine);
        return false;
    }
    for (const QString& definition : job.laterColumns) {
        if (present->contains(definition.section(QLatin1Char(' '), 0, 0).toLower()))
            continue;
        if (!execute(QStringLiteral("ALTER TABLE ") + job.dest + QStringLiteral(" ADD COLUMN ") + definition,
                     QStringLiteral("DB Alter Error: ") + kEol, job.routine))
            return false;
    }
    return true;
}

bool SchemaUpgrade::makeStaging(const QString& staging, const QString& createSql, const QString& routine)
{
    // A staging table left by an interrupted run holds copies only.
    const bool dropped = execute(QStringLiteral("Drop table if exists ") + staging + QLatin1Char(' '),
                                 QStringLiteral("Could not remove ") + staging + QStringLiteral(" table: "), routine);
    // Tried after a failed drop as well; rows are copied only into a table made here.
    const bool created =
        execute(createSql, QStringLiteral("Could not create ") + staging + QStringLiteral(" table: "), routine);
    return dropped && created;
}

bool SchemaUpgrade::rebuildBeside(const CopyJob& job, const QString& createSql, const QString& renameOldTo,
                                  bool alterWording)
{
    const QString& table = job.source;
    const QString& staging = job.dest;
    if (!makeStaging(staging, createSql, job.routine) || !copyRows(job))
        return false;
    auto failure = [alterWording](const QString& from, const QString& to) {
        return alterWording ? QStringLiteral("Could not ALTER table ") + from + QStringLiteral(" RENAME TO ") + to
                                  + QStringLiteral(": ")
                            : QStringLiteral("Could not rename table: ");
    };
    const bool asideDone = renameTable(table, renameOldTo, failure(table, renameOldTo), job.routine);
    // The second rename is tried all the same; it then fails in turn and says so.
    const bool inPlace = renameTable(staging, table, failure(staging, table), job.routine);
    return asideDone && inPlace;
}

// --- Vendors --------------------------------------------------------------------------

namespace {

const std::vector<SchemaUpgrade::Column>& vendorColumns()
{
    using C = SchemaUpgrade::Column;
    using Conv = SchemaUpgrade::Conv;
    static const std::vector<C> columns = [] {
        // A vendor is its name; the other columns read as empty text where a
        // table lacks them. The rich notes were kept under notesrtf.
        std::vector<C> list = {C{QStringLiteral("name"), QStringLiteral("name"), Conv::Text}};
        for (const char* c : {"city", "contact", "email", "fax"})
            list.push_back(C{QString::fromLatin1(c), QString::fromLatin1(c), Conv::Text, {}, true});
        list.push_back(C{QStringLiteral("notes_rtf"), QStringLiteral("notesrtf"), Conv::Text, {}, true});
        for (const char* c : {"notes", "phone1", "phone2", "state", "street", "type", "web", "zip"})
            list.push_back(C{QString::fromLatin1(c), QString::fromLatin1(c), Conv::Text, {}, true});
        return list;
    }();
    return columns;
}

} // namespace

bool SchemaUpgrade::copyVendors(const QString& sourceTable, const QString& destTable, const QString& routine,
                                const QString& keyCheckRoutine)
{
    // Vendors the destination holds already keep their name there.
    CopyJob job{routine, sourceTable, destTable, &vendorColumns(), {}};
    job.errorBox = true;
    job.uniqueKey = QStringLiteral("name");
    job.keyCheckRoutine = keyCheckRoutine;
    return copyRows(job);
}

namespace {
// Recorded when the copy of the oldest vendors broke off. The table that
// lets that copy run at a start is made later in the same start, so without
// this the vendors left behind would never be copied.
const QString kOldestVendorsLeftKey = QStringLiteral("oldest vendors still to be copied");
} // namespace

void SchemaUpgrade::Copy_vendorDBT2t_vendor()
{
    const std::optional<bool> listed = tableListed(QStringLiteral("t_vendor"));
    if (listed.value_or(false))
        return;
    if (!listed) {
        // Unread, the list tells nothing, and this start makes the table
        // that keeps the copy from running again: it is told, and left for
        // the next start as a copy broken off is.
        reportError(qualified("Copy_vendorDBT2t_vendor"));
        if (!keepOldestVendorsForLater())
            m_prepare.OldestVendorsUnrecorded();
        return;
    }
    copyOldestVendors(false);
}

bool SchemaUpgrade::keepOldestVendorsForLater()
{
    if (!tableExists(QStringLiteral("VendorDBT")))
        return true;
    // Said already.
    Data::Transaction tx;
    if (tx.begun() && AppControl::record(db(), kOldestVendorsLeftKey) && tx.commit())
        return true;
    tx.rollback();
    return false;
}

void SchemaUpgrade::RecordOldestVendorsLeft()
{
    // A file that cannot take even this stays as it is; the oldest vendors
    // stay in their table.
    if (!keepOldestVendorsForLater())
        platform::systemLog().warning(qualified("Copy_vendorDBT2t_vendor")
                                      + QStringLiteral(": the oldest vendors, still to be copied, could not be "
                                                       "recorded as such: ")
                                      + db().errorMessage());
}

void SchemaUpgrade::CopyOldestVendorsLeft()
{
    if (AppControl::isRecorded(db(), kOldestVendorsLeftKey))
        copyOldestVendors(true);
}

void SchemaUpgrade::copyOldestVendors(bool again)
{
    const QString routine = qualified("Copy_vendorDBT2t_vendor");
    const QString source = QStringLiteral("VendorDBT");
    bool copied = false;
    const bool done = inTransaction([&] {
        // Vendors entered since a broken-off copy stay; the copy skips rows
        // it finds there already and gives a taken name a suffix.
        if (!tableExists(QStringLiteral("t_vendor")) && !recreateTable(Table::t_vendor))
            return false;
        if (tableExists(source)) {
            const std::optional<bool> stop = unlessColumns(source, vendorColumns(), routine);
            if (stop && !*stop)
                return false;
            if (!stop) {
                copied = copyVendors(source, QStringLiteral("t_vendor"), routine);
                if (!copied)
                    return false;
            }
        }
        if (again && !AppControl::forget(db(), kOldestVendorsLeftKey)) {
            reportError(routine);
            return false;
        }
        return true;
    });
    if (!done && !again && !keepOldestVendorsForLater())
        m_prepare.OldestVendorsUnrecorded();
    // The copied vendors stay when the old table cannot be removed; they
    // are in use from now on and the old table is never read again.
    if (done && copied)
        inTransaction([this, &routine] {
            execute(QStringLiteral("Drop table if exists VendorDBT "), QStringLiteral("Could not remove VendorDBT table: "),
                    routine);
            return true;
        });
}

bool SchemaUpgrade::CopyVendor()
{
    const QString routine = qualified("CopyVendor");
    const QString source = QStringLiteral("VendorDBT");
    if (!tableExists(source))
        return true;
    // A vendor directory in use is not touched; the old table then stays.
    // One that cannot be read counts as empty.
    platform::Database& d = db();
    const platform::RecordSet inUse = d.sqlSelect(QStringLiteral("Select * FROM t_vendor"));
    if (!d.error() && !inUse.eof())
        return true;
    if (const std::optional<bool> stop = unlessColumns(source, vendorColumns(), routine))
        return *stop;
    // Without the intermediate table the rows go straight to their final one
    // instead of being dropped with the old table.
    const QString dest = tableExists(QStringLiteral("vendor")) ? QStringLiteral("Vendor") : QStringLiteral("t_vendor");
    if (!copyVendors(source, dest, routine, qualified("CopyVendorCheck")))
        return false;
    // An old table that cannot be removed is said and left; the vendors
    // copied from it stay and the upgrade goes on.
    execute(QStringLiteral("Drop table if exists VendorDBT "), QStringLiteral("Could not remove VendorDBT table: "),
            routine);
    return true;
}

void SchemaUpgrade::A_Mod_276_t_vendor()
{
    inTransaction([this] { return RebuildVendors(); }, qualified("A_Mod_276_t_vendor"));
}

namespace {
// Recorded when the rebuilt vendors are in t_vendor but the old table kept
// its name: later starts only retire it, so that a vendor changed or
// deleted since is not brought back from it.
const QString kVendorsRebuiltKey = QStringLiteral("vendor table rebuilt, old table not retired");
} // namespace

bool SchemaUpgrade::RebuildVendors()
{
    const QString routine = qualified("A_Mod_276_t_vendor");
    const QString source = QStringLiteral("vendor");
    if (!tableExists(source))
        return true;
    if (const std::optional<bool> stop = unlessColumns(source, vendorColumns(), routine))
        return *stop;
    platform::Database& d = db();
    // Unread, the record is no sign of a rebuild still to do: copying the
    // old table again would bring back vendors changed or deleted since.
    const std::optional<bool> recorded = AppControl::recorded(d, kVendorsRebuiltKey);
    if (!recorded) {
        reportError(routine);
        return false;
    }
    const bool rebuiltBefore = *recorded;
    if (!rebuiltBefore) {
        bool ok = true;
        const qint64 present =
            tableExists(QStringLiteral("t_vendor")) ? rowCount(QStringLiteral("t_vendor"), &ok) : 0;
        if (!ok) {
            reportError(routine);
            return false;
        }
        if (present == 0 && !recreateTable(Table::t_vendor))
            return false;
        if (!copyVendors(source, QStringLiteral("t_vendor"), routine))
            return false;
    }
    // The retired table of an earlier, interrupted rebuild: its vendors join
    // the others, then it makes room for this one.
    const QString retired = QStringLiteral("oldvendor");
    if (tableExists(retired)) {
        platform::RecordSet listed = d.fieldSchema(retired);
        // Unread, it is no other layout to keep aside: tried at the next start.
        if (d.error()) {
            reportError(routine);
            return false;
        }
        bool named = false;
        for (; !listed.eof(); listed.moveNext())
            named = named || listed.column(0).toString().compare(QStringLiteral("name"), Qt::CaseInsensitive) == 0;
        if (named && !copyVendors(retired, QStringLiteral("t_vendor"), routine))
            return false;
        if (named) {
            d.sqlExecute(QStringLiteral("DROP TABLE oldvendor"));
            if (d.error()) {
                reportError(routine);
                return false;
            }
        }
    }
    if (tableExists(retired) && !moveAside(retired, QStringLiteral("Could not rename table: "), routine))
        return false;
    d.sqlExecute(QStringLiteral("ALTER TABLE vendor RENAME TO oldvendor"));
    // The rebuilt vendors stay when the old table keeps its name; the next
    // start tries the rename again. The record goes with the vendors: only
    // while their transaction is still open, and never the vendors without
    // it, or a later start would copy them again over the user's changes.
    if (d.error()) {
        reportError(routine);
        if (!rebuiltBefore && d.inTransaction() && !AppControl::record(d, kVendorsRebuiltKey)) {
            reportError(routine);
            return false;
        }
        return true;
    }
    if (rebuiltBefore && !AppControl::forget(d, kVendorsRebuiltKey)) {
        reportError(routine);
        return false;
    }
    return true;
}

// --- Leftovers ------------------------------------------------------------------------

const QStringList& SchemaUpgrade::LeftoverTables()
{
    static const QStringList tables = {
        QStringLiteral("old_inventory_table"), QStringLiteral("old_t_parts"),
        QStringLiteral("old_vehicles"),        QStringLiteral("oldfuel_DBT"),
        QStringLiteral("oldinventory_item_DBT"), QStringLiteral("oldpart_DBT"),
        QStringLiteral("oldservice"),          QStringLiteral("oldvendor"),
        QStringLiteral("OLDt_t_service_picture"), QStringLiteral("new_t_vehicles"),
        QStringLiteral("oldt_Enh_pic"),        QStringLiteral("OLDt_service_picture"),
        QStringLiteral("pref_DBT"),            QStringLiteral("reference_DBT"),
    };
    return tables;
}

bool SchemaUpgrade::A_Mod_Drop_Old_Tables()
{
    platform::Database& d = db();
    for (const QString& table : LeftoverTables()) {
        // A table that cannot be dropped stays; that harms nothing.
        d.sqlExecute(QStringLiteral("Drop table if exists ") + table + QLatin1Char(' '));
    }
    return true;
}
