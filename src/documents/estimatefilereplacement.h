#pragma once

#include <QString>

#include <optional>

namespace rova::documents {

/// The messages of one save command (上書き保存 and 名前を付けて保存 word them differently).
struct ReplacementMessages {
    QString emptyWorkFile; ///< the work file was not written or is empty
    QString previousNameTaken; ///< "~=変更前_" + name exists already; the name follows
    QString previousNotKept; ///< the previous content could not be put aside
    QString previousNotRemoved; ///< the put-aside copy could not go to the trash
    QString workFileNotRenamed; ///< the work file could not take the target's name

    static ReplacementMessages forSave();
    static ReplacementMessages forSaveAs();
};

/// Puts a newly written estimate file in place of its target without ever leaving the target
/// name empty: the content is written first to the work file "~=" + name beside the target
/// (through a synced temporary file); a non-empty work file is then renamed over the target
/// in one atomic step, after the previous content was kept as "~=変更前_" + name and moved to
/// the trash. Any failure leaves the target as it was (and the new content, when written,
/// under the work file's name).
class EstimateFileReplacement {
public:
    EstimateFileReplacement(const QString& target, ReplacementMessages messages);

    /// "~=" + file name, in the target's folder.
    QString workFile() const;
    /// "~=変更前_" + file name, in the target's folder.
    QString previousFile() const;

    /// Checks the written work file and replaces the target; the message to show when it
    /// failed (nothing changed on the target then), nothing when the target holds the new
    /// content.
    std::optional<QString> replace() const;

    /// The work file and previous-file names of `target`.
    static QString workFileOf(const QString& target);
    static QString previousFileOf(const QString& target);

private:
    std::optional<QString> putPreviousAside() const;

    QString target_;
    ReplacementMessages messages_;
};

} // namespace rova::documents
