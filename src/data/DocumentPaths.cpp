/*
 * Puts a backslash before each special character of a path and takes such backslashes off again,
 * so NativePath gives back what ShellPath was handed for an absolute path without a NUL.
 */
#include "data/DocumentPaths.h"

namespace DocumentPaths {

namespace {

bool special(QChar c)
{
    static const QString kSpecial = QStringLiteral(" \t\n\r\\'\"$;&|<>()[]{}*?!#~`^,=");
    return kSpecial.contains(c);
}

} // namespace

QString ShellPath(const QString& nativePath)
{
    QString out;
    out.reserve(nativePath.size() + 8);
    for (const QChar c : nativePath) {
        if (special(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

std::optional<QString> NativePath(const QString& shellPath)
{
    QString out;
    out.reserve(shellPath.size());
    for (qsizetype i = 0; i < shellPath.size(); ++i) {
        QChar c = shellPath.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c == QLatin1Char('\\') && i + 1 < shellPath.size())
            c = shellPath.at(++i);
        if (c == QChar(0))
            return std::nullopt;
        out += c;
    }
    if (!out.startsWith(QLatin1Char('/')))
        return std::nullopt;
    return out;
}

} // namespace DocumentPaths
