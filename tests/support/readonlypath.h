#pragma once

#include <QString>

namespace rova::test {

/// Makes a file or folder read-only for this process while the object lives: by its mode, and
/// for root, whom modes do not stop, by the file system's immutable flag. writable() tells
/// whether it worked (a test skips where the file system cannot do it).
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(const QString& path);
    ~ReadOnlyPath();
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    /// True when the path can still be written (the test cannot show a read-only one).
    bool writable() const;

private:
    bool setImmutable(bool on) const;

    QString path_;
    unsigned mode_ = 0;
    bool immutable_ = false;
};

} // namespace rova::test
