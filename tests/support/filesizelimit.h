#pragma once

#include <csignal>
#include <sys/resource.h>

namespace rova::test {

/// Lowers the largest file this process may write to `bytes` while the object lives: a write
/// past it fails with EFBIG (SIGXFSZ ignored meanwhile), halfway, as a full disk refuses one.
/// It reaches every file the process writes, not only SQLite's (LimitedDisk).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
        : previousHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        struct rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit saved_ { };
    void (*previousHandler_)(int);
};

} // namespace rova::test
