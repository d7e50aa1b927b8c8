#pragma once

#include <QString>

namespace rova::test {

/// A local socket bound under a name while the object lives: a name that is no regular file,
/// as a device's is, which a write that a fault let through would replace harmlessly. Tests of
/// writers give it in place of a device, whose replacement would break the machine.
class SocketFile {
public:
    explicit SocketFile(const QString& path);
    ~SocketFile();
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;

private:
    int fd_ = -1;
};

} // namespace rova::test
