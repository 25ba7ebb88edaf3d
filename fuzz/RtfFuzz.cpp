// Feeds arbitrary bytes to the RTF reader and writer as a stored note would
// reach them; a crash, a sanitizer report or a slow input is a fault.

#include "platform/Rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Notes are read as Latin-1 and start "{\rtf"; most inputs get that start.
    QString rtf = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!rtf.startsWith(QLatin1String("{\\rtf")))
        rtf.prepend(QLatin1String("{\\rtf1 "));
    QTextDocument doc;
    platform::RtfToDocument(rtf, doc);
    if (doc.characterCount() > rtf.size() + 1)
        std::abort();   // a character from nowhere
    platform::RtfToPlainText(rtf);
    platform::RtfHoldsText(rtf);
    QTextDocument again;
    platform::RtfToDocument(platform::DocumentToRtf(doc), again);
    // U+FFFC stands for an embedded object, which the writer leaves out.
    const QChar object(0xFFFC);
    if (again.toPlainText().remove(object) != doc.toPlainText().remove(object))
        std::abort();   // the writer lost or changed text
    return 0;
}
