#include "unreadablepath.h"

#include <QFile>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace rova::test {

namespace {

/// The calling thread's capability sets (the raw system call, which changes only this thread).
struct ThreadCapabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};

    bool read() { return syscall(SYS_capget, &header, data) == 0; }
    bool write() { return syscall(SYS_capset, &header, data) == 0; }
};

/// The capabilities that read a file whatever its mode.
constexpr unsigned kPassOverModes = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

/// Raises (from the permitted set) or lowers the calling thread's capabilities that pass over
/// file modes; false when the thread's capabilities cannot be changed.
bool setPassOverModes(bool on)
{
    ThreadCapabilities caps;
    if (!caps.read())
        return false;
    if (on)
        caps.data[0].effective |= caps.data[0].permitted & kPassOverModes;
    else
        caps.data[0].effective &= ~kPassOverModes;
    return caps.write();
}

} // namespace

UnreadablePath::UnreadablePath(const QString& path)
    : path_(path)
{
    struct stat info { };
    if (stat(QFile::encodeName(path_).constData(), &info) != 0)
        return;
    mode_ = info.st_mode & 07777;
    chmod(QFile::encodeName(path_).constData(), 0);
    if (geteuid() == 0)
        capabilitiesLowered_ = setPassOverModes(false);
}

UnreadablePath::~UnreadablePath()
{
    if (capabilitiesLowered_)
        setPassOverModes(true);
    if (mode_ != 0)
        chmod(QFile::encodeName(path_).constData(), mode_);
}

bool UnreadablePath::readable() const
{
    const int fd = open(QFile::encodeName(path_).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

} // namespace rova::test
