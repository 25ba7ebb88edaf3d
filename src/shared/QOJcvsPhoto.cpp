/*
 * Paints one image and turns clicks, menu choices and drops into changes to it. m_backdrop is the
 * state they share, and a null image means the control is empty. Removing, turning and dropping
 * each store their result through setBackdrop and emit Change afterwards, so a listener that reads
 * Backdrop() finds the new picture. The context menu works by caption: ConstructContextualMenu
 * builds it, contextMenuEvent notes the chosen text and ContextualMenuAction carries it out.
 */
#include "shared/QOJcvsPhoto.h"

#include "data/PictureText.h"
#include "data/filetypes/ImageFileTypes.h"
#include "platform/Pictures.h"
#include "platform/FileType.h"
#include "platform/Seams.h"
#include "shared/Alerts.h"
#include "shared/PictureDisplay.h"
#include "shared/WinPict.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyleOptionFocusRect>
#include <QUrl>

namespace {

// The captions are also the keys that ContextualMenuAction compares, leading spaces included, so
// the menu and the comparison must go on using the same constants.
const QString kPrint = QStringLiteral("Print Picture");
const QString kShowBig = QStringLiteral("Show Big Picture");
const QString kRemove = QStringLiteral("Remove Image");
const QString kRotate = QStringLiteral("Rotate");
const QString kClockwise = QStringLiteral(" 90\u00BA clockwise");
const QString kCounterClockwise = QStringLiteral(" 90\u00BA counter clockwise");
const QString kHalfTurn = QStringLiteral("180\u00BA clockwise");
const QString kExport = QStringLiteral("Export Image");

// The image set's JPEG kind, as the picture galleries offer it.
QString jpegFilter()
{
    if (const FileTypeSet::Kind jpeg = ImageFileTypes::ImageJpeg())
        return platform::FileType::DialogFilter(jpeg->ToString());
    return QStringLiteral("image/jpeg (*.jfif *.jpe *.jpeg *.jpg)");
}

bool isDroppableType(const QString& path)
{
    static const QStringList kinds{QStringLiteral("image/jpeg"), QStringLiteral("image/gif"),
                                   QStringLiteral("image/png")};
    return kinds.contains(QMimeDatabase().mimeTypeForFile(path).name());
}

// The first dropped file of a kind we take; empty when there is none.
QString droppedFile(const QMimeData* data)
{
    if (!data->hasUrls())
        return QString();
    // Web links and files of other kinds are passed over: a link followed by a local PNG yields
    // the PNG.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && isDroppableType(url.toLocalFile()))
            return url.toLocalFile();
    }
    return QString();
}

// A submenu appears in its parent's list as one action, so the recursion replaces "Rotate" with
// its three turns. The full photo menu comes out as seven actions.
void collectActions(const QMenu& menu, QList<QAction*>& out)
{
    for (QAction* a : menu.actions()) {
        if (a->menu())
            collectActions(*a->menu(), out);
        else
            out << a;
    }
}

} // namespace

QOJcvsPhoto::QOJcvsPhoto(QWidget* parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    // A plain QWidget takes no focus; this lets Tab and clicks give it, which paintEvent then
    // shows with a focus frame.
    setFocusPolicy(Qt::StrongFocus);
}

void QOJcvsPhoto::setBackdrop(const QImage& picture)
{
    m_backdrop = picture;
    update();
}

bool QOJcvsPhoto::AcceptsDrop(const QMimeData* data)
{
    return data && (data->hasImage() || !droppedFile(data).isEmpty());
}

void QOJcvsPhoto::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_backdrop.isNull()) {
        p.drawImage(QPoint(0, 0), m_backdrop);
    } else {
        p.drawText(QPoint(10, 15), QStringLiteral("Drag and drop Image here"));
        // A one-pixel outline is drawn one pixel past the rectangle's right and bottom edges. For
        // a 100 x 80 control the adjusted rectangle puts those lines at 99 and 79, the last
        // visible pixels.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

void QOJcvsPhoto::press(Qt::KeyboardModifiers modifiers)
{
    // The question is settled before MouseDown goes out, so Change comes first when the photo is
    // removed, and MouseDown follows whatever the answer.
    if ((modifiers & Qt::ShiftModifier) && GlobalModule::AskYesNo(QStringLiteral("Remove Image?"), true))
        remove();
    emit MouseDown();
}

void QOJcvsPhoto::mousePressEvent(QMouseEvent* event)
{
    press(event->modifiers());
}

void QOJcvsPhoto::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click; the question follows its release.
    m_doubleClicked = true;
    // Qt sends this event in place of the second press, so calling press() here makes a
    // double-click emit MouseDown twice, once per press.
    press(event->modifiers());
}

void QOJcvsPhoto::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_doubleClicked)
        return;
    // Cleared before the question opens, so a release that arrives while the dialog runs does not
    // ask again.
    m_doubleClicked = false;
    DoubleClick();
}

void QOJcvsPhoto::DoubleClick()
{
    if (GlobalModule::AskYesNo(QStringLiteral("Do you want to remove Photo?"), true))
        remove();
}

void QOJcvsPhoto::remove()
{
    setBackdrop(QImage());
    emit Change();
}

void QOJcvsPhoto::ConstructContextualMenu(QMenu& menu)
{
    if (m_backdrop.isNull())
        return;
    menu.addAction(kPrint);
    menu.addAction(kShowBig);
    menu.addAction(kRemove);
    QMenu* rotate = menu.addMenu(kRotate);
    rotate->addAction(kClockwise);
    rotate->addAction(kCounterClockwise);
    rotate->addAction(kHalfTurn);
    menu.addAction(kExport);
}

void QOJcvsPhoto::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted even when no menu follows, so a right-click on an empty control does not pass on to
    // the parent widget.
    event->accept();
    QMenu menu(this);
    ConstructContextualMenu(menu);
    if (menu.isEmpty())
        return;
    QString chosen;
    QList<QAction*> actions;
    collectActions(menu, actions);
    for (QAction* a : std::as_const(actions))
        connect(a, &QAction::triggered, &menu, [&chosen, a] { chosen = a->text(); });
    menu.exec(event->globalPos());
    // Acted on once the menu is gone, so dialogs do not open over it.
    if (!chosen.isEmpty())
        ContextualMenuAction(chosen);
}

// Public, so it may be called without the menu having been built; the actions that need a photo
// test for one themselves. An unknown caption does nothing.
void QOJcvsPhoto::ContextualMenuAction(const QString& caption)
{
    if (caption == kPrint) {
        if (!m_backdrop.isNull())
            GlobalModule::ImagePagePrint(GlobalModule::PictureToString(m_backdrop));
    } else if (caption == kShowBig) {
        if (m_backdrop.isNull())
            return;
        WinPict* viewer = WinPict::instance();
        viewer->IWpic->setImage(
            GlobalModule::GetThumbnailForPhoto(m_backdrop, viewer->IWpic->width(), viewer->IWpic->height()));
        viewer->laName->setText(m_title);
        viewer->show();
        // show() leaves a window that is already visible where it is in the stack; raise() brings
        // it in front.
        viewer->raise();
    } else if (caption == kCounterClockwise) {
        // Angles count counter-clockwise: 90 turns left, -90 turns right, and 180 is the same
        // either way.
        rotate(90);
    } else if (caption == kClockwise) {
        rotate(-90);
    } else if (caption == kHalfTurn) {
        rotate(180);
    } else if (caption == kRemove) {
        remove();
    } else if (caption == kExport) {
        exportImage();
    }
}

void QOJcvsPhoto::rotate(double degrees)
{
    if (m_backdrop.isNull())
        return;
    // Each turn starts from the current picture, so turns add up: two clockwise quarter turns
    // amount to the half turn.
    setBackdrop(platform::RotatePicture(m_backdrop, degrees, QColor(255, 255, 255)));
    emit Change();
}

void QOJcvsPhoto::exportImage()
{
    if (m_backdrop.isNull())
        return;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may not exist yet; it is made first so that the suggested path lies in
    // a real folder. With the title "Oak" the suggestion is "Oak.jpg" there.
    QDir().mkpath(documents);
    const QString suggested = QDir(documents).filePath(m_title + QStringLiteral(".jpg"));
    platform::FileDialogExtras extras;
    extras.prompt = QStringLiteral("Save Image");
    // A sheet of the page's window: the program's other windows stay usable.
    extras.sheetOf = this;
    const QString path =
        platform::fileDialogs().saveFileWith(m_title + QStringLiteral(" Image Save"), suggested, jpegFilter(), extras);
    if (path.isEmpty())
        return;

    // JPEG has no transparency: transparent parts come out white, not black.
    QImage flat(m_backdrop.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The temporary painter ends with this statement, so the drawing is finished before the writer
    // reads the image.
    QPainter(&flat).drawImage(QPoint(0, 0), m_backdrop);

    // Written beside the target and renamed over it: a failed write leaves
    // a file already there intact.
    QString why;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        why = file.errorString();
    } else {
        // The format is named outright, so the file is a JPEG whatever extension the user typed.
        QImageWriter writer(&file, "jpeg");
        // commit() is reached after a successful write and nowhere else; without it QSaveFile
        // discards its temporary file. An empty `why` at the end means success.
        if (!writer.write(flat))
            why = writer.errorString();
        else if (!file.commit())
            why = file.errorString();
    }
    if (why.isEmpty())
        return;
    // Both values go into one arg() call: with chained calls, a path such as "50%2.jpg" would have
    // its own "%2" replaced by the error text.
    platform::systemLog().warning(QStringLiteral("QOJcvsPhoto.exportImage %1: %2").arg(path, why));
    platform::dialogs().msgBox(QStringLiteral("The image could not be saved as \"%1\".\n%2").arg(path, why));
}

void QOJcvsPhoto::dragEnterEvent(QDragEnterEvent* event)
{
    if (AcceptsDrop(event->mimeData()))
        event->acceptProposedAction();
}

void QOJcvsPhoto::dragMoveEvent(QDragMoveEvent* event)
{
    if (AcceptsDrop(event->mimeData()))
        event->acceptProposedAction();
}

void QOJcvsPhoto::dropEvent(QDropEvent* event)
{
    if (!AcceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    DropObject(event->mimeData());
}

void QOJcvsPhoto::DropObject(const QMimeData* data)
{
    QImage picture;
    // A drag can carry both a file and image data; the file wins.
    const QString file = droppedFile(data);
    if (!file.isEmpty()) {
        picture = platform::ReadPictureFile(file);
    } else if (data->hasImage()) {
        picture = qvariant_cast<QImage>(data->imageData());
        // Multiplied as 64-bit: 50000 x 50000 is 2,500,000,000, more than a 32-bit int holds, and
        // would slip under the limit after overflowing.
        if (qint64(picture.width()) * picture.height() > platform::kMaxPicturePixels)
            picture = QImage();
    }
    // The fitted picture is what is kept, so later printing, turning and export work from it and
    // not from the dropped original.
    setBackdrop(GlobalModule::GetThumbnailForPhoto(picture, width(), height()));
    emit Change();
}
