#pragma once

// The "Area Business" tab: businesses near the campground on show, each
// with a name, a rating from 0 to 10, tags and a comment, listed and found
// by tag, kept by the business editor, a dependent of the campground editor.
// Tags are picked from a list of the default tags and every stored one, or
// typed.

#include <QStringList>
#include <QWidget>

#include <memory>

class BusinessForm;
class CampgroundContainerControl;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class RecordEditor;

namespace platform {
class ComboBox;
class ListBox;
class PopupMenu;
}

class ccCGBuz : public QWidget {
    Q_OBJECT
public:
    ccCGBuz(CampgroundContainerControl* page, QWidget* parent = nullptr);
    ~ccCGBuz() override;

    RecordEditor& Editor() const { return *m_editor; }
    CampgroundContainerControl& Page() const { return *m_page; }

    // The businesses of the campground on show: listed by name, the first loaded.
    void BuzPopLB();
    // The selected business loaded into the entry fields.
    void BuzPopData();
    // Stores the entry fields; true when the business was written.
    bool BuzUpdate();
    // Empties the entry fields and, when asked, the list.
    void BuDataClear(bool all);
    // "changed", "new" or "add", letter case ignored.
    void BuzButChange(const QString& state);
    // The tooltips by the tooltip preference.
    void HelpTagSet();

    // Merges the words of a tag text into the pick list and refills it; the
    // same for many texts at once.
    void SetTags(const QString& text);
    void SetTags(const QStringList& texts);
    // A tag chosen in the pick list goes to the end of the tags area.
    void pumTags_Change();
    // Lists the businesses whose tags hold the text of the tag field.
    void pbBuzFind_Action();

    QLabel* Label1[6] = {};   // 0 title, 1 and 2 guidance, 4 "Tags", 5 "Rating"; 3 unused
    QPushButton* pbBuzFind = nullptr;
    QLineEdit* tfFind = nullptr;
    platform::ListBox* lbList = nullptr;
    QLineEdit* tfSelName = nullptr;
    platform::PopupMenu* pumRate = nullptr;
    platform::ComboBox* pumTags = nullptr;
    QTextEdit* taSelCom = nullptr;
    QTextEdit* taSelTag = nullptr;
    QPushButton* pbBuzDel = nullptr;
    QPushButton* pbBuzSave = nullptr;
    QStringList arTags;   // the pick list's entries

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void WireEvents();
    void refillTags();

    CampgroundContainerControl* m_page;
    std::unique_ptr<BusinessForm> m_form;
    RecordEditor* m_editor = nullptr;
};
