#pragma once

// The about box: logo, name, version and build, the beta marker in a beta
// build, and buttons that open a support mail, the web site and the store
// page. One at a time; File > Close closes it while it is in front.

#include <QWidget>

class QLabel;
class QPushButton;
class PictureCanvas;

class AboutWindow : public QWidget {
    Q_OBJECT
public:
    // The open about box, or a new one (not yet shown).
    static AboutWindow* Get();
    // The open one, or nullptr.
    static AboutWindow* Current();

    // "Version 4.0.0 (1792)": the short version and the build number.
    static QString VersionText();
    // The store page where a review is written (a setting).
    static QString AppStorePage;

    PictureCanvas* canLogo = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* btnEmailSupport = nullptr;
    QPushButton* btnWebsite = nullptr;
    QPushButton* btnReview = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    PictureCanvas* BetaCanvas = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    explicit AboutWindow(QWidget* parent);
    void colourTexts();
    void Event_Open();
    void AddMenuHandlers();
};
