/*
 * Builds the tab with a campground's name, address, contacts, coordinates, season and comment, and
 * opens mail, web, search and map addresses from what is typed there. The constructor makes and
 * lays out the controls once; after that the code runs on clicks and on changes to the name.
 * Clicks with a modifier key reach the page through its event filter, which picks a handler by
 * field, while the map button has its own. The handlers read the fields as they stand, have
 * CampgroundRecords or VendorRecords form the address and pass it to the opener.
 */
#include "pages/campgrounds/CampgroundMainContainerControl.h"

#include "data/GlobalModule.h"
#include "pages/campgrounds/CampgroundRecords.h"
#include "data/VendorRecords.h"
#include "platform/Seams.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/UnfocusedSelection.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/WindowFonts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The event type is tested before the cast, since only a mouse press may be read as a QMouseEvent.
// The modifier has to be among the keys held, not the only one: a left click with Ctrl and Shift
// down passes for either. The second press of a double click arrives as another event type, so it
// does not open an address twice.
bool clickWith(QEvent* event, Qt::KeyboardModifier modifier)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    return mouse->button() == Qt::LeftButton && (mouse->modifiers() & modifier);
}

// Besides standing as the control's buddy, the label is kept in the control's "caption" property,
// from which CreateControls later fetches it to turn on word wrap. It is stored as a QObject
// pointer and must be read back as that same type before it is cast to QLabel.
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    GlobalModule::SetPixelSize(label, 10, true);
    label->setBuddy(buddy);
    buddy->setProperty("caption", QVariant::fromValue<QObject*>(label));
    return label;
}

// A caption standing over its control.
QVBoxLayout* stacked(QLabel* label, QWidget* control)
{
    auto* box = new QVBoxLayout;
    box->setSpacing(1);
    box->addWidget(label);
    box->addWidget(control);
    return box;
}

} // namespace

// The controls are made before the constructor returns, so Columns and the handlers find their
// pointers set.
CampgroundMainContainerControl::CampgroundMainContainerControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CampgroundMainContainer"));
    CreateControls();
}

void CampgroundMainContainerControl::CreateControls()
{
    // Every field keeps its own width when the window grows; only the
    // quick comment takes what is gained.
    auto field = [this](const char* name, const QString& cue, int width, bool centred, int height = 25) {
        // The page is the parent of every field from the start, so the layouts below only position
        // the fields and do not own them.
        auto* f = platform::NoLengthLimit(new QLineEdit(this));
        f->setObjectName(QString::fromLatin1(name));
        // The cue is a placeholder and not content: text() stays empty until something is entered.
        f->setPlaceholderText(cue);
        // The font size has to be set before the measuring below, which depends on it. A field
        // without a cue measures 0 + 16, so it keeps the width passed in; one with a cue gets the
        // larger of the two widths.
        GlobalModule::SetPixelSize(f, 14);
        // Wide enough for its cue in this platform's font.
        f->setFixedWidth(std::max(width, f->fontMetrics().horizontalAdvance(cue) + 16));
        // The height passed in is a minimum: where the style and font ask for more than 25 or 30
        // pixels, the size hint wins and the text is not cut off.
        f->setFixedHeight(std::max(height, f->sizeHint().height()));
        if (centred)
            f->setAlignment(Qt::AlignCenter);
        GlobalModule::WhiteField(f);
        return f;
    };
    // The rows go in before the size hint is asked for, and the width passed in is a minimum. The
    // rows are added one by one here, so a later change to the list they came from does not reach
    // the menu by itself.
    auto popup = [this](const char* name, const QStringList& rows, int width) {
        auto* p = new platform::PopupMenu(this);
        p->setObjectName(QString::fromLatin1(name));
        GlobalModule::SetPixelSize(p, 14);
        for (const QString& row : rows)
            p->AddRow(row);
        p->setFixedWidth(std::max(width, p->sizeHint().width()));
        return p;
    };

    // The object names given to the fields and menus are repeated as the keys in Columns. Nothing
    // ties the two together, so a renamed or added control has to be changed in both places.
    tfCGName = field("tfCGName", QStringLiteral("Name"), 330, true, 30);
    tfCGAddress1 = field("tfCGAddress1", QString(), 330, false, 30);
    tfCGAddress2 = field("tfCGAddress2", QString(), 330, false, 30);
    tfCGCity = field("tfCGCity", QString(), 151, false);
    pumState = popup("pumState", GlobalModule::arspc, 104);
    tfCGzip = field("tfCGzip", QStringLiteral("12345-1234"), 102, false);
    tfCGCounty = field("tfCGCounty", QString(), 152, false);
    tfCGContact = field("tfCGContact", QString(), 202, false);
    tfCGPhone1 = field("tfCGPhone1", QString(), 124, false);
    tfCGPhone2 = field("tfCGPhone2", QString(), 122, false);
    tfCGFAX = field("tfCGFAX", QString(), 138, false);
    tfCGEMail = field("tfCGEMail", QString(), 313, false);
    tfCGURL = field("tfCGURL", QString(), 325, false);
    tfCGGPS = field("tfCGGPS", QString(), 100, false);
    tfCGGPS1 = field("tfCGGPS1", QString(), 100, false);
    bbMap = new QPushButton(QStringLiteral("Google MAP"), this);
    bbMap->setObjectName(QStringLiteral("bbMap"));
    bbMap->setAutoDefault(false);
    bbMap->setFixedWidth(96);
    tfCGAltitude = field("tfCGAltitude", QString(), 62, false);
    pumCGOAExp = popup("pumCGOAExp", {QStringLiteral("None"), QStringLiteral("Excellent"), QStringLiteral("Very Good"),
                                      QStringLiteral("Good"), QStringLiteral("OK"), QStringLiteral("Not good, special use"),
                                      QStringLiteral("Bad"), QStringLiteral("Very Bad"), QStringLiteral("Pit's")},
                       204);
    pumCGType = popup("pumCGType", GlobalModule::arCGType, 204);
    tfCGLastVisit = field("tfCGLastVisit", QStringLiteral("mm/dd/yyyy"), 109, true);
    tfCGTimesVisited = field("tfCGTimesVisited", QStringLiteral("nn"), 74, true);
    tfCGCkIn = field("tfCGCkIn", QStringLiteral("hh:mm"), 60, true);
    tfCGCkOut = field("tfCGCkOut", QStringLiteral("hh:mm"), 60, true);
    pumCGSeasonal = popup("pumCGSeasonal", {QStringLiteral("No-Open All Year"), QStringLiteral("Yes")}, 137);
    tfCGOpen = field("tfCGOpen", QStringLiteral("mm/dd"), 90, true);
    tfCGClose = field("tfCGClose", QStringLiteral("mm/dd"), 90, true);
    tfCGPrmStart = field("tfCGPrmStart", QStringLiteral("mm/dd"), 93, true);
    tfCGPrmEnd = field("tfCGPrmEnd", QStringLiteral("mm/dd"), 90, true);
    taQNote = new QTextEdit(this);
    taQNote->setObjectName(QStringLiteral("taQNote"));
    // Styled text may be pasted here; the campground stores its characters.
    taQNote->setAcceptRichText(true);
    // Tab leaves the comment instead of typing a tab character into it, so the keyboard is not
    // caught in the last control of the tab chain.
    taQNote->setTabChangesFocus(true);
    GlobalModule::WhiteField(taQNote);
    platform::UnfocusedSelection::Install(taQNote);
    taQNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GlobalModule::SetPixelSize(taQNote, 14);
    taQNote->setMinimumHeight(50);

    // The top block: coordinates at the left, name and address in the
    // middle, experience, type and visits at the right.
    auto* gpsHeading = new QLabel(QStringLiteral("GPS Coordinates"), this);
    GlobalModule::SetPixelSize(gpsHeading, 10, true);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(gpsHeading);
    // The two coordinate captions stand indented over their fields.
    for (const auto& [text, coordinate] : {std::pair{QStringLiteral("Latitude N"), tfCGGPS},
                                           std::pair{QStringLiteral("Longitude W"), tfCGGPS1}}) {
        QLabel* label = caption(text, coordinate, this);
        label->setIndent(20);
        left->addLayout(stacked(label, coordinate));
    }
    auto* mapRow = new QHBoxLayout;
    // Aligned to the bottom, the button stands level with the altitude field and not with the
    // caption above that field.
    mapRow->addWidget(bbMap, 0, Qt::AlignBottom);
    mapRow->addLayout(stacked(caption(QStringLiteral("Altitude"), tfCGAltitude, this), tfCGAltitude));
    left->addLayout(mapRow);
    // The stretch takes the spare height when another column is taller, so the controls stay
    // together at the top; the middle and right columns end the same way.
    left->addStretch(1);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    middle->addLayout(stacked(caption(QStringLiteral("Campground Name"), tfCGName, this), tfCGName));
    middle->addLayout(stacked(caption(QStringLiteral("Address 1"), tfCGAddress1, this), tfCGAddress1));
    middle->addLayout(stacked(caption(QStringLiteral("Address 2"), tfCGAddress2, this), tfCGAddress2));
    middle->addStretch(1);

    auto* visits = new QHBoxLayout;
    visits->addLayout(stacked(caption(QStringLiteral("Last Visited"), tfCGLastVisit, this), tfCGLastVisit));
    visits->addLayout(stacked(caption(QStringLiteral("Times Visited"), tfCGTimesVisited, this), tfCGTimesVisited));
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addLayout(stacked(caption(QStringLiteral("Overall Experience"), pumCGOAExp, this), pumCGOAExp));
    right->addLayout(stacked(caption(QStringLiteral("Type"), pumCGType, this), pumCGType));
    right->addLayout(visits);
    right->addStretch(1);

    auto* top = new QHBoxLayout;
    top->setSpacing(20);
    top->addLayout(left);
    top->addLayout(middle);
    top->addLayout(right);
    top->addStretch(1);

    // Makes one line of captioned controls, with the indent ahead of the first. The stretch at the
    // end takes the spare width, so the fixed-width controls stay together at the left.
    auto row = [this](std::initializer_list<std::pair<QString, QWidget*>> cells, int indent = 0) {
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        line->addSpacing(indent);
        for (const auto& [text, control] : cells)
            line->addLayout(stacked(caption(text, control, this), control));
        line->addStretch(1);
        return line;
    };
    // The indent is measured from the left column, so this line has to be built after that column
    // is filled. If the column asks for 210 pixels, the line starts 210 + 20 = 230 pixels in,
    // where the middle column begins.
    auto* place = row({{QStringLiteral("City/Municipality"), tfCGCity},
                       {QStringLiteral("State/Province"), pumState},
                       {QStringLiteral("Zip Code"), tfCGzip},
                       {QStringLiteral("County"), tfCGCounty}},
                      // under the name and address, past the coordinates' column
                      left->sizeHint().width() + top->spacing());
    auto* contacts = row({{QStringLiteral("Contact Person"), tfCGContact},
                          {QStringLiteral("Phone"), tfCGPhone1},
                          {QStringLiteral("Phone"), tfCGPhone2},
                          {QStringLiteral("FAX"), tfCGFAX}});
    auto* links = row({{QStringLiteral("Email (Hold Shift key down + click mouse to open in email)"), tfCGEMail},
                       {QStringLiteral("Website (Hold Shift key down + click mouse to open in browser)"), tfCGURL}});
    auto* season = row({{QStringLiteral("Check-in"), tfCGCkIn},
                        {QStringLiteral("Check-out"), tfCGCkOut},
                        {QStringLiteral("Opens"), tfCGOpen},
                        {QStringLiteral("Closes"), tfCGClose},
                        {QStringLiteral("Seasonal"), pumCGSeasonal},
                        {QStringLiteral("Prime Season Start"), tfCGPrmStart},
                        {QStringLiteral("Prime Season End"), tfCGPrmEnd}});
    // The two long captions wrap rather than run under their neighbour.
    for (QLineEdit* f : {tfCGEMail, tfCGURL})
        if (auto* label = qobject_cast<QLabel*>(f->property("caption").value<QObject*>()))
            label->setWordWrap(true);
    // The second phone has the same caption as the first.
    tfCGPhone2->setAccessibleName(QStringLiteral("Second Phone"));

    // Up to here the blocks and lines belong to no parent layout; adding them hands them to the
    // page's layout, which then owns them. One left out would neither be placed nor deleted with
    // the page.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(19, 12, 18, 22);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addLayout(place);
    layout->addLayout(contacts);
    layout->addLayout(links);
    layout->addLayout(season);
    // The stretch factor of 1 goes to this row alone, so the comment takes the height the window
    // gains while the rows above keep theirs.
    layout->addLayout(stacked(caption(QStringLiteral("Quick Comment"), taQNote, this), taQNote), 1);

    // The order is not the one on screen: the name and address come before the coordinates at
    // their left, and the seasonal menu comes before the opening and closing dates. A new control
    // has to be put in here by hand.
    GlobalModule::setTabChain({tfCGName, tfCGAddress1, tfCGAddress2, tfCGCity, pumState, tfCGzip, tfCGCounty,
                               tfCGContact, tfCGPhone1, tfCGPhone2, tfCGFAX, tfCGEMail, tfCGURL, tfCGGPS, tfCGGPS1,
                               bbMap, tfCGAltitude, pumCGOAExp, pumCGType, tfCGLastVisit, tfCGTimesVisited, tfCGCkIn,
                               tfCGCkOut, pumCGSeasonal, tfCGOpen, tfCGClose, tfCGPrmStart, tfCGPrmEnd, taQNote});

    // textChanged also fires when code sets the name, not just when it is typed, so Name2Pan0
    // follows a campground being loaded or cleared too. Setting the same name again does not fire
    // it.
    connect(tfCGName, &QLineEdit::textChanged, this, &CampgroundMainContainerControl::Name2Pan0);
    // The page sees these fields' events before the fields do. A field that is to answer a
    // modifier click needs both an entry here and a test in eventFilter.
    for (QLineEdit* f : {tfCGName, tfCGEMail, tfCGURL, tfCGGPS})
        f->installEventFilter(this);
    connect(bbMap, &QPushButton::clicked, this, &CampgroundMainContainerControl::bbMap_Action);
}

// Pairs each control that holds a value with its key; the map button holds none and is left out.
// The list is made anew on every call, but the pointers lead to the live controls, so a change
// made through them shows on the page.
QList<QPair<QString, QWidget*>> CampgroundMainContainerControl::Columns() const
{
    return {
        {QStringLiteral("tfCGName"), tfCGName},           {QStringLiteral("pumCGOAExp"), pumCGOAExp},
        {QStringLiteral("pumCGSeasonal"), pumCGSeasonal}, {QStringLiteral("pumCGType"), pumCGType},
        {QStringLiteral("pumState"), pumState},           {QStringLiteral("taQNote"), taQNote},
        {QStringLiteral("tfCGAddress1"), tfCGAddress1},   {QStringLiteral("tfCGAddress2"), tfCGAddress2},
        {QStringLiteral("tfCGAltitude"), tfCGAltitude},   {QStringLiteral("tfCGCity"), tfCGCity},
        {QStringLiteral("tfCGCkIn"), tfCGCkIn},           {QStringLiteral("tfCGCkOut"), tfCGCkOut},
        {QStringLiteral("tfCGClose"), tfCGClose},         {QStringLiteral("tfCGContact"), tfCGContact},
        {QStringLiteral("tfCGCounty"), tfCGCounty},       {QStringLiteral("tfCGEMail"), tfCGEMail},
        {QStringLiteral("tfCGFAX"), tfCGFAX},             {QStringLiteral("tfCGGPS"), tfCGGPS},
        {QStringLiteral("tfCGGPS1"), tfCGGPS1},           {QStringLiteral("tfCGLastVisit"), tfCGLastVisit},
        {QStringLiteral("tfCGOpen"), tfCGOpen},           {QStringLiteral("tfCGPhone1"), tfCGPhone1},
        {QStringLiteral("tfCGPhone2"), tfCGPhone2},       {QStringLiteral("tfCGPrmEnd"), tfCGPrmEnd},
        {QStringLiteral("tfCGPrmStart"), tfCGPrmStart},   {QStringLiteral("tfCGTimesVisited"), tfCGTimesVisited},
        {QStringLiteral("tfCGURL"), tfCGURL},             {QStringLiteral("tfCGzip"), tfCGzip},
    };
}

// Returning true keeps the click from the field; otherwise it goes on to the field as usual. The
// handler stands last in each condition, so it runs only for its own field and only when the
// modifier is held.
bool CampgroundMainContainerControl::eventFilter(QObject* watched, QEvent* event)
{
    // The name's search lets the field take the click as usual.
    if (watched == tfCGName && clickWith(event, Qt::ControlModifier))
        tfCGName_MouseDown();
    // The mail handler returns nothing, so the field takes this click even after the message was
    // shown.
    if (watched == tfCGEMail && clickWith(event, Qt::ShiftModifier))
        tfCGEMail_MouseDown();
    // The click is held back only when the handler showed its message. After an address was opened
    // the handler returns false, and the press goes on to the field.
    if (watched == tfCGURL && clickWith(event, Qt::ShiftModifier) && tfCGURL_MouseDown())
        return true;
    if (watched == tfCGGPS && clickWith(event, Qt::ShiftModifier) && tfCGGPS_MouseDown())
        return true;
    return QWidget::eventFilter(watched, event);
}

// Searches with the name and city on the page at that moment, saved or not. The state is added
// only when a row is chosen: a list index below 0 means none, and an empty text goes in its place.
void CampgroundMainContainerControl::tfCGName_MouseDown()
{
    platform::opener().openUrl(CampgroundRecords::SearchAddress(tfCGName->text(), tfCGCity->text(),
                                                                pumState->ListIndex() >= 0 ? pumState->Text() : QString()));
}

// An empty field brings the message and opens nothing.
void CampgroundMainContainerControl::tfCGEMail_MouseDown()
{
    if (tfCGEMail->text().isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Please enter a email address."));
        return;
    }
    platform::opener().openUrl(VendorRecords::MailAddress(tfCGEMail->text()));
}

// The result tells eventFilter whether the click is used up: true after the message, false after
// the address was opened.
bool CampgroundMainContainerControl::tfCGURL_MouseDown()
{
    // Only web addresses are handed on: another scheme is refused.
    const std::optional<QUrl> url = VendorRecords::WebAddress(tfCGURL->text());
    // An empty optional stands for an address that was refused; the URL may be dereferenced below
    // only because this branch returns.
    if (!url) {
        platform::dialogs().msgBox(QStringLiteral("Please enter a valid URL."));
        return true;
    }
    platform::opener().openUrl(*url);
    return false;
}

// Returns true and false in the same sense as tfCGURL_MouseDown: an empty field shows the message
// and the click stops there.
bool CampgroundMainContainerControl::tfCGGPS_MouseDown()
{
    if (tfCGGPS->text().isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Please enter a valid GPS Coordinates."));
        return true;
    }
    platform::opener().openUrl(CampgroundRecords::MapAddress(tfCGGPS->text()));
    return false;
}

// Joins both coordinates with a comma and no blank: 41.5 and 90.2 are handed to MapAddress as
// "41.5,90.2". With both fields empty the message is shown and nothing is opened.
void CampgroundMainContainerControl::bbMap_Action()
{
    if (tfCGGPS->text().isEmpty() && tfCGGPS1->text().isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Please enter a valid GPS Coordinates."));
        return;
    }
    platform::opener().openUrl(CampgroundRecords::MapAddress(tfCGGPS->text() + QLatin1Char(',') + tfCGGPS1->text()));
}
