/*
 * Turns tables of plain item records into finished calculator panels, and holds those tables. The
 * constructor walks a table in order and makes one widget per item, parented to the panel until a
 * frame item appears and to that frame from then on. An item's role decides its fill colour and,
 * through the field() helper, whether it can be typed in; editable() lifts that lock without
 * touching the colour. Fields and captions are filed by name for later lookup, so names in the
 * tables matter to callers. Each table is a static local built on first request, and the
 * references handed out stay valid until the program ends. No figure is calculated here.
 */
#include "pages/weight/WeightPanel.h"

#include "platform/widgets/NoLengthLimit.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

// Plain has no colour of its own and leaves the switch for the white at the end. There is no
// default case, so a compiler can warn when a new role is added without a colour.
QColor RoleColour(FieldRole role)
{
    switch (role) {
    case FieldRole::Weight:
        return QColor(0x66, 0xFF, 0x66);
    case FieldRole::Rating:
        return QColor(0xFF, 0x80, 0x00);
    case FieldRole::Computed:
        return QColor(0xFF, 0xFF, 0x00);
    case FieldRole::OverUnder:
        return QColor(0x66, 0xFF, 0xFF);
    case FieldRole::Plain:
        break;
    }
    return QColor(Qt::white);
}

namespace {

// The fill for every state; the text black, and dimmed while disabled.
void setColours(QWidget* w, const QColor& base)
{
    // Starting from the widget's own palette keeps the roles not set here, such as the selection
    // colours.
    QPalette p = w->palette();
    // Qt picks the palette group by the widget's state. If Disabled were left out, a disabled
    // field would fall back to the style's fill and lose its role colour.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::Text, g == QPalette::Disabled ? QColor(0x80, 0x80, 0x80) : QColor(Qt::black));
    }
    w->setPalette(p);
}

} // namespace

// The frame is returned so that the caller can parent other controls to it. They then lie on the
// white and use coordinates relative to its top left corner.
QFrame* MakeWhiteFrame(QWidget* parent, const QRect& frame, const QString& name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(frame);
    f->setFrameShape(QFrame::Box);
    // A plain QFrame does not paint its Window colour by itself; without this the white set below
    // would not show.
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, Qt::white);
    // Captions on the white are black; a plain text field or pop-up on it
    // keeps the appearance's own fill and text, so it stays readable in a
    // dark one.
    p.setColor(QPalette::WindowText, Qt::black);
    f->setPalette(p);
    return f;
}

WeightPanel::WeightPanel(const PanelSpec& spec, const QString& instanceName, QWidget* parent)
    : QWidget(parent), m_className(spec.className)
{
    setObjectName(instanceName);
    // The items have fixed coordinates and no layout manages them, so the panel must not be
    // resized around them.
    setFixedSize(spec.size);
    // Items listed before a frame become children of the panel and later ones children of the
    // frame, so a frame belongs first in its table. The tables here put it at 0, 0, which means
    // coordinates are the same with either parent. A table without a frame keeps the panel as
    // holder throughout.
    QWidget* holder = this;
    for (const PanelItem& item : spec.items) {
        switch (item.kind) {
        case PanelItem::Kind::Frame: {
            // The other controls lie on the panel's rectangle.
            holder = MakeWhiteFrame(this, item.frame, item.name);
            break;
        }
        case PanelItem::Kind::Field: {
            auto* field = platform::NoLengthLimit(new QLineEdit(holder));
            field->setObjectName(item.name);
            // A field's text is never displayed; it is the name a screen reader speaks. The field
            // itself starts empty.
            field->setAccessibleName(item.text);
            field->setGeometry(item.frame);
            field->setAlignment(item.align);
            // Read-only and disabled are separate: a read-only field can still take the focus and
            // be copied from, while a disabled one cannot and has its text dimmed.
            field->setReadOnly(item.readOnly);
            field->setEnabled(!item.disabled);
            QFont f = field->font();
            // Zero asks for the usual size, 14 pixels for a field. Captions use 12 for the same
            // zero.
            f.setPixelSize(item.pixelSize > 0 ? item.pixelSize : 14);
            f.setBold(item.bold);
            field->setFont(f);
            field->setTextMargins(0, 0, 0, 0);
            setColours(field, RoleColour(item.role));
            // The map serves lookup by name, while m_order keeps the order of the table. Names
            // must be unique within a panel, or the later field would replace the earlier one in
            // the map while both stay on screen.
            m_fields.insert(item.name, field);
            m_order.push_back(field);
            break;
        }
        case PanelItem::Kind::Label: {
            auto* label = new QLabel(item.text, holder);
            label->setObjectName(item.name);
            // Several captions may share one name and differ only by index; -1 marks a caption
            // without one.
            if (item.index >= 0)
                label->setProperty("index", item.index);
            QFont f = label->font();
            // Three cases: a negative size keeps the label's inherited font size, zero gives 12
            // pixels, and a positive number is taken as it is. The footnote of ccTTWT uses -1, the
            // "Key" title of ccInst uses 15.
            if (item.pixelSize >= 0)
                f.setPixelSize(item.pixelSize > 0 ? item.pixelSize : 12);
            f.setBold(item.bold);
            label->setFont(f);
            label->setAlignment(item.align);
            // Only a caption taller than 30 pixels has room for a second line. In these tables
            // that is the 51 high trailer gross weight caption; the others stay on one line and
            // are widened below when needed.
            label->setWordWrap(item.frame.height() > 30);
            // On a white rectangle the captions are black; on a panel without
            // one they take the page's text colour, dark mode included.
            if (holder != this) {
                // The palette is changed on the label itself, because captions are created with
                // their own colours and the page may be in dark mode while the frame stays white.
                QPalette p = label->palette();
                p.setColor(QPalette::WindowText, Qt::black);
                label->setPalette(p);
            }
            // A caption too narrow for this platform's font grows away from
            // the field it stands beside.
            QRect r = item.frame;
            // A wrapped caption reports its own width as the need, so it is never widened; its
            // surplus text goes onto further lines.
            const int need = label->wordWrap() ? r.width() : label->sizeHint().width();
            if (need > r.width()) {
                // Right-aligned captions grow to the left; left-aligned and centred ones grow to
                // the right. For a caption at x 13, width 35, the right edge is 47. A need of 50
                // gives left 47 - 50 + 1 = -2, which the clamp below raises to 0, so the final
                // width is 48 and the right edge has not moved.
                if (item.align & Qt::AlignRight)
                    r.setLeft(r.right() - need + 1);
                else
                    r.setWidth(need);
                r.setLeft(std::max(0, r.left()));
            }
            label->setGeometry(r);
            // An indexed caption is filed as name, hash sign and index, for example "Label1#9".
            // Label() builds its key in the same way, so both must change together.
            m_labels.insert(item.index >= 0 ? item.name + QLatin1Char('#') + QString::number(item.index) : item.name,
                            label);
            break;
        }
        case PanelItem::Kind::Notes: {
            auto* notes = new QPlainTextEdit(holder);
            notes->setObjectName(item.name);
            // The text may open with a blank line, so it is trimmed before its first line is taken
            // as the spoken name.
            notes->setAccessibleName(item.text.trimmed().section(QLatin1Char('\n'), 0, 0));
            notes->setPlainText(item.text);
            notes->setGeometry(item.frame);
            // With both scroll bars off, text that does not fit the frame is out of sight. Longer
            // notes need a larger frame in the table.
            notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            QFont f = notes->font();
            f.setPixelSize(12);
            f.setItalic(true);
            notes->setFont(f);
            setColours(notes, Qt::white);
            // Disabling keeps the notes from being edited or focused, and makes them use the
            // dimmed text set for the Disabled group.
            notes->setEnabled(false);
            break;
        }
        }
    }
}

QLabel* WeightPanel::Label(const QString& name, int index) const
{
    // An unknown name or index yields nullptr, so the result must be tested before use. An indexed
    // caption is not found by its bare name.
    return m_labels.value(index >= 0 ? name + QLatin1Char('#') + QString::number(index) : name);
}

void WeightPanel::SetTextColour(QLineEdit* field, const QColor& colour)
{
    QPalette p = field->palette();
    // Leaving early when the colour is already there avoids a palette change and a repaint, which
    // matters when this runs with every keystroke.
    if (p.color(QPalette::Active, QPalette::Text) == colour)
        return;
    // All three groups are set, so the colour also holds when the window loses the focus or the
    // field is disabled. The Base fill is not touched, so the role colour stays.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Text, colour);
    field->setPalette(p);
}

void WeightPanel::Put(QLineEdit* field, const QString& text)
{
    // setText moves the cursor to the end and clears the selection and the undo history, even for
    // equal text. Skipping it leaves a field the user is working in undisturbed when its figure
    // has not changed.
    if (field->text() != text)
        field->setText(text);
}

// ---- the tables

namespace WeightPanels {

namespace {

using Kind = PanelItem::Kind;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
// Besides placing the text, the AlignRight flag tells the panel constructor which way a caption
// that is too narrow should grow.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// A value field, 80 x 22 unless told otherwise.
PanelItem field(const char* name, int x, int y, FieldRole role, const char* accessible, bool bold = true,
                Qt::Alignment align = kCentre, int width = 80)
{
    PanelItem i;
    i.kind = Kind::Field;
    i.name = QLatin1String(name);
    i.text = QLatin1String(accessible);
    i.frame = QRect(x, y, width, 22);
    i.role = role;
    // Results are locked by default, so only weights, ratings and plain fields can be typed in. A
    // table that wants a result typed over wraps the item in editable().
    i.readOnly = role == FieldRole::Computed || role == FieldRole::OverUnder;
    i.bold = bold;
    i.align = align;
    return i;
}

// Works on its own copy of the item. The role is unchanged, so the field keeps the colour of a
// result although it accepts typing.
PanelItem editable(PanelItem i)
{
    i.readOnly = false;
    return i;
}

PanelItem label(const char* name, int index, const char* text, QRect frame, Qt::Alignment align = kLeft,
                bool bold = false, int pixelSize = 0)
{
    PanelItem i;
    i.kind = Kind::Label;
    i.name = QLatin1String(name);
    i.index = index;
    i.text = QString::fromUtf8(text);
    i.frame = frame;
    i.align = align;
    i.bold = bold;
    i.pixelSize = pixelSize;
    return i;
}

// The frame covers the whole panel, so the size passed here should match the size of the spec it
// stands in.
PanelItem frame(QSize size)
{
    PanelItem i;
    i.kind = Kind::Frame;
    i.name = QStringLiteral("Rectangle1");
    i.frame = QRect(QPoint(0, 0), size);
    return i;
}

// The truck and trailer panels share one layout; `p` is the names' prefix.
PanelSpec axlePanel(bool truck)
{
    // The prefix and the part make the field's name: "frontaxle" becomes "tfTrkfrontaxle" for the
    // truck and "tfTTfrontaxle" for the trailer. Lookups by name depend on this spelling,
    // including the mixed case of the parts.
    const QString p = truck ? QStringLiteral("tfTrk") : QStringLiteral("tfTT");
    const QByteArray who = truck ? "Truck " : "Trailer ";
    auto n = [&](const char* part) {
        static thread_local QByteArray keep;
        keep = (p + QLatin1String(part)).toLatin1();
        // The lambda returns by value, so the caller gets its own QByteArray and the next call,
        // which overwrites the kept one, cannot change it.
        return keep;
    };
    auto f = [&](const char* part, int x, int y, FieldRole role, const char* what, bool bold = false) {
        // field() takes bare character pointers. Holding both arrays in locals keeps the bytes
        // alive until field() has copied them into strings. Bold is off by default here, the
        // opposite of field(), and the totals ask for it.
        const QByteArray name = n(part);
        const QByteArray acc = who + what;
        return field(name.constData(), x, y, role, acc.constData(), bold);
    };
    // The two panels differ by a few pixels only. The GVWR row sits 2 pixels below the total in
    // both: 112 against 110 for the truck, 109 against 107 for the trailer.
    const int curbX = truck ? 65 : 68;
    const int rowLabelX = truck ? 14 : 16;
    const int totalY = truck ? 110 : 107;
    const int gvwrY = truck ? 112 : 109;
    PanelSpec s;
    s.className = truck ? QStringLiteral("ccTrk") : QStringLiteral("ccTT");
    s.size = QSize(639, truck ? 140 : 141);
    // The trailer's total is named tfTTB although its caption and spoken name say (C), so lookups
    // must use the B. GVWR has the Computed role and is read-only, while the two GAWR fields are
    // ratings to be typed in.
    s.items = {
        frame(QSize(639, truck ? 140 : 141)),
        f("frontaxle", 279, 50, FieldRole::Computed, "front axle load"),
        label("Label1", -1, "=", QRect(264, 52, 15, 18)),
        f("frontstreet", 173, 50, FieldRole::Weight, "front street side"),
        label("Label2", -1, "+", QRect(156, 52, 17, 18)),
        f("frontcurb", curbX, truck ? 51 : 50, FieldRole::Weight, "front curb side"),
        label("Label3", -1, "Front:", QRect(rowLabelX, 52, 42, 18), kRight),
        label("Label4", -1, truck ? "Total Axle Load  (A)" : "Total Axle Load  (C)", QRect(131, totalY + 4, 122, 18)),
        f(truck ? "A" : "B", 279, totalY, FieldRole::Computed, truck ? "total axle load (A)" : "total axle load (C)",
          true),
        f("Rearaxle", 279, 78, FieldRole::Computed, "rear axle load"),
        label("Label5", -1, "Axle Load", QRect(279, 31, 80, 18), kCentre),
        label("Label7", -1, "=", QRect(264, 80, 15, 18)),
        label("Label8", -1, "Street Side", QRect(173, 31, 80, 18), kCentre),
        f("Rearstreet", 173, 78, FieldRole::Weight, "rear street side"),
        label("Label10", -1, "+", QRect(156, 80, 17, 18)),
        label("Label11", -1, "Curb Side", QRect(curbX, 31, 80, 18), kCentre),
        f("Rearcurb", curbX, 78, FieldRole::Weight, "rear curb side"),
        label("Label13", -1, "Rear", QRect(rowLabelX, 80, 42, 18), kRight),
        label("Label14", -1, truck ? "Truck with trailer connected" : "Trailer with truck connected",
              QRect(13, 5, truck ? 183 : 197, 20), kLeft, true),
        f("FrontGAWRDif", 547, 50, FieldRole::OverUnder, "front over/under"),
        f("RearGAWRDif", 547, 78, FieldRole::OverUnder, "rear over/under"),
        f("RearGAWR", 462, 78, FieldRole::Rating, "rear GAWR"),
        f("FrontGAWR", 462, 50, FieldRole::Rating, "front GAWR"),
        label("laRearGAWR", -1, "Rear GAWR", QRect(375, 80, 85, 18), kRight),
        label("laFrontGAWR", -1, "Front GAWR", QRect(375, 52, 85, 18), kRight),
        label("Label15", -1, "COMPARE TO LOAD RATINGS*", QRect(420, 10, 210, 18), kCentre),
        f("GVWRDif", 547, gvwrY, FieldRole::OverUnder, "GVWR over/under", true),
        f("GVWR", 462, gvwrY, FieldRole::Computed, "GVWR", true),
        label("Label16", -1, "Over/Under", QRect(547, 31, 80, 18), kCentre),
    };
    return s;
}

} // namespace

const PanelSpec& ccMH()
{
    using R = FieldRole;
    // There is no frame item, so the captions follow the page's text colour. The general captions
    // share the name Label1 and are told apart by indexes 0 to 15, each used once. The tag axle
    // load is named tfNHTagraxle, outside the tfMH prefix of the other fields, and must be looked
    // up that way.
    static const PanelSpec s{
        QStringLiteral("ccMH"),
        QSize(639, 169),
        {
            label("Label1", 9, "Over/Under", QRect(544, 35, 80, 18), kCentre),
            [] {
                // The role already makes this field read-only. Disabling it as well removes it
                // from the keyboard order and dims its text, so it looks different from the other
                // totals.
                PanelItem i = field("tfMHGVWR", 459, 139, R::Computed, "Motorhome sum of the axle ratings");
                i.disabled = true;
                return i;
            }(),
            field("tfMHGVWRDif", 544, 139, R::OverUnder, "Motorhome total over/under"),
            label("Label1", 10, "COMPARE TO LOAD RATINGS*", QRect(420, 12, 210, 18), kCentre),
            label("laFrontGAWR", -1, "Front GAWR", QRect(372, 57, 85, 18), kRight),
            label("laRearGAWR", -1, "Rear GAWR", QRect(372, 85, 85, 18), kRight),
            label("laTagGAWR", -1, "Tag GAWR", QRect(372, 111, 85, 18), kRight),
            field("tfMHFrontGAWR", 459, 55, R::Rating, "Motorhome front GAWR"),
            field("tfMHRearGAWR", 459, 83, R::Rating, "Motorhome rear GAWR"),
            field("tfMHTagGAWR", 459, 109, R::Rating, "Motorhome tag GAWR"),
            field("tfMHTagGAWRDif", 544, 109, R::OverUnder, "Motorhome tag over/under"),
            field("tfMHRearGAWRDif", 544, 83, R::OverUnder, "Motorhome rear over/under"),
            field("tfMHFrontGAWRDif", 544, 55, R::OverUnder, "Motorhome front over/under"),
            label("Label1", 11, "MotorHome", QRect(10, 9, 120, 20), kLeft, true),
            label("Label1", 12, "Rear", QRect(0, 85, 58, 18), kRight),
            label("Label1", 13, "Tag", QRect(0, 111, 58, 18), kRight),
            field("tfMHTagcurb", 62, 109, R::Weight, "Motorhome tag curb side"),
            field("tfMHRearcurb", 62, 83, R::Weight, "Motorhome rear curb side"),
            label("Label1", 14, "Curb Side", QRect(62, 35, 80, 18), kCentre),
            label("Label1", 15, "+", QRect(146, 85, 20, 18), kCentre),
            label("Label1", 2, "+", QRect(146, 111, 20, 18), kCentre),
            field("tfMHTagstreet", 170, 109, R::Weight, "Motorhome tag street side"),
            field("tfMHRearstreet", 170, 83, R::Weight, "Motorhome rear street side"),
            label("Label1", 3, "Street Side", QRect(170, 35, 80, 18), kCentre),
            label("Label1", 4, "=", QRect(253, 85, 20, 18), kCentre),
            label("Label1", 5, "=", QRect(253, 111, 20, 18), kCentre),
            label("Label1", 6, "Axle Load", QRect(276, 35, 80, 18), kCentre),
            field("tfMHRearaxle", 276, 83, R::Computed, "Motorhome rear axle load"),
            field("tfNHTagraxle", 276, 109, R::Computed, "Motorhome tag axle load"),
            field("tfMHA", 276, 139, R::Computed, "Motorhome total axle load (A)"),
            label("Label1", 7, "Total Axle Load  (A)", QRect(62, 141, 208, 18), kRight),
            label("Label1", 8, "Front:", QRect(0, 57, 58, 18), kRight),
            field("tfMHfrontcurb", 62, 55, R::Weight, "Motorhome front curb side"),
            label("Label1", 1, "+", QRect(146, 57, 20, 18), kCentre),
            field("tfMHfrontstreet", 170, 55, R::Weight, "Motorhome front street side"),
            label("Label1", 0, "=", QRect(253, 57, 20, 18), kCentre),
            field("tfMHfrontaxle", 276, 55, R::Computed, "Motorhome front axle load"),
        }};
    return s;
}

const PanelSpec& ccTowVeh()
{
    using R = FieldRole;
    // Only weights and their sums appear here, with no rating to compare against. The curb, street
    // and load columns start at 54, 162 and 268, and a row's fields share one y: 67 front, 95
    // rear.
    static const PanelSpec s{
        QStringLiteral("ccTowVeh"),
        QSize(360, 169),
        {
            label("Label1", 9, "Towed Vehicle", QRect(13, 20, 108, 20), kLeft, true),
            label("Label1", 10, "Rear", QRect(13, 97, 35, 18), kRight),
            field("tfTowrearcurb", 54, 95, R::Weight, "Towed vehicle rear curb side"),
            label("Label1", 2, "+", QRect(144, 97, 16, 18)),
            field("tfTowrearstreet", 162, 95, R::Weight, "Towed vehicle rear street side"),
            label("Label1", 3, "=", QRect(252, 97, 14, 18)),
            field("tfTowrearaxle", 268, 95, R::Computed, "Towed vehicle rear axle load"),
            label("Label1", 4, "Total Axle Load  (B)", QRect(112, 126, 122, 18), kRight),
            field("tfTowB", 268, 125, R::Computed, "Towed vehicle total axle load (B)"),
            label("Label1", 5, "Front:", QRect(13, 69, 36, 18), kRight),
            field("tfTowfrontcurb", 54, 67, R::Weight, "Towed vehicle front curb side"),
            label("Label1", 6, "+", QRect(143, 69, 16, 18)),
            field("tfTowfrontstreet", 162, 67, R::Weight, "Towed vehicle front street side"),
            label("Label1", 7, "=", QRect(249, 69, 14, 18)),
            field("tfTowfrontaxle", 268, 67, R::Computed, "Towed vehicle front axle load"),
            label("Label1", 8, "Street Side", QRect(170, 48, 80, 18)),
            label("Label1", 1, "Curb Side", QRect(70, 48, 80, 18)),
            label("Label1", 0, "Axle Load", QRect(268, 48, 80, 18)),
        }};
    return s;
}

const PanelSpec& ccGCWR()
{
    using R = FieldRole;
    // Every field accepts typing, the three with the Computed role through editable(). tfGCWDif
    // has the Rating role, which is not locked to begin with, so it takes the ratings' colour and
    // its wrapper changes nothing.
    static const PanelSpec s{
        QStringLiteral("ccGCWR"),
        QSize(422, 117),
        {
            frame(QSize(422, 117)),
            editable(field("tfGCW", 283, 26, R::Computed, "GCW", true, kLeft)),
            label("Label1", 0, "+", QRect(123, 5, 28, 20), kCentre, true, 14),
            label("Label1", 1, "Compared to GCWR", QRect(152, 60, 123, 18), kLeft),
            editable(field("tfTotB", 167, 26, R::Computed, "Towed Vehicle (B)", true, kLeft)),
            editable(field("tfTotA", 16, 26, R::Computed, "MotorHome (A)", true, kLeft)),
            label("Label1", 5, "MotorHome (A)", QRect(13, 5, 110, 18), kLeft),
            label("Label1", 4, "GCW", QRect(305, 5, 34, 18), kLeft),
            label("Label1", 3, "=", QRect(273, 5, 24, 20), kCentre, true, 14),
            label("Label1", 2, "Towed Vehicle (B)", QRect(155, 5, 115, 18), kLeft),
            editable(field("tfGCWDif", 283, 59, R::Rating, "Compared to GCWR", true, kLeft)),
        }};
    return s;
}

const PanelSpec& ccDefi()
{
    // No helper exists for notes, so a lambda fills the item by hand and leaves the rest at its
    // defaults. The 256 by 122 text box fits inside the 260 by 130 panel.
    static const PanelSpec s{QStringLiteral("ccDefi"), QSize(260, 130), [] {
                                 PanelItem i;
                                 i.kind = Kind::Notes;
                                 i.name = QStringLiteral("TextArea1");
                                 i.text = QStringLiteral("\nGAWB: Gross Axle Weight Rating\n"
                                                         "GCW:   Gross Combination Weight\n"
                                                         "CVWR: Gross Vehicle Weight Rating\n"
                                                         "GCWR: Gross Combined Weight Rating");
                                 i.frame = QRect(0, 0, 256, 122);
                                 return std::vector<PanelItem>{i};
                             }()};
    return s;
}

const PanelSpec& ccTrk()
{
    // The shared layout is built once, on the first call, and then reused by every truck panel.
    static const PanelSpec s = axlePanel(true);
    return s;
}

const PanelSpec& ccTT()
{
    static const PanelSpec s = axlePanel(false);
    return s;
}

const PanelSpec& ccTTInfo()
{
    using R = FieldRole;
    // Typed in as a matter of course are the truck's weight alone and the two hitch ratings. The
    // pin weight, the gross weight and the truck with trailer are read-only results, while the two
    // over/under figures are results that can be typed over.
    static const PanelSpec s{
        QStringLiteral("ccTTInfo"),
        QSize(360, 280),
        {
            frame(QSize(360, 280)),
            editable(field("tfTralHTowRDif", 260, 234, R::OverUnder, "Hitch tow over/under")),
            field("tfttHTowR", 245, 207, R::Rating, "Hitch Tow rating"),
            editable(field("tfHvrDif", 260, 172, R::OverUnder, "Hitch Pin Weight over/under")),
            field("tfhvr", 245, 147, R::Rating, "Hitch Vertical Rating", true, kCentre, 84),
            field("tfD", 245, 70, R::Computed, "Hitch Pin Weight (D)"),
            field("tfAB", 245, 12, R::Computed, "Truck With Trailer Atch(A)"),
            label("Label1", 0, "Hitch Tow rating:", QRect(5, 209, 220, 18), kRight),
            label("Label1", 7, "Hitch Vertical Rating", QRect(5, 149, 220, 18), kRight),
            label("Label1", 6, "Hitch Pin Weight (D)", QRect(5, 72, 220, 18), kRight),
            label("Label1", 5, "Truck Without Trailer Atch(B)", QRect(5, 43, 220, 18), kRight),
            label("Label1", 4, "Truck With Trailer Atch(A)", QRect(5, 14, 220, 18), kRight),
            field("tfTrkOnly", 245, 41, R::Weight, "Truck Without Trailer Atch(B)"),
            label("Label1", 3, "Hitch Pin Weight over/under", QRect(5, 174, 220, 18), kRight),
            field("tfCD", 245, 107, R::Computed, "Trailer Gross Weight"),
            label("Label1", 8, "Trailer Gross Weight = Trailer axle load (C) + Hitch pin weight (D)",
                  QRect(5, 93, 220, 51), Qt::AlignRight | Qt::AlignTop),
            label("Label1", 1, "over/under", QRect(5, 236, 220, 18), kRight),
        }};
    return s;
}

// Each row reads from left to right as rating at 112, weight at 204 and over/under at 297. Weights
// and differences have result roles but are unlocked, so a figure can be entered directly.
const PanelSpec& ccTTWT()
{
    using R = FieldRole;
    // 150 points end in empty space below the footnote; the
    // panel stops under it so that it covers nothing beneath.
    static const PanelSpec s{
        QStringLiteral("ccTTWT"),
        QSize(400, 136),
        {
            label("Label1", -1, "*Truck may be a truck, auto, SUV, etc.", QRect(12, 116, 260, 18), kLeft, false, -1),
            editable(field("tfGCWRw", 204, 78, R::Computed, "GCWR weight")),
            editable(field("tfTTGVWRw", 204, 50, R::Computed, "Trailer GVWR weight")),
            editable(field("tfTkGVWRw", 204, 24, R::Computed, "Truck GVWR weight")),
            field("tfGCWRa", 112, 78, R::Rating, "GCWR rating"),
            label("Label13", -1, "GCWR", QRect(20, 80, 80, 18), kRight),
            editable(field("tfGCWRDif", 297, 78, R::OverUnder, "GCWR over/under")),
            label("Label9", -1, "over/under", QRect(299, 4, 68, 18), kRight),
            editable(field("tfTTGVWRDif", 297, 50, R::OverUnder, "Trailer GVWR over/under")),
            editable(field("tfTkGVWRDif", 297, 24, R::OverUnder, "Truck GVWR over/under")),
            field("tfTTGVWRa", 112, 50, R::Rating, "Trailer GVWR rating"),
            field("tfTkGVWRa", 112, 24, R::Rating, "Truck GVWR rating"),
            label("Label11", -1, "Truck GVWR", QRect(20, 26, 80, 18), kRight),
            label("Label2", -1, "Trailer GVWR", QRect(20, 52, 80, 18), kRight),
        }};
    return s;
}

const PanelSpec& ccInst()
{
    // A sample is an ordinary field cut down to 40 by 20, with its corner still at x 20 and the
    // given y. It is disabled so nothing can be typed, yet keeps its fill because the colours are
    // set for the Disabled group too.
    auto sample = [](const char* name, int y, FieldRole role, const char* what) {
        PanelItem i = field(name, 20, y, role, what, false);
        i.frame.setSize(QSize(40, 20));
        i.disabled = true;
        return i;
    };
    // A sample's colour follows the role given here and not its name: tfTrDif1, for instance,
    // shows the Weight green. The samples must use the same roles as the real fields, or the key
    // would no longer match the panels.
    static const PanelSpec s{
        QStringLiteral("ccInst"),
        QSize(601, 150),
        {
            label("Label2", -1, "Key", QRect(20, 11, 100, 22), kLeft, true, 15),
            label("Label3", -1, "Fill in these blocks with the limits set by the manufacturer for your RV.",
                  QRect(72, 43, 509, 20), kLeft, false, 11),
            label("Label4", -1, "Weigh each end of the axle separately and enter into these blocks.",
                  QRect(72, 65, 509, 20), kLeft, false, 11),
            label("Label5", -1, "If not possible to weigh each end of axle then fill in these blocks for each axle.",
                  QRect(72, 87, 509, 20), kLeft, false, 11),
            label("Label6", -1, "These blocks will be automatically completed.", QRect(72, 109, 509, 20), kLeft,
                  false, 11),
            label("Label7", -1, "Over/under weights for your RV.", QRect(72, 130, 509, 20), kLeft, false, 11),
            sample("tfTkFGAWR1", 43, FieldRole::Rating, "Rating colour"),
            sample("tftruckfrontaxle1", 65, FieldRole::Weight, "Weighed wheel colour"),
            sample("tfTrDif1", 87, FieldRole::Weight, "Weighed axle colour"),
            sample("tftruckfrontcurb1", 109, FieldRole::Computed, "Computed figure colour"),
            sample("tftruckfrontcurb11", 130, FieldRole::OverUnder, "Over/under colour"),
        }};
    return s;
}

} // namespace WeightPanels
