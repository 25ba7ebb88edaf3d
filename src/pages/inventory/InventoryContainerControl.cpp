/*
 * Joins the item list, its search text and two filters, and the detail panel to one record editor
 * that tracks the pending edits. A search or filter change is first kept in a member, then the
 * list is refilled and the shown item's row found again by its id. The list query reads the filter
 * pop-ups' own text, so they have to be filled before the editor starts. Choices made by code run
 * under an updating guard or a signal blocker, so that they do not pass for the user's. A separate
 * older path checks, stores and lists an item by itself, and updates the shared record counters by
 * hand.
 */
#include "pages/inventory/InventoryContainerControl.h"

#include "data/GlobalModule.h"
#include "data/PrefStore.h"
#include "pages/FilterBar.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "pages/RecordEditor.h"
#include "pages/VehicleFilter.h"
#include "pages/inventory/EditCategoriesAndLocationsWindow.h"
#include "pages/inventory/InventoryForm.h"
#include "pages/inventory/ReferenceDocumentListBox.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/Alerts.h"
#include "shared/DateField.h"
#include "shared/HelpTags.h"
#include "shared/QOJcvsPhoto.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>
#include <utility>

namespace {

// Both filter choices start as this same text in the header, and fillFilter puts it in row 0. The
// two spellings must stay equal, or the first fill reports a changed choice.
const QString kAll = QStringLiteral("All");
// The page's own delete checks serve the older item path.
const QString kOlderItemTable = QStringLiteral("inventory_table");
// Shared by the editor's own quit question and ItemSaveAtQuit, so both show the same explanation.
const QString kQuitExplanation = QStringLiteral("If you don't save Inventory Item, your changes will be lost.(2)");

} // namespace

// The order matters: the form and the editor are handed controls that CreateControls has just
// made, and WireEvents connects signals to the editor, so it comes last.
InventoryContainerControl::InventoryContainerControl(QWidget* parent) : PageContainer(QStringLiteral("Inventory"), parent)
{
    setObjectName(QStringLiteral("InventoryContainer"));
    resize(1078, 800);
    CreateControls();
    m_form = std::make_unique<InventoryForm>(*this);
    m_editor = new RecordEditor(this, m_form.get(), InventoryListBox, NewButton, DeleteButton,
                                QStringLiteral("Inventory Item"));
    m_editor->SetRowChangeExplanation(QStringLiteral("If you don't save the updated record, your changes will be lost."));
    m_editor->SetQuitExplanation(kQuitExplanation);
    m_editor->SetQuestionsWithoutDontSave();
    // Thousands of items are listed only once someone looks at the page.
    m_editor->SetStartWhen(RecordEditor::StartWhen::ByPage);
    WireEvents();
}

InventoryContainerControl::~InventoryContainerControl()
{
    // The categories window stands beside the main window, so the page ends it here. The QPointer
    // is null if the window was never opened or is already gone, and deleting null does nothing.
    delete m_categoriesWindow.data();
}

RecordEditor& InventoryContainerControl::Editor() const
{
    return *m_editor;
}

qint64 InventoryContainerControl::SelectedItemID() const
{
    return m_form->ShownItemID();
}

EditCategoriesAndLocationsWindow* InventoryContainerControl::CategoriesWindow() const
{
    return m_categoriesWindow.data();
}

void InventoryContainerControl::WireEvents()
{
    // The documents and the photo are not in this list; they report their changes through their
    // own signals, connected below.
    m_editor->WatchFields({NameField, QuantityField, MakeField, ModelField, SerialField, ValueField, DateAcquiredField,
                           CategoryPopup, LocationPopup, AlwaysCarryCheckBox, WarrantyCheckBox, NoteField});
    // The date field gets a callback of its own that marks the item changed, and it may be left
    // empty.
    GlobalModule::MakeDateField(DateAcquiredField, GlobalModule::DateClear::Allowed, [this] { m_editor->MarkChanged(); });
    // A key pressed in the location pop-up is an edit, whatever it does.
    m_editor->WatchKeys(LocationPopup);
    connect(PhotoCanvas, &QOJcvsPhoto::Change, m_editor, &RecordEditor::MarkChanged);
    connect(ReferenceDocumentListBox_, &ReferenceDocumentListBox::Changed, m_editor, &RecordEditor::MarkChanged);
    // Choosing a reference is itself an edit of the item, until a double-click
    // or a menu command shows that the choice was only to reach the document.
    connect(ReferenceDocumentListBox_, &platform::ListBox::change, this, [this] {
        // Read before MarkChanged, which would otherwise hide whether the item already held edits.
        // The flag is set only when this choice alone made the item edited, and the item is a
        // stored one rather than a new one.
        const bool edited = m_editor->HoldsEdits();
        m_editor->MarkChanged();
        m_referenceChoiceOnly = !edited && m_editor->HoldsEdits() && m_form->ShownItemID() > 0 && !m_editor->NewFlag();
    });
    // A state change ends the special case, since the edit is then no longer just the choice of a
    // row. The handler above sets the flag after MarkChanged, so a signal sent during that call
    // cannot wipe it.
    connect(m_editor, &RecordEditor::StateChanged, this, [this] { m_referenceChoiceOnly = false; });
    // The exchange reads the flag and clears it in one step, so a second signal for the same
    // choice does not touch the editor's state again.
    connect(ReferenceDocumentListBox_, &ReferenceDocumentListBox::Consulted, this, [this] {
        // Edits made before the choice stay pending.
        if (std::exchange(m_referenceChoiceOnly, false))
            m_editor->SetState(RecordEditor::State::New);
    });
    connect(SearchField1, &QLineEdit::textChanged, this, &InventoryContainerControl::SearchField1_TextChanged);
    connect(CategoryFilterPopup, &platform::PopupMenu::change, this,
            &InventoryContainerControl::CategoryFilterPopup_SelectionChanged);
    connect(LocationFilterPopup, &platform::PopupMenu::change, this,
            &InventoryContainerControl::LocationFilterPopup_SelectionChanged);
    connect(VehiclePopup, &platform::PopupMenu::change, this, &InventoryContainerControl::VehiclePopup_Change);
    connect(SegmentedButton1, &QTabBar::currentChanged, this, &InventoryContainerControl::SegmentedButton1_Pressed);
    connect(QuantityUp, &QToolButton::clicked, this, &InventoryContainerControl::UpDownArrows1_UpPressed);
    connect(QuantityDown, &QToolButton::clicked, this, &InventoryContainerControl::UpDownArrows1_DownPressed);
    connect(PushButton1, &QPushButton::clicked, this, &InventoryContainerControl::PushButton1_Pressed);
    // A sort by a heading goes by the cells' text; every comparison beeps.
    InventoryListBox->onCompareRows = [](int, int, int, int&) {
        platform::beeper().beep();
        return false;
    };
}

// ---- the page frame

void InventoryContainerControl::Event_Open()
{
    // The pop-ups first: the editor's first fill reads the filters.
    RefreshFilterPopups();
}

// Until Start has run, refillKeepingItem returns at once, so earlier calls to RefreshAll or
// changes of the filters cost no query.
void InventoryContainerControl::Event_FirstShown()
{
    m_editor->Start();
    m_form->OpeningShown();
}

InventoryRecords::ListQuery InventoryContainerControl::CurrentQuery() const
{
    // The search comes from the member, the filters from the pop-ups' present text, so a filter
    // has to be on its new row before a refill is asked for.
    return InventoryRecords::ItemListQuery(m_searchTerm, CategoryFilterPopup->Text(), LocationFilterPopup->Text());
}

void InventoryContainerControl::RememberColumnWidths()
{
    // Equal widths end the call here, which saves writing the preferences when nothing was
    // resized.
    if (InventoryListBox->ColumnWidths() == GlobalModule::PrefItemLBWidth)
        return;
    GlobalModule::PrefItemLBWidth = InventoryListBox->ColumnWidths();
    GlobalModule::PrefTableSave();
}

// ---- list, search and filters

void InventoryContainerControl::RefreshAll()
{
    refillKeepingItem();
}

// Refills the list and puts the selection back on the shown item, which may have moved. If item 42
// stood in row 5 and a narrower search leaves it in row 0, RowOfKey finds 0 and that row is
// selected without a signal, so the panel is not loaded a second time.
void InventoryContainerControl::refillKeepingItem()
{
    if (!m_editor->Started())
        return;
    // The id is taken before the refill, because row numbers from the old list mean nothing
    // afterwards. An id of 0 or less becomes an empty key, which leads to the first row below.
    const qint64 id = m_form->LastShownItemID();
    const QString key = id > 0 ? QString::number(id) : QString();
    m_editor->RefillList();
    int row = m_editor->RowOfKey(key);
    // With nothing shown yet the first listed item is chosen.
    if (key.isEmpty() && InventoryListBox->ListCount() > 0)
        row = 0;
    if (row < 0)
        return;   // an item the search or filters hide stays on show, no row selected
    // Edits pending, or a new item begun, make the choice of the row what a
    // user's choice is: a question first, or the listed item shown.
    if (m_editor->HoldsEdits() || m_editor->NewFlag() || m_form->ShownItemID() <= 0) {
        InventoryListBox->SetListIndex(row);
        return;
    }
    // The item is already on show and holds no edits, so its row is selected silently. With the
    // signal let through, the selection would count as the user choosing the item anew.
    const QSignalBlocker quiet(InventoryListBox);
    InventoryListBox->SetListIndex(row);
}

// The search and the two filters change the list under the item on show.
void InventoryContainerControl::SearchField1_TextChanged()
{
    // The new text goes to m_searchTerm, which CurrentQuery reads, and the refill is handed over
    // as a callback.
    FilterBar::Follow(FilterBar::Typed(SearchField1, Host()), nullptr, &m_searchTerm, FilterBar::Kept::ForTheSession,
                      [this] { refillKeepingItem(); });
}

void InventoryContainerControl::CategoryFilterPopup_SelectionChanged()
{
    FilterBar::Follow(FilterBar::Popup(CategoryFilterPopup, Qt::CaseSensitive, Host()), nullptr, &m_categoryChoice,
                      FilterBar::Kept::ForTheSession, [this] { refillKeepingItem(); });
    // The host hears of the choice only when the user made it. While RefreshFilterPopups rebuilds
    // the pop-ups this is skipped, and that method tells the host itself at its end.
    if (Host() && !Host()->IsUpdatingUI())
        Host()->SetSelectedCategoryName(m_categoryChoice);
}

void InventoryContainerControl::LocationFilterPopup_SelectionChanged()
{
    FilterBar::Follow(FilterBar::Popup(LocationFilterPopup, Qt::CaseSensitive, Host()), nullptr, &m_locationChoice,
                      FilterBar::Kept::ForTheSession, [this] { refillKeepingItem(); });
    if (Host() && !Host()->IsUpdatingUI())
        Host()->SetSelectedLocationName(m_locationChoice);
}

bool InventoryContainerControl::fillFilter(platform::PopupMenu& filter, const QStringList& values)
{
    // The choice to keep is picked by comparing addresses: a pop-up other than CategoryFilterPopup
    // is treated as the location filter. A third filter would need its own case here.
    QString& choice = &filter == CategoryFilterPopup ? m_categoryChoice : m_locationChoice;
    filter.DeleteAllRows();
    filter.AddRow(kAll, -1);
    for (const QString& v : values)
        filter.AddRow(v);
    // Row 0, "All", is the fallback when no row matches, and the loop stops at the first match
    // below it. With the choice "Tools" and rows All, Food, Tools the result is row 2; once Tools
    // is deleted it stays 0.
    int row = 0;
    for (int r = 0; r < filter.ListCount() && row == 0; ++r)
        if (filter.RowText(r) == choice)
            row = r;
    // Has to be worked out before the next line overwrites the choice. In the example, with Tools
    // deleted, row 0 reads "All", so the result is true and the choice becomes "All".
    const bool gone = filter.RowText(row) != choice;
    choice = filter.RowText(row);
    filter.SetListIndex(row);
    return gone;
}

void InventoryContainerControl::RefreshFilterPopups()
{
    // A read that fails is logged and the rebuild goes on with whatever values came back, so no
    // message box interrupts the user.
    auto read = [](const InventoryRecords::ValueSet& set) {
        QString error;
        const QStringList values = InventoryRecords::ReadSet(set, &error);
        if (!error.isEmpty())
            platform::systemLog().warning(QStringLiteral("InventoryContainerControl.RefreshFilterPopups: ") + error);
        return values;
    };
    const QStringList categories = read(InventoryRecords::Categories());
    const QStringList locations = read(InventoryRecords::Locations());
    GlobalModule::NumOfCategoryRecords = categories.size();
    GlobalModule::NumOfLocationRecords = locations.size();
    // ItemCheckCategory looks here first, so the list must match the table as it was just read.
    m_catList = categories;

    bool filtersChanged = false;
    {
        // Code-made choices mark nothing changed and refill nothing yet.
        const UpdatingUIGuard guard(Host());
        filtersChanged = fillFilter(*CategoryFilterPopup, categories);
        // The call stands left of the || on purpose: with the flag first, a changed category
        // filter would cut the expression short and the location filter would not be refilled.
        filtersChanged = fillFilter(*LocationFilterPopup, locations) || filtersChanged;
        // The text is saved before the rows are deleted, as it is the only link to the choice. A
        // pop-up with no row selected gives an empty text, which the search below skips.
        const QString category = CategoryPopup->ListIndex() >= 0 ? CategoryPopup->Text() : QString();
        const QString location = LocationPopup->ListIndex() >= 0 ? LocationPopup->Text() : QString();
        for (auto [popup, values, text] : {std::tuple{CategoryPopup, &categories, category},
                                           std::tuple{LocationPopup, &locations, location}}) {
            popup->DeleteAllRows();
            for (const QString& v : *values)
                popup->AddRow(v);
            // Stays -1 when the item had no choice or its text has left the set, so the pop-up
            // then shows no selection rather than someone else's value.
            int row = -1;
            for (int r = 0; r < popup->ListCount() && !text.isEmpty(); ++r)
                if (popup->RowText(r) == text)
                    row = r;
            popup->SetListIndex(row);
        }
    }
    // A refill leaves each filter on a choice, the earlier one or "All".
    if (Host()) {
        // The change handlers kept quiet while the guard was up, so the host is brought up to date
        // here.
        Host()->SetSelectedCategoryName(m_categoryChoice);
        Host()->SetSelectedLocationName(m_locationChoice);
    }
    // Runs after the guard's block has ended and both choices are settled. When both filters kept
    // their choices the query is the same as before, so the list is left alone.
    if (filtersChanged)
        refillKeepingItem();
}

// ---- the detail panel

void InventoryContainerControl::SegmentedButton1_Pressed(int segment)
{
    // Segment and page share one index, which holds because CreateControls adds the segments and
    // the pages in the same order.
    TabPanel1->setCurrentIndex(segment);
}

void InventoryContainerControl::FocusDetailField(QWidget* field)
{
    // Climbs from the field to the ancestor that sits directly in the stack, since indexOf knows
    // only the pages themselves. A field outside the panel ends with null and index -1, and then
    // only takes the focus.
    QWidget* page = field;
    while (page && page->parentWidget() != TabPanel1)
        page = page->parentWidget();
    // Goes through the tab bar, whose signal turns the page, so the highlighted segment and the
    // visible page stay together.
    if (const int index = TabPanel1->indexOf(page); index >= 0)
        SegmentedButton1->setCurrentIndex(index);
    field->setFocus();
}

void InventoryContainerControl::UpDownArrows1_UpPressed()
{
    // The text is read as a number and cut to a whole one before adding, so 4 becomes 5.
    const qint64 n = qint64(std::trunc(platform::Val(QuantityField->text())));
    QuantityField->setText(QString::number(n + 1));
}

void InventoryContainerControl::UpDownArrows1_DownPressed()
{
    const qint64 n = qint64(std::trunc(platform::Val(QuantityField->text())));
    // Stops at zero: 1 becomes 0, and a further press leaves the 0 as it is.
    if (n != 0)
        QuantityField->setText(QString::number(n - 1));
}

void InventoryContainerControl::PushButton1_Pressed()
{
    // The QPointer is null on the first press and again after the window has been destroyed.
    // Otherwise the existing window is only brought to the front, which keeps it to one at a time.
    if (!m_categoriesWindow) {
        m_categoriesWindow = new EditCategoriesAndLocationsWindow(this);
        m_categoriesWindow->SetHost(Host());
        m_categoriesWindow->Open();
    }
    m_categoriesWindow->show();
    m_categoriesWindow->raise();
    m_categoriesWindow->activateWindow();
}

void InventoryContainerControl::VehiclePopup_Change()
{
    // The pop-up is never filled or enabled; were it, it would share the choice.
    if (Host())
        VehicleFilter::ShareVehicleChoice(*VehiclePopup, *Host());
}

// True holds the quit back, false lets it go on. Any answer but the first button, Save, counts as
// Cancel.
bool InventoryContainerControl::ItemSaveAtQuit()
{
    // With no item on record there is nothing to ask about, and the quit goes on.
    if (GlobalModule::NumOf_Inv_ItemRecords < 1)
        return false;
    // Brings the Inventory page forward first, so the user sees the item the question is about.
    if (Host())
        Host()->SetPage(Pages::Inventory);
    // Asked whether or not the item holds edits.
    if (GlobalModule::Alert(GlobalModule::AlertType::Caution,
                            QStringLiteral("Do you want to save changes to Inventory Item Record?"), kQuitExplanation,
                            RecordEditor::kSave, RecordEditor::kCancel, QString(), this)
        != 1)
        return true;
    // A refused save keeps the item and its edits: the quit waits as after Cancel.
    if (!m_editor->HandleSave())
        return true;
    // Set only after the save succeeded; a refused save has already returned above with the state
    // untouched.
    m_editor->SetState(RecordEditor::State::Add);
    return false;
}

// The Delete and New tips are chosen from the captions at the time of the call: Delete turned into
// Cancel gets the "previous state" text. After a change of caption this must run again for the
// tips to follow.
void InventoryContainerControl::HelpTagSet()
{
    const bool on = GlobalModule::PrefToolTip;
    const QString eol = QStringLiteral("\n");
    const QString menu = eol + QStringLiteral("Right-Click or Control-Click for ") + eol
        + QStringLiteral("Menu with additional functions.");
    HelpTags::Apply(
        {
            {InventoryListBox, QStringLiteral("Data from highlighted row is shown to the right.")},
            {NameField, QStringLiteral("Item name.") + eol + QStringLiteral("Must be unique.") + eol + eol
                            + QStringLiteral("WARNING") + eol
                            + QStringLiteral("Can not be changed. This field is used as a key. Make sure it correct "
                                             "before saving.")},
            {DeleteButton, DeleteButton->text() == RecordEditor::kCancel ? QStringLiteral("Return data back to previous state.")
                                                                         : QStringLiteral("Delete displayed record.")},
            {NewButton, NewButton->text() == RecordEditor::kSave ? QStringLiteral("Save changes made to record.")
                                                                 : QStringLiteral("Clears fields to prepare for new data.")},
            {QuantityField, QStringLiteral("Number of items.")},
            {DateAcquiredField, QStringLiteral("Date Acquired.")},
            {ValueField, QStringLiteral("How much is it worth?")},
            {ModelField, QStringLiteral("Model name of item.")},
            {SerialField, QStringLiteral("Serial number of item.")},
            {ReferenceDocumentListBox_, QStringLiteral("File (paper work, ect).") + eol
                                            + QStringLiteral("Drag and drop file here.") + menu},
            {WarrantyCheckBox, QStringLiteral("Check if have Warranty.")},
            {CategoryPopup, QStringLiteral("Category of the item")},
            {PhotoCanvas, QStringLiteral("Drag and drop image or image file.") + menu},
            {NoteField, QStringLiteral("A note.")},
        },
        on, eol);
    HelpTags::Apply({{MakeField, QStringLiteral("Who made it.")}, {LocationPopup, QStringLiteral("Choose where item is located.")}},
                    on);
}

// ---- categories and locations

void InventoryContainerControl::CategorySetInit()
{
    // The result of each add is ignored, so one failure does not stop the rest. CategoryPopLB has
    // an empty body, so the pop-ups show the new values only after RefreshFilterPopups.
    for (const QString& name : InventoryRecords::DefaultCategories())
        CategorySetInit(name);
    CategoryPopLB();
}

void InventoryContainerControl::LocationSetInit()
{
    for (const QString& path : InventoryRecords::DefaultLocations())
        LocationSetInit(path);
    LocationPopLB();
}

void InventoryContainerControl::CategorySetInit(const QString& name)
{
    InventoryRecords::AddSetValue(InventoryRecords::Categories(), name,
                                  QStringLiteral("InventoryContainerControl.CategorySetInit"));
}

void InventoryContainerControl::LocationSetInit(const QString& path)
{
    InventoryRecords::AddSetValue(InventoryRecords::Locations(), path,
                                  QStringLiteral("InventoryContainerControl.LocationSetInit"));
}

// Counts in the older item table only; items stored elsewhere do not show up in the number.
qint64 InventoryContainerControl::CategoryDelCkItem(const QString& name)
{
    return InventoryRecords::CountItemsUsing(InventoryRecords::Categories(), name,
                                             QStringLiteral("InventoryContainerControl.CategoryDelCkItem"), kOlderItemTable);
}

qint64 InventoryContainerControl::LocationDelCkItem(const QString& path)
{
    return InventoryRecords::CountItemsUsing(InventoryRecords::Locations(), path,
                                             QStringLiteral("InventoryContainerControl.LocationDelCkItem"), kOlderItemTable);
}

void InventoryContainerControl::HandleExportCat_csv()
{
    InventoryRecords::HandleExportCat_csv();
}

void InventoryContainerControl::HandleExportLoc_csv()
{
    InventoryRecords::HandleExportLoc_csv();
}

bool InventoryContainerControl::HandleImportAddCat(const platform::ListBox& list, qint64 row)
{
    return InventoryRecords::HandleImportAddCat(list, row);
}

bool InventoryContainerControl::HandleImportAddLoc(const platform::ListBox& list, qint64 row)
{
    return InventoryRecords::HandleImportAddLoc(list, row);
}

// ---- the older item table

void InventoryContainerControl::InventoryInit()
{
    if (m_initDone)
        return;
    m_initDone = true;
    HelpTagSet();
    m_editor->ButChange(QStringLiteral("new"));
    // The remembered segment is used only if it lies within the bar, so an out-of-range preference
    // leaves the present segment.
    const qint64 remembered = GlobalModule::PrefTabPanelInvWin;
    if (remembered >= 0 && remembered < SegmentedButton1->count())
        SegmentedButton1->setCurrentIndex(int(remembered));
    const char* const suffixes[] = {" - Inventory Item", " - Inventory Locations", " - Inventory Categories",
                                    " - Inventory Item List"};
    // Read after the segment was restored, since that switch also turns the page, and the title
    // has to name the page now on show.
    const int index = TabPanel1->currentIndex();
    if (index >= 0 && index < 4)
        setWindowTitle(GlobalModule::DBFileName + QString::fromLatin1(suffixes[index]));
    LocationPopLB();
    CategoryPopLB();
    // Does nothing if the editor has not been started yet; the first showing then fills the list.
    RefreshAll();
    ReferenceDocumentListBox_->setVisible(true);
}

// Reports only the first failing rule, in the order name, count, location. The category is not
// looked at here, as ItemRecordAdd passes it to ItemCheckCategory.
bool InventoryContainerControl::ItemCheckData()
{
    const char* failed = nullptr;
    if (NameField->text().trimmed().isEmpty())
        failed = "Item must have a name.";
    else if (QuantityField->text().trimmed().isEmpty())
        failed = "Item Count must not be empty.";
    else if ((LocationPopup->ListIndex() >= 0 ? LocationPopup->Text().trimmed() : QString()).isEmpty())
        failed = "Item must have a Location.";
    if (!failed)
        return true;
    platform::dialogs().msgBox(QString::fromLatin1(failed) + QStringLiteral("\nPlease Correct"));
    return false;
}

bool InventoryContainerControl::ItemCheckCategory(const QString& name)
{
    if (name.isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Error: Category missing."));
        return false;
    }
    // An exact match, case included: with "Tools" in the list, "tools" goes on to be added as a
    // category of its own.
    if (m_catList.contains(name))
        return true;
    if (!InventoryRecords::AddSetValue(InventoryRecords::Categories(), name,
                                       QStringLiteral("InventoryContainerControl.ItemCheckCategory")))
        return false;
    // The counter and the list follow the table by hand. Without the new entry in m_catList, the
    // next item of this category would try to add it again.
    ++GlobalModule::NumOfCategoryRecords;
    m_catList << name;
    ItemCategoryMenuPop(name);
    return true;
}

// Everything that can refuse the item comes before the list is touched, so a false return adds no
// row and leaves the item counter alone. A category added on the way does stay, even if storing
// the item then fails.
bool InventoryContainerControl::ItemRecordAdd()
{
    if (!ItemCheckData())
        return false;
    // The name handed back is the one stored and may differ from the typed one, so it is written
    // to the field further down. No value means the add is given up.
    const std::optional<QString> name = InventoryRecords::FreeLegacyItemName(NameField->text().trimmed());
    if (!name)
        return false;
    const QString category = CategoryPopup->ListIndex() >= 0 ? CategoryPopup->Text().trimmed() : QString();
    if (!ItemCheckCategory(category))
        return false;
    NameField->setText(*name);
    // Read after the checks, then the name and count are overwritten, so the record gets the
    // settled name and the quantity's own text.
    InventoryRecords::ItemFields fields = m_form->FormFields();
    fields.name = *name;
    fields.count = QuantityField->text();   // as typed
    if (!InventoryRecords::StoreLegacyItem(fields))
        return false;
    InventoryListBox->AddRow(QStringList{*name, QuantityField->text().trimmed(), fields.location.trimmed()});
    ++GlobalModule::NumOf_Inv_ItemRecords;
    NewButton->setText(QString());
    InventoryListBox->Sort();
    // Sorting may have moved the new row, so it is looked up by its name in column 0. The signal
    // is blocked because the panel already shows this item.
    for (int r = 0; r < InventoryListBox->ListCount(); ++r) {
        if (InventoryListBox->Cell(r, 0) == *name) {
            const QSignalBlocker quiet(InventoryListBox);
            InventoryListBox->SetListIndex(r);
            break;
        }
    }
    m_editor->ButChange(QStringLiteral("add"));
    return true;
}

void InventoryContainerControl::ItemLBAddRow(const QString& name, const QString& count)
{
    InventoryListBox->AddRow(QStringList{name, count});
}

QImage InventoryContainerControl::HandleImportImage(const QString& name)
{
    return InventoryRecords::HandleImportImage(name, GlobalModule::gImportFIle());
}
