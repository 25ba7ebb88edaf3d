/*
 * Builds the row of items once, left to right, then keeps its icons readable against the palette
 * and turns clicks into page numbers. The page buttons are checkable actions in one exclusive
 * group, each tagged with its page; separators and a stretching filler stand between them. The
 * pictures are kept as first loaded, so setIcons can start again from them whenever the colours
 * change.
 */
#include "app/MainToolbar.h"

#include "platform/IconContrast.h"
#include "platform/widgets/ToolBarOverflowStyle.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>
#include <QWidgetAction>

namespace EP = EmbeddedPictures;

MainToolbar::MainToolbar(QWidget* parent)
    : QToolBar(parent)
    , m_pages(new QActionGroup(this))
{
    // Checking one button releases the last, and a click on the pushed button leaves it pushed.
    m_pages->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The only way between the pages: it stays put and cannot be hidden
    // from the window's context menu.
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // The buttons that do not fit (large fonts, a narrow window) go behind
    // a chevron; it is made wide enough to find.
    auto* overflow = new platform::ToolBarOverflowStyle;
    // setStyle does not take ownership, so the parent is what gets the style deleted.
    overflow->setParent(this);
    setStyle(overflow);

    m_ComponentsItem = addButton(Pages::Components, EP::np_carbattery_1942198_2489D3);
    m_MaintenanceItem = addButton(Pages::Maintenance, EP::np_oil_2157504_FF9300);
    m_ServiceItem = addButton(Pages::Service, EP::np_service_1880934_4CD137);
    m_LPGasItem = addButton(Pages::LPGas, EP::np_gas_1529202_5E588A);
    m_TiresItem = addButton(Pages::Tires, EP::np_tire_1226332_487EB0);
    m_FuelItem = addButton(Pages::Fuel, EP::np_fuel_2376581_B13634);
    m_FusesItem = addButton(Pages::Fuses, EP::np_fuse_2387445_AA7942);
    m_EnhancementsItem = addButton(Pages::Enhancements, EP::np_enhancetool_1926058_0001E1);
    m_InventoryItem = addButton(Pages::Inventory, EP::np_inventory_2302634_48AF96);
    m_WeightItem = addButton(Pages::Weight, EP::np_scale_690087_935B8C);
    m_VehiclesItem = addButton(Pages::Vehicles, EP::np_caravan_924198_978C64);
    m_ToolItem1 = addSpacer("ToolItem1", ItemKind::Separator);
    m_TripLogItem = addButton(Pages::TripLog, EP::np_location_1521467_E84118);
    m_CampgroundsItem = addButton(Pages::Campgrounds, EP::np_campground_1116_B8E994);
    m_VendorsItem = addButton(Pages::Vendors, EP::np_company_509354_273C75);
    // The filler takes up the spare width, which pushes the items after it to the right-hand end.
    m_ToolItem19 = addSpacer("ToolItem19", ItemKind::FlexibleSpace);
    m_ToolItem2 = addSpacer("ToolItem2", ItemKind::Separator);
    m_ToDoItem = addButton(Pages::ToDoList, EP::np_tasklist_2243960_4C4C4C);
    m_NotesItem = addButton(Pages::Notes, EP::np_journal_2389044_942192);

    // setChecked does not raise triggered, so the starting page is pushed without Action being
    // emitted.
    m_ComponentsItem->setChecked(true);
    // Comes after the buttons, since it works through the pictures they stored.
    setIcons();
}

void MainToolbar::setIcons()
{
    const QColor background = palette().color(backgroundRole());
    // Starts from the stored picture, not the icon now on the button, so an outline made for an
    // earlier colour is not carried over.
    for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it)
        it.key()->setIcon(platform::ReadableButtonIcon(it.value(), background));
    // The chevron is the style's own dark arrow: on a dark toolbar it gets
    // the outline the page buttons get.
    if (QToolButton* more = OverflowButton()) {
        const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        // The arrow is fetched from the style each time for the same reason: the button's own icon
        // may already be outlined.
        const QImage arrow = more->style()
                                 ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, more)
                                 .pixmap(QSize(side, side), 1.0)
                                 .toImage();
        more->setIconSize(QSize(side, side));
        more->setIcon(platform::ReadableButtonIcon(arrow, background));
    }
}

QToolButton* MainToolbar::OverflowButton() const
{
    // This is the object name Qt itself gives the toolbar's extension button. The result is null
    // if no such child exists, so callers check it.
    return findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
}

void MainToolbar::changeEvent(QEvent* event)
{
    QToolBar::changeEvent(event);
    // Whether an icon needs an outline depends on the background, so a new palette means drawing
    // them again.
    if (event->type() == QEvent::PaletteChange)
        setIcons();
}

// A page button takes its name, caption and tag (the page number) from the
// table of pages.
QAction* MainToolbar::addButton(Pages::PageId page, EP::Picture (*icon)())
{
    const Pages::PageInfo& info = Pages::Info(page);
    auto* item = new QAction(QString::fromLatin1(info.caption), this);
    item->setCheckable(true);
    item->setActionGroup(m_pages);
    // The click handler below and PageButton both read the page back from here.
    item->setData(int(info.id));
    // Without a picture the button shows its caption alone and setIcons passes it by.
    if (const EP::Picture picture = icon())
        m_pictures.insert(item, *picture);
    // triggered comes from a click, not from setChecked, so code can push a button without setting
    // off a page switch. A click on the button already pushed still emits Action.
    connect(item, &QAction::triggered, this, [this, item] {
        bool ok = false;
        const int page = item->data().toInt(&ok);
        if (ok)
            emit Action(page);
    });
    return append(item, info.toolbarItem);
}

QAction* MainToolbar::addSpacer(const char* name, ItemKind kind)
{
    QAction* item;
    if (kind == ItemKind::FlexibleSpace) {
        auto* space = new QWidgetAction(this);
        auto* filler = new QWidget(this);
        filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        space->setDefaultWidget(filler);
        item = space;
    } else {
        item = new QAction(this);
        item->setSeparator(true);
    }
    item->setText(QStringLiteral("Untitled"));
    return append(item, name);
}

QAction* MainToolbar::append(QAction* item, const char* name)
{
    item->setObjectName(QString::fromLatin1(name));
    addAction(item);
    // The bar makes an item's widget during addAction, so the tooltip filter can only be installed
    // after it.
    if (QWidget* shown = widgetForAction(item))
        shown->installEventFilter(this);
    m_items.append(item);
    return item;
}

QAction* MainToolbar::PageButton(int page) const
{
    for (QAction* item : m_items) {
        bool ok = false;
        // toInt has to run before ok is read. An item without a tag gives 0 with ok false, so
        // asking for page 0 can't match it by accident.
        if (Kind(item) == ItemKind::PushButton && item->data().toInt(&ok) == page && ok)
            return item;
    }
    return nullptr;
}

MainToolbar::ItemKind MainToolbar::Kind(const QAction* item)
{
    // The kind is read from the action itself: what is neither a separator nor a widget action is
    // taken for a page button.
    if (item->isSeparator())
        return ItemKind::Separator;
    if (qobject_cast<const QWidgetAction*>(item))
        return ItemKind::FlexibleSpace;
    return ItemKind::PushButton;
}

void MainToolbar::showEvent(QShowEvent* event)
{
    QToolBar::showEvent(event);
    if (!m_opened) {
        // Show events come again each time the bar reappears. The flag is set before the signal,
        // so a slot that causes another show can't raise Open twice.
        m_opened = true;
        emit Open();
    }
}

// No item has help text of its own; Qt would put up the caption, which the
// button already shows under its icon.
bool MainToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        if (auto* button = qobject_cast<QToolButton*>(watched)) {
            const QAction* item = button->defaultAction();
            // With no tooltip set, toolTip() falls back to the caption, so equal texts mean there
            // is nothing to add and the event is swallowed. A tooltip that differs from the
            // caption would still appear.
            if (item && item->toolTip() == item->text())
                return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}
