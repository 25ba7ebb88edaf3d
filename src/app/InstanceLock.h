#pragma once

// Keeps a second copy of the program off the same data folder: a lock file in
// the folder is held while the program runs, and one left behind by a process
// that ended without removing it (a crash, a kill) is taken over.

#include <QLockFile>
#include <QString>

class InstanceLock {
public:
    enum class Result { Acquired, HeldByOther, Failed };

    explicit InstanceLock(const QString& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The lock file of a data folder.
    static QString FileIn(const QString& folder);

    // Takes the lock without waiting. Failed when the lock file can't be
    // made at all (a folder that can't be written); `errorText` says why.
    Result Acquire();
    QString errorText() const { return m_error; }
    void Release();

private:
    QLockFile m_file;
    QString m_error;
};
