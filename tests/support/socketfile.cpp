/*
 * Creates a Unix stream socket and binds it at the given path. Failures are reported as test
 * failures, not thrown, and the destructor closes the descriptor.
 */
#include "support/socketfile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace rova::test {

SocketFile::SocketFile(const QString& path)
    : fd_(::socket(AF_UNIX, SOCK_STREAM, 0))
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must keep room for the terminating zero that the zeroed address supplies, so a name
    // that fills the buffer is refused.
    if (fd_ < 0 || name.size() >= qsizetype(sizeof address.sun_path)) {
        ADD_FAILURE() << "no socket under " << name.constData();
        return;
    }
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        ADD_FAILURE() << "no socket under " << name.constData() << ": " << std::strerror(errno);
}

SocketFile::~SocketFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace rova::test
