#pragma once

// The picture gallery of one record: the list of its pictures, the selected
// picture beside it, a row of small buttons (add, remove, enlarge, export,
// turn either way, flip, rename, print) and the rename row. Every change is
// written to t_picture277 at once, whatever the state of the record's own
// Save; a picture is taken only once its record has been saved.
//
// How a page hosts a gallery:
//  1. Implement PictureOwner (usually the page itself): the owner kind, the
//     id of the record on show (0 or less for none) and whether that record
//     is stored. Each page also answers PictureOwnerStillStored, asked
//     before a picture is added: a record being edited may have gone with
//     its vehicle. The Service page also implements ShowRecordButtons, which
//     hides its New/Save and Delete/Cancel buttons while a picture is being
//     renamed.
//  2. Make `new PictureGallery(*this, imagesTab)` and place it over the tab
//     at DesignSize(kind) with all four edges locked (the controls follow
//     the tab's size). The service gallery's controls are framed on the
//     Service page: it is placed at the tab panel's frame there.
//  3. Call ImagePopLB() whenever the page shows another record, after the
//     record is loaded, and also after a new record was first saved or the
//     form was cleared for a new one (then the list empties).
//  4. If the page has tooltips: HelpTagSet(GlobalModule::PrefToolTip).
//  The Enhancements page may disable bbImageAdd while no project is chosen.

#include "data/PictureRecords.h"
#include "shared/WinPict.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace platform {
class Anchors;
class DefaultButtons;
class ListBox;
}

// What a gallery asks of the page that hosts it.
class PictureOwner {
public:
    virtual ~PictureOwner() = default;
    // Which kind of record owns the pictures.
    virtual PictureRecords::Owner PictureOwnerKind() const = 0;
    // The id of the record on show; 0 or less when there is none.
    virtual qint64 PictureOwnerID() const = 0;
    // True when the record on show is stored, so pictures can belong to it.
    virtual bool PictureOwnerSaved() const = 0;
    // Asked before a picture is added: false when the record on show has
    // gone from the file meanwhile (the owner has told the user), so that no
    // picture is stored under an id nothing shows.
    virtual bool PictureOwnerStillStored() { return true; }
    // The page's own record buttons: hidden while the service rename row is
    // open, shown again when it closes.
    virtual void ShowRecordButtons(bool visible) { (void)visible; }
};

class PictureGallery : public QWidget {
    Q_OBJECT
public:
    explicit PictureGallery(PictureOwner& owner, QWidget* parent = nullptr);
    ~PictureGallery() override;

    // The size the gallery's controls are laid out at.
    static QSize DesignSize(PictureRecords::Owner kind);
    PictureRecords::Owner Kind() const { return m_kind; }

    // Refills the list with the pictures of the owner's record on show and
    // selects the first; an open rename row closes.
    void ImagePopLB();
    // Empties the list (the form was cleared for a new record).
    void ClearList();
    // The same, leaving the well showing the picture it shows.
    void ClearListKeepingWell();

    // The operations, each on the selected picture where it needs one.
    void ImageAddFile(const QString& path);   // reads the file; tells the user when it is no picture
    void ImageAddPic(const QImage& picture, const QString& fileName, bool show = true);
    void ImagePopData();
    void ShowPicIW(const QImage& picture);
    // Shows the picture (the placeholder for none) in a well, scaled down to
    // fit it with its proportions; never enlarged. The well becomes visible.
    static void ShowInWell(const QImage& picture, WinPict::ImageWell* well);
    void imageRotCW();
    void ImageRotCCW();
    void ImageFlip();
    void ImageRename();
    void ImageRemove();
    void ImageExport();

    // The handlers of the controls, callable as a user's press.
    void bbImageAdd_Action();
    void bbImageDel_Action();
    void bbExpand_Action();
    void bbExport_Action();
    void bbRotateCW_Action();
    void bbRotateCCW_Action();
    void bbFlip_Action();
    void bbRename_Action();
    void bbPrint_Action();
    void pbImageNChange_Action();
    void pbImageNCancel_Action();
    void lbImage_Change();
    // A drop on the service list; true when it was taken.
    bool lbImageServ_DropObject(const QMimeData* data);
    static bool AcceptsDrop(const QMimeData* data);
    // The service picture's right-click menu.
    void iwServImage_ConstructContextualMenu(QMenu& menu);
    void iwServImage_ContextualMenuAction(const QString& item);

    // Tooltips by the page's preference.
    void HelpTagSet(bool on);

    // True while the service rename row is open.
    bool RenameRowOpen() const { return m_renameOpen; }

    // Return presses the rename row's OK from anywhere on the page while OK
    // is on show and the page's own default button is not (a page whose
    // record buttons sit on another tab than the gallery). Off by default:
    // Return works OK from the name field only.
    void SetOkAnswersReturnOnPage(bool on);

    platform::ListBox* lbImage = nullptr;   // lbImagePart, lbImageEnha, lbImageServ
    WinPict::ImageWell* iwImage = nullptr;  // iwPartImage, iwEnhImage, iwServImage
    QToolButton* bbImageAdd = nullptr;
    QToolButton* bbImageDel = nullptr;
    QToolButton* bbExpand = nullptr;
    QToolButton* bbExport = nullptr;
    QToolButton* bbRotateCW = nullptr;
    QToolButton* bbRotateCCW = nullptr;
    QToolButton* bbFlip = nullptr;
    QToolButton* bbRename = nullptr;
    QToolButton* bbPrint = nullptr;
    QLabel* laImageNChange = nullptr;
    QLineEdit* tfImageName = nullptr;
    QPushButton* pbImageNChange = nullptr;
    QPushButton* pbImageNCancel = nullptr;
    QLabel* laImageNChange1 = nullptr;   // enhancements only
    QTextEdit* ftcNote = nullptr;        // enhancements only
    QLabel* laImageRow = nullptr;        // services only

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildComponent();
    void buildEnhancement();
    void buildService();
    void buildCommon();
    void setColumns(const QString& nameHeading, const QString& widths, bool numbersRight);
    void placeButtons(int top, const QList<int>& lefts, unsigned locks);
    void connectControls();

    // The owner has a stored record; otherwise the user is told.
    bool ownerReady();
    // The checks before a button acts on the selected picture.
    bool buttonMayAct(bool emptyListQuiet);
    // Runs `operation` with the selection put back afterwards.
    template <class F>
    void keepingSelection(F operation);
    void turn(double degrees);
    QByteArray selectedPictureText() const;
    // The selected picture text when it holds a picture; empty when the row
    // has none, or after telling the user that it is unreadable.
    QByteArray readableSelectedPicture() const;
    void showBig();
    qint64 selectedId() const;
    // Each row keeps the id of the record it was listed for: a write goes
    // to that record's picture only.
    void addListRow(qint64 id, const QString& name, const QByteArray& text, qint64 ownerId);
    qint64 selectedOwner() const;
    // The note a write stores: none (the stored one stays) while the note
    // area still shows another picture's, left untouched.
    std::optional<QString> noteText() const;
    void closeRenameRow();
    // Fills the list again after a picture's removal; a refill that cannot
    // read keeps the other rows of a list read whole.
    void refillAfterRemoving(int removedRow);
    // The heading as laid out, marking the order the pictures were added in.
    void showAddedOrder();
    void showEditButtons(bool on);

    PictureOwner& m_owner;
    PictureRecords::Owner m_kind;
    platform::Anchors* m_anchors = nullptr;
    platform::DefaultButtons* m_pageKeys = nullptr;   // the page's Escape (and, when asked, Return)
    bool m_okOnPage = false;
    bool m_renameOpen = false;   // the service rename row is open
    bool m_loading = false;
    bool m_stale = false;   // the list waits for the gallery to show
    bool m_unread = false;  // the last fill could not read the pictures
    // The selected picture's name and note could not be read: the fields
    // still show the picture selected before, until the user edits them.
    bool m_fieldsUnread = false;
    bool m_nameTyped = false;
    bool m_noteTyped = false;
};
