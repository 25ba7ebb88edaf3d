#pragma once

// What the two tabs of the categories and locations window share: a list of
// one set's values, each its own key, added, renamed (the key rewritten) and
// deleted after the question that tells how many items use it. A tab's own
// form says how its fields show and spell a value.

#include "pages/RecordEditor.h"
#include "pages/inventory/InventoryRecords.h"

#include <optional>

class EditCategoriesAndLocationsWindow;

class ValueSetForm : public RecordForm {
public:
    // `kind` names the value in the delete question ("Category"), `add`,
    // `update`, `count` and `remove` the routines its messages name.
    ValueSetForm(EditCategoriesAndLocationsWindow& window, const InventoryRecords::ValueSet& set,
                 platform::ListBox*& list, qint64& count, const QString& kind);

    void FillList(platform::ListBox& list) override;
    // A value added after a failed read lists the set again: listed alone,
    // the other values could not be chosen until the window was reopened.
    bool ListedEveryRecord() const override { return m_listedAll; }
    // The window opens on its lists alone: no value chosen or shown.
    bool StartsWithNoRowOpen() const override { return true; }
    // Save at the question before another row leaves that row chosen, not
    // shown: the form keeps the value just saved.
    AfterSavedRowChange RowAfterSavedChange(bool) const override { return AfterSavedRowChange::SelectChosen; }
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool ConfirmDelete(int row) override;
    bool DeleteRecord(int row) override;
    QString SaveRoutine(bool adding) const override { return Routine(adding ? "Add" : "Update"); }
    QString DeleteRoutine() const override { return Routine("Delete"); }
    bool HasStoredRecords() override;
    // A value is its own key, the empty name, which may be stored, included.
    bool KeyedByText() const override { return true; }
    QString FormKey() const override;
    bool WriteRow(platform::ListBox& list, int row) override;
    // An added value takes its sorted place; a renamed one keeps its row.
    void PlaceRow(platform::ListBox& list, int row) override;
    void AfterWrite() override;
    // Cancel with no row chosen keeps the entry pending; its Save then goes to
    // the value it was begun on, or adds it when it was begun with New.
    bool CancelWithoutRowKeepsForm() const override { return true; }
    // Deleting the last value leaves it on show; with none stored a save adds.
    bool LastDeleteKeepsForm() const override { return true; }
    SavedAs LastSavedAs() const override { return m_added ? SavedAs::NewRecord : SavedAs::AsAsked; }
    // A rename the Save button could not store shows the stored value again.
    void AfterRefusedSave() override;

protected:
    // The tab's editor.
    virtual RecordEditor& Editor() const = 0;
    // The value the fields spell for an add; a rename stores it as
    // `RenameValue` makes it.
    virtual QString ValueToAdd() const = 0;
    virtual QString RenameValue(const QString& added) const { return added; }
    // Why the fields' value can't be stored; empty when it can.
    virtual QString Refusal(const QString& /*value*/) { return QString(); }
    // Shown when the value a rename starts from is no longer stored.
    virtual QString NotFoundText() const { return QString(); }
    // The fields still show the stored value as loaded: a rename keeps it
    // byte for byte and checks nothing.
    virtual bool ShowsStoredUntouched() const { return false; }
    QString Routine(const char* name) const;

    EditCategoriesAndLocationsWindow& m_window;
    QString m_loaded;   // the value on show
    bool m_holdsValue = false;   // a stored value was loaded (not an entry begun with New)
    QString m_saved;    // the value just written

private:
    // The value the last check read, or the fields read now when none ran.
    QString checkedValue();
    // The value just written, or the one the fields spell.
    QString formValue() const;

    std::optional<QString> m_checked;
    bool m_added = false;   // the last write added a value
    bool m_listedAll = true;   // the last fill read every stored value
    const InventoryRecords::ValueSet& m_set;
    platform::ListBox*& m_list;
    qint64& m_count;
    QString m_kind;
};
