#pragma once

// The stops of the trip in the Trip Log's form, typed in place in the stop
// list. A dependent of the trip's form: it is filled whenever a trip is shown
// or the form is cleared; its rows are stored with the trip's save, and an
// edit of a stop marks the trip edited, so the trip's question covers it.

#include "pages/RecordEditor.h"

class TripLogContainerControl;

class StopForm final : public RecordForm {
public:
    explicit StopForm(TripLogContainerControl& page) : RecordForm(4), m_page(page) {}

    // The tag of a stop row that is stored, and of one added with "+".
    static const QString kOld;
    static const QString kNew;

    void FillList(platform::ListBox& list) override;
    bool LoadRecord(int row) override;
    void ClearForm() override {}
    bool Verify() override { return false; }
    // Stops are written by the trip's save, never on their own.
    bool AddRecord() override { return false; }
    bool UpdateRecord() override { return false; }
    bool ConfirmDelete(int row) override;
    bool DeleteRecord(int row) override;
    // A removed stop leaves no row marked, so "-" asks nothing until one is.
    AfterDelete RowAfterDelete() const override { return AfterDelete::NoRow; }
    bool HasStoredRecords() override { return true; }
    QString FormKey() const override { return QString(); }
    // The stops are typed in place.
    QList<platform::ListBox*> TypedLists() const override;

private:
    TripLogContainerControl& m_page;
};
