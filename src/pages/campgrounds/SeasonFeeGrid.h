#pragma once

// One season's site rates on the "Sites, Fees & Payments" tab: a grid of
// site types with their daily to annual rates, typed in place. The page
// holds two, the prime season ("ps") and the off season ("os"); both list
// the built-in site types and the campground's own, sorted by site type. A
// finished edit is stored at once while a stored campground is on show; for
// a new one the rates wait in the grid until it is added (WriteRows).

#include "pages/campgrounds/CampgroundFeeRecords.h"
#include "pages/campgrounds/CampgroundFees.h"

#include <QHash>
#include <QWidget>

#include <array>

class ChecklistHost;
class QLabel;
class QLineEdit;
class QToolButton;

namespace platform {
class ListBox;
}

class SeasonFeeGrid : public QWidget {
    Q_OBJECT
public:
    enum class Season { Prime, Off };
    SeasonFeeGrid(Season season, ChecklistHost* host, QWidget* parent = nullptr);

    // "ps" or "os".
    QString Flag() const;
    // The other season's grid: a removed site type leaves both.
    void SetOther(SeasonFeeGrid* other) { m_other = other; }

    // The built-in site types, no rates.
    void DataClear();
    // The campground's stored fees: the built-in site types and its own,
    // sorted by site type, with the newest change time.
    void Show(const std::vector<CampgroundFeeRecords::FeeRecord>& records);
    // The campground's fees could not be read: the grid keeps what it showed,
    // which is not this campground's, so it takes no edit, "+" or "-" until
    // the next load or clear.
    void LoadFailed();
    // Stores every row that holds a rate or is the user's own under
    // `campground` (a campground just added). False after a reported failure.
    bool WriteRows(const QString& campground);

    // The handlers.
    void CellClick(int row, int column);
    void CellAction(int row, int column);
    void bbAdd_Action();
    void bbDel_Action();

    // The five rates of a row as the cells show them (empty is 0); a cell
    // the user left alone gives its rate as stored (NULL as nothing).
    CampgroundFeeRecords::Rates RatesOf(int row) const;

    QLabel* Label1 = nullptr;
    QLabel* laUpdate = nullptr;
    QLineEdit* tfLastUD = nullptr;
    platform::ListBox* Grid = nullptr;
    QToolButton* bbAdd = nullptr;
    QToolButton* bbDel = nullptr;

private:
    // `rates` nullptr: a site type without a stored row.
    void addRow(const QString& siteType, const QString& tag, const CampgroundFeeRecords::Rates* rates,
                const CampgroundFeeRecords::RateTexts& texts = {});
    bool save(int row);
    int rowOf(const QString& siteType) const;
    void setCell(int row, int column, const QString& text);
    void setUnread(bool unread);
    // The row's rates as the file now holds them, and the texts its cells show them as.
    void keepStored(int row, const CampgroundFeeRecords::Rates& rates, const CampgroundFeeRecords::RateTexts& texts);
    // The rates stored as texts whose cells the user left alone.
    CampgroundFeeRecords::RateTexts keptTexts(int row) const;

    Season m_season;
    ChecklistHost* m_host;
    SeasonFeeGrid* m_other = nullptr;
    bool m_unread = false;
    // By site type, the rates as read and the texts the cells showed them
    // as; nothing for a cell the user has edited since.
    struct StoredRates {
        CampgroundFeeRecords::Rates values;
        CampgroundFeeRecords::RateTexts texts;
        std::array<std::optional<QString>, 5> shown;
    };
    QHash<QString, StoredRates> m_stored;
};
