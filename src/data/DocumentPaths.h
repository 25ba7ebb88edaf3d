#pragma once

// Document references keep a file's path in shell form: the full path with
// every character a command shell treats specially preceded by a backslash,
// as files written by earlier versions hold them. These turn a path into
// that form and back; nothing here ever hands a path to a shell.

#include <QString>

#include <optional>

namespace DocumentPaths {

// The shell form of a full native path.
QString ShellPath(const QString& nativePath);
// The native path a shell-form path names: every backslash takes the next
// character literally. Nothing for a path that names no file: empty, not
// absolute, or holding a NUL character.
std::optional<QString> NativePath(const QString& shellPath);

} // namespace DocumentPaths
