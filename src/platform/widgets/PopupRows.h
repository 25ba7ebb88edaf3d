#pragma once

// The rows behind a pop-up menu: a text and an optional tag each. A long
// list of texts goes in as one shared list, without an item object per row,
// so a pick list of thousands of names fills at once.

#include <QAbstractListModel>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace platform {

class PopupRows final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit PopupRows(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // Rows without tags after the last.
    void append(const QStringList& texts);
    // Whether the rows are these texts, in this order, none with a tag.
    bool holds(const QStringList& texts) const;

private:
    QStringList m_texts;
    std::vector<QVariant> m_tags;   // empty until a row gets a tag
};

} // namespace platform
