#pragma once

#include <QString>

namespace rova::test {

/// Makes a file unreadable for the calling thread while the object lives: by its mode, and for
/// root, whom modes do not stop, by leaving out of this thread's effective capabilities those
/// that pass over them (capabilities belong to each thread: the others keep theirs).
/// readable() tells whether it worked (a test skips where it cannot).
class UnreadablePath {
public:
    explicit UnreadablePath(const QString& path);
    ~UnreadablePath();
    UnreadablePath(const UnreadablePath&) = delete;
    UnreadablePath& operator=(const UnreadablePath&) = delete;

    /// True when the calling thread can still open the file for reading.
    bool readable() const;

private:
    QString path_;
    unsigned mode_ = 0;
    bool capabilitiesLowered_ = false;
};

} // namespace rova::test
