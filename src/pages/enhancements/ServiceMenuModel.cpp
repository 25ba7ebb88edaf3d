#include "pages/enhancements/ServiceMenuModel.h"

#include "pages/enhancements/EnhancementRecords.h"

ServiceMenuModel::ServiceMenuModel(QObject* parent) : QAbstractListModel(parent) {}

bool ServiceMenuModel::Follow(const GlobalModule::IdList& services)
{
    // The list held here shares the pick list's storage: any add, delete or
    // rebuild since then gave the pick list storage of its own.
    if (m_listed && m_ids.isSharedWith(services))
        return false;
    beginResetModel();
    m_ids = services;
    m_listed = true;
    endResetModel();
    return true;
}

int ServiceMenuModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size()) + 1;
}

QVariant ServiceMenuModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() > m_ids.size())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    return index.row() == 0 ? QString() : EnhancementRecords::ServiceMenuRow(m_ids.at(index.row() - 1));
}
