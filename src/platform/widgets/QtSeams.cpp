#include "platform/widgets/QtSeams.h"

#include "platform/widgets/ModalRunner.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace platform {

Button QtDialogs::show(const Message& m)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::NoIcon);
    box.setText(m.text);
    box.setInformativeText(m.explanation);
    QPushButton* action = box.addButton(m.actionButton.isEmpty() ? QStringLiteral("OK") : m.actionButton,
                                        QMessageBox::AcceptRole);
    QPushButton* cancel = m.cancelButton.isEmpty() ? nullptr : box.addButton(m.cancelButton, QMessageBox::RejectRole);
    QPushButton* alternate =
        m.alternateButton.isEmpty() ? nullptr : box.addButton(m.alternateButton, QMessageBox::DestructiveRole);
    box.setDefaultButton(action);
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();
    if (cancel && box.clickedButton() == cancel)
        return Button::Cancel;
    if (alternate && box.clickedButton() == alternate)
        return Button::Alternate;
    return Button::Action;
}

QString QtFileDialogs::openFile(const QString& title, const QString& folder, const QString& filter)
{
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

bool QtOpener::openUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto"))
        return false;
    return QDesktopServices::openUrl(url);
}

bool QtOpener::openDocument(const QString& path)
{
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
    call << QStringList{QUrl::fromLocalFile(fi.absoluteFilePath()).toString()} << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absolutePath()));
}

QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter() = default;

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

bool QtPrinter::print(const QString& title, const std::function<void(QPagedPaintDevice& device)>& paint)
{
    QPrintDialog dialog(&device(), QApplication::activeWindow());
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    device().setDocName(title);
    // The job goes to the printer when the painter on it ends.
    paint(device());
    return true;
}

void installQtSeams()
{
    static QtDialogs dialogs;
    static QtFileDialogs files;
    static QtOpener opener;
    static QtPrinter printer;
    seams().dialogs = &dialogs;
    seams().files = &files;
    seams().opener = &opener;
    seams().printer = &printer;
    SetModalRunner(RunModalQt);
}

} // namespace platform
