/*
 * Stands in for dialogs, file choosers, printer, web fetches and progress windows, answering from
 * what a test set beforehand and recording each call. Dialogs, file choosers and fetches take
 * answers from the front of a queue, so a test must queue them in the order the program asks. A
 * dialog or file chooser that finds its queue empty fails the test but still returns a cancel-like
 * answer, letting the program run on.
 */
#include "ScriptedSeams.h"

#include <QTimer>

#include <QDir>
#include <QFile>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace testing_support {

void ScriptedDialogs::expect(const QString& textPart, platform::Button press)
{
    m_expected.push_back({textPart, press});
}

platform::Button ScriptedDialogs::show(const platform::Message& m)
{
    m_shown.push_back(m);
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << m.text.toStdString();
        return platform::Button::Cancel;
    }
    // The expectation is used up even when the text differs, so one wrong dialog doesn't shift the
    // answers of those after it.
    const Expectation e = m_expected.front();
    m_expected.pop_front();
    EXPECT_TRUE(m.text.contains(e.textPart))
        << "dialog text \"" << m.text.toStdString() << "\" lacks \"" << e.textPart.toStdString() << "\"";
    return e.press;
}

QStringList ScriptedDialogs::shownTexts() const
{
    QStringList out;
    for (const auto& m : m_shown)
        out << m.text;
    return out;
}

void ScriptedDialogs::verifyAllShown()
{
    for (const auto& e : m_expected)
        ADD_FAILURE() << "expected dialog never shown: " << e.textPart.toStdString();
    // Cleared so that a second call doesn't report the same dialogs again.
    m_expected.clear();
}

QString ScriptedFiles::next(const QString& title, const QString& start, const platform::FileDialogExtras& extra)
{
    titles << title;
    starts << start;
    extras.push_back(extra);
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << title.toStdString();
        return QString();
    }
    QString a = answers.front();
    answers.pop_front();
    return a;
}

QString ScriptedFiles::openFile(const QString& title, const QString& folder, const QString& filter)
{
    // Folder choosers add no filter, so an index into `filters` can differ from the one into
    // `titles`.
    filters << filter;
    return next(title, folder, {});
}

QString ScriptedFiles::saveFile(const QString& title, const QString& suggestedPath, const QString& filter)
{
    filters << filter;
    return next(title, suggestedPath, {});
}

QString ScriptedFiles::chooseFolder(const QString& title, const QString& folder)
{
    return next(title, folder, {});
}

QString ScriptedFiles::openFileWith(const QString& title, const QString& folder, const QString& filter,
                                    const platform::FileDialogExtras& extra)
{
    filters << filter;
    return next(title, folder, extra);
}

QString ScriptedFiles::saveFileWith(const QString& title, const QString& suggestedPath, const QString& filter,
                                    const platform::FileDialogExtras& extra)
{
    filters << filter;
    return next(title, suggestedPath, extra);
}

QString ScriptedFiles::chooseFolderWith(const QString& title, const QString& folder,
                                        const platform::FileDialogExtras& extra)
{
    return next(title, folder, extra);
}

bool ScriptedOpener::openUrl(const QUrl& url)
{
    opened << url.toString();
    return true;
}

bool ScriptedOpener::openDocument(const QString& path)
{
    opened << path;
    return true;
}

bool ScriptedOpener::revealInFileManager(const QString& path)
{
    opened << path;
    return true;
}

namespace {

class CountingPdfWriter final : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    bool newPage() override
    {
        ++pages;
        return QPdfWriter::newPage();
    }
    // Starts at 1 because a PDF writer begins on its first page without a call to newPage.
    int pages = 1;
};

} // namespace

bool ScriptedPrinter::pageSetup()
{
    ++pageSetups;
    return !cancelPageSetup;
}

bool ScriptedPrinter::print(const QString& title, const std::function<void(QPagedPaintDevice& device)>& paint)
{
    titles << title;
    if (cancelPrint)
        return false;
    EXPECT_FALSE(folder.isEmpty()) << "the scripted printer has no folder";
    // Cancelled jobs count in the number too: after one cancel, the first file printed is
    // print-2.pdf.
    lastFile = QDir(folder).filePath(QStringLiteral("print-%1.pdf").arg(titles.size()));
    m_aborted = false;
    {
        // The writer lives only in this block, so the PDF is finished and closed before the file
        // may be removed below.
        CountingPdfWriter writer(lastFile);
        writer.setTitle(title);
        writer.setPageSize(pageSize);
        paint(writer);
        pageCount = writer.pages;
    }
    if (!m_aborted)
        return true;
    QFile::remove(lastFile);
    return false;
}

void ScriptedPrinter::abort(QPagedPaintDevice&)
{
    // Only sets a flag: `print` removes the file and returns false once the paint function has
    // returned.
    ++aborts;
    m_aborted = true;
}

void ScriptedHttp::get(const QUrl& url, int timeoutSeconds, std::function<void(int, const QByteArray&)> received,
                       std::function<void(const QString&)> failed)
{
    requested << url;
    timeouts << timeoutSeconds;
    Answer a;
    if (answers.empty()) {
        a.error = QStringLiteral("no answer scripted");
    } else {
        a = answers.front();
        answers.erase(answers.begin());
    }
    // The answer is chosen now but delivered after `get` returns, from the event loop; the lambda
    // holds copies because the locals are gone by then.
    QTimer::singleShot(0, [a, received, failed] {
        if (a.error.isEmpty())
            received(a.status, a.body);
        else
            failed(a.error);
    });
}

void ScriptedProgress::open(const QString& label, qint64 total, bool canCancel)
{
    EXPECT_FALSE(open_) << "a second progress window while one is open";
    open_ = true;
    labels << label;
    totals << total;
    cancellable << canCancel;
}

bool ScriptedProgress::update(qint64 done)
{
    EXPECT_TRUE(open_) << "progress shown with no window open";
    updates << done;
    // A window without Cancel can't be cancelled, whatever the script says.
    if (!cancellable.isEmpty() && !cancellable.last())
        return true;
    // `updates` is not reset between windows, so the count runs across all of them. With
    // cancelAtUpdate 3, updates 1 and 2 return true, the third and later ones false.
    return cancelAtUpdate == 0 || updates.size() < cancelAtUpdate;
}

void ScriptedProgress::close()
{
    open_ = false;
    ++closes;
}

} // namespace testing_support
