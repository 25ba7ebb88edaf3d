// The Inventory page's controls: where each stands, its captions and the
// order the Tab key walks them.

#include "pages/inventory/InventoryContainerControl.h"

#include "pages/HeaderBand.h"
#include "pages/inventory/ReferenceDocumentListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/UnfocusedSelection.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/EmbeddedPictures.h"
#include "shared/QOJcvsPhoto.h"
#include "shared/RowStripes.h"
#include "shared/SearchField.h"
#include "shared/WindowFonts.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace {

// The page size that the positions below are measured for. The constructor resizes the page to the
// same 1078 by 800, and the two must change together.
const QSize kDesignSize(1078, 800);
// The detail panel in page coordinates; its controls are given the same way.
const QRect kPanelFrame(646, 37, 432, 727);

// Turns page coordinates into coordinates inside the panel and leaves the size alone. The name
// field at 665, 77 lands at 19, 40, since the panel starts at 646, 37.
QRect inPanel(int left, int top, int width, int height)
{
    return QRect(left - kPanelFrame.left(), top - kPanelFrame.top(), width, height);
}

} // namespace

// Adds a page to the stack, and the order of the calls decides the page's index. The Anchors
// object is not stored anywhere: it belongs to the panel, goes away with it and is found again by
// anchorsOf.
QWidget* InventoryContainerControl::newPanel()
{
    auto* panel = new QWidget(TabPanel1);
    TabPanel1->addWidget(panel);
    new platform::Anchors(panel, kPanelFrame.size());
    return panel;
}

// Looks at direct children only, so an Anchors object deeper inside some control is not mistaken
// for the panel's own. The callers use the result unchecked, so the panel must come from newPanel.
static platform::Anchors* anchorsOf(QWidget* panel)
{
    return panel->findChild<platform::Anchors*>(QString(), Qt::FindDirectChildrenOnly);
}

// The frame is a minimum. Left and top stay put, and a text that needs more room grows the label
// to the right and downwards, so a wide font does not cut it off.
QLabel* InventoryContainerControl::caption(QWidget* panel, const QString& text, int index, QRect frame, QWidget* buddy)
{
    auto* label = new QLabel(text, panel);
    // The captions share this one object name and are told apart by their "index" property.
    label->setObjectName(QStringLiteral("Label1"));
    label->setProperty("index", index);
    GlobalModule::SetPixelSize(label, 13, true);
    label->setBuddy(buddy);
    // Asked for only after the font size is set, because the hint depends on the font.
    const QSize hint = label->sizeHint();
    anchorsOf(panel)->Place(label, frame.left(), frame.top(), std::max(frame.width(), hint.width()),
                            std::max(frame.height(), hint.height()));
    return label;
}

// The field is 22 high whatever height the frame gives. Its visible caption is a separate label,
// so the name for screen readers is set here as well.
QLineEdit* InventoryContainerControl::textField(QWidget* panel, const char* name, const QString& label, QRect frame)
{
    auto* field = platform::NoLengthLimit(new QLineEdit(panel));
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(label);
    anchorsOf(panel)->Place(field, frame.left(), frame.top(), frame.width(), 22);
    return field;
}

// Only makes and names the pop-up. The caller has to place it: with setGeometry in the header,
// through the panel's Anchors on the item page.
platform::PopupMenu* InventoryContainerControl::popup(QWidget* parent, const char* name, const QString& label)
{
    auto* menu = new platform::PopupMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setAccessibleName(label);
    return menu;
}

// Makes the controls the handlers, the form and the editor work with, so it runs before any of
// them. Inside it, controls come before their captions, and the tab order comes last because it
// names nearly all of them.
void InventoryContainerControl::CreateControls()
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    m_anchors = new platform::Anchors(this, kDesignSize);

    // The header: icon, title, the three filters and the search field.
    HeaderRectangle = MakeHeaderBand(this, QColor(0x48, 0xAF, 0x96));
    // The band takes the width left of the panel, 1078 - 432 = 646, and widens with the window.
    // Its children have fixed places inside it and do not move with its width.
    m_anchors->Place(HeaderRectangle, 0, 0, 646, 220, LockLeft | LockTop | LockRight);
    Canvas1 = new QLabel(HeaderRectangle);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    // Without a picture the label simply stays empty and keeps its place.
    if (const EmbeddedPictures::Picture header = EmbeddedPictures::InventoryWhiteImage())
        Canvas1->setPixmap(QPixmap::fromImage(*header));
    Canvas1->setGeometry(20, 45, 38, 38);
    Label2 = MakeHeaderTitle(HeaderRectangle, QStringLiteral("Inventory"), QStringLiteral("Label2"), 42);
    Label2->setAlignment(Qt::AlignCenter);
    // A face wider than the box widens it to the right.
    Label2->setGeometry(59, 34, std::max(183, Label2->sizeHint().width()), 58);

    // Each caption ends over its pop-up's left part, right-aligned in its box.
    auto filterLabel = [this](const QString& text, const char* name, QRect box, const char* colour, QWidget* buddy) {
        auto* label = new QLabel(text, HeaderRectangle);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
        GlobalModule::SetPixelSize(label, 13);
        label->setBuddy(buddy);
        // A face wider than the box grows it to the left, keeping its right edge.
        const int width = std::max(box.width(), label->sizeHint().width());
        // QRect::right() is left + width - 1, hence the + 1. For the box at 20 with width 58 the
        // right edge is 77; a text 70 wide gives left = 77 + 1 - 70 = 8, and the edge is still 77.
        label->setGeometry(box.right() + 1 - width, box.top(), width, box.height());
        return label;
    };
    CategoryFilterPopup = popup(HeaderRectangle, "CategoryFilterPopup", QStringLiteral("Category filter"));
    CategoryFilterPopup->setGeometry(20, 133, 190, 20);
    GlobalModule::SetPixelSize(CategoryFilterPopup, 12);
    LocationFilterPopup = popup(HeaderRectangle, "LocationFilterPopup", QStringLiteral("Location filter"));
    LocationFilterPopup->setGeometry(236, 133, 190, 20);
    GlobalModule::SetPixelSize(LocationFilterPopup, 12);
    VehiclePopup = popup(HeaderRectangle, "VehiclePopup", QStringLiteral("Vehicle"));
    VehiclePopup->setGeometry(438, 133, 190, 20);
    VehiclePopup->setEnabled(false);
    VehiclePopup->setToolTip(QStringLiteral("Select a vehicle to add or edit information."));
    CategoryFilterLabel1 = filterLabel(QStringLiteral("Category"), "CategoryFilterLabel1", QRect(20, 112, 58, 20), "#FFFFFF",
                                       CategoryFilterPopup);
    LocationFilterLabel = filterLabel(QStringLiteral("Location"), "LocationFilterLabel", QRect(214, 112, 74, 20), "#FFFFFF",
                                      LocationFilterPopup);
    VehicleFilterLabel = filterLabel(QStringLiteral("Vehicle"), "VehicleFilterLabel", QRect(408, 112, 74, 20), "#FFFEFE",
                                     VehiclePopup);
    SearchField1 = new SearchField(HeaderRectangle);
    SearchField1->setObjectName(QStringLiteral("SearchField1"));
    SearchField1->setAccessibleName(QStringLiteral("Search item names"));
    SearchField1->setGeometry(21, 165, 275, 22);

    InventoryListBox = new platform::ListBox(this);
    InventoryListBox->setObjectName(QStringLiteral("InventoryListBox"));
    InventoryListBox->setAccessibleName(QStringLiteral("Inventory items"));
    InventoryListBox->SetColumnCount(4);
    InventoryListBox->SetHasHeading(true);
    // One heading for each of the four columns set above; the loop below counts to the same four.
    const char* const headings[] = {"Item Name", "Make", "Model", "Quantity"};
    for (int c = 0; c < 4; ++c)
        InventoryListBox->SetHeading(c, QString::fromLatin1(headings[c]));
    InventoryListBox->SetColumnWidths(QStringLiteral("40%,*,*,*"));
    InventoryListBox->SetDefaultRowHeight(28);
    InventoryListBox->SetRequiresSelection(true);
    InventoryListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InventoryListBox->header()->setSectionsMovable(false);
    // The user cannot drag the column borders in this mode, while code can still set the widths.
    InventoryListBox->header()->setSectionResizeMode(QHeaderView::Fixed);
    // The bands go by row position: they run on below the last item.
    GlobalModule::StripeEvenRows(InventoryListBox);
    InventoryListBox->SetPaintsEmptyRows(true);
    // Meets the band at 220 and ends at 220 + 580 = 800, the page's lower edge. Locked on all four
    // sides, it takes up the room when the window grows in either direction.
    m_anchors->Place(InventoryListBox, 0, 220, 646, 580, LockLeft | LockTop | LockRight | LockBottom);

    // The detail panel and the segments that switch its pages.
    SegmentedButton1 = new QTabBar(this);
    SegmentedButton1->setObjectName(QStringLiteral("SegmentedButton1"));
    SegmentedButton1->setAccessibleName(QStringLiteral("Item pages"));
    // The bar takes the focus by the Tab key but not by a click, so clicking a segment leaves the
    // cursor in the field where it was.
    SegmentedButton1->setFocusPolicy(Qt::TabFocus);
    SegmentedButton1->setDrawBase(false);
    SegmentedButton1->setExpanding(true);
    // The order must match that of the newPanel calls below, as the index alone links a segment to
    // its page. Both the bar and the stack begin at 0, so they agree before WireEvents connects
    // them.
    for (const char* segment : {"Item Info", "Notes", "Photo"})
        SegmentedButton1->addTab(QString::fromLatin1(segment));
    m_anchors->Place(SegmentedButton1, 768, 14, 198, 24, LockTop | LockRight);
    TabPanel1 = new QStackedWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    // Not locked on the left, so the panel keeps its width of 432, moves with the right edge of
    // the window and grows only in height.
    m_anchors->Place(TabPanel1, kPanelFrame.left(), kPanelFrame.top(), kPanelFrame.width(), kPanelFrame.height(),
                     LockTop | LockRight | LockBottom);

    // "Item Info"
    QWidget* p = newPanel();
    platform::Anchors* pa = anchorsOf(p);
    NameField = textField(p, "NameField", QStringLiteral("Item Name"), inPanel(665, 77, 318, 22));
    QuantityField = textField(p, "QuantityField", QStringLiteral("Quantity"), inPanel(991, 77, 52, 22));
    // Accepts up to five digits while typing, so 12345 passes and a sign or a decimal point does
    // not. An empty field passes too, so ItemCheckData still has to test for it.
    QuantityField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), QuantityField));
    QuantityUp = new QToolButton(p);
    QuantityUp->setObjectName(QStringLiteral("UpDownArrows1Up"));
    QuantityUp->setAccessibleName(QStringLiteral("One more"));
    QuantityUp->setArrowType(Qt::UpArrow);
    // The arrows take no focus, so a click leaves the keyboard where it was, and the Tab key
    // passes them by.
    QuantityUp->setFocusPolicy(Qt::NoFocus);
    // The field ends at 991 + 52 = 1043 and the arrows start at 1044. The upper half runs from 77
    // to 89, where the lower one begins, so the two look like a single control.
    pa->Place(QuantityUp, 1044 - kPanelFrame.left(), 77 - kPanelFrame.top(), 14, 12);
    QuantityDown = new QToolButton(p);
    QuantityDown->setObjectName(QStringLiteral("UpDownArrows1Down"));
    QuantityDown->setAccessibleName(QStringLiteral("One less"));
    QuantityDown->setArrowType(Qt::DownArrow);
    QuantityDown->setFocusPolicy(Qt::NoFocus);
    pa->Place(QuantityDown, 1044 - kPanelFrame.left(), 89 - kPanelFrame.top(), 14, 11);
    MakeField = textField(p, "MakeField", QStringLiteral("Make"), inPanel(665, 129, 190, 22));
    ModelField = textField(p, "ModelField", QStringLiteral("Model"), inPanel(868, 127, 190, 22));
    SerialField = textField(p, "SerialField", QStringLiteral("Serial Number"), inPanel(665, 183, 245, 22));
    ValueField = textField(p, "ValueField", QStringLiteral("Value"), inPanel(922, 183, 136, 22));
    CategoryPopup = popup(p, "CategoryPopup", QStringLiteral("Item Category"));
    const QRect category = inPanel(666, 237, 190, 22);
    pa->Place(CategoryPopup, category.left(), category.top(), category.width(), category.height());
    LocationPopup = popup(p, "LocationPopup", QStringLiteral("Item Location"));
    const QRect location = inPanel(868, 237, 190, 20);
    pa->Place(LocationPopup, location.left(), location.top(), location.width(), location.height());
    AlwaysCarryCheckBox = new QCheckBox(QStringLiteral("Always Carry in RV"), p);
    AlwaysCarryCheckBox->setObjectName(QStringLiteral("AlwaysCarryCheckBox"));
    pa->Place(AlwaysCarryCheckBox, 665 - kPanelFrame.left(), 271 - kPanelFrame.top(), 164, 20);
    DateAcquiredField = textField(p, "DateAcquiredField", QStringLiteral("Date Acquired"), inPanel(666, 325, 189, 22));
    DateAcquiredField->setReadOnly(false);
    WarrantyCheckBox = new QCheckBox(QStringLiteral("Has Warranty"), p);
    WarrantyCheckBox->setObjectName(QStringLiteral("WarrantyCheckBox"));
    pa->Place(WarrantyCheckBox, 868 - kPanelFrame.left(), 325 - kPanelFrame.top(), 113, 20);
    ReferenceDocumentListBox_ = new ReferenceDocumentListBox(p);
    ReferenceDocumentListBox_->setObjectName(QStringLiteral("ReferenceDocumentListBox"));
    ReferenceDocumentListBox_->setAccessibleName(QStringLiteral("Documents"));
    // Placed without locks of its own like the other controls on this page, so it uses whatever
    // default Place has.
    pa->Place(ReferenceDocumentListBox_, 666 - kPanelFrame.left(), 379 - kPanelFrame.top(), 391, 130);

    // The captions come after the fields because each needs its field as buddy. A caption at 57
    // with height 20 ends at 77, right where the name field begins.
    caption(p, QStringLiteral("Item Name"), 1, inPanel(665, 57, 100, 20), NameField);
    caption(p, QStringLiteral("Quantity"), 15, inPanel(996, 57, 62, 20), QuantityField);
    caption(p, QStringLiteral("Make"), 22, inPanel(665, 109, 76, 20), MakeField);
    caption(p, QStringLiteral("Model"), 23, inPanel(867, 109, 39, 20), ModelField);
    caption(p, QStringLiteral("Serial Number"), 21, inPanel(665, 163, 108, 20), SerialField);
    caption(p, QStringLiteral("Value"), 24, inPanel(922, 163, 42, 20), ValueField);
    caption(p, QStringLiteral("Item Category"), 17, inPanel(666, 217, 97, 20), CategoryPopup);
    caption(p, QStringLiteral("Item Location"), 14, inPanel(870, 217, 104, 20), LocationPopup);
    caption(p, QStringLiteral("Date Acquired"), 25, inPanel(666, 303, 110, 20), DateAcquiredField);
    caption(p, QStringLiteral("Documents"), 26, inPanel(666, 359, 72, 20), ReferenceDocumentListBox_);

    // "Notes"
    p = newPanel();
    NoteField = new QTextEdit(p);
    NoteField->setObjectName(QStringLiteral("NoteField"));
    NoteField->setAccessibleName(QStringLiteral("Notes"));
    // Styled text may be pasted here; the item stores its characters.
    NoteField->setAcceptRichText(true);
    // The Tab key moves on to the next control instead of writing a tab into the note.
    NoteField->setTabChangesFocus(true);
    platform::UnfocusedSelection::Install(NoteField);
    NoteField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QRect note = inPanel(666, 75, 391, 669);
    // The note grows in height with the panel. It needs no lock on the right, as the panel's width
    // does not change.
    anchorsOf(p)->Place(NoteField, note.left(), note.top(), note.width(), note.height(), LockLeft | LockTop | LockBottom);
    caption(p, QStringLiteral("Notes"), 27, inPanel(666, 57, 45, 20), NoteField);

    // "Photo"
    p = newPanel();
    PhotoCanvas = new QOJcvsPhoto(p);
    PhotoCanvas->setObjectName(QStringLiteral("PhotoCanvas"));
    PhotoCanvas->setAccessibleName(QStringLiteral("Item's photo"));
    const QRect photo = inPanel(666, 57, 392, 342);
    // Not locked at the bottom, so the photo keeps its height of 342 when the window grows taller.
    anchorsOf(p)->Place(PhotoCanvas, photo.left(), photo.top(), photo.width(), photo.height(),
                        LockLeft | LockTop | LockRight);

    // The three buttons belong to the page, not to the stack, so they stay in view whichever
    // segment is chosen. The panel's frame reaches down to 37 + 727 = 764 and the buttons start at
    // 760; being made after the panel, they lie above it.
    PushButton1 = new QPushButton(QStringLiteral("Edit Categories and Locations"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    m_anchors->Place(PushButton1, 658, 760, 204, 20, LockRight | LockBottom);
    DeleteButton = new QPushButton(QStringLiteral("Delete"), this);
    DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    m_anchors->Place(DeleteButton, 886, 760, 80, 20, LockRight | LockBottom);
    NewButton = new QPushButton(QStringLiteral("New"), this);
    NewButton->setObjectName(QStringLiteral("NewButton"));
    m_anchors->Place(NewButton, 978, 760, 80, 20, LockRight | LockBottom);
    // With auto-default off, a button does not take over the Return key just because it has the
    // focus.
    for (QPushButton* b : {PushButton1, DeleteButton, NewButton})
        b->setAutoDefault(false);

    // The item's fields are white with black text in either appearance.
    for (QWidget* field : std::initializer_list<QWidget*>{NameField, QuantityField, MakeField, ModelField, SerialField,
                                                          ValueField, DateAcquiredField, NoteField})
        GlobalModule::WhiteField(field);

    // The order is that of the walk, not of the layout: the location filter comes before the
    // category filter, though it stands to its right. The photo and the quantity arrows are left
    // out, and a new control that should be reached this way needs its place in the list.
    GlobalModule::setTabChain({SearchField1, LocationFilterPopup, CategoryFilterPopup, VehiclePopup, InventoryListBox,
                               SegmentedButton1, NameField, QuantityField, MakeField, ModelField, SerialField, ValueField, CategoryPopup,
                               LocationPopup, AlwaysCarryCheckBox, DateAcquiredField, WarrantyCheckBox,
                               ReferenceDocumentListBox_, NoteField, PushButton1, DeleteButton, NewButton});
}
