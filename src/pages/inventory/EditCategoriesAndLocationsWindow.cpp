/*
 * Builds a window with two tabs, one for categories and one for locations, each with a list on the
 * left and its entry fields on the right. Each tab is run by a RecordEditor, which gets the list,
 * the buttons and a form that moves values between list and fields. The controls must exist before
 * the forms and editors, which are handed pointers to them. The window also offers helpers for the
 * level fields, for the question before a used value is deleted and for refreshing the inventory
 * page's filters.
 */
#include "pages/inventory/EditCategoriesAndLocationsWindow.h"

#include "pages/PageHost.h"
#include "pages/RecordEditor.h"
#include "pages/inventory/CategoryForm.h"
#include "pages/inventory/InventoryContainerControl.h"
#include "pages/inventory/LocationForm.h"
#include "pages/inventory/LocationPath.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "shared/ControlHelpers.h"
#include "shared/RowStripes.h"
#include "shared/WindowFonts.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

#include <algorithm>

namespace {

// The size the control positions are laid out for. The window opens at this size and the anchors
// receive it as their reference, so the coordinates below hold only together with it.
const QSize kWindowSize(884, 588);

} // namespace

EditCategoriesAndLocationsWindow::EditCategoriesAndLocationsWindow(InventoryContainerControl* page)
    : PageContainer(QStringLiteral("Edit Inventory Categories and Locations"), page), m_page(page)
{
    setObjectName(QStringLiteral("EditCategoriesAndLocationsWindow"));
    setWindowFlag(Qt::Window, true);
    // Closing deletes the window, so it has to be created with new, and a plain pointer to it is
    // stale after the close.
    setAttribute(Qt::WA_DeleteOnClose, true);
    // Qt replaces [*] with its mark for unsaved changes while the window is set as modified, and
    // shows nothing there otherwise.
    setWindowTitle(QStringLiteral("Edit Inventory Categories and Locations[*]"));
    setMinimumSize(64, 64);
    resize(kWindowSize);
    CreateControls();

    m_categoryForm = std::make_unique<CategoryForm>(*this);
    // The editor gets a bare pointer to the form, so the form is made first and owned by the
    // window. widget(0) here and widget(1) below rely on the order in which CreateControls adds
    // the tabs.
    m_categoryEditor = new RecordEditor(this, m_categoryForm.get(), CategoryListbox, SaveCategoryButton, BtnCatDel,
                                        QStringLiteral("Category"), TabPanel1->widget(0));
    m_categoryEditor->WatchField(CategoryField);
    m_categoryEditor->SetRowChangeExplanation(
        QStringLiteral("If you don't save Inventory Category, your changes will be lost."));
    m_locationForm = std::make_unique<LocationForm>(*this);
    m_locationEditor = new RecordEditor(this, m_locationForm.get(), LocationListbox, btnLocSave, BtnLocDel,
                                        QStringLiteral("Inventory Location"), TabPanel1->widget(1));
    // Any key in a level field marks the location edited.
    for (QLineEdit* field : std::as_const(tfLocEntry)) {
        m_locationEditor->WatchField(field);
        m_locationEditor->WatchKeys(field);
    }
    m_locationEditor->SetRowChangeExplanation(
        QStringLiteral("If you don't save Inventory Location, your changes will be lost."));
    // "New(Don't clear)" is offered while a location is merely on show; a new
    // entry hides it, and an edit leaves it shown or hidden as it was.
    connect(m_locationEditor, &RecordEditor::StateChanged, this, [this] {
        // The caption of btnLocSave serves as the state: while it reads kNew, no entry or edit is
        // under way.
        const bool browsing = btnLocSave->text() == RecordEditor::kNew;
        btnLocSave1->setEnabled(browsing);
        if (browsing)
            btnLocSave1->setVisible(true);
        else if (m_locationEditor->NewFlag())
            btnLocSave1->setVisible(false);
    });
    connect(btnLocSave1, &QPushButton::clicked, this, &EditCategoriesAndLocationsWindow::btnLocSave1_Action);
    auto* close = new QShortcut(QKeySequence::Close, this);
    // With this context the key works whichever control of the window has the focus.
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

// Defined here, where CategoryForm and LocationForm are complete types, as deleting them through
// their unique_ptr requires.
EditCategoriesAndLocationsWindow::~EditCategoriesAndLocationsWindow() = default;

platform::ListBox* EditCategoriesAndLocationsWindow::list(QWidget* tab, platform::Anchors& anchors, const char* name,
                                                          const QString& label)
{
    auto* box = new platform::ListBox(tab);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(label);
    box->SetColumnCount(1);
    box->SetHasHeading(false);
    box->SetSortedColumn(0);
    box->SetRequiresSelection(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    GlobalModule::StripeEvenRows(box);
    box->SetPaintsEmptyRows(true);
    // The list ends at 20 + 383 = 403, leaving 12 pixels before the labels at 415. It is locked on
    // all four sides and so takes up the room when the window grows, while the entry controls keep
    // their size and move with the lower right corner.
    const QRect f = QRect(20, 38, 383, 530);
    anchors.Place(box, f.left(), f.top(), f.width(), f.height(),
                  platform::LockLeft | platform::LockTop | platform::LockRight | platform::LockBottom);
    return box;
}

QLabel* EditCategoriesAndLocationsWindow::label(QWidget* tab, platform::Anchors& anchors, const QString& text,
                                                QRect f, unsigned locks, Face face)
{
    auto* l = new QLabel(text, tab);
    l->setObjectName(QStringLiteral("Label1"));
    // The height decides about wrapping: the headings, 20 high, stay on one line, and the notes,
    // 50 to 64 high, wrap.
    l->setWordWrap(f.height() > 30);
    QFont font = l->font();
    switch (face) {
    case Face::System:
        break;
    case Face::Small:
        font.setPixelSize(11);
        break;
    case Face::Semibold:
    case Face::SemiboldBold:
        font.setPixelSize(13);
        font.setWeight(face == Face::Semibold ? QFont::DemiBold : QFont::Bold);
        break;
    }
    // The font has to be set before the width is worked out, because sizeHint measures the text in
    // the label's current font.
    l->setFont(font);
    // A face wider than its box widens the box rather than cutting the word.
    const int width = l->wordWrap() ? f.width() : std::max(f.width(), l->sizeHint().width());
    anchors.Place(l, f.left(), f.top(), width, f.height(), locks);
    return l;
}

void EditCategoriesAndLocationsWindow::CreateControls()
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    // The lock of the entry controls. CategoryField, for example, ends at 490 + 374 = 864 and
    // keeps its 20 pixels to the right edge at 884.
    const unsigned br = LockRight | LockBottom;
    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    auto* anchors = new platform::Anchors(this, kWindowSize);
    anchors->Place(TabPanel1, 0, 0, kWindowSize.width(), kWindowSize.height(), LockLeft | LockTop | LockRight | LockBottom);

    // The tabs' controls are framed in the window: wherever the panel's frame
    // and tab bar put the tab pages, each stands at its place in the window.
    // "Categories"
    auto* cats = new QWidget;
    TabPanel1->addTab(cats, QStringLiteral("Categories"));
    auto* ca = new platform::Anchors(cats, this, kWindowSize);
    CategoryListbox = list(cats, *ca, "CategoryListbox", QStringLiteral("Categories"));
    CategoryField = platform::NoLengthLimit(new QLineEdit(cats));
    CategoryField->setObjectName(QStringLiteral("CategoryField"));
    // Nothing can be typed until CategoryForm enables the field, on loading a row or on New.
    CategoryField->setEnabled(false);
    CategoryField->setFrame(false);
    QRect f = QRect(490, 454, 374, 22);
    ca->Place(CategoryField, f.left(), f.top(), f.width(), f.height(), br);
    label(cats, *ca, QStringLiteral("Category"), QRect(415, 456, 63, 20), br, Face::SemiboldBold)->setBuddy(CategoryField);
    label(cats, *ca,
          QStringLiteral("Changes made to the 'Category' table will NOT be reflected in 'Item' records. If necessary you "
                         "will have to change 'Item' records individually to reflect changes to Category."),
          QRect(415, 486, 449, 50), br, Face::Small);
    BtnCatDel = new QPushButton(QStringLiteral("Delete"), cats);
    BtnCatDel->setObjectName(QStringLiteral("BtnCatDel"));
    f = QRect(692, 548, 80, 20);
    ca->Place(BtnCatDel, f.left(), f.top(), f.width(), f.height(), br);
    SaveCategoryButton = new QPushButton(QStringLiteral("New"), cats);
    SaveCategoryButton->setObjectName(QStringLiteral("SaveCategoryButton"));
    // Ends at 784 + 80 = 864, flush with CategoryField, and starts 12 pixels after the Delete
    // button, which ends at 772.
    f = QRect(784, 548, 80, 20);
    ca->Place(SaveCategoryButton, f.left(), f.top(), f.width(), f.height(), br);
    GlobalModule::setTabChain({CategoryField, SaveCategoryButton, BtnCatDel, CategoryListbox});

    // "Locations"
    auto* locs = new QWidget;
    TabPanel1->addTab(locs, QStringLiteral("Locations"));
    auto* la = new platform::Anchors(locs, this, kWindowSize);
    LocationListbox = list(locs, *la, "LocationListbox", QStringLiteral("Locations"));
    QLabel* examplesHeading =
        label(locs, *la, QStringLiteral("Examples"), QRect(415, 38, 100, 20), LockLeft | LockTop, Face::Semibold);
    // label() names each label "Label1"; this heading gets its own name so that it can be found
    // apart from the others.
    examplesHeading->setObjectName(QStringLiteral("Label2"));
    label(locs, *la,
          QStringLiteral("In this example I have some 'Light Bulbs' in a 'Storage box'. That Storage Box is on a "
                         "'Shelf' at 'Door 3, on the curb side of my RV's Basement.\n\nThe location is: "
                         "RV->Basement->Door 3 Curb Side->Shelf->Storage Box"),
          QRect(415, 66, 454, 64), LockLeft | LockTop, Face::System);
    label(locs, *la, QStringLiteral("Modify/Add Location"), QRect(415, 131, 246, 20), br, Face::Semibold);
    label(locs, *la, QStringLiteral("Location Entry"), QRect(453, 160, 100, 20), br, Face::SemiboldBold);
    label(locs, *la, QStringLiteral("Example"), QRect(615, 160, 170, 20), br, Face::Semibold);
    // One left and one top per level, each field standing a little lower and further right than
    // the one before. The tables hold ten entries and the tab chain below reads indexes 0 to 9, so
    // kLevelFields has to be exactly ten.
    const int lefts[] = {453, 471, 491, 511, 531, 551, 571, 591, 611, 631};
    const int tops[] = {182, 210, 237, 265, 292, 319, 346, 373, 400, 427};
    for (int i = 0; i < LocationPath::kLevelFields; ++i) {
        auto* field = platform::NoLengthLimit(new QLineEdit(locs));
        field->setObjectName(QStringLiteral("tfLocEntry%1").arg(i));
        // The fields share a single heading, so each carries its own name for assistive tools.
        // Object names count from 0 and levels from 1: tfLocEntry0 is "Location level 1".
        field->setAccessibleName(QStringLiteral("Location level %1").arg(i + 1));
        field->setEnabled(false);
        field->setFrame(false);
        f = QRect(lefts[i], tops[i], 150, 22);
        la->Place(field, f.left(), f.top(), f.width(), f.height(), br);
        // Appended in level order, so the index is the level; LevelTexts and the tab chain depend
        // on it.
        tfLocEntry << field;
    }
    // Each example stands to the right of its level's field and follows its indent: the first
    // field ends at 453 + 150 = 603 and "RV" starts at 634.
    const struct {
        const char* text;
        int left, top, width;
    } examples[] = {{"RV", 634, 181, 100}, {"Basement", 654, 209, 100}, {"Door 3 Curb Side", 674, 236, 128},
                    {"Shelf", 694, 264, 100}, {"Storage box", 713, 292, 100}};
    for (const auto& e : examples)
        label(locs, *la, QString::fromLatin1(e.text), QRect(e.left, e.top, e.width, 20), br, Face::Semibold);
    label(locs, *la,
          QStringLiteral("Changes made to the 'Location' table will NOT be reflected in 'Item' records. If necessary you "
                         "will have to change 'Item' records individually to reflect changes to Location."),
          QRect(415, 486, 449, 57), br, Face::Small);
    BtnLocDel = new QPushButton(QStringLiteral("Delete"), locs);
    BtnLocDel->setObjectName(QStringLiteral("BtnLocDel"));
    f = QRect(566, 554, 80, 20);
    la->Place(BtnLocDel, f.left(), f.top(), f.width(), f.height(), br);
    btnLocSave1 = new QPushButton(QStringLiteral("New(Don't clear)"), locs);
    btnLocSave1->setObjectName(QStringLiteral("btnLocSave1"));
    // Starts disabled; the StateChanged handler in the constructor enables it while a location is
    // being browsed.
    btnLocSave1->setEnabled(false);
    // Set before the width below is measured, so that sizeHint counts the smaller font. At the
    // usual 115 the button ends at 776, 13 pixels before btnLocSave; a longer caption eats into
    // that gap.
    GlobalModule::SetPixelSize(btnLocSave1, 12);
    f = QRect(661, 554, std::max(115, btnLocSave1->sizeHint().width()), 20);
    la->Place(btnLocSave1, f.left(), f.top(), f.width(), f.height(), br);
    btnLocSave = new QPushButton(QStringLiteral("New"), locs);
    btnLocSave->setObjectName(QStringLiteral("btnLocSave"));
    f = QRect(789, 553, 80, 20);
    la->Place(btnLocSave, f.left(), f.top(), f.width(), f.height(), br);
    // In a Qt dialog, Enter in a text field can press an auto-default button; with this off, it
    // does not start a delete or a save.
    for (QPushButton* b : {BtnCatDel, SaveCategoryButton, BtnLocDel, btnLocSave1, btnLocSave})
        b->setAutoDefault(false);
    GlobalModule::setTabChain({tfLocEntry[0], tfLocEntry[1], tfLocEntry[2], tfLocEntry[3], tfLocEntry[4],
                               tfLocEntry[5], tfLocEntry[6], tfLocEntry[7], tfLocEntry[8], tfLocEntry[9], BtnLocDel,
                               btnLocSave1, btnLocSave, LocationListbox});
}

// One text per field, empty ones included and untrimmed, so that the position in the result stays
// the level.
QStringList EditCategoriesAndLocationsWindow::LevelTexts() const
{
    QStringList out;
    for (const QLineEdit* field : tfLocEntry)
        out << field->text();
    return out;
}

void EditCategoriesAndLocationsWindow::SetLevelsEnabled(bool on)
{
    // as_const keeps the loop from detaching the shared Qt list, which would copy it.
    for (QLineEdit* field : std::as_const(tfLocEntry))
        field->setEnabled(on);
}

void EditCategoriesAndLocationsWindow::RefreshInventoryPage()
{
    // Without a page there is no filter to bring up to date, so the call does nothing.
    if (m_page)
        m_page->RefreshFilterPopups();
}

// Puts `kind` into the text twice and the value between doubled single quotes: 3, "Category" and
// "Tools" give "There are 3 Item records that use Category: ''Tools''."
bool EditCategoriesAndLocationsWindow::AskDeleteUsed(const QString& kind, qint64 count, const QString& value)
{
    platform::Message m;
    m.icon = platform::Icon::Caution;
    m.text = QStringLiteral("There are ") + QString::number(count) + QStringLiteral(" Item records that use ") + kind
        + QStringLiteral(": ''") + value + QStringLiteral("''.\n\nDo you want to delete selected ") + kind
        + QStringLiteral(" record?\n\nThis action cannot be undone.");
    m.actionButton = QStringLiteral("Yes");
    m.cancelButton = QStringLiteral("No");
    // Only "Yes" returns true; any other way out of the box leaves the record in place.
    return platform::dialogs().show(m) == platform::Button::Action;
}

// Starts a new location from the one on show, so that a similar path need not be typed again.
void EditCategoriesAndLocationsWindow::btnLocSave1_Action()
{
    // Copied before HandleNew, because starting a new entry may empty the fields and the texts
    // would be lost.
    const QStringList levels = LevelTexts();
    m_locationEditor->HandleNew();
    {
        // The guard lives for this block alone, so it covers the refill and nothing after it.
        const UpdatingUIGuard guard(Host());
        for (int i = 0; i < tfLocEntry.size(); ++i)
            tfLocEntry.at(i)->setText(levels.at(i));
    }
    // A new entry is now under way, so the button goes; the StateChanged handler shows it again
    // once btnLocSave reads kNew.
    btnLocSave1->setEnabled(false);
    btnLocSave1->setVisible(false);
}
