#pragma once

// The Vendors page: the directory of vendors and service shops across the
// top and, below it, the selected vendor with its accumulated service costs.
// Other records name a vendor by its name, so a stored vendor's name is shown
// read-only. A Shift-click on the web or e-mail field opens the address; the
// map button searches the vendor's address on a web map.

#include "pages/PageContainer.h"
#include "pages/RecordEditor.h"
#include "pages/vendors/VendorForm.h"

class CostContainerControl;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace platform {
class Anchors;
class ListBox;
class PopupMenu;
}

class VendorContainerControl : public PageContainer {
    Q_OBJECT
public:
    explicit VendorContainerControl(QWidget* parent = nullptr);
    ~VendorContainerControl() override;

    // The page frame.
    void Event_Open() override;
    platform::ListBox* PrintableList() override;
    QString PrintTitle() const override { return QStringLiteral("Vendors"); }
    // A vendor added from another page: listed at the end and selected, after
    // the question about unsaved edits on this page.
    void VendorAdded(const QString& name) override;

    // Gives the controls their tooltips, or takes them away, by the tooltip
    // preference; the buttons' tooltips follow their captions of the moment.
    void HelpTagSet();
    void HandleExport_csv();

    RecordEditor& Editor() const { return *m_editor; }

    // The form's controls, named as their handlers know them.
    QFrame* HeaderRectangle = nullptr;
    QLabel* Label4 = nullptr;
    platform::ListBox* VendorsListbox = nullptr;
    QLineEdit* FldVenName = nullptr;
    QLineEdit* FldVenContact = nullptr;
    QLineEdit* FldVenPhone1 = nullptr;
    QLineEdit* FldVenPhone2 = nullptr;
    QLineEdit* FldVenFAX = nullptr;
    QLineEdit* tfLastContact = nullptr;
    QPushButton* ChartButton = nullptr;
    QPushButton* pbvenmap = nullptr;
    platform::PopupMenu* PumVenType = nullptr;
    QLineEdit* FldVenStreet = nullptr;
    QLineEdit* FldVenCity = nullptr;
    QLineEdit* FldVenState = nullptr;
    QLineEdit* FldVenZIP = nullptr;
    CostContainerControl* CostContainer = nullptr;
    QLineEdit* FldVenemail = nullptr;
    QLineEdit* FldVenurl = nullptr;
    QTextEdit* ftcVendorNote = nullptr;
    QPushButton* pbVehPrt = nullptr;
    QPushButton* BtnVenDel = nullptr;
    QPushButton* BtnVenSave = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    QLineEdit* textField(const char* name, const QString& label, const QString& placeholder, QRect frame);
    QLabel* caption(const QString& text, int index, QRect frame, QWidget* buddy);
    void WireEvents();
    // Vendors added by name on other pages before the list was first filled
    // stand last, in the order added, and the last of them is chosen, as
    // when they are added to a list already filled.
    void ListAddedElsewhere();

    // True when the click is used up and does not reach the field.
    bool FldVenurl_MouseDown();
    bool FldVenemail_MouseDown();
    void pbvenmap_Action();
    void ChartButton_Action();

    VendorForm m_form{*this};
    RecordEditor* m_editor = nullptr;
    platform::Anchors* m_anchors = nullptr;
    // The page has been shown once since its list was first filled.
    bool m_opened = false;
};
