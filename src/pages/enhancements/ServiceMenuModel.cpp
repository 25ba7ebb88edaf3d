#include "pages/enhancements/ServiceMenuModel.h"

#include "data/Data.h"
#include "pages/enhancements/EnhancementRecords.h"
#include "platform/Database.h"

#include <algorithm>
#include <functional>

ServiceMenuModel::ServiceMenuModel(QObject* parent) : QAbstractListModel(parent) {}

void ServiceMenuModel::Reload()
{
    // Counting every service is most of what a refill of the project list
    // costs on a file of many years: it is done again only once something
    // was written.
    const std::shared_ptr<platform::Database> db = Data::MainDB;
    const qint64 changes = db ? db->totalChanges() : -1;
    const qint64 version = db ? db->dataVersion() : -1;
    if (db && m_countedIn.lock() == db && changes == m_countedChanges && version == m_countedVersion) {
        // A block that could not be read is read again when next drawn.
        std::erase_if(m_blocks, [](const auto& b) { return b.second.isEmpty(); });
        return;
    }
    beginResetModel();
    m_services = EnhancementRecords::CountServices();
    m_blocks.clear();
    endResetModel();
    const bool counted = db && !db->error();
    m_countedIn = counted ? db : std::shared_ptr<platform::Database>();
    m_countedChanges = counted ? changes : -1;
    m_countedVersion = counted ? version : -1;
}

int ServiceMenuModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_services) + 1;
}

QVariant ServiceMenuModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() > m_services)
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    if (index.row() == 0)
        return QString();
    const qsizetype service = index.row() - 1;
    const QList<qint64>& ids = block(service / kBlock);
    const qsizetype at = service % kBlock;
    return at < ids.size() ? EnhancementRecords::ServiceMenuRow(ids.at(at)) : QString();
}

const QList<qint64>& ServiceMenuModel::block(qsizetype number) const
{
    auto found = m_blocks.find(number);
    if (found != m_blocks.end())
        return found->second;
    using EnhancementRecords::ServiceIdsAfter;
    using EnhancementRecords::ServiceIdsBefore;
    const qsizetype first = number * kBlock;
    const int size = int(std::min<qint64>(kBlock, m_services - first));
    // Read from whichever end or block read already is nearest: the ids
    // skipped on the way are what a read costs.
    qint64 skip = first;
    std::function<QList<qint64>()> read = [first, size] { return ServiceIdsAfter(std::nullopt, first, size); };
    const qint64 fromEnd = m_services - first - size;
    if (fromEnd < skip) {
        skip = fromEnd;
        read = [fromEnd, size] { return ServiceIdsBefore(std::nullopt, fromEnd, size); };
    }
    const auto next = m_blocks.upper_bound(number);
    if (next != m_blocks.end() && !next->second.isEmpty() && (next->first - number - 1) * kBlock < skip) {
        const qint64 gap = (next->first - number - 1) * kBlock;
        skip = gap;
        read = [gap, size, bound = next->second.first()] { return ServiceIdsBefore(bound, gap, size); };
    }
    if (next != m_blocks.begin()) {
        const auto previous = std::prev(next);
        const qint64 gap = (number - previous->first - 1) * kBlock;
        if (!previous->second.isEmpty() && gap < skip)
            read = [gap, size, bound = previous->second.last()] { return ServiceIdsAfter(bound, gap, size); };
    }
    return m_blocks.emplace(number, read()).first->second;
}
