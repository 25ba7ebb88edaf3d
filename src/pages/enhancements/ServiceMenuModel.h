#pragma once

// The rows of the Details tab's service pop-up: an empty first row, then
// "12 * 12" for service 12, every service in ascending order. The services
// are only counted up front; the ids are read in blocks as rows are drawn,
// so a file of many years costs no more to list than a small one.

#include <QAbstractListModel>
#include <QList>

#include <map>
#include <memory>

namespace platform {
class Database;
}

class ServiceMenuModel : public QAbstractListModel {
public:
    explicit ServiceMenuModel(QObject* parent = nullptr);

    // Lists the services as they are now: counts them and forgets the ids
    // read before (a reset of the rows). While nothing was written to the
    // file since the last count, the rows stay as they are.
    void Reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    static constexpr qsizetype kBlock = 256;
    // The ids of services kBlock * number up to the next block's first
    // (read when first wanted); empty when they could not be read.
    const QList<qint64>& block(qsizetype number) const;

    qint64 m_services = 0;
    mutable std::map<qsizetype, QList<qint64>> m_blocks;
    // The file and its write counts when the services were last counted.
    std::weak_ptr<platform::Database> m_countedIn;
    qint64 m_countedChanges = -1;
    qint64 m_countedVersion = -1;
};
