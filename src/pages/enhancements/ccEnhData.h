#pragma once

// The Details tab of the Enhancements page: one project's title, vehicle,
// dates and styled description, and below them what the project cost: its
// indirect costs (typed into their list), the service and component records
// linked to it (picked from the two menus with "+", taken out with "-"),
// each list closed by its total row, and the project's total.

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolButton;
class ServiceMenuModel;

namespace platform {
class Anchors;
class ListBox;
class PopupMenu;
}

class ccEnhData : public QWidget {
    Q_OBJECT
public:
    explicit ccEnhData(QWidget* parent = nullptr);
    ~ccEnhData() override;

    // The size the controls are laid out at; they follow the tab's size.
    static QSize DesignSize();

    // The headings and alignment of the service and component lists.
    void EnhanDetailInit();
    // The vehicle and component menus from the pick lists, and the service
    // menu as the services are now (its rows read as they are drawn); the
    // vehicle shown stays chosen, no component is.
    void PopMenu();
    // The project's services and components with their total rows, and the
    // project total (with the indirect costs the cost list holds). False
    // after the database error box: the list being read is empty, the
    // service and component lists stay off until the next fill and the total
    // keeps its text.
    bool FillCostLists(qint64 project);
    // The project total under the lists.
    void ShowTotal(double services, double components, double indirect);
    // Empties the three lists (nothing shown, or a new project).
    void ClearCostLists();
    // The add and remove buttons (and the picture gallery's add button)
    // act only while a stored project is shown.
    void SetButtons(bool projectShown, QWidget* galleryAdd);

    // The project whose lists are shown (0 for none).
    qint64 CurEhID = 0;
    // The project the cost list was last filled for, and the sum of the
    // costs it lists: the total counts those when they cannot be read again.
    qint64 IdcListedFor = 0;
    double IdcListedSum = 0;

    // The form's controls, named as their handlers know them.
    QLabel* Label3 = nullptr;
    QLineEdit* tfProjTitle = nullptr;
    QLabel* Label1 = nullptr;
    platform::PopupMenu* pumVeh = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* tfStartDate = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* tfEndDate = nullptr;
    QLabel* Label11 = nullptr;
    QTextEdit* ftcdesc = nullptr;
    QPushButton* BtnDel = nullptr;
    QPushButton* BtnSave = nullptr;
    QFrame* Separator1 = nullptr;
    QWidget* idcBox = nullptr;   // the indirect costs with their buttons
    QLabel* Label9 = nullptr;
    QToolButton* bbIDCostAdd = nullptr;
    QToolButton* bbIDCostDel = nullptr;
    QToolButton* bbIDCostSave = nullptr;
    platform::ListBox* lbIDC = nullptr;
    QLabel* Label6 = nullptr;
    platform::PopupMenu* pumService = nullptr;
    QToolButton* bbServAdd = nullptr;
    QToolButton* bbServDel = nullptr;
    QLabel* Label7 = nullptr;
    platform::ListBox* lbServ = nullptr;
    QLabel* Label2 = nullptr;
    platform::PopupMenu* pumPart = nullptr;
    QToolButton* bbPartAdd = nullptr;
    QToolButton* bbPartDel = nullptr;
    QLabel* Label10 = nullptr;
    platform::ListBox* lbPart = nullptr;
    QLabel* laTotal = nullptr;

signals:
    // A link was made or broken: the project's cost changed.
    void costsChanged();

private:
    void CreateControls();
    QLabel* label(const char* name, const QString& text, QWidget* buddy);
    QToolButton* bevel(const char* name, const QString& caption, const QString& accessible);
    // A "+" or "-" beside a pick menu, in large monospaced type.
    QToolButton* sign(const char* name, const QString& caption, const QString& accessible);
    // A pick menu with its caption above it and its "+" and "-" beside it.
    struct Picker {
        QLabel* caption;
        QWidget* menu;
        QToolButton* add;
        QToolButton* remove;
    };
    void placePicker(const Picker& p, QPoint captionAt, QRect menuFrame, QPoint addAt, int captionWidth = 100);

    // The chosen menu row's text; empty after telling the user to choose one.
    QString chosen(const platform::PopupMenu* menu) const;
    // The list's selected row, after the question; -1 when there is none
    // (the user is told) or the user said No.
    int rowToRemove(platform::ListBox* list);
    void bbServAdd_Action();
    void bbServDel_Action();
    void bbPartAdd_Action();
    void bbPartDel_Action();
    // After a change of links: the lists again, the shown fields untouched.
    void refreshCosts();

    platform::Anchors* m_anchors = nullptr;
    ServiceMenuModel* m_serviceRows = nullptr;
};
