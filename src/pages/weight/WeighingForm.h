#pragma once

// The form of one weighing tab: what of its key bar, its calculator panels
// and the content calculator a weighing of its kind stores, how a stored
// weighing is put back, how the tab is emptied, and the tab's two states
// (a new weighing being entered, or a stored one shown).

#include "pages/weight/WeightRecords.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;
class WeightFilterContainerControl;
class ccFYR;

namespace platform {
class DefaultButtons;
}

class WeighingForm {
public:
    // A field of the tab by its panel instance and control name.
    using Lookup = std::function<QLineEdit*(const QString& panel, const QString& control)>;

    WeighingForm(WeightRecords::Kind kind, WeightFilterContainerControl* bar, ccFYR* content, QPushButton* save,
                 QPushButton* del, platform::DefaultButtons* defaults, Lookup lookup);

    WeightRecords::Kind WeighingKind() const { return m_kind; }
    // The table name the tab's commands pass ("weight_mh" to its save,
    // "weight_MH" to its delete; the trailer tab "weight_TT" to both).
    QString SaveTable() const;
    QString DeleteTable() const;
    QString Where(const char* routine) const;

    // The weighing as the tab shows it.
    WeightRecords::Weighing Read() const;
    // Puts a stored weighing back: the key bar, then every stored field in
    // the table's order, then the fuel type; the figures follow through the
    // fields' own changes.
    void Show(const WeightRecords::Weighing& w);
    // Empties the key bar's date, every field of the tab's panels and the
    // content calculator's quantities, in the order that leaves the computed
    // figures as the calculations give them.
    void Clear();

    // A new weighing: Delete reads "Cancel", Save is the Return button, the
    // key bar is open (its pop-ups refilled, keeping their choice), the date
    // is empty. A stored one: Delete reads "Delete", Save is no longer the
    // Return button, the key bar is locked.
    void SetNewWeighing();
    void SetStoredWeighing();
    // After a save: the key's pop-ups stay locked, the date opens.
    void SetSaved();
    bool Cancelling() const;

    // The key (vehicle and date) of the weighing the tab shows from the
    // file; empty while a new weighing is entered.
    const std::pair<QString, QString>& ShownKey() const { return m_shownKey; }
    void SetShownKey(const std::pair<QString, QString>& key) { m_shownKey = key; }

    WeightFilterContainerControl* Bar() const { return m_bar; }

private:
    WeightRecords::Kind m_kind;
    WeightFilterContainerControl* m_bar;
    ccFYR* m_content;
    QPointer<QPushButton> m_save;
    QPointer<QPushButton> m_delete;
    platform::DefaultButtons* m_defaults;
    Lookup m_lookup;
    std::pair<QString, QString> m_shownKey;
};
