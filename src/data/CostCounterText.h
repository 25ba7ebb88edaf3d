#pragma once

// The amount of one row of a yearly cost counter table (per vendor or
// component, with the "_labor", "_parts", "_shop", "_tax" and "_disc" rows)
// as the money text a cost block shows.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One amount of a record's cost block from `table`: the total (`share`
// empty) or `share` ("_labor", "_parts", "_shop", "_tax", "_disc"). The
// total is the row named `record` exactly, else the first named so but for
// letter case that is neither the grand total's nor another record's of
// `recordsTable`; each share is that row's name with the share appended,
// exactly, as the record's chart reads them. Without a total row a share is
// looked up by the same rule on its own. A name stored with blanks round it
// that finds nothing takes its trimmed name's rows, unless another record is
// stored under that very name. "$0.00" when no row is found; after
// a read failure `failed` shows it and the text is empty. Reads the whole
// table afresh.
QString CounterShareText(const QString& table, const QString& recordsTable, const QString& record,
                         const QString& share, const std::function<void()>& failed);
// A counter table read once, its amounts found as CounterShareText finds
// them: for a list that shows one amount a record.
class CounterRows {
public:
    // False after a read failure (the database holds its message).
    bool Read(const QString& table, const QString& recordsTable);
    // Nothing when no row is found.
    std::optional<double> Find(const QString& record, const QString& share) const;
    // "$0.00" when no row is found.
    QString Text(const QString& record, const QString& share) const;

private:
    struct Row {
        QString name;
        double total;
    };
    std::vector<Row> m_rows;
    // Row indexes by exact name (the first row of each) and by folded name,
    // in table order: a long list looks each component up at once.
    QHash<QString, int> m_exact;
    QHash<QString, QList<int>> m_folded;
    QString m_recordsTable;
    mutable std::optional<QSet<QString>> m_records;
};
