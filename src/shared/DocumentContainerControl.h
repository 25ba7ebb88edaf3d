#pragma once

// The Documents tab of a component: up to ten references to document files
// that stay where they lie on disk. Files dropped on the list are added; a
// double-click opens a document in its application, the right-click menu
// opens it, shows it in the file manager or removes the reference. The pane
// never touches the database: the page loads and stores the references with
// the component.
//
// How the Components page hosts it:
//  - `DocumentContainer = new DocumentContainerControl(documentsTab)`, placed
//    at (342, 110), 738 x 489 in page coordinates, locked on all four sides.
//  - Loading a component (PartPopData): SetDocuments(fields.documents), and
//    SelectedRowLabel->setText(QString::number(LBPart->ListIndex())).
//  - Clearing the form (PartDataClear): ClearDocuments().
//  - Saving (PartAdd / PartUpdate): fields.documents = Documents().
//  - Connect ReferenceAdded to PartButChange("changed") plus disabling the
//    vehicle pop-up, and ReferenceRemoved to PartButChange("changed"); both
//    come only from the user's drops and menu choices, never from the
//    page's own loading.

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QLabel;
class QMenu;
class QMimeData;

namespace platform {
class Anchors;
class ListBox;
}

class DocumentContainerControl : public QWidget {
    Q_OBJECT
public:
    // A document's name and its path in shell form.
    using DocumentRef = QPair<QString, QString>;
    static constexpr int kMaxDocuments = 10;

    explicit DocumentContainerControl(QWidget* parent = nullptr);

    // The references as the list holds them, in order.
    QList<DocumentRef> Documents() const;
    // Shows a component's references (those with a path), in order.
    void SetDocuments(const QList<DocumentRef>& documents);
    void ClearDocuments();

    // A dropped file; true when it was taken (told to the user otherwise).
    bool DocumentList_DropObject(const QMimeData* data);
    void DocumentList_DoubleClick();
    // The selected reference's menu; empty when it has none.
    void DocumentList_ConstructContextualMenu(QMenu& menu);
    void DocumentList_ContextualMenuAction(const QString& item);

    platform::ListBox* DocumentList = nullptr;
    QLabel* SelectedRowLabel = nullptr;   // never shown; the page keeps its list row here

signals:
    void ReferenceAdded();
    void ReferenceRemoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selected row's file, or nothing after telling the user.
    bool selectedFile(QString& nativePath) const;
    void openOrReveal(bool reveal);

    platform::Anchors* m_anchors = nullptr;
};
