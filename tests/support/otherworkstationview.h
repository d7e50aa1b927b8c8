#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace rova::test {

/// The folders of one workstation as another workstation sees them, for as long as it lives:
/// the first's own folder `own` out of sight, and the folder `shared` they share at its path or,
/// when `elsewhere`, at another path only ("<shared>-at-another-path", `sharedPath()`).
/// Where the machine allows it (root, a mount namespace of this process's own), the other path
/// is a bind mount and an empty folder is mounted over each path this view hides, so that those
/// paths name nothing, as on another machine; otherwise the folders are moved there and back.
class OtherWorkstationView {
public:
    OtherWorkstationView(const QString& own, const QString& shared, bool elsewhere);
    ~OtherWorkstationView();
    OtherWorkstationView(const OtherWorkstationView&) = delete;
    OtherWorkstationView& operator=(const OtherWorkstationView&) = delete;

    /// Where the other workstation reaches the shared folder.
    const QString& sharedPath() const { return sharedPath_; }
    /// Whether views are made by mounts on this machine (else by moving folders).
    static bool mounts();

private:
    void hide(const QString& folder);
    void reach(const QString& folder, const QString& path);

    QString sharedPath_;
    bool mountPointMade_ = false;
    /// What to undo at the end, last first: a mount point, or a folder moved (from, to).
    std::vector<std::pair<QString, QString>> undo_;
};

} // namespace rova::test
