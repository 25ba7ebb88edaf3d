#pragma once

// The scanned-document inventory: checks the document names that service
// records carry against the files of a folder the user picks. The left list
// shows every file with the number of records naming it, flags files no
// record names and names no file holds; the right list shows the records
// that name no document. Double-clicks open a document or go to a record.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class ServiceContainerControl;

namespace platform {
class Anchors;
class Database;
class ListBox;
}

class winSDAudit : public QWidget {
    Q_OBJECT
public:
    // A hidden window over `page`'s main window; the page is where its
    // double-clicks lead.
    explicit winSDAudit(ServiceContainerControl* page);

    // Asks for the folder to check, fills both lists and shows the window.
    // Cancelling the folder closes the window unseen.
    void DoList();

    void lbSO_DoubleClick();
    void PushButton1_Action();
    void lbSO1_DoubleClick();
    void PushButton2_Action();

    // Column texts of the file list.
    static QString NotUsedText() { return QStringLiteral("Have Document - Reference # not used"); }
    static QString NoDocumentText() { return QStringLiteral("Have reference # - but no document on disk"); }

    platform::ListBox* lbSO = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QLabel* Label2 = nullptr;
    platform::ListBox* lbSO1 = nullptr;
    QPushButton* PushButton2 = nullptr;

    // The trimmed, non-empty document names of the service records, one per
    // record, and the names of the listed files as the folder gives them.
    QStringList SOListDB;
    qint64 NumOfSORecords = 0;
    QStringList SOListDk;
    qint64 NumOfSODkRecords = 0;

private:
    void BuildSOList();
    void DoMatch();
    // The page's folder question; false without a page.
    bool setFolder();

    QPointer<ServiceContainerControl> m_page;
    // The file the record rows were read from and its count of deletes then.
    std::weak_ptr<platform::Database> m_readFrom;
    qint64 m_deletesBefore = 0;
    platform::Anchors* m_anchors = nullptr;
};
