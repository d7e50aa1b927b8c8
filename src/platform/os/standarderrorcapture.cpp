/*
 * Points descriptor 2 at a file with dup2, keeping a duplicate of the old one to put back. A
 * savedFd_ of -1 means nothing is being captured, and finish then returns empty.
 */
#include "platform/os/standarderrorcapture.h"

#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace rova::os {

StandardErrorCapture::StandardErrorCapture(const QString& file)
    : file_(file)
{
    const int fd = ::open(
        QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // Text still buffered by stdio is flushed first, so it goes to the old destination. The saved
    // copy is close-on-exec, so started programs do not inherit it.
    std::fflush(stderr);
    savedFd_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (savedFd_ < 0 || ::dup2(fd, STDERR_FILENO) < 0) {
        if (savedFd_ >= 0)
            ::close(savedFd_);
        savedFd_ = -1;
    }
    ::close(fd);
}

StandardErrorCapture::~StandardErrorCapture()
{
    finish();
}

QByteArray StandardErrorCapture::finish()
{
    if (savedFd_ < 0)
        return {};
    std::fflush(stderr);
    ::dup2(savedFd_, STDERR_FILENO);
    ::close(savedFd_);
    savedFd_ = -1;
    QFile captured(file_);
    return captured.open(QIODevice::ReadOnly) ? captured.readAll() : QByteArray();
}

} // namespace rova::os
