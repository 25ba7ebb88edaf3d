#pragma once

// The "General" tab of the Campgrounds page: the campground's own fields
// (name, address, contacts, season, quick comment) with their choice lists,
// and the links a click opens: a web search for the campground (Control-
// click on the name), a new mail (Shift-click on the e-mail), its web site
// (Shift-click on the address) and a web map (Shift-click on the latitude,
// or the Map button).

#include <QList>
#include <QPair>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace platform {
class PopupMenu;
}

class CampgroundMainContainerControl : public QWidget {
    Q_OBJECT
public:
    explicit CampgroundMainContainerControl(QWidget* parent = nullptr);

    // The form's fields with the CampGround column each is stored in, in
    // the table's order.
    QList<QPair<QString, QWidget*>> Columns() const;

    // The link handlers (the clicks come through the event filter).
    void tfCGName_MouseDown();
    void tfCGEMail_MouseDown();
    // True when the click ends there (the field was empty): an address
    // opened leaves the click to the field.
    bool tfCGURL_MouseDown();
    bool tfCGGPS_MouseDown();
    void bbMap_Action();

    QLineEdit* tfCGName = nullptr;
    QLineEdit* tfCGAddress1 = nullptr;
    QLineEdit* tfCGAddress2 = nullptr;
    QLineEdit* tfCGCity = nullptr;
    platform::PopupMenu* pumState = nullptr;
    QLineEdit* tfCGzip = nullptr;
    QLineEdit* tfCGCounty = nullptr;
    QLineEdit* tfCGContact = nullptr;
    QLineEdit* tfCGPhone1 = nullptr;
    QLineEdit* tfCGPhone2 = nullptr;
    QLineEdit* tfCGFAX = nullptr;
    QLineEdit* tfCGEMail = nullptr;
    QLineEdit* tfCGURL = nullptr;
    QLineEdit* tfCGGPS = nullptr;
    QLineEdit* tfCGGPS1 = nullptr;
    QPushButton* bbMap = nullptr;
    QLineEdit* tfCGAltitude = nullptr;
    platform::PopupMenu* pumCGOAExp = nullptr;
    platform::PopupMenu* pumCGType = nullptr;
    QLineEdit* tfCGLastVisit = nullptr;
    QLineEdit* tfCGTimesVisited = nullptr;
    QLineEdit* tfCGCkIn = nullptr;
    QLineEdit* tfCGCkOut = nullptr;
    platform::PopupMenu* pumCGSeasonal = nullptr;
    QLineEdit* tfCGOpen = nullptr;
    QLineEdit* tfCGClose = nullptr;
    QLineEdit* tfCGPrmStart = nullptr;
    QLineEdit* tfCGPrmEnd = nullptr;
    QTextEdit* taQNote = nullptr;

signals:
    // The name field's text changed.
    void Name2Pan0(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
};
