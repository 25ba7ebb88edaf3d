#pragma once

// A kind of file: the name that dialogs and drop targets know it by, its
// extensions and its type and creator codes. Turning a kind into text
// registers it under its name, so that from then on the name alone stands
// for it (a filter text, an accepted drop).

#include <QString>

#include <optional>

namespace platform {

// What the registry keeps of a kind.
struct FileTypeEntry {
    QString Name;
    QString MacCreator;
    QString MacType;
    QString Extensions;   // ";"-separated, each usually with its leading "."
    QString UTI;
};

class FileType {
public:
    FileType() = default;
    ~FileType();
    FileType(const FileType&) = delete;
    FileType& operator=(const FileType&) = delete;

    // Setting any field of a registered kind withdraws its registration.
    const QString& Name() const { return m_name; }
    void SetName(const QString& v) { change(m_name, v); }
    const QString& Extensions() const { return m_extensions; }
    void SetExtensions(const QString& v) { change(m_extensions, v); }
    const QString& MacType() const { return m_macType; }
    void SetMacType(const QString& v) { change(m_macType, v); }
    const QString& MacCreator() const { return m_macCreator; }
    void SetMacCreator(const QString& v) { change(m_macCreator, v); }
    const QString& MIMEType() const { return m_mimeType; }
    void SetMIMEType(const QString& v) { change(m_mimeType, v); }
    bool Imported() const { return m_imported; }
    void SetImported(bool v);
    const QString& ConformsTo() const { return m_conformsTo; }
    void SetConformsTo(const QString& v) { change(m_conformsTo, v); }
    const QString& UTI() const { return m_uti; }
    void SetUTI(const QString& v) { change(m_uti, v); }

    // Registers the kind if it is not registered yet and gives its name.
    QString ToString();
    bool IsRegistered() const { return m_registered; }

    // The registered kind of that name (letter case ignored).
    static std::optional<FileTypeEntry> Registered(const QString& name);
    // The file dialogs' filter for a text naming kinds, joined by ";": one
    // entry for all of them first when there are several, then one per kind.
    // A kind without extensions, or one never registered, offers every file.
    static QString DialogFilter(const QString& names);
    // True when the file has an extension of one of the named kinds; a kind
    // without extensions takes any file, a name never registered none.
    static bool Accepts(const QString& names, const QString& filePath);

private:
    void change(QString& field, const QString& v);
    void withdraw();

    QString m_name, m_extensions, m_macType, m_macCreator, m_mimeType, m_conformsTo, m_uti;
    bool m_imported = false;
    bool m_registered = false;
};

// Registers both kinds and joins their names with ";".
QString operator+(FileType& a, FileType& b);

} // namespace platform
