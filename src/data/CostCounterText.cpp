#include "data/CostCounterText.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/VehicleMatch.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"

#include <optional>
#include <vector>

QString CostCounterText(const QString& table, const QString& key, const QString& failureText, const QString& where)
{
    if (!Data::MainDB)
        return QString();
    platform::Database& db = *Data::MainDB;
    // `table` is one of the program's own counter tables, never user text.
    auto st = db.prepare(QStringLiteral("SELECT total FROM ") + table + QStringLiteral(" WHERE name = ?"));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, key);
        rs = st->select();
    }
    if (!st || db.error()) {
        platform::dialogs().msgBox(failureText + db.errorMessage() + QStringLiteral("\n") + where);
        return QString();
    }
    if (rs.eof())
        return QStringLiteral("$0.00");
    return platform::FormatNumber(rs.column(0).toDouble(), GlobalModule::gDolMask3);
}

QString CounterShareText(const QString& table, const QString& recordsTable, const QString& record,
                         const QString& share, const std::function<void()>& failed)
{
    if (!Data::MainDB)
        return QString();
    platform::Database& db = *Data::MainDB;
    // `table` is one of the program's own counter tables, never user text.
    platform::RecordSet rs = db.sqlSelect(QStringLiteral("SELECT name, total FROM ") + table);
    if (db.error()) {
        failed();
        return QString();
    }
    struct Row {
        QString name;
        double total;
    };
    std::vector<Row> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.column(0).toString(), rs.column(1).toDouble()});
    const QString grandTotal = QStringLiteral("total");
    std::optional<QSet<QString>> records;
    auto exact = [&rows](const QString& key) -> const Row* {
        for (const Row& row : rows)
            if (row.name == key)
                return &row;
        return nullptr;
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
        for (const Row& row : rows) {
            if (row.name.compare(key, Qt::CaseInsensitive) != 0)
                continue;
            const QString owner = row.name.left(name.size());
            if (owner == grandTotal)
                continue;
            if (!records)
                records = VehicleMatch::StoredNames(recordsTable);
            if (!VehicleMatch::IsOtherVehicle(owner, name, *records))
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
    if (!found && trimmed != record && !trimmed.isEmpty() && !own(record, record)) {
        if (!records)
            records = VehicleMatch::StoredNames(recordsTable);
        if (!records->contains(trimmed))
            found = amount(trimmed);
    }
    if (!found)
        return QStringLiteral("$0.00");
    return platform::FormatNumber(found->total, GlobalModule::gDolMask3);
}

std::optional<QString> CounterKey(const QString& counterTable, const QString& recordTable, const QString& name,
                                  const QString& failureText, const QString& where)
{
    if (!Data::MainDB || name.trimmed() == name)
        return name;
    platform::Database& db = *Data::MainDB;
    // Both tables are the program's own, never user text.
    auto st = db.prepare(QStringLiteral("SELECT name FROM ") + counterTable
                         + QStringLiteral(" WHERE name = ?1 COLLATE BINARY OR (name = ?2 COLLATE BINARY AND NOT EXISTS "
                                          "(SELECT 1 FROM ")
                         + recordTable
                         + QStringLiteral(" WHERE name = ?2 COLLATE BINARY)) ORDER BY name <> ?1 COLLATE BINARY LIMIT 1"));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, name);
        st->bindText(1, name.trimmed());
        rs = st->select();
    }
    if (!st || db.error()) {
        platform::dialogs().msgBox(failureText + db.errorMessage() + QStringLiteral("\n") + where);
        return std::nullopt;
    }
    return rs.eof() ? name : rs.column(0).toString();
}
