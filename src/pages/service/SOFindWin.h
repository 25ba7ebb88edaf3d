#pragma once

// The small window that finds the service records naming one scanned
// document: a pop-up of every document name in use, Search to list the
// records naming the chosen one (oldest completion first), and a
// double-click to show a listed record on the Service page.

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class ServiceContainerControl;

namespace platform {
class ListBox;
class PopupMenu;
}

class SOFindWin : public QWidget {
    Q_OBJECT
public:
    // The one find window: made hidden on first use, and afresh after it was
    // closed.
    static SOFindWin* instance();
    // The window while it exists, else nullptr.
    static SOFindWin* existing();

    // Shows the window over `page`'s main window (not modal) and brings it
    // forward; the page is where double-clicks lead.
    void ShowOver(ServiceContainerControl* page);

    // Refills the pop-up.
    void First();
    void SetSOMenu();
    // Lists the records whose document name is exactly `docref`.
    void FindThem(const QString& docref);

    void pbFind_Action();
    void pbCancel_Action();
    void lbSOFind_DoubleClick();

    // The messages the window shows.
    static QString NoReferencesText()
    {
        return QStringLiteral("All 'Document References' fields in the Service Records are empty.");
    }
    static QString NotFoundText()
    {
        return QStringLiteral("Service record not found in list.\n\nThis may caused by Service List being filtered.");
    }

    QLabel* Label1 = nullptr;
    platform::PopupMenu* pmSOMenu = nullptr;
    QPushButton* pbCancel = nullptr;
    QPushButton* pbFind = nullptr;
    QLabel* Label2 = nullptr;
    platform::ListBox* lbSOFind = nullptr;

private:
    SOFindWin();

    QPointer<ServiceContainerControl> m_page;
};
