#pragma once

// The Campgrounds page: the campground names at the left, filtered by state
// or province, and the selected campground in ten tabs: its General data,
// checklists of what it offers (stored as they are ticked), its rules, and
// the tabs of its fees, businesses, reservations and visits. New/Save and
// Delete/Cancel, shown on the General tab, keep the campground itself; a
// campground is known by its name, which stays fixed once stored.

#include "pages/PageContainer.h"
#include "pages/RecordEditor.h"
#include "pages/campgrounds/CampgroundForm.h"
#include "pages/campgrounds/CampgroundRecords.h"
#include "pages/campgrounds/ChecklistHost.h"

#include <QHash>
#include <QSet>

#include <optional>

#include <vector>

class CampgroundListContainerControl;
class CampgroundMainContainerControl;
class ChecklistTab;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class SeasonFeeGrid;
class ccCGBuz;
class ccCGElect;
class ccCGHist;
class ccCGHistList;
class ccCGResv;
class ccCGRules;

namespace platform {
class ListBox;
class PopupMenu;
}

class CampgroundContainerControl : public PageContainer, public ChecklistHost {
    Q_OBJECT
public:
    explicit CampgroundContainerControl(QWidget* parent = nullptr);
    ~CampgroundContainerControl() override;

    // The page frame. The page enables no Record menu item of its own.
    void Event_Open() override;
    // The first list and its first campground, with the buttons as laid out.
    void Event_FirstShown() override;
    void Event_EnableMenuItems(const std::function<void(const QString&)>& enable) override;
    bool RecordMenuCommand(RecordCommand command) override;

    // The first opening: tooltips, the filter, the list and its first campground.
    void CampInit();
    // Tooltips by the tooltip preference.
    void HelpTagSet();
    // The site-facilities checklist's tooltips, set whenever a campground is shown.
    void HandleName2Pan0();
    // Empties every tab for a new campground (reads and writes no table).
    void DataClear();
    // Every tab's loader, for the campground in the name field.
    void PopTabs();
    // The loader of the two season fee grids.
    void PopFee();

    // The checklist host.
    QString ShownCampground() const override;
    bool CampgroundStored() const override;

    RecordEditor& Editor() const { return *m_editor; }
    // The campground as the form shows it, read once.
    CampgroundRecords::Campground FormCampground() const;
    // The texts still showing what the load put there (pop-ups aside).
    QSet<QString> UntouchedTexts() const;
    // The columns stored as NULL whose controls still show what the load put
    // there: an update keeps them NULL.
    QSet<QString> UntouchedNulls() const;
    // After a committed update: the columns it kept NULL (the others now hold a value).
    void KeepStoredNulls(const QSet<QString>& columns) { m_nullColumns = columns; }
    // Shows a stored campground in the form's controls. A stored choice its
    // pop-up does not offer shows no row and is what a save writes back.
    void ShowCampground(const CampgroundRecords::Campground& campground);
    // The controls of the campground's own columns, with their column names.
    QList<QPair<QString, QWidget*>> ColumnControls() const;
    // The checklist tabs, in the order they load, and the one of that name
    // ("ccCGFac1"), or nullptr.
    const std::vector<ChecklistTab*>& Checklists() const;
    ChecklistTab* Checklist(const QString& instance) const;

    // File > Export > Campgrounds and Campground Visits: every campground,
    // and every stay of every campground.
    void HandleExportCG_csv();
    void HandleExportHist_csv();

    // The state filter and the tab change.
    void PU_States_Change();
    void CampgroundPanel_Change(int value);
    // After the visits were listed or one was written: the History List,
    // when on show, reads them again (off show, its tab reads them).
    void VisitsChanged();

    QFrame* HeaderRectangle = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label1 = nullptr;
    platform::PopupMenu* PU_States = nullptr;
    CampgroundListContainerControl* CampgroundListContainer = nullptr;
    platform::ListBox* LBCGName = nullptr;
    QTabWidget* CampgroundPanel = nullptr;
    CampgroundMainContainerControl* CampgroundMainContainer = nullptr;
    SeasonFeeGrid* ccCGPSFee1 = nullptr;
    SeasonFeeGrid* ccCGOSFee1 = nullptr;
    ccCGRules* ccCGRules1 = nullptr;
    ccCGElect* ccCGElect1 = nullptr;
    ccCGBuz* ccCGBuz1 = nullptr;
    ccCGResv* ccCGResv1 = nullptr;
    ccCGHist* ccCGHist1 = nullptr;
    ccCGHistList* ccCGHistList1 = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* SaveButton = nullptr;

private:
    void CreateControls();
    // The row a pop-up's stored choice was shown as, while that choice is
    // kept until the user picks another; nothing otherwise.
    std::optional<int> keptChoiceRow(const QString& column) const;
    void WireEvents();

    CampgroundForm m_form;
    RecordEditor* m_editor = nullptr;
    std::vector<ChecklistTab*> m_checklists;   // in the order they load
    QHash<QString, QString> m_storedChoices;    // the pop-ups' stored texts, by column
    QHash<QString, int> m_shownChoiceRows;      // the rows the load showed them as
    // The other fields' stored texts, by column: one left alone is saved as stored.
    QHash<QString, QString> m_storedTexts;
    QSet<QString> m_nullColumns;   // of the campground shown, stored as NULL
    bool m_once = false;
};
