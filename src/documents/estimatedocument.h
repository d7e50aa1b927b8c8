#pragma once

#include "documents/gridlayoutcolumn.h"
#include "documents/openmode.h"
#include "documents/undostep.h"
#include "formats/row.h"
#include "formats/viewstate.h"
#include "platform/db/datasource.h"
#include "platform/db/table.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace rova::model {
struct SettingsMirrors;
}

namespace rova::formats {
class UndoSnapshotAside;
class WorkTableStore;
} // namespace rova::formats

namespace rova::db {
class RowWatch;
}

namespace rova::documents {

class ChangeTracker;
class DataModule;
class DocumentBackups;
class DocumentView;
class OpenDocuments;

/// One open estimate apart from its window. Its rows stand in the shared work tables under
/// its key ("FrmMis", "FrmMis_1", …, made by OpenDocuments; only the document reads it); the
/// document owns them until it closes, and its destruction removes them.
///
/// It owns the cursors through which the estimate is edited (header, work items, lines,
/// memo, with their data sources), the caption and backup name, the file name and the
/// generation the file was read from, the modified flag, the view state the file brought,
/// the undo snapshot and the automatic backup copies, and opening (with the fix-ups of older
/// generations) and saving (the safe replacement of the file and its checks). Failures are
/// shown as messages and end the command with the silent abort.
class EstimateDocument : public QObject {
    Q_OBJECT
public:
    /// A document for `key`, its cursors open on the work tables. Made by OpenDocuments.
    EstimateDocument(OpenDocuments& list, const QString& key);
    /// Waits for the backup copies asked for, closes the cursors and removes the rows.
    ~EstimateDocument() override;
    /// The document could not be made: the command that made it tells why, so a failure to
    /// remove its rows as it closes is not told after it (a later document never takes a key
    /// whose rows are left, OpenDocuments::nextKey).
    void madeInVain() { tellRowsRemovalFailure_ = false; }
    EstimateDocument(const EstimateDocument&) = delete;
    EstimateDocument& operator=(const EstimateDocument&) = delete;

    // ---- identity and state ----
    /// The estimate's key in the work tables (`fMisNo`).
    const QString& key() const { return key_; }
    /// The caption of its window: the file name without folder and extension, or 無題n.
    const QString& caption() const { return caption_; }
    /// The caption of an estimate read from `fileName`: its name without folder and its last
    /// four characters (the extension).
    static QString captionOf(const QString& fileName);
    void setCaption(const QString& caption);
    /// The caption becomes `caption` and the backup copy's title that caption with the time,
    /// made the estimate's own when another estimate's copy has that title.
    void captionAndBackupName(const QString& caption);
    /// The title of the automatic backup copy (`AutosaveName`).
    const QString& autosaveName() const { return autosaveName_; }
    /// The header's file path `fPass`; empty for an estimate never saved.
    QString filePath() const;
    /// Changed since it was read or saved: a row of the estimate in the work tables was
    /// written with a changed value, by whatever path (a control, a command's cursor, the
    /// engine, a bulk append), or a field of the header, a line or the memo is being edited.
    /// Every such write also asks for the automatic backup copy, once the event loop runs.
    bool isModified() const { return modified_; }
    void setModified(bool modified);

    // ---- what the file brought ----
    /// The version word the reader returned (600 current generation, 500, 400, 100 to 109,
    /// 0 for DOS and versionless files); a new estimate counts as the current generation.
    int generation() const { return generation_; }
    /// Read from a DOS file (.qv4).
    bool isDosFile() const { return dosFile_; }
    /// How it was opened.
    OpenMode openMode() const { return openMode_; }
    /// The view state a current-generation file recorded.
    const formats::ViewState& loadedView() const { return loadedView_; }
    /// The detail-grid columns a file of generation 1 to 4 carried (layout rows in column
    /// order); empty for every other file.
    const std::vector<formats::Row>& detailColumns() const { return detailColumns_; }

    // ---- cursors ----
    db::Table& header() { return header_; } ///< TblKen
    db::Table& workItems() { return workItems_; } ///< TblKbn
    db::Table& lines() { return lines_; } ///< TblMei
    db::Table& memo() { return memo_; } ///< TblMem
    const db::Table& header() const { return header_; }
    const db::Table& lines() const { return lines_; }
    db::DataSource& headerSource() { return headerSource_; } ///< DsrKen
    db::DataSource& lineSource() { return lineSource_; } ///< DsrMei
    db::DataSource& memoSource() { return memoSource_; } ///< DsrMem
    /// Puts the header and work-item cursors on the estimate and ranges the memo to it.
    void positionOnEstimate();

    /// The data module whose work tables hold the estimate.
    DataModule& dataModule() const;
    /// The program's settings mirrors.
    const model::SettingsMirrors& mirrors() const;
    /// The INI file of the installation's folders.
    const QString& iniFile() const;
    /// The work folder of the data module.
    QString workFolder() const;

    /// Another open estimate was read from or saved as `fileName`.
    bool isFileOpenElsewhere(const QString& fileName) const;

    // ---- opening ----
    /// Reads `fileName` by its extension into the document's key and brings the estimate to
    /// the current generation; the cursors then stand on it. False, with the message shown
    /// and nothing of it left in the work tables, when the file cannot be read or is no
    /// estimate of this program.
    /// `realPath`: the estimate's real path in command-line mode; for a working copy, the
    /// estimate it was copied from as the user knows it, named in place of the file the copy
    /// went through.
    bool open(const QString& fileName, OpenMode mode, const QString& realPath = {});
    /// Makes a new estimate with the defaults of the settings record, captioned `caption`.
    void create(const QString& caption);
    /// Estimates flagged for it (header fKeiKu "1") and command-line mode run the
    /// recalculation command once they are shown.
    bool needsRecalculationCommand() const;
    /// After opening, with the window's grid: files of generation 5 and later keep their
    /// layouts (a generation-5 invoice of title kind 3 moves layout 3 to 1) and true is
    /// returned: the window then shows its current layout. The grid of an older file becomes
    /// the estimate's layout and its invoice layout goes (false).
    bool settleGridLayouts();

    // ---- the window ----
    /// The window that shows the document; null detaches it (a backup copy waiting for the
    /// event loop is asked for first, while the window can still say what it shows).
    void setView(DocumentView* view);
    /// The view state to save: the window's, or the one the file brought when none shows it.
    formats::ViewState viewState() const;
    /// The window's detail-grid columns; none when no window shows the document.
    std::vector<GridLayoutColumn> gridColumns() const;
    /// The grid's columns become the stored layout of the layout number in use.
    void storeGridColumns();
    /// The grid's columns become the stored layout `layoutNo`.
    void storeGridColumns(int layoutNo);
    /// The columns of the layout file `file` become the stored layout `layoutNo`.
    void loadGridLayoutFile(const QString& file, int layoutNo);

    // ---- saving ----
    /// Writes what the window's controls hold and have not given to their fields yet (a box of
    /// the cover page, the memo, the grid's cell editor) into the fields of the rows being
    /// edited, without posting them, so that a save or a close sees every typed change. A value
    /// the field refuses ends the command (its message was shown).
    void commitPendingEdits();
    /// Posts what the user typed and has not left yet, so that a save, a copy or an output
    /// reads the estimate as the window shows it: the controls' texts, then the header, the
    /// line being edited, the work items and the memo. A new line nothing was typed into is
    /// dropped; one holding typed values is left to the line's own rule, which may ask the
    /// user: when the user drops the line the command goes on, when the line stays in edit
    /// the silent abort ends the command.
    void postPendingEdits();
    /// The file dialog's filter of Save As.
    static QString saveFilter();
    /// 上書き保存 cannot write to the estimate's path: no path, not a .qi6 file, or a backup
    /// copy ("~=" caption) was opened.
    bool needsSaveAs() const;
    /// The name Save As proposes (with ".qi6"); warns and proposes 無題 when the estimate's
    /// name holds characters a file name cannot.
    QString saveAsProposal() const;
    /// 上書き保存 under the estimate's path.
    void save();
    /// 名前を付けて保存 under `chosen` (".qi6" appended when it has another extension); a
    /// name that cannot be an estimate's name, or names a file another estimate holds, ends
    /// the command.
    void saveAs(const QString& chosen);

    // ---- undo and backups ----
    /// Runs `change`, a command's change of the estimate, as one step of 元に戻す, the only way
    /// a command takes its undo: the estimate as it is is written aside as undo snapshot 1,
    /// then `change` runs in one transaction (db::ChangeInOneTransaction); only once it went
    /// through (true) and every table file it wrote is committed is the snapshot put in place
    /// (copied to 2) and the undo made available. A change refused (false, or an exception
    /// passed on) or a commit that fails leaves the estimate, every table it wrote (a master
    /// too), the undo snapshot and whether the undo is available exactly as they were, and
    /// asks for no backup copy. A snapshot that cannot be written throws with the reason
    /// before anything changes; one that cannot be put in place after the commit throws with
    /// the reason and leaves the change without an undo. True when the change went through.
    bool changeAsUndoStep(const std::function<bool()>& change);
    /// changeAsUndoStep, for the parts that hand a command's change over through a hook.
    UndoStep undoStep();
    /// No undo snapshot of the estimate is available any more.
    void forgetUndoSnapshot();
    /// After a line edit a command began of its own and dropped again unchanged (a pick the
    /// line could not take): the edit wrote no snapshot, so the undo it forgot is available
    /// again when it was before (`wasAvailable`).
    void restoreUndoAfterDroppedEdit(bool wasAvailable);
    /// The undo snapshot of the last bulk change is ready (one flag for every open estimate:
    /// the window activated, a page shown, a line edited or a save forgets it).
    bool undoAvailable() const;
    /// 元に戻す: the estimate and undo snapshot 1 change places, so a second undo brings back
    /// what the first replaced; the cursors are refreshed. The swap is one undo step
    /// (changeAsUndoStep): a swap refused (a full disk, a snapshot that cannot be written or
    /// read) throws with the reason and leaves the estimate, the snapshots and the undo as they
    /// were, so the undo can be tried again. False, after a warning and with the undo
    /// forgotten, when the snapshot belongs to another estimate.
    bool swapWithUndoSnapshot();
    /// Lines were copied to the line clipboard, which every open estimate shares.
    bool lineClipboardFilled() const;
    void setLineClipboardFilled();
    /// The line clipboard no longer counts as filled.
    void clearLineClipboardFilled();
    /// Asks for the automatic backup copy of the estimate as committed once the event loop
    /// runs (every write to the estimate's rows asks already; requests collapse); a failure is
    /// reported through `backupFailed`.
    void writeAutoBackup();
    /// Blocks until the copies asked for are written; their failures are reported.
    void waitForBackups();
    /// Wraps every backup request (measurements time them).
    void wrapBackupRequests(std::function<void(const std::function<void()>& request)> wrapper);
    /// The status text of a backup copy that could not be written.
    static QString backupFailedText(const QString& reason);

signals:
    /// The caption changed (a Save As, command-line mode).
    void captionChanged(const QString& caption);
    /// The estimate was written to its file.
    void saved();
    /// A backup copy failed; `text` is the status text to show.
    void backupFailed(const QString& text);

private:
    void openTables();
    void closeTables();
    bool readFile(const QString& fileName, const QString& shownAs);
    void fixUpOlderVersion();
    void applyCommandLineMode(const QString& realPath);
    void clearFilePath();
    void postPendingLine();
    /// From now on every write to the estimate's rows marks it changed and asks for its
    /// backup copy (rowsChanged).
    void watchRows();
    void rowsChanged();
    formats::WorkTableStore& undoStore();
    /// Puts the snapshot written aside in place as snapshot 1 (copied to 2); the undo is
    /// available.
    void keepUndoSnapshot(formats::UndoSnapshotAside& aside);

    OpenDocuments& list_;
    const QString key_;
    QString caption_;
    QString autosaveName_;
    bool modified_ = false;
    bool tellRowsRemovalFailure_ = true;
    int generation_ = 600;
    bool dosFile_ = false;
    OpenMode openMode_ = OpenMode::Ordinary;
    formats::ViewState loadedView_;
    std::vector<formats::Row> detailColumns_;
    db::Table header_;
    db::Table workItems_;
    db::Table lines_;
    db::Table memo_;
    db::DataSource headerSource_;
    db::DataSource lineSource_;
    db::DataSource memoSource_;
    std::vector<std::unique_ptr<ChangeTracker>> changes_;
    std::vector<std::unique_ptr<db::RowWatch>> rowWatches_;
    DocumentView* view_ = nullptr;
    std::unique_ptr<DocumentBackups> backups_;
    std::unique_ptr<formats::WorkTableStore> undoTables_;
};

} // namespace rova::documents
