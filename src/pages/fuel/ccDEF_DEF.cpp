/*
 * Builds the DEF tab (fills list, totals row, entry form) and joins it to the two objects that do
 * the work. The constructor creates the controls, hands their pointers to m_form, which works out
 * figures and fills the list, and then sets m_editor over both for the New, Save and Delete cycle.
 * From then on typing goes to m_form unless the page is filling the fields itself, and list
 * reloads pass through DEFPopLB, which refreshes the Summary after a successful read. DEFMakeNew
 * starts a fill from values handed in, and looks up the previous odometer reading for it.
 */
#include "pages/fuel/ccDEF_DEF.h"

#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "pages/PageHost.h"
#include "pages/RecordEditor.h"
#include "pages/fuel/DEFForm.h"
#include "pages/fuel/FillTabParts.h"
#include "pages/fuel/FuelContainerControl.h"
#include "pages/fuel/FuelRecords.h"
#include "pages/fuel/ccFuel_Sum.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/EmbeddedPictures.h"
#include "shared/RowStripes.h"
#include "shared/WinCalUnits.h"
#include "shared/WindowFonts.h"

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <optional>

namespace {

// The size the coordinates in CreateControls are written for. The widget is resized to it and the
// anchors are built with it, so both must keep using the same value or the placed controls would
// shift.
const QSize kDesignSize(997, 554);

using platform::LockBottom;
using platform::LockLeft;
using platform::LockRight;
using platform::LockTop;
// Locks for the totals row and the form: tied to the left and bottom edges, while the list is
// locked on all four sides and takes up the extra room. In a window 100 pixels taller the list
// grows from 249 to 349 and the totals row moves down by 100.
constexpr unsigned kForm = LockLeft | LockBottom;

} // namespace

// The order of steps matters. CreateControls comes first because FillControls copies the pointers
// as they are at that moment. The form is made next because the editor takes a plain pointer to
// it, and WireEvents comes last because it uses the editor at once and its handlers call the form.
ccDEF_DEF::ccDEF_DEF(FuelContainerControl* page) : QWidget(page), m_page(page)
{
    setObjectName(QStringLiteral("ccFuel_DEF1"));
    setFocusPolicy(Qt::NoFocus);
    resize(kDesignSize);
    CreateControls();
    // A control added to the tab that the form must read or write has to be assigned here too; the
    // form sees the tab's controls through this struct.
    FillControls c;
    c.page = page;
    c.list = LBDEF;
    c.vehicle = puDEFveh;
    c.location = cobDEFLoc;
    c.paytype = puDEFpaytype;
    c.date = tfDEFdate;
    c.odometer = tfDEFodom;
    c.previous = TFDEFPrevOD;
    c.units = tfDEFgal;
    c.cost = TFDEFcost;
    c.exclude = cbExclude;
    c.distance = laDEFdis;
    c.mpg = laDEFmpg;
    c.cpg = laDEFcpg;
    c.id = FTDEFID;
    c.rowLabel = laLBRow;
    c.totCost = tfDEFtotcost;
    c.totUnits = tfDEFtotgal;
    c.totDistance = tfDEFtotdis;
    c.totCostPerUnit = tfDEFtotpergal;
    c.totCostPerDistance = tfDEFtotcostpermile;
    c.totDistancePerUnit = tfDEFtotmpg;
    c.recordCount = fldfuerec;
    c.totalsSwitch = pbDEFTotSel;
    c.saveButton = BtnDEFSave;
    c.deleteButton = BtnDEFDel;
    m_form = std::make_unique<DEFForm>(c);
    m_editor = new RecordEditor(page, m_form.get(), LBDEF, BtnDEFSave, BtnDEFDel, QStringLiteral("Vehicle DEF"), this);
    m_editor->SetStartWhen(RecordEditor::StartWhen::ByPage);
    WireEvents();
}

// Defaulted in this source file, where DEFForm.h is included, because destroying the owned form
// needs its complete type.
ccDEF_DEF::~ccDEF_DEF() = default;

// Makes one of the small captions and keeps it in Label1 under its index, which also gives the
// object name: 15 becomes "Label1_15". The index is not checked and a repeated one would replace
// the earlier pointer, so each caption needs its own slot. The label is returned so that a caller
// can change its alignment.
QLabel* ccDEF_DEF::caption(int index, const QString& text, QRect frame, QWidget* buddy)
{
    QLabel* label = named("", text, frame, 10, Qt::AlignLeft | Qt::AlignVCenter, buddy);
    label->setObjectName(QStringLiteral("Label1_%1").arg(index));
    Label1[size_t(index)] = label;
    return label;
}

// Makes a label at a fixed text size and anchors it with the form. The buddy must already exist,
// which is why each field is created before its caption.
QLabel* ccDEF_DEF::named(const char* name, const QString& text, QRect frame, int size, Qt::Alignment align,
                         QWidget* buddy)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(align);
    // The size has to be set before the hints below are read, since sizeHint depends on the font.
    // The hint also measures only the starting text, so a value label such as "tot gal" does not
    // widen when a longer figure is put in later.
    GlobalModule::SetPixelSize(label, size);
    if (buddy)
        label->setBuddy(buddy);
    // Our font runs wide: never narrower than the text.
    frame.setWidth(std::max(frame.width(), label->sizeHint().width()));
    // Only the width and height grow; the left and top stay. A caption given 12 pixels of height
    // whose font needs 15 therefore reaches 3 pixels further down, towards the field below it.
    frame.setHeight(std::max(frame.height(), label->sizeHint().height()));
    m_anchors->Place(label, frame.left(), frame.top(), frame.width(), frame.height(), kForm);
    return label;
}

// The hint is placeholder text only: an untouched field still reads as empty, not as "0.0". The
// helper lifts the length limit a QLineEdit has by default, so long stored text is not cut when it
// is shown.
QLineEdit* ccDEF_DEF::textField(const char* name, const QString& hint, QRect frame)
{
    auto* field = platform::NoLengthLimit(new QLineEdit(this));
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(hint);
    field->setAlignment(Qt::AlignCenter);
    m_anchors->Place(field, frame.left(), frame.top(), frame.width(), frame.height(), kForm);
    return field;
}

void ccDEF_DEF::CreateControls()
{
    // Must come before the first control, because caption, named and textField all place their
    // widgets through it.
    m_anchors = new platform::Anchors(this, kDesignSize);
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

    LBDEF = new platform::ListBox(this);
    LBDEF->setObjectName(QStringLiteral("LBDEF"));
    LBDEF->setAccessibleName(QStringLiteral("DEF fills"));
    LBDEF->setToolTip(QStringLiteral("Select Row to show detail below."));
    LBDEF->SetHasHeading(true);
    // Columns are numbered 0 to 10, and other code here relies on their places: 0 is the vehicle,
    // 4 the odometer, 5 the previous reading that can be marked, and 10 the column DEFSortVehOdo
    // sorts on. Inserting a column means changing those numbers as well.
    LBDEF->SetColumnCount(11);
    LBDEF->SetVerticalGridLines(true);
    LBDEF->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBDEF->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Headings can be neither dragged nor resized by the user. With the horizontal scroll bar off,
    // a column pushed out of view would have no bar to bring it back.
    LBDEF->header()->setSectionsMovable(false);
    LBDEF->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_anchors->Place(LBDEF, 16, 2, 960, 249, LockLeft | LockTop | LockRight | LockBottom);

    // Totals row.
    tfDEFtotgal = named("tfDEFtotgal", QStringLiteral("tot gal"), QRect(60, 277, 73, 22), 14, centred);
    laDEFwd = named("laDEFwd", QStringLiteral("DEF  Total Gallons"), QRect(55, 262, 100, 12), 10, left, tfDEFtotgal);
    tfDEFtotdis = named("tfDEFtotdis", QStringLiteral("tot dis"), QRect(162, 277, 108, 22), 14, centred);
    caption(14, QStringLiteral("Total Distance"), QRect(178, 262, 80, 12), tfDEFtotdis);
    tfDEFtotmpg = named("tfDEFtotmpg", QStringLiteral("MPG"), QRect(280, 277, 90, 22), 14, centred);
    laDEFwd5 = named("laDEFwd5", QStringLiteral("DEF Overall MPG*"), QRect(282, 262, 100, 12), 10, left, tfDEFtotmpg);
    tfDEFtotcost = named("tfDEFtotcost", QStringLiteral("tot cost"), QRect(404, 277, 100, 22), 14, centred);
    caption(12, QStringLiteral("DEF TotaL Cost"), QRect(409, 262, 80, 12), tfDEFtotcost);
    tfDEFtotpergal = named("tfDEFtotpergal", QStringLiteral("cost per gal"), QRect(520, 277, 120, 22), 14, centred);
    laDEFWdGal3 = named("laDEFWdGal3", QStringLiteral("DEF Cost Per Gallon"), QRect(520, 262, 130, 12), 10, left,
                        tfDEFtotpergal);
    tfDEFtotcostpermile =
        named("tfDEFtotcostpermile", QStringLiteral("cost per mile"), QRect(660, 277, 120, 22), 14, centred);
    laDEFwd6 = named("laDEFwd6", QStringLiteral("DEF Cost Per Mile*"), QRect(665, 262, 120, 12), 10, centred,
                     tfDEFtotcostpermile);
    pbDEFTotSel = new QPushButton(this);
    pbDEFTotSel->setObjectName(QStringLiteral("pbDEFTotSel"));
    FillTabParts::SetTotalsMode(pbDEFTotSel, QStringLiteral("OFF"));
    FillTabParts::MakeBold(pbDEFTotSel);
    m_anchors->Place(pbDEFTotSel, 805, 277, 56, 24, kForm);
    pbDEFTotUpd = new QToolButton(this);
    pbDEFTotUpd->setText(QStringLiteral("Update Total"));
    pbDEFTotUpd->setObjectName(QStringLiteral("pbDEFTotUpd"));
    m_anchors->Place(pbDEFTotUpd, 868, 279, 100, 22, kForm);
    caption(10, QStringLiteral("Selected Line Calculation"), QRect(808, 260, 160, 16), pbDEFTotSel);
    // The 10 here is the caption's slot, not its size. caption() uses size 10, so this heading is
    // enlarged afterwards; its frame was measured at the smaller size and must have room of its
    // own.
    GlobalModule::SetPixelSize(Label1[10], 12);
    Separator1 = new QFrame(this);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    m_anchors->Place(Separator1, 16, 310, 961, 4, kForm);

    // Row 1: vehicle, location, payment.
    puDEFveh = new platform::PopupMenu(this);
    puDEFveh->setObjectName(QStringLiteral("puDEFveh"));
    m_anchors->Place(puDEFveh, 20, 333, 160, 22, kForm);
    caption(15, QStringLiteral("Vehicle"), QRect(20, 318, 100, 12), puDEFveh);
    cobDEFLoc = new platform::ComboBox(this);
    cobDEFLoc->setObjectName(QStringLiteral("cobDEFLoc"));
    m_anchors->Place(cobDEFLoc, 190, 333, 340, 22, kForm);
    caption(4, QStringLiteral("Location"), QRect(190, 318, 100, 12), cobDEFLoc);
    puDEFpaytype = new platform::PopupMenu(this);
    puDEFpaytype->setObjectName(QStringLiteral("puDEFpaytype"));
    m_anchors->Place(puDEFpaytype, 540, 333, 250, 22, kForm);
    caption(8, QStringLiteral("Payment Method"), QRect(540, 318, 100, 12), puDEFpaytype);
    pbDEFCalUnits = new QPushButton(QStringLiteral("Units Conversion"), this);
    pbDEFCalUnits->setObjectName(QStringLiteral("pbDEFCalUnits"));
    GlobalModule::SetPixelSize(pbDEFCalUnits, 12);
    m_anchors->Place(pbDEFCalUnits, 832, 333, 144, 24, kForm);

    // Row 2.
    tfDEFdate = textField("tfDEFdate", QStringLiteral("mm/dd/yyyy"), QRect(20, 381, 125, 22));
    caption(16, QStringLiteral("Date"), QRect(20, 366, 100, 12), tfDEFdate);
    tfDEFodom = textField("tfDEFodom", QStringLiteral("0.0"), QRect(190, 381, 120, 22));
    // Captions are left-aligned by default; this one is centred to stand over its centred field.
    caption(3, QStringLiteral("Odometer"), QRect(190, 366, 120, 12), tfDEFodom)->setAlignment(centred);
    tfDEFgal = textField("tfDEFgal", QStringLiteral("0.0"), QRect(330, 381, 100, 22));
    laDEFWdGal2 = named("laDEFWdGal2", QStringLiteral("DEF Gallons"), QRect(330, 366, 100, 12), 10, left, tfDEFgal);
    TFDEFcost = textField("TFDEFcost", QStringLiteral("0.00"), QRect(450, 381, 100, 22));
    caption(6, QStringLiteral("DEF Cost"), QRect(450, 366, 100, 12), TFDEFcost);
    laDEFcpg = named("laDEFcpg", QStringLiteral("per gal cost"), QRect(570, 381, 110, 22), 14, centred);
    laDEFWdGal = named("laDEFWdGal", QStringLiteral("DEF Cost Per Gallon"), QRect(570, 366, 130, 12), 10, left, laDEFcpg);

    // Row 3.
    BevelButton2 = FillTabParts::HelpButton(this, "BevelButton2", QStringLiteral("Help on the previous odometer"));
    // Beside the caption it explains, not the field below it.
    m_anchors->Place(BevelButton2, 166, 408, 22, 22, kForm);
    TFDEFPrevOD = textField("TFDEFPrevOD", QStringLiteral("0.0"), QRect(190, 428, 120, 22));
    caption(2, QStringLiteral("Previous Odometer"), QRect(190, 413, 120, 12), TFDEFPrevOD)->setAlignment(centred);
    laDEFmpg = named("laDEFmpg", QStringLiteral("mpg"), QRect(330, 428, 100, 22), 14, centred);
    laDEFWdGal42 = named("laDEFWdGal42", QStringLiteral("DEF MPG"), QRect(330, 413, 100, 12), 10, centred, laDEFmpg);
    cbExclude = new QCheckBox(QStringLiteral("Exclude"), this);
    cbExclude->setObjectName(QStringLiteral("cbExclude"));
    m_anchors->Place(cbExclude, 570, 428, 90, 20, kForm);
    BevelButton1 = FillTabParts::HelpButton(this, "BevelButton1", QStringLiteral("Help on Exclude"));
    m_anchors->Place(BevelButton1, 660, 426, 22, 22, kForm);
    laDEFdis = named("laDEFdis", QStringLiteral("dis"), QRect(200, 472, 100, 22), 14, centred);
    caption(5, QStringLiteral("Distance"), QRect(200, 457, 100, 12), laDEFdis)->setAlignment(centred);

    // The badge.
    rtDEFAPU = new QFrame(this);
    rtDEFAPU->setObjectName(QStringLiteral("rtDEFAPU"));
    rtDEFAPU->setFrameShape(QFrame::Box);
    // Without this a child frame does not paint its palette's Window colour, and the green would
    // not appear.
    rtDEFAPU->setAutoFillBackground(true);
    QPalette green = rtDEFAPU->palette();
    green.setColor(QPalette::Window, QColor(0x00, 0xFF, 0x00));
    // Its border stands on the badge's own green: black in either appearance.
    green.setColor(QPalette::WindowText, Qt::black);
    rtDEFAPU->setPalette(green);
    m_anchors->Place(rtDEFAPU, 778, 376, 198, 80, kForm);
    BevelButton4 = new QToolButton(rtDEFAPU);
    BevelButton4->setObjectName(QStringLiteral("BevelButton4"));
    BevelButton4->setAccessibleName(QStringLiteral("DEF"));
    // The badge is only a picture, so it stays out of the keyboard order, and auto-raise keeps it
    // flat against the green.
    BevelButton4->setFocusPolicy(Qt::NoFocus);
    BevelButton4->setAutoRaise(true);
    if (const EmbeddedPictures::Picture badge = EmbeddedPictures::DEFpic())
        BevelButton4->setIcon(QIcon(QPixmap::fromImage(*badge)));
    BevelButton4->setIconSize(QSize(48, 48));
    // These coordinates are inside the green frame (8 + 181 of its 198 pixels, 10 + 60 of its 80),
    // so the button moves with the frame and needs no anchor of its own.
    BevelButton4->setGeometry(8, 10, 181, 60);

    // Record status.
    laLBRow = named("laLBRow", QStringLiteral("row"), QRect(35, 470, 62, 12), 10, left);
    FTDEFID = named("FTDEFID", QStringLiteral("id#"), QRect(2, 486, 48, 14), 10, Qt::AlignRight | Qt::AlignVCenter);
    caption(18, QStringLiteral("Record ID"), QRect(54, 486, 60, 12), FTDEFID);
    fldfuerec = named("fldfuerec", QStringLiteral("#rec"), QRect(2, 501, 48, 14), 10, Qt::AlignRight | Qt::AlignVCenter);
    caption(17, QStringLiteral("DEF Records"), QRect(54, 501, 68, 12), fldfuerec);

    BtnDEFDel = new QPushButton(QStringLiteral("Delete"), this);
    BtnDEFDel->setObjectName(QStringLiteral("BtnDEFDel"));
    // Delete and Save follow the right edge, unlike the rest of the form: Save ends at 897 + 80 =
    // 977 and so stays 20 pixels from the edge of the 997 wide design.
    m_anchors->Place(BtnDEFDel, 803, 522, 80, 20, LockRight | LockBottom);
    BtnDEFSave = new QPushButton(QStringLiteral("New"), this);
    BtnDEFSave->setObjectName(QStringLiteral("BtnDEFSave"));
    m_anchors->Place(BtnDEFSave, 897, 522, 80, 20, LockRight | LockBottom);
    // Keeps Enter in a field from pressing one of these buttons when the tab stands in a dialog.
    // The Update Total button is missing from the list because a QToolButton has no such setting.
    for (QPushButton* b : {pbDEFTotSel, pbDEFCalUnits, BtnDEFDel, BtnDEFSave})
        b->setAutoDefault(false);
    pbDEFTotUpd->setAccessibleName(QStringLiteral("Update Total"));

    // The order follows data entry, not the rows on screen: date, odometer, gallons and cost come
    // before payment, location and vehicle. All the controls must exist by now.
    GlobalModule::setTabChain({LBDEF, pbDEFTotSel, pbDEFTotUpd, tfDEFdate, tfDEFodom, tfDEFgal, TFDEFcost,
                               puDEFpaytype, cbExclude, cobDEFLoc, TFDEFPrevOD, puDEFveh, pbDEFCalUnits, BevelButton2,
                               BevelButton1, BtnDEFDel, BtnDEFSave});
    // Only the list headings carry the unit words; the captions are fixed.
}

// Tells text set by the program from text the user typed. With no host it answers false, so a
// change then counts as typed.
bool ccDEF_DEF::updating() const
{
    return m_page->Host() && m_page->Host()->IsUpdatingUI();
}

void ccDEF_DEF::WireEvents()
{
    // The nine inputs of a fill. Computed labels such as distance and MPG are left out because the
    // user cannot edit them.
    m_editor->WatchFields(
        {puDEFpaytype, cbExclude, TFDEFcost, tfDEFgal, cobDEFLoc, tfDEFodom, TFDEFPrevOD, tfDEFdate, puDEFveh});
    // textChanged also fires when code sets the text, so each of these three handlers checks
    // updating() first. Otherwise loading a stored fill would recompute its figures as if they had
    // just been typed.
    connect(TFDEFcost, &QLineEdit::textChanged, this, [this] {
        if (!updating())
            m_form->CostTyped();
    });
    connect(tfDEFgal, &QLineEdit::textChanged, this, [this] {
        if (!updating())
            m_form->UnitsTyped();
    });
    connect(tfDEFodom, &QLineEdit::textChanged, this, [this] {
        if (!updating())
            m_form->OdometerTyped();
    });
    FillTabParts::MakeFillDateField(tfDEFdate);
    connect(pbDEFCalUnits, &QPushButton::clicked, this, [] { WinCalUnits::ShowFor(WinCalUnits::VehicleDEF); });
    // The reload is passed in as a callback to DEFPopLB, so a switch of the totals mode that
    // reloads the list brings the Summary along too.
    connect(pbDEFTotSel, &QPushButton::clicked, this, [this] { m_form->SwitchTotals(m_page->Host(), *m_editor, [this] { DEFPopLB(); }); });
    connect(pbDEFTotUpd, &QToolButton::clicked, this, [this] { m_form->DoTotal(); });
    // The same answer for each heading, whatever the column. DEFMakeNew takes the last matching
    // row as the latest reading, so the rows have to stay in list order.
    LBDEF->onHeaderPressed = [](int) { return true; };
    // The stripes run on below the last fill, down to the list's bottom.
    LBDEF->SetPaintsEmptyRows(true);
    // Rows count from 0, so the first, third and fifth are striped. Because empty rows are painted
    // too, row can lie past the last fill, and Marked has to accept such a number.
    LBDEF->onCellBackgroundPaint = [this](QPainter& g, int row, int column, const QSize& cell) {
        if (row % 2 == 0)
            g.fillRect(QRect(QPoint(0, 0), cell), GlobalModule::StripeColour(LBDEF));
        // Painted after the stripe so that the mark covers it on even rows.
        if (column == 5 && m_form->Marked(row))
            g.fillRect(QRect(QPoint(0, 0), cell), QColor(0xFF, 0x47, 0x70));
        return false;
    };
}

// True while at least one "Previous" cell is marked. It reflects the marks the form holds now and
// reads nothing afresh.
bool ccDEF_DEF::DEFError() const
{
    return !m_form->Marks().empty();
}

void ccDEF_DEF::DEFButChange(const QString& word)
{
    m_editor->ButChange(word);
}

// The totals switch and DEFdeleteVehicle both reload through here rather than calling the form
// directly, which keeps the Summary in step with the list.
void ccDEF_DEF::DEFPopLB(const QString& selectKey)
{
    // A read that failed leaves the Summary as it was; a fill keeps the
    // marks it found on the "Previous" cells.
    if (m_form->PopLB(*m_editor, selectKey))
        m_page->ccFuel_Sum1->FuelSummary();
}

// Sorts on the last column alone, so the whole order rests on the text held there; the visible
// vehicle (0) and odometer (4) columns are not consulted.
void ccDEF_DEF::DEFSortVehOdo()
{
    LBDEF->SetSortedColumn(10);
    LBDEF->Sort();
}

// The result is an error flag: true means the deletion failed, false that it went through. The
// count is forgotten before the reload so that the list cannot show the number from before the
// deletion, and the reload runs in both cases.
bool ccDEF_DEF::DEFdeleteVehicle(const QString& vehicle)
{
    const bool deleted = GlobalModule::DeleteVehicleRecords(QStringLiteral("t_def"), vehicle);
    m_form->ForgetCount();
    DEFPopLB();
    return !deleted;
}

// Starts a new fill from the given values; gallons and cost are not among them and are left for
// the user. The parent widget must by then be a page of FuelTab, since setCurrentWidget needs one
// of the tab's own pages. The steps depend on their order: settle held edits, bring the list up to
// date, clear the form, start the new record, and only then set the fields.
void ccDEF_DEF::DEFMakeNew(const QString& date, const QString& odometer, const QString& vehicle,
                           const QString& payment, const QString& location)
{
    // The DEF tab comes to the front; the Fuel tab stays as it is. Edits
    // held there are asked about first, on show: New on that tab itself is
    // offered only when there are none.
    m_page->FuelTab->setCurrentWidget(parentWidget());
    // A refusal ends the call with the DEF tab in front and its held edits untouched, so nothing
    // that alters the form may be moved above this line.
    if (!m_editor->ConfirmLeave())
        return;
    // Edits let go at the question ("Don't Save") are dropped now, and a
    // vehicle chosen while they were held is followed: the list the previous
    // reading is taken from shows that vehicle's fills.
    if (m_editor->HoldsEdits())
        m_editor->SetState(RecordEditor::State::New);
    m_page->FollowWaitedChange();
    m_form->FillPickLists();
    // Cleared once more before the new fill's own clearing, so the reading of
    // the fill shown before is not the previous reading the distance under
    // the form is worked out from.
    {
        // The guard lasts only for this block. It keeps the typing handlers quiet while the fields
        // are blanked, and has to end before the new values are set below.
        const UpdatingUIGuard filling(m_page->Host());
        m_form->ClearForm();
    }
    // Switched off for this one HandleNew and on again straight after. A return placed between the
    // two would leave the check off for later new fills.
    m_form->SetNewChecksVehicles(false);
    m_editor->HandleNew();
    m_form->SetNewChecksVehicles(true);
    tfDEFdate->setText(date);
    // Set outside the guard, so OdometerTyped runs as it does for typing.
    tfDEFodom->setText(odometer);
    // The previous reading is the last listed DEF fill's of the same vehicle:
    // of that very name first, since the list can also hold the fills of
    // another vehicle whose name differs only in letter case.
    std::optional<FuelRecords::FuelList> stored;
    // The shown list is used only when it is complete and covers this vehicle; otherwise the fills
    // are read from the table. The false skips counting the whole table, as the total is not
    // needed here.
    if (!m_form->ListedEveryRecord() || !m_form->Lists(vehicle)) {
        // The list shows another vehicle's fills (the filter moved on while
        // the Fuel tab held edits), or none for want of a read: the vehicle's
        // own stored fills give its reading, where the list gave 0.
        stored = FuelRecords::ReadFuelList(FuelRecords::DEF(), vehicle.trimmed(), false);
    }
    // Three cases: the rows just read, else the list's rows if it covers the vehicle, else none. A
    // failed read leaves stored empty and falls to the last two, and with 0 rows the loops do
    // nothing and the previous reading stays "0".
    const int rows = stored ? int(stored->rows.size()) : m_form->Lists(vehicle) ? LBDEF->ListCount() : 0;
    auto vehicleOf = [&](int row) {
        return stored ? stored->rows[size_t(row)].vehicle.trimmed() : LBDEF->Cell(row, 0);
    };
    QString previous = QStringLiteral("0");
    bool found = false;
    // Two passes, each from the bottom up, because the highest reading of a vehicle is listed
    // last. Take rows "truck" 300.0, "truck" 450.0, "Truck" 900.0: asked for "truck", the exact
    // pass skips the last row and gives 450.0, where ignoring case at once would give 900.0. Asked
    // for "TRUCK", the first pass finds nothing and the second gives 900.0.
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (int row = rows - 1; row >= 0 && !found; --row) {
            found = vehicleOf(row).compare(vehicle.trimmed(), cs) == 0;
            // A stored reading is formatted to one decimal, so the field receives the same kind of
            // text as from the list's odometer cell.
            if (found)
                previous = stored ? FuelFigures::ListNumber(stored->rows[size_t(row)].odometer, 1, true)
                                  : LBDEF->Cell(row, 4);
        }
    }
    TFDEFPrevOD->setText(previous);
    FillForm::SelectVehicle(*puDEFveh, vehicle);
    GlobalModule::SetPopUpMenuItem(payment, puDEFpaytype);
    cobDEFLoc->SetText(location);
    // Comes last, once all the fields are set, so that the values filled in by code count as an
    // unsaved fill.
    m_editor->MarkChanged();
}

void ccDEF_DEF::HelpTagSet()
{
    m_form->HelpTagSet();
}
