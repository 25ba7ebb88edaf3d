/*
 * Builds the Tires page: a list of tires under a vehicle filter, with the selected tire's fields
 * below it. The page only creates and places the controls; a RecordEditor drives selection, saving
 * and deleting, and the TireForm member moves values between the controls and the stored records
 * through the page's public pointers. A change of filter or a vehicle's deletion leads back to
 * TirePopListBox, which has the editor refill the list. The controls must exist before the editor
 * is made, and the refresh callback registered on opening must be removed before the page goes.
 */
#include "pages/tires/TireContainerControl.h"

#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "pages/PageHost.h"
#include "pages/VehicleFilter.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/EmbeddedPictures.h"
#include "shared/HelpTags.h"
#include "shared/RowStripes.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// The coordinates in CreateControls are measured in this size, and both the first resize and the
// anchors use it. The Save button, for instance, ends at 990 + 90 = 1080, 20 pixels short of the
// right edge. Changing the size means moving the controls with it.
const QSize kDesignSize(1100, 620);

} // namespace

TireContainerControl::TireContainerControl(QWidget* parent) : PageContainer(QStringLiteral("Tires"), parent)
{
    setObjectName(QStringLiteral("TireContainer"));
    resize(kDesignSize);
    // Must run before the editor is constructed: the list and button pointers handed over on the
    // next line, and the fields watched further down, are null until then.
    CreateControls();
    m_editor = new RecordEditor(this, &m_form, LBTire, BtntireSave, BtnTireDel, QStringLiteral("Tire"));
    m_editor->SetQuitRecordKind(QStringLiteral("Vehicle Tire"));
    // The list is read when the page is first shown, its filter then set.
    m_editor->SetStartWhen(RecordEditor::StartWhen::FirstShown);
    m_editor->WatchFields(
        {TFTireNage, TFTirePSI, TFTireSize, TFTiredot, TFTireWDiam, TFTireMPSI, TFTireBrand, PUTirepos});
    // The maker box is not in the watched list above, so its text changes are reported here,
    // whether typed or picked.
    connect(CBTireManf, &platform::ComboBox::textChanged, this, [this] { m_editor->MarkChanged(); });
    // A key pressed in a figure field marks the tire edited, also one that
    // changes no text.
    for (QLineEdit* f : {TFTireNage, TFTirePSI, TFTireSize, TFTiredot, TFTireWDiam, TFTireMPSI})
        m_editor->WatchKeys(f);
}

TireContainerControl::~TireContainerControl()
{
    // Event_Open registers a callback that captures this page. An empty function takes its place,
    // so that a vehicle deleted later does not call into a destroyed object.
    if (Opened())
        GlobalModule::SetDeleteRefresh(QStringLiteral("tires"), {});
}

// ---- the form

QLabel* TireContainerControl::caption(const QString& text, int index, QRect frame, QWidget* buddy, bool bold)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("Label1"));
    // Every caption carries the same object name; the index is what tells one from another, so it
    // has to stay unique.
    label->setProperty("index", index);
    QFont f = label->font();
    f.setBold(bold);
    f.setPixelSize(10);
    label->setFont(f);
    if (buddy)
        label->setBuddy(buddy);
    // Measured after the font is set, since the hint depends on the bold face and the pixel size.
    const QSize hint = label->sizeHint();
    // The frame is a minimum: a text needing 75 pixels in a frame 60 wide gets 75. The left and
    // top edges stay put, so a long caption grows to the right and may reach its neighbour.
    m_anchors->Place(label, frame.left(), frame.top(), std::max(frame.width(), hint.width()),
                     std::max(frame.height(), hint.height()), platform::LockLeft | platform::LockBottom);
    return label;
}

// Makes one centred entry field. The height is always 24, whatever height the frame gives; the
// label serves as accessible name only, the visible caption being made separately.
QLineEdit* TireContainerControl::textField(const char* name, const QString& label, const QString& cue, QRect frame)
{
    auto* field = platform::NoLengthLimit(new QLineEdit(this));
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(label);
    field->setPlaceholderText(cue);
    field->setAlignment(Qt::AlignCenter);
    m_anchors->Place(field, frame.left(), frame.top(), frame.width(), 24, platform::LockLeft | platform::LockBottom);
    return field;
}

void TireContainerControl::CreateControls()
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    m_anchors = new platform::Anchors(this, kDesignSize);

    // Neither callback may run before the constructor has set m_editor, because TirePopListBox
    // asks it at once whether it has started.
    const VehicleFilter::Header header =
        MakeVehicleFilter(*m_anchors, QStringLiteral("Tires"), QStringLiteral("Label4"), QColor(72, 126, 176),
                          [this] { VehiclePopup_Change(); }, [this] { TirePopListBox(); });
    HeaderRectangle = header.rectangle;
    Label4 = header.title;
    VehicleFilterLabel = header.filterLabel;

    LBTire = new platform::ListBox(this);
    LBTire->setObjectName(QStringLiteral("LBTire"));
    LBTire->setAccessibleName(QStringLiteral("Tires"));
    // Column 7 holds the tire's id, which TireForm reads back from the row to load, delete or
    // rewrite a tire. Moving or adding columns means changing those reads, the headings, the
    // alignments and the widths together.
    LBTire->SetColumnCount(8);
    LBTire->SetHasHeading(true);
    for (int c = 0; c < 8; ++c)
        LBTire->SetHeading(c, TireRecords::ColumnHeadings().at(c));
    for (int c : {3, 4, 5, 7})
        LBTire->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    LBTire->SetColumnWidths(TireRecords::kColumnWidths);
    LBTire->SetHeadingName(5, QStringLiteral("Notice"));
    LBTire->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBTire->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    LBTire->header()->setSectionsMovable(false);
    // With the horizontal scroll bar off, a column dragged wider would push the last ones out of
    // reach, so the user can neither resize nor move them.
    LBTire->header()->setSectionResizeMode(QHeaderView::Fixed);
    GlobalModule::StripeEvenRows(LBTire);
    LBTire->SetPaintsEmptyRows(true);
    // The list spans 60 to 440 and is locked to all four edges, while the form rows, whose first
    // captions start at 452, are locked to the bottom.
    m_anchors->Place(LBTire, 0, 60, 1100, 380, LockLeft | LockTop | LockRight | LockBottom);

    // Row 1: position, maker, max PSI, PSI.
    PUTirepos = new platform::PopupMenu(this);
    PUTirepos->setObjectName(QStringLiteral("PUTirepos"));
    PUTirepos->setAccessibleName(QStringLiteral("Position"));
    m_anchors->Place(PUTirepos, 20, 470, 220, 24, LockLeft | LockBottom);
    caption(QStringLiteral("Position"), 12, QRect(20, 452, 120, 16), PUTirepos);
    CBTireManf = new platform::ComboBox(this);
    CBTireManf->setObjectName(QStringLiteral("CBTireManf"));
    CBTireManf->setAccessibleName(QStringLiteral("Manufacture"));
    // Refilled at each press, so that a vendor added since the last fill is there to choose.
    CBTireManf->onMouseDown = [this](int, int) {
        PopMenuVendor();
        return false;
    };
    m_anchors->Place(CBTireManf, 260, 470, 220, 24, LockLeft | LockBottom);
    caption(QStringLiteral("Manufacture"), 4, QRect(260, 452, 120, 16), CBTireManf);
    caption(QStringLiteral("Vehicle"), 0, QRect(500, 452, 60, 16), nullptr);
    TFTireMPSI = textField("TFTireMPSI", QStringLiteral("Max PSI"), QStringLiteral("Max. PSI"), QRect(580, 470, 100, 24));
    caption(QStringLiteral("Max PSI"), 13, QRect(580, 452, 100, 16), TFTireMPSI);
    TFTirePSI = textField("TFTirePSI", QStringLiteral("PSI"), QStringLiteral("PSI"), QRect(700, 470, 80, 24));
    caption(QStringLiteral("PSI"), 3, QRect(700, 452, 80, 16), TFTirePSI);

    // Row 2: wheel diameter, size, brand.
    TFTireWDiam = textField("TFTireWDiam", QStringLiteral("Wheel Diameter"), QStringLiteral("Diameter"),
                            QRect(20, 522, 120, 24));
    caption(QStringLiteral("Wheel Diameter"), 14, QRect(20, 504, 120, 16), TFTireWDiam);
    TFTireSize = textField("TFTireSize", QStringLiteral("Tire Size"), QStringLiteral("Size"), QRect(160, 522, 200, 24));
    caption(QStringLiteral("Tire Size"), 2, QRect(160, 504, 120, 16), TFTireSize);
    TFTireBrand = textField("TFTireBrand", QStringLiteral("Brand"), QStringLiteral("Brand"), QRect(380, 522, 240, 24));
    // Overrides the centring that textField gives each field.
    TFTireBrand->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption(QStringLiteral("Brand"), 5, QRect(380, 504, 120, 16), TFTireBrand);

    // Row 3: DOT digits with their help, the made-on date, the life.
    TFTiredot = textField("TFTiredot", QStringLiteral("DOT (last 4 digits)"), QString(), QRect(20, 574, 100, 24));
    caption(QStringLiteral("DOT (last 4 digits)"), 1, QRect(20, 556, 130, 16), TFTiredot);
    bbtireDOTinfo = new QToolButton(this);
    bbtireDOTinfo->setObjectName(QStringLiteral("bbtireDOTinfo"));
    bbtireDOTinfo->setText(QStringLiteral("?"));
    bbtireDOTinfo->setAccessibleName(QStringLiteral("Tire sidewall info"));
    // Reached with the Tab key, but a click on it does not take the focus from the field being
    // edited.
    bbtireDOTinfo->setFocusPolicy(Qt::TabFocus);
    QFont bold = bbtireDOTinfo->font();
    bold.setBold(true);
    bbtireDOTinfo->setFont(bold);
    m_anchors->Place(bbtireDOTinfo, 124, 574, 24, 24, LockLeft | LockBottom);
    connect(bbtireDOTinfo, &QToolButton::clicked, this, &TireContainerControl::bbtireDOTinfo_Action);
    LaTireDateofManf = new QLabel(QStringLiteral("Dt of Manf"), this);
    LaTireDateofManf->setObjectName(QStringLiteral("LaTireDateofManf"));
    LaTireDateofManf->setFont(bold);
    LaTireDateofManf->setAccessibleName(QStringLiteral("Made week of"));
    m_anchors->Place(LaTireDateofManf, 170, 574, 130, 24, LockLeft | LockBottom);
    caption(QStringLiteral("Made week of"), 6, QRect(170, 556, 120, 16), LaTireDateofManf, false);
    TFTireNage = textField("TFTireNage", QStringLiteral("Notify age"), QStringLiteral("age"), QRect(400, 574, 50, 24));
    caption(QStringLiteral("Notify age:"), 7, QRect(320, 578, 76, 16), TFTireNage, false);
    caption(QStringLiteral("Years"), 8, QRect(456, 578, 50, 16), nullptr, false);

    BBTireWarn = new QToolButton(this);
    BBTireWarn->setObjectName(QStringLiteral("BBTireWarn"));
    // The picture can be absent; the button then simply keeps no icon.
    if (const EmbeddedPictures::Picture warning = EmbeddedPictures::TireWarn())
        BBTireWarn->setIcon(QIcon(QPixmap::fromImage(*warning)));
    BBTireWarn->setIconSize(QSize(56, 56));
    BBTireWarn->setAccessibleName(QStringLiteral("Tire due for replacement"));
    BBTireWarn->setFocusPolicy(Qt::NoFocus);
    BBTireWarn->setAutoRaise(true);
    // Stays hidden until TireForm::showDates finds the tire on show past its replace-by moment.
    BBTireWarn->hide();
    m_anchors->Place(BBTireWarn, 990, 452, 66, 66, LockRight | LockBottom);

    BtnTireDel = new QPushButton(QStringLiteral("Delete"), this);
    BtnTireDel->setObjectName(QStringLiteral("BtnTireDel"));
    m_anchors->Place(BtnTireDel, 888, 576, 90, 26, LockRight | LockBottom);
    BtntireSave = new QPushButton(QStringLiteral("New"), this);
    BtntireSave->setObjectName(QStringLiteral("BtntireSave"));
    m_anchors->Place(BtntireSave, 990, 576, 90, 26, LockRight | LockBottom);

    // This hidden text is the key the form is saved under: TireForm writes it on load and add,
    // clears it for a new tire, and converts it back to a number for an update. Changing it on its
    // own would direct a save at another tire.
    FTtiresID = new QLabel(QStringLiteral("id#"), this);
    FTtiresID->setObjectName(QStringLiteral("FTtiresID"));
    FTtiresID->hide();
    fldtirerec = new QLabel(QStringLiteral("#rec"), this);
    fldtirerec->setObjectName(QStringLiteral("fldtirerec"));
    fldtirerec->hide();

    // Comes last because it takes the pointers as they are now. The order starts at the buttons
    // and does not follow the layout on screen.
    GlobalModule::setTabChain({BtntireSave, BtnTireDel, TFTireNage, TFTireBrand, CBTireManf, TFTirePSI, TFTireSize,
                               TFTiredot, bbtireDOTinfo, TFTireWDiam, TFTireMPSI, PUTirepos, LBTire, VehiclePopup()});
}

// ---- the page frame

void TireContainerControl::Event_Open()
{
    HelpTagSet();
    // The positions are read once, as the page is made.
    PUTirepos->DeleteAllRows();
    // Bounded by both the count and the list itself: with a count of 6 and 4 names, rows 0 to 3
    // are added and nothing is read past the end.
    for (qint64 i = 0; i < GlobalModule::arTirePosCnt && i < GlobalModule::arTirePos.size(); ++i)
        PUTirepos->AddRow(GlobalModule::arTirePos.at(int(i)));
    PopMenuVendor();
    RefreshFilterPopups();
    // A vehicle deleted with its tires leaves the list as stored now.
    GlobalModule::SetDeleteRefresh(QStringLiteral("tires"), [this] { TiresdeleteVehicle(); });
}

void TireContainerControl::PopMenuVendor()
{
    // The list is rebuilt; what the field shows stays.
    CBTireManf->DeleteAllRows();
    // The leading empty row lets a tire have no maker, and ClearForm selects row 0 to blank the
    // field. Without it a new tire would start with the first vendor.
    CBTireManf->AddRows(QStringList{QString()} + GlobalModule::VendorList);
}

void TireContainerControl::VehiclePopup_Change()
{
    FollowVehicleChoice();
}

void TireContainerControl::TirePopListBox()
{
    // Before its start the editor fills the list itself.
    if (!m_editor->Started())
        return;
    {
        // Covers the refill alone: the guard's block ends before the gone tire is let go below.
        const UpdatingUIGuard guard(Host());
        // Once the edits a vehicle's delete waited for have ended, the tire
        // on show stays when still listed; otherwise the first row.
        m_editor->PopLB(m_editor->RecordsGonePending() ? KeyKeptByWaitedRefresh(*m_editor) : QString());
    }
    // A tire that went with its vehicle and is still on show (no row took
    // its place, or the next tire could not be read) is let go: a save of it
    // was refused as an update of nothing.
    m_editor->LetGoOfGoneRecord();
}

void TireContainerControl::TiresdeleteVehicle()
{
    // Told first, because the refill asks the editor about gone records pending to decide whether
    // the tire on show keeps its place.
    m_editor->RecordsGoneElsewhere();
    RefreshWhenFree();
}

void TireContainerControl::bbtireDOTinfo_Action()
{
    const QUrl url(TireRecords::SidewallHelpAddress);
    // Only web addresses are handed to the opener; with another scheme, or none, the click does
    // nothing.
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        platform::opener().openUrl(url);
}

void TireContainerControl::HelpTagSet()
{
    // The tips of the Save and Delete buttons are chosen by the text each button bears at this
    // moment, so they are right only until that text changes and this runs again. The entry with
    // three fields and an empty text covers all three at once.
    HelpTags::Apply(
        {
            {LBTire, QStringLiteral("Data from highlighted row is shown below.")},
            {CBTireManf, QStringLiteral("Who make tire.")},
            {LaTireDateofManf, QStringLiteral("When tire was manufactured, Calculated from DOT information.")},
            {PUTirepos, QStringLiteral("Position tire is mounted.\n\nMenu option may be modified, see Options/Preference.")},
            {{TFTireBrand, TFTireSize, TFTireWDiam}, QString()},
            {TFTireMPSI, QStringLiteral("PSI from manufacture's specifications.")},
            {TFTireNage, QStringLiteral("Life in number of years.\n\nWhen time has been reached a Notice will popup on this record.")},
            {TFTirePSI, QStringLiteral("PSI you want for this tire.")},
            {TFTiredot, QStringLiteral("Last four digits of DOT \n(from tire sidewall, click the '?' to open browser for info).")},
            {bbtireDOTinfo, QStringLiteral("Tire sidewall info.\nOpens a tire maker's page on reading a sidewall in your web browser.")},
            {BtntireSave, BtntireSave->text() == RecordEditor::kSave ? QStringLiteral("Save changes made to record.")
                                                                     : QStringLiteral("Clears fields to prepare for new data.")},
            {BtnTireDel, BtnTireDel->text() == RecordEditor::kCancel ? QStringLiteral("Return data back to previous state.")
                                                                     : QStringLiteral("Delete displayed record.")},
        },
        GlobalModule::PrefToolTip, QStringLiteral("\n"));
}

void TireContainerControl::HandleExport_csv()
{
    // The namespace is needed: the bare name would call this method again without end. The
    // filter's vehicle is not passed on.
    TireRecords::HandleExport_csv();
}
