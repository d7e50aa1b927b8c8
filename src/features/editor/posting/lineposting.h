#pragma once

#include "features/editor/posting/linepostingstate.h"
#include "features/editor/posting/typedlinekeeper.h"
#include "model/engine/enginescope.h"
#include "model/engine/linerow.h"

#include <QString>

#include <functional>
#include <optional>

namespace rova::db {
class Table;
}

namespace rova::editor {

/// The handlers of the editor's line table around a post: before the post the line is
/// completed, ｵｰﾄﾏｽﾀ writes its item into the items master (first of all the files the post
/// writes, so the shared master carries its commit) and work-item references follow a changed
/// code (the sub-item left behind is detached with its whole subtree, the one referred to
/// attached or created with its whole subtree); after the post a new line takes its place in the numbering, the work item is
/// recalculated and its totals rise to the header, a new sub-item gets its title line, and the
/// automatic backup copy is asked for. A failed backup never undoes or blocks the post: it is
/// reported through `reportStatus`. The line table posts each row in one transaction with what
/// its handlers write (db::Table::setRowWritesInOneTransaction): a post refused before it is written
/// or after (a total beyond the money range, MoneyOutOfRange passed on for its message; a full
/// disk at the commit) takes back the sub-items attached or detached and the item ｵｰﾄﾏｽﾀ wrote,
/// leaves the line in edit as the user typed it (TypedLineKeeper), and no backup is asked
/// for.
class LinePosting {
public:
    /// What the window does around the handlers.
    struct Hooks {
        /// Rebuilds the work-item tree (after a reference changed).
        std::function<void()> rebuildTree;
        /// Moves the page into sub-item `code` (its tree node).
        std::function<void(int code)> enterSubItem;
        /// Shows work item `kouNo` again and makes line `gyoNo` current.
        std::function<void(int kouNo, int gyoNo)> showWorkItem;
        /// Returns the grid to row selection and runs the column-enter handler.
        std::function<void()> endCellEdit;
        /// Asks for the automatic backup copy; throws when it cannot be asked for.
        std::function<void()> writeBackup;
        /// Shows a text in the status bar.
        std::function<void(const QString& text)> reportStatus;
        /// The automatic master update before a post (ｵｰﾄﾏｽﾀ), when switched on.
        std::function<void()> autoMasterWriteBack;
        /// Puts the cursor back on the line's code cell (a line that needs its code).
        std::function<void()> returnToCode;
    };

    /// What the user last did to leave the line.
    enum class LastKey { Other, Down, Tab, ShiftTab };

    /// `lines` and `workItems`: the window's cursors; `moduleLines`: an open cursor of the data
    /// module on the line table (title lines of new sub-items are appended through it);
    /// `scope`: the engine over the work tables (its cursors read the stored rows, never the
    /// window's edit buffer).
    LinePosting(db::Table& lines, db::Table& workItems, db::Table& moduleLines,
        const model::EngineScope& scope, LinePostingState& state, Hooks hooks);

    /// The settings' fKouRen (title lines of new sub-items: "0" kept in step with the
    /// reference line's name, "1" made once, "2" none) and fHikCD.
    void setTitleLineRule(const QString& kouRen, int itemsMasterCode);
    void setLastKey(LastKey key) { lastKey_ = key; }

    /// TblMeiBeforePost.
    void BeforePost();
    /// TblMeiAfterPost.
    void AfterPost();
    /// TblMeiAfterCancel.
    void AfterCancel();

private:
    void dropLineWithoutCode();
    void completeLine();
    void followCodeChange(int oldCode, int newCode);
    void detachSubItem(int kouNo);
    void attachSubItem(int kouNo);
    int placeAndRollUp(int lineNo);
    int placeNewLine();
    void rollUp(int lineNo);
    void afterReferencePost(int code);
    void afterItemPost(int lineNo);
    void showPostedLine(int lineNo);
    void ensureTitleLine(int code);
    void writeBackup();

    db::Table& lines_;
    db::Table& workItems_;
    db::Table& moduleLines_;
    model::EngineScope scope_;
    LinePostingState& state_;
    Hooks hooks_;
    QString kouRen_ = QStringLiteral("0");
    int itemsMasterCode_ = 0;
    LastKey lastKey_ = LastKey::Other;
    /// The line as stored before the post under way (none for a new line): what its roll-up
    /// takes the difference from.
    std::optional<model::LineRow> stored_;
    TypedLineKeeper typed_;
};

} // namespace rova::editor
