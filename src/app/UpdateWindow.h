#pragma once

// Offers a newer version found by the update check: download it in the
// browser, be reminded later, or skip it. Feed texts are shown as plain text.

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class PictureCanvas;

class UpdateWindow : public QWidget {
    Q_OBJECT
public:
    static UpdateWindow* Get(QWidget* parent = nullptr);
    static UpdateWindow* Current();

    QString AppName;
    QString LatestVersion;
    bool IsBeta = false;
    qint64 LatestNonrelease = 0;
    QString LatestNotes;
    QString LatestDownloadURL;

    // Composes the title, the version sentence and the notes from the properties.
    void RefreshAll();
    // "4.0.1 Beta (build 35) is now available - you have 4.0.0 Beta (build 34). ..."
    static QString VersionSentence(const QString& latest, bool beta, qint64 latestBuild, const QString& installed,
                                   qint64 installedBuild);
    // What "Skip This Version" stores: "4.0.1b35" for a beta, "4.0.1" otherwise.
    QString SkipValue() const;
    // Whether Download may hand the address on: https on the product site's host.
    static bool TrustedDownload(const QString& address);

    PictureCanvas* LogoCanvas = nullptr;
    QLabel* TitleLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* ReleaseNotesLabel = nullptr;
    QPlainTextEdit* ReleaseNotesArea = nullptr;
    QPushButton* SkipButton = nullptr;
    QPushButton* LaterButton = nullptr;
    QPushButton* DownloadButton = nullptr;

private:
    explicit UpdateWindow(QWidget* parent);
    void DownloadButton_Action();
    void SkipButton_Action();
};
