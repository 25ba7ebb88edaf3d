#include "data/CostCounterText.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/VehicleMatch.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"

#include <optional>
#include <vector>

bool CounterRows::Read(const QString& table, const QString& recordsTable)
{
    m_rows.clear();
    m_exact.clear();
    m_folded.clear();
    m_records.reset();
    m_recordsTable = recordsTable;
    if (!Data::MainDB)
        return false;
    platform::Database& db = *Data::MainDB;
    // `table` is one of the program's own counter tables, never user text.
    platform::RecordSet rs = db.sqlSelect(QStringLiteral("SELECT name, total FROM ") + table);
    if (db.error())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const int index = int(m_rows.size());
        m_rows.push_back({rs.column(0).toString(), rs.column(1).toDouble()});
        // Should a name repeat, the first row read is the one found.
        if (!m_exact.contains(m_rows.back().name))
            m_exact.insert(m_rows.back().name, index);
        m_folded[m_rows.back().name.toCaseFolded()].append(index);
    }
    return true;
}

std::optional<double> CounterRows::Find(const QString& record, const QString& share) const
{
    const QString grandTotal = QStringLiteral("total");
    auto exact = [this](const QString& key) -> const Row* {
        const auto it = m_exact.constFind(key);
        return it == m_exact.cend() ? nullptr : &m_rows[std::size_t(*it)];
    };
    const auto storedNames = [this]() -> const QSet<QString>& {
        if (!m_records)
            m_records = VehicleMatch::StoredNames(m_recordsTable);
        return *m_records;
    };
    // The row of that exact name, else the first named so but for letter
    // case (kept by an older version, or before a rename in letter case
    // only). Never the grand total's, nor a row of another stored record
    // ("BUS_labor" is not "Bus"'s).
    auto own = [&](const QString& name, const QString& key) -> const Row* {
        if (const Row* row = exact(key))
            return row;
        if (name == grandTotal)
            return nullptr;
        for (int index : m_folded.value(key.toCaseFolded())) {
            const Row& row = m_rows[std::size_t(index)];
            if (row.name.compare(key, Qt::CaseInsensitive) != 0)
                continue;
            const QString owner = row.name.left(name.size());
            if (owner == grandTotal)
                continue;
            if (!VehicleMatch::IsOtherVehicle(owner, name, storedNames()))
                return &row;
        }
        return nullptr;
    };
    // A share the total's row lacks is not taken from rows kept under
    // another letter case.
    auto amount = [&](const QString& name) -> const Row* {
        const Row* total = own(name, name);
        return share.isEmpty() ? total : total ? exact(total->name + share) : own(name, name + share);
    };
    const Row* found = amount(record);
    // A name stored with blanks round it is offered trimmed by the pick
    // lists, so its services post under the trimmed name, unless another
    // record is stored under that very name. Only without a total row of
    // its own: the shares are that row's, as its chart reads them.
    const QString trimmed = record.trimmed();
    if (!found && trimmed != record && !trimmed.isEmpty() && !own(record, record)
        && !storedNames().contains(trimmed))
        found = amount(trimmed);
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
