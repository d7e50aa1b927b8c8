#pragma once

#include <QString>
#include <QTemporaryDir>

namespace rova::test {

/// A temporary folder that lives as long as the object; fails the test when
/// it cannot be made.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    /// Absolute path of a name inside the folder.
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

} // namespace rova::test
