/*
 * Connects the program's seams to Qt: message boxes, file dialogs, opening links and documents,
 * printing, progress, quitting and the beep. installQtSeams makes one object of each kind and
 * stores its address, so the whole program shares them. A dialog given a window of its own to
 * belong to blocks that window only; otherwise it goes over the active window and blocks the
 * application. The printer and the progress window keep state between calls: page set-up, print
 * and abort work on one QPrinter, and update and close act on the dialog that open made.
 */
#include "platform/widgets/QtSeams.h"

#include "platform/QtHttp.h"

#include "platform/widgets/EscapeIgnored.h"
#include "platform/widgets/ModalRunner.h"

#include <QApplication>
#include <QCloseEvent>
#include <algorithm>
#include <cstdlib>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>

namespace platform {

// The role given to each button here is what answer() translates back, so the two must change
// together: accept is Action, reject is Cancel, destructive is Alternate.
std::unique_ptr<QMessageBox> QtDialogs::makeBox(const Message& m)
{
    // A message that names its parent is modal within that window only.
    QWidget* parent = m.parent ? m.parent->window() : QApplication::activeWindow();
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowModality(m.parent ? Qt::WindowModal : Qt::ApplicationModal);
    switch (m.icon) {
    case Icon::Note: box->setIcon(QMessageBox::Information); break;
    case Icon::Caution: box->setIcon(QMessageBox::Warning); break;
    case Icon::Stop: box->setIcon(QMessageBox::Critical); break;
    case Icon::Question: box->setIcon(QMessageBox::Question); break;
    case Icon::None: box->setIcon(QMessageBox::NoIcon); break;
    }
    box->setWindowTitle(m.title);
    box->setText(m.text);
    box->setInformativeText(m.explanation);
    QPushButton* action = box->addButton(m.actionButton.isEmpty() ? QStringLiteral("OK") : m.actionButton,
                                         QMessageBox::AcceptRole);
    // Without a cancel button no escape button is named. When OK stands alone, Qt lets Escape
    // press it, and the answer is then Action.
    if (!m.cancelButton.isEmpty())
        box->setEscapeButton(box->addButton(m.cancelButton, QMessageBox::RejectRole));
    QPushButton* alternate = nullptr;
    if (!m.alternateButton.isEmpty())
        alternate = box->addButton(m.alternateButton, QMessageBox::DestructiveRole);
    // A wish for the alternate as default counts only if that button was made; otherwise the
    // action button answers Return.
    box->setDefaultButton(m.alternateIsDefault && alternate ? alternate : action);
    return box;
}

Button QtDialogs::answer(const QMessageBox& box)
{
    switch (box.buttonRole(box.clickedButton())) {
    case QMessageBox::RejectRole: return Button::Cancel;
    case QMessageBox::DestructiveRole: return Button::Alternate;
    default: return Button::Action;
    }
}

Button QtDialogs::show(const Message& m)
{
    // The box must live on after exec(), since answer() still asks it which button was clicked.
    const std::unique_ptr<QMessageBox> box = makeBox(m);
    box->exec();
    return answer(*box);
}

QString QtFileDialogs::openFile(const QString& title, const QString& folder, const QString& filter)
{
    // Qt's static dialog functions, here and in the next two methods, return a null string when
    // the user cancels.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
}

QString QtFileDialogs::saveFile(const QString& title, const QString& suggestedPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggestedPath, filter);
}

QString QtFileDialogs::chooseFolder(const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder);
}

namespace {

// A dialog has no room for a prompt of its own, so the prompt joins the title.
QString titleWithPrompt(const QString& title, const QString& prompt)
{
    if (prompt.isEmpty())
        return title;
    if (title.isEmpty())
        return prompt;
    return title + QStringLiteral(" \u2014 ") + prompt;
}

// Over the window in front, holding the whole program; a sheet holds only
// the window it belongs to.
QWidget* dialogParent(const FileDialogExtras& extras)
{
    return extras.sheetOf ? extras.sheetOf->window() : QApplication::activeWindow();
}

// Tests the same field as dialogParent, so a window-modal dialog always has the sheet's window as
// its parent.
void setModality(QFileDialog& dialog, const FileDialogExtras& extras)
{
    dialog.setWindowModality(extras.sheetOf ? Qt::WindowModal : Qt::ApplicationModal);
}

// The common last step of the methods that take extras. Cancelling gives a null string, and so
// would an empty selection, because value(0) does not fail on an empty list.
QString runFileDialog(QFileDialog& dialog, const FileDialogExtras& extras)
{
    setModality(dialog, extras);
    if (!extras.acceptButton.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, extras.acceptButton);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

QString QtFileDialogs::openFileWith(const QString& title, const QString& folder, const QString& filter,
                                    const FileDialogExtras& extras)
{
    QFileDialog dialog(dialogParent(extras), titleWithPrompt(title, extras.prompt), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, extras);
}

QString QtFileDialogs::saveFileWith(const QString& title, const QString& suggestedPath, const QString& filter,
                                    const FileDialogExtras& extras)
{
    const std::unique_ptr<QFileDialog> dialog = makeSaveDialog(title, suggestedPath, filter, extras);
    return runFileDialog(*dialog, extras);
}

std::unique_ptr<QFileDialog> QtFileDialogs::makeSaveDialog(const QString& title, const QString& suggestedPath,
                                                           const QString& filter, const FileDialogExtras& extras)
{
    auto dialog = std::make_unique<QFileDialog>(dialogParent(extras), titleWithPrompt(title, extras.prompt),
                                                suggestedPath, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Qt words this option as a negative, so the flag is turned round: asking for confirmation
    // switches the option off.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !extras.confirmOverwrite);
    // Puts the suggested file name in the name field, so that the user can accept it as it stands.
    dialog->selectFile(suggestedPath);
    // runFileDialog sets this again, but a caller that only builds the dialog gets the right
    // modality too.
    setModality(*dialog, extras);
    return dialog;
}

QString QtFileDialogs::chooseFolderWith(const QString& title, const QString& folder, const FileDialogExtras& extras)
{
    QFileDialog dialog(dialogParent(extras), titleWithPrompt(title, extras.prompt), folder);
    // With this mode the dialog returns a folder; the default mode would ask for a file name.
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return runFileDialog(dialog, extras);
}

bool QtOpener::openUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // Only web and mail addresses go on to the desktop. A file URL, or text without a scheme,
    // gives false.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto"))
        return false;
    return QDesktopServices::openUrl(url);
}

bool QtOpener::openDocument(const QString& path)
{
    // A missing file is answered here, without asking the desktop to start anything for it.
    if (!QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtOpener::revealInFileManager(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes URIs rather than paths, so the absolute path is turned into a file URL
    // first. The second argument is the start-up id.
    call << QStringList{QUrl::fromLocalFile(fi.absoluteFilePath()).toString()} << QString();
    // Blocks for at most 3000 milliseconds. An error, such as a time-out or no file manager
    // offering the service, leads to the fallback below, which opens the enclosing folder without
    // selecting the item.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absolutePath()));
}

// Constructor and destructor are defined here because the header only declares QPrinter, and the
// unique_ptr needs the full type to delete it.
QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter() = default;

// Makes the printer on first use. This object is a static in installQtSeams and is destroyed only
// at program exit, too late for a QPrinter, so the application's aboutToQuit signal releases the
// printer earlier.
QPrinter& QtPrinter::device()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The printer must not outlive the application object.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] { m_printer.reset(); });
    }
    return *m_printer;
}

bool QtPrinter::pageSetup()
{
    QPageSetupDialog dialog(&device(), QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

// True means that the user accepted the dialog and `paint` ran without a call to abort().
// Cancelling the dialog and aborting the job both give false.
bool QtPrinter::print(const QString& title, const std::function<void(QPagedPaintDevice& device)>& paint)
{
    QPrintDialog dialog(&device(), QApplication::activeWindow());
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    device().setDocName(title);
    // The flag outlives a job, so one left by an earlier abort would make this job report failure.
    m_aborted = false;
    // The job goes to the printer when the painter on it ends.
    paint(device());
    if (!m_aborted)
        return true;
    // A PDF file of part of the pages is no print at all.
    if (!device().outputFileName().isEmpty())
        QFile::remove(device().outputFileName());
    return false;
}

void QtPrinter::abort(QPagedPaintDevice& d)
{
    // Compares addresses: a device other than this object's printer changes nothing, and neither
    // does a call before any printer exists.
    if (&d != m_printer.get())
        return;
    m_aborted = true;
    m_printer->abort();
}

namespace {

// Work that must finish shows no Cancel button; Escape and the title bar's
// close would otherwise hide the window and let the program be used while
// the work still runs.
class ProgressDialog final : public QProgressDialog {
public:
    ProgressDialog(QWidget* parent, bool cancellable) : QProgressDialog(parent), m_cancellable(cancellable)
    {
        // Escape does not reach a Qt dialog as a close event, so closeEvent below could not stop
        // it; it is dealt with separately.
        if (!cancellable)
            platform::EscapeIgnored::Install(this);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (!m_cancellable) {
            event->ignore();
            return;
        }
        // The base class treats closing as cancelling, so wasCanceled() turns true and the next
        // update() reports it.
        QProgressDialog::closeEvent(event);
    }

private:
    bool m_cancellable;
};

} // namespace

// Defined here for the same reason as QtPrinter's: the header only declares QProgressDialog.
QtProgressWindow::QtProgressWindow() = default;
QtProgressWindow::~QtProgressWindow() = default;

void QtProgressWindow::open(const QString& label, qint64 total, bool cancellable)
{
    // A total of zero or less stands for work of unknown length: the range becomes 0 to 0, which
    // Qt draws as a busy bar, and update() leaves the value alone.
    m_total = total;
    m_cancellable = cancellable;
    m_dialog = std::make_unique<ProgressDialog>(QApplication::activeWindow(), cancellable);
    m_dialog->setWindowTitle(QCoreApplication::applicationName());
    m_dialog->setLabelText(label);
    // A null string makes Qt leave out the button altogether.
    m_dialog->setCancelButtonText(cancellable ? QStringLiteral("Cancel") : QString());
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // With Qt's defaults, reaching the maximum would reset and hide the dialog. Here it stays
    // until close().
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    // Qt would otherwise wait to see whether the work takes long before showing the window.
    m_dialog->setMinimumDuration(0);
    // The bar counts in thousandths, so any number of steps fits its int range.
    m_dialog->setRange(0, total > 0 ? 1000 : 0);
    m_dialog->setValue(0);
    m_dialog->show();
    // Gives the window a chance to paint before the caller's work keeps the event loop waiting.
    QCoreApplication::processEvents();
}

bool QtProgressWindow::update(qint64 done)
{
    // With no window open there is nothing to cancel, so the work is told to go on.
    if (!m_dialog)
        return true;
    // Step 250 of 400 gives 250 * 1000 / 400 = 625. Step 500 of 400 would give 1250 and is held at
    // 1000.
    if (m_total > 0)
        m_dialog->setValue(static_cast<int>(std::min<qint64>(1000, done * 1000 / m_total)));
    // Clicks on Cancel are handled here, before the flag is read, so the work must call update()
    // often enough to respond.
    QCoreApplication::processEvents();
    // Escape or the title bar could still cancel a window without the button.
    return !m_cancellable || !m_dialog->wasCanceled();
}

void QtProgressWindow::close()
{
    // Destroys the dialog; until the next open(), update() just returns true.
    m_dialog.reset();
}

// In the first case exit() only asks the loop to end, so this call returns and the caller's code
// runs on. In the second it does not return.
void QtQuitter::quit(int exitCode)
{
    // Inside the event loop the normal quit runs (and with it the quit
    // sequence); before the loop has started there is nothing to unwind.
    if (QCoreApplication::instance() && m_loopRunning)
        QCoreApplication::exit(exitCode);
    else
        std::exit(exitCode);
}

namespace {

class QtBeeper final : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};

} // namespace

void installQtSeams()
{
    // The seams keep bare pointers, so these objects have to last as long as the program; a second
    // call stores the same addresses again. The printer and progress objects make their Qt parts
    // only when used.
    static QtBeeper beeper;
    static QtDialogs dialogs;
    static QtFileDialogs files;
    static QtOpener opener;
    static QtPrinter printer;
    static QtQuitter quitter;
    static QtHttp http;
    static QtProgressWindow progress;
    seams().progress = &progress;
    seams().beeper = &beeper;
    seams().http = &http;
    seams().quitter = &quitter;
    seams().dialogs = &dialogs;
    seams().files = &files;
    seams().opener = &opener;
    seams().printer = &printer;
    SetModalRunner(RunModalQt);
}

} // namespace platform
