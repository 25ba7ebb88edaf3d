/*
 * Shows the pictures of one owner record in a list beside an image well and lets the user add,
 * turn, rename, export, print and remove them. The constructor builds the common controls, lays
 * them out for the kind of owner and connects them. A row carries the picture's ID as text and the
 * picture text and owner's ID as cell tags; changes go through PictureRecords first and reach the
 * row once stored. ImagePopLB refills the list, while m_loading, m_stale and m_unread tell that it
 * is being emptied, waits to be visible or could not be read.
 */
#include "shared/PictureGallery.h"

#include "data/PictureText.h"
#include "data/UserFolders.h"
#include "data/filetypes/ImageFileTypes.h"
#include "platform/IconContrast.h"
#include "platform/Pictures.h"
#include "platform/Rtf.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/DefaultButtons.h"
#include "platform/widgets/FigureNames.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"
#include "shared/Drops.h"
#include "shared/EmbeddedPictures.h"
#include "shared/PictureDisplay.h"
#include "shared/RowStripes.h"
#include "shared/StyledText.h"
#include "shared/WindowFonts.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

using PictureRecords::Owner;

namespace {

const QString kNotAvailable = QStringLiteral("Picture not avaliable.");
const QString kBlankName = QStringLiteral("Name cannot be blank");
const QString kSaveServiceFirst =
    QStringLiteral("Pictures can be added once the service record has been saved. Please save it first.");
const QString kSelectRow = QStringLiteral("Please select a Row in the List Box and try again.");

// The service picture's menu.
const QString kShowBig = QStringLiteral("Show Big Picture");
const QString kExportImage = QStringLiteral("Export Image");
const QString kRemoveImage = QStringLiteral("Remove Image");
const QString kRename = QStringLiteral("Rename");
const QString kRotateCW = QStringLiteral("Rotate 90\u00BA clockwise");
const QString kRotateCCW = QStringLiteral("Rotate 90\u00BA counter clockwise");
const QString kRotateHalf = QStringLiteral("Rotate 180\u00BA clockwise");

constexpr unsigned kAll = platform::LockLeft | platform::LockTop | platform::LockRight | platform::LockBottom;
constexpr unsigned kLeftTop = platform::LockLeft | platform::LockTop;
constexpr unsigned kLeftBottom = platform::LockLeft | platform::LockBottom;

// The service gallery spans the Service page's tab panel, whose corner lies
// here on the page; its controls are placed in page coordinates.
constexpr int kServLeft = 16;
constexpr int kServTop = 378;

// A small button with the program's icon for it; without the icon a glyph
// stands in.
QToolButton* bevelButton(QWidget* parent, EmbeddedPictures::Picture (*icon)(), const QString& glyph,
                         const QString& name)
{
    auto* b = new QToolButton(parent);
    b->setAccessibleName(name);
    b->setFocusPolicy(Qt::TabFocus);
    // A tool button in its default style shows its text only while it has no icon, so the glyph
    // gives way as soon as setReadableIcons sets one.
    b->setText(glyph);
    // The image is kept as a property and not set as the icon here: setReadableIcons derives the
    // icon from it again at each palette change and so starts from the unaltered picture every
    // time.
    if (icon)
        if (const EmbeddedPictures::Picture picture = icon())
            b->setProperty("picture", *picture);
    return b;
}

// The pictures are drawn in black for light buttons: on dark ones they get
// a light outline. (The buttons take the gallery's colours, which change
// before theirs.)
void setReadableIcons(QWidget* gallery)
{
    const QColor background = gallery->palette().color(QPalette::Button);
    for (QToolButton* b : gallery->findChildren<QToolButton*>()) {
        // Buttons made without an icon function have no such property; the null image leaves them
        // with their glyph.
        const QImage picture = b->property("picture").value<QImage>();
        if (!picture.isNull())
            b->setIcon(platform::ReadableButtonIcon(picture, background));
    }
}

QString imageOpenFilter()
{
    // Both kinds have to be known. With either missing the fixed filter stands in, so that the
    // dialog still offers JPEG as well as PNG files.
    const FileTypeSet::Kind jpeg = ImageFileTypes::ImageJpeg();
    const FileTypeSet::Kind png = ImageFileTypes::ImagePng();
    if (jpeg && png)
        return platform::FileType::DialogFilter(jpeg->ToString() + QLatin1Char(';') + png->ToString());
    return QStringLiteral("image/jpeg, image/png (*.jfif *.jpe *.jpeg *.jpg *.png)");
}

QString pngFilter()
{
    const FileTypeSet::Kind png = ImageFileTypes::ImagePng();
    return png ? platform::FileType::DialogFilter(png->ToString()) : QStringLiteral("image/png (*.png)");
}

bool droppableFile(const QString& path)
{
    // The kind is judged by the file name alone, without opening the file. A file with a fitting
    // ending but other contents passes here and is turned down by ImageAddFile, when reading it
    // gives no picture.
    static const QStringList kinds{QStringLiteral("image/jpeg"), QStringLiteral("image/gif"),
                                   QStringLiteral("image/png")};
    return kinds.contains(QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name());
}

QRect availableArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without any screen a fixed area stands in, so ImageAddPic still has a size to scale to.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1440, 875);
}

} // namespace

PictureGallery::PictureGallery(PictureOwner& owner, QWidget* parent)
    : QWidget(parent)
    , m_owner(owner)
    , m_kind(owner.PictureOwnerKind())
{
    // The build functions place their controls through m_anchors, so it has to exist before them.
    // buildCommon in turn comes before the kind's own function, which places and partly hides the
    // controls made there.
    m_anchors = new platform::Anchors(this, DesignSize(m_kind));
    buildCommon();
    switch (m_kind) {
    case Owner::Component:
        buildComponent();
        break;
    case Owner::Enhancement:
        buildEnhancement();
        break;
    case Owner::Service:
        buildService();
        break;
    }
    // The service tab's buttons carry the larger text, the print button
    // everywhere; "+" and "-" are bold.
    for (QToolButton* button : {bbImageAdd, bbImageDel, bbExpand, bbExport, bbRotateCW, bbRotateCCW, bbFlip, bbRename,
                                bbPrint})
        GlobalModule::SetPixelSize(button, button == bbPrint || m_kind == Owner::Service ? 18 : 10,
                                   button == bbImageAdd || button == bbImageDel);
    // 18 px would not fit the service name field's 22 px: it keeps the default.
    if (m_kind != Owner::Service)
        GlobalModule::SetPixelSize(tfImageName, 12);
    GlobalModule::StripeEvenRows(lbImage);
    connectControls();
    // The rename row's Cancel is the host page's cancel button: while it
    // shows, Escape presses it from anywhere on the page.
    if (auto* page = dynamic_cast<QWidget*>(&m_owner)) {
        // An owner that is no widget gets no page keys; SetOkAnswersReturnOnPage allows for that.
        m_pageKeys = new platform::DefaultButtons(page);
        m_pageKeys->SetCancel(pbImageNCancel);
    }
    resize(DesignSize(m_kind));
}

PictureGallery::~PictureGallery() = default;

QSize PictureGallery::DesignSize(Owner kind)
{
    // The rectangles in the build functions are laid out for this size, which the anchors and the
    // constructor's final resize share. A change here calls for a change of those coordinates too.
    return kind == Owner::Service ? QSize(1064, 322) : QSize(880, 600);
}

void PictureGallery::buildCommon()
{
    lbImage = new platform::ListBox(this);
    lbImage->SetColumnCount(3);
    lbImage->SetHasHeading(true);
    lbImage->setAccessibleName(QStringLiteral("Images"));
    iwImage = new WinPict::ImageWell(this);
    iwImage->setAccessibleName(QStringLiteral("Picture"));

    // Each entry points at the member to fill, so that one loop can create the buttons and store
    // them where the rest of the class finds them.
    const struct {
        QToolButton** button;
        EmbeddedPictures::Picture (*icon)();
        const char* glyph;
        const char* name;
    } buttons[] = {
        {&bbImageAdd, nullptr, "+", "Add picture"},
        {&bbImageDel, nullptr, "-", "Remove picture"},
        {&bbExpand, EmbeddedPictures::picexpand2, "\u2922", "Enlarge picture"},
        {&bbExport, EmbeddedPictures::picexport, "\u21EA", "Export picture"},
        {&bbRotateCW, EmbeddedPictures::picrotateCW, "\u21BB", "Rotate clockwise"},
        {&bbRotateCCW, EmbeddedPictures::picrotateCCW, "\u21BA", "Rotate counter-clockwise"},
        {&bbFlip, EmbeddedPictures::picarrow2, "\u21C5", "Flip picture"},
        {&bbRename, EmbeddedPictures::picpen, "\u270E", "Rename picture"},
        {&bbPrint, EmbeddedPictures::print, "P", "Print picture"},
    };
    for (const auto& b : buttons)
        *b.button = bevelButton(this, b.icon, QString::fromUtf8(b.glyph),
                                QString::fromLatin1(b.name));
    // Until now the buttons carry their pictures only as a property; this first call turns them
    // into icons, and changeEvent repeats it later.
    setReadableIcons(this);

    laImageNChange = new QLabel(QStringLiteral("Image Name"), this);
    QFont bold = laImageNChange->font();
    bold.setBold(true);
    laImageNChange->setFont(bold);
    tfImageName = platform::NoLengthLimit(new QLineEdit(this));
    laImageNChange->setBuddy(tfImageName);
    tfImageName->setAccessibleName(QStringLiteral("Image Name"));
    pbImageNChange = new QPushButton(QStringLiteral("OK"), this);
    pbImageNCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Tab goes along the row as it stands: Cancel left of OK.
    setTabOrder(tfImageName, pbImageNCancel);
    setTabOrder(pbImageNCancel, pbImageNChange);
}

void PictureGallery::placeButtons(int top, const QList<int>& lefts, unsigned locks)
{
    // The entries of `lefts` belong to these buttons in this order, so a caller has to pass nine
    // values, with INT_MIN for a button it leaves out.
    QToolButton* buttons[] = {bbImageAdd, bbImageDel, bbExpand, bbExport, bbRotateCW,
                              bbRotateCCW, bbFlip, bbRename, bbPrint};
    // 30 wide, narrowed where the next one starts sooner, so that none
    // covers its neighbour's edge.
    for (int i = 0; i < 9; ++i) {
        if (lefts.at(i) == INT_MIN)
            continue;
        int width = 30;
        for (int j = i + 1; j < 9; ++j) {
            if (lefts.at(j) != INT_MIN) {
                // With lefts of 50 and 79 the first button becomes 29 wide. Left-out buttons are
                // passed over: in the component layout the one at 200 is measured against 230 and
                // keeps its 30, as does the last, which has no neighbour.
                width = std::min(width, lefts.at(j) - lefts.at(i));
                break;
            }
        }
        m_anchors->Place(buttons[i], lefts.at(i), top, width, 24, locks);
    }
}

void PictureGallery::setColumns(const QString& nameHeading, const QString& widths, bool numbersRight)
{
    lbImage->SetHeading(0, QStringLiteral("ID"));
    lbImage->SetHeading(1, nameHeading);
    lbImage->SetHeading(2, QStringLiteral("Size"));
    lbImage->SetColumnWidths(widths);
    if (numbersRight) {
        lbImage->SetColumnAlignment(0, platform::ListBox::Alignment::Right);
        lbImage->SetColumnAlignment(2, platform::ListBox::Alignment::Right);
    }
}

void PictureGallery::buildComponent()
{
    m_anchors->Place(lbImage, 20, 20, 333, 497,
                     platform::LockLeft | platform::LockTop | platform::LockBottom);
    m_anchors->Place(iwImage, 365, 20, 495, 560, kAll);
    // INT_MIN stands in the place of bbRename, which is hidden just below.
    placeButtons(517, {20, 50, 80, 110, 140, 170, 200, INT_MIN, 230}, kLeftBottom);
    // No renaming is offered here: the rename controls stay out of sight.
    for (QWidget* w : {static_cast<QWidget*>(bbRename), static_cast<QWidget*>(laImageNChange),
                       static_cast<QWidget*>(tfImageName)})
        w->hide();
    m_anchors->Place(pbImageNCancel, 181, 560, 80, 20, kLeftBottom);
    m_anchors->Place(pbImageNChange, 273, 560, 80, 20, kLeftBottom);
    setColumns(QStringLiteral("Image Name"), QStringLiteral("15%,*,20%"), true);
}

void PictureGallery::buildEnhancement()
{
    m_anchors->Place(lbImage, 20, 20, 340, 309, kLeftTop);
    m_anchors->Place(iwImage, 372, 20, 488, 560, kAll);
    placeButtons(329, {20, 50, 79, 108, 138, 168, 197, 226, 255}, kLeftTop);
    m_anchors->Place(laImageNChange, 20, 365, 88, 22, kLeftTop);
    m_anchors->Place(tfImageName, 20, 386, 340, 22, kLeftTop);
    laImageNChange1 = new QLabel(QStringLiteral("Notes"), this);
    laImageNChange1->setFont(laImageNChange->font());
    m_anchors->Place(laImageNChange1, 20, 420, 88, 22, kLeftTop);
    ftcNote = new QTextEdit(this);
    // The note is kept with its styles, as every note of the program is.
    ftcNote->setAcceptRichText(true);
    ftcNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ftcNote->setAccessibleName(QStringLiteral("Notes"));
    laImageNChange1->setBuddy(ftcNote);
    m_anchors->Place(ftcNote, 20, 441, 340, 107, platform::LockLeft | platform::LockTop | platform::LockBottom);
    m_anchors->Place(pbImageNCancel, 188, 560, 80, 20, kLeftBottom);
    m_anchors->Place(pbImageNChange, 280, 560, 80, 20, kLeftBottom);
    // buildCommon led Tab from the name straight to Cancel. The note goes in between, and the rest
    // of the chain is laid again behind it.
    setTabOrder(tfImageName, ftcNote);
    setTabOrder(ftcNote, pbImageNCancel);
    setTabOrder(pbImageNCancel, pbImageNChange);
    setColumns(QStringLiteral("Images - Name"), QStringLiteral("15%,*,20%"), true);
}

void PictureGallery::buildService()
{
    // Takes page coordinates and turns them into the gallery's own: the list given at (36, 416)
    // lands at (36 - 16, 416 - 378), that is (20, 38).
    auto at = [this](QWidget* w, int left, int top, int width, int height, unsigned locks) {
        m_anchors->Place(w, left - kServLeft, top - kServTop, width, height, locks);
    };
    at(lbImage, 36, 416, 582, 173, platform::LockLeft | platform::LockTop | platform::LockBottom);
    at(iwImage, 661, 416, 399, 264, kAll);
    placeButtons(590 - kServTop, {36 - kServLeft, 65 - kServLeft, 94 - kServLeft, 123 - kServLeft, 152 - kServLeft,
                                  181 - kServLeft, 210 - kServLeft, 239 - kServLeft, 268 - kServLeft},
                 kLeftBottom);
    laImageRow = new QLabel(QStringLiteral("row"), this);
    GlobalModule::SetPixelSize(laImageRow, 10);
    // Under the right end of the list, kept with the button row.
    at(laImageRow, 577, 590, 41, 22, kLeftBottom);
    platform::NameFigure(laImageRow, QStringLiteral("Image row"));
    // The rename row stands under the tools, above the tab's record counters
    // in its lower-left corner: both stay in sight and apart while a name is
    // typed, and the row ends inside the tab. The caption ends where the
    // field begins.
    at(laImageNChange, 36, 618, 90, 18, kLeftBottom);
    at(tfImageName, 36, 636, 384, 22, kLeftBottom);
    at(pbImageNCancel, 444, 653, 80, 20, kLeftBottom);
    at(pbImageNChange, 536, 653, 80, 20, kLeftBottom);
    for (QWidget* w : {static_cast<QWidget*>(laImageNChange), static_cast<QWidget*>(tfImageName),
                       static_cast<QWidget*>(pbImageNCancel), static_cast<QWidget*>(pbImageNChange)})
        w->hide();
    setColumns(QStringLiteral("Images - Name"), QStringLiteral("10%,*,15%"), false);
    // Laid out sorted by its ID column: a first click on "ID" turns the order.
    showAddedOrder();
    lbImage->setAcceptDrops(true);
    lbImage->viewport()->setAcceptDrops(true);
    // In a scroll area, drag and drop events arrive at the viewport and not at the list box
    // itself, so the filter has to sit there; eventFilter compares with the viewport for the same
    // reason.
    lbImage->viewport()->installEventFilter(this);
    // With this policy the right click arrives as a context menu event, which eventFilter catches
    // to open the menu.
    iwImage->setContextMenuPolicy(Qt::DefaultContextMenu);
    iwImage->installEventFilter(this);
}

void PictureGallery::connectControls()
{
    connect(lbImage, &platform::ListBox::change, this, &PictureGallery::lbImage_Change);
    connect(bbImageAdd, &QToolButton::clicked, this, &PictureGallery::bbImageAdd_Action);
    connect(bbImageDel, &QToolButton::clicked, this, &PictureGallery::bbImageDel_Action);
    connect(bbExpand, &QToolButton::clicked, this, &PictureGallery::bbExpand_Action);
    connect(bbExport, &QToolButton::clicked, this, &PictureGallery::bbExport_Action);
    connect(bbRotateCW, &QToolButton::clicked, this, &PictureGallery::bbRotateCW_Action);
    connect(bbRotateCCW, &QToolButton::clicked, this, &PictureGallery::bbRotateCCW_Action);
    connect(bbFlip, &QToolButton::clicked, this, &PictureGallery::bbFlip_Action);
    connect(bbRename, &QToolButton::clicked, this, &PictureGallery::bbRename_Action);
    connect(bbPrint, &QToolButton::clicked, this, &PictureGallery::bbPrint_Action);
    connect(pbImageNChange, &QPushButton::clicked, this, &PictureGallery::pbImageNChange_Action);
    connect(pbImageNCancel, &QPushButton::clicked, this, &PictureGallery::pbImageNCancel_Action);
    // Return and Escape in the name field work the row's OK and Cancel.
    connect(tfImageName, &QLineEdit::returnPressed, this, [this] {
        // Pressed by the page's keys instead: the key goes on up to them.
        if (m_okOnPage)
            return;
        // OK is hidden while there is nothing to store, and Return then does nothing.
        if (!pbImageNChange->isHidden())
            pbImageNChange_Action();
    });
    tfImageName->installEventFilter(this);
    // For these kinds a change in a field brings up OK and Cancel, and the flags keep which field
    // it was. The service row opens through ImageRename, with its buttons, so typing has nothing
    // to bring up there.
    if (m_kind != Owner::Service) {
        connect(tfImageName, &QLineEdit::textChanged, this, [this] {
            m_nameTyped = true;
            showEditButtons(true);
        });
        if (ftcNote) {
            connect(ftcNote, &QTextEdit::textChanged, this, [this] {
                m_noteTyped = true;
                showEditButtons(true);
            });
            ftcNote->installEventFilter(this);
        }
    }
}

void PictureGallery::SetOkAnswersReturnOnPage(bool on)
{
    // Without page keys m_okOnPage is left alone, so the name field goes on handling Return
    // itself.
    if (!m_pageKeys)
        return;
    // The flag makes the name field's own Return handler step aside. With both at work, one Return
    // in the field would carry out OK twice.
    m_okOnPage = on;
    m_pageKeys->SetDefault(on ? pbImageNChange : nullptr);
}

void PictureGallery::showEditButtons(bool on)
{
    pbImageNChange->setVisible(on);
    pbImageNCancel->setVisible(on);
}

// ---- filling and showing

void PictureGallery::ImagePopLB()
{
    // The row was opened on a picture of the list that is about to go.
    closeRenameRow();
    // Emptying the list may report a change of selection. lbImage_Change is kept out meanwhile and
    // called once afterwards, when rows and heading agree again.
    m_loading = true;
    lbImage->DeleteAllRows();
    m_loading = false;
    // The pictures come in the order they were added, whatever heading the
    // user sorted by: the heading shows that order again.
    showAddedOrder();
    lbImage_Change();
    // Pictures are read when the gallery is on show, not for a record
    // paged past with the Images tab closed.
    m_stale = !isVisible();
    // A list whose reading is put off does not count as failed. showEvent calls this method again
    // while m_stale is set, and that reading then settles the flag.
    m_unread = false;
    if (m_stale)
        return;
    // Asked once, so that all the rows of this filling are tagged with the owner they were read
    // for.
    const qint64 ownerId = m_owner.PictureOwnerID();
    bool read = true;
    for (const PictureRecords::Picture& p : PictureRecords::OwnerPictures(m_kind, ownerId, &read))
        addListRow(p.id, p.name, p.data, ownerId);
    // A failed reading is remembered: ImageAddPic and ImageRemove then read the list again instead
    // of relying on the rows shown.
    m_unread = !read;
    lbImage->SetListIndex(lbImage->ListCount() > 0 ? 0 : -1);
    if (m_kind != Owner::Service)
        ImagePopData();
    lbImage->setEnabled(true);
}

void PictureGallery::addListRow(qint64 id, const QString& name, const QByteArray& text, qint64 ownerId)
{
    // selectedPictureText reads the tag of column 0 back and selectedOwner that of column 1, so
    // the two places have to stay in step with them. The size shown is that of the stored text,
    // not of the decoded picture.
    lbImage->AddRow(QStringList{QString::number(id), name, PictureRecords::SizeText(text.size())});
    lbImage->SetCellTag(lbImage->LastIndex(), 0, text);
    lbImage->SetCellTag(lbImage->LastIndex(), 1, ownerId);
}

qint64 PictureGallery::selectedOwner() const
{
    // This is the owner the row was listed for, which need not be the one the host has on show by
    // now. Changes and removals use it, so that they reach the record the picture came from.
    const int row = lbImage->ListIndex();
    return row < 0 ? 0 : lbImage->CellTag(row, 1).toLongLong();
}

void PictureGallery::showAddedOrder()
{
    // The service list marks its ID heading, the others none.
    const int column = m_kind == Owner::Service ? 0 : -1;
    if (column >= 0)
        lbImage->SetColumnSortDirection(column, platform::ListBox::Ascending);
    lbImage->SetSortedColumn(column);
}

void PictureGallery::ClearList()
{
    closeRenameRow();
    // m_loading is not set here, so a change the list reports goes through to lbImage_Change and
    // the well. ClearListKeepingWell holds that back and leaves the picture standing.
    lbImage->DeleteAllRows();
}

void PictureGallery::ClearListKeepingWell()
{
    closeRenameRow();
    m_loading = true;
    lbImage->DeleteAllRows();
    m_loading = false;
}

void PictureGallery::lbImage_Change()
{
    if (m_loading)
        return;
    // For a component or an enhancement, a disabled list leaves the well and the fields as they
    // are.
    if (m_kind != Owner::Service && !lbImage->isEnabled())
        return;
    const int row = lbImage->ListIndex();
    if (row < 0) {
        // The null picture makes ShowInWell put up the placeholder.
        ShowPicIW(QImage());
    } else {
        ShowPicIW(GlobalModule::StringToPicture(selectedPictureText()));
        if (m_kind != Owner::Service)
            ImagePopData();
    }
    // The label exists for the service kind alone. It shows the list's own index: 0 for the first
    // row, -1 when none is selected.
    if (laImageRow)
        laImageRow->setText(QString::number(row));
}

void PictureGallery::ImagePopData()
{
    const qint64 id = selectedId();
    if (lbImage->ListIndex() >= 0) {
        // Name and note are read from the record and not from the row, which holds no note at all.
        const auto stored = PictureRecords::FindNameAndNote(m_kind, selectedOwner(), id);
        if (stored) {
            if (ftcNote)
                StyledText::fillStyledFromRtf(*ftcNote, stored->note);
            tfImageName->setText(stored->name);
        }
        // When the record was not found, the fields still show the picture selected before. The
        // flag makes pbImageNChange_Action keep the listed name and noteText answer nothing,
        // unless the user has typed in the field concerned.
        m_fieldsUnread = !stored;
    }
    // Filling the fields emits textChanged, whose handlers set these flags and show the buttons.
    // Both are therefore reset after the filling; done before it, a mere change of row would look
    // like an edit.
    m_nameTyped = m_noteTyped = false;
    showEditButtons(false);
}

void PictureGallery::ShowPicIW(const QImage& picture)
{
    ShowInWell(picture, iwImage);
}

void PictureGallery::ShowInWell(const QImage& picture, WinPict::ImageWell* well)
{
    const QImage shown = GlobalModule::PictureOrBlank(picture);
    // A picture that fits keeps its size and is never enlarged; otherwise the tighter ratio
    // counts. For 800 by 600 in a well of 495 by 560 that is min(0.619, 0.933), which gives 495 by
    // 371.
    double factor = 1.0;
    if (well->width() < shown.width() || well->height() < shown.height())
        factor = std::min(double(well->width()) / shown.width(), double(well->height()) / shown.height());
    // Cutting off the fraction could leave a side of 0: a picture of 4000 by 5 in a well 400 wide
    // and high gets the factor 0.1 and a height of 0.5. Such a side is raised to 1.
    const QSize size(std::max(1, int(std::trunc(shown.width() * factor))),
                     std::max(1, int(std::trunc(shown.height() * factor))));
    well->setImage(GlobalModule::ScaledCopy(shown, size));
    well->show();
}

// ---- adding

bool PictureGallery::ownerReady()
{
    // An owner that was never saved has no ID to file a picture under. The message depends on the
    // kind, as a service is saved by the user while the others are chosen in a list.
    if (!m_owner.PictureOwnerSaved() || m_owner.PictureOwnerID() < 1) {
        platform::dialogs().msgBox(m_kind == Owner::Service ? kSaveServiceFirst : kSelectRow);
        return false;
    }
    return m_owner.PictureOwnerStillStored();
}

void PictureGallery::bbImageAdd_Action()
{
    // Asked before the file dialog, so that nobody chooses a file in vain; ImageAddPic asks again
    // just before it stores the picture.
    if (!ownerReady())
        return;
    const QString path = platform::fileDialogs().openFile(QStringLiteral("Select a Image file"),
                                                          GlobalModule::DocumentsFolder(), imageOpenFilter());
    if (path.isEmpty())
        return;
    ImageAddFile(path);
}

void PictureGallery::ImageAddFile(const QString& path)
{
    const QImage picture = platform::ReadPictureFile(path);
    if (picture.isNull()) {
        platform::dialogs().msgBox(kNotAvailable);
        return;
    }
    ImageAddPic(picture, QFileInfo(path).fileName(), true);
}

void PictureGallery::ImageAddPic(const QImage& picture, const QString& fileName, bool show)
{
    if (!ownerReady())
        return;
    if (picture.isNull()) {
        platform::dialogs().msgBox(kNotAvailable);
        return;
    }
    // The shared viewer over the screen's free area: the picture is scaled to
    // fit it, up or down, and stored as its image well then shows it.
    WinPict* viewer = WinPict::instance();
    const QRect area = availableArea();
    viewer->move(0, area.top());
    viewer->SetSize(area.width(), area.height());
    const QImage scaled = GlobalModule::ResizeToFit(picture, viewer->width(), viewer->height());
    // PictureToString takes its image from the well that this call fills, so the two cannot change
    // places.
    WinPict::ImageShow(scaled);
    const QByteArray text = GlobalModule::PictureToString(viewer->IWpic->Image(), 100);
    if (text.isEmpty()) {
        platform::dialogs().msgBox(kNotAvailable);
        return;
    }
    const QString name = fileName.isEmpty() ? PictureRecords::kNoName : PictureRecords::PictureName(fileName);
    const qint64 ownerId = m_owner.PictureOwnerID();
    // The record comes first, because the row needs its ID. An ID below 1 means that nothing was
    // stored, and list and well then stay as they were.
    const qint64 id = PictureRecords::AddPicRecord(m_kind, ownerId, name, text);
    if (id < 1)
        return;
    viewer->laName->setText(name);
    // With `show` false the viewer has served for the scaling only and stays out of sight.
    viewer->setVisible(show);

    if (m_unread) {
        // The list could not be read: alone, the new picture would hide
        // the stored ones. They are listed again with it, the new one chosen.
        ImagePopLB();
        // The refill has selected the first row, so the new picture is looked up by its ID and
        // chosen instead.
        for (int row = 0; row < lbImage->ListCount(); ++row)
            if (lbImage->Cell(row, 0).toLongLong() == id) {
                lbImage->SetListIndex(row);
                return;
            }
        if (m_unread) {
            // Still unread: the new picture is listed alone and chosen, so
            // the rename row holds its name, not one of a picture gone from
            // the list.
            addListRow(id, name, text, ownerId);
            lbImage->SetListIndex(lbImage->LastIndex());
            return;
        }
    }
    addListRow(id, name, text, ownerId);
    ShowPicIW(scaled);
}

bool PictureGallery::AcceptsDrop(const QMimeData* data)
{
    if (!data)
        return false;
    // A dropped file decides alone: one of another kind refuses the drop, even when the data
    // offers an image as well.
    const QString file = GlobalModule::FirstDroppedFile(data);
    if (!file.isEmpty())
        return droppableFile(file);
    return data->hasImage();
}

bool PictureGallery::lbImageServ_DropObject(const QMimeData* data)
{
    if (m_kind != Owner::Service || !AcceptsDrop(data))
        return false;
    // From here on the drop counts as dealt with, so the answer is true even when nothing gets
    // added. False is left for data that this gallery does not take.
    if (!ownerReady())
        return true;
    const QString file = GlobalModule::FirstDroppedFile(data);
    if (!file.isEmpty()) {
        ImageAddFile(file);
        return true;
    }
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    if (picture.isNull()) {
        platform::dialogs().msgBox(kNotAvailable);
        return true;
    }
    // A dropped image brings no file name; the empty one makes ImageAddPic use
    // PictureRecords::kNoName.
    ImageAddPic(picture, QString(), true);
    return true;
}

// ---- acting on the selected picture

bool PictureGallery::buttonMayAct(bool emptyListQuiet)
{
    // For a component or an enhancement an empty list ends the matter here, before IsNOTvalidRow
    // is asked.
    if (emptyListQuiet && m_kind != Owner::Service && lbImage->ListCount() == 0)
        return false;
    return !GlobalModule::IsNOTvalidRow(lbImage);
}

template <class F>
void PictureGallery::keepingSelection(F operation)
{
    // The row number is kept, not the picture. After the last of five rows is removed, row 4 no
    // longer exists and min(4, 3) selects the new last one; when the only row goes, min(0, -1)
    // leaves nothing selected.
    const int row = lbImage->ListIndex();
    operation();
    if (lbImage->ListIndex() != row)
        lbImage->SetListIndex(std::min(row, lbImage->ListCount() - 1));
}

QByteArray PictureGallery::selectedPictureText() const
{
    const int row = lbImage->ListIndex();
    return row < 0 ? QByteArray() : lbImage->CellTag(row, 0).toByteArray();
}

qint64 PictureGallery::selectedId() const
{
    const int row = lbImage->ListIndex();
    return row < 0 ? 0 : lbImage->Cell(row, 0).toLongLong();
}

std::optional<QString> PictureGallery::noteText() const
{
    // Kinds without a note field always give an empty note.
    if (!ftcNote)
        return QString();
    // The field may still show the note of the picture selected before. Answering nothing, which
    // differs from an empty note, keeps it from being passed off as this picture's; once the user
    // has typed, the field counts.
    if (m_fieldsUnread && !m_noteTyped)
        return std::nullopt;
    return StyledText::styledRtf(*ftcNote);
}

void PictureGallery::turn(double degrees)
{
    // Turns the selected picture by decoding its text, rotating the image and encoding it again.
    // The record is stored with the listed name, not one being typed, but with the note as it
    // stands in the field, typed changes included.
    const int row = lbImage->ListIndex();
    if (row < 0)
        return;
    const QImage picture = GlobalModule::StringToPicture(selectedPictureText());
    const QImage turned = platform::RotatePicture(picture, degrees, Qt::white);
    const QByteArray text = GlobalModule::PictureToString(turned);
    if (text.isEmpty()) {
        platform::dialogs().msgBox(kNotAvailable);
        return;
    }
    // The row shows the turned picture only once it is stored.
    if (!PictureRecords::ImageUpdatePicRecord(m_kind, selectedOwner(), selectedId(), lbImage->Cell(row, 1), text,
                                              noteText()))
        return;
    // The tag has to follow the record, because the next turn starts from it: two quarter turns
    // then add up to a half turn.
    lbImage->SetCellTag(row, 0, text);
    ShowPicIW(turned);
}

void PictureGallery::imageRotCW()
{
    // Degrees count counter-clockwise here, so a clockwise quarter turn is negative.
    turn(-90.0);
}

void PictureGallery::ImageRotCCW()
{
    turn(90.0);
}

void PictureGallery::ImageFlip()
{
    turn(180.0);
}

void PictureGallery::bbRotateCW_Action()
{
    if (buttonMayAct(true))
        keepingSelection([this] { imageRotCW(); });
}

void PictureGallery::bbRotateCCW_Action()
{
    if (buttonMayAct(true))
        keepingSelection([this] { ImageRotCCW(); });
}

void PictureGallery::bbFlip_Action()
{
    if (buttonMayAct(true))
        keepingSelection([this] { ImageFlip(); });
}

// ---- renaming and notes

void PictureGallery::bbRename_Action()
{
    // The service kind is checked in ImageRename, which its menu calls directly; asking here as
    // well would check the row twice.
    if (m_kind != Owner::Service && GlobalModule::IsNOTvalidRow(lbImage))
        return;
    keepingSelection([this] { ImageRename(); });
}

void PictureGallery::ImageRename()
{
    // A component has its name field hidden, so there is nowhere to type a new name.
    if (m_kind == Owner::Component)
        return;
    if (m_kind == Owner::Service) {
        if (GlobalModule::IsNOTvalidRow(lbImage))
            return;
        // The host's record buttons give way while the row is open. m_renameOpen remembers this
        // for closeRenameRow, which brings them back.
        m_owner.ShowRecordButtons(false);
        for (QWidget* w : {static_cast<QWidget*>(laImageNChange), static_cast<QWidget*>(tfImageName),
                           static_cast<QWidget*>(pbImageNCancel), static_cast<QWidget*>(pbImageNChange)})
            w->show();
        m_renameOpen = true;
    } else if (lbImage->ListIndex() < 0) {
        return;
    }
    // For an enhancement this shows OK and Cancel only when the listed name differs from the
    // field, since textChanged is emitted only on a real change.
    tfImageName->setText(lbImage->Cell(lbImage->ListIndex(), 1));
    tfImageName->setFocus();
}

void PictureGallery::closeRenameRow()
{
    // Does nothing unless a service row is open, so the methods that fill or clear the list can
    // call it in any state without bringing up the record buttons needlessly.
    if (m_kind != Owner::Service || !m_renameOpen)
        return;
    m_renameOpen = false;
    for (QWidget* w : {static_cast<QWidget*>(laImageNChange), static_cast<QWidget*>(tfImageName),
                       static_cast<QWidget*>(pbImageNCancel), static_cast<QWidget*>(pbImageNChange)})
        w->hide();
    m_owner.ShowRecordButtons(true);
}

void PictureGallery::pbImageNChange_Action()
{
    // The picture selected now takes the name, whichever the row was
    // opened on.
    const qint64 id = selectedId();
    const int row = lbImage->ListIndex();
    // A name left as the picture selected before showed it is not this
    // picture's: its listed name stays.
    const QString name = m_fieldsUnread && !m_nameTyped && row >= 0 ? lbImage->Cell(row, 1)
                                                                     : tfImageName->text().trimmed();
    // A typed name has been trimmed, so spaces alone count as blank too. The fields stay open for
    // another try.
    if (name.isEmpty()) {
        platform::dialogs().msgBox(kBlankName);
        return;
    }
    if (row < 0) {
        // Nothing selected to take the name.
        closeRenameRow();
        // A service row stays closed; for the other kinds OK and Cancel keep the state they had.
        showEditButtons(m_kind != Owner::Service && !pbImageNChange->isHidden());
        return;
    }
    // The record is updated as a whole, so the unchanged picture text goes along from the row's
    // tag.
    const bool stored = PictureRecords::ImageUpdatePicRecord(m_kind, selectedOwner(), id, name,
                                                             lbImage->CellTag(row, 0).toByteArray(), noteText());
    if (stored)
        lbImage->SetCell(row, 1, name);
    // The service row closes whether or not the name was stored. The other kinds reload their
    // fields only after success, so a failed change leaves what was typed in place.
    if (m_kind == Owner::Service)
        closeRenameRow();
    else if (stored)
        ImagePopData();
}

void PictureGallery::pbImageNCancel_Action()
{
    if (m_kind == Owner::Service) {
        closeRenameRow();
        tfImageName->clear();
        return;
    }
    // Reading the record again puts back the stored name and note and hides OK and Cancel.
    ImagePopData();
}

// ---- removing

void PictureGallery::bbImageDel_Action()
{
    if (m_kind != Owner::Service) {
        if (lbImage->ListCount() == 0 || GlobalModule::IsNOTvalidRow(lbImage))
            return;
        // Here the whole list is filled again and chooses its own row, so the old row number is
        // not restored as it is for a service.
        ImageRemove();
        return;
    }
    keepingSelection([this] { ImageRemove(); });
}

void PictureGallery::ImageRemove()
{
    // Checked here as well, because the service menu comes straight to this method.
    if (GlobalModule::IsNOTvalidRow(lbImage))
        return;
    if (!GlobalModule::AskDelete())
        return;
    // Noted before the removal, since refillAfterRemoving has to know which row to leave out of
    // its copy.
    const int row = lbImage->ListIndex();
    if (!PictureRecords::ImagePicDelete(m_kind, selectedOwner(), selectedId()))
        return;
    // A list short of the pictures it could not read is read again: with
    // the lone row gone, the stored ones were listed nowhere.
    if (m_kind != Owner::Service || m_unread) {
        refillAfterRemoving(row);
        return;
    }
    lbImage->RemoveRow(row);
}

void PictureGallery::refillAfterRemoving(int removedRow)
{
    struct Listed {
        qint64 id;
        QString name;
        QByteArray text;
        qint64 ownerId;
    };
    // A list read whole, less the removed row, is what the file holds.
    std::vector<Listed> others;
    // Both this and the copy of the rows have to be taken before ImagePopLB, which empties the
    // list and sets m_unread anew.
    const bool listedWhole = !m_unread;
    for (int r = 0; listedWhole && r < lbImage->ListCount(); ++r)
        if (r != removedRow)
            others.push_back({lbImage->Cell(r, 0).toLongLong(), lbImage->Cell(r, 1),
                              lbImage->CellTag(r, 0).toByteArray(), lbImage->CellTag(r, 1).toLongLong()});
    ImagePopLB();
    // The new list stands when it was read, and also when the old one was incomplete itself and so
    // has nothing better to offer.
    if (!m_unread || !listedWhole)
        return;
    // The refill could not read them: the others stay listed, where the
    // emptied list hid pictures still stored.
    for (const Listed& p : others)
        addListRow(p.id, p.name, p.text, p.ownerId);
    // The rows are once more the old whole list less the removed one. With the flag left set, the
    // next picture added would cause another reading of the list.
    m_unread = false;
    lbImage->SetListIndex(lbImage->ListCount() > 0 ? 0 : -1);
    if (m_kind != Owner::Service)
        ImagePopData();
}

// ---- export, print, enlarge

void PictureGallery::ImageExport()
{
    if (GlobalModule::IsNOTvalidRow(lbImage))
        return;
    const QImage picture = GlobalModule::StringToPicture(selectedPictureText());
    if (picture.isNull()) {
        platform::dialogs().msgBox(kNotAvailable);
        return;
    }
    QString suggested = lbImage->Cell(lbImage->ListIndex(), 1);
    // A slash in the name would be taken for a folder in the suggested path: "Pump 3/4" is offered
    // as "Pump 3-4".
    suggested.replace(QLatin1Char('/'), QLatin1Char('-'));
    platform::FileDialogExtras extras;
    extras.prompt = QStringLiteral("Save Image");
    const QString path = platform::fileDialogs().saveFileWith(
        windowTitle() + QStringLiteral(" Image Save"), QDir(GlobalModule::DocumentsFolder()).filePath(suggested),
        pngFilter(),
        extras);
    if (path.isEmpty())
        return;
    // Written whole or not at all, and PNG whatever the name says.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QImageWriter writer(&file, "png");
        // commit() puts the finished file in its place. After a failed write it is not called, and
        // QSaveFile drops what it has written, so a file already there under that name is kept.
        written = writer.write(picture) && file.commit();
    }
    if (!written)
        platform::dialogs().msgBox(QStringLiteral("The picture could not be saved to ")
                                   + QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString());
}

void PictureGallery::bbExport_Action()
{
    if (GlobalModule::IsNOTvalidRow(lbImage))
        return;
    keepingSelection([this] { ImageExport(); });
}

void PictureGallery::bbPrint_Action()
{
    if (GlobalModule::IsNOTvalidRow(lbImage))
        return;
    keepingSelection([this] {
        const QByteArray text = readableSelectedPicture();
        if (!text.isEmpty())
            GlobalModule::ImagePagePrint(text);
    });
}

QByteArray PictureGallery::readableSelectedPicture() const
{
    // Both callers take an empty answer to mean that there is nothing to do, so they need not tell
    // a row without text from an unreadable picture, which is reported here.
    const QByteArray text = selectedPictureText();
    // A row without any picture text prints and shows nothing, silently.
    if (text.isEmpty() || !GlobalModule::StringToPicture(text).isNull())
        return text;
    platform::dialogs().msgBox(kNotAvailable);
    return QByteArray();
}

void PictureGallery::showBig()
{
    const QByteArray text = readableSelectedPicture();
    // Text that is not empty implies a selected row, so the index is valid for reading the name.
    if (!text.isEmpty())
        GlobalModule::String2Image(text, lbImage->Cell(lbImage->ListIndex(), 1));
}

void PictureGallery::bbExpand_Action()
{
    if (!buttonMayAct(true))
        return;
    keepingSelection([this] { showBig(); });
}

// ---- the service picture's menu

void PictureGallery::iwServImage_ConstructContextualMenu(QMenu& menu)
{
    for (const QString& item : {kShowBig, kExportImage, kRemoveImage, kRename})
        menu.addAction(item);
    menu.addSeparator();
    for (const QString& item : {kRotateCW, kRotateCCW, kRotateHalf})
        menu.addAction(item);
}

void PictureGallery::iwServImage_ContextualMenuAction(const QString& item)
{
    // The captions serve as keys: the text of the chosen entry is compared with the same constants
    // the menu was built from. A new entry needs its constant in both places.
    if (item.isEmpty() || GlobalModule::IsNOTvalidRow(lbImage))
        return;
    if (item == kShowBig) {
        showBig();
    } else if (item == kRotateCW) {
        imageRotCW();
    } else if (item == kRotateCCW) {
        ImageRotCCW();
    } else if (item == kRotateHalf) {
        ImageFlip();
    } else if (item == kRemoveImage) {
        ImageRemove();
    } else if (item == kRename) {
        ImageRename();
    } else if (item == kExportImage) {
        ImageExport();
    }
}

void PictureGallery::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A new palette can turn light buttons dark or dark ones light, so the icons are worked out
    // again for the new background.
    if (event->type() == QEvent::PaletteChange)
        setReadableIcons(this);
}

void PictureGallery::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Makes up for the filling that ImagePopLB put off. In a show event isVisible() already
    // answers true, so this time the pictures are read and m_stale is cleared.
    if (m_stale)
        ImagePopLB();
}

bool PictureGallery::eventFilter(QObject* watched, QEvent* event)
{
    // isHidden tells whether Cancel itself was put away. While it is, Escape passes through to
    // whatever else handles it.
    if ((watched == tfImageName || (ftcNote && watched == ftcNote)) && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !pbImageNCancel->isHidden()) {
        pbImageNCancel_Action();
        // The key ends here; passed on, the same Escape could act a second time further up.
        return true;
    }
    if (m_kind == Owner::Service && lbImage && watched == lbImage->viewport()
        && GlobalModule::HandleDragEvent(
            event, &PictureGallery::AcceptsDrop, [this](const QMimeData* data) { return lbImageServ_DropObject(data); }))
        return true;
    if (m_kind == Owner::Service && watched == iwImage && event->type() == QEvent::ContextMenu) {
        QMenu menu(this);
        iwServImage_ConstructContextualMenu(menu);
        // exec returns once the menu has closed, with null when nothing was chosen. The action
        // belongs to the menu, so its text is used while the menu still exists.
        const QAction* chosen = menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        if (chosen)
            iwServImage_ContextualMenuAction(chosen->text());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PictureGallery::HelpTagSet(bool on)
{
    struct Tip {
        QWidget* control;
        const char* enhancement;
        const char* service;
    };
    const Tip tips[] = {
        {lbImage, "List of pictures.", "List of Images, selected image will show to the right."},
        {iwImage, "Picture.",
         "Selected image. To show menu of additional functions right click.\nNOTE: These images are saved in the "
         "database in the size of the original image.\n These image are NOT linked to the original file."},
        {bbImageAdd, "Add a picture.", "\nAdd image."},
        {bbImageDel, "Delete picture.", "\nRemove image."},
        {bbExpand, "Show expanded picture.", "\nExpand image."},
        {bbExport, "Export picture.", "\nExport image."},
        {bbRotateCW, "Rotate picture clock-wise.", "\nRotate image 90\u00BA Clockwise."},
        {bbRotateCCW, "Rotate picture counter-clock-wise.", "\nRotate image 90\u00BA Counter Clockwise."},
        {bbFlip, "Flip picture.", "\nFlip (rotate 180\u00BA) image."},
        {bbRename, "Rename picture.", "\nRename image."},
        {tfImageName, "Picture name.", "Name of selected image to be renamed."},
        {pbImageNChange, "Change picture name and/or note.", "Make renaming change."},
        {pbImageNCancel, "Cancel and restore.", "Cancel renaming."},
        {ftcNote, "Note.", nullptr},
    };
    if (m_kind == Owner::Component)
        return;
    // Controls that this kind does not have are null and are skipped, as are those without a text
    // for it; ftcNote exists for an enhancement alone.
    for (const Tip& t : tips) {
        if (!t.control)
            continue;
        const char* text = m_kind == Owner::Service ? t.service : t.enhancement;
        if (!text)
            continue;
        // Turning the tips off clears them for an enhancement; a service gallery keeps those it
        // was given.
        if (on)
            t.control->setToolTip(QString::fromUtf8(text));
        else if (m_kind == Owner::Enhancement)
            t.control->setToolTip(QString());
    }
}
