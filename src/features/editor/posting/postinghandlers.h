#pragma once

#include "model/taxmode.h"

#include <QString>

#include <functional>
#include <memory>

namespace rova::db {
class Table;
}

namespace rova::documents {
class EstimateDocument;
}

namespace rova::editor {

class EditorEngine;
class HeaderPosting;
class LineAmounts;
class LineMasters;
class LinePosting;
class WorkItemRecalc;
struct LinePostingState;

/// The handlers of the document's line and header tables while the estimate is edited:
/// quantities and prices recompute their line when they change, a posted line is renumbered
/// and rolled up to the header (LinePosting), a new line puts the cursor on its code, the
/// header gets its registration date and its submission year in the era (HeaderPosting), and
/// every header post refreshes the estimate context (a post that changed the header asks for
/// the backup copy through the document's row watch). A header post is one change with the
/// new master codes it registers, written before the header's row: the masters are shared by
/// the workstations, so the file a change writes first, which carries its commit, is theirs.
/// It attaches them when it is made and detaches them when it goes.
class PostingHandlers {
public:
    /// What the window does around the handlers.
    struct Hooks {
        /// Rebuilds the work-item tree (after a reference changed).
        std::function<void()> rebuildTree;
        /// Moves the page into sub-item `code`.
        std::function<void(int code)> enterSubItem;
        /// Shows work item `kouNo` again and makes its line `gyoNo` current.
        std::function<void(int kouNo, int gyoNo)> showWorkItemAt;
        /// Returns the grid to row selection and runs the column-enter handler.
        std::function<void()> endCellEdit;
        /// A new line: the cursor goes to its code.
        std::function<void()> enterCodeColumn;
        /// Shows a text in the frame's status bar.
        std::function<void(const QString& text)> reportStatus;
        /// A line that needs its code: the cursor goes back to its code cell.
        std::function<void()> returnToCode;
        /// The automatic master update before a line is posted (it decides whether ｵｰﾄﾏｽﾀ
        /// is on).
        std::function<void()> autoMasterWriteBack;
        /// Before the header's row is written, in its post: the registration of new master
        /// codes.
        std::function<void()> registerHeaderCodes;
        /// Once the header's post has committed (the tax settings typed are settled).
        std::function<void()> afterHeaderPost;
    };

    PostingHandlers(documents::EstimateDocument& document, EditorEngine& engine,
        LinePostingState& state, Hooks hooks);
    ~PostingHandlers();
    PostingHandlers(const PostingHandlers&) = delete;
    PostingHandlers& operator=(const PostingHandlers&) = delete;

    /// Reads the estimate context, the era and the title-line rule again (after loading,
    /// after a header post, after the settings changed).
    void refreshContext();
    LineAmounts& amounts() { return *amounts_; }

    /// Recalculates work item `kouNo` with everything below it, with the line table's post
    /// handlers and the tax fields' validation detached, the range cancelled and the grid not
    /// following, disagreeing price pairs led as in tax mode `taxMode`; the caller shows the
    /// work item again. False when the references run in a circle.
    bool RecalcWorkItem(int kouNo, model::TaxMode taxMode, int compoundOption);
    /// RecalcWorkItem of the whole estimate in the estimate's own tax mode (header fZSyori).
    bool RecalcWholeEstimate(int compoundOption);
    /// The default code and kind of a line typed without a code (settings fAHinCD, fAHsyCD).
    void DefaultCodeForLine();
    /// Splits the current line's amounts into the cost classes.
    void ClassifyCosts();

private:
    void attach();
    void detach();

    // Handlers of the document's tables.
    /// TblMeiBeforePost: refuses or completes the line (LinePosting::BeforePost), told how the
    /// user left it.
    void checkLineBeforePost();
    /// TblMeiAfterPost: renumbers, rolls the line up to the header, moves the page.
    void rollUpPostedLine();
    /// TblMeiAfterCancel: the refused-entry and stay columns are released.
    void resetAfterLineCancel();
    /// TblKenBeforePost: the registration date, the header's null numbers and the new master
    /// codes.
    void stampHeaderBeforePost();
    /// TblKenAfterPost: the estimate context follows the header; the window's step follows
    /// once the post has committed.
    void refreshAfterHeaderPost();

    documents::EstimateDocument& document_;
    EditorEngine& engine_;
    LinePostingState& state_;
    Hooks hooks_;
    std::unique_ptr<db::Table> moduleLines_;
    std::unique_ptr<LineMasters> masters_;
    std::unique_ptr<LineAmounts> amounts_;
    std::unique_ptr<LinePosting> posting_;
    std::unique_ptr<WorkItemRecalc> recalc_;
    std::unique_ptr<HeaderPosting> headerPosting_;
};

} // namespace rova::editor
