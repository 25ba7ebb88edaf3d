/*
 * Builds the vehicles page and keeps it in step with the vehicle records: a list on the left, five
 * switchable panels of fields on the right and buttons along the bottom. The widgets are made
 * first, then the record editor receives the form, the list and its buttons, and last the fields'
 * change signals are led to the editor's one mark of unsaved edits. From then on the editor and
 * the form object do the loading, and this code arranges, connects and forwards. Other pages call
 * in to add a vehicle or to announce a changed one, and a form with unsaved edits is not simply
 * reloaded then.
 */
#include "pages/vehicles/VehicleContainerControl.h"

#include "data/Data.h"
#include "data/Amount.h"
#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/NameLists.h"
#include "data/PickLists.h"
#include "data/PictureText.h"
#include "data/TextHelpers.h"
#include "data/Transaction.h"
#include "data/VehicleRecords.h"
#include "data/modWMRDB.h"
#include "data/records/t_vehicle.h"
#include "pages/HeaderBand.h"
#include "pages/PageHost.h"
#include "pages/VendorQuickAdd.h"
#include "pages/vehicles/NoteWindow.h"
#include "platform/Database.h"
#include "platform/Rtf.h"
#include "platform/Seams.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/UnfocusedSelection.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PanelScroll.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"
#include "shared/CostCharts.h"
#include "shared/CostContainerControl.h"
#include "shared/DateField.h"
#include "shared/EmbeddedPictures.h"
#include "shared/ListboxPrinter.h"
#include "shared/QOJcvsPhoto.h"
#include "shared/RowStripes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>

#include <cmath>

namespace {

// The page size that the frames below are written for. The panel column ends exactly at its right
// edge (551 + 433 = 984), so a new width here needs the frames changed with it.
const QSize kDesignSize(984, 812);
// The page panel's frame in the page: its controls are given in page
// coordinates and placed relative to it.
const QRect kPanelFrame(551, 50, 433, 714);
// The lowest field of any panel (the cost block) ends here.
const int kPanelMinHeight = 556;
// The captions stand in panel order: segment i shows page i of the stack, so "Owner" (2) needs the
// owner panel to be the third one made. A caption moved or added here needs the same change in
// CreateControls, whose loop counts five.
const char* const kSegments[] = {"Vehicle", "Photo", "Owner", "Insurance", "Emergency"};

} // namespace

// The three steps depend on each other. The editor is handed the list and the Save and Delete
// buttons, which exist only after CreateControls, and WireChangeTracking calls the editor at once
// to watch the keyed fields, so it has to come last.
VehicleContainerControl::VehicleContainerControl(QWidget* parent)
    : PageContainer(QStringLiteral("Vehicles"), parent)
{
    setObjectName(QStringLiteral("VehicleContainer"));
    resize(kDesignSize);
    CreateControls();
    m_editor = new RecordEditor(this, &m_form, MainListBox, SaveButton, btnVehDel, QStringLiteral("Vehicle"));
    // The list and its cost totals are read when the page is first shown.
    m_editor->SetStartWhen(RecordEditor::StartWhen::FirstShown);
    WireChangeTracking();
}

VehicleContainerControl::~VehicleContainerControl() = default;

// ---- the form

void VehicleContainerControl::place(QWidget* panel, QWidget* control, QRect frame)
{
    // With the page itself as `panel`, the frame is used as given, because page coordinates are
    // already what the page's anchors take.
    if (panel == this) {
        m_anchors->Place(control, frame.left(), frame.top(), frame.width(), frame.height());
        return;
    }
    // The stack index doubles as the index into m_panelAnchors, which holds because newPanel
    // appends to both together. A widget not made by newPanel gives -1 here and must not be
    // passed. The frame is then moved into the panel: the name field's (571, 90) becomes (571 -
    // 551, 90 - 50) = (20, 40).
    const int index = MainPanel->indexOf(panel);
    m_panelAnchors[std::size_t(index)]->Place(control, frame.left() - kPanelFrame.left(),
                                              frame.top() - kPanelFrame.top(), frame.width(), frame.height());
}

// Adds the next page to the stack and its anchors to the vector in one go, which keeps their
// indices equal. Nothing may be inserted into or removed from just one of the two. The anchors are
// made for the panel frame's size, 433 by 714, the size the translated field frames refer to.
QWidget* VehicleContainerControl::newPanel()
{
    auto* panel = new QWidget(MainPanel);
    MainPanel->addWidget(panel);
    m_panelAnchors.push_back(new platform::Anchors(panel, kPanelFrame.size()));
    return panel;
}

QLabel* VehicleContainerControl::caption(QWidget* panel, const QString& text, int left, int top, int width,
                                         int height)
{
    auto* label = new QLabel(text, panel);
    label->setObjectName(QStringLiteral("Label1"));
    // The font is set before the size hint is read below, since the hint is worked out from it.
    // The caption then gets the larger of the two widths: 20 given and 35 needed makes 35.
    QFont f = label->font();
    f.setBold(true);
    f.setPixelSize(13);
    label->setFont(f);
    // Laid-out widths fit a narrower font; a wider one must not cut a caption.
    place(panel, label, QRect(left, top, qMax(width, label->sizeHint().width()), height));
    // Returned so that the caller can name the caption's buddy, the field it belongs to.
    return label;
}

// Makes a line edit in the panel, with `label` serving both as the name read out by screen readers
// and as the caption. Both frames are in page coordinates; `place` moves them into the panel.
// Change tracking is not set up here: a new field is also entered in the lists at the end of
// CreateControls where its keys or dates need watching.
QLineEdit* VehicleContainerControl::textField(QWidget* panel, const char* name, const QString& label,
                                              QRect labelFrame, QRect frame)
{
    auto* field = platform::NoLengthLimit(new QLineEdit(panel));
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(label);
    GlobalModule::WhiteField(field);
    place(panel, field, frame);
    // An empty label gives a field without a caption, and `labelFrame` is then unused.
    if (!label.isEmpty())
        caption(panel, label, labelFrame.left(), labelFrame.top(), labelFrame.width(), labelFrame.height())
            ->setBuddy(field);
    return field;
}

platform::ComboBox* VehicleContainerControl::comboBox(QWidget* panel, const char* name, const QString& label,
                                                      QRect labelFrame, QRect frame)
{
    auto* combo = new platform::ComboBox(panel);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setAccessibleName(label);
    place(panel, combo, frame);
    caption(panel, label, labelFrame.left(), labelFrame.top(), labelFrame.width(), labelFrame.height())
        ->setBuddy(combo);
    // Being in this list is what makes a box a vendor box: PopMenuVendor replaces its rows with
    // the vendor names, and WireChangeTracking counts a change of its text as an edit. A box for
    // anything other than vendors can therefore not be made with this method.
    m_vendorCombos.push_back(combo);
    return combo;
}

// Makes a note area with its caption and the button that opens the note in the larger window. The
// button is handed back through `more`, which is written unconditionally and so must not be null.
// `title` becomes both the window's title and the button's description.
QTextEdit* VehicleContainerControl::noteArea(QWidget* panel, const char* name, const QString& label,
                                             QRect labelFrame, QRect frame, QPushButton** more,
                                             const QString& title)
{
    auto* area = new QTextEdit(panel);
    area->setObjectName(QString::fromLatin1(name));
    area->setAccessibleName(label);
    area->setTabChangesFocus(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    GlobalModule::WhiteField(area);
    platform::UnfocusedSelection::Install(area);
    place(panel, area, frame);
    caption(panel, label, labelFrame.left(), labelFrame.top(), labelFrame.width(), labelFrame.height())
        ->setBuddy(area);
    // The "More" button lies inside the area's lower right corner and shows
    // only while the pointer is over the area.
    auto* button = new QPushButton(QStringLiteral("More"), area);
    button->setObjectName(QString::fromLatin1(name) + QStringLiteral("More"));
    button->setAccessibleName(QStringLiteral("More"));
    button->setAccessibleDescription(title);
    // The position is relative to the area, not the page. In an area of 393 by 60 the button ends
    // at 373 and 53, which leaves 20 pixels on the right for the scroll bar that is always shown.
    button->setGeometry(298, 33, 75, 20);
    button->setAutoDefault(false);
    button->setVisible(false);
    // The page has to filter the area's events because Enter and Leave reach the area itself and
    // send no signal. eventFilter finds the matching button through the pair stored in m_notes
    // below.
    area->installEventFilter(this);
    // The lambda keeps its own copy of `title`: the parameter is a reference to a temporary string
    // that is gone long before the button is clicked.
    connect(button, &QPushButton::clicked, this, [this, area, title] { NoteButton_Action(area, title); });
    m_notes.emplace_back(area, button);
    *more = button;
    return area;
}

void VehicleContainerControl::separator(QWidget* panel, const char* name, int top)
{
    auto* line = new QFrame(panel);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::NoFrame);
    line->setStyleSheet(QStringLiteral("background: white; border: 1px solid rgb(214,214,214);"));
    // One pixel high and as wide as the widest fields, from 571 to 964, so that it lines up with
    // them on both sides.
    place(panel, line, QRect(571, top, 393, 1));
}

// Creates the widgets in an order that matters in three places: the page's anchors come before
// anything is placed, the print button after the list it lies over, and the panels in the order of
// kSegments. The variable `p` is reused for each panel in turn, so a field belongs to the panel
// made last above it.
void VehicleContainerControl::CreateControls()
{
    m_anchors = new platform::Anchors(this, kDesignSize);
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;

    HeaderRectangle = MakeHeaderBand(this, QColor(0x80, 0x7F, 0x03));
    m_anchors->Place(HeaderRectangle, 0, 0, 552, 162, LockLeft | LockTop | LockRight);
    Label4 = MakeHeaderTitle(HeaderRectangle, QStringLiteral("Vehicles"), QStringLiteral("Label4"), 42);
    Label4->setGeometry(59, 34, 170, 57);
    Canvas1 = new QLabel(HeaderRectangle);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    // The picture is optional; without it the label stays empty and the header is otherwise
    // unchanged.
    if (const EmbeddedPictures::Picture header = EmbeddedPictures::VehiclesWhiteImage())
        Canvas1->setPixmap(QPixmap::fromImage(*header));
    Canvas1->setGeometry(20, 45, 38, 38);

    MainListBox = new platform::ListBox(this);
    MainListBox->setObjectName(QStringLiteral("MainListBox"));
    MainListBox->setAccessibleName(QStringLiteral("Vehicles"));
    MainListBox->SetColumnCount(7);
    MainListBox->SetHasHeading(true);
    const char* const headings[] = {"Name", "Year", "Make", "Model", "Chassis Manufacturer", "Odometer", "Date Read"};
    for (int c = 0; c < 7; ++c)
        MainListBox->SetHeading(c, QString::fromLatin1(headings[c]));
    // The columns with a share of 0 are 1, 5 and 6 (year, odometer and date read), the same three
    // that are aligned right below. They still count as columns, so a row added by hand needs
    // seven cells, as in VehicleAddOther.
    MainListBox->SetColumnWidths(QStringLiteral("*,0*,*,*,*,0*,0*"));
    MainListBox->SetSortedColumn(0);
    MainListBox->SetDefaultRowHeight(28);
    MainListBox->SetRequiresSelection(true);
    MainListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MainListBox->header()->setSectionsMovable(false);
    MainListBox->setToolTip(QStringLiteral("Select a vehicle to view details."));
    for (int c : {1, 5, 6})
        MainListBox->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    GlobalModule::StripeEvenRows(MainListBox);
    m_anchors->Place(MainListBox, 0, 162, 552, 650, LockLeft | LockTop | LockRight | LockBottom);

    // Over the list's lower right corner, made after it so it lies above.
    // A sibling, not a child: a list shows screen readers only its cells.
    pbVehPrt = new QPushButton(QStringLiteral("Print List"), this);
    pbVehPrt->setObjectName(QStringLiteral("pbVehPrt"));
    pbVehPrt->setProperty("liesOver", MainListBox->objectName());
    m_anchors->Place(pbVehPrt, 452, 776, 80, 20, LockRight | LockBottom);

    SegmentedButton1 = new QWidget(this);
    SegmentedButton1->setObjectName(QStringLiteral("SegmentedButton1"));
    segments = new QButtonGroup(SegmentedButton1);
    // One segment at a time is checked, matching the one panel on show. The five buttons of 80
    // pixels fill the 400 pixels given to their holder below.
    segments->setExclusive(true);
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kSegments[i]), SegmentedButton1);
        b->setObjectName(QStringLiteral("Segment") + QString::fromLatin1(kSegments[i]));
        b->setCheckable(true);
        // Reached by Tab (the arrow keys then move along), not by a click.
        b->setFocusPolicy(Qt::TabFocus);
        b->setGeometry(i * 80, 0, 80, 24);
        // The id is the panel's index in the stack; the group's idClicked signal passes it
        // straight to setCurrentIndex.
        segments->addButton(b, i);
    }
    segments->button(0)->setChecked(true);
    m_anchors->Place(SegmentedButton1, 564, 14, 400, 24, LockTop | LockRight);

    // The panels scroll when the window is shorter than their fields.
    MainPanelScroll = platform::panelScroll(this);
    MainPanelScroll->setObjectName(QStringLiteral("MainPanelScroll"));
    MainPanelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_anchors->Place(MainPanelScroll, kPanelFrame.left(), kPanelFrame.top(), kPanelFrame.width(),
                     kPanelFrame.height(), LockTop | LockRight | LockBottom);
    // Made without a parent because the scroll area takes ownership of it in setWidget.
    MainPanel = new QStackedWidget;
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    // The cost block ends at 448 + 148 = 596 on the page, which is 546 inside the panel, so 556
    // leaves ten pixels beneath it. A field placed lower needs a larger minimum, or it could lie
    // out of reach in a short window.
    MainPanel->setMinimumHeight(kPanelMinHeight);
    MainPanelScroll->setWidget(MainPanel);
    // This signal follows a click on a segment, not a call of setChecked. Code that checks a
    // segment itself has to switch the panel as well; here the first segment is checked above and
    // panel 0 is chosen after the last panel is made.
    connect(segments, &QButtonGroup::idClicked, MainPanel, &QStackedWidget::setCurrentIndex);

    // Panel 0: Vehicle
    QWidget* p = newPanel();
    fldVehName = textField(p, "fldVehName", QStringLiteral("Vehicle Name"), QRect(571, 70, 120, 20),
                           QRect(571, 90, 288, 22));
    fldVehName->setPlaceholderText(QStringLiteral("Unique vehicle name"));
    fldVehyear = textField(p, "fldVehyear", QStringLiteral("Year"), QRect(882, 70, 82, 20), QRect(882, 90, 82, 22));
    cbovehmake = comboBox(p, "cbovehmake", QStringLiteral("Make"), QRect(571, 124, 93, 20), QRect(571, 144, 190, 22));
    fldVehModel = textField(p, "fldVehModel", QStringLiteral("Model"), QRect(773, 124, 119, 20),
                            QRect(773, 144, 190, 22));
    fldVehVIN = textField(p, "fldVehVIN", QStringLiteral("VIN"), QRect(571, 178, 52, 20), QRect(571, 198, 393, 22));
    fldVehVIN->setAlignment(Qt::AlignCenter);
    fldVehCoachSN = textField(p, "fldVehCoachSN", QStringLiteral("CoachSN"), QRect(571, 232, 97, 20),
                              QRect(571, 252, 393, 22));
    fldVehCoachSN->setAlignment(Qt::AlignCenter);
    cbovehcmake = comboBox(p, "cbovehcmake", QStringLiteral("Chassis Make"), QRect(571, 286, 137, 16),
                           QRect(571, 306, 190, 22));
    fldvehchasModel = textField(p, "fldvehchasModel", QStringLiteral("Chassis Model"), QRect(773, 286, 97, 16),
                                QRect(773, 306, 191, 22));
    fldVehModelNo = textField(p, "fldVehModelNo", QStringLiteral("Model No"), QRect(571, 340, 116, 16),
                              QRect(571, 360, 190, 22));
    fldVehModelNo->setAlignment(Qt::AlignCenter);
    fldvehometer = textField(p, "fldvehometer", QStringLiteral("Odometer reading"), QRect(571, 394, 120, 18),
                             QRect(571, 414, 190, 22));
    fldvehometer->setAlignment(Qt::AlignCenter);
    fldvehoddt = textField(p, "fldvehoddt", QStringLiteral("Date of reading"), QRect(773, 394, 167, 18),
                           QRect(773, 414, 191, 22));
    fldvehoddt->setAlignment(Qt::AlignCenter);
    laVehicleLBRow = new QLabel(QStringLiteral("row"), p);
    laVehicleLBRow->setObjectName(QStringLiteral("laVehicleLBRow"));
    laVehicleLBRow->setVisible(false);
    CostContainer = new CostContainerControl(p);
    CostContainer->setObjectName(QStringLiteral("CostContainer"));
    place(p, CostContainer, QRect(571, 448, 196, 148));
    GlobalModule::setTabChain({fldVehName, fldVehyear, cbovehmake, fldVehModel, fldVehVIN, fldVehCoachSN, cbovehcmake,
                               fldvehchasModel, fldVehModelNo, fldvehometer, fldvehoddt});

    // Panel 1: Photo
    p = newPanel();
    PhotoCanvas = new QOJcvsPhoto(p);
    PhotoCanvas->setObjectName(QStringLiteral("PhotoCanvas"));
    PhotoCanvas->setAccessibleName(QStringLiteral("Vehicle's photo"));
    // Placed through the anchors directly because `place` passes no locks, and the photo is held
    // to the right edge as well as the left. Index 1 is this panel, the second one made, so a
    // panel put in before it would change the number. The offset is the same as in `place`: 20
    // from the left and 20 from the top.
    m_panelAnchors[1]->Place(PhotoCanvas, 571 - kPanelFrame.left(), 70 - kPanelFrame.top(), 393, 342,
                             LockLeft | LockTop | LockRight);

    // Panel 2: Owner
    p = newPanel();
    fldvehowner = textField(p, "fldvehowner", QStringLiteral("Owner"), QRect(571, 70, 84, 20), QRect(571, 90, 393, 22));
    fldvehownerStreet = textField(p, "fldvehownerStreet", QStringLiteral("Address"), QRect(571, 124, 84, 20),
                                  QRect(571, 144, 393, 22));
    fldvehownerCity = textField(p, "fldvehownerCity", QStringLiteral("City"), QRect(571, 178, 84, 20),
                                QRect(571, 198, 279, 22));
    fldvehownerState = textField(p, "fldvehownerState", QStringLiteral("State"), QRect(874, 178, 84, 20),
                                 QRect(874, 197, 90, 22));
    fldvehownerZIP = textField(p, "fldvehownerZIP", QStringLiteral("Zip Code"), QRect(571, 232, 84, 20),
                               QRect(571, 252, 129, 22));
    FldVehOwnerPhone = textField(p, "FldVehOwnerPhone", QStringLiteral("Phone"), QRect(712, 232, 84, 20),
                                 QRect(712, 252, 252, 22));
    FldVehDatePur = textField(p, "FldVehDatePur", QStringLiteral("Date of Purchase"), QRect(571, 286, 129, 20),
                              QRect(571, 306, 190, 22));
    fldvehPurPrice = textField(p, "fldvehPurPrice", QStringLiteral("Purchase Price"), QRect(770, 286, 141, 20),
                               QRect(770, 307, 141, 22));
    VehShowPrice = new QPushButton(QStringLiteral("Reveal"), p);
    VehShowPrice->setObjectName(QStringLiteral("VehShowPrice"));
    VehShowPrice->setAccessibleName(QStringLiteral("Reveal purchase price"));
    VehShowPrice->setFocusPolicy(Qt::TabFocus);
    VehShowPrice->setAutoDefault(false);
    QFont small = VehShowPrice->font();
    small.setPixelSize(10);
    VehShowPrice->setFont(small);
    place(p, VehShowPrice, QRect(923, 307, 41, 22));
    cboPurcVen = comboBox(p, "cboPurcVen", QStringLiteral("Place of Purchase"), QRect(571, 341, 146, 20),
                          QRect(571, 362, 279, 22));
    fldvehlic = textField(p, "fldvehlic", QStringLiteral("License(Tag)"), QRect(571, 396, 84, 20),
                          QRect(571, 416, 190, 22));
    fldvehlic->setAlignment(Qt::AlignCenter);
    fldvehlicex = textField(p, "fldvehlicex", QStringLiteral("Expiration"), QRect(774, 396, 84, 20),
                            QRect(774, 416, 190, 22));
    fldvehlicex->setAlignment(Qt::AlignCenter);
    GlobalModule::setTabChain({fldvehowner, fldvehownerStreet, fldvehownerCity, fldvehownerState, fldvehownerZIP,
                               FldVehOwnerPhone, FldVehDatePur, fldvehPurPrice, VehShowPrice, cboPurcVen, fldvehlic,
                               fldvehlicex});

    // Panel 3: Insurance
    p = newPanel();
    FldVehInsCo = textField(p, "FldVehInsCo", QStringLiteral("Insurance Company"), QRect(571, 70, 197, 20),
                            QRect(571, 90, 393, 22));
    cbInsAg = comboBox(p, "cbInsAg", QStringLiteral("Agent"), QRect(571, 124, 115, 20), QRect(571, 144, 393, 22));
    fldVehInsNo = textField(p, "fldVehInsNo", QStringLiteral("Policy No."), QRect(571, 178, 115, 20),
                            QRect(571, 198, 190, 22));
    fldVehInsEx = textField(p, "fldVehInsEx", QStringLiteral("Expiration"), QRect(774, 178, 115, 20),
                            QRect(774, 198, 190, 22));
    ftcIns = noteArea(p, "ftcIns", QStringLiteral("Insurance Note"), QRect(571, 232, 115, 20), QRect(571, 252, 393, 60),
                      &InsuranceNoteButton, QStringLiteral("Insurance Note"));
    separator(p, "Rectangle1", 324);
    fldVehExWar = textField(p, "fldVehExWar", QStringLiteral("Extended Warranty"), QRect(571, 337, 138, 20),
                            QRect(571, 357, 393, 22));
    cbExWarAg = comboBox(p, "cbExWarAg", QStringLiteral("Agent"), QRect(571, 391, 115, 20), QRect(571, 411, 393, 22));
    fldVehExWarNo = textField(p, "fldVehExWarNo", QStringLiteral("Policy No."), QRect(571, 445, 115, 20),
                              QRect(571, 465, 190, 22));
    fldVehExWarEx = textField(p, "fldVehExWarEx", QStringLiteral("Expiration"), QRect(774, 445, 115, 20),
                              QRect(775, 465, 190, 22));
    ftcExtWar = noteArea(p, "ftcExtWar", QStringLiteral("Warranty Note"), QRect(571, 499, 115, 20),
                         QRect(571, 519, 393, 60), &WarrantyNoteButton, QStringLiteral("Warranty Note"));
    GlobalModule::setTabChain({FldVehInsCo, cbInsAg, fldVehInsNo, fldVehInsEx, ftcIns, fldVehExWar, cbExWarAg,
                               fldVehExWarNo, ftcExtWar, fldVehExWarEx});

    // Panel 4: Emergency
    p = newPanel();
    fldVehERS = textField(p, "fldVehERS", QStringLiteral("Emergency Road Service"), QRect(571, 70, 176, 20),
                          QRect(571, 90, 393, 22));
    cbERSAg = comboBox(p, "cbERSAg", QStringLiteral("Agent"), QRect(571, 124, 165, 20), QRect(571, 144, 393, 22));
    fldVehERSNo = textField(p, "fldVehERSNo", QStringLiteral("Policy No."), QRect(571, 178, 165, 20),
                            QRect(571, 198, 190, 22));
    fldVehEREx = textField(p, "fldVehEREx", QStringLiteral("Expiration"), QRect(773, 178, 165, 20),
                           QRect(773, 198, 190, 22));
    ftcERS = noteArea(p, "ftcERS", QStringLiteral("Road Service Note"), QRect(571, 232, 126, 20),
                      QRect(571, 252, 393, 60), &RoadServiceNoteButton, QStringLiteral("Road Service Note"));
    separator(p, "Rectangle2", 324);
    fldMed = textField(p, "fldMed", QStringLiteral("Medical Assistant"), QRect(571, 337, 115, 20),
                       QRect(571, 357, 393, 22));
    cbMedAg = comboBox(p, "cbMedAg", QStringLiteral("Agent"), QRect(571, 391, 115, 20), QRect(571, 411, 393, 22));
    fldMedNo = textField(p, "fldMedNo", QStringLiteral("Policy No."), QRect(571, 445, 115, 20),
                         QRect(571, 465, 190, 22));
    fldMedEx = textField(p, "fldMedEx", QStringLiteral("Expiration"), QRect(773, 445, 115, 20),
                         QRect(773, 465, 191, 22));
    ftcMedAst = noteArea(p, "ftcMedAst", QStringLiteral("Medical Note"), QRect(571, 499, 115, 20),
                         QRect(571, 519, 393, 60), &MedicalNoteButton, QStringLiteral("Medical Note"));
    GlobalModule::setTabChain({ftcMedAst, fldMedEx, fldMedNo, cbMedAg, fldMed, fldVehERSNo, cbERSAg, fldVehERS,
                               ftcERS, fldVehEREx});
    MainPanel->setCurrentIndex(0);

    ChartButton = new QPushButton(QStringLiteral("Chart"), this);
    ChartButton->setObjectName(QStringLiteral("ChartButton"));
    m_anchors->Place(ChartButton, 564, 776, 80, 20, LockRight | LockBottom);
    btnVehDel = new QPushButton(QStringLiteral("Delete"), this);
    btnVehDel->setObjectName(QStringLiteral("btnVehDel"));
    m_anchors->Place(btnVehDel, 792, 776, 80, 20, LockRight | LockBottom);
    SaveButton = new QPushButton(QStringLiteral("New"), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    m_anchors->Place(SaveButton, 884, 776, 80, 20, LockRight | LockBottom);
    for (QPushButton* b : {pbVehPrt, ChartButton, btnVehDel, SaveButton})
        b->setAutoDefault(false);
    // Tab reaches the print button first, then the list (set once every
    // control is in the chain).
    QWidget::setTabOrder(pbVehPrt, MainListBox);

    // The fields that get the date behaviour in WireChangeTracking. They are listed by hand, so a
    // new date field has to be added here.
    m_dateFields = {fldvehoddt, FldVehDatePur, fldvehlicex, fldVehInsEx, fldVehExWarEx, fldVehEREx, fldMedEx};
    // The fields whose keys the editor watches. Four text fields are left out: the odometer, the
    // model number, the coach serial field and the licence expiration, which WireChangeTracking
    // follows by their text instead. The chassis model is followed both ways.
    m_keyFields = {fldVehName,    fldVehyear,        fldVehModel,     fldVehVIN,        fldvehchasModel,
                   fldvehoddt,    fldvehlic,         fldvehPurPrice,  FldVehDatePur,    fldvehowner,
                   fldvehownerStreet, fldvehownerCity, fldvehownerState, fldvehownerZIP, FldVehOwnerPhone,
                   FldVehInsCo,   fldVehInsNo,       fldVehInsEx,     fldVehExWar,      fldVehExWarNo,
                   fldVehExWarEx, fldVehERS,         fldVehERSNo,     fldVehEREx,       fldMed,
                   fldMedNo,      fldMedEx};
}

// Leads the different kinds of change to the same MarkChanged call. Several routes overlap, so one
// keystroke can mark the record more than once; a new route must therefore do nothing beyond
// marking. It is called once, from the constructor, and a second call would connect everything
// twice.
void VehicleContainerControl::WireChangeTracking()
{
    auto changed = [this] { m_editor->MarkChanged(); };
    // Every key in these is an edit (the editor's rule for keyed fields).
    for (QLineEdit* f : m_keyFields)
        m_editor->WatchKeys(f);
    // A date picked (or the calendar left) is an edit.
    for (QLineEdit* f : m_dateFields)
        GlobalModule::MakeDateField(f, GlobalModule::DateClear::Allowed, [this] { m_editor->MarkChanged(); });
    // Fields whose every change, the program's own included, counts.
    for (QLineEdit* f : {fldvehometer, fldvehchasModel, fldVehModelNo, fldVehCoachSN, fldvehlicex})
        connect(f, &QLineEdit::textChanged, this, changed);
    // textChanged is also sent when text is set by code, which is how the larger note window
    // writes into the area. Typing there therefore marks the record as changed just as typing on
    // the page does.
    for (auto& [area, button] : m_notes)
        connect(area, &QTextEdit::textChanged, this, changed);
    // A vendor box edits as its text changes, by a row chosen or typed. Its
    // row alone is no edit: leaving a box whose rows were refilled under its
    // text, Qt chooses the row of the text shown.
    for (platform::ComboBox* c : m_vendorCombos)
        connect(c, &platform::ComboBox::textChanged, this, changed);
    connect(PhotoCanvas, &QOJcvsPhoto::Change, this, changed);
    // Whatever the user edits (pasting with the mouse, typing an agent's
    // name) is an edit, so it is never dropped without the save question.
    for (QLineEdit* f : findChildren<QLineEdit*>())
        connect(f, &QLineEdit::textEdited, this, changed);

    // A press refills the rows of all vendor boxes, not just of the one pressed, so a vendor added
    // to the shared list since the last fill can be chosen. The four agent boxes set no such
    // handler here and get their rows along with these three.
    for (platform::ComboBox* c : {cbovehmake, cbovehcmake, cboPurcVen})
        c->onMouseDown = [this](int, int) {
            PopMenuVendor();
            return false;
        };
    connect(VehShowPrice, &QPushButton::clicked, this, &VehicleContainerControl::VehShowPrice_Action);
    connect(pbVehPrt, &QPushButton::clicked, this,
            [this] { GlobalModule::HandleLBPrint(MainListBox, QStringLiteral("Vehicles"), true); });
    connect(ChartButton, &QPushButton::clicked, this, [this] {
        // The name is read at the click from the field as it stands, so a name being retyped is
        // passed on as typed, saved or not.
        GlobalModule::ChartDo(fldVehName->text(), QStringLiteral("vehiclecounters"), QStringLiteral("Vehicle"));
    });
}

// Shows a note's button while the pointer is over its area. The button is a child of the area, so
// moving the pointer onto it sends the area no Leave and the button stays there to be clicked.
bool VehicleContainerControl::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* area = qobject_cast<QTextEdit*>(watched)) {
        for (auto& [note, button] : m_notes) {
            if (note != area)
                continue;
            if (event->type() == QEvent::Enter)
                button->setVisible(true);
            else if (event->type() == QEvent::Leave)
                button->setVisible(false);
        }
    }
    // The event always goes on to the base class, and its answer is returned: showing or hiding
    // the button uses nothing up, and the area handles the event as usual.
    return PageContainer::eventFilter(watched, event);
}

void VehicleContainerControl::VehShowPrice_Action()
{
    // isHidden tells whether the field itself was hidden. isVisible would also say no whenever the
    // panel or the page round it is not on show.
    const bool shown = !fldvehPurPrice->isHidden();
    fldvehPurPrice->setVisible(!shown);
    // The caption names what the next press does: after hiding the price it reads "Show", after
    // showing it "Hide". Only the visibility changes, the field keeps its text.
    VehShowPrice->setText(shown ? QStringLiteral("Show") : QStringLiteral("Hide"));
}

void VehicleContainerControl::NoteButton_Action(QTextEdit* area, const QString& title)
{
    // Returns when the window is closed, and nothing is left to copy then: each change was written
    // to `area` as it was made. The window is shared by all notes and takes its text, title and
    // read-only state anew at each call.
    NoteWindow::instance()->Edit(area, title);
}

// ---- the page frame

void VehicleContainerControl::Event_Open()
{
    HelpTagSet();
}

platform::ListBox* VehicleContainerControl::PrintableList()
{
    return MainListBox;
}

// Gives each vendor box the same rows: an empty one first, so that no vendor can be chosen, then
// the shared vendor list in its own order. With no vendors the empty row is the only one.
void VehicleContainerControl::PopMenuVendor()
{
    // In one step a combo: a long vendor list costs little more than a short one.
    const QStringList rows = QStringList{QString()} + GlobalModule::VendorList;
    for (platform::ComboBox* c : m_vendorCombos) {
        c->DeleteAllRows();
        c->AddRows(rows);
    }
}

void VehicleContainerControl::HandleExport_csv()
{
    VehicleRecords::HandleExport_csv();
}

// ---- services for other pages

QString VehicleContainerControl::GetCostVehicle(const QString& key) const
{
    return VehicleRecords::GetCostVehicle(key);
}

qint64 VehicleContainerControl::VehOdometerGet(const QString& name) const
{
    return VehicleRecords::VehOdometerGet(name);
}

// Brings the form up to date after another page changed the vehicle `name`. A new record or
// another vehicle on show is left alone; a form without edits is loaded again in full; a form with
// edits gets just the reading and its date.
void VehicleContainerControl::RecordChanged(const QString& name)
{
    // The vehicle the form was loaded as: a name differing in letter case is
    // another vehicle, and a name being retyped is still this one. One stored
    // with blanks round its name is raised by the trimmed name its fills
    // carry, while no vehicle is stored under that name.
    if (m_editor->NewFlag())
        return;
    // Equal names pass without a database read. With " Bus " on show and "Bus" announced, the
    // trimmed names agree, and the form is updated only if no vehicle is stored as "Bus" itself.
    // "bus" against "Bus" differs even when trimmed and ends here, as does an empty name while a
    // named vehicle is on show.
    const QString shown = m_form.CurrentVehicleName();
    if (shown != name && (name.isEmpty() || shown.trimmed() != name || !VehicleRecords::ByName(name).empty()))
        return;
    if (!m_editor->HasUnsavedEdits()) {
        m_editor->PopData();
        return;
    }
    // The user's edits stay; only the reading is brought up to date, so that
    // saving them does not put the old reading back.
    const auto found = VehicleRecords::ByName(shown);
    // The search was made with the name as loaded, blanks included, not with `name`. If nothing is
    // stored under it, the form stays as it is, edits and all.
    if (found.empty())
        return;
    m_form.ShowRaisedReading(found.front()->icur_ometer, found.front()->scur_ometer_date);
}

// Stores a vehicle of which just the name is known, then brings the shared name list, the count
// and the page's list into line. False means nothing was stored and none of these were touched.
bool VehicleContainerControl::VehicleAddOther(const QString& name)
{
    const QString trimmed = name.trimmed();
    const QString where = QStringLiteral("VehicleContainerControl.VehicleAddOther");
    // The tests run from left to right, so a name of blanks alone is refused before the database
    // is asked. Both duplicate checks must then give true: one for the exact name, one for names
    // that match once trimmed, so that "Bus" does not join a stored " Bus ".
    if (trimmed.isEmpty() || !modWMRDB::DBCkDup(QStringLiteral("t_vehicle"), QStringLiteral("name"), trimmed, where)
        || !modWMRDB::DBCkDupTrimmed(QStringLiteral("t_vehicle"), trimmed, where))
        return false;
    const bool stored = Data::WriteInTransaction(
        [&] {
            Data::t_vehicle v;
            v.sname = trimmed;
            v.Save();
            return true;
        },
        where);
    if (!stored)
        return false;
    // Done only once the write has succeeded, since nothing here would take the name or the count
    // back. The list is sorted again because the name was appended at its end.
    GlobalModule::VehicleList << trimmed;
    GlobalModule::SortList(GlobalModule::VehicleList);
    ++GlobalModule::NumOfVehicleRecords;
    // Listed last until the next fill, and chosen as the user would choose
    // it: edits in the form are asked about first. A list not filled yet
    // reads it with the others, and so does one short of the vehicles it
    // could not read: with the added one alone in it, the others stayed out
    // of reach.
    if (m_editor->Started()) {
        // One cell for each of the list's seven columns; only the name is known yet.
        const QStringList row{trimmed, QString(), QString(), QString(), QString(), QString(), QString()};
        if (m_form.ListedEveryRecord()) {
            MainListBox->AddRow(row);
        } else {
            // The refill lists the added vehicle with the others.
            m_editor->RefillList();
            // Asked again because the refill can fall short as well. The row is then added by
            // hand, and the editor is told that it was.
            if (!m_form.ListedEveryRecord()) {
                MainListBox->AddRow(row);
                m_editor->ListedAlone();
            }
        }
        // The choice comes after the row is in the list, by whichever of the ways above it got
        // there. The key is made from the trimmed name, the form in which the vehicle was stored.
        m_editor->ChooseKey(RecordForm::TextKey(trimmed));
    }
    platform::dialogs().msgBox(QStringLiteral("A VEHICLE record, '") + name
                               + QStringLiteral("' has been been added to the DataBase with little information.\n\n"
                                                "It should be updated with more information when possible."));
    m_form.AfterWrite();
    // True says that the vehicle is stored, not that it is now on show: the outcome of choosing
    // its row is not looked at.
    return true;
}

// The first showing and later ones both pass here. The cost block is refreshed only when the list
// has been started, the form holds no new record and a row is loaded; otherwise there is no stored
// vehicle whose totals could have changed.
void VehicleContainerControl::showEvent(QShowEvent* event)
{
    PageContainer::showEvent(event);
    // Services saved on another page change the totals of the record on show.
    if (m_editor->Started() && !m_editor->NewFlag() && m_editor->LoadedRow() >= 0) {
        // The guard lasts until the end of this block and so covers the whole refresh; it has to
        // be made before the call.
        const UpdatingUIGuard updating(Host());
        m_form.RefreshCostBlock();
    }
}
