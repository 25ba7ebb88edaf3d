#include "data/CostCounterText.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/VehicleMatch.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString& grandTotal()
{
    static const QString name = QStringLiteral("total");
    return name;
}

// A name's letters folded, as UTF-8: the key rows named alike but for letter
// case share. Names of plain ASCII are folded without a copy on the heap.
QByteArray foldKey(QByteArrayView utf8, char (&small)[256])
{
    if (utf8.size() <= qsizetype(sizeof small)
        && std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        for (qsizetype i = 0; i < utf8.size(); ++i)
            small[i] = utf8[i] >= 'A' && utf8[i] <= 'Z' ? char(utf8[i] - 'A' + 'a') : utf8[i];
        return QByteArray::fromRawData(small, utf8.size());
    }
    return QString::fromUtf8(utf8).toCaseFolded().toUtf8();
}

} // namespace

void CounterRows::Empty(const QString& recordsTable)
{
    m_rows.clear();
    m_exact.clear();
    m_folded.clear();
    m_records.reset();
    m_recordsTable = recordsTable;
}

bool CounterRows::ReadOtherCase(const QString& table, const QString& recordsTable)
{
    Empty(recordsTable);
    if (!Data::MainDB)
        return false;
    platform::Database& db = *Data::MainDB;
    // The records' very names, and the keys of their names and trimmed names.
    QSet<QByteArray> exactNames;
    QSet<QByteArray> keys;
    {
        // Both tables are the program's own, never user text.
        platform::RowReader records(db, QStringLiteral("SELECT name FROM ") + recordsTable);
        char small[256];
        while (records.next()) {
            const QByteArrayView name = records.utf8(0);
            exactNames.insert(name.toByteArray());
            keys.insert(QByteArray(foldKey(name, small)));
            const QString text = records.text(0);
            if (text.trimmed() != text)
                keys.insert(text.trimmed().toCaseFolded().toUtf8());
        }
        if (db.error())
            return false;
    }
    // The rows no record has by its very name but named as one in another
    // letter case: a walk of the names alone, which the table's key holds.
    QStringList candidates;
    {
        platform::RowReader names(db, QStringLiteral("SELECT name FROM ") + table);
        char small[256];
        while (names.next()) {
            const QByteArrayView name = names.utf8(0);
            const QByteArray raw = QByteArray::fromRawData(name.data(), name.size());
            if (!exactNames.contains(raw) && keys.contains(foldKey(name, small)))
                candidates << names.text(0);
        }
        if (db.error())
            return false;
    }
    if (candidates.isEmpty())
        return true;
    // Many such rows are read with the rest rather than bound one by one.
    if (candidates.size() > 500)
        return Read(table, recordsTable);
    // In the order a walk of the whole table meets them.
    QStringList marks;
    for (int i = 0; i < int(candidates.size()); ++i)
        marks << QStringLiteral("?");
    return Read(table, recordsTable,
                QStringLiteral("name IN (") + marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY rowid"),
                candidates);
}

bool CounterRows::Read(const QString& table, const QString& recordsTable, const QString& where,
                       const QStringList& binds)
{
    Empty(recordsTable);
    if (!Data::MainDB)
        return false;
    platform::Database& db = *Data::MainDB;
    // `table` and `where` are the program's own, never user text.
    QString sql = QStringLiteral("SELECT name, total FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    auto st = db.prepare(sql);
    platform::RecordSet rs;
    if (st) {
        for (int i = 0; i < int(binds.size()); ++i)
            st->bindText(i, binds.at(i));
        rs = st->select();
    }
    if (!st || db.error())
        return false;
    for (; !rs.eof(); rs.moveNext())
        m_rows.push_back({rs.column(0).toString(), rs.column(1).toDouble()});
    // Looked up by name, not walked, so that a list of every record reads
    // its amounts in one pass over the table.
    m_exact.reserve(qsizetype(m_rows.size()));
    m_folded.reserve(qsizetype(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const QString& name = m_rows[size_t(i)].name;
        if (!m_exact.contains(name))   // the first of twins, as a walk finds it
            m_exact.insert(name, i);
        m_folded[name.toCaseFolded()].push_back(i);
    }
    return true;
}

const QSet<QString>& CounterRows::storedNames() const
{
    if (!m_records)
        m_records = VehicleMatch::StoredNames(m_recordsTable);
    return *m_records;
}

const CounterRows::Row* CounterRows::exact(const QString& key) const
{
    const auto it = m_exact.constFind(key);
    return it == m_exact.cend() ? nullptr : &m_rows[size_t(*it)];
}

// The row of that exact name, else the first named so but for letter case
// (kept by an older version, or before a rename in letter case only). Never
// the grand total's, nor a row of another stored record ("BUS_labor" is not
// "Bus"'s).
const CounterRows::Row* CounterRows::own(const QString& name, const QString& key) const
{
    if (const Row* row = exact(key))
        return row;
    if (name == grandTotal())
        return nullptr;
    const auto it = m_folded.constFind(key.toCaseFolded());
    if (it == m_folded.cend())
        return nullptr;
    for (int i : *it) {
        const Row& row = m_rows[size_t(i)];
        if (row.name.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        const QString owner = row.name.left(name.size());
        if (owner == grandTotal())
            continue;
        if (!VehicleMatch::IsOtherVehicle(owner, name, storedNames()))
            return &row;
    }
    return nullptr;
}

// A share the total's row lacks is not taken from rows kept under another
// letter case.
const CounterRows::Row* CounterRows::amount(const QString& name, const QString& share) const
{
    const Row* total = own(name, name);
    return share.isEmpty() ? total : total ? exact(total->name + share) : own(name, name + share);
}

std::optional<double> CounterRows::Find(const QString& record, const QString& share) const
{
    const Row* found = amount(record, share);
    // A name stored with blanks round it is offered trimmed by the pick
    // lists, so its services post under the trimmed name, unless another
    // record is stored under that very name. Only without a total row of
    // its own: the shares are that row's, as its chart reads them.
    const QString trimmed = record.trimmed();
    if (!found && trimmed != record && !trimmed.isEmpty() && !own(record, record)
        && !storedNames().contains(trimmed))
        found = amount(trimmed, share);
    if (!found)
        return std::nullopt;
    return found->total;
}

QString CounterRows::Text(const QString& record, const QString& share) const
{
    const std::optional<double> total = Find(record, share);
    return total ? platform::FormatNumber(*total, GlobalModule::gDolMask3) : QStringLiteral("$0.00");
}

QString CounterShareText(const QString& table, const QString& recordsTable, const QString& record,
                         const QString& share, const std::function<void()>& failed)
{
    if (!Data::MainDB)
        return QString();
    CounterRows rows;
    if (!rows.Read(table, recordsTable)) {
        failed();
        return QString();
    }
    return rows.Text(record, share);
}
