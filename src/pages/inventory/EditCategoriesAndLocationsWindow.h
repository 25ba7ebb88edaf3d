#pragma once

// The window where the owner keeps the two pick lists of inventory items:
// categories, and storage locations written level by level (up to ten, the
// outermost first). Each tab is a list with its own editor; a rename or
// delete leaves the items that use the old text as they are, and a delete
// first says how many items use the value. After every change the Inventory
// page refills its pop-ups. One window at a time, beside the main window.

#include "pages/PageContainer.h"

#include <QList>
#include <QPointer>

#include <memory>

class CategoryForm;
class InventoryContainerControl;
class LocationForm;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class Anchors;
class ListBox;
}

class EditCategoriesAndLocationsWindow : public PageContainer {
    Q_OBJECT
public:
    // A window of its own, beside `page`'s window; `page` refills its pop-ups
    // after each change.
    explicit EditCategoriesAndLocationsWindow(InventoryContainerControl* page = nullptr);
    ~EditCategoriesAndLocationsWindow() override;

    RecordEditor& CategoryEditor() const { return *m_categoryEditor; }
    RecordEditor& LocationEditor() const { return *m_locationEditor; }
    // The Inventory page's pop-ups follow a completed add, rename or delete.
    void RefreshInventoryPage();
    // The ten level fields, outermost first.
    QStringList LevelTexts() const;
    void SetLevelsEnabled(bool on);

    // The question before deleting a value `count` items use: true for Yes.
    static bool AskDeleteUsed(const QString& kind, qint64 count, const QString& value);

    // "New(Don't clear)": a new location that starts from the levels on show.
    void btnLocSave1_Action();

    QTabWidget* TabPanel1 = nullptr;
    platform::ListBox* CategoryListbox = nullptr;
    QLineEdit* CategoryField = nullptr;
    QPushButton* BtnCatDel = nullptr;
    QPushButton* SaveCategoryButton = nullptr;
    platform::ListBox* LocationListbox = nullptr;
    QList<QLineEdit*> tfLocEntry;
    QPushButton* BtnLocDel = nullptr;
    QPushButton* btnLocSave1 = nullptr;
    QPushButton* btnLocSave = nullptr;

private:
    void CreateControls();
    platform::ListBox* list(QWidget* tab, platform::Anchors& anchors, const char* name, const QString& label);
    // The faces of the window's captions and notes.
    enum class Face { System, Small, Semibold, SemiboldBold };
    QLabel* label(QWidget* tab, platform::Anchors& anchors, const QString& text, QRect frame, unsigned locks,
                  Face face);

    QPointer<InventoryContainerControl> m_page;
    std::unique_ptr<CategoryForm> m_categoryForm;
    std::unique_ptr<LocationForm> m_locationForm;
    RecordEditor* m_categoryEditor = nullptr;
    RecordEditor* m_locationEditor = nullptr;
};
