#pragma once

// The amount of one row of a yearly cost counter table (per vendor or
// component, with the "_labor", "_parts", "_shop", "_tax" and "_disc" rows)
// as the money text a cost block shows.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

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
// them: for a list that shows one amount a record, or a block that shows
// six.
class CounterRows {
public:
    // False after a read failure (the connection holds its message).
    // `where`, with its texts bound in order, narrows the read to the rows
    // that may be looked for: every row a later Find could take must pass it.
    bool Read(const QString& table, const QString& recordsTable, const QString& where = QString(),
              const QStringList& binds = {});
    // Reads only the rows a record of `recordsTable` may take when it has
    // no row of its very name: rows no record has by its very name, named
    // as one or as its trimmed name in another letter case. False after a
    // read failure.
    bool ReadOtherCase(const QString& table, const QString& recordsTable);
    // No rows, as a read that found none, for the records of `recordsTable`.
    void Empty(const QString& recordsTable);
    // Nothing when no row is found.
    std::optional<double> Find(const QString& record, const QString& share) const;
    // "$0.00" when no row is found.
    QString Text(const QString& record, const QString& share) const;

private:
    struct Row {
        QString name;
        double total;
    };
    const Row* exact(const QString& key) const;
    const Row* own(const QString& name, const QString& key) const;
    const Row* amount(const QString& name, const QString& share) const;
    const QSet<QString>& storedNames() const;

    std::vector<Row> m_rows;
    QHash<QString, int> m_exact;                 // the first row of each name
    QHash<QString, std::vector<int>> m_folded;   // the rows of each folded name, as read
    QString m_recordsTable;
    mutable std::optional<QSet<QString>> m_records;
};
