#pragma once

#include <QString>

namespace rova::documents {

/// The messages of one save command (上書き保存 and 名前を付けて保存 word them differently).
struct ReplacementMessages {
    QString emptyWorkFile; ///< the work file was not written or is empty
    QString previousNotKept; ///< the previous content could not be copied to its backup name
    QString workFileNotRenamed; ///< the work file could not take the target's name

    static ReplacementMessages forSave();
    static ReplacementMessages forSaveAs();
    /// `message`, and on a line of its own what failed and why (`cause`, the file named).
    static QString withCause(const QString& message, const QString& cause);
};

/// What a replacement came to.
struct ReplacementResult {
    enum Outcome {
        Replaced, ///< the target holds the new content, its previous content is in the trash
        PreviousKept, ///< the target holds the new content; no trash took the previous one,
                      ///< which stays beside it under a backup name (`message` says which)
        Failed, ///< nothing changed on the target; `message` says why
    };
    Outcome outcome = Failed;
    QString message;

    bool replaced() const { return outcome != Failed; }
    bool operator==(const ReplacementResult&) const = default;
};

/// Puts a newly written estimate file in place of its target without ever leaving the target
/// name empty: the content is written first to the work file "~=" + name beside the target
/// (through a synced temporary file made exclusively, which takes the work file's name by a
/// rename: a link or a file a killed save left under that name is replaced, never written
/// through); a work file that is a non-empty file of its own is then renamed over the target in
/// one atomic step, after the previous content was copied to a backup name made exclusively
/// and moved to the trash; where no trash takes it, it stays beside the target under that name.
/// The backup name is "~=変更前_" + name, or where anything has it (a version kept before, a
/// link), the first free one of "~=変更前_<stem>.2.<suffix>", "~=変更前_<stem>.3.<suffix>", …
/// Any failure leaves the target as it was and removes the work file; the message says why
/// (a full disk, a folder in the target's place).
class EstimateFileReplacement {
public:
    EstimateFileReplacement(const QString& target, ReplacementMessages messages);

    /// "~=" + file name, in the target's folder.
    QString workFile() const;

    /// Checks the written work file and replaces the target; a failure removes the work file.
    ReplacementResult replace() const;

    /// The message of a previous version of `target` that no trash took: the estimate was
    /// saved, its old version stayed as `previous` (`why`: the trash's reason, without the
    /// path of `previous`, which the message names already).
    static QString previousKeptMessage(
        const QString& target, const QString& previous, const QString& why);

    /// The work file name of `target`; its n-th backup name (from 1), in its folder.
    static QString workFileOf(const QString& target);
    static QString previousFileOf(const QString& target, int n = 1);

private:
    /// Keeps the target's content under its backup name and moves that to the trash; where no
    /// trash takes it, `keptBeside` is the name it stays under.
    ReplacementResult putPreviousAside(QString& keptBeside) const;
    /// Copies the target to its first free backup name: that name, or empty when it failed
    /// (`why`: the file and the cause).
    QString copyUnderFreeBackupName(QString& why) const;
    ReplacementResult failed(const QString& message) const;

    QString target_;
    ReplacementMessages messages_;
};

} // namespace rova::documents
