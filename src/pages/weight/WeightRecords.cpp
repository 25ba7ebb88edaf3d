/*
 * Reads and writes the stored weighings, which lie in two tables with one column list each, and
 * fills the list that shows them. A weighing is found by its vehicle and date texts, with a stored
 * NULL counting as empty, and where several rows share a key, saving and deleting touch the one
 * with the lowest rowid. Figures travel between Load and Save as a plain sequence of values, so
 * the column list gives both the SQL text and the meaning of each position. ReadFigure and
 * FigureText turn a figure from typed text to a storable value and back. Database failures mostly
 * end in a message box and a false, negative or empty result.
 */
#include "pages/weight/WeightRecords.h"

#include "data/Data.h"
#include "data/Amount.h"
#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "data/records/ActiveRecordBase.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RecordSet.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/XDate.h"
#include "platform/widgets/ListBox.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace WeightRecords {

namespace {

Column col(const char* column, const char* panel, const char* control)
{
    return {QLatin1String(column), QLatin1String(panel), QLatin1String(control)};
}

// The six columns that close both tables' lists. Kept in one place so that the two lists share the
// same names and order at their end.
std::vector<Column> contentColumns()
{
    return {col("FYR_tfLP", "ccFYR1", "tfLP"),       col("FYR_tfFresh", "ccFYR1", "tfFresh"),
            col("FYR_tfGrey", "ccFYR1", "tfGrey"),   col("FYR_tfBlack", "ccFYR1", "tfBlack"),
            col("FYR_tfPas", "ccFYR1", "tfPas"),     col("FYR_tfFuel", "ccFYR1", "tfFuel")};
}

// Takes the first list by value, so it can be extended and handed back without touching the
// caller's.
std::vector<Column> join(std::vector<Column> a, const std::vector<Column>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Thirteen columns of its own and the six shared ones, 19 in all. The order is a contract: Load
// fills a weighing's values in it and Save binds them in it, so a column added here shifts the
// positions after it. The list is built at the first call and the reference stays valid
// afterwards. Column and control names are paired by hand, as their letter case differs in places.
const std::vector<Column>& mhColumns()
{
    static const std::vector<Column> columns = join(
        {
            col("MH_tfMHfrontcurb", "ccMH1", "tfMHfrontcurb"),
            col("MH_tfMHfrontstreet", "ccMH1", "tfMHfrontstreet"),
            col("MH_tfMHrearcurb", "ccMH1", "tfMHRearcurb"),
            col("MH_tfMHrearstreet", "ccMH1", "tfMHRearstreet"),
            col("MH_tfMHTagcurb", "ccMH1", "tfMHTagcurb"),
            col("MH_tfMHTagstreet", "ccMH1", "tfMHTagstreet"),
            col("MH_tfMHFrontGAWR", "ccMH1", "tfMHFrontGAWR"),
            col("MH_tfMHRearGAWR", "ccMH1", "tfMHRearGAWR"),
            col("MH_tfMHTagGAWR", "ccMH1", "tfMHTagGAWR"),
            col("TowVeh_tfTowfrontcurb", "ccTowVeh1", "tfTowfrontcurb"),
            col("TowVeh_tfTowfrontstreet", "ccTowVeh1", "tfTowfrontstreet"),
            col("TowVeh_tfTowrearcurb", "ccTowVeh1", "tfTowrearcurb"),
            col("TowVeh_tfTowrearstreet", "ccTowVeh1", "tfTowrearstreet"),
        },
        contentColumns());
    return columns;
}

// Eighteen columns of its own and the six shared ones, 24 in all, under the same rule of order as
// the other list.
const std::vector<Column>& ttColumns()
{
    static const std::vector<Column> columns = join(
        {
            col("trk_tfTrkFrontGAWR", "ccTrk1", "tfTrkFrontGAWR"),
            col("trk_tfTrkRearGAWR", "ccTrk1", "tfTrkRearGAWR"),
            col("tT_tfTTFrontGAWR", "ccTT1", "tfTTFrontGAWR"),
            col("tT_tfTTRearGAWR", "ccTT1", "tfTTRearGAWR"),
            col("tTWt_tfTkGVWRa", "ccTTWT1", "tfTkGVWRa"),
            col("tTWt_tfTTGVWRa", "ccTTWT1", "tfTTGVWRa"),
            col("tTWt_tfGCWRa", "ccTTWT1", "tfGCWRa"),
            col("tTInfo_tfhvr", "ccTTInfo1", "tfhvr"),
            col("tTInfo_tfttHTowR", "ccTTInfo1", "tfttHTowR"),
            col("trk_tfTrkfrontcurb", "ccTrk1", "tfTrkfrontcurb"),
            col("trk_tfTrkfrontstreet", "ccTrk1", "tfTrkfrontstreet"),
            col("trk_tfTrkRearcurb", "ccTrk1", "tfTrkRearcurb"),
            col("trk_tfTrkRearstreet", "ccTrk1", "tfTrkRearstreet"),
            col("tT_tfTTfrontcurb", "ccTT1", "tfTTfrontcurb"),
            col("tT_tfTTfrontstreet", "ccTT1", "tfTTfrontstreet"),
            col("tT_tfTTRearcurb", "ccTT1", "tfTTRearcurb"),
            col("tT_tfTTRearstreet", "ccTT1", "tfTTRearstreet"),
            col("tTInfo_tfTrkOnly", "ccTTInfo1", "tfTrkOnly"),
        },
        contentColumns());
    return columns;
}

// A borrowed pointer that can be null while no database is open, so the public functions test it
// before they prepare a statement.
platform::Database* db()
{
    return Data::MainDB.get();
}

// The table names are the callers' own constants; anything else is refused
// before it reaches a statement.
bool tableOf(Kind kind, const QString& table)
{
    // Letter case is ignored, as SQLite ignores it in table names; the rest of the name must match
    // in full.
    return table.compare(Table(kind), Qt::CaseInsensitive) == 0;
}

// The key as the list shows it: a vehicle or date stored as none is the
// empty text there.
const QString kKeyMatch = QStringLiteral(" WHERE IFNULL(vehicle, '') = ? AND IFNULL(date, '') = ? ");

// The result holds two placeholders, vehicle at 0 and date at 1, and ends in a space, so a caller
// can append an ORDER BY directly.
QString selectKey(const QString& what, const QString& table)
{
    return QStringLiteral("SELECT ") + what + QStringLiteral(" FROM ") + table + kKeyMatch;
}

// The rowid of the first stored row with this key, if any. False after the
// database error box.
bool firstRow(const QString& table, const QString& vehicle, const QString& date, const QString& where,
              std::optional<qint64>& row)
{
    // The lowest rowid decides which of several rows with the same key is meant; Load lists its
    // rows in the same order, so its first weighing is this row.
    auto st = db()->prepare(selectKey(QStringLiteral("rowid"), table) + QStringLiteral("ORDER BY rowid LIMIT 1"));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, vehicle);
        st->bindText(1, date);
        rs = st->select();
    }
    if (!st || db()->error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    // No match is not a failure: the result is true with an empty row, and the caller must test
    // the row itself before using it.
    row = rs.eof() ? std::nullopt : std::optional<qint64>(rs.column(0).toInt64());
    return true;
}

} // namespace

// Both names begin with the seven characters "weight_", which FillList cuts off when it builds its
// error text.
QString Table(Kind kind)
{
    return kind == Kind::MH ? QStringLiteral("weight_mh") : QStringLiteral("weight_tt");
}

// Goes into the list's SELECT as a quoted literal and comes back as the fourth column, where
// weighingCells compares it with "TT".
QString TypeMark(Kind kind)
{
    return kind == Kind::MH ? QStringLiteral("MH") : QStringLiteral("TT");
}

const std::vector<Column>& Columns(Kind kind)
{
    return kind == Kind::MH ? mhColumns() : ttColumns();
}

// Stops at the first missing part, so one box is shown at a time. A locked part is not tested;
// vehicle and vendor share one lock. The tow vehicle is not tested at all, so it can be stored
// empty.
bool CheckKey(const Weighing& w, bool namesLocked, bool dateLocked)
{
    if (!namesLocked && w.vehicle.isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Vehicle not selected. Please correct."));
        return false;
    }
    if (!namesLocked && w.vendor.isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Vendor not selected. Please correct."));
        return false;
    }
    if (!dateLocked && w.date.isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Date missing. Please correct."));
        return false;
    }
    return true;
}

// Gives 0 when the key is not stored and -1 after a refused table or a database error. The box has
// been shown by then, so a caller just returns on a negative count.
qint64 CountStored(Kind kind, const QString& table, const QString& vehicle, const QString& date, const QString& where)
{
    if (!db() || !tableOf(kind, table)) {
        platform::dialogs().msgBox(QStringLiteral("Not a weighing table: ") + table + QStringLiteral("\n") + where);
        return -1;
    }
    auto st = db()->prepare(selectKey(QStringLiteral("count(*)"), table));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, vehicle);
        st->bindText(1, date);
        rs = st->select();
    }
    if (!st || db()->error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return -1;
    }
    // A count without grouping yields exactly one row, so no test for an empty result is needed.
    return rs.column(0).toInt64();
}

// Selects a constant and stops at the first row, so the cost does not grow with the table.
bool HasAny(Kind kind)
{
    if (!db())
        return false;
    platform::RowReader rs(*db(), QStringLiteral("SELECT 1 FROM ") + Table(kind) + QStringLiteral(" LIMIT 1"));
    return rs.next();
}

// Updates the first row stored under the weighing's key, or inserts a new one when there is none.
// The lookup uses the vehicle and date being saved, so a changed key is looked up under its new
// value.
bool Save(Kind kind, const QString& table, const Weighing& w, const QString& where)
{
    const std::vector<Column>& columns = Columns(kind);
    // The values are bound by position, so their number must equal the column list's: 19 for the
    // MH kind and 24 for the other. A different number would shift the fields after them.
    if (!db() || !tableOf(kind, table) || w.values.size() != qsizetype(columns.size())) {
        platform::dialogs().msgBox(QStringLiteral("Not a weighing table: ") + table + QStringLiteral("\n") + where);
        return false;
    }
    // Begun before the count, so that counting, finding the row and writing it belong to one
    // transaction.
    Data::Transaction tx;
    if (!tx.begun()) {
        tx.ShowError(where);
        return false;
    }
    const qint64 n = CountStored(kind, table, w.vehicle, w.date, where);
    if (n < 0)
        return false;

    // This order is also the order of binding: four keys, the figures, the fuel mark, the time.
    // The key columns must stay first, since the slice of four below pairs them with their values.
    QStringList names{QStringLiteral("vehicle"), QStringLiteral("tow_vehicle"), QStringLiteral("date"),
                      QStringLiteral("vendor")};
    for (const Column& c : columns)
        names << c.column;
    names << QStringLiteral("FYR_rbFuel") << QStringLiteral("mod_time");
    const QStringList keys{w.vehicle, w.towVehicle, w.date, w.vendor};
    const QStringList keyColumns = names.mid(0, 4);
    const QString now = Data::ActiveRecordBase::NowSQLDateTime();
    // The figures go in as numbers; text (empty, or an older row's text
    // kept untouched) as text, and an untouched NULL as NULL.
    auto bindValues = [&](platform::PreparedStatement& st) {
        int i = 0;
        for (int k = 0; k < keys.size(); ++k) {
            // A key that was NULL when loaded and is still empty goes back as NULL; an empty key
            // not noted as NULL is stored as empty text. The key match treats both alike, but the
            // stored row keeps its form.
            if (keys.at(k).isEmpty() && w.noneKeys.contains(keyColumns.at(k)))
                st.bindNull(i++);
            else
                st.bindText(i++, keys.at(k));
        }
        for (const QVariant& v : w.values) {
            if (!v.isValid())
                st.bindNull(i++);
            else if (v.typeId() == QMetaType::LongLong)
                st.bindInt64(i++, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                st.bindDouble(i++, v.toDouble());
            else
                st.bindText(i++, v.toString());
        }
        // Passes on both the fuel value as it was read and the 1 or 0 of the diesel flag; one
        // placeholder is used.
        st.bindKeptOr(i++, w.storedFuel, qint64(w.diesel ? 1 : 0));
        // The last of the shared placeholders. An update has one more after it, for the rowid.
        st.bindText(i, now);
    };

    std::unique_ptr<platform::PreparedStatement> st;
    if (n > 0) {
        // Only the first stored row of the key is written over.
        std::optional<qint64> row;
        if (!firstRow(table, w.vehicle, w.date, where, row))
            return false;
        // Reached when the count found rows but the lookup then gave none; nothing is written.
        if (!row) {
            platform::dialogs().msgBox(QStringLiteral("Error updating ") + table + QStringLiteral(" record=") + where);
            return false;
        }
        QStringList sets;
        for (const QString& name : names)
            sets << name + QStringLiteral(" = ?");
        st = db()->prepare(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE rowid = ?"));
        if (st) {
            bindValues(*st);
            // Placeholders count from 0, so the number of names is the index just after them: 4 +
            // 19 + 2 = 25 for the MH kind.
            st->bindInt64(int(names.size()), *row);
        }
    } else {
        // One question mark per name, which keeps the placeholders in step with the column list.
        st = db()->prepare(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                           + QStringLiteral(") VALUES (") + QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                           + QStringLiteral(")"));
        if (st)
            bindValues(*st);
    }
    if (st)
        st->execute();
    if (!st || db()->error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    if (!tx.commit()) {
        tx.ShowError(where);
        return false;
    }
    return true;
}

// Gives no value when the text is not an acceptable figure, and a value holding empty text when
// the field is blank. That empty text differs from an invalid value, which Save would write as
// NULL. For example "$1,250.50" loses its dollar sign and becomes the double 1250.5, while "12500"
// becomes an integer.
std::optional<QVariant> ReadFigure(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant(QString());
    t.remove(QLatin1Char('$'));
    // Four decimals at most: a fifth would be rounded away unseen.
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    // Counts the characters behind the first point: "1.2345" has 4 and passes, "1.23456" has 5 and
    // is refused.
    if (point >= 0 && t.size() - point - 1 > 4)
        return std::nullopt;
    // Digits, commas and a point only, read as money is read.
    static const QRegularExpression plain(QStringLiteral("^\\s*[0-9.,]+\\s*$"));
    // Signs, letters and exponents end here, so "-5" and "1e3" are refused before the money reader
    // sees them.
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    const std::optional<GlobalModule::Amount> a = GlobalModule::ReadMoney(t);
    if (!a)
        return std::nullopt;
    // A whole number is kept as an integer, so "1250.00" is stored as 1250 and Save binds it as
    // one.
    if (a->units % GlobalModule::Amount::kScale == 0)
        return QVariant(qlonglong(a->units / GlobalModule::Amount::kScale));
    return QVariant(a->value());
}

// Chooses by the stored type: NULL gives empty text, integers print as they are, doubles go
// through the decimal amount to avoid binary tails, and other types, such as text in an older row,
// are shown unchanged.
QString FigureText(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return QString();
    if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int)
        return QString::number(stored.toLongLong());
    if (stored.typeId() == QMetaType::Double) {
        // A double that the amount cannot hold is printed without decimals instead.
        const std::optional<GlobalModule::Amount> a = GlobalModule::Amount::FromDouble(stored.toDouble());
        if (!a)
            return QString::number(stored.toDouble(), 'f', 0);
        // The division drops the fraction towards zero and the remainder carries the sign, hence
        // the absolute value on the next line.
        QString t = QString::number(a->units / GlobalModule::Amount::kScale);
        const qint64 fraction = std::abs(a->units % GlobalModule::Amount::kScale);
        if (fraction != 0) {
            // Padded to four digits because the leading zeros count: 0.05 leaves a fraction of
            // 500, which becomes "0500" and, with its end zeros cut, "05".
            QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
            while (digits.endsWith(QLatin1Char('0')))
                digits.chop(1);
            // For -0.5 the whole part is plain 0 and its sign is lost, so it is put back; for
            // -1.25 the whole part is already "-1".
            if (a->units < 0 && t == QLatin1String("0"))
                t = QStringLiteral("-0");
            t += QLatin1Char('.') + digits;
        }
        return t;
    }
    return stored.toString();
}

QString FigureMessage(const QString& fieldName)
{
    return fieldName + QStringLiteral(" not a number. Please correct.");
}

// Gives all the rows under the key, lowest rowid first. An empty vector means that none is stored;
// no value at all means that there is no database, which is silent, or that the read failed, which
// shows a box.
std::optional<std::vector<Weighing>> Load(Kind kind, const QString& vehicle, const QString& date)
{
    const QString table = Table(kind);
    const QString where = kind == Kind::MH ? QStringLiteral("WeightContainerControl.MHPopData")
                                           : QStringLiteral("WeightContainerControl.TTPopData");
    if (!db())
        return std::nullopt;
    auto st = db()->prepare(QStringLiteral("SELECT * FROM ") + table + kKeyMatch + QStringLiteral("ORDER BY rowid"));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, vehicle);
        st->bindText(1, date);
        rs = st->select();
    }
    if (!st || db()->error()) {
        platform::dialogs().msgBox(table + QStringLiteral(" table error: ") + db()->errorMessage() + QStringLiteral("\n")
                                   + where);
        return std::nullopt;
    }
    std::vector<Weighing> found;
    for (; !rs.eof(); rs.moveNext()) {
        Weighing w;
        w.vehicle = rs.field(QStringLiteral("vehicle")).toString();
        w.towVehicle = rs.field(QStringLiteral("tow_vehicle")).toString();
        w.date = rs.field(QStringLiteral("date")).toString();
        w.vendor = rs.field(QStringLiteral("vendor")).toString();
        // The texts above no longer tell NULL from empty, so the names of the NULL columns are
        // noted here for Save to restore.
        for (const char* key : {"vehicle", "tow_vehicle", "date", "vendor"})
            if (rs.field(QLatin1String(key)).isNull())
                w.noneKeys << QLatin1String(key);
        for (const Column& c : Columns(kind))
            w.values << rs.field(c.column).toVariant();
        // The fuel mark is kept twice: as stored, so that Save can pass the original on, and as a
        // yes or no in the diesel flag.
        w.storedFuel = rs.field(QStringLiteral("FYR_rbFuel")).toVariant();
        w.diesel = rs.field(QStringLiteral("FYR_rbFuel")).toBool();
        found.push_back(std::move(w));
    }
    return found;
}

// Accepts either table and removes one row, the first under the key; further rows with the same
// key stay. A missing row is reported and counts as a failure.
bool DeleteRecord(const QString& table, const QString& vehicle, const QString& date)
{
    const QString where = QStringLiteral("WeightContainerControl.DeleteRecord");
    if (!db() || !(tableOf(Kind::MH, table) || tableOf(Kind::TT, table))) {
        platform::dialogs().msgBox(QStringLiteral("Error ") + table + QStringLiteral(" record=") + where);
        return false;
    }
    Data::Transaction tx;
    if (!tx.begun()) {
        tx.ShowError(where);
        return false;
    }
    std::optional<qint64> row;
    if (!firstRow(table, vehicle, date, where, row))
        return false;
    if (!row) {
        platform::dialogs().msgBox(QStringLiteral("Error ") + table + QStringLiteral(" record=") + where);
        return false;
    }
    auto del = db()->prepare(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE rowid = ?"));
    if (del) {
        del->bindInt64(0, *row);
        del->execute();
    }
    // The commit is tried only when the delete raised no error, so a failed delete is never
    // committed.
    if (!del || db()->error() || !tx.commit()) {
        // Taken before the rollback, which is itself a database step, so the text shown belongs to
        // the step that failed.
        const QString message = db()->error() ? db()->errorMessage() : tx.errorMessage();
        tx.rollback();
        platform::dialogs().msgBox(FailedDeleteText(table, message));
        return false;
    }
    return true;
}

QString FailedDeleteText(const QString& table, const QString& message)
{
    return QStringLiteral("Could not delete ") + table + QStringLiteral(" data: ") + message
        + QStringLiteral("\nWeightContainerControl.DeleteRecord");
}

namespace {

// The seconds since 1904 of the short date the key bar's calendar writes
// ("6/15/2020"), read from the query's bytes without the general date
// reader (the list reads one per weighing), while its key has eleven
// digits. -1 for any other text.
template <typename Text>
qint64 shortDateSeconds(Text text)
{
    const std::optional<platform::ShortDate> d = platform::ReadShortDate(text);
    // An earlier year would give negative seconds, which could be mistaken for the -1 that means
    // no short date.
    if (!d || d->year < 1904)
        return -1;
    const qint64 seconds = d->totalSeconds();
    // The limit is the first number with twelve digits. It is reached about 3,168 years after
    // 1904, and such a date takes the caller's slower way.
    return seconds < 100000000000LL ? seconds : -1;
}

} // namespace

// Tries the short date form first and the general date reader second. Empty text, or text that
// neither can read, is its own key, so such a row sorts by what it shows.
QString DateKey(const QString& date)
{
    const qint64 seconds = shortDateSeconds(QStringView(date));
    if (seconds >= 0)
        return platform::SortKeyOfSeconds(seconds);
    platform::XDate d;
    if (date.isEmpty() || !platform::ParseDate(date, d))
        return date;
    return platform::FormatNumber(d.totalSeconds(), platform::kSortKeyPattern);
}

namespace {

// What the rows of one list share: vehicle names repeat down the list, and
// each row's type is one of two marks.
struct ListShared {
    platform::TextPool names;
    // Indexed by weighingCells: 0 for the MH mark, 1 for the TT mark.
    const QString marks[2] = {TypeMark(Kind::MH), TypeMark(Kind::TT)};
    bool textKeys = false;   // a date kept its text as its key
};

// The order of the four columns is fixed by weighingCells, which reads them by number. The text
// ends with the table name, so a WHERE clause can follow.
QString listSelect(Kind kind)
{
    return QStringLiteral("SELECT vehicle, tow_vehicle, date, '") + TypeMark(kind) + QStringLiteral("' FROM ") + Table(kind);
}

// A weighing's row from its read row (vehicle, tow vehicle, date, type
// mark): the names, the date with its sort key and the mark. Gives the
// date's seconds, -1 when it is empty or in another form.
qint64 weighingCells(platform::ListBox::RowCells& out, ListShared& shared, const platform::RowReader& rs)
{
    // Text columns: what they hold is stored as text.
    out.SetText(0, shared.names.text(rs.storedText(0)));
    out.SetText(1, shared.names.text(rs.storedText(1)));
    const QByteArrayView date = rs.storedText(2);
    const qint64 s = date.isEmpty() ? -1 : shortDateSeconds(date);
    if (s >= 0) {
        // Digits and slashes only.
        out.SetText(2, QString::fromLatin1(date));
        // The key column takes the seconds themselves here; the column format that FillList sets
        // turns them into text when read.
        out.SetDateKey(3, s);
    } else {
        const QString text = QString::fromUtf8(date);
        out.SetText(2, text);
        out.SetText(3, text.isEmpty() ? QString() : DateKey(text));
        // Once set it stays set for the whole fill. It is raised even when DateKey could read the
        // date, since the -1 returned for this row would put it in the wrong place in a sort by
        // seconds.
        shared.textKeys = shared.textKeys || !text.isEmpty();
    }
    out.SetText(4, shared.marks[rs.storedText(3) == "TT" ? 1 : 0]);
    return s;
}

} // namespace

// Overwrites the cells of one list row from the first stored row under the key. It neither adds a
// row nor sorts again, so a changed date leaves the row where it is. False means no database or no
// such row, with the list untouched.
bool WriteListRow(Kind kind, const QString& vehicle, const QString& date, platform::ListBox& list, int row)
{
    if (!db())
        return false;
    platform::RowReader rs(*db(), listSelect(kind) + kKeyMatch + QStringLiteral("ORDER BY rowid LIMIT 1"),
                           QStringList{vehicle, date});
    if (!rs.next())
        return false;
    ListShared shared;
    platform::ListBox::RowCells out(list, row);
    weighingCells(out, shared, rs);
    return true;
}

// Empties the list and fills it from both tables. Without a database the result is true and the
// list stays empty. False means that a table could not be read, with the message in the failure
// text when the caller gives one, else in a box.
bool FillList(platform::ListBox& list, QString* failure)
{
    if (failure)
        failure->clear();
    list.DeleteAllRows();
    GlobalModule::NumOfWeighRecords = 0;
    if (!db())
        return true;
    // Each row's date as seconds (-1 when empty): the list's order without
    // comparing its texts. A date in another form keeps the text sort.
    std::vector<qint64> seconds;
    // Keys of eleven digits are kept as the seconds, written when read.
    list.SetColumnFormat(3, platform::kSortKeyPattern);
    ListShared shared;
    // Appends to the list, the seconds and the global count together, so that entry i of the
    // seconds belongs to list row i. An error can come after some rows were already added.
    auto fill = [&](const QString& sql) {
        platform::RowReader rs(*db(), sql);
        platform::ListBox::Appender add(list);
        while (rs.next()) {
            add.Add();
            seconds.push_back(weighingCells(add, shared, rs));
            ++GlobalModule::NumOfWeighRecords;
        }
        return !db()->error();
    };
    // Both tables in one statement, read under one lock; when it fails, each
    // is read on its own so that the one that fails is named.
    if (!fill(QStringLiteral("SELECT vehicle, tow_vehicle, date, 'MH' FROM weight_mh UNION ALL "
                             "SELECT vehicle, tow_vehicle, date, 'TT' FROM weight_tt"))) {
        // Rows from the failed statement may already be in the list; without this reset the second
        // reading would show them twice and the seconds would no longer match the rows.
        list.DeleteAllRows();
        GlobalModule::NumOfWeighRecords = 0;
        seconds.clear();
        shared.textKeys = false;
        for (const Kind kind : {Kind::MH, Kind::TT}) {
            const QString table = Table(kind);
            if (!fill(listSelect(kind))) {
                // "weight_mh" without its first seven characters is "mh", so the message names
                // "weigh_mh".
                const QString text = QStringLiteral("weigh_") + table.mid(7) + QStringLiteral(" table error: ")
                                     + db()->errorMessage() + QStringLiteral("\nWeightContainerControl.PopLB");
                if (failure)
                    *failure = text;
                else
                    platform::dialogs().msgBox(text);
                return false;
            }
        }
    }
    // The order by seconds stands in for the list's own sort only when that sort is by the key
    // column, ascending, and all keys come from seconds or are empty. In other cases the list
    // sorts itself.
    if (shared.textKeys || list.SortedColumn() != 3 || list.ColumnSortDirection(3) != platform::ListBox::Ascending) {
        list.Sort();
        return true;
    }
    // The date keys are all of one width, so their order is the seconds'.
    if (std::is_sorted(seconds.begin(), seconds.end()))
        return true;
    // Holds row numbers, not seconds: for the seconds 300, 100, 200 the sorted order is 1, 2, 0.
    // Empty dates carry -1 and so come first, as empty text does.
    std::vector<int> order(seconds.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so weighings of the same date keep the order in which they were read.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return seconds[size_t(a)] < seconds[size_t(b)]; });
    list.SetOrder(order);
    return true;
}

} // namespace WeightRecords
