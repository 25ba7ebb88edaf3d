/*
 * Keeps a bare PDF file name as the field's text and finds the document by joining that name to
 * GlobalModule::PrefSODocFolderPath. Menu captions lead through ContextualMenuAction to inserting,
 * opening or removing, or to a signal the page answers. Dropping, inserting and removing set the
 * text first and then emit Changed. SetSOFolder and DoSDOpen store the folder preference, which
 * all fields share, so a folder chosen in one applies to the others.
 */
#include "shared/ScannedDocumentField.h"

#include "data/GlobalModule.h"
#include "data/UserFolders.h"
#include "data/filetypes/pdfFileType.h"
#include "platform/Seams.h"
#include "platform/widgets/NoLengthLimit.h"
#include "shared/Drops.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

namespace {

const QString kInsert = QStringLiteral("Insert scan documents file name.");
const QString kOpen = QStringLiteral("Open Scanned Document");
const QString kInventory = QStringLiteral("Scanned Document Inventory");
const QString kFind = QStringLiteral("Find Service Records with Ref. No.");
const QString kRemove = QStringLiteral("Remove Reference");

QString pdfFilter()
{
    // The kind can be null, in which case a fixed PDF filter stands in.
    const FileTypeSet::Kind pdf = pdfFileType::pdf();
    return pdf ? platform::FileType::DialogFilter(pdf->ToString()) : QStringLiteral("pdf (*.pdf)");
}

// The first dragged item when it is a PDF file.
QString droppedPdf(const QMimeData* data)
{
    const QString path = GlobalModule::FirstDroppedFile(data);
    // Judged by the ending alone, in either case: "A12.PDF" passes. With no dragged file the path
    // is empty and so is the result.
    return path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? path : QString();
}

} // namespace

QString ScannedDocumentField::DocumentPath(const QString& folder, const QString& name)
{
    // The name must be a single path component: "/Scans" and "A12.pdf" give "/Scans/A12.pdf",
    // while "../A12.pdf" holds a slash and gives an empty path. A NUL is refused because system
    // calls would end the path there.
    if (folder.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QChar(0))
        || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return QString();
    return folder + QLatin1Char('/') + name;
}

ScannedDocumentField::ScannedDocumentField(QWidget* parent)
    : QLineEdit(parent)
{
    platform::NoLengthLimit(this);
    // Closed to typing, open to its menu and to drops.
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
    // The drag handlers below replace those of QLineEdit, so drops are taken although the field is
    // read-only.
    setAcceptDrops(true);
    setAccessibleName(QStringLiteral("Reference Documents"));
}

void ScannedDocumentField::ConstructContextualMenu(QMenu& menu)
{
    for (const QString& item : {kInsert, kOpen, kInventory, kFind, kRemove})
        menu.addAction(item);
}

void ScannedDocumentField::ContextualMenuAction(const QString& item)
{
    if (item == kInsert) {
        DoSDInsert();
    } else if (item == kOpen) {
        DoSDOpen();
    } else if (item == kInventory) {
        emit AuditRequested();
    } else if (item == kFind) {
        emit FindRequested();
    } else if (item == kRemove) {
        // Removing from an empty field changes nothing, so Changed is not raised and the record
        // does not count as edited.
        if (text().isEmpty())
            return;
        clear();
        emit Changed();
    }
}

bool ScannedDocumentField::DropObject(const QMimeData* data)
{
    const QString path = droppedPdf(data);
    if (path.isEmpty())
        return false;
    // The folder is dropped: "/Desktop/A12.pdf" leaves "A12.pdf", which DoSDOpen later looks for
    // in the preferred folder.
    setText(QFileInfo(path).fileName());
    emit Changed();
    return true;
}

bool ScannedDocumentField::SetSOFolder()
{
    // The plain folder choice: no title of its own.
    const QString chosen = platform::fileDialogs().chooseFolder(QString(),
                                                                GlobalModule::PrefSODocFolderPath.isEmpty()
                                                                    ? GlobalModule::DocumentsFolder()
                                                                    : GlobalModule::PrefSODocFolderPath);
    if (chosen.isEmpty())
        return false;
    if (!QFileInfo(chosen).isDir()) {
        platform::dialogs().msgBox(QStringLiteral("The folderitem is not a directory!"));
        return false;
    }
    // cleanPath also strips a trailing slash, so "/Scans/" is kept as "/Scans" and DocumentPath
    // adds the one separator. The earlier returns leave the former folder in place.
    GlobalModule::PrefSODocFolderPath = QDir::cleanPath(chosen);
    return true;
}

void ScannedDocumentField::DoSDInsert()
{
    // The folder is asked for when none is known, and cancelling that question gives up the insert
    // as well.
    if (GlobalModule::PrefSODocFolderPath.isEmpty() && !SetSOFolder())
        return;
    platform::FileDialogExtras extras;
    extras.acceptButton = QStringLiteral("Chose");
    const QString path = platform::fileDialogs().openFileWith(QStringLiteral("Select Scanned Document"),
                                                              GlobalModule::PrefSODocFolderPath, pdfFilter(), extras);
    if (path.isEmpty())
        return;
    setText(QFileInfo(path).fileName());
    emit Changed();
}

void ScannedDocumentField::DoSDOpen()
{
    const QString name = text().trimmed();
    // Nothing is referenced: there is nothing to open.
    if (name.isEmpty())
        return;
    // Each pass opens the document, ends on a cancelled choice, or tries again with a new folder.
    // If "/Old" lacks "A12.pdf" and the user picks "/New", the next pass looks for "/New/A12.pdf".
    for (;;) {
        QString folder = GlobalModule::PrefSODocFolderPath;
        if (GlobalModule::PrefSandBox) {
            platform::dialogs().msgBox(
                QStringLiteral("OS X's Sandboxing requires that we get premission to access these Files."));
            // Clears the local copy to force the folder question on each pass; the preference
            // keeps its value, which the prompt below shows.
            folder.clear();
        }
        if (folder.isEmpty()) {
            platform::FileDialogExtras extras;
            extras.prompt = QStringLiteral("Select Folder:") + GlobalModule::PrefSODocFolderPath;
            extras.acceptButton = QStringLiteral("Select");
            folder = platform::fileDialogs().chooseFolderWith(QStringLiteral("Select folder"),
                                                              GlobalModule::DocumentsFolder(), extras);
            if (folder.isEmpty())
                return;
            GlobalModule::PrefSODocFolderPath = QDir::cleanPath(folder);
            folder = GlobalModule::PrefSODocFolderPath;
        }
        const QString path = DocumentPath(folder, name);
        // isFile() also turns away a folder that happens to bear the name.
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            platform::opener().openDocument(path);
            return;
        }
        // Not in that folder: the user may point to another one; the folder
        // kept so far stays unless a new one is chosen.
        if (!SetSOFolder())
            return;
    }
}

void ScannedDocumentField::ReplaceAuditWindow(QWidget* fresh)
{
    if (GlobalModule::gSDAuditWindowOpen) {
        if (auto* old = qobject_cast<QWidget*>(GlobalModule::WindowSDAudit.data())) {
            // Hidden first, so the old window leaves the screen even if its close event is
            // refused.
            old->hide();
            old->close();
        }
    }
    // Recorded after the old window has closed, so nothing its closing does to these two globals
    // can overwrite the new window's entry.
    GlobalModule::WindowSDAudit = fresh;
    GlobalModule::gSDAuditWindowOpen = true;
}

void ScannedDocumentField::HelpTagSet(bool on)
{
    if (on)
        setToolTip(QStringLiteral("\nFile name of Scanned paperwork. Right or Control Click for Menu."));
}

void ScannedDocumentField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    ConstructContextualMenu(menu);
    // exec() returns null when the menu is dismissed without a choice.
    if (const QAction* chosen = menu.exec(event->globalPos()))
        ContextualMenuAction(chosen->text());
}

// The three drag events are answered in one place, by their type.
void ScannedDocumentField::dragEnterEvent(QDragEnterEvent* event)
{
    dropEvent(event);
}

void ScannedDocumentField::dragMoveEvent(QDragMoveEvent* event)
{
    dropEvent(event);
}

void ScannedDocumentField::dropEvent(QDropEvent* event)
{
    // Enter and move events arrive here too, as their classes derive from QDropEvent. The first
    // function just tests the data; the second changes the field.
    GlobalModule::HandleDragEvent(
        event, [](const QMimeData* data) { return !droppedPdf(data).isEmpty(); },
        [this](const QMimeData* data) { return DropObject(data); });
}
