/*
 * Keeps a component's document references as rows of a list box, and those rows are the only
 * store: column 1 holds the file name, column 2 the path in shell form, and column 0 stays blank.
 * The page fills and reads the rows through SetDocuments and Documents, while drops and context
 * menus arrive through the event filter and double-clicks through a signal. Opening and revealing
 * both start from selectedFile, which turns the stored path into a native one before the disk is
 * asked. Changes made by the user emit a signal; loading and clearing emit none.
 */
#include "shared/DocumentContainerControl.h"

#include "data/DocumentPaths.h"
#include "data/GlobalModule.h"
#include "data/TextHelpers.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "shared/Drops.h"
#include "shared/RowStripes.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>

namespace {

// These texts are also the commands' identifiers: the chosen action comes back as its text and is
// compared with them, so the menu and its handler must use the same constants.
const QString kOpen = QStringLiteral("Open");
const QString kReveal = QStringLiteral("Reveal in File Manager");
const QString kRemove = QStringLiteral("Remove Reference");
const QString kMissing = QStringLiteral("File does not exists. File may have been moved or deleted.");

void tellUnusablePath(const QString& shellPath)
{
    platform::dialogs().msgBox(GlobalModule::FixPathString(shellPath)
                               + QStringLiteral("\n\nFile Name or File Path invalid.\nFile may have been moved "
                                                "or deleted."));
}

} // namespace

DocumentContainerControl::DocumentContainerControl(QWidget* parent)
    : QWidget(parent)
{
    // The design size that the placement below refers to: 20 + 730 + 20 = 770 and 20 + 378 + 20 =
    // 418, which leaves a margin of 20 on every side.
    m_anchors = new platform::Anchors(this, QSize(770, 418));
    DocumentList = new platform::ListBox(this);
    DocumentList->SetColumnCount(3);
    DocumentList->SetHasHeading(true);
    DocumentList->SetHeading(0, QStringLiteral("Index"));
    DocumentList->SetHeading(1, QStringLiteral("File Name"));
    DocumentList->SetHeading(2, QStringLiteral("Path"));
    DocumentList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DocumentList->setAccessibleName(QStringLiteral("Documents"));
    m_anchors->Place(DocumentList, 20, 20, 730, 378,
                     platform::LockLeft | platform::LockTop | platform::LockRight | platform::LockBottom);
    GlobalModule::StripeEvenRows(DocumentList);
    DocumentList->setAcceptDrops(true);
    DocumentList->viewport()->setAcceptDrops(true);
    // In a scroll area drag and mouse events go to the viewport and key events to the list itself,
    // so the filter has to watch both.
    DocumentList->viewport()->installEventFilter(this);
    DocumentList->installEventFilter(this);
    connect(DocumentList, &platform::ListBox::doubleClick, this, &DocumentContainerControl::DocumentList_DoubleClick);

    SelectedRowLabel = new QLabel(QStringLiteral("row"), this);
    SelectedRowLabel->setGeometry(-194, -96, 53, 20);
    SelectedRowLabel->hide();
    resize(770, 418);
}

QList<DocumentContainerControl::DocumentRef> DocumentContainerControl::Documents() const
{
    QList<DocumentRef> out;
    for (int r = 0; r < DocumentList->ListCount() && r < kMaxDocuments; ++r)
        out << DocumentRef(DocumentList->Cell(r, 1), DocumentList->Cell(r, 2));
    return out;
}

void DocumentContainerControl::SetDocuments(const QList<DocumentRef>& documents)
{
    DocumentList->SetColumnCount(3);
    DocumentList->SetHeading(0, QString());
    DocumentList->SetHeading(1, QStringLiteral("Document Name"));
    DocumentList->SetHeading(2, QStringLiteral("Document Path"));
    // The path column gets none of the width but keeps its text: Documents, the duplicate check
    // and selectedFile all read the path from cell 2.
    DocumentList->SetColumnWidths(QStringLiteral("0%,100%,0%"));
    DocumentList->DeleteAllRows();
    // The references stand in their stored order: no heading is marked.
    DocumentList->SetSortedColumn(-1);
    // A reference without a path is skipped and does not count towards the limit; of twelve usable
    // ones the last two are left out.
    for (const DocumentRef& d : documents)
        if (!d.second.isEmpty() && DocumentList->ListCount() < kMaxDocuments)
            DocumentList->AddRow(QStringList{QString(), d.first, d.second});
}

void DocumentContainerControl::ClearDocuments()
{
    DocumentList->DeleteAllRows();
    DocumentList->SetSortedColumn(-1);
}

bool DocumentContainerControl::DocumentList_DropObject(const QMimeData* data)
{
    const QString file = GlobalModule::FirstDroppedFile(data);
    // A drop without a local file, or with one that is not on disk, is refused without a message;
    // the two refusals further down do show one.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return false;
    const QFileInfo info(file);
    const QString shellPath = DocumentPaths::ShellPath(info.absoluteFilePath());
    // Duplicates are judged by an exact match of the shell path, so files of the same name from
    // different folders can stand side by side.
    for (int r = 0; r < DocumentList->ListCount(); ++r) {
        if (DocumentList->Cell(r, 2) == shellPath) {
            platform::dialogs().msgBox(QStringLiteral("This file is already in the database."));
            return false;
        }
    }
    // Tested after the duplicates, so a file already listed gets that message even when the list
    // is full. With nine rows the file becomes the tenth; with ten it is refused.
    if (DocumentList->ListCount() >= kMaxDocuments) {
        platform::dialogs().msgBox(QStringLiteral("Sorry, limit has been exceeded. This file not recorded."));
        return false;
    }
    DocumentList->AddRow(QStringList{QString(), info.fileName(), shellPath});
    // Sent once the row is in place, so a listener that calls Documents finds the new reference
    // there.
    emit ReferenceAdded();
    return true;
}

// Leaves nativePath untouched unless it answers true. A missing selection or an empty path fails
// without a message; only a path with no native form brings one up. Whether the file still exists
// is for the callers to check.
bool DocumentContainerControl::selectedFile(QString& nativePath) const
{
    const int row = DocumentList->ListIndex();
    if (row < 0)
        return false;
    const QString shellPath = DocumentList->Cell(row, 2);
    if (shellPath.isEmpty())
        return false;
    const std::optional<QString> path = DocumentPaths::NativePath(shellPath);
    if (!path) {
        tellUnusablePath(shellPath);
        return false;
    }
    nativePath = *path;
    return true;
}

void DocumentContainerControl::DocumentList_DoubleClick()
{
    QString path;
    // A file that is gone ends the double-click without a message, whereas the menu commands show
    // one through openOrReveal.
    if (!selectedFile(path) || !QFileInfo::exists(path))
        return;
    if (GlobalModule::PrefSandBox) {
        platform::dialogs().msgBox(QStringLiteral(
            "Application does not have Permissions to access file. File will be Reveal in end file manager."));
        platform::opener().revealInFileManager(path);
        return;
    }
    platform::opener().openDocument(path);
}

void DocumentContainerControl::openOrReveal(bool reveal)
{
    QString path;
    if (!selectedFile(path))
        return;
    // The file may have been moved since it was listed, so its presence is tested at the moment of
    // use.
    if (!QFileInfo::exists(path)) {
        platform::dialogs().msgBox(kMissing);
        return;
    }
    if (reveal)
        platform::opener().revealInFileManager(path);
    else
        platform::opener().openDocument(path);
}

void DocumentContainerControl::DocumentList_ConstructContextualMenu(QMenu& menu)
{
    const int row = DocumentList->ListIndex();
    // Leaving the menu empty is the sign to eventFilter not to show it.
    if (row < 0 || DocumentList->Cell(row, 2).isEmpty())
        return;
    if (!GlobalModule::PrefSandBox)
        menu.addAction(kOpen);
    menu.addAction(kReveal);
    menu.addAction(kRemove);
}

void DocumentContainerControl::DocumentList_ContextualMenuAction(const QString& item)
{
    if (item == kOpen) {
        openOrReveal(false);
    } else if (item == kReveal) {
        openOrReveal(true);
    } else if (item == kRemove) {
        const int row = DocumentList->ListIndex();
        if (row < 0)
            return;
        // The signal goes out while the row is still in the list, so a directly connected listener
        // that calls Documents still finds the reference.
        emit ReferenceRemoved();
        DocumentList->RemoveRow(row);
    }
}

// Drag events of the viewport end here and do not reach the list box's own handling. While the
// drag hovers, a local file is enough to be accepted; existence, duplicates and the limit are
// looked at only on the drop.
bool DocumentContainerControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DocumentList->viewport()
        && GlobalModule::HandleDragEvent(
            event, [](const QMimeData* data) { return !GlobalModule::FirstDroppedFile(data).isEmpty(); },
            [this](const QMimeData* data) {
                DocumentList_DropObject(data);
                return true;
            }))
        return true;
    // The menu key reaches the list, a right click its viewport.
    if ((watched == DocumentList || watched == DocumentList->viewport()) && event->type() == QEvent::ContextMenu) {
        QMenu menu(this);
        DocumentList_ConstructContextualMenu(menu);
        if (!menu.isEmpty()) {
            // The call blocks until the menu closes and gives null when it is dismissed without a
            // choice.
            const QAction* chosen = menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            if (chosen)
                DocumentList_ContextualMenuAction(chosen->text());
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
