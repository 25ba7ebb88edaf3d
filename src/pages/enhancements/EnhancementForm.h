#pragma once

// The Enhancements page's project form: how a project fills a row of the
// project list and the Details tab, and what saving and deleting one does.

#include "pages/FieldBaselines.h"
#include "pages/RecordEditor.h"
#include "pages/enhancements/EnhancementRecords.h"

#include <QString>

class EnhancementsContainerControl;

class EnhancementForm final : public RecordForm {
public:
    explicit EnhancementForm(EnhancementsContainerControl& page) : m_page(page) {}

    // The id of the project the form shows: 0 for a new one or none.
    qint64 ShownProject() const { return m_shown; }

    void FillList(platform::ListBox& list) override;
    bool ListedEveryRecord() const override { return m_listedAll; }
    bool LoadRecord(int row) override;
    // A project not found leaves the buttons at rest; one whose cost lists
    // could not be read is open, its fields filled, as edited.
    bool RestsAfterLoad(LoadEnd why) const override { return why != LoadEnd::Failed || !m_projectUnread; }
    bool FailedLoadReadsEdited() const override { return !m_projectUnread; }
    bool FailedLoadReselectsOpenRow() const override { return true; }
    // The project deleted is gone from the file: when the one chosen next
    // cannot be read, the form shows none, or a save would store it again.
    bool FailedLoadAfterDeleteEmptiesForm() const override { return true; }
    // A new project let go whose next project cannot be read stays new; one
    // whose cost lists alone failed has that project on show, to be updated.
    bool FailedCancelKeepsEdits() const override { return m_projectUnread; }
    void ClearForm() override;
    // New and Cancel read the indirect costs again: a cost changed or typed
    // in and not saved is asked about first. Cancel at the question keeps
    // every edit.
    bool MayStartNew() override;
    bool MayCancel() override { return MayStartNew(); }
    void ShowDependent(const RecordEditor& costs) override;
    void AfterDependentsAsked(bool letGo) override;
    // Dates that are not empty must be dates: the summary sorts by them.
    bool Verify() override;
    // A save that cannot begin or commit names the routine its other
    // failures name.
    QString SaveRoutine(bool) const override { return QStringLiteral("ccEnhData.RecordSave"); }
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    QString DeleteRoutine() const override { return QStringLiteral("ccEnhData.RecordDelete"); }
    // A delete that cannot open its unit of work is told so in these words.
    QString FailedDeleteText(const QString& message, bool begun) const override
    {
        return begun ? QString() : EnhancementRecords::DeleteBeginFailedText(message);
    }
    bool HasStoredRecords() override;
    bool ShownRecordGone() const override;
    QString FormKey() const override;
    bool WriteRow(platform::ListBox& list, int row) override;
    // The saved row goes to its place by title, whatever heading was clicked.
    void PlaceRow(platform::ListBox& list, int row) override;
    void AfterWrite() override;
    void AfterRefusedSave() override;
    // Cancel at the question before another project leaves no project
    // chosen; the edited one stays on show. Cancel at a cost's question
    // keeps the project's row chosen: the cost's buttons, off with no
    // project chosen, are how the edit kept is stored.
    AfterCancelledRowChange RowAfterCancelledChange(bool) const override;
    // Save at that question ends with the saved project chosen and on show,
    // not the one clicked.
    AfterSavedRowChange RowAfterSavedChange(bool) const override { return AfterSavedRowChange::KeepSaved; }

private:
    // The list's column of project titles, its order after every fill.
    static constexpr int kTitleColumn = 1;
    // The project the form shows, read once for the check and the save.
    EnhancementRecords::Project readProject() const;
    // Stores the checked project under `id` (0: a new project); false after the user was told why.
    bool save(qint64 id);

    EnhancementsContainerControl& m_page;
    qint64 m_shown = 0;
    // The tab on show before the costs' question brought the Details forward.
    int m_tabBeforeQuestion = -1;
    // The last fill listed every stored project it was to list.
    bool m_listedAll = false;
    qint64 m_saved = 0;   // the id the last save wrote
    // The project as loaded: an untouched description and a vehicle the menu
    // does not list are stored back as they were.
    QString m_storedDescription;
    QString m_storedVehicle;
    // The vehicle the pop-up showed for it (none: empty).
    QString m_shownVehicle;
    // Its text columns stored as NULL: kept so while their fields stay empty.
    QStringList m_nullColumns;
    // The two date fields as loaded, with the cells they were read from.
    FieldBaselines m_dates;
    QString m_savedTitle;
    // The title of the chosen row whose project was not found: the form
    // still shows the project before it, which a save must not write under
    // that row. Empty once a project is loaded or the form emptied.
    QString m_goneTitle;
    // The last load's project could not be read at all (its cost lists are
    // another matter: the project itself is then on show).
    bool m_projectUnread = false;
    EnhancementRecords::Project m_checked;   // as the last check read it
    bool m_listTakesFocus = false;            // a save went through
};
