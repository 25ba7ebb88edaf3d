#include "app/InstanceLock.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace {

// The lock held by this process, released also when the process ends
// through exit() before the quit sequence runs (a start that fails).
QLockFile* g_held = nullptr;

void releaseAtExit()
{
    if (g_held)
        g_held->unlock();
    g_held = nullptr;
}

} // namespace

InstanceLock::InstanceLock(const QString& folder) : m_file(FileIn(folder))
{
    // Staleness is judged by the owner's process alone: a program that has
    // been running for hours still holds its lock.
    m_file.setStaleLockTime(0);
}

InstanceLock::~InstanceLock()
{
    Release();
}

QString InstanceLock::FileIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("Wendmoor.lock"));
}

InstanceLock::Result InstanceLock::Acquire()
{
    m_error.clear();
    QDir().mkpath(QFileInfo(m_file.fileName()).absolutePath());
    if (m_file.tryLock(0)) {
        static const bool registered = std::atexit(releaseAtExit) == 0;
        Q_UNUSED(registered);
        g_held = &m_file;
        return Result::Acquired;
    }
    switch (m_file.error()) {
    case QLockFile::LockFailedError: return Result::HeldByOther;
    case QLockFile::PermissionError: m_error = QStringLiteral("the data folder can't be written"); break;
    default: m_error = QStringLiteral("the lock file can't be made"); break;
    }
    return Result::Failed;
}

void InstanceLock::Release()
{
    if (g_held == &m_file)
        g_held = nullptr;
    if (m_file.isLocked())
        m_file.unlock();
}
