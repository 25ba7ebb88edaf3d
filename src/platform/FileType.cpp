/*
 * Keeps one table of file kinds for the whole process, under lower-case names, and answers from it
 * which files a list of names covers. ToString stores a copy of a kind's fields there; changing a
 * field or destroying the kind takes that copy out, and the next ToString stores the new values.
 * DialogFilter and Accepts look only at the table, so a kind has to be turned into text before
 * they can know its extensions.
 */
#include "platform/FileType.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace platform {

namespace {

struct Registration {
    FileTypeEntry entry;
    const FileType* owner;
};

// Never destroyed: kinds held in static storage withdraw from it at exit.
QHash<QString, Registration>& registry()
{
    static auto* r = new QHash<QString, Registration>();
    return *r;
}

QString key(const QString& name)
{
    return name.toLower();
}

QStringList splitNames(const QString& names)
{
    QStringList out;
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = n.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// The extensions of a kind without their dots; empty for any file.
QStringList extensionsOf(const QString& name)
{
    QStringList out;
    // An unregistered name gives the same empty list as a kind without extensions, which is why
    // Accepts looks the name up itself first.
    const auto found = FileType::Registered(name);
    if (!found)
        return out;
    // For example ".jpg; JPG;.png" gives "jpg" and "png": blanks and one leading dot go, and a
    // repeat in other letter case is dropped.
    for (QString e : found->Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        e = e.trimmed();
        if (e.startsWith(QLatin1Char('.')))
            e.remove(0, 1);
        if (!e.isEmpty() && !out.contains(e, Qt::CaseInsensitive))
            out << e;
    }
    return out;
}

QString patternsOf(const QStringList& extensions)
{
    if (extensions.isEmpty())
        return QStringLiteral("*");
    QStringList p;
    for (const QString& e : extensions)
        p << QStringLiteral("*.") + e;
    return p.join(QLatin1Char(' '));
}

} // namespace

FileType::~FileType()
{
    withdraw();
}

void FileType::SetImported(bool v)
{
    withdraw();
    m_imported = v;
}

void FileType::change(QString& field, const QString& v)
{
    // Withdrawing comes first because the entry is found under the current m_name; once a new name
    // was set, the old entry could no longer be found.
    withdraw();
    field = v;
}

void FileType::withdraw()
{
    if (!m_registered)
        return;
    m_registered = false;
    auto it = registry().find(key(m_name));
    // A later kind of the same name keeps its own registration.
    if (it != registry().end() && it->owner == this)
        registry().erase(it);
}

QString FileType::ToString()
{
    if (!m_registered) {
        // Replaces an entry another kind holds under this name, so the latest to register owns it.
        registry().insert(key(m_name), Registration{{m_name, m_macCreator, m_macType, m_extensions, m_uti}, this});
        m_registered = true;
    }
    return m_name;
}

std::optional<FileTypeEntry> FileType::Registered(const QString& name)
{
    const auto it = registry().constFind(key(name));
    if (it == registry().constEnd())
        return std::nullopt;
    return it->entry;
}

QString FileType::DialogFilter(const QString& names)
{
    const QStringList kinds = splitNames(names);
    QStringList entries;
    QStringList all;
    bool anyFile = false;
    for (const QString& k : kinds) {
        const QStringList ext = extensionsOf(k);
        anyFile = anyFile || ext.isEmpty();
        for (const QString& e : ext) {
            if (!all.contains(e, Qt::CaseInsensitive))
                all << e;
        }
        entries << k + QStringLiteral(" (") + patternsOf(ext) + QLatin1Char(')');
    }
    // Kinds A (.jpg) and B (.png) give "A, B (*.jpg *.png);;A (*.jpg);;B (*.png)"; if either takes
    // any file, the combined pattern is "*".
    if (kinds.size() > 1)
        entries.prepend(kinds.join(QStringLiteral(", ")) + QStringLiteral(" (")
                        + patternsOf(anyFile ? QStringList() : all) + QLatin1Char(')'));
    return entries.join(QStringLiteral(";;"));
}

bool FileType::Accepts(const QString& names, const QString& filePath)
{
    const QString name = QFileInfo(filePath).fileName();
    for (const QString& k : splitNames(names)) {
        if (!FileType::Registered(k))
            continue;
        const QStringList ext = extensionsOf(k);
        if (ext.isEmpty())
            return true;
        for (const QString& e : ext) {
            // The dot is put back so that "jpg" does not match a name like "xjpg".
            if (name.endsWith(QLatin1Char('.') + e, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

QString operator+(FileType& a, FileType& b)
{
    QString joined = a.ToString() + QLatin1Char(';') + b.ToString();
    joined.replace(QStringLiteral(";;"), QStringLiteral(";"));
    return joined;
}

} // namespace platform
