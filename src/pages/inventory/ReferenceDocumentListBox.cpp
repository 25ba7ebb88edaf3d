/*
 * Keeps a fixed number of name and path rows in step with an item's document slots, and acts on
 * them through drops, double-clicks and a context menu. ClearSlots or SetSlots must create the
 * rows before a drop can land. Opening and revealing both go through existingSelectedFile, which
 * turns the stored shell path into a native one and may remove the reference. Changed follows a
 * removal, and Consulted precedes each double-click or menu command.
 */
#include "pages/inventory/ReferenceDocumentListBox.h"

#include "data/DocumentPaths.h"
#include "data/TextHelpers.h"
#include "platform/Seams.h"
#include "shared/Alerts.h"
#include "shared/Drops.h"
#include "shared/RowStripes.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>

// These texts are both the menu labels and the keys by which ContextualMenuItemSelected tells the
// commands apart.
const QString ReferenceDocumentListBox::kReveal = QStringLiteral("Reveal in File Manager");
const QString ReferenceDocumentListBox::kRemove = QStringLiteral("Remove Reference");

ReferenceDocumentListBox::ReferenceDocumentListBox(QWidget* parent)
    : platform::ListBox(parent)
{
    SetColumnCount(2);
    SetHasHeading(true);
    SetHeading(0, QStringLiteral("Name"));
    SetHeading(1, QStringLiteral("Location"));
    QFont italic = font();
    italic.setItalic(true);
    setFont(italic);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GlobalModule::StripeEvenRows(this);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Drags are handled at the viewport alone, context menus at the viewport or the list itself,
    // so eventFilter watches both.
    viewport()->installEventFilter(this);
    installEventFilter(this);
    connect(this, &platform::ListBox::doubleClick, this, &ReferenceDocumentListBox::DoublePressed);
}

void ReferenceDocumentListBox::ClearSlots()
{
    DeleteAllRows();
    // The slots stand in their stored order: no heading is marked.
    SetSortedColumn(-1);
    for (int i = 0; i < InventoryRecords::kDocumentSlots; ++i)
        AddRow(QStringList{QString(), QString()});
}

void ReferenceDocumentListBox::SetSlots(const Slots& documents)
{
    // Creates the rows that the loop then fills by index; slot i is always row i.
    ClearSlots();
    for (int i = 0; i < InventoryRecords::kDocumentSlots; ++i) {
        SetCell(i, 0, documents[size_t(i)].name);
        SetCell(i, 1, documents[size_t(i)].path);
    }
}

ReferenceDocumentListBox::Slots ReferenceDocumentListBox::Documents() const
{
    Slots out;
    // Bounded by the rows as well as the slots, so slots without a row keep their default value.
    for (int i = 0; i < InventoryRecords::kDocumentSlots && i < ListCount(); ++i)
        out[size_t(i)] = {Cell(i, 0), Cell(i, 1)};
    return out;
}

void ReferenceDocumentListBox::DropObject(const QMimeData* data)
{
    if (ListCount() == 0)
        return;
    const QString file = GlobalModule::FirstDroppedFile(data);
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        const QFileInfo info(file);
        int free = -1;
        // Stops at the first row whose name is empty. With names in rows 0 and 1 only, free
        // becomes 2; it stays -1 when every slot is named.
        for (int r = 0; r < ListCount() && r < InventoryRecords::kDocumentSlots && free < 0; ++r)
            if (Cell(r, 0).isEmpty())
                free = r;
        if (free < 0) {
            platform::dialogs().msgBox(QStringLiteral("Sorry, limit has been exceeded. This file not recorded."));
        } else {
            SetCell(free, 0, info.fileName());
            SetCell(free, 1, DocumentPaths::ShellPath(info.absoluteFilePath()));
        }
    }
    emit Changed();
}

// Sets nativePath only when it returns true. No selection or an empty path gives false without a
// message.
bool ReferenceDocumentListBox::existingSelectedFile(QString& nativePath)
{
    const int row = ListIndex();
    if (row < 0 || Cell(row, 1).isEmpty())
        return false;
    const QString shellPath = Cell(row, 1);
    const std::optional<QString> path = DocumentPaths::NativePath(shellPath);
    // A path that can't be converted is reported but its reference stays; only a converted path
    // whose file is missing leads to the removal check below.
    if (!path) {
        platform::dialogs().msgBox(GlobalModule::FixPathString(shellPath)
                                   + QStringLiteral("\n\nFile Name or File Path invalid.\nFile may have been moved "
                                                    "or deleted."));
        return false;
    }
    if (QFileInfo::exists(*path)) {
        nativePath = *path;
        return true;
    }
    if (GlobalModule::RemoveFileCheck(*path))
        removeSelected();
    return false;
}

void ReferenceDocumentListBox::removeSelected()
{
    const int row = ListIndex();
    if (row < 0)
        return;
    // Removing a row and appending a blank one keeps the row count equal to the slots. Taking out
    // row 1 of five moves rows 2 to 4 up to 1 to 3 and leaves row 4 empty.
    RemoveRow(row);
    AddRow(QStringList{QString(), QString()});
    emit Changed();
}

void ReferenceDocumentListBox::DoublePressed()
{
    emit Consulted();
    QString path;
    if (existingSelectedFile(path))
        platform::opener().openDocument(path);
}

void ReferenceDocumentListBox::ConstructContextualMenu(QMenu& menu)
{
    const int row = ListIndex();
    // Leaving the menu empty is what makes eventFilter show none.
    if (row < 0 || Cell(row, 1).isEmpty())
        return;
    menu.addAction(kReveal);
    menu.addAction(kRemove);
}

void ReferenceDocumentListBox::ContextualMenuItemSelected(const QString& item)
{
    emit Consulted();
    // Removal skips the file check, so a reference to a missing file can be removed without that
    // question.
    if (item == kRemove) {
        removeSelected();
        return;
    }
    QString path;
    if (item == kReveal && existingSelectedFile(path))
        platform::opener().revealInFileManager(path);
}

bool ReferenceDocumentListBox::eventFilter(QObject* watched, QEvent* event)
{
    // The first callback decides whether a drag is acceptable, the second carries out the drop.
    if (watched == viewport()
        && GlobalModule::HandleDragEvent(
            event, [this](const QMimeData* data) { return ListCount() > 0 && !GlobalModule::FirstDroppedFile(data).isEmpty(); },
            [this](const QMimeData* data) {
                DropObject(data);
                return true;
            }))
        return true;
    if ((watched == this || watched == viewport()) && event->type() == QEvent::ContextMenu) {
        QMenu menu(this);
        ConstructContextualMenu(menu);
        if (!menu.isEmpty()) {
            // Blocks until the menu closes and gives null when it is dismissed without a choice.
            const QAction* chosen = menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            if (chosen)
                ContextualMenuItemSelected(chosen->text());
        }
        // The event is consumed even when no menu was shown, so the base class doesn't handle it
        // as well.
        return true;
    }
    return platform::ListBox::eventFilter(watched, event);
}
