#pragma once

// One checklist of the Campgrounds page (facilities, site features,
// services, activities, rules and the others): a list of items with a tick
// each and, for some, a value beside it, with "+" and "-" for the user's own
// items. Everything that differs between the checklists comes from their row
// of the table in CampgroundChecklists.h; the tab has no code per checklist.
// A tick or value the user changes is stored at once while a stored
// campground is on show; for a new one it waits on the tab until the
// campground is added (WriteRows).

#include "pages/campgrounds/CampgroundChecklists.h"

#include <QHash>
#include <QVariant>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class ChecklistHost;
class QLabel;
class QToolButton;

namespace platform {
class ListBox;
}
namespace CampgroundRecords {
struct ChecklistTick;
}

class ChecklistTab : public QWidget {
    Q_OBJECT
public:
    ChecklistTab(const CampgroundChecklists::Config& config, ChecklistHost* host, QWidget* parent = nullptr);

    const CampgroundChecklists::Config& Config() const { return m_config; }

    // Every item unticked, in the order the checklist's row gives for a clear.
    void DataClear();
    // The loader: the items again and the ticks and values stored for the
    // campground on show. Nothing while the database is closed.
    void Load();
    // Stores the ticked rows and those with a value under `campground` (a
    // campground just added). False after a failure that was reported.
    bool WriteRows(const QString& campground);

    // The handlers.
    void CellClick(int row, int column);   // a click in a rating cell rates the item
    void CellAction(int row, int column);  // a tick or a value changed by the user
    void bbAdd_Action();
    void bbDel_Action();

    // The item titles in list order.
    QStringList Titles() const;
    // The value the row stores as its rate.
    double RateOf(int row) const;

    QLabel* Label1 = nullptr;
    platform::ListBox* lbList = nullptr;
    QToolButton* bbAdd = nullptr;
    QToolButton* bbDel = nullptr;

private:
    void buildRows(bool sort);
    void sortByItem();
    // Writes the row as it shows; a failed write puts back the tick and the
    // value it showed before the user's change (false then).
    bool store(int row, bool wasTicked, const QString& wasValue);
    bool hasValueColumn() const;
    // A value typed in place (a count, an amount, a rate).
    bool typedValue() const;
    // Sets a value cell from code; it is what a refused edit goes back to.
    void setValueCell(int row, const QString& text);
    // A value cell the load filled from the stored rate: that rate goes back
    // as stored (none, a text, a fraction) while the cell shows what the
    // load put there.
    void showStoredValue(int row, const QString& text, const QVariant& stored);
    std::optional<QVariant> keptRate(int row) const;
    // Reads an edited value cell: false (after telling the user) when it is
    // no number, and the cell shows its last value again.
    bool acceptEdit(int row);

    const CampgroundChecklists::Config& m_config;
    ChecklistHost* m_host;
    // The shown campground's values could not be read: the empty cells
    // would be stored over them, so the list takes no ticks or values
    // until it is read again.
    void setValuesUnread(bool unread);
    bool m_valuesUnread = false;
    // The last read of the shown campground's ticks failed: every row shows
    // unticked, whatever the file holds.
    bool m_ticksUnread = false;
    // The row each stored tick shows on, in the order the load applies them.
    std::vector<std::pair<int, const CampgroundRecords::ChecklistTick*>> placeTicks(
        const std::vector<CampgroundRecords::ChecklistTick>& ticks) const;
    // The tick the file holds for the row's item, read again; nothing after
    // a failed read (told).
    std::optional<bool> storedTick(int row) const;
    struct StoredValue {   // as loaded
        QVariant rate;
        QString shown;
    };
    // By item: every row of one item writes the one stored row.
    QHash<QString, StoredValue> m_storedValues;
    // The stored tick by item, kept while its row still shows the tick as loaded.
    struct StoredTick {
        QVariant yes;
        bool shown = false;
    };
    QHash<QString, StoredTick> m_storedTicks;
    std::optional<QVariant> keptTick(int row) const;
};
