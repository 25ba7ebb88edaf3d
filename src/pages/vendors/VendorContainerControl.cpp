/*
 * Builds the Vendors page and connects it to a record editor, which handles the list, the form and
 * the Save and Delete buttons through m_form. The constructor creates the widgets, then the editor
 * that is given them, then the signal connections that use both. The editor does not start until
 * the page is first shown, so code reached from other pages asks Started() before touching the
 * list. A vendor added elsewhere before that is queued by name, and the first show after the start
 * moves it to the end of the list and chooses it; later ones are listed at once.
 */
#include "pages/vendors/VendorContainerControl.h"

#include "data/GlobalModule.h"
#include "data/Data.h"
#include "pages/HeaderBand.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "platform/Database.h"
#include "platform/Rtf.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/CostCharts.h"
#include "shared/CostContainerControl.h"
#include "shared/HelpTags.h"
#include "shared/ListboxPrinter.h"
#include "shared/DateField.h"
#include "shared/RowStripes.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <utility>

namespace {

// The frames passed to Place in CreateControls are coordinates on a page of this size: the notes
// field, for instance, starts at 580 and is 500 wide, ending 20 short of the right edge at 1100.
const QSize kDesignSize(1100, 812);
// One heading per list column, in column order. The column count, the width string, the heading
// loop and the seven cells of the row built in VendorAdded all have to agree with this array.
const char* const kHeadings[] = {"Name", "Contact", "Phone1", "Phone2", "Type.", "City", "State"};

bool shiftClick(QEvent* event)
{
    // The filter passes in events of every kind, so the type is checked before the cast: only then
    // is the event known to be a QMouseEvent. The second press of a double click arrives as a
    // different type and does not count.
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The modifiers are masked, so Shift together with another key counts as well.
    return mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ShiftModifier);
}

} // namespace

VendorContainerControl::VendorContainerControl(QWidget* parent) : PageContainer(QStringLiteral("Vendors"), parent)
{
    setObjectName(QStringLiteral("VendorContainer"));
    resize(kDesignSize);
    // Has to come before the editor, whose constructor is handed the list and the two buttons
    // created here.
    CreateControls();
    m_editor = new RecordEditor(this, &m_form, VendorsListbox, BtnVenSave, BtnVenDel, QStringLiteral("Vendor"));
    m_editor->SetRowChangeExplanation(RecordEditor::kChangesLost1);
    m_editor->SetQuitExplanation(RecordEditor::kChangesLost2);
    // Listing the vendors reads every service for the first one's last
    // contact: it waits until the page is first shown.
    m_editor->SetStartWhen(RecordEditor::StartWhen::FirstShown);
    // Comes last because the connections need the widgets and the date field's callback and the
    // watched fields need m_editor.
    WireEvents();
}

VendorContainerControl::~VendorContainerControl() = default;

// ---- the form

QLabel* VendorContainerControl::caption(const QString& text, int index, QRect frame, QWidget* buddy)
{
    auto* label = new QLabel(text, this);
    // The captions share one object name; the index property is what tells them apart. The numbers
    // passed in follow no visual order.
    label->setObjectName(QStringLiteral("Label1"));
    label->setProperty("index", index);
    QFont f = label->font();
    f.setBold(true);
    f.setPixelSize(10);
    label->setFont(f);
    label->setBuddy(buddy);
    // Laid-out widths and heights are too small for this platform's fonts.
    const QSize hint = label->sizeHint();
    // The frame is a minimum: a text that needs more room than its frame grows to the right and
    // downward from a fixed top left corner. The top is raised by 2 to leave room for that: the
    // Fax caption, laid out at 662, starts at 660, which leaves 12 above its field at 672.
    m_anchors->Place(label, frame.left(), frame.top() - 2, std::max(frame.width(), hint.width()),
                     std::max(frame.height(), hint.height()), platform::LockLeft | platform::LockBottom);
    return label;
}

QLineEdit* VendorContainerControl::textField(const char* name, const QString& label, const QString& placeholder,
                                             QRect frame)
{
    auto* field = platform::NoLengthLimit(new QLineEdit(this));
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(label);
    field->setPlaceholderText(placeholder);
    field->setAlignment(Qt::AlignCenter);
    // White with black text in a dark appearance too.
    GlobalModule::WhiteField(field);
    // The height is fixed at 22 and the one in the frame is not read, so a different height passed
    // by a caller has no effect.
    m_anchors->Place(field, frame.left(), frame.top(), frame.width(), 22, platform::LockLeft | platform::LockBottom);
    return field;
}

void VendorContainerControl::CreateControls()
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    // Created before anything else, since the header band, textField and caption all place their
    // widgets through it.
    m_anchors = new platform::Anchors(this, kDesignSize);

    const HeaderBand band =
        PlaceHeaderBand(this, *m_anchors, 1100, QColor(0x27, 0x3C, 0x75), QStringLiteral("Vendors"), QStringLiteral("Label4"));
    HeaderRectangle = band.band;
    Label4 = band.title;

    VendorsListbox = new platform::ListBox(this);
    VendorsListbox->setObjectName(QStringLiteral("VendorsListbox"));
    VendorsListbox->setAccessibleName(QStringLiteral("Vendors"));
    VendorsListbox->SetColumnCount(7);
    VendorsListbox->SetHasHeading(true);
    VendorsListbox->SetColumnWidths(QStringLiteral("*,0*,0*,0*,0*,0*,0*"));
    VendorsListbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VendorsListbox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With sections neither movable nor resizable by the user, the columns keep the order of
    // kHeadings and the widths set by the code.
    VendorsListbox->header()->setSectionsMovable(false);
    VendorsListbox->header()->setSectionResizeMode(QHeaderView::Fixed);
    VendorsListbox->SetVerticalGridLines(true);
    GlobalModule::StripeEvenRows(VendorsListbox);
    // The list ends at 476, above the first captions at 491. It is locked on all four sides while
    // the fields below are locked to the bottom, so a taller page gives its extra height to the
    // list.
    m_anchors->Place(VendorsListbox, 0, 60, 1100, 416, LockLeft | LockTop | LockRight | LockBottom);
    // The list's Open: headings and the name column to sort on.
    for (int c = 0; c < 7; ++c)
        VendorsListbox->SetHeading(c, QString::fromLatin1(kHeadings[c]));
    VendorsListbox->SetSortedColumn(0);

    FldVenName = textField("FldVenName", QStringLiteral("Vendor Name"), QStringLiteral("Unique vendor name"),
                           QRect(20, 506, 250, 22));
    FldVenContact = textField("FldVenContact", QStringLiteral("Contact"), QStringLiteral("Contact name"),
                              QRect(20, 552, 250, 22));
    FldVenPhone1 = textField("FldVenPhone1", QStringLiteral("Phone"), QStringLiteral("Main phone"), QRect(20, 595, 250, 22));
    FldVenPhone2 = textField("FldVenPhone2", QStringLiteral("Phone 2"), QStringLiteral("Secondary phone"),
                             QRect(20, 636, 250, 22));
    FldVenFAX = textField("FldVenFAX", QStringLiteral("Fax"), QStringLiteral("Fax Number"), QRect(20, 672, 250, 22));
    tfLastContact = textField("tfLastContact", QStringLiteral("Last Contact"), QStringLiteral("mm/dd/yyyy"),
                              QRect(20, 715, 100, 22));
    ChartButton = new QPushButton(QStringLiteral("Chart"), this);
    ChartButton->setObjectName(QStringLiteral("ChartButton"));
    m_anchors->Place(ChartButton, 20, 772, 80, 20, LockLeft | LockBottom);
    pbvenmap = new QPushButton(QStringLiteral("Google Map"), this);
    pbvenmap->setObjectName(QStringLiteral("pbvenmap"));
    m_anchors->Place(pbvenmap, 112, 772, 99, 20, LockLeft | LockBottom);

    PumVenType = new platform::PopupMenu(this);
    PumVenType->setObjectName(QStringLiteral("PumVenType"));
    PumVenType->setAccessibleName(QStringLiteral("Company Type"));
    m_anchors->Place(PumVenType, 282, 504, 286, 22, LockLeft | LockBottom);
    FldVenStreet = textField("FldVenStreet", QStringLiteral("Address"), QStringLiteral("Address"), QRect(282, 552, 286, 22));
    FldVenCity = textField("FldVenCity", QStringLiteral("City"), QStringLiteral("City"), QRect(282, 595, 286, 22));
    FldVenState = textField("FldVenState", QStringLiteral("State"), QStringLiteral("State"), QRect(282, 636, 77, 22));
    FldVenZIP = textField("FldVenZIP", QStringLiteral("Zip Code"), QStringLiteral("Zip or Postal Code"),
                          QRect(371, 636, 137, 22));
    // The State field above ends at 658 and the block starts at 662. With its height of 148 it
    // ends at 810, within the page's 812, so there is almost no room to move it or make it taller.
    CostContainer = new CostContainerControl(this);
    CostContainer->setObjectName(QStringLiteral("CostContainer"));
    // Up from 672, whose block ran past the page's bottom: the
    // block's six rows need 148 points.
    m_anchors->Place(CostContainer, 273, 662, 226, 148, LockLeft | LockBottom);

    FldVenemail = textField("FldVenemail", QStringLiteral("Email"), QStringLiteral("Email address"), QRect(580, 504, 366, 22));
    FldVenurl = textField("FldVenurl", QStringLiteral("Website"), QStringLiteral("URL"), QRect(580, 552, 366, 22));
    ftcVendorNote = new QTextEdit(this);
    ftcVendorNote->setObjectName(QStringLiteral("ftcVendorNote"));
    ftcVendorNote->setAccessibleName(QStringLiteral("Notes"));
    // Without this a Tab typed in the notes would be inserted as text, and the keyboard could not
    // go on to the buttons that follow in the tab chain.
    ftcVendorNote->setTabChangesFocus(true);
    ftcVendorNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GlobalModule::WhiteField(ftcVendorNote);
    m_anchors->Place(ftcVendorNote, 580, 595, 500, 135, LockLeft | LockRight | LockBottom);

    pbVehPrt = new QPushButton(QStringLiteral("Print List"), this);
    pbVehPrt->setObjectName(QStringLiteral("pbVehPrt"));
    m_anchors->Place(pbVehPrt, 1000, 488, 80, 20, LockRight | LockBottom);
    BtnVenDel = new QPushButton(QStringLiteral("Delete"), this);
    BtnVenDel->setObjectName(QStringLiteral("BtnVenDel"));
    m_anchors->Place(BtnVenDel, 908, 772, 80, 20, LockRight | LockBottom);
    BtnVenSave = new QPushButton(QStringLiteral("New"), this);
    BtnVenSave->setObjectName(QStringLiteral("BtnVenSave"));
    m_anchors->Place(BtnVenSave, 1000, 772, 80, 20, LockRight | LockBottom);
    // An auto-default button can be pressed by Enter from a text field when the page sits in a
    // dialog; turning it off keeps Enter from starting a delete or a save there.
    for (QPushButton* b : {ChartButton, pbvenmap, pbVehPrt, BtnVenDel, BtnVenSave})
        b->setAutoDefault(false);

    // The captions are made after the fields because each one takes its field as buddy, which must
    // already exist.
    caption(QStringLiteral("Vendor Name"), 10, QRect(20, 493, 100, 12), FldVenName);
    caption(QStringLiteral("Contact"), 1, QRect(20, 538, 100, 12), FldVenContact);
    caption(QStringLiteral("Phone"), 2, QRect(20, 582, 100, 12), FldVenPhone1);
    caption(QStringLiteral("Phone 2"), 15, QRect(20, 623, 100, 12), FldVenPhone2);
    caption(QStringLiteral("Fax"), 7, QRect(20, 662, 100, 12), FldVenFAX);
    caption(QStringLiteral("Last Contact"), 8, QRect(20, 701, 100, 12), tfLastContact);
    caption(QStringLiteral("Company Type"), 11, QRect(282, 493, 100, 12), PumVenType);
    caption(QStringLiteral("Address"), 14, QRect(282, 538, 100, 12), FldVenStreet);
    caption(QStringLiteral("City"), 3, QRect(282, 582, 100, 12), FldVenCity);
    caption(QStringLiteral("State"), 6, QRect(282, 623, 50, 12), FldVenState);
    caption(QStringLiteral("Zip Code"), 5, QRect(371, 623, 65, 12), FldVenZIP);
    caption(QStringLiteral("Email (Hold Shift key down + click mouse to open in email client)"), 12,
            QRect(580, 493, 340, 12), FldVenemail);
    caption(QStringLiteral("Website (Hold Shift key down + click mouse to open in browser)"), 13,
            QRect(580, 538, 340, 12), FldVenurl);
    caption(QStringLiteral("Notes"), 4, QRect(580, 582, 28, 12), ftcVendorNote);

    // Qt's own tab order is the order of creation, which differs from this one: Print List was
    // created before Delete but follows it here, and the cost block comes between State and Zip
    // Code. A new field needs its place in this chain.
    GlobalModule::setTabChain({VendorsListbox, FldVenName, FldVenContact, FldVenPhone1, FldVenPhone2, FldVenFAX,
                               tfLastContact, ChartButton, pbvenmap, PumVenType, FldVenStreet, FldVenCity,
                               FldVenState, CostContainer, FldVenZIP, FldVenemail, FldVenurl, ftcVendorNote,
                               BtnVenDel, pbVehPrt, BtnVenSave});
}

void VendorContainerControl::WireEvents()
{
    // The menu and the notes are watched along with the text fields. A field added to the form has
    // to be added here too, or the editor is not told to watch it.
    m_editor->WatchFields({FldVenName, FldVenContact, FldVenPhone1, FldVenPhone2, FldVenFAX, tfLastContact,
                           FldVenStreet, FldVenCity, FldVenState, FldVenZIP, FldVenemail, FldVenurl, ftcVendorNote,
                           PumVenType});
    // Leaving the calendar marks an edit even when the day stays.
    GlobalModule::MakeDateField(tfLastContact, GlobalModule::DateClear::Allowed, [this] { m_editor->MarkChanged(); });
    for (QLineEdit* f : {FldVenurl, FldVenemail})
        f->installEventFilter(this);
    connect(pbvenmap, &QPushButton::clicked, this, &VendorContainerControl::pbvenmap_Action);
    connect(pbVehPrt, &QPushButton::clicked, this,
            [this] { GlobalModule::HandleLBPrint(VendorsListbox, QStringLiteral("Vendors"), true); });
    connect(ChartButton, &QPushButton::clicked, this, &VendorContainerControl::ChartButton_Action);
}

bool VendorContainerControl::eventFilter(QObject* watched, QEvent* event)
{
    // The click still reaches the field, except on an empty web field.
    if (watched == FldVenurl && shiftClick(event))
        return FldVenurl_MouseDown();
    if (watched == FldVenemail && shiftClick(event))
        return FldVenemail_MouseDown();
    // Anything but a Shift click on the two fields goes to the base class, whose answer decides
    // whether the event travels on.
    return PageContainer::eventFilter(watched, event);
}

// ---- events

bool VendorContainerControl::FldVenurl_MouseDown()
{
    if (FldVenurl->text().isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Please enter a valid URL."));
        return true;
    }
    // The result is empty when the text does not give an address that may be opened; the test
    // below has to come before it is dereferenced.
    const std::optional<QUrl> url = VendorRecords::WebAddress(FldVenurl->text());
    // Only web addresses are handed on: a "javascript:" or "file:" text is refused.
    if (!url)
        platform::dialogs().msgBox(QStringLiteral("Please enter a valid URL."));
    else
        platform::opener().openUrl(*url);
    return false;
}

bool VendorContainerControl::FldVenemail_MouseDown()
{
    if (FldVenemail->text().isEmpty())
        platform::dialogs().msgBox(QStringLiteral("Please enter a email address."));
    else
        platform::opener().openUrl(VendorRecords::MailAddress(FldVenemail->text()));
    // False lets the press go on to the field, whether a message was shown or the mail address was
    // opened.
    return false;
}

void VendorContainerControl::pbvenmap_Action()
{
    // The search uses the address as it stands in the form, so edits not yet saved are included.
    platform::opener().openUrl(
        VendorRecords::MapSearch(FldVenStreet->text(), FldVenCity->text(), FldVenState->text(), FldVenZIP->text()));
}

void VendorContainerControl::ChartButton_Action()
{
    GlobalModule::ChartDo(FldVenName->text(), QStringLiteral("Vendorcounters"), QStringLiteral("Vendor"));
}

void VendorContainerControl::HandleExport_csv()
{
    VendorRecords::HandleExport_csv();
}

// ---- the page frame

void VendorContainerControl::Event_Open()
{
    HelpTagSet();
}

platform::ListBox* VendorContainerControl::PrintableList()
{
    return VendorsListbox;
}

void VendorContainerControl::VendorAdded(const QString& name)
{
    if (!m_editor->Started()) {
        // The first fill lists it, and then puts it last and chooses it.
        GlobalModule::VendorsAddedUnlisted << name;
        return;
    }
    // A list short of the vendors it could not read is filled again: with
    // the added one alone in it, the others stayed out of reach.
    const bool refilled = !m_form.ListedEveryRecord();
    // Three cases follow. A complete list is not refilled and gets the new row at its end. A short
    // list whose refill succeeds already contains the vendor, so no row is added. A short list
    // whose refill fails again gets the row by hand, so that the vendor can at least be chosen.
    if (refilled)
        m_editor->RefillList();
    if (!m_form.ListedEveryRecord() || !refilled) {
        // Listed last, by the name alone: the vendor was stored with nothing
        // else, so nothing needs reading back for its row.
        VendorsListbox->AddRow({name, QString(), QString(), QString(), QString(), QString(), QString()});
        if (refilled) {
            // After a failed refill the count is taken from the rows really listed, the added one
            // included: if that row is the only one, the count becomes 1.
            GlobalModule::NumOfVendorRecords = VendorsListbox->ListCount();
            m_editor->ListedAlone();
        }
    }
    // Unsaved edits here are asked about now, before the other page goes on.
    m_editor->ChooseKey(RecordForm::TextKey(name));
}

void VendorContainerControl::ListAddedElsewhere()
{
    // Taking the names and emptying the queue in one step means a later call finds nothing and
    // does not move the same vendors again.
    const QStringList added = std::exchange(GlobalModule::VendorsAddedUnlisted, {});
    // A fill that could not read the list shows none of them to move.
    if (!m_form.ListedEveryRecord())
        return;
    QStringList listed;
    for (const QString& name : added)
        if (m_editor->RowOfKey(RecordForm::TextKey(name)) >= 0)
            listed << RecordForm::TextKey(name);
    // With nothing to move, the row already chosen and the record on show are left as they are.
    if (listed.isEmpty())
        return;
    // Taken out of their sorted places with no row chosen: nothing is
    // loaded on the way.
    VendorsListbox->SetListIndex(-1);
    for (const QString& key : std::as_const(listed)) {
        // The row is looked up again for each key because every move shifts the rows behind it.
        // With A, B, C, D listed and B and C added, moving B gives A, C, D, B: C is now at row 1,
        // not 2. Moving it gives A, D, B, C.
        const int row = m_editor->RowOfKey(key);
        // The cells are copied before the row is removed, since they are needed to build it again.
        // The row is valid here: only keys found in the list were collected, and each removed row
        // is put back.
        const QStringList cells = VendorsListbox->Rows().at(row);
        VendorsListbox->RemoveRow(row);
        VendorsListbox->AddRow(cells);
    }
    // One choice at the end loads one record, the vendor added last.
    m_editor->ChooseKey(listed.last());
}

void VendorContainerControl::HelpTagSet()
{
    // The tips of the two buttons depend on their captions at the moment of the call, compared
    // with the editor's own constants. After a caption changes, the tips follow only when this
    // runs again.
    HelpTags::Apply(
        {
            {VendorsListbox, QStringLiteral("Data from highlighted row is shown below.")},
            {FldVenName, QStringLiteral("Vendor name.\nMust be unique.\n\nWARNING\nCan not be changed. This field is used "
                                        "as a relationship-key. Make sure it correct before saving.")},
            {FldVenContact, QStringLiteral("Contact person at Vendor.")},
            {FldVenPhone1, QStringLiteral("First phone number.")},
            {FldVenPhone2, QStringLiteral("Second phone number.")},
            {FldVenFAX, QStringLiteral("Fax phone number.")},
            {tfLastContact, QStringLiteral("Date of last contact with this Vendor.")},
            {PumVenType, QStringLiteral("Vendor type. Menu list may be modified, see Options/Preferences.")},
            {FldVenStreet, QStringLiteral("Street Address for vendor.")},
            {FldVenCity, QStringLiteral("City location of vendor.")},
            {FldVenState, QStringLiteral("State location of vendor.")},
            {FldVenZIP, QStringLiteral("Postal code")},
            {FldVenemail, QStringLiteral("Click while Shift Kee depressed to open new mail in your email application.")},
            {FldVenurl, QStringLiteral("Click while Shift Kee depressed  to open url in your web browser.")},
            {BtnVenDel, BtnVenDel->text() == RecordEditor::kCancel ? QStringLiteral("Return data back to previous state.")
                                                                   : QStringLiteral("Delete displayed record.")},
            {BtnVenSave, BtnVenSave->text() == RecordEditor::kSave ? QStringLiteral("Save changes made to record.")
                                                                   : QStringLiteral("Clears fields to prepare for new data.")},
        },
        GlobalModule::PrefToolTip, QStringLiteral("\n"));
}

void VendorContainerControl::showEvent(QShowEvent* event)
{
    PageContainer::showEvent(event);
    // Opened with no vendor stored, the form waits for New: no name can be
    // typed and no type is chosen before it.
    if (!m_opened && m_editor->Started()) {
        // Set only once the editor has started. If it has not, the flag stays false and this block
        // gets another chance at the next show; after that it does not run again.
        m_opened = true;
        ListAddedElsewhere();
        if (GlobalModule::NumOfVendorRecords == 0 && !m_editor->NewFlag()) {
            // The type menu is one of the watched fields, so it is emptied under the guard. The
            // NewFlag test above leaves the name field open for typing when a new record is
            // already begun.
            const UpdatingUIGuard updating(Host());
            FldVenName->setReadOnly(true);
            PumVenType->SetListIndex(-1);
        }
    }
    // Services saved on another page change the totals of the record on show.
    if (m_editor->Started() && !m_editor->NewFlag() && m_editor->LoadedRow() >= 0) {
        // Unlike the block above, this runs at each show. It needs a stored record on show: a new
        // one being entered, or no loaded row, is left alone.
        const UpdatingUIGuard updating(Host());
        m_form.RefreshCostBlock();
    }
}
