#pragma once

// The field that names a service record's scanned paperwork: the bare file
// name of a PDF in the scanned-documents folder (a preference). The user
// cannot type in it; a dropped PDF or the right-click menu sets it, and the
// menu also opens the document in the default viewer, removes the reference,
// and asks the page for the document inventory and the find window.
//
// How the Service page hosts it:
//  - `ReferenceDocumentsField = new ScannedDocumentField(serviceInfoTab)`,
//    placed at (569, 658), 109 x 22 (page coordinates), locked left and
//    bottom, under its caption "Reference Documents".
//  - Loading a record: setText(record docref); clearing the form: clear();
//    saving: docRef = text() (trimmed for a new record). setText from code
//    raises nothing.
//  - Connect Changed to ServButChange("changed"); FindRequested to showing
//    the find window (DoSDFind); AuditRequested to opening the inventory
//    window, which the page hands to ReplaceAuditWindow before filling it.
//  - Tooltips: HelpTagSet(GlobalModule::PrefToolTip).

#include <QLineEdit>

class QMenu;
class QMimeData;

class ScannedDocumentField : public QLineEdit {
    Q_OBJECT
public:
    explicit ScannedDocumentField(QWidget* parent = nullptr);

    // The right-click menu's items, the same whatever the field holds.
    void ConstructContextualMenu(QMenu& menu);
    void ContextualMenuAction(const QString& item);
    // A dropped file; true when it was taken.
    bool DropObject(const QMimeData* data);

    // Puts a chosen PDF's name into the field.
    void DoSDInsert();
    // Opens the named document from the scanned-documents folder, asking for
    // the folder when it is unknown or the document is not in it.
    void DoSDOpen();
    // Asks for the scanned-documents folder; true when one was chosen and kept.
    bool SetSOFolder();

    // The document's path in the folder; empty when the name would lead out
    // of it or cannot name a file.
    static QString DocumentPath(const QString& folder, const QString& name);

    // Closes the inventory window opened before, if it is still there, and
    // keeps `fresh` as the one to close next time.
    static void ReplaceAuditWindow(QWidget* fresh);

    void HelpTagSet(bool on);

signals:
    // The user changed the reference (the record now has unsaved changes).
    void Changed();
    void FindRequested();
    void AuditRequested();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
