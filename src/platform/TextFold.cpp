#include "platform/TextFold.h"

namespace platform {

void AppendCaseFolded(std::u16string& out, const QString& text)
{
    const qsizetype n = text.size();
    const auto* p = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            out.push_back(c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, p[i + 1]));
            out.push_back(QChar::highSurrogate(f));
            out.push_back(QChar::lowSurrogate(f));
            ++i;
        } else {
            out.push_back(char16_t(QChar::toCaseFolded(char32_t(c))));
        }
    }
}

} // namespace platform
