// The undo snapshots of an estimate document: a command's change as one undo step and the undo
// that swaps the estimate with it.

#include "documents/estimatedocument.h"

#include "documents/opendocuments.h"
#include "formats/estimatefileerror.h"
#include "formats/undosnapshot.h"
#include "formats/worktablestore.h"
#include "platform/db/transaction.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFile>

namespace rova::documents {

namespace {

/// Snapshot `from` becomes snapshot `to`; throws when the copy cannot be made.
void copySnapshot(const QString& workFolder, int from, int to)
{
    const QString source = formats::undoSnapshotPath(workFolder, from);
    const QString target = formats::undoSnapshotPath(workFolder, to);
    QFile::remove(target);
    if (!QFile::copy(source, target))
        throw formats::EstimateFileError(
            QStringLiteral(
                "元に戻すためのﾌｧｲﾙ %1 を %2 にｺﾋﾟｰできません。元に戻すことはできません。")
                .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target)));
}

} // namespace

formats::WorkTableStore& EstimateDocument::undoStore()
{
    if (!undoTables_)
        undoTables_ = std::make_unique<formats::WorkTableStore>(workFolder());
    return *undoTables_;
}

// The snapshot takes its place only once the change is committed (with the transaction it
// took part in, where one was active): a change refused, or a commit that fails, leaves the
// undo of the command before it as it was.
bool EstimateDocument::changeAsUndoStep(const std::function<bool()>& change)
{
    // Snapshot 1 and its scratch copy 2 are whole on disk before the change commits; once it
    // has, they only take their names.
    auto aside
        = std::make_shared<formats::UndoSnapshotAside>(undoStore(), key_, std::vector<int>{1, 2});
    db::Transaction transaction;
    if (!change())
        return false;
    aside->finish();
    transaction.onCommitted([this, aside] { keepUndoSnapshot(*aside); });
    transaction.commit();
    return true;
}

UndoStep EstimateDocument::undoStep()
{
    return [this](const std::function<bool()>& change) { return changeAsUndoStep(change); };
}

// The change is committed already: a snapshot that fails to take its place leaves it without an
// undo, and says so, rather than passing on as a failure of the command.
void EstimateDocument::keepUndoSnapshot(formats::UndoSnapshotAside& aside)
{
    list_.setUndoAvailable(false);
    try {
        aside.keep();
    } catch (const formats::EstimateFileError& error) {
        ui::Messages::error(error.message() + QStringLiteral("\r\n元に戻すことはできません。"));
        return;
    }
    list_.setUndoAvailable(true);
}

void EstimateDocument::forgetUndoSnapshot()
{
    list_.setUndoAvailable(false);
}

void EstimateDocument::restoreUndoAfterDroppedEdit(bool wasAvailable)
{
    if (wasAvailable)
        list_.setUndoAvailable(true);
}

bool EstimateDocument::undoAvailable() const
{
    return list_.undoAvailable();
}

// The state now goes to snapshot 2, snapshot 1 replaces it, and snapshot 2 becomes the state
// the next undo returns to.
bool EstimateDocument::swapWithUndoSnapshot()
{
    header_.checkBrowseMode();
    lines_.checkBrowseMode();
    formats::RestoreResult result = formats::RestoreResult::Restored;
    try {
        formats::SaveUndoSnapshot(undoStore(), key_, 2);
        result = formats::RestoreUndoSnapshot(undoStore(), key_);
        if (result == formats::RestoreResult::Restored)
            copySnapshot(workFolder(), 2, 1);
    } catch (...) {
        forgetUndoSnapshot();
        throw;
    }
    if (result != formats::RestoreResult::Restored) {
        forgetUndoSnapshot();
        ui::Messages::warning(
            QStringLiteral("元に戻すためのﾌｧｲﾙはこの見積書のものではありません。"));
        return false;
    }
    header_.refresh();
    workItems_.refresh();
    lines_.refresh();
    return true;
}

bool EstimateDocument::lineClipboardFilled() const
{
    return list_.lineClipboardFilled();
}

void EstimateDocument::setLineClipboardFilled()
{
    list_.setLineClipboardFilled(true);
}

void EstimateDocument::clearLineClipboardFilled()
{
    list_.setLineClipboardFilled(false);
}

} // namespace rova::documents
