#pragma once

// The Area Business tab's record form: how a campground's businesses fill
// the list and the entry fields (from the list's own cells), the checks
// before a save, and what storing and deleting a business does. Its editor
// is a dependent of the campground editor, so it is refilled whenever a
// campground is shown.

#include "pages/campgrounds/CampgroundSubForm.h"
#include "pages/campgrounds/BusinessRecords.h"

#include <optional>

class ccCGBuz;

class BusinessForm final : public CampgroundSubForm {
public:
    explicit BusinessForm(ccCGBuz& tab) : m_tab(tab) {}

    void FillList(platform::ListBox& list) override;
    // A refill after a save that cannot read the list keeps the business
    // just saved on show: emptied, a further save stored a nameless business.
    bool ListFillComplete() const override { return !FailedFillKeepsForm(); }
    bool FailedFillKeepsForm() const override;
    bool LoadRecord(int row) override;
    void ClearForm() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    QString DeleteRoutine() const override { return QStringLiteral("ccCGBuz.BuzDelete"); }
    bool HasStoredRecords() override;
    // Cancel at the question before another row leaves no row selected.
    AfterCancelledRowChange RowAfterCancelledChange(bool) const override { return AfterCancelledRowChange::NoRow; }
    // After deleting the last row nothing is selected.
    AfterDelete RowAfterDelete() const override { return AfterDelete::RowMovedInOrNone; }
    // New empties the fields: each that held text is edited.
    bool NewFilledIn() const override { return m_clearedValues; }
    // A save by the button shows the campground's first business again;
    // one listed alone, its list unread, stays chosen.
    bool SaveRefillsList() const override { return !m_writtenAlone; }
    // A failed commit is named after the tab's save, as its other errors are.
    QString SaveRoutine(bool) const override { return QStringLiteral("ccCGBuz.BuzUpdate"); }
    QString FormKey() const override;
    bool ListsSavedRecord() const override;
    bool WriteRow(platform::ListBox& list, int row) override;
    void PlaceRow(platform::ListBox& list, int row) override;
    void OnNew() override;
    void AfterWrite() override;
    void AfterRefusedSave() override;

    // The business as the entry fields show it.
    BusinessRecords::Business FormBusiness() const;
    // The rating a stored text stands for: its number without the fraction,
    // 0 for none, kept within 0 to 10.
    static int RatingOf(const QString& text);

private:
    CampgroundContainerControl& page() const override;
    bool save(bool editorAdding);
    // The listed row of the business last written, `except` left out; -1
    // when none shows it.
    int savedRow(const platform::ListBox& list, int except) const;

    ccCGBuz& m_tab;
    bool m_tagsRead = false;       // the stored tags are in the pick list
    bool m_editorAdding = false;   // the editor appends a row for the saved record
    bool m_clearedValues = false;  // the last clearing emptied a field
    bool m_fillFailed = false;     // the last fill could not read the list
    bool m_writtenAlone = false;   // the business saved last is listed alone
    // The campground of a business saved since the last fill that read the
    // list (an empty name is a nameless campground's).
    std::optional<QString> m_savedUnder;
    // What it was before the save under way: a save rolled back stored nothing.
    std::optional<std::optional<QString>> m_savedUnderBefore;
    BusinessRecords::Saved m_saved = BusinessRecords::Saved::Refused;
    // The loaded business's stored rating and the row the pop-up shows for
    // it: one outside 0-10 (another program's) is kept while left alone.
    std::optional<int> m_storedRating;
    int m_shownRating = -1;
    bool m_ratingLoaded = false;   // a stored business's rating is on show
    QString m_loadedName;          // the name of the business loaded
    QString m_loadedTags;          // its tags and comment as listed
    QString m_loadedComment;
    QString m_loadedUnder;         // the campground text it is stored under
    QString m_writtenUnder;        // that of the business last written
};
