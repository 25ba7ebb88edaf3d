/*
 * Builds the form for one component and carries its values both ways between the widgets and a
 * PartFields record. Show fills the widgets and records, as baselines, what each tracked one
 * displayed and the stored value behind it. Fields later compares the widgets with those baselines
 * and hands back the stored value where nothing changed, so a save does not rewrite a column just
 * because its display form differs. Clear goes through Show as well, then drops baselines so that
 * a new component is read from what is on screen. The pop-ups are tracked by row number, so their
 * rows must be filled before Show runs.
 */
#include "pages/components/DescriptionContainerControl.h"

#include "platform/NumberFormat.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/CostContainerControl.h"
#include "shared/DateField.h"
#include "shared/StyledText.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextEdit>

#include <algorithm>

namespace {

// The size at which the coordinates below hold; Anchors works out later positions from it. The
// groups, for example, end at 359 + 181 = 540, which leaves 20 pixels below them at a height of
// 560.
const QSize kDesignSize(774, 560);
// Row order matters: row 0 is the prompt, and Show selects it for an empty disposition. The text
// of a newly chosen row is itself the value that Fields returns.
const char* const kDispositions[] = {"Please select one", "Recycle(trash)", "Rebuilt(spare)", "Rebuilt(sold)",
                                     "Repurposed", "Return for Core", "Other", "Pending ?"};

} // namespace

// Widgets come first, then the signal connections, then the tab chain, since the later steps need
// the pointers set by the earlier ones. Nothing is loaded here; the type and manufacturer lists
// stay empty until SetTypes and SetManufacturers are called.
DescriptionContainerControl::DescriptionContainerControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DescriptionContainer"));
    resize(kDesignSize);
    // Must exist before the first call to field or caption, because both place their widgets
    // through it.
    m_anchors = new platform::Anchors(this, kDesignSize);
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockTop;

    // The first rectangle is the caption's and the second the field's. The caption starts at 20
    // and is 16 high, so the field begins right under it at 36.
    NameField = field("NameField", QStringLiteral("Component Name"), QRect(20, 20, 260, 16), QRect(20, 36, 260, 22),
                      QStringLiteral("A Unique Component Name"));
    BrandNameField = field("BrandNameField", QStringLiteral("Brand Name"), QRect(292, 20, 260, 16),
                           QRect(292, 36, 260, 22), QStringLiteral("Brand Name"));
    TypePopupMenu = new platform::PopupMenu(this);
    TypePopupMenu->setObjectName(QStringLiteral("TypePopupMenu"));
    TypePopupMenu->setAccessibleName(QStringLiteral("Type"));
    m_anchors->Place(TypePopupMenu, 20, 86, 260, 24);
    caption(QStringLiteral("Type"), QRect(20, 70, 260, 16), TypePopupMenu);
    ModelField = field("ModelField", QStringLiteral("Model"), QRect(292, 70, 125, 16), QRect(292, 86, 125, 22),
                       QStringLiteral("Model"));
    DateInstalledField = field("DateInstalledField", QStringLiteral("Date Installed"), QRect(429, 70, 123, 16),
                               QRect(429, 86, 123, 22), QStringLiteral("MM/DD/YYYY"));
    ManufacturerCombo = new platform::ComboBox(this);
    ManufacturerCombo->setObjectName(QStringLiteral("ManufacturerCombo"));
    ManufacturerCombo->setAccessibleName(QStringLiteral("Manufacturer"));
    m_anchors->Place(ManufacturerCombo, 20, 138, 260, 24);
    caption(QStringLiteral("Manufacturer"), QRect(20, 122, 260, 16), ManufacturerCombo);
    SerialField = field("SerialField", QStringLiteral("Serial Number"), QRect(292, 122, 125, 16),
                        QRect(292, 138, 125, 22), QStringLiteral("Serial Number"));
    CostField = field("CostField", QStringLiteral("Item Cost"), QRect(429, 122, 123, 16), QRect(429, 138, 123, 22),
                      QStringLiteral("Cost"));

    CostContainer = new CostContainerControl(this);
    CostContainer->setObjectName(QStringLiteral("CostContainer"));
    m_anchors->Place(CostContainer, 564, 20, 196, 148);

    // Makes one text area with its caption and connects its change signal right away, which is why
    // the areas are missing from the connection loops further down.
    auto area = [this](const char* name, const QString& label, int left, QRect labelFrame) {
        auto* a = new QTextEdit(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setAccessibleName(label);
        // Styled text may be pasted here; the component stores its characters.
        a->setAcceptRichText(true);
        a->setTabChangesFocus(true);
        a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Locked to top and bottom, an area takes up the change in the form's height. It ends at
        // 192 + 155 = 347 in the design, 12 pixels above the groups, which move with the bottom
        // edge.
        m_anchors->Place(a, left, 192, 236, 155, LockLeft | LockTop | LockBottom);
        caption(label, labelFrame, a);
        connect(a, &QTextEdit::textChanged, this, &DescriptionContainerControl::edited);
        return a;
    };
    DescriptionArea = area("DescriptionArea", QStringLiteral("Description"), 20, QRect(20, 176, 236, 16));
    NotesArea = area("NotesArea", QStringLiteral("Notes"), 268, QRect(266, 176, 236, 16));
    MaintenanceInfo = area("MaintenanceInfo", QStringLiteral("Preventive Maintenance Information"), 516,
                           QRect(516, 172, 244, 16));

    // The two groups move with the bottom edge; their contents with them.
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_anchors->Place(GroupBox1, 20, 359, 300, 181, LockLeft | LockBottom);
    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    m_anchors->Place(GroupBox2, 332, 359, 300, 181, LockLeft | LockBottom);
    // Positions are given in the form's coordinates and turned into the group's own: the PM box at
    // (40, 379) in a group at (20, 359) lands at (20, 20). The group must therefore be placed
    // before anything is put in it. Setting the parent also makes the group the widget's owner.
    auto inGroup = [](QGroupBox* group, QWidget* w, int left, int top, int width, int height) {
        w->setParent(group);
        w->setGeometry(left - group->x(), top - group->y(), width, height);
    };
    // The size argument is applied with setPixelSize, so it counts pixels, not points. The buddy
    // may be null, as for the two column headings, which belong to no single field.
    auto groupCaption = [&](QGroupBox* group, const char* name, const QString& text, int left, int top,
                            int pointSize, QWidget* buddy) {
        auto* l = new QLabel(text, group);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = l->font();
        f.setBold(true);
        f.setPixelSize(pointSize);
        l->setFont(f);
        l->setGeometry(left - group->x(), top - group->y(), 125, 16);
        if (buddy)
            l->setBuddy(buddy);
        return l;
    };
    // Connects each group field to edited as it is made. Adding one of these fields to the later
    // loop as well would emit the signal twice for one change.
    auto groupField = [&](QGroupBox* group, const char* name, const QString& label, QRect frame,
                          const QString& hint) {
        auto* f = platform::NoLengthLimit(new QLineEdit(group));
        f->setObjectName(QString::fromLatin1(name));
        f->setAccessibleName(label);
        f->setPlaceholderText(hint);
        inGroup(group, f, frame.left(), frame.top(), frame.width(), frame.height());
        connect(f, &QLineEdit::textChanged, this, &DescriptionContainerControl::edited);
        return f;
    };
    // Created without a parent; inGroup gives it to the group, which from then on deletes it. The
    // other check boxes and the disposition pop-up follow the same pattern.
    RequiresPMBox = new QCheckBox(QStringLiteral("Requires Preventive Maintenance"));
    RequiresPMBox->setObjectName(QStringLiteral("RequiresPMBox"));
    inGroup(GroupBox1, RequiresPMBox, 40, 379, 255, 20);
    OdometerScheduleField = groupField(GroupBox1, "OdometerScheduleField", QStringLiteral("Schedule Odometer"),
                                       QRect(40, 455, 125, 22), QStringLiteral("Odometer"));
    OdometerNextDueField = groupField(GroupBox1, "OdometerNextDueField", QStringLiteral("Next Due Odometer"),
                                      QRect(177, 455, 125, 22), QStringLiteral("Odometer"));
    MonthsScheduleField = groupField(GroupBox1, "MonthsScheduleField", QStringLiteral("Schedule Months"),
                                     QRect(40, 505, 125, 22), QStringLiteral("Months"));
    DateNextDueField = groupField(GroupBox1, "DateNextDueField", QStringLiteral("Next Due Date"),
                                  QRect(177, 505, 125, 22), QStringLiteral("MM/DD/YYYY"));
    for (QLineEdit* f : {OdometerScheduleField, OdometerNextDueField, MonthsScheduleField, DateNextDueField})
        f->setAlignment(Qt::AlignCenter);
    QLabel* label13 = groupCaption(GroupBox1, "Label13", QStringLiteral("Schedule"), 40, 411, 12, nullptr);
    QLabel* label19 = groupCaption(GroupBox1, "Label19", QStringLiteral("Next Due"), 177, 411, 12, nullptr);
    QLabel* label14 = groupCaption(GroupBox1, "Label14", QStringLiteral("Odometer"), 40, 439, 10, OdometerScheduleField);
    QLabel* label20 = groupCaption(GroupBox1, "Label20", QStringLiteral("Odometer"), 177, 439, 10, OdometerNextDueField);
    QLabel* label15 = groupCaption(GroupBox1, "Label15", QStringLiteral("Months"), 40, 489, 10, MonthsScheduleField);
    label15->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QLabel* label21 = groupCaption(GroupBox1, "Label21", QStringLiteral("Date"), 177, 489, 10, DateNextDueField);
    // The widgets that SetShowPM shows and hides together. The PM box is left out so that it can
    // still be ticked while the schedule is hidden; a new schedule control has to be added here,
    // with its label.
    m_scheduleControls = {label13, label14, label15, label19, label20, label21, OdometerScheduleField,
                          MonthsScheduleField, OdometerNextDueField, DateNextDueField};

    OriginalEquipmentCheckBox = new QCheckBox(QStringLiteral("Original Equipment"));
    OriginalEquipmentCheckBox->setObjectName(QStringLiteral("OriginalEquipmentCheckBox"));
    inGroup(GroupBox2, OriginalEquipmentCheckBox, 353, 379, 200, 20);
    ReplacedCheckBox = new QCheckBox(QStringLiteral("Replaced"));
    ReplacedCheckBox->setObjectName(QStringLiteral("ReplacedCheckBox"));
    inGroup(GroupBox2, ReplacedCheckBox, 352, 411, 200, 20);
    DateReplacedField = groupField(GroupBox2, "DateReplacedField", QStringLiteral("Date Replaced"),
                                   QRect(352, 459, 102, 22), QStringLiteral("MM/DD/YYYY"));
    groupCaption(GroupBox2, "Label22", QStringLiteral("Date Replaced"), 352, 443, 10, DateReplacedField);
    DispositionPopup = new platform::PopupMenu;
    DispositionPopup->setObjectName(QStringLiteral("DispositionPopup"));
    DispositionPopup->setAccessibleName(QStringLiteral("Disposition"));
    for (const char* d : kDispositions)
        DispositionPopup->AddRow(QString::fromUtf8(d));
    // Selected before the change signal is connected below, so building the form does not report
    // this as an edit.
    DispositionPopup->SetListIndex(0);
    inGroup(GroupBox2, DispositionPopup, 352, 504, 260, 20);
    groupCaption(GroupBox2, "Label1", QStringLiteral("Disposition"), 352, 488, 10, DispositionPopup);

    // One handler serves the three date fields and passes the event on as datePicked, separately
    // from the text change that edited reports.
    for (QLineEdit* f : {DateInstalledField, DateNextDueField, DateReplacedField})
        GlobalModule::MakeDateField(f, GlobalModule::DateClear::Allowed, [this] { emit datePicked(); });

    // The fields made by field, apart from the name. The two other date fields already got this
    // connection in groupField.
    for (QLineEdit* f : {BrandNameField, ModelField, DateInstalledField, SerialField, CostField})
        connect(f, &QLineEdit::textChanged, this, &DescriptionContainerControl::edited);
    // The name has a signal of its own, so the page can treat a rename apart from other edits.
    connect(NameField, &QLineEdit::textChanged, this, &DescriptionContainerControl::nameEdited);
    connect(TypePopupMenu, &platform::PopupMenu::change, this, &DescriptionContainerControl::edited);
    connect(DispositionPopup, &platform::PopupMenu::change, this, &DescriptionContainerControl::edited);
    connect(ManufacturerCombo, &platform::ComboBox::textChanged, this, &DescriptionContainerControl::edited);
    // Like textChanged, toggled also fires when code changes the state, so a load can emit edited
    // and the caller has to guard against it. Ticking the PM box does no more than emit here; the
    // schedule fields follow when SetShowPM is called.
    for (QCheckBox* b : {RequiresPMBox, OriginalEquipmentCheckBox, ReplacedCheckBox})
        connect(b, &QCheckBox::toggled, this, &DescriptionContainerControl::edited);

    // Sets the keyboard order explicitly because it differs from the order of creation: Next Due
    // Date, for example, comes before Schedule Months here but was made after it.
    GlobalModule::setTabChain({NameField, BrandNameField, TypePopupMenu, ModelField, DateInstalledField,
                               ManufacturerCombo, SerialField, CostField, DescriptionArea, NotesArea, MaintenanceInfo,
                               RequiresPMBox, OdometerScheduleField, OdometerNextDueField, DateNextDueField,
                               MonthsScheduleField, OriginalEquipmentCheckBox, ReplacedCheckBox, DateReplacedField,
                               DispositionPopup});
}

// Adds a bold label tied to its field. As in groupCaption, the size is in pixels. The label
// belongs to the form, not to a group, and is placed by the anchors.
QLabel* DescriptionContainerControl::caption(const QString& text, QRect frame, QWidget* buddy, int pointSize)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QStringLiteral("Label1"));
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(pointSize);
    l->setFont(f);
    m_anchors->Place(l, frame.left(), frame.top(), frame.width(), frame.height());
    l->setBuddy(buddy);
    return l;
}

// Makes a field and its caption but connects no signal. The constructor does that, because the
// name field needs a different signal from the rest.
QLineEdit* DescriptionContainerControl::field(const char* name, const QString& label, QRect labelFrame, QRect frame,
                                              const QString& hint)
{
    auto* f = platform::NoLengthLimit(new QLineEdit(this));
    f->setObjectName(QString::fromLatin1(name));
    f->setAccessibleName(label);
    f->setPlaceholderText(hint);
    m_anchors->Place(f, frame.left(), frame.top(), frame.width(), frame.height());
    caption(label, labelFrame, f);
    return f;
}

// Reads the form for a save. Texts and pop-ups left alone return their stored value and are listed
// in asStored; the cost and the readings carry their stored number beside the text. The name has
// no baseline and is taken as typed.
ComponentRecords::PartFields DescriptionContainerControl::Fields() const
{
    ComponentRecords::PartFields f;
    using Text = QString ComponentRecords::PartFields::*;
    // A text left as loaded is stored as it was, blanks round it included.
    const auto text = [&](const QLineEdit* field, Text member) {
        // Untouched yields a value while the field still counts as left as loaded. After Clear
        // there are no text baselines, so this branch is skipped and the typed text is used.
        if (const std::optional<QVariant> stored = m_shownTexts.Untouched(field)) {
            f.*member = stored->toString();
            f.asStored << member;
        } else {
            f.*member = field->text();
        }
    };
    // The asStored test mirrors the one in chosen: no row selected, or the row that was loaded,
    // means the stored value stands. The two conditions must be changed together.
    const auto choice = [&](const platform::PopupMenu& popup, const ShownChoice& shown, Text member) {
        f.*member = chosen(popup, shown);
        if (popup.ListIndex() < 0 || popup.ListIndex() == shown.row)
            f.asStored << member;
    };
    f.name = NameField->text();
    text(BrandNameField, &ComponentRecords::PartFields::brandName);
    choice(*TypePopupMenu, m_type, &ComponentRecords::PartFields::type);
    text(ModelField, &ComponentRecords::PartFields::model);
    text(DateInstalledField, &ComponentRecords::PartFields::installDate);
    // Read through the combo's line edit, so a manufacturer that was typed and is not in the list
    // is returned too.
    text(ManufacturerCombo->lineEdit(), &ComponentRecords::PartFields::manufacturer);
    text(SerialField, &ComponentRecords::PartFields::serial);
    // The displayed text and the stored amount travel together, so the receiver need not recover
    // an untouched cost from its formatted text.
    const FieldValue cost = m_shownCost.Value(CostField);
    f.cost = cost.text;
    f.untouchedCost = cost.stored;
    f.description = StyledText::plainText(*DescriptionArea);
    f.notes = StyledText::plainText(*NotesArea);
    f.pmInfo = StyledText::plainText(*MaintenanceInfo);
    f.pmRequired = RequiresPMBox->isChecked();
    // Compares states rather than remembering clicks: a box loaded ticked, then unticked and
    // ticked again, counts as unchanged and sends back the stored flag. Without a stored flag,
    // pmRequired alone speaks for the box.
    if (m_storedPmReq && f.pmRequired == m_shownPmRequired)
        f.storedPmReq = m_storedPmReq;
    f.pmOdometer = OdometerScheduleField->text();
    f.pmMonths = MonthsScheduleField->text();
    f.nextOdometer = OdometerNextDueField->text();
    // Gives the stored number of an untouched reading and nullopt for a changed one. The field's
    // text is passed on in either case.
    const auto reading = [&](const QLineEdit* field) -> std::optional<qint64> {
        if (const std::optional<QVariant> stored = m_shownReadings.Untouched(field))
            return stored->toLongLong();
        return std::nullopt;
    };
    f.untouchedPmOdometer = reading(OdometerScheduleField);
    f.untouchedNextOdometer = reading(OdometerNextDueField);
    f.untouchedPmMonths = reading(MonthsScheduleField);
    text(DateNextDueField, &ComponentRecords::PartFields::nextDate);
    f.originalEquip = OriginalEquipmentCheckBox->isChecked();
    f.replaced = ReplacedCheckBox->isChecked();
    // Asks just whether a baseline still holds. Show records an empty QVariant for the two boxes,
    // and an optional containing one still has a value, so has_value must be tested and not the
    // content.
    f.keptOriginalEquip = m_shownTexts.Untouched(OriginalEquipmentCheckBox).has_value();
    f.keptReplaced = m_shownTexts.Untouched(ReplacedCheckBox).has_value();
    text(DateReplacedField, &ComponentRecords::PartFields::dateReplaced);
    choice(*DispositionPopup, m_disposition, &ComponentRecords::PartFields::disposition);
    return f;
}

// Loads a component and replaces the baselines of the previous one. Setting the widgets emits
// edited and nameEdited where their contents change, so the caller must hold its updating guard
// during the call.
void DescriptionContainerControl::Show(const ComponentRecords::PartFields& f)
{
    NameField->setText(f.name);
    // Drops the previous component's texts first, so that no field can be compared with a value
    // belonging to another record.
    m_shownTexts.Forget();
    // The first value is what the field displays and the second what a save returns if it is left
    // alone; for plain texts they are the same.
    m_shownTexts.Show(BrandNameField, f.brandName, f.brandName);
    showChoice(*TypePopupMenu, m_type, f.type, 0);
    m_shownTexts.Show(ModelField, f.model, f.model);
    m_shownTexts.Show(DateInstalledField, f.installDate, f.installDate);
    m_shownTexts.ShowStoredChoice(ManufacturerCombo, f.manufacturer, f.manufacturer);
    m_shownTexts.Show(SerialField, f.serial, f.serial);
    // Without a stored cost the field gets its text and no baseline. Forgetting first matters in
    // that case, since otherwise the last component's cost would still be on record.
    m_shownCost.Forget();
    if (f.storedCost)
        m_shownCost.Show(CostField, f.cost, *f.storedCost);
    else
        CostField->setText(f.cost);
    // The description and the PM information are displayed trimmed, with the untrimmed text passed
    // along; the notes are displayed with their blanks.
    StyledText::fillPlain(*DescriptionArea, f.description.trimmed(), f.description);
    StyledText::fillPlain(*NotesArea, f.notes);
    StyledText::fillPlain(*MaintenanceInfo, f.pmInfo.trimmed(), f.pmInfo);
    RequiresPMBox->setChecked(f.pmRequired);
    // Kept next to the stored flag because Fields needs both: this one to tell whether the box
    // changed, the other to return if it did not.
    m_shownPmRequired = f.pmRequired;
    m_storedPmReq = f.storedPmReq;
    m_shownReadings.Forget();
    m_shownReadings.ShowIfStored(OdometerScheduleField, f.pmOdometer, f.storedPmOdometer);
    m_shownReadings.ShowIfStored(MonthsScheduleField, f.pmMonths, f.storedPmMonths);
    m_shownReadings.ShowIfStored(OdometerNextDueField, f.nextOdometer, f.storedNextOdometer);
    m_shownTexts.Show(DateNextDueField, f.nextDate, f.nextDate);
    // A box left alone keeps its column as stored at a save.
    m_shownTexts.Show(OriginalEquipmentCheckBox, f.originalEquip, QVariant());
    m_shownTexts.Show(ReplacedCheckBox, f.replaced, QVariant());
    m_shownTexts.Show(DateReplacedField, f.dateReplaced, f.dateReplaced);
    showChoice(*DispositionPopup, m_disposition, f.disposition, 0);
    // Called explicitly after the box is set, because setChecked emits nothing when the state
    // stays the same and no connection in this class updates the schedule's visibility.
    SetShowPM();
}

// Replaces the two next-due values and their baselines without touching the rest of the form. Each
// field is decided separately, so an edited date can stay while the odometer moves on.
void DescriptionContainerControl::ShowNextDue(const QString& date, qint64 odometer, bool keepChanged)
{
    if (!keepChanged || m_shownTexts.IsUntouched(DateNextDueField))
        m_shownTexts.Show(DateNextDueField, date, date);
    // An odometer of 45000 is displayed as 45,000 while the number 45000 is recorded, so an
    // untouched field gives back the number and not the formatted text.
    if (!keepChanged || m_shownReadings.IsUntouched(OdometerNextDueField))
        m_shownReadings.Show(OdometerNextDueField,
                             platform::FormatNumber(double(odometer), QStringLiteral("##,###,###")), odometer);
}

void DescriptionContainerControl::Clear()
{
    // The replacement details stay as shown: a new component starts from them.
    ComponentRecords::PartFields empty;
    empty.originalEquip = OriginalEquipmentCheckBox->isChecked();
    empty.replaced = ReplacedCheckBox->isChecked();
    empty.dateReplaced = DateReplacedField->text();
    // Has to be read before m_disposition is reset below, because chosen falls back on the stored
    // value when no other row was picked.
    empty.disposition = chosen(*DispositionPopup, m_disposition);
    Show(empty);
    // A new component's texts are stored trimmed.
    m_shownTexts.Forget();
    // A new component takes the choices on show.
    m_type = {};
    // With row back at -1, whichever row is selected counts as chosen. Had row 0 stayed the loaded
    // row, Fields would return the stored value instead of that row's text. If no row is selected,
    // the result is now an empty text.
    m_disposition = {};
    // The service costs are not part of PartFields, so Show does not reach them and they are
    // emptied separately.
    CostContainer->ClearAll();
}

// Selects the row for a stored value and remembers both. A type list without rows has no row 0, so
// an empty value then selects none.
void DescriptionContainerControl::showChoice(platform::PopupMenu& popup, ShownChoice& shown, const QString& stored,
                                             int emptyRow)
{
    // An empty value shows its row; one in no row shows none.
    const QString text = stored.trimmed();
    // The comparison ignores case and outer blanks: " recycle(trash) " finds row 1 of the
    // dispositions.
    shown.row = text.isEmpty() ? (emptyRow < popup.ListCount() ? emptyRow : -1)
                               : popup.findText(text, Qt::MatchFixedString);
    // Kept untrimmed and in its own spelling, so a save without a new choice returns it exactly.
    // The record is complete before the selection changes, so a handler of the change signal
    // already compares with the new row.
    shown.stored = stored;
    popup.SetListIndex(shown.row);
}

// For a stored "other" shown in row 6, picking row 2 returns "Rebuilt(spare)"; going back to row 6
// returns "other" as stored, not the row's "Other". A value that matched no row also survives
// until a row is picked.
QString DescriptionContainerControl::chosen(const platform::PopupMenu& popup, const ShownChoice& shown)
{
    const int row = popup.ListIndex();
    return row >= 0 && row != shown.row ? popup.Text() : shown.stored;
}

// Follows the box as it stands now and changes no values: hidden schedule fields keep their texts,
// and Fields still reads them.
void DescriptionContainerControl::SetShowPM()
{
    for (QWidget* w : m_scheduleControls)
        w->setVisible(RequiresPMBox->isChecked());
}

// m_type holds a row number of the old list and is not adjusted here, so a component has to be
// shown again after the types are refilled.
void DescriptionContainerControl::SetTypes(const QStringList& types)
{
    TypePopupMenu->DeleteAllRows();
    for (const QString& t : types)
        TypePopupMenu->AddRow(t);
}

void DescriptionContainerControl::SetManufacturers(const QStringList& vendors)
{
    // The refill keeps the text, and a name the user typed stays his own:
    // Return still takes the row it names.
    ManufacturerCombo->DeleteAllRows();
    // The blank row lets the user choose no manufacturer and moves the names down by one: the
    // first vendor stands in row 1.
    ManufacturerCombo->AddRows(QStringList{QString()} + vendors);
}

