#pragma once

// The rows behind a ListBox: cell texts kept in one flat array, a tag per
// row, and the rare per-cell extras (tags, ticks, cell types, fonts) only on
// the rows that have them. Rows stay where they were stored; the list's
// order is a separate array of positions, so a sort moves numbers, not rows.
// The view asks for the texts it draws.

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace platform {

class ListBox;

class ListBoxModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    struct CellExtra {
        int column = 0;
        QVariant tag;
        std::unique_ptr<QFont> font;
        signed char check = -1;   // -1: never set
        int type = 0;             // ListBox::CellType; 0 is Default
    };
    struct Row {
        quint64 id = 0;   // stays with the row when rows move
        QVariant tag;
        std::vector<CellExtra> extras;   // only the cells that have any
    };

    explicit ListBoxModel(ListBox* list);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int rows() const { return static_cast<int>(m_order.size()); }
    int columns() const { return m_columns; }
    void setColumns(int count);
    QString heading(int column) const { return m_headings.value(column); }
    void setHeading(int column, const QString& text);

    const QString& text(int row, int column) const { return m_cells[cellAt(row, column)]; }
    void setText(int row, int column, const QString& text);
    Row& row(int r) { return m_rows[stored(r)]; }
    const Row& row(int r) const { return m_rows[stored(r)]; }
    // The row's extras of a cell; null when it has none.
    const CellExtra* extra(int row, int column) const;
    // The cell's extras, made when missing; tell the view with changed().
    CellExtra& extraFor(int row, int column);
    void changed(int row, int column);

    // Appending: rows added between begin and end reach the view at once.
    void beginAppend(qsizetype expected);
    QString* appendRow();   // the new row's cells, valid until the next append
    void endAppend();

    void insertRow(int row, const QString& firstCell);
    void removeRow(int row);
    void clear();
    // Puts the rows in a new order: new row i is the row that was at order[i].
    // Selections and other kept positions follow their rows.
    void reorder(const std::vector<int>& order);
    int rowOfId(quint64 id) const;
    // Between these the rows may change any way; the view hears of it once,
    // as a new list, at the end.
    void beginRefill();
    void endRefill();
    bool refilling() const { return m_refilling > 0; }

private:
    int newStoredRow();
    void flush();
    size_t stored(int row) const { return size_t(m_order[size_t(row)]); }
    size_t cellAt(int row, int column) const { return stored(row) * size_t(m_columns) + size_t(column); }

    ListBox* m_list;
    int m_columns = 1;
    QStringList m_headings{QString()};
    std::vector<QString> m_cells;   // by stored row, m_columns each
    std::vector<Row> m_rows;        // by stored row; removed rows stay empty until the list is cleared
    std::vector<int> m_order;       // the stored row at each position of the list
    quint64 m_nextId = 1;
    // Rows the view knows of: appended rows join at the end of the append.
    int m_shown = 0;
    int m_refilling = 0;
};

} // namespace platform
