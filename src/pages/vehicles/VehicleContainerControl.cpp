#include "pages/vehicles/VehicleContainerControl.h"

#include "data/Data.h"
#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/PictureText.h"
#include "data/TextHelpers.h"
#include "pages/NameLists.h"
#include "data/modWMRDB.h"
#include "data/records/t_vehicle.h"
#include "pages/HeaderBand.h"
#include "pages/PageHost.h"
#include "pages/VendorQuickAdd.h"
#include "pages/vehicles/NoteWindow.h"
#include "pages/vehicles/VehicleRecords.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Rtf.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"
#include "shared/CostCharts.h"
#include "shared/CostContainerControl.h"
#include "shared/ListboxPrinter.h"
#include "shared/PickDate.h"
#include "shared/QOJcvsPhoto.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTextEdit>

#include <cmath>

namespace {

const QSize kDesignSize(984, 812);
// The page panel's frame in the page: its controls are given in page
// coordinates and placed relative to it.
const QRect kPanelFrame(551, 50, 433, 714);
const QString kOdometerPattern = QStringLiteral("##,###,###");
const char* const kSegments[] = {"Vehicle", "Photo", "Owner", "Insurance", "Emergency"};

// The white vehicle on the page's header.
QPixmap vehicleIcon()
{
    QPixmap pix(38, 38);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath body;
    body.addRoundedRect(QRectF(2, 9, 34, 18), 3, 3);
    p.drawPath(body);
    p.setBrush(QColor(0x80, 0x7F, 0x03));
    p.drawRect(QRectF(6, 12, 7, 6));
    p.drawRect(QRectF(16, 12, 7, 6));
    p.drawRect(QRectF(26, 12, 7, 10));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(10, 29), 4.5, 4.5);
    p.drawEllipse(QPointF(28, 29), 4.5, 4.5);
    return pix;
}

bool darkMode(const QWidget* w)
{
    return w->palette().color(QPalette::Window).lightness() < 128;
}

// A number as the odometer and price fields may hold it: currency signs,
// grouping and blanks aside, digits with at most one point (or nothing).
bool isNumberText(const QString& text)
{
    QString t = text;
    for (const QChar c : {QChar(u'$'), QChar(u','), QChar(u'£'), QChar(u'€')})
        t.remove(c);
    t = t.trimmed();
    const QString symbol = GlobalModule::prefcurrencysysmbol.trimmed();
    if (!symbol.isEmpty())
        t.remove(symbol);
    static const QRegularExpression number(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)?$"));
    return number.match(t.trimmed()).hasMatch();
}

} // namespace

VehicleContainerControl::VehicleContainerControl(QWidget* parent)
    : PageContainer(QStringLiteral("Vehicles"), parent)
{
    setObjectName(QStringLiteral("VehicleContainer"));
    resize(kDesignSize);
    CreateControls();
    m_editor = new RecordEditor(this, this, MainListBox, SaveButton, btnVehDel, QStringLiteral("Vehicle"));
    m_editor->SetStartWhen(RecordEditor::StartWhen::ByPage);
    WireChangeTracking();
}

VehicleContainerControl::~VehicleContainerControl() = default;

// ---- the form

void VehicleContainerControl::place(QWidget* panel, QWidget* control, QRect frame)
{
    if (panel == this) {
        m_anchors->Place(control, frame.left(), frame.top(), frame.width(), frame.height());
        return;
    }
    const int index = MainPanel->indexOf(panel);
    m_panelAnchors[std::size_t(index)]->Place(control, frame.left() - kPanelFrame.left(),
                                              frame.top() - kPanelFrame.top(), frame.width(), frame.height());
}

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
    QFont f = label->font();
    f.setBold(true);
    f.setPixelSize(13);
    label->setFont(f);
    // The design's widths fit its own font; a wider one must not cut a caption.
    place(panel, label, QRect(left, top, qMax(width, label->sizeHint().width()), height));
    return label;
}

QLineEdit* VehicleContainerControl::textField(QWidget* panel, const char* name, const QString& label,
                                              QRect labelFrame, QRect frame)
{
    auto* field = new QLineEdit(panel);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(label);
    place(panel, field, frame);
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
    m_vendorCombos.push_back(combo);
    return combo;
}

QTextEdit* VehicleContainerControl::noteArea(QWidget* panel, const char* name, const QString& label,
                                             QRect labelFrame, QRect frame, QPushButton** more,
                                             const QString& title)
{
    auto* area = new QTextEdit(panel);
    area->setObjectName(QString::fromLatin1(name));
    area->setAccessibleName(label);
    area->setAcceptRichText(false);
    area->setTabChangesFocus(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(panel, area, frame);
    caption(panel, label, labelFrame.left(), labelFrame.top(), labelFrame.width(), labelFrame.height())
        ->setBuddy(area);
    // The "More" button lies inside the area's lower right corner and shows
    // only while the pointer is over the area.
    auto* button = new QPushButton(QStringLiteral("More"), area);
    button->setObjectName(QString::fromLatin1(name) + QStringLiteral("More"));
    button->setAccessibleName(QStringLiteral("More"));
    button->setAccessibleDescription(title);
    button->setGeometry(298, 33, 75, 20);
    button->setAutoDefault(false);
    button->setVisible(false);
    area->installEventFilter(this);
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
    place(panel, line, QRect(571, top, 393, 1));
}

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
    Canvas1->setPixmap(vehicleIcon());
    Canvas1->setGeometry(20, 45, 38, 38);

    MainListBox = new platform::ListBox(this);
    MainListBox->setObjectName(QStringLiteral("MainListBox"));
    MainListBox->setAccessibleName(QStringLiteral("Vehicles"));
    MainListBox->SetColumnCount(7);
    MainListBox->SetHasHeading(true);
    const char* const headings[] = {"Name", "Year", "Make", "Model", "Chassis Manufacturer", "Odometer", "Date Read"};
    for (int c = 0; c < 7; ++c)
        MainListBox->SetHeading(c, QString::fromLatin1(headings[c]));
    MainListBox->SetColumnWidths(QStringLiteral("*,0*,*,*,*,0*,0*"));
    MainListBox->SetSortedColumn(0);
    MainListBox->SetDefaultRowHeight(28);
    MainListBox->SetRequiresSelection(true);
    MainListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MainListBox->header()->setSectionsMovable(false);
    MainListBox->setToolTip(QStringLiteral("Select a vehicle to view details."));
    for (int c : {1, 5, 6})
        MainListBox->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    MainListBox->onCellBackgroundPaint = [this](QPainter& g, int row, int, const QSize& cell) {
        if (row % 2 == 0)
            g.fillRect(QRect(QPoint(0, 0), cell), darkMode(MainListBox) ? QColor(0x1D, 0x1D, 0x1D)
                                                                           : QColor(0xF3, 0xF6, 0xFA));
        return false;
    };
    m_anchors->Place(MainListBox, 0, 162, 552, 650, LockLeft | LockTop | LockRight | LockBottom);

    pbVehExport = new QPushButton(QStringLiteral("Export"), this);
    pbVehExport->setObjectName(QStringLiteral("pbVehExport"));
    pbVehExport->setToolTip(QStringLiteral("Write every vehicle to a CSV file, with the photos beside it."));
    m_anchors->Place(pbVehExport, 364, 776, 80, 20, LockRight | LockBottom);
    pbVehPrt = new QPushButton(QStringLiteral("Print List"), this);
    pbVehPrt->setObjectName(QStringLiteral("pbVehPrt"));
    m_anchors->Place(pbVehPrt, 452, 776, 80, 20, LockRight | LockBottom);

    SegmentedButton1 = new QWidget(this);
    SegmentedButton1->setObjectName(QStringLiteral("SegmentedButton1"));
    segments = new QButtonGroup(SegmentedButton1);
    segments->setExclusive(true);
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kSegments[i]), SegmentedButton1);
        b->setObjectName(QStringLiteral("Segment") + QString::fromLatin1(kSegments[i]));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(i * 80, 0, 80, 24);
        segments->addButton(b, i);
    }
    segments->button(0)->setChecked(true);
    m_anchors->Place(SegmentedButton1, 564, 14, 400, 24, LockTop | LockRight);

    MainPanel = new QStackedWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    m_anchors->Place(MainPanel, kPanelFrame.left(), kPanelFrame.top(), kPanelFrame.width(), kPanelFrame.height(),
                     LockTop | LockRight | LockBottom);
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
    VehShowPrice->setFocusPolicy(Qt::NoFocus);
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
                               FldVehOwnerPhone, FldVehDatePur, fldvehPurPrice, cboPurcVen, fldvehlic, fldvehlicex});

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
    for (QPushButton* b : {pbVehExport, pbVehPrt, ChartButton, btnVehDel, SaveButton})
        b->setAutoDefault(false);

    m_dateFields = {fldvehoddt, FldVehDatePur, fldvehlicex, fldVehInsEx, fldVehExWarEx, fldVehEREx, fldMedEx};
    m_keyFields = {fldVehName,    fldVehyear,        fldVehModel,     fldVehVIN,        fldvehchasModel,
                   fldvehoddt,    fldvehlic,         fldvehPurPrice,  FldVehDatePur,    fldvehowner,
                   fldvehownerStreet, fldvehownerCity, fldvehownerState, fldvehownerZIP, FldVehOwnerPhone,
                   FldVehInsCo,   fldVehInsNo,       fldVehInsEx,     fldVehExWar,      fldVehExWarNo,
                   fldVehExWarEx, fldVehERS,         fldVehERSNo,     fldVehEREx,       fldMed,
                   fldMedNo,      fldMedEx};
}

void VehicleContainerControl::WireChangeTracking()
{
    auto changed = [this] { m_editor->MarkChanged(); };
    for (QLineEdit* f : m_keyFields)
        f->installEventFilter(this);
    for (QLineEdit* f : m_dateFields)
        f->installEventFilter(this);
    // Fields whose every change, the program's own included, counts.
    for (QLineEdit* f : {fldvehometer, fldvehchasModel, fldVehModelNo, fldVehCoachSN, fldvehlicex})
        connect(f, &QLineEdit::textChanged, this, changed);
    for (auto& [area, button] : m_notes)
        connect(area, &QTextEdit::textChanged, this, changed);
    connect(cbovehcmake, &platform::ComboBox::textChanged, this, changed);
    connect(cboPurcVen, &platform::ComboBox::textChanged, this, changed);
    for (platform::ComboBox* c : {cbovehmake, cbInsAg, cbExWarAg, cbERSAg, cbMedAg})
        connect(c, &platform::PopupMenu::change, this, changed);
    connect(PhotoCanvas, &QOJcvsPhoto::Change, this, changed);
    // Whatever the user edits (pasting with the mouse, typing an agent's
    // name) is an edit, so it is never dropped without the save question.
    for (QLineEdit* f : findChildren<QLineEdit*>())
        connect(f, &QLineEdit::textEdited, this, changed);

    for (platform::ComboBox* c : {cbovehmake, cbovehcmake, cboPurcVen})
        c->onMouseDown = [this](int, int) {
            PopMenuVendor();
            return false;
        };
    connect(VehShowPrice, &QPushButton::clicked, this, &VehicleContainerControl::VehShowPrice_Action);
    connect(pbVehPrt, &QPushButton::clicked, this,
            [this] { GlobalModule::HandleLBPrint(MainListBox, QStringLiteral("Vehicles"), true); });
    connect(pbVehExport, &QPushButton::clicked, this, &VehicleContainerControl::HandleExport_csv);
    connect(ChartButton, &QPushButton::clicked, this, [this] {
        GlobalModule::ChartDo(fldVehName->text(), QStringLiteral("vehiclecounters"), QStringLiteral("Vehicle"));
    });
}

bool VehicleContainerControl::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* field = qobject_cast<QLineEdit*>(watched)) {
        const bool isDate = std::find(m_dateFields.begin(), m_dateFields.end(), field) != m_dateFields.end();
        if (event->type() == QEvent::KeyPress && !field->isReadOnly()
            && std::find(m_keyFields.begin(), m_keyFields.end(), field) != m_keyFields.end())
            m_editor->MarkChanged();
        if (isDate && event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            DateField_MouseDown(field);
            return true;
        }
        if (isDate && (event->type() == QEvent::ContextMenu
                       || (event->type() == QEvent::MouseButtonPress
                           && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton))) {
            field->clear();
            return true;
        }
    }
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
    return PageContainer::eventFilter(watched, event);
}

void VehicleContainerControl::DateField_MouseDown(QLineEdit* field)
{
    field->setText(GlobalModule::PickDate(field->text()));
    m_editor->MarkChanged();
}

void VehicleContainerControl::VehShowPrice_Action()
{
    const bool shown = !fldvehPurPrice->isHidden();
    fldvehPurPrice->setVisible(!shown);
    VehShowPrice->setText(shown ? QStringLiteral("Show") : QStringLiteral("Hide"));
}

void VehicleContainerControl::NoteButton_Action(QTextEdit* area, const QString& title)
{
    NoteWindow::instance()->Edit(area, title);
}

// ---- the page frame

void VehicleContainerControl::Event_Open()
{
    // The first opening lists the vehicles and shows the first one; a later
    // one shows the selected vehicle again.
    if (!m_once) {
        VehicleInit();
        return;
    }
    if (!m_editor->HasUnsavedEdits())
        VehiclePopData();
}

platform::ListBox* VehicleContainerControl::PrintableList()
{
    return MainListBox;
}

void VehicleContainerControl::PopMenuVendor()
{
    for (platform::ComboBox* c : m_vendorCombos) {
        c->DeleteAllRows();
        c->AddRow(QString());
    }
    for (const QString& vendor : GlobalModule::VendorList)
        for (platform::ComboBox* c : m_vendorCombos)
            c->AddRow(vendor);
}

// ---- list and load

void VehicleContainerControl::VehicleInit()
{
    if (m_once)
        return;
    m_once = true;
    HelpTagSet();
    m_editor->ButChange(QStringLiteral("new"));
    VehiclePopLB();
}

void VehicleContainerControl::VehiclePopLB()
{
    m_editor->PopLB();
}

void VehicleContainerControl::VehiclePopData()
{
    m_editor->PopData();
}

bool VehicleContainerControl::HandleSave()
{
    return m_editor->HandleSave();
}

void VehicleContainerControl::HandleExport_csv()
{
    VehicleRecords::HandleExport_csv();
}

void VehicleContainerControl::FillList(platform::ListBox& list)
{
    GlobalModule::VehicleList.clear();
    GlobalModule::NumOfVehicleRecords = 0;
    if (!Data::MainDB)
        return;
    // Only what the list shows; the photos stay in the file.
    platform::RecordSet rs = Data::MainDB->sqlSelect(
        QStringLiteral("SELECT name, year, make, model, chassis_mf, cur_ometer, cur_ometer_date FROM t_vehicle "
                       "ORDER BY name COLLATE NOCASE, name"));
    if (Data::MainDB->error()) {
        platform::systemLog().info(QStringLiteral("VehicleContainerControl.VehiclePopLB ")
                                   + Data::MainDB->errorMessage());
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs.column(0).toString();
        list.AddRow({name, rs.column(1).toString(), rs.column(2).toString(), rs.column(3).toString(),
                     rs.column(4).toString(), platform::FormatNumber(double(rs.column(5).toInt64()), kOdometerPattern),
                     rs.column(6).toString()});
        GlobalModule::VehicleList << name;
        ++GlobalModule::NumOfVehicleRecords;
    }
    GlobalModule::SortList(GlobalModule::VehicleList);
}

void VehicleContainerControl::showComboValue(platform::ComboBox* combo, const QString& value)
{
    GlobalModule::SetComboBoxIndex(value, combo);
    // A stored value that is no vendor (any more) is still the record's
    // value: it stays in the field, so a later save keeps it.
    if (combo->ListIndex() < 0)
        combo->SetText(value);
}

bool VehicleContainerControl::LoadRecord(int row)
{
    PopMenuVendor();
    const QString name = MainListBox->Cell(row, 0);
    fldVehName->setText(name);
    fldVehName->setReadOnly(true);
    m_currentVehicleName = name;
    laVehicleLBRow->setText(QString::number(row));
    const auto found = Data::t_vehicle::List(QStringLiteral("name = ?"), QString(), {name});
    if (found.empty() || found.front()->sname != name)
        return false;
    const Data::t_vehicle& v = *found.front();
    m_vRow = row;
    fldVehyear->setText(v.syear);
    showComboValue(cbovehmake, v.smake);
    fldVehModel->setText(v.smodel);
    fldVehModelNo->setText(v.smodel_nr);
    fldVehCoachSN->setText(v.scoach_sn);
    FldVehDatePur->setText(v.sdate_of_purchase);
    fldvehPurPrice->setText(platform::FormatNumber(platform::Val(v.spurchase_price), GlobalModule::gDolMask3));
    // The price is private: it shows only when asked for.
    fldvehPurPrice->setVisible(false);
    showComboValue(cbovehcmake, v.schassis_mf);
    fldvehchasModel->setText(v.schassis_model);
    fldVehVIN->setText(v.svin);
    fldvehlic->setText(v.slicense);
    fldvehlicex->setText(v.slicense_exp);
    fldvehometer->setText(platform::FormatNumber(double(v.icur_ometer), kOdometerPattern));
    fldvehoddt->setText(v.scur_ometer_date);
    fldvehowner->setText(v.sowner_name);
    fldvehownerStreet->setText(v.sowner_address);
    FldVehOwnerPhone->setText(v.sowner_phone);
    fldvehownerCity->setText(v.sowner_city);
    fldvehownerState->setText(v.sowner_state);
    fldvehownerZIP->setText(v.sowner_zip);
    showComboValue(cboPurcVen, v.splace_of_purchase);
    fldVehInsNo->setText(v.sins_pol);
    FldVehInsCo->setText(v.sins_co);
    showComboValue(cbInsAg, v.sins_ag);
    fldVehInsEx->setText(v.sins_exp);
    ftcIns->setPlainText(platform::RtfToPlainText(v.sins_note));
    fldVehERS->setText(v.sers);
    showComboValue(cbERSAg, v.sers_ag);
    fldVehERSNo->setText(v.sers_pol);
    fldVehEREx->setText(v.sers_exp);
    ftcERS->setPlainText(platform::RtfToPlainText(v.sers_note));
    fldVehExWar->setText(v.sext_war);
    showComboValue(cbExWarAg, v.sexwar_ag);
    fldVehExWarNo->setText(v.sexwar_pol);
    fldVehExWarEx->setText(v.sexwar_exp);
    ftcExtWar->setPlainText(platform::RtfToPlainText(v.sexwar_note));
    fldMed->setText(v.smedast);
    showComboValue(cbMedAg, v.smedast_ag);
    fldMedNo->setText(v.smedast_pol);
    fldMedEx->setText(v.smedast_exp);
    ftcMedAst->setPlainText(platform::RtfToPlainText(v.smedast_note));
    PhotoCanvas->setBackdrop(GlobalModule::StringToPicture(v.spic));
    CostContainer->TotalCostField->setText(GetCostVehicle(name));
    CostContainer->LaborCostField->setText(GetCostVehicle(name + QStringLiteral("_labor")));
    CostContainer->PartsCostField->setText(GetCostVehicle(name + QStringLiteral("_parts")));
    CostContainer->ShopCostField->setText(GetCostVehicle(name + QStringLiteral("_shop")));
    CostContainer->TaxCostField->setText(GetCostVehicle(name + QStringLiteral("_tax")));
    CostContainer->DiscountField->setText(GetCostVehicle(name + QStringLiteral("_disc")));
    return true;
}

void VehicleContainerControl::ClearForm()
{
    for (QLineEdit* f : findChildren<QLineEdit*>())
        if (!CostContainer->isAncestorOf(f) && !f->parent()->inherits("QComboBox"))
            f->clear();
    for (platform::ComboBox* c : m_vendorCombos) {
        if (c == cbovehmake || c == cbovehcmake)
            c->SetListIndex(c->ListCount() > 0 ? 0 : -1);
        c->SetText(QString());
    }
    for (auto& [area, button] : m_notes)
        area->clear();
    PhotoCanvas->setBackdrop(QImage());
    CostContainer->ClearAll();
    // A new vehicle's price can be typed at once.
    fldvehPurPrice->setVisible(true);
    VehShowPrice->setText(QStringLiteral("Hide"));
}

void VehicleContainerControl::OnNew()
{
    fldVehName->setReadOnly(false);
    fldVehName->setFocus();
}

void VehicleContainerControl::OnNoRecords()
{
    fldVehName->setReadOnly(false);
}

// ---- checks

bool VehicleContainerControl::isVendor(const QString& text) const
{
    const QString t = text.trimmed();
    for (const QString& vendor : GlobalModule::VendorList)
        if (vendor.compare(t, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool VehicleContainerControl::vendorQuestion(platform::ComboBox* field, const QString& piece)
{
    const QString typed = field->Text();
    platform::Message m;
    m.icon = platform::Icon::Question;
    m.text = QStringLiteral("You entered: '") + typed + piece + QStringLiteral("\n\nDo you wish to add '") + typed
        + QStringLiteral("' to the Vendor database?");
    m.actionButton = QStringLiteral("OK");
    m.cancelButton = QStringLiteral("Cancel");
    m.parent = this;
    if (platform::dialogs().show(m) != platform::Button::Action)
        return false;
    if (!VendorAddOther(Host(), typed))
        return false;
    // The vendor lists now hold the name; the field keeps what was typed.
    PopMenuVendor();
    field->SetText(typed);
    return true;
}

bool VehicleContainerControl::Verify()
{
    auto refuse = [](const QString& message) {
        platform::dialogs().msgBox(message);
        return false;
    };
    if (fldVehName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Vehicle must have a name, please correct."));
    // Every other record refers to the vehicle by its name: it must be unique.
    if (m_editor->NewFlag()) {
        const qint64 taken = GlobalModule::DeleteRecordCheck(QStringLiteral("t_vehicle"), QStringLiteral("name"),
                                                             fldVehName->text().trimmed());
        if (taken < 0)
            return false;   // the database error has been shown
        if (taken > 0)
            return refuse(QStringLiteral("A record with this name already exists."));
    }
    if (!isNumberText(fldvehometer->text()))
        return refuse(QStringLiteral("Odometer reading must be a number, please correct."));
    if (!isNumberText(fldvehPurPrice->text()))
        return refuse(QStringLiteral("Purchase Price must be a number, please correct."));

    if (cbovehmake->Text().trimmed().isEmpty())
        return refuse(QStringLiteral("Vehicle Make blank, please correct"));
    if (!isVendor(cbovehmake->Text())
        && !vendorQuestion(cbovehmake, QStringLiteral("' for the Vehicle Make, which is not in the Vendor database.")))
        return false;
    if (cbovehcmake->Text().trimmed().isEmpty())
        return refuse(QStringLiteral("Chassis Make blank, please correct"));
    if (!isVendor(cbovehcmake->Text())
        && !vendorQuestion(cbovehcmake,
                           QStringLiteral("' for the Chassis Manufacturer, which is not in the Vendor database.")))
        return false;
    if (cboPurcVen->Text().trimmed().isEmpty() || isVendor(cboPurcVen->Text()))
        return true;
    return vendorQuestion(cboPurcVen, QStringLiteral("' for the Place of Purchase, which is not in the Vendor database."));
}

// ---- writes

void VehicleContainerControl::formToRecord(Data::t_vehicle& v) const
{
    auto text = [](const QLineEdit* f) { return f->text().trimmed(); };
    auto combo = [](const platform::ComboBox* c) { return c->Text().trimmed(); };
    auto note = [](const QTextEdit* a) { return platform::PlainTextToRtf(a->toPlainText()); };
    v.syear = text(fldVehyear);
    v.smake = combo(cbovehmake);
    v.smodel = text(fldVehModel);
    v.smodel_nr = text(fldVehModelNo);
    v.scoach_sn = text(fldVehCoachSN);
    v.schassis_mf = combo(cbovehcmake);
    v.schassis_model = text(fldvehchasModel);
    v.svin = text(fldVehVIN);
    v.sdate_of_purchase = text(FldVehDatePur);
    v.spurchase_price = platform::Str(GlobalModule::KillDSCM(text(fldvehPurPrice)));
    v.splace_of_purchase = combo(cboPurcVen);
    v.slicense = text(fldvehlic);
    v.slicense_exp = text(fldvehlicex);
    v.icur_ometer = qint64(std::trunc(GlobalModule::KillDSCM(text(fldvehometer))));
    v.scur_ometer_date = text(fldvehoddt);
    v.sowner_name = text(fldvehowner);
    v.sowner_address = text(fldvehownerStreet);
    v.sowner_city = text(fldvehownerCity);
    v.sowner_state = text(fldvehownerState);
    v.sowner_zip = text(fldvehownerZIP);
    v.sowner_phone = text(FldVehOwnerPhone);
    v.sins_pol = text(fldVehInsNo);
    v.sins_co = text(FldVehInsCo);
    v.sins_ag = combo(cbInsAg);
    v.sins_exp = text(fldVehInsEx);
    v.sers = text(fldVehERS);
    v.sext_war = text(fldVehExWar);
    v.sins_note = note(ftcIns);
    v.sers_ag = combo(cbERSAg);
    v.sers_pol = text(fldVehERSNo);
    v.sers_exp = text(fldVehEREx);
    v.sers_note = note(ftcERS);
    v.sexwar_ag = combo(cbExWarAg);
    v.sexwar_pol = text(fldVehExWarNo);
    v.sexwar_exp = text(fldVehExWarEx);
    v.sexwar_note = note(ftcExtWar);
    v.smedast = text(fldMed);
    v.smedast_ag = combo(cbMedAg);
    v.smedast_pol = text(fldMedNo);
    v.smedast_exp = text(fldMedEx);
    v.smedast_note = note(ftcMedAst);
    v.spic = GlobalModule::PictureToString(PhotoCanvas->Backdrop());
}

bool VehicleContainerControl::AddRecord()
{
    Data::t_vehicle v;
    v.sname = fldVehName->text().trimmed();
    formToRecord(v);
    v.Save();
    m_currentVehicleName = v.sname;
    return true;
}

bool VehicleContainerControl::UpdateRecord()
{
    const auto found = Data::t_vehicle::List(QStringLiteral("name = ?"), QString(), {m_currentVehicleName});
    if (found.empty()) {
        platform::dialogs().msgBox(QStringLiteral("The vehicle '") + m_currentVehicleName
                                   + QStringLiteral("' is no longer in the database; nothing was saved."));
        return false;
    }
    // The name stays: every other record refers to the vehicle by it.
    Data::t_vehicle& v = *found.front();
    formToRecord(v);
    v.Save();
    return true;
}

bool VehicleContainerControl::DeleteRecord(int row)
{
    const QString name = MainListBox->Cell(row, 0);
    const bool abandoned =
        GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), name, QStringLiteral("Vehicle"), [&name] {
            for (const auto& v : Data::t_vehicle::List(QStringLiteral("name = ?"), QString(), {name}))
                v->Delete();
            return true;
        });
    if (abandoned)
        return false;
    // The list loses only this row: the pick list and count follow it.
    DropName(GlobalModule::VehicleList, name);
    --GlobalModule::NumOfVehicleRecords;
    return true;
}

bool VehicleContainerControl::HasStoredRecords()
{
    return GlobalModule::NumOfVehicleRecords > 0;
}

QString VehicleContainerControl::RowKey(const platform::ListBox& list, int row) const
{
    return list.Cell(row, 0);
}

QString VehicleContainerControl::FormKey() const
{
    return m_currentVehicleName;
}

void VehicleContainerControl::AfterWrite()
{
    if (Host())
        Host()->RefreshVehiclePopups();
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

void VehicleContainerControl::VehOdometerUpdate(const QString& name, const QString& odometer, const QString& date)
{
    if (!VehicleRecords::RaiseOdometer(name, odometer, date))
        return;
    if (fldVehName->text().trimmed().compare(name, Qt::CaseInsensitive) != 0 || m_editor->NewFlag())
        return;
    if (!m_editor->HasUnsavedEdits()) {
        VehiclePopData();
        return;
    }
    // The user's edits stay; only the reading is brought up to date, so that
    // saving them does not put the old reading back.
    const auto found = Data::t_vehicle::List(QStringLiteral("name = ?"), QString(), {name});
    if (found.empty())
        return;
    fldvehometer->setText(platform::FormatNumber(double(found.front()->icur_ometer), kOdometerPattern));
    fldvehoddt->setText(found.front()->scur_ometer_date);
}

bool VehicleContainerControl::VehicleAddOther(const QString& name)
{
    const QString trimmed = name.trimmed();
    const QString where = QStringLiteral("VehicleContainerControl.VehicleAddOther");
    if (trimmed.isEmpty() || !modWMRDB::DBCkDup(QStringLiteral("t_vehicle"), QStringLiteral("name"), trimmed, where))
        return false;
    const bool stored = RecordEditor::WriteInTransaction(
        [&] {
            Data::t_vehicle v;
            v.sname = trimmed;
            v.Save();
            return true;
        },
        where);
    if (!stored)
        return false;
    if (m_editor->HasUnsavedEdits()) {
        // The edits in the form stay; the new vehicle is listed.
        MainListBox->AddRow({trimmed, QString(), QString(), QString(), QString(), QString(), QString()});
        GlobalModule::VehicleList << trimmed;
        GlobalModule::SortList(GlobalModule::VehicleList);
        ++GlobalModule::NumOfVehicleRecords;
    } else {
        m_editor->PopLB(trimmed);
    }
    platform::dialogs().msgBox(QStringLiteral("A VEHICLE record, '") + name
                               + QStringLiteral("' has been been added to the DataBase with little information.\n\n"
                                                "It should be updated with more information when possible."));
    AfterWrite();
    return true;
}
