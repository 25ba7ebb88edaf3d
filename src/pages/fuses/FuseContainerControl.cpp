/*
 * Shows the fuses of the chosen vehicle in a list, removes them, and opens a separate window to
 * add or edit one. RefreshAll refills the list through FuseRecords and leaves each fuse's id in
 * its row's tag; deleting, editing and updating find their record by that tag. The page also
 * builds an editor kept out of view, whose controls follow the selected row. LastSelectedRow
 * remembers the last real selection across refills, and having no row selected is what makes the
 * editor insert instead of update.
 */
#include "pages/fuses/FuseContainerControl.h"

#include "data/GlobalModule.h"
#include "pages/PageHost.h"
#include "pages/VehicleFilter.h"
#include "pages/fuses/AmpsSwatch.h"
#include "pages/fuses/FuseEditWindow.h"
#include "pages/fuses/FuseRecords.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/RowReader.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/UpDownArrows.h"
#include "shared/EmbeddedPictures.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

const QSize kDesignSize(1100, 620);

// The editor's controls lie outside the view: the keyboard never reaches them.
template <class W>
W* hiddenControl(W* w, const char* name, const QString& accessible)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(accessible);
    w->setFocusPolicy(Qt::NoFocus);
    return w;
}

// The add and remove glyphs, at their own size.
void glyphOn(QToolButton* button, const EmbeddedPictures::Picture& glyph)
{
    // Without a picture the button keeps the text its caller set beforehand, so it is never blank.
    if (!glyph)
        return;
    button->setIcon(QIcon(QPixmap::fromImage(*glyph)));
    button->setIconSize(glyph->size());
}

} // namespace

FuseContainerControl::FuseContainerControl(QWidget* parent) : PageContainer(QStringLiteral("Fuses"), parent)
{
    setObjectName(QStringLiteral("FuseContainer"));
    resize(kDesignSize);
    CreateControls();
}

FuseContainerControl::~FuseContainerControl() = default;

// Builds the controls in dependency order: the anchors first, since every placement goes through
// them, then the header, whose vehicle popup the tab order at the end needs. Positions are given
// for the design size of 1100 by 620. The controls inside the group box use a second set of
// anchors, with positions relative to that box.
void FuseContainerControl::CreateControls()
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    m_anchors = new platform::Anchors(this, kDesignSize);

    const VehicleFilter::Header header =
        MakeVehicleFilter(*m_anchors, QStringLiteral("Fuses"), QStringLiteral("Label4"), QColor(0xAA, 0x79, 0x42),
                          [this] { VehiclePopup_Change(); }, [this] { RefreshAll(); });
    HeaderRectangle = header.rectangle;
    Label4 = header.title;
    VehicleFilterLabel = header.filterLabel;

    FusesListBox = new platform::ListBox(this);
    FusesListBox->setObjectName(QStringLiteral("FusesListBox"));
    FusesListBox->setAccessibleName(QStringLiteral("Fuses"));
    FusesListBox->SetColumnCount(6);
    FusesListBox->SetHasHeading(true);
    const char* const headings[] = {"Vehicle", "Type", "Size", "Amps", "Installed", "Spare"};
    for (int c = 0; c < 6; ++c)
        FusesListBox->SetHeading(c, QString::fromLatin1(headings[c]));
    FusesListBox->SetColumnWidths(QStringLiteral("2*,*,1.5*,*,*,*"));
    // -1 stands for no sorted column: the rows keep the order in which they are read.
    FusesListBox->SetSortedColumn(-1);
    FusesListBox->SetRequiresSelection(true);
    FusesListBox->SetVerticalGridLines(true);
    FusesListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FusesListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FusesListBox->header()->setSectionsMovable(false);
    FusesListBox->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_anchors->Place(FusesListBox, 0, 60, 1100, 504, LockLeft | LockTop | LockRight | LockBottom);
    connect(FusesListBox, &platform::ListBox::change, this, &FuseContainerControl::FusesListBox_Change);
    connect(FusesListBox, &platform::ListBox::doubleClick, this, &FuseContainerControl::FusesListBox_DoubleClick);

    // "+" and "-" side by side, each a push button that stays up.
    AddDeleteSegmented = new QWidget(this);
    AddDeleteSegmented->setObjectName(QStringLiteral("AddDeleteSegmented"));
    auto* segments = new QHBoxLayout(AddDeleteSegmented);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(1);
    AddSegment = new QToolButton(AddDeleteSegmented);
    AddSegment->setObjectName(QStringLiteral("AddSegment"));
    AddSegment->setText(QStringLiteral("+"));
    AddSegment->setAccessibleName(QStringLiteral("Add a fuse"));
    DeleteSegment = new QToolButton(AddDeleteSegmented);
    DeleteSegment->setObjectName(QStringLiteral("DeleteSegment"));
    DeleteSegment->setText(QStringLiteral("-"));
    DeleteSegment->setAccessibleName(QStringLiteral("Remove the selected fuse"));
    for (QToolButton* b : {AddSegment, DeleteSegment}) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->setFixedSize(23, 24);
        segments->addWidget(b);
    }
    // The width of 47 is two buttons of 23 and the spacing of 1 between them; a change to one of
    // these needs the others adjusted.
    m_anchors->Place(AddDeleteSegmented, 20, 576, 47, 24, LockLeft | LockBottom);
    connect(AddSegment, &QToolButton::clicked, this, [this] { AddDeleteSegmented_Action(0); });
    connect(DeleteSegment, &QToolButton::clicked, this, [this] { AddDeleteSegmented_Action(1); });

    // The in-page editor, below the page's bottom edge at every size.
    FusesGroupBox = hiddenControl(new QGroupBox(this), "FusesGroupBox", QStringLiteral("Fuse editor"));
    m_anchors->Place(FusesGroupBox, 20, 639, 1060, 60, LockLeft | LockRight | LockBottom);
    auto* inGroup = new platform::Anchors(FusesGroupBox, QSize(1060, 60));
    const char* const captions[] = {"Type", "Size", "Amps", "Installed", "Spare"};
    const int captionLeft[] = {40, 174, 349, 457, 517};
    const int captionWidth[] = {119, 119, 72, 72, 72};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), FusesGroupBox);
        label->setObjectName(QStringLiteral("Label1"));
        // The five captions share one object name, so this property is what tells them apart.
        label->setProperty("index", i);
        // The caption positions are counted from the page's edge, and the box begins at 20, hence
        // the subtraction: "Type" at 40 lands on 20, right above its menu, and "Size" at 174 lands
        // on 154.
        inGroup->Place(label, captionLeft[i] - 20, 12, captionWidth[i], 12);
    }
    TypePopupMenu = hiddenControl(new platform::PopupMenu(FusesGroupBox), "TypePopupMenu", QStringLiteral("Type"));
    for (const QString& t : FuseRecords::FuseTypes())
        TypePopupMenu->AddRow(t);
    TypePopupMenu->SetListIndex(0);
    inGroup->Place(TypePopupMenu, 20, 26, 122, 20);
    SizePopupMenu = hiddenControl(new platform::PopupMenu(FusesGroupBox), "SizePopupMenu", QStringLiteral("Size"));
    for (const QString& t : FuseRecords::FuseSizes())
        SizePopupMenu->AddRow(t);
    SizePopupMenu->SetListIndex(0);
    inGroup->Place(SizePopupMenu, 154, 26, 163, 20);
    AmpsCanvas = hiddenControl(new AmpsSwatch(FusesGroupBox), "AmpsCanvas", QStringLiteral("Amperage colour"));
    inGroup->Place(AmpsCanvas, 329, 26, 20, 20);
    AmpsPopupMenu = hiddenControl(new platform::PopupMenu(FusesGroupBox), "AmpsPopupMenu", QStringLiteral("Amps"));
    for (const QString& t : FuseRecords::FuseAmps())
        AmpsPopupMenu->AddRow(t);
    inGroup->Place(AmpsPopupMenu, 353, 26, 72, 20);
    // Connected before the first amperage is chosen below, so a change signalled by that choice
    // already reaches the colour dot.
    connect(AmpsPopupMenu, &platform::PopupMenu::change, this, &FuseContainerControl::AmpsPopupMenu_Change);
    AmpsPopupMenu->SetListIndex(0);
    InstalledLabel = hiddenControl(new QLabel(QStringLiteral("0"), FusesGroupBox), "InstalledLabel", QStringLiteral("Installed"));
    InstalledLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    inGroup->Place(InstalledLabel, 444, 26, 28, 20);
    InstalledArrows = hiddenControl(new platform::UpDownArrows(FusesGroupBox), "InstalledArrows", QStringLiteral("Installed count"));
    inGroup->Place(InstalledArrows, 472, 26, 13, 23);
    SpareLabel = hiddenControl(new QLabel(QStringLiteral("0"), FusesGroupBox), "SpareLabel", QStringLiteral("Spare"));
    SpareLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    inGroup->Place(SpareLabel, 497, 26, 28, 20);
    SpareArrows = hiddenControl(new platform::UpDownArrows(FusesGroupBox), "SpareArrows", QStringLiteral("Spare count"));
    inGroup->Place(SpareArrows, 525, 26, 13, 23);
    // The arrows hold no count themselves. They only step the label beside them, whose text is the
    // value that is saved later.
    connect(InstalledArrows, &platform::UpDownArrows::up, this, [this] { stepCount(InstalledLabel, 1); });
    connect(InstalledArrows, &platform::UpDownArrows::down, this, [this] { stepCount(InstalledLabel, -1); });
    connect(SpareArrows, &platform::UpDownArrows::up, this, [this] { stepCount(SpareLabel, 1); });
    connect(SpareArrows, &platform::UpDownArrows::down, this, [this] { stepCount(SpareLabel, -1); });
    HowToUpdateLabel = hiddenControl(new QLabel(QStringLiteral("To update, select a vehicle in the menu at the top"),
                                                FusesGroupBox),
                                     "HowToUpdateLabel", QStringLiteral("Editor status"));
    HowToUpdateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    HowToUpdateLabel->hide();
    inGroup->Place(HowToUpdateLabel, 799, 40, 240, 20);
    CancelButton = hiddenControl(new QPushButton(QStringLiteral("Cancel"), FusesGroupBox), "CancelButton",
                                 QStringLiteral("Cancel"));
    CancelButton->setAutoDefault(false);
    CancelButton->hide();
    inGroup->Place(CancelButton, 868, 20, 80, 20);
    // Not the page's default button: Return on the page writes nothing.
    UpdateButton = hiddenControl(new QPushButton(QStringLiteral("Update"), FusesGroupBox), "UpdateButton",
                                 QStringLiteral("Update"));
    UpdateButton->setAutoDefault(false);
    inGroup->Place(UpdateButton, 960, 20, 80, 20, platform::LockRight | platform::LockBottom);
    connect(UpdateButton, &QPushButton::clicked, this, &FuseContainerControl::UpdateButton_Action);
    connect(CancelButton, &QPushButton::clicked, this, &FuseContainerControl::CancelButton_Action);

    // The two picture buttons, left of the page's left edge.
    RemoveCanvas = hiddenControl(new QToolButton(this), "RemoveCanvas", QStringLiteral("Remove"));
    RemoveCanvas->setText(QStringLiteral("\u2212"));
    glyphOn(RemoveCanvas, EmbeddedPictures::RemoveItemImage());
    m_anchors->Place(RemoveCanvas, -21, 629, 25, 25, LockLeft | LockBottom);
    AddCanvas = hiddenControl(new QToolButton(this), "AddCanvas", QStringLiteral("Add"));
    AddCanvas->setText(QStringLiteral("+"));
    glyphOn(AddCanvas, EmbeddedPictures::AddItemImage());
    m_anchors->Place(AddCanvas, -45, 629, 25, 25, LockLeft | LockBottom);
    connect(RemoveCanvas, &QToolButton::clicked, this, &FuseContainerControl::RemoveCanvas_MouseUp);
    connect(AddCanvas, &QToolButton::clicked, this, &FuseContainerControl::AddCanvas_MouseUp);
    HowToUpdateLabel1 = new QLabel(QStringLiteral("Select a vehicle to add a new record"), this);
    HowToUpdateLabel1->setObjectName(QStringLiteral("HowToUpdateLabel1"));
    HowToUpdateLabel1->hide();
    m_anchors->Place(HowToUpdateLabel1, 16, 632, 294, 20, LockLeft | LockBottom);

    // Out of view, and kept from the keyboard and screen readers too.
    for (QWidget* w : std::initializer_list<QWidget*>{FusesGroupBox, RemoveCanvas, AddCanvas})
        w->setVisible(false);

    setTabOrder(VehiclePopup(), FusesListBox);
    setTabOrder(FusesListBox, AddSegment);
    setTabOrder(AddSegment, DeleteSegment);
}

// ---- the page frame

void FuseContainerControl::Event_Open()
{
    // The popups are filled first, because the test below asks for the vehicle chosen in them.
    RefreshFilterPopups();
    // The list is read when the page is first shown; a stored vehicle that
    // is gone chooses no row, and the list waits for the user's choice.
    if (VehiclePopup()->ListIndex() >= 0)
        RefreshWhenFree();
}

// The page enables no menu item, and RecordMenuCommand below answers false to every command.
// Adding and removing go through the two buttons under the list.
void FuseContainerControl::Event_EnableMenuItems(const std::function<void(const QString&)>& enable)
{
    Q_UNUSED(enable);
}

bool FuseContainerControl::RecordMenuCommand(RecordCommand command)
{
    Q_UNUSED(command);
    return false;
}

void FuseContainerControl::VehiclePopup_Change()
{
    FollowVehicleChoice();
}

// -1 stands for no vehicle, and is also the answer while the page has no host. AddCanvas_MouseUp
// tests for the same value.
qint64 FuseContainerControl::vehicleId() const
{
    return Host() ? Host()->SelectedVehicleID() : -1;
}

// Refills the list from the stored fuses of the chosen vehicle. Row numbers from before the call
// may mean other fuses afterwards, so a caller that needs a record's id must take it from the row
// tag first. With the database closed, the list is left as it is.
void FuseContainerControl::RefreshAll()
{
    if (!GlobalModule::MainDBOpen)
        return;
    const UpdatingUIGuard updating(Host());
    bool read = false;
    {
        // The inner block ends the refill before the sort mark and the selection are touched. The
        // appender, declared last, is finished before the text pools and the refill are.
        const platform::ListBox::Refill refill(*FusesListBox);
        FusesListBox->DeleteAllRows();
        // Vehicles, types, sizes, amps and ticks repeat down the list: each
        // column keeps each of its texts once.
        platform::TextPool texts[6];
        platform::ListBox::Appender add(*FusesListBox);
        read = FuseRecords::ReadList(
            vehicleId(),
            [&](const FuseRecords::FuseRow& row) {
                add.Add();
                // Each cell is stored as a number into its column's pool: a hundred rows reading
                // "10" share one text.
                for (int c = 0; c < 6; ++c)
                    add.SetSharedText(c, texts[c].index(row.cells[c]));
                // The tag ties a row to its record. It travels with the row, whereas the row
                // number changes with sorting and removing.
                add.SetRowTag(row.id);
            },
            &m_listNamed);
        // The pools are handed over only after reading, when they hold every text the rows refer
        // to.
        for (int c = 0; c < 6; ++c)
            add.SetSharedTexts(c, texts[c].texts());
    }
    // The refilled list stands in stored order: no heading is marked.
    FusesListBox->SetSortedColumn(-1);
    // After the failed read was told the editor stays as it was.
    if (read)
        afterListChange();
}

// Brings the selection and the editor in line with the new number of rows. If the remembered row
// no longer exists, the first is selected: with 4 rows left and LastSelectedRow at 4, 3 < 4 holds
// and row 0 is chosen; with LastSelectedRow at 1 nothing is selected here. An empty list disables
// the editor.
void FuseContainerControl::afterListChange()
{
    const UpdatingUIGuard updating(Host());
    const int count = FusesListBox->ListCount();
    if (count > 0 && count - 1 < LastSelectedRow)
        FusesListBox->SetListIndex(0);
    if (count == 0) {
        CancelButton->show();
        UpdateButton->setText(QStringLiteral("Save"));
        FusesGroupBox->setEnabled(false);
    }
}

// ---- adding and removing

void FuseContainerControl::AddDeleteSegmented_Action(int segment)
{
    // The fuse window offers the vehicles itself; without one its Save says so.
    if (segment == 0) {
        // -1 in place of a fuse id asks the window for a new fuse.
        openEditWindow(-1);
        return;
    }
    deleteSelected();
}

void FuseContainerControl::RemoveCanvas_MouseUp()
{
    deleteSelected();
}

// Deletes the stored record first and touches the list only once that has succeeded, so a row does
// not vanish while its fuse is still there. With no row selected it just reads the list again.
void FuseContainerControl::deleteSelected()
{
    const int row = FusesListBox->ListIndex();
    if (row < 0) {
        RefreshAll();
        return;
    }
    // A refused delete is listed again as stored.
    if (!FuseRecords::FuseDelete(FusesListBox->RowTag(row).toLongLong())) {
        RefreshAll();
        return;
    }
    // The refill would show the same rows less this one, none selected;
    // after a heading's sort it lists them in stored order again, and
    // after a fill that could not read the names it reads them again.
    if (FusesListBox->SortedColumn() >= 0 || !m_listNamed) {
        RefreshAll();
        return;
    }
    const UpdatingUIGuard updating(Host());
    // The selection is cleared before the row goes, so the removal does not happen under a
    // selected row. FusesListBox_Change ignores -1, so LastSelectedRow keeps its value for
    // afterListChange to compare with the new count.
    FusesListBox->SetListIndex(-1);
    FusesListBox->RemoveRow(row);
    afterListChange();
}

// Puts the editor into its adding state. There is no flag for it: clearing the selection is what
// later sends UpdateButton_Action down the insert path. The list is disabled meanwhile, because
// selecting a row would turn the insert into an update of that row. LastSelectedRow is left alone,
// so Cancel can return to it.
void FuseContainerControl::AddCanvas_MouseUp()
{
    if (vehicleId() == -1)
        return;
    HowToUpdateLabel->setText(QStringLiteral("Adding a new record"));
    HowToUpdateLabel->show();
    CancelButton->show();
    UpdateButton->setText(QStringLiteral("Save"));
    UpdateButton->setEnabled(true);
    FusesListBox->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{TypePopupMenu, SizePopupMenu, AmpsPopupMenu, InstalledArrows,
                                                      SpareArrows})
        w->setEnabled(true);
    FusesListBox->SetListIndex(-1);
    FusesGroupBox->setEnabled(true);
}

// ---- the fuse window

void FuseContainerControl::openEditWindow(qint64 fuseId)
{
    // Modal to the main window without waiting for it: while it is open the
    // pages behind it can neither delete its fuse nor the vehicle it names.
    auto* window = new FuseEditWindow(this->window());
    window->setWindowModality(Qt::WindowModal);
    // The id has to be set before RefreshAll is called on the window. A new fuse has no record to
    // load, so that call is skipped for -1.
    window->FuseID = fuseId;
    // show() returns at once, so the result comes back through this callback. It carries an id
    // only when a fuse was added.
    window->onSaved = [this](std::optional<qint64> added) { fuseSaved(added.has_value()); };
    if (fuseId != -1)
        window->RefreshAll();
    window->show();
    emit editWindowOpened(window);
}

void FuseContainerControl::FusesListBox_DoubleClick()
{
    const int row = FusesListBox->ListIndex();
    if (row < 0)
        return;
    openEditWindow(FusesListBox->RowTag(row).toLongLong());
}

// Runs for added and edited fuses alike. The refill is needed either way, as the edit window
// writes the record and not the list row.
void FuseContainerControl::fuseSaved(bool added)
{
    if (added && FusesListBox->ListCount() > 0)
        FusesListBox->SetListIndex(FusesListBox->ListCount() - 1);
    RefreshAll();
}

// ---- the in-page editor

void FuseContainerControl::FusesListBox_Change()
{
    // Losing the selection changes nothing here: the editor keeps its values and LastSelectedRow
    // the last real row, which the refills and Cancel rely on.
    const int row = FusesListBox->ListIndex();
    if (row < 0)
        return;
    LastSelectedRow = row;
    FusesGroupBox->setEnabled(true);
    // A cell no choice reads exactly leaves that choice as it was.
    auto choose = [](platform::PopupMenu* menu, const QString& text) {
        for (int i = 0; i < menu->ListCount(); ++i)
            if (menu->RowText(i) == text) {
                menu->SetListIndex(i);
                return;
            }
    };
    // Columns 1 to 5 are type, size, amperage, installed and spare, as in the headings. Column 0,
    // the vehicle, has no control in the editor.
    choose(TypePopupMenu, FusesListBox->Cell(row, 1));
    choose(SizePopupMenu, FusesListBox->Cell(row, 2));
    choose(AmpsPopupMenu, FusesListBox->Cell(row, 3));
    InstalledLabel->setText(FusesListBox->Cell(row, 4));
    SpareLabel->setText(FusesListBox->Cell(row, 5));
}

void FuseContainerControl::AmpsPopupMenu_Change()
{
    AmpsCanvas->SetAmps(AmpsPopupMenu->Text());
}

// The label's text is the count itself, so it is read, stepped and written back; how a step turns
// out is decided by SteppedCount.
void FuseContainerControl::stepCount(QLabel* label, int by)
{
    label->setText(FuseRecords::SteppedCount(label->text(), by));
}

// Saves the editor's values as a new fuse when no row is selected, otherwise over the selected
// row's record. A failed write returns before anything on the page changes, so the values entered
// stay and can be saved again.
void FuseContainerControl::UpdateButton_Action()
{
    FuseRecords::FuseValues v;
    v.type = TypePopupMenu->Text();
    v.size = SizePopupMenu->Text();
    v.amps = AmpsPopupMenu->Text().toDouble();
    v.installed = FuseRecords::ReadCount(InstalledLabel->text());
    v.spare = FuseRecords::ReadCount(SpareLabel->text());
    const int row = FusesListBox->ListIndex();
    if (row < 0) {
        const std::optional<qint64> id = FuseRecords::FuseInsert(vehicleId(), v);
        if (!id)
            return;
        // The refill comes first, so that the last row chosen next is counted in the new list.
        // Only then are the adding state's texts taken back and the list enabled again.
        RefreshAll();
        if (FusesListBox->ListCount() > 0)
            FusesListBox->SetListIndex(FusesListBox->ListCount() - 1);
        HowToUpdateLabel->clear();
        UpdateButton->setText(QStringLiteral("Update"));
        CancelButton->hide();
        FusesListBox->setEnabled(true);
        FusesGroupBox->setEnabled(true);
        return;
    }
    if (!FuseRecords::FuseUpdate(FusesListBox->RowTag(row).toLongLong(), v))
        return;
    RefreshAll();
    // The refill has replaced the rows, so the selection is set again by number, provided that row
    // still exists. Selecting it also loads the stored values back into the editor.
    if (LastSelectedRow >= 0 && LastSelectedRow < FusesListBox->ListCount())
        FusesListBox->SetListIndex(int(LastSelectedRow));
}

// Leaves the adding state without writing. Selecting the remembered row again lets
// FusesListBox_Change put its values back over whatever was entered. With an empty list there is
// no row to return to, and the editor ends up disabled.
void FuseContainerControl::CancelButton_Action()
{
    HowToUpdateLabel->clear();
    CancelButton->hide();
    UpdateButton->setText(QStringLiteral("Update"));
    if (LastSelectedRow >= 0 && LastSelectedRow < FusesListBox->ListCount())
        FusesListBox->SetListIndex(int(LastSelectedRow));
    FusesListBox->setEnabled(true);
    FusesGroupBox->setEnabled(FusesListBox->ListCount() > 0);
}

// ---- export

void FuseContainerControl::HandleExport()
{
    FuseRecords::HandleExport();
}
