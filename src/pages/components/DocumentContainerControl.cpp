/*
 * Keeps a component's document references in a three-column list, which is itself the only store:
 * Show fills it, Documents reads it back, and no copy is held beside it. Drops and right-clicks
 * reach the list's viewport, where eventFilter turns them into AddDocument and RemoveReference
 * calls. Both renumber the rows and then emit edited; Show renumbers too but stays silent, so
 * loading a record does not count as a user's change.
 */
#include "pages/components/DocumentContainerControl.h"

#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>

namespace {

const QSize kDesignSize(738, 489);

} // namespace

DocumentContainerControl::DocumentContainerControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DocumentContainer"));
    resize(kDesignSize);
    // Positions passed to Place are measured against this design size: the list ends at 20 + 698 =
    // 718 of 738, leaving the same margin of 20 on the right as on the left.
    auto* anchors = new platform::Anchors(this, kDesignSize);
    DocumentList = new platform::ListBox(this);
    DocumentList->setObjectName(QStringLiteral("DocumentList"));
    DocumentList->setAccessibleName(QStringLiteral("Documents"));
    DocumentList->SetColumnCount(3);
    DocumentList->SetHasHeading(true);
    DocumentList->SetHeading(0, QStringLiteral("Index"));
    DocumentList->SetHeading(1, QStringLiteral("File Name"));
    DocumentList->SetHeading(2, QStringLiteral("Path"));
    DocumentList->SetColumnWidths(QStringLiteral("50,*,2*"));
    DocumentList->setToolTip(QStringLiteral("Drop document files here; right-click a row to remove it."));
    DocumentList->setAcceptDrops(true);
    DocumentList->viewport()->setAcceptDrops(true);
    // Mouse and drop events of a scrolling list go to its viewport, so the filter sits there and
    // not on the list itself.
    DocumentList->viewport()->installEventFilter(this);
    anchors->Place(DocumentList, 20, 20, 698, 449,
                   platform::LockLeft | platform::LockTop | platform::LockRight | platform::LockBottom);
    SelectedRowLabel = new QLabel(QStringLiteral("row"), this);
    SelectedRowLabel->setObjectName(QStringLiteral("SelectedRowLabel"));
    SelectedRowLabel->setVisible(false);
}

QList<ComponentRecords::DocumentRef> DocumentContainerControl::Documents() const
{
    // Column 0 is left out: it holds only the running number, which renumber can rebuild.
    QList<ComponentRecords::DocumentRef> out;
    for (int row = 0; row < DocumentList->ListCount(); ++row)
        out << ComponentRecords::DocumentRef(DocumentList->Cell(row, 1), DocumentList->Cell(row, 2));
    return out;
}

void DocumentContainerControl::Show(const QList<ComponentRecords::DocumentRef>& documents)
{
    // Stored references are listed as given, without AddDocument's duplicate and limit checks.
    DocumentList->DeleteAllRows();
    for (const auto& [name, path] : documents)
        DocumentList->AddRow({QString(), name, path});
    renumber();
}

bool DocumentContainerControl::AddDocument(const QString& path)
{
    for (int row = 0; row < DocumentList->ListCount(); ++row) {
        // The comparison is exact, so paths that differ in letter case count as two documents.
        // Duplicates are looked for before the limit, so a listed file gets the duplicate message
        // even when the list is full.
        if (DocumentList->Cell(row, 2) == path) {
            platform::dialogs().msgBox(QStringLiteral("This file is already in the database."));
            return false;
        }
    }
    if (DocumentList->ListCount() >= ComponentRecords::kMaxDocuments) {
        platform::dialogs().msgBox(QStringLiteral("Sorry, limit has been exceeded. This file not recorded."));
        return false;
    }
    // The name is cut from the path: "/docs/manual.pdf" is listed as "manual.pdf". The number
    // stays blank until renumber runs.
    DocumentList->AddRow({QString(), QFileInfo(path).fileName(), path});
    renumber();
    emit edited();
    return true;
}

void DocumentContainerControl::RemoveReference(int row)
{
    if (row < 0 || row >= DocumentList->ListCount())
        return;
    DocumentList->RemoveRow(row);
    renumber();
    emit edited();
}

void DocumentContainerControl::renumber()
{
    // Numbers start at 1 while rows start at 0: with the second of three rows removed, the old 3
    // becomes 2.
    for (int row = 0; row < DocumentList->ListCount(); ++row)
        DocumentList->SetCell(row, 0, QString::number(row + 1));
}

bool DocumentContainerControl::eventFilter(QObject* watched, QEvent* event)
{
    // While the control is disabled, drops and right-clicks get no handling here.
    if (watched != DocumentList->viewport() || !isEnabled())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Drag enter and drag move events both derive from QDropEvent, so one cast serves both.
        auto* e = static_cast<QDropEvent*>(event);
        if (e->mimeData()->hasUrls()) {
            e->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        // Each local file is added on its own, so a refused one does not stop those after it, and
        // edited is emitted once per file added.
        for (const QUrl& url : e->mimeData()->urls())
            if (url.isLocalFile())
                AddDocument(url.toLocalFile());
        e->acceptProposedAction();
        return true;
    }
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(event);
        const int row = DocumentList->RowFromXY(e->pos().x(), e->pos().y());
        if (row < 0)
            return true;
        QMenu menu;
        QAction* remove = menu.addAction(QStringLiteral("Remove Reference"));
        // exec returns null when the menu is dismissed, which never equals the action, so nothing
        // is removed.
        if (menu.exec(e->globalPos()) == remove)
            RemoveReference(row);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
