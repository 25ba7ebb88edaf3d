#pragma once

// The Inventory page: the things the owner carries in the vehicle or keeps
// elsewhere. The list on the left finds items by name (with "%" and "_" as
// wildcards), category and storage location; the panel on the right shows
// one item on three pages (its details with up to five documents, a note, a
// photo). The categories and locations come from their own window, which
// the page opens and which asks the page to refill its pop-ups.

#include "pages/PageContainer.h"
#include "pages/inventory/InventoryRecords.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class EditCategoriesAndLocationsWindow;
class InventoryForm;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTextEdit;
class QToolButton;
class QOJcvsPhoto;
class RecordEditor;
class ReferenceDocumentListBox;

namespace platform {
class Anchors;
class ListBox;
class PopupMenu;
}

class InventoryContainerControl : public PageContainer {
    Q_OBJECT
public:
    explicit InventoryContainerControl(QWidget* parent = nullptr);
    ~InventoryContainerControl() override;

    // The page frame.
    void Event_Open() override;

    // Rebuilds the two filter pop-ups and the item's category and location
    // pop-ups from their tables, keeping the filters' choices and the shown
    // item's category and location (chosen again by their text); marks
    // nothing changed and refills the list only when a filter's choice is gone.
    void RefreshFilterPopups();
    // Refills the item list under the search and the filters and selects the
    // shown item's row again.
    void RefreshAll();
    // Gives the controls their tooltips, or takes them away, by the tooltip
    // preference; the buttons' tooltips follow their captions of the moment.
    void HelpTagSet();
    // The question before quitting with an edited item: true when the user
    // chose "Cancel".
    bool ItemSaveAtQuit();

    // The category and location sets: their CSV files, the default sets.
    void HandleExportCat_csv();
    void HandleExportLoc_csv();
    void CategorySetInit();
    void LocationSetInit();
    void CategorySetInit(const QString& name);
    void LocationSetInit(const QString& path);
    // How many rows of the older item table use the category or location.
    qint64 CategoryDelCkItem(const QString& name);
    qint64 LocationDelCkItem(const QString& path);
    bool HandleImportAddCat(const platform::ListBox& list, qint64 row);
    bool HandleImportAddLoc(const platform::ListBox& list, qint64 row);
    // Hooks kept for the older set-up; they change nothing.
    void CategoryPopLB() {}
    void LocationPopLB() {}
    void ItemCategoryMenuPop(const QString&) {}
    void ItemLocationMenuPop() {}

    // The older item table: its one-time set-up and its add path.
    void InventoryInit();
    bool ItemRecordAdd();
    bool ItemCheckData();
    bool ItemCheckCategory(const QString& name);
    void ItemLBAddRow(const QString& name, const QString& count);
    QImage HandleImportImage(const QString& name);

    // The list's statement for the present search and filters.
    InventoryRecords::ListQuery CurrentQuery() const;
    // Keeps the list's column widths in the preferences row when they differ.
    void RememberColumnWidths();

    RecordEditor& Editor() const;
    InventoryForm& Form() const { return *m_form; }
    // The id of the item the panel shows (-1 for none).
    qint64 SelectedItemID() const;
    // The search text as last typed.
    const QString& SearchTerm() const { return m_searchTerm; }
    // The categories window, once opened.
    EditCategoriesAndLocationsWindow* CategoriesWindow() const;

    // The form's controls, named as their handlers know them.
    QFrame* HeaderRectangle = nullptr;
    QLabel* Canvas1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* CategoryFilterLabel1 = nullptr;
    platform::PopupMenu* CategoryFilterPopup = nullptr;
    QLabel* LocationFilterLabel = nullptr;
    platform::PopupMenu* LocationFilterPopup = nullptr;
    QLabel* VehicleFilterLabel = nullptr;
    platform::PopupMenu* VehiclePopup = nullptr;
    QLineEdit* SearchField1 = nullptr;
    platform::ListBox* InventoryListBox = nullptr;
    QTabBar* SegmentedButton1 = nullptr;
    QStackedWidget* TabPanel1 = nullptr;
    QLineEdit* NameField = nullptr;
    QLineEdit* QuantityField = nullptr;
    QToolButton* QuantityUp = nullptr;     // the two halves of UpDownArrows1
    QToolButton* QuantityDown = nullptr;
    QLineEdit* MakeField = nullptr;
    QLineEdit* ModelField = nullptr;
    QLineEdit* SerialField = nullptr;
    QLineEdit* ValueField = nullptr;
    platform::PopupMenu* CategoryPopup = nullptr;
    platform::PopupMenu* LocationPopup = nullptr;
    QCheckBox* AlwaysCarryCheckBox = nullptr;
    QLineEdit* DateAcquiredField = nullptr;
    QCheckBox* WarrantyCheckBox = nullptr;
    ReferenceDocumentListBox* ReferenceDocumentListBox_ = nullptr;
    QTextEdit* NoteField = nullptr;
    QOJcvsPhoto* PhotoCanvas = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* NewButton = nullptr;

    // Handlers, named after their control and event.
    void SearchField1_TextChanged();
    void CategoryFilterPopup_SelectionChanged();
    void LocationFilterPopup_SelectionChanged();
    void VehiclePopup_Change();
    void SegmentedButton1_Pressed(int segment);
    void UpDownArrows1_UpPressed();
    void UpDownArrows1_DownPressed();
    void PushButton1_Pressed();

    // Gives a detail field the keyboard focus with its page of the panel on
    // show, so that what is typed next is seen.
    void FocusDetailField(QWidget* field);

protected:
    // The first showing lists the items as the program's start-up would:
    // the buttons keep their laid-out state and none answers Return yet.
    void Event_FirstShown() override;

private:
    void CreateControls();
    QWidget* newPanel();
    QLabel* caption(QWidget* panel, const QString& text, int index, QRect frame, QWidget* buddy);
    QLineEdit* textField(QWidget* panel, const char* name, const QString& label, QRect frame);
    platform::PopupMenu* popup(QWidget* parent, const char* name, const QString& label);
    void WireEvents();
    // Refills a filter: "All" and the values, the earlier choice chosen again
    // (or "All" when it is gone); true when the choice changed.
    bool fillFilter(platform::PopupMenu& filter, const QStringList& values);
    // The item list refilled under the search and filters, the shown item's
    // row selected again when it is listed.
    void refillKeepingItem();

    platform::Anchors* m_anchors = nullptr;
    std::unique_ptr<InventoryForm> m_form;
    RecordEditor* m_editor = nullptr;
    QPointer<EditCategoriesAndLocationsWindow> m_categoriesWindow;
    QString m_searchTerm;
    // The categories the older add path takes without asking the database.
    QStringList m_catList;
    QString m_categoryChoice = QStringLiteral("All");
    QString m_locationChoice = QStringLiteral("All");
    bool m_initDone = false;
    // The only pending edit is the choice of a reference row.
    bool m_referenceChoiceOnly = false;
};
