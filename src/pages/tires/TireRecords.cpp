/*
 * Reads and writes the tires table for the Tires page and turns its rows into list cells. A list
 * fill opens one query and hands each row to ListCells, with one ListShared for the whole list.
 * For the form, TireLoad notes which columns held NULL and the week and year as stored, and
 * storedValues uses these notes when the tire is written back. TireAdd and TireUpdate both take
 * their columns from storedColumns, in that order. ReadListRows and ReadListRow use Data::MainDB
 * without a test, so it must be set before either is called.
 */
#include "pages/tires/TireRecords.h"

#include "data/CsvExport.h"

#include "data/Data.h"
#include "data/modWMRDB.h"
#include "data/VehicleMatch.h"
#include "pages/tires/TireDates.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"

#include <string>
#include <unordered_map>

namespace TireRecords {

QString SidewallHelpAddress =
    QStringLiteral("https://www.bridgestonetire.com/learn/maintenance/how-to-read-a-tire-sidewall/");
// The first six widths add up to 100%; the last two columns have no width and hold the blank cell
// and the id.
const QString kColumnWidths = QStringLiteral("15%,30%,5%,17%,18%,15%,0,0");
const QString kNotice = QStringLiteral("<===Notice!");

namespace {

const QString kAddWhere = QStringLiteral("TireContainerControl.TireAdd");
const QString kUpdateWhere = QStringLiteral("TireContainerControl.TireUpdate");
const QString kPopWhere = QStringLiteral("TireContainerControl.TirePop");
const QString kDeleteWhere = QStringLiteral("TireContainerControl.TireDelete");
const QString kListWhere = QStringLiteral("TireContainerControl.TirePopListBox");

// storedValues appends its values in exactly this order, and they are matched to the columns by
// position alone. A column added or moved here must be added or moved there as well.
const QStringList& storedColumns()
{
    static const QStringList columns{
        QStringLiteral("wheel_diameter"), QStringLiteral("size"),     QStringLiteral("brand"),
        QStringLiteral("max_psi"),        QStringLiteral("psi"),      QStringLiteral("dot_week_of_manf"),
        QStringLiteral("dot_year_of_manf"), QStringLiteral("notify"), QStringLiteral("position"),
        QStringLiteral("manf"),
    };
    return columns;
}

// The form's values in the order of the write's columns, after the id. A
// value left as stored keeps a NULL it had.
QVariantList storedValues(const TireFields& f)
{
    // The stored pair while weekYear is set, otherwise the DOT text split in two.
    const TireDates::DotParts dot = f.dotParts();
    QVariantList values;
    // The number of values so far is the index of the column being written: when the week is added
    // there are five, and column 5 is dot_week_of_manf. The calls below therefore cannot change
    // places.
    const auto add = [&f, &values](const QString& v, bool asStored) {
        const bool keptNull = asStored && f.nullColumns.contains(storedColumns().at(values.size()));
        values << (keptNull ? QVariant() : QVariant(v));
    };
    // The member pointer both picks the text and is looked up in asStored. A typed " 35 " is
    // stored as "35", while a loaded " 35 " left alone keeps its blanks.
    const auto text = [&f, &add](QString TireFields::*field) {
        const bool asStored = f.asStored.contains(field);
        add(asStored ? f.*field : (f.*field).trimmed(), asStored);
    };
    text(&TireFields::wheelDiameter);
    text(&TireFields::size);
    text(&TireFields::brand);
    text(&TireFields::maxPsi);
    text(&TireFields::psi);
    // Week and year count as untouched together, since one DOT field shows both. Once weekYear is
    // unset, a NULL in either column is replaced by the text split from the field.
    add(dot.week, f.weekYear.has_value());
    add(dot.year, f.weekYear.has_value());
    text(&TireFields::notify);
    text(&TireFields::position);
    text(&TireFields::manf);
    return values;
}

QString now()
{
    return platform::XDate::now().sqlDateTime();
}

} // namespace

// One heading for each width in kColumnWidths and each cell ListCells sets, so the three change
// together.
const QStringList& ColumnHeadings()
{
    static const QStringList headings{QStringLiteral("Vehicle"),     QStringLiteral("Position"),
                                      QStringLiteral("PSI"),         QStringLiteral("Made on   "),
                                      QStringLiteral("Replace By"),  QStringLiteral(" "),
                                      QStringLiteral(" "),           QStringLiteral("id")};
    return headings;
}

// The row must come from kListSelect, because its columns are read by number: 0 is the id, 1 to 3
// are the texts shown first, and 4 to 6 are what the dates are worked out from.
void ListCells(platform::ListBox::RowCells& out, ListShared& shared, const platform::RowReader& rs)
{
    out.SetText(0, shared.texts.text(rs, 1));
    out.SetText(1, shared.texts.text(rs, 2));
    out.SetText(2, shared.texts.text(rs, 3));
    // Each value is followed by a zero byte, so that week "1" with year "223" does not get the
    // same key as week "12" with year "23".
    std::string key;
    for (int c : {4, 5, 6}) {
        const QByteArrayView bytes = rs.utf8(c);
        // A view without data has the length 0; an empty literal stands in so that append gets a
        // real pointer.
        key.append(bytes.data() ? bytes.data() : "", size_t(bytes.size()));
        key.push_back('\0');
    }
    // Compute runs only for a key not met before in this list. It takes the year before the week,
    // the other way round from the query. The results can be shared because shared.now is the same
    // for all rows.
    auto it = shared.dates.find(key);
    if (it == shared.dates.end())
        it = shared.dates.emplace(key, TireDates::Compute(rs.text(5), rs.text(4), rs.text(6), shared.now)).first;
    out.SetText(3, it->second.madeOn);
    out.SetText(4, it->second.replaceBy);
    out.SetText(5, it->second.due ? kNotice : QString());
    out.SetText(6, QString());
    out.SetId(7, rs.int64(0));
}

namespace {
// The full list and the single row share this text, so ListCells finds the same columns in both.
const QString kListSelect =
    QStringLiteral("SELECT id, vehicle, position, psi, dot_week_of_manf, dot_year_of_manf, notify FROM tires");
}

// The filter is bound three times: once for the name comparison and twice for the condition
// VehicleMatch adds. A failed query is not reported here; FillList looks at the database's error
// after the call.
std::unique_ptr<platform::RowReader> ReadListRows(const QString& filter)
{
    if (IsAll(filter))
        return std::make_unique<platform::RowReader>(*Data::MainDB, kListSelect + QStringLiteral(" ORDER BY id"));
    return std::make_unique<platform::RowReader>(
        *Data::MainDB,
        kListSelect + QStringLiteral(" WHERE casefold(vehicle) = casefold(?) AND ")
            + VehicleMatch::NotOtherVehicleSql(QStringLiteral("vehicle")) + QStringLiteral(" ORDER BY id"),
        QStringList{filter, filter, filter});
}

std::unique_ptr<platform::RowReader> ReadListRow(qint64 id)
{
    auto read = std::make_unique<platform::RowReader>(*Data::MainDB, kListSelect + QStringLiteral(" WHERE id = ?"));
    read->bindInt64(0, id);
    return read;
}

// Without a database the answer is nothing rather than false, so that a caller does not take the
// tire for deleted.
std::optional<bool> TireStored(qint64 id)
{
    if (!Data::MainDB)
        return std::nullopt;
    return ReadListRow(id)->hasRow();
}

// The whole text is compared, untrimmed: "ALL" matches, " All" does not.
bool IsAll(const QString& filter)
{
    return filter.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
}

bool FillList(platform::ListBox::Appender& add, const QString& filter, const platform::XDate& now, qint64& total)
{
    // Set to its real value only after a complete read, so after a false return it is 0 and says
    // nothing about how many tires are stored.
    total = 0;
    if (!Data::MainDB)
        return false;
    platform::Database& db = *Data::MainDB;
    // The message takes the database's current error text, so this has to be called before another
    // statement runs.
    auto failed = [&db] {
        platform::dialogs().msgBox(QStringLiteral("Could not fill Tires list: ") + db.errorMessage()
                                   + QStringLiteral("\n") + kListWhere);
        return false;
    };
    const std::unique_ptr<platform::RowReader> rs = ReadListRows(filter);
    if (db.error())
        return failed();
    // Every vehicle's tires count, whichever are listed.
    qint64 all = -1;
    // The -1 stands for "not counted apart": with "All" the rows listed are themselves the total.
    // For a vehicle with 4 of 20 tires, all is 20 and listed is 4, and total becomes 20.
    if (!IsAll(filter)) {
        const platform::RecordSet counted = db.sqlSelect(QStringLiteral("SELECT count(*) FROM tires"));
        if (db.error())
            return failed();
        all = counted.column(0).toInt64();
    }
    qint64 listed = 0;
    ListShared shared(now);
    while (rs->next()) {
        add.Add();
        ListCells(add, shared, *rs);
        ++listed;
    }
    // The loop can end at the last row or at a failed read; only the error tells them apart.
    if (db.error())
        return failed();
    total = all < 0 ? listed : all;
    return true;
}

std::optional<qint64> TireAdd(const QString& vehicle, const TireFields& fields)
{
    if (!Data::MainDB)
        return std::nullopt;
    platform::Database& db = *Data::MainDB;
    std::vector<std::pair<QString, QVariant>> values;
    const QVariantList stored = storedValues(fields);
    for (int i = 0; i < stored.size(); ++i)
        values.emplace_back(storedColumns().at(i), stored.at(i));
    // The vehicle is written only when a tire is added. storedColumns leaves it out, so an update
    // cannot change it.
    values.emplace_back(QStringLiteral("vehicle"), vehicle);
    values.emplace_back(QStringLiteral("mod_time"), now());
    db.insertRecord(QStringLiteral("tires"), values);
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(false, kAddWhere);
        return std::nullopt;
    }
    // Read before anything else is inserted, as another insert would replace it.
    return db.lastRowID();
}

bool TireUpdate(qint64 id, const TireFields& fields)
{
    if (!Data::MainDB)
        return false;
    platform::Database& db = *Data::MainDB;
    // The placeholders are numbered from 0: the ten stored columns take 0 to 9, mod_time 10 and
    // the id 11. The binding below counts along in the same order.
    QStringList sets;
    for (const QString& c : storedColumns())
        sets << c + QStringLiteral(" = ?");
    sets << QStringLiteral("mod_time = ?");
    // The tire stays on the vehicle it was stored for, whatever the filter shows.
    auto st = db.prepare(QStringLiteral("UPDATE tires SET ") + sets.join(QStringLiteral(", "))
                         + QStringLiteral(" WHERE id = ?"));
    if (st) {
        int i = 0;
        for (const QVariant& v : storedValues(fields)) {
            // An invalid value is a NULL that storedValues kept. An empty text is still valid and
            // is bound as text, so the two stay different in the table.
            if (v.isValid())
                st->bindText(i++, v.toString());
            else
                st->bindNull(i++);
        }
        st->bindText(i++, now());
        st->bindInt64(i, id);
        st->execute();
    }
    if (!st || db.error()) {
        modWMRDB::DisplayDatabaseError(false, kUpdateWhere);
        return false;
    }
    // changes() tells of the latest write on this connection, so no other write may come in
    // between. A matched row counts even if its values stay the same; 0 means that no tire has
    // this id.
    const qint64 changed = db.sqlSelect(QStringLiteral("SELECT changes()")).column(0).toInt64();
    // A count that cannot be read is a database error, not a tire gone.
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(false, kUpdateWhere);
        return false;
    }
    if (changed == 0) {
        platform::dialogs().msgBox(QStringLiteral("Error updating Tire record=") + kUpdateWhere);
        return false;
    }
    return true;
}

std::optional<StoredTire> TireLoad(qint64 id, bool* failed)
{
    if (failed)
        *failed = false;
    if (!Data::MainDB)
        return std::nullopt;
    platform::Database& db = *Data::MainDB;
    auto st = db.prepare(QStringLiteral(
        "SELECT id, vehicle, position, manf, max_psi, psi, wheel_diameter, size, brand, dot_week_of_manf,"
        " dot_year_of_manf, notify FROM tires WHERE id = ?"));
    platform::RecordSet rs;
    if (st) {
        st->bindInt64(0, id);
        rs = st->select();
    }
    if (!st || db.error()) {
        modWMRDB::DisplayDatabaseError(false, kPopWhere);
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    // A missing tire is no error: no message is shown here and `failed` stays false, which is how
    // a caller tells it from a failed read.
    if (rs.eof())
        return std::nullopt;
    StoredTire t;
    t.id = rs.column(0).toInt64();
    t.vehicle = rs.column(1).toString();
    TireFields& f = t.fields;
    f.position = rs.column(2).toString();
    f.manf = rs.column(3).toString();
    f.maxPsi = rs.column(4).toString();
    f.psi = rs.column(5).toString();
    f.wheelDiameter = rs.column(6).toString();
    f.size = rs.column(7).toString();
    f.brand = rs.column(8).toString();
    // While this pair is set, storedValues writes it and ignores `dot`, so it has to be unset once
    // the user edits the DOT field. Week "35" and year "19" are shown as "3519".
    f.weekYear = TireDates::DotParts{rs.column(9).toString(), rs.column(10).toString()};
    f.dot = f.weekYear->week + f.weekYear->year;
    f.notify = rs.column(11).toString();
    // In the order of the SELECT from its column 2 on, so index 2, max_psi, is column 4. The order
    // differs from storedColumns, which does no harm because storedValues looks the names up.
    static const QStringList loaded{QStringLiteral("position"), QStringLiteral("manf"), QStringLiteral("max_psi"),
                                    QStringLiteral("psi"), QStringLiteral("wheel_diameter"), QStringLiteral("size"),
                                    QStringLiteral("brand"), QStringLiteral("dot_week_of_manf"),
                                    QStringLiteral("dot_year_of_manf"), QStringLiteral("notify")};
    for (int c = 0; c < loaded.size(); ++c)
        if (rs.column(c + 2).isNull())
            f.nullColumns << loaded.at(c);
    return t;
}

bool TireDelete(qint64 id)
{
    if (!Data::MainDB)
        return false;
    platform::Database& db = *Data::MainDB;
    // A DELETE that matches no row is not an error, so the tire is looked up first to be able to
    // report one that is gone.
    auto found = db.prepare(QStringLiteral("SELECT id FROM tires WHERE id = ?"));
    platform::RecordSet rs;
    if (found) {
        found->bindInt64(0, id);
        rs = found->select();
    }
    if (!found || db.error()) {
        modWMRDB::DisplayDatabaseError(false, kDeleteWhere);
        return false;
    }
    if (rs.eof()) {
        platform::dialogs().msgBox(QStringLiteral("Could not find Tires in database: ") + db.errorMessage()
                                   + QStringLiteral("\n") + kDeleteWhere);
        return false;
    }
    auto del = db.prepare(QStringLiteral("DELETE FROM tires WHERE id = ?"));
    if (del) {
        del->bindInt64(0, id);
        del->execute();
    }
    if (!del || db.error()) {
        platform::dialogs().msgBox(QStringLiteral("Could not delete Tires data: ") + db.errorMessage()
                                   + QStringLiteral("\n") + kDeleteWhere);
        return false;
    }
    return true;
}

void HandleExport_csv()
{
    const GlobalModule::ExportKind kind{QStringLiteral("WMRL Export Tire.csv"),
                                        QStringLiteral("Tire records exported: "),
                                        QStringLiteral("Error reading Tire Table: "),
                                        QStringLiteral("TireContainerControl.HandleExport_csv")};
    // The id and mod_time are not among the exported columns.
    GlobalModule::RunTableExport(kind, QStringLiteral("tires"),
                                 {QStringLiteral("brand"), QStringLiteral("dot_week_of_manf"),
                                  QStringLiteral("dot_year_of_manf"), QStringLiteral("manf"),
                                  QStringLiteral("max_psi"), QStringLiteral("notify"), QStringLiteral("position"),
                                  QStringLiteral("psi"), QStringLiteral("size"), QStringLiteral("vehicle"),
                                  QStringLiteral("wheel_diameter")});
}

} // namespace TireRecords
