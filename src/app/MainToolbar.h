#pragma once

// The row of page buttons across the top of the main window.
//
// Every item is a QAction: its object name is the item's name, its text the
// caption, its data the tag (the page number, page buttons only), its checked
// state whether it is shown pushed. The page buttons push one at a time:
// pushing one releases the one pushed before, and a click pushes the button
// clicked. The window owns page switching: it listens to Action.

#include "pages/PageTable.h"
#include "shared/EmbeddedPictures.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QToolBar>

class QAction;
class QActionGroup;
class QToolButton;

class MainToolbar : public QToolBar {
    Q_OBJECT
public:
    enum class ItemKind { PushButton, Separator, FlexibleSpace };

    explicit MainToolbar(QWidget* parent = nullptr);

    QAction* ComponentsItem() const { return m_ComponentsItem; }
    QAction* MaintenanceItem() const { return m_MaintenanceItem; }
    QAction* ServiceItem() const { return m_ServiceItem; }
    QAction* LPGasItem() const { return m_LPGasItem; }
    QAction* TiresItem() const { return m_TiresItem; }
    QAction* FuelItem() const { return m_FuelItem; }
    QAction* FusesItem() const { return m_FusesItem; }
    QAction* EnhancementsItem() const { return m_EnhancementsItem; }
    QAction* InventoryItem() const { return m_InventoryItem; }
    QAction* WeightItem() const { return m_WeightItem; }
    QAction* VehiclesItem() const { return m_VehiclesItem; }
    QAction* ToolItem1() const { return m_ToolItem1; }
    QAction* TripLogItem() const { return m_TripLogItem; }
    QAction* CampgroundsItem() const { return m_CampgroundsItem; }
    QAction* VendorsItem() const { return m_VendorsItem; }
    QAction* ToolItem19() const { return m_ToolItem19; }
    QAction* ToolItem2() const { return m_ToolItem2; }
    QAction* ToDoItem() const { return m_ToDoItem; }
    QAction* NotesItem() const { return m_NotesItem; }

    // All nineteen items, left to right.
    const QList<QAction*>& Items() const { return m_items; }
    // The page button whose tag is page; null when there is none.
    QAction* PageButton(int page) const;
    static ItemKind Kind(const QAction* item);
    // The chevron that opens the buttons that do not fit on the bar.
    QToolButton* OverflowButton() const;

signals:
    // Once, when the toolbar is first shown.
    void Open();
    // A page button was clicked; page is its tag.
    void Action(int page);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addButton(Pages::PageId page, EmbeddedPictures::Picture (*icon)());
    QAction* addSpacer(const char* name, ItemKind kind);
    QAction* append(QAction* item, const char* name);
    // Every page button's icon, outlined where it would not stand out from
    // the toolbar's own colour.
    void setIcons();

    QActionGroup* m_pages;
    QHash<QAction*, QImage> m_pictures;   // each page button's icon as drawn
    QList<QAction*> m_items;
    bool m_opened = false;

    QAction* m_ComponentsItem;
    QAction* m_MaintenanceItem;
    QAction* m_ServiceItem;
    QAction* m_LPGasItem;
    QAction* m_TiresItem;
    QAction* m_FuelItem;
    QAction* m_FusesItem;
    QAction* m_EnhancementsItem;
    QAction* m_InventoryItem;
    QAction* m_WeightItem;
    QAction* m_VehiclesItem;
    QAction* m_ToolItem1;
    QAction* m_TripLogItem;
    QAction* m_CampgroundsItem;
    QAction* m_VendorsItem;
    QAction* m_ToolItem19;
    QAction* m_ToolItem2;
    QAction* m_ToDoItem;
    QAction* m_NotesItem;
};
