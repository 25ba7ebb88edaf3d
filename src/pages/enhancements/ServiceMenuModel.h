#pragma once

// The rows of the Details tab's service pop-up: an empty first row, then
// "12 * 12" for service 12. Only the ids are kept (the service pick list,
// shared, not copied); each row's text is made when it is drawn.

#include "data/GlobalModule.h"

#include <QAbstractListModel>

class ServiceMenuModel : public QAbstractListModel {
public:
    explicit ServiceMenuModel(QObject* parent = nullptr);

    // Lists the service pick list as it is now, when it changed since last
    // listed (a reset of the rows); true when it did.
    bool Follow(const GlobalModule::IdList& services);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    GlobalModule::IdList m_ids;
    bool m_listed = false;
};
