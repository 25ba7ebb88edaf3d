#include "platform/LocalFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

void setWhy(QString* why, const QString& text)
{
    if (why)
        *why = text;
}

} // namespace

SmallFileRead readSmallFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* why)
{
    bytes->clear();
#ifdef Q_OS_UNIX
    // Opened without blocking and checked on the open descriptor: a FIFO
    // put in place between a check and the open can't stall the start.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return SmallFileRead::Missing;
        setWhy(why, QString::fromLocal8Bit(std::strerror(errno)));
        return SmallFileRead::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        setWhy(why, QStringLiteral("not a regular file"));
        return SmallFileRead::NotRegular;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        setWhy(why, QStringLiteral("larger than %1 bytes").arg(maxBytes));
        return SmallFileRead::TooLarge;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        setWhy(why, f.errorString());
        return SmallFileRead::Failed;
    }
#else
    const QFileInfo info(path);
    if (!info.exists())
        return SmallFileRead::Missing;
    if (!info.isFile()) {
        setWhy(why, QStringLiteral("not a regular file"));
        return SmallFileRead::NotRegular;
    }
    if (info.size() > maxBytes) {
        setWhy(why, QStringLiteral("larger than %1 bytes").arg(maxBytes));
        return SmallFileRead::TooLarge;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setWhy(why, f.errorString());
        return SmallFileRead::Failed;
    }
#endif
    // A file that grew since the check is still read no further than the limit.
    *bytes = f.read(maxBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        setWhy(why, f.errorString());
        bytes->clear();
        return SmallFileRead::Failed;
    }
    if (bytes->size() > maxBytes) {
        bytes->clear();
        setWhy(why, QStringLiteral("larger than %1 bytes").arg(maxBytes));
        return SmallFileRead::TooLarge;
    }
    return SmallFileRead::Ok;
}

bool replaceFile(const QString& path, const QByteArray& bytes, QString* why)
{
    // QSaveFile follows a link and replaces its target; the link itself is
    // removed first so that only our own file is ever written.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        setWhy(why, QStringLiteral("a link in its place could not be removed"));
        return false;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        setWhy(why, f.errorString());
        return false;
    }
    if (f.write(bytes) != bytes.size()) {
        setWhy(why, f.errorString());
        return false;   // the temporary file is dropped, the old one stays
    }
    if (!f.commit()) {
        setWhy(why, f.errorString());
        return false;
    }
    return true;
}

namespace {

bool deniedByBits(const QString& path, [[maybe_unused]] bool writing)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    const uid_t me = ::geteuid();
    if (me == 0 || me == st.st_uid)
        return (st.st_mode & (writing ? S_IWUSR : S_IRUSR)) == 0;
    return ::access(QFile::encodeName(path).constData(), writing ? W_OK : R_OK) != 0;
#else
    return writing ? !info.isWritable() : !info.isReadable();
#endif
}

} // namespace

bool isWriteProtected(const QString& path)
{
    return deniedByBits(path, true);
}

bool isReadProtected(const QString& path)
{
    return deniedByBits(path, false);
}

} // namespace platform
