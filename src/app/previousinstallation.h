#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace rova::app {

/// The folders an earlier installation of the program left in the registry store
/// (section "6.0", read only): its items-master folder `HinDir` and, where present, its
/// estimate (`DatDir`), items-backup (`HbkDir`) and report layout (`RepDir`) folders.
class PreviousInstallation {
public:
    /// Reads the store in `registryFile`.
    explicit PreviousInstallation(const QString& registryFile);

    /// True when the store holds an items-master folder value (even an empty one): an
    /// earlier installation was here.
    bool found() const { return found_; }
    /// The items-master folder with a trailing '/'; empty when the value is empty.
    const QString& itemsMasterFolder() const { return itemsMasterFolder_; }
    /// INI key and folder (with a trailing '/') of each of DatDir, HbkDir and RepDir
    /// the store holds.
    const QList<std::pair<QString, QString>>& iniFolders() const { return iniFolders_; }

private:
    bool found_ = false;
    QString itemsMasterFolder_;
    QList<std::pair<QString, QString>> iniFolders_;
};

} // namespace rova::app
