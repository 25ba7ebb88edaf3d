#include "pages/tires/TireRecords.h"

#include "data/CsvExport.h"

#include "data/Data.h"
#include "data/modWMRDB.h"
#include "pages/tires/TireDates.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"

#include <iterator>
#include <string>
#include <unordered_map>

namespace TireRecords {

QString SidewallHelpAddress =
    QStringLiteral("https://www.bridgestonetire.com/learn/maintenance/how-to-read-a-tire-sidewall/");
const QString kColumnWidths = QStringLiteral("15%,30%,5%,17%,18%,15%,0,0");
const QString kNotice = QStringLiteral("<===Notice!");

namespace {

const QString kAddWhere = QStringLiteral("TireContainerControl.TireAdd");
const QString kUpdateWhere = QStringLiteral("TireContainerControl.TireUpdate");
const QString kPopWhere = QStringLiteral("TireContainerControl.TirePop");
const QString kDeleteWhere = QStringLiteral("TireContainerControl.TireDelete");
const QString kListWhere = QStringLiteral("TireContainerControl.TirePopListBox");

// The form's values in the order of the write's columns, after the id.
QStringList storedValues(const TireFields& f)
{
    const TireDates::DotParts dot = f.dotParts();
    return {f.wheelDiameter.trimmed(), f.size.trimmed(), f.brand.trimmed(), f.maxPsi.trimmed(), f.psi.trimmed(),
            dot.week, dot.year, f.notify.trimmed(), f.position.trimmed(), f.manf.trimmed()};
}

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

QString now()
{
    return platform::XDate::now().sqlDateTime();
}

} // namespace

const QStringList& ColumnHeadings()
{
    static const QStringList headings{QStringLiteral("Vehicle"),     QStringLiteral("Position"),
                                      QStringLiteral("PSI"),         QStringLiteral("Made on   "),
                                      QStringLiteral("Replace By"),  QStringLiteral(" "),
                                      QStringLiteral(" "),           QStringLiteral("id")};
    return headings;
}

RowCells::RowCells(const platform::XDate& now) : m_now(now) {}

void RowCells::Fill(const TireRow& row, QString* cells)
{
    const Key key{row.year, row.week, row.notify};
    auto it = m_dates.constFind(key);
    if (it == m_dates.constEnd())
        it = m_dates.insert(key, TireDates::Compute(row.year, row.week, row.notify, m_now));
    cells[0] = row.vehicle;
    cells[1] = row.position;
    cells[2] = row.psi;
    cells[3] = it->madeOn;
    cells[4] = it->replaceBy;
    cells[5] = it->due ? kNotice : QString();
    cells[6] = QString();
    cells[7] = QString::number(row.id);
}

QStringList ListCells(const TireRow& row, const platform::XDate& now)
{
    QString cells[8];
    RowCells(now).Fill(row, cells);
    return QStringList(std::begin(cells), std::end(cells));
}

TireRow RowOf(qint64 id, const QString& vehicle, const TireFields& fields)
{
    const TireDates::DotParts dot = fields.dotParts();
    return {id, vehicle, fields.position.trimmed(), fields.psi.trimmed(), dot.week, dot.year, fields.notify.trimmed()};
}

bool IsAll(const QString& filter)
{
    return filter.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
}

bool ReadList(const QString& filter, qint64& total, const std::function<void(const TireRow&)>& add)
{
    total = 0;
    if (!Data::MainDB)
        return false;
    platform::Database& db = *Data::MainDB;
    auto failed = [&db] {
        platform::dialogs().msgBox(QStringLiteral("Could not fill Tires list: ") + db.errorMessage()
                                   + QStringLiteral("\n") + kListWhere);
        return false;
    };
    qint64 all = 0;
    const QString columns =
        QStringLiteral("SELECT id, vehicle, position, psi, dot_week_of_manf, dot_year_of_manf, notify FROM tires");
    if (IsAll(filter)) {
        platform::RowReader rs(db, columns + QStringLiteral(" ORDER BY id"));
        if (db.error())
            return failed();
        platform::TextPool texts;
        TireRow row;
        while (rs.next()) {
            row.id = rs.int64(0);
            row.vehicle = texts.text(rs, 1);
            row.position = texts.text(rs, 2);
            row.psi = texts.text(rs, 3);
            row.week = texts.text(rs, 4);
            row.year = texts.text(rs, 5);
            row.notify = texts.text(rs, 6);
            add(row);
            ++all;
        }
        if (db.error())
            return failed();
    } else {
        auto st = db.prepare(columns + QStringLiteral(" WHERE vehicle = ? COLLATE NOCASE ORDER BY id"));
        platform::RecordSet rs;
        if (st) {
            st->bindText(0, filter);
            rs = st->select();
        }
        if (!st || db.error())
            return failed();
        // Every vehicle's tires count, whichever are listed.
        const platform::RecordSet counted = db.sqlSelect(QStringLiteral("SELECT count(*) FROM tires"));
        if (db.error())
            return failed();
        all = counted.column(0).toInt64();
        for (; !rs.eof(); rs.moveNext()) {
            add({rs.column(0).toInt64(), rs.column(1).toString(), rs.column(2).toString(), rs.column(3).toString(),
                 rs.column(4).toString(), rs.column(5).toString(), rs.column(6).toString()});
        }
    }
    total = all;
    return true;
}

bool FillAll(platform::ListBox::Appender& add, const platform::XDate& now, qint64& total)
{
    total = 0;
    if (!Data::MainDB)
        return false;
    platform::Database& db = *Data::MainDB;
    platform::RowReader rs(
        db, QStringLiteral("SELECT id, vehicle, position, psi, dot_week_of_manf, dot_year_of_manf, notify FROM tires"
                           " ORDER BY id"));
    // Tires of one set share their texts: each text is made once, and each
    // set's dates worked out once, found again by the bytes they come from.
    platform::TextPool texts;
    std::unordered_map<std::string, TireDates::TireDate> dates;
    std::string key;
    while (!db.error() && rs.next()) {
        QString* cells = add.Add();
        cells[0] = texts.text(rs, 1);
        cells[1] = texts.text(rs, 2);
        cells[2] = texts.text(rs, 3);
        key.clear();
        for (int c : {4, 5, 6}) {
            const QByteArrayView bytes = rs.utf8(c);
            key.append(bytes.data() ? bytes.data() : "", size_t(bytes.size()));
            key.push_back('\0');
        }
        auto it = dates.find(key);
        if (it == dates.end())
            it = dates.emplace(key, TireDates::Compute(rs.text(5), rs.text(4), rs.text(6), now)).first;
        cells[3] = it->second.madeOn;
        cells[4] = it->second.replaceBy;
        if (it->second.due)
            cells[5] = kNotice;
        add.SetId(7, rs.int64(0));
        ++total;
    }
    if (db.error()) {
        platform::dialogs().msgBox(QStringLiteral("Could not fill Tires list: ") + db.errorMessage()
                                   + QStringLiteral("\n") + kListWhere);
        total = 0;
        return false;
    }
    return true;
}

std::optional<qint64> TireAdd(const QString& vehicle, const TireFields& fields)
{
    if (!Data::MainDB)
        return std::nullopt;
    platform::Database& db = *Data::MainDB;
    std::vector<std::pair<QString, QVariant>> values;
    const QStringList texts = storedValues(fields);
    for (int i = 0; i < texts.size(); ++i)
        values.emplace_back(storedColumns().at(i), texts.at(i));
    values.emplace_back(QStringLiteral("vehicle"), vehicle);
    values.emplace_back(QStringLiteral("mod_time"), now());
    db.insertRecord(QStringLiteral("tires"), values);
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(false, kAddWhere);
        return std::nullopt;
    }
    return db.lastRowID();
}

bool TireUpdate(qint64 id, const TireFields& fields)
{
    if (!Data::MainDB)
        return false;
    platform::Database& db = *Data::MainDB;
    QStringList sets;
    for (const QString& c : storedColumns())
        sets << c + QStringLiteral(" = ?");
    sets << QStringLiteral("mod_time = ?");
    // The tire stays on the vehicle it was stored for, whatever the filter shows.
    auto st = db.prepare(QStringLiteral("UPDATE tires SET ") + sets.join(QStringLiteral(", "))
                         + QStringLiteral(" WHERE id = ?"));
    if (st) {
        const QStringList texts = storedValues(fields);
        int i = 0;
        for (const QString& t : texts)
            st->bindText(i++, t);
        st->bindText(i++, now());
        st->bindInt64(i, id);
        st->execute();
    }
    if (!st || db.error()) {
        modWMRDB::DisplayDatabaseError(false, kUpdateWhere);
        return false;
    }
    if (db.sqlSelect(QStringLiteral("SELECT changes()")).column(0).toInt64() == 0) {
        platform::dialogs().msgBox(QStringLiteral("Error updating Tire record=") + kUpdateWhere);
        return false;
    }
    return true;
}

std::optional<StoredTire> TireLoad(qint64 id)
{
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
        return std::nullopt;
    }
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
    f.weekYear = TireDates::DotParts{rs.column(9).toString(), rs.column(10).toString()};
    f.dot = f.weekYear->week + f.weekYear->year;
    f.notify = rs.column(11).toString();
    return t;
}

bool TireDelete(qint64 id)
{
    if (!Data::MainDB)
        return false;
    platform::Database& db = *Data::MainDB;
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
    GlobalModule::RunTableExport(kind, QStringLiteral("tires"),
                                 {QStringLiteral("brand"), QStringLiteral("dot_week_of_manf"),
                                  QStringLiteral("dot_year_of_manf"), QStringLiteral("manf"),
                                  QStringLiteral("max_psi"), QStringLiteral("notify"), QStringLiteral("position"),
                                  QStringLiteral("psi"), QStringLiteral("size"), QStringLiteral("vehicle"),
                                  QStringLiteral("wheel_diameter")});
}

} // namespace TireRecords
