#include "pages/enhancements/ServiceMenuModel.h"

#include "pages/enhancements/EnhancementRecords.h"

#include <algorithm>
#include <functional>

ServiceMenuModel::ServiceMenuModel(QObject* parent) : QAbstractListModel(parent) {}

void ServiceMenuModel::Reload()
{
    beginResetModel();
    m_services = EnhancementRecords::CountServices();
    m_blocks.clear();
    endResetModel();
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
