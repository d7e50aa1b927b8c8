// The undo snapshots of an estimate document: a command's change as one undo step and the undo
// that swaps the estimate with it.

#include "documents/estimatedocument.h"

#include "documents/opendocuments.h"
#include "formats/estimatefileerror.h"
#include "formats/undosnapshot.h"
#include "formats/worktablestore.h"
#include "platform/db/transaction.h"
#include "platform/ui/messages.h"

namespace rova::documents {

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

// The estimate as it is is written aside as the next snapshot 1 (and its copy 2), snapshot 1
// is stored in its place, and only once that committed does the estimate written aside take
// snapshot 1's name.
bool EstimateDocument::swapWithUndoSnapshot()
{
    header_.checkBrowseMode();
    lines_.checkBrowseMode();
    formats::RestoreResult result = formats::RestoreResult::Restored;
    changeAsUndoStep([&] {
        result = formats::RestoreUndoSnapshot(undoStore(), key_);
        return result == formats::RestoreResult::Restored;
    });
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
