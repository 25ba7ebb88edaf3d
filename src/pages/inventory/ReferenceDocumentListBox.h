#pragma once

// An inventory item's five reference documents: one row per slot, the file's
// name and its path in shell form. A file dropped on the list fills the first
// free slot; a double-click opens the selected document, the right-click menu
// shows it in the file manager or removes the reference (the later ones move
// up). The list never touches the database: the page loads and saves it with
// the item. Changed tells the page that the user altered the references.

#include "pages/inventory/InventoryRecords.h"
#include "platform/widgets/ListBox.h"

class QMenu;
class QMimeData;

class ReferenceDocumentListBox : public platform::ListBox {
    Q_OBJECT
public:
    explicit ReferenceDocumentListBox(QWidget* parent = nullptr);

    using Slots = std::array<InventoryRecords::DocumentRef, InventoryRecords::kDocumentSlots>;
    // Five empty slots.
    void ClearSlots();
    void SetSlots(const Slots& documents);
    // The slots as shown; empty ones when the list holds no rows.
    Slots Documents() const;

    // A dropped file: into the first free slot, or the limit message. Nothing
    // while the list has no rows.
    void DropObject(const QMimeData* data);
    void DoublePressed();
    // The selected reference's menu items; none without a selected path.
    void ConstructContextualMenu(QMenu& menu);
    void ContextualMenuItemSelected(const QString& item);

    static const QString kReveal;
    static const QString kRemove;

signals:
    void Changed();
    // A double-click or a menu command is about to act on the selected row.
    void Consulted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selected row's file when it exists; otherwise the user has been
    // told (and may have had the reference removed).
    bool existingSelectedFile(QString& nativePath);
    void removeSelected();
};
