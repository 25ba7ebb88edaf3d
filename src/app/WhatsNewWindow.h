#pragma once

// Tells the user once per installed version what is new in it; opening it
// records the version as shown.

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class PictureCanvas;

class WhatsNewWindow : public QWidget {
    Q_OBJECT
public:
    // The open window, or a new one (opened, so the version is recorded).
    static WhatsNewWindow* Get(QWidget* parent = nullptr);
    static WhatsNewWindow* Current();

    // "4.0.0.1792": what "ReleaseNotesShownFor" holds for this build.
    static QString InstalledVersionValue();
    // "What's New In WMRL 4.0.0 Beta (Build 1792)", without the beta words
    // outside a beta build.
    static QString Heading(const QString& shortVersion, int build, int stage);
    static QString NotesText();

    PictureCanvas* LogoCanvas = nullptr;
    QLabel* VersionLabel = nullptr;
    QPlainTextEdit* ReleaseNotesArea = nullptr;
    QPushButton* ContinueButton = nullptr;

private:
    explicit WhatsNewWindow(QWidget* parent);
    void Event_Open();
};
