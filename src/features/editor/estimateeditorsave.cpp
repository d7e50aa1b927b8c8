// 上書き保存 and 名前を付けて保存 of the estimate editor window.

#include "features/editor/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "documents/datamodule.h"
#include "documents/estimatefilereplacement.h"
#include "documents/isvalidfilename.h"
#include "formats/estimatewriterv6.h"
#include "formats/worktablestore.h"
#include "model/inikeys.h"
#include "model/schema/tablenames.h"
#include "platform/abort.h"
#include "platform/db/controlsdisabled.h"
#include "platform/db/conversions.h"
#include "platform/db/detachhandlers.h"
#include "platform/os/inifile.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

namespace rova::editor {

namespace {

// Every saved estimate ends in this extension; hasQi6Extension compares without regard to case,
// needsSaveAs lowercases the path first.
const QString kQi6 = QStringLiteral(".qi6");
const QString kSaveFilter = QStringLiteral("ﾛｳﾞｧ 6 (*.qi6)");

const QString kReadOnlyMessage = QStringLiteral(
    "このファイルは読み取り専用ファイルです。読み取り専用ファイルには保存できません。");

bool hasQi6Extension(const QString& fileName)
{
    // Case-insensitive, so "A.QI6" already counts as an estimate name.
    return fileName.endsWith(kQi6, Qt::CaseInsensitive);
}

/// Beeps, shows the error and ends the command (and a close that called it).
[[noreturn]] void stop(const QString& message, ui::MsgKind kind = ui::MsgKind::Error)
{
    ui::Messages::show(kind, message, ui::MsgButtons::Ok);
    // Abort unwinds every frame up to its handler, so a SaveScope on the way is destroyed and the
    // undo snapshot is given up.
    throw Abort();
}

/// The warning for a proposal the file system cannot take.
QString forbiddenCharactersMessage(const QString& proposal)
{
    QString list;
    // Each forbidden character is preceded by a space, so two characters a and b give " a b".
    for (const QChar c : QString::fromUtf16(documents::kForbiddenFileNameChars))
        list += u' ' + c;
    return proposal + QStringLiteral(" にはﾌｧｲﾙ名として使用できない文字が含まれています")
        + QStringLiteral("\r\n") + QStringLiteral("ﾌｧｲﾙ名には次の文字は使用できません")
        + QStringLiteral("\r\n") + QStringLiteral("   ") + list;
}

QString withQi6Extension(const QString& fileName)
{
    if (hasQi6Extension(fileName))
        return fileName;
    const QFileInfo info(fileName);
    // Any directory part is dropped: "dir/report.txt" gives "report.qi6", "report" gives
    // "report.qi6", "a.b.txt" gives "a.b.qi6".
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return base + kQi6;
}

double now()
{
    // Header dates are stored as day counts.
    return db::conversions::toDayCount(QDateTime::currentDateTime());
}

/// The state shared by both save commands: the hourglass, the grid not following the line
/// table, and on every way out the undo snapshot given up.
class SaveScope {
public:
    explicit SaveScope(db::DataSet& lines)
        : controls_(lines)
    {
    }
    // Runs on a normal return and on Abort alike. The members are built in declaration order,
    // hourglass first, and torn down in reverse.
    ~SaveScope() { shell::UndoAvailable = false; }
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

private:
    ui::BusyCursor busy_;
    db::ControlsDisabled controls_;
};

} // namespace

// ---- 上書き保存 ----

void EstimateEditor::Save1Click()
{
    main_.SaveDlg1Tag = 0;
    // An untitled window, a file that is not a .qi6, or a caption starting with "~=" goes to
    // 名前を付けて保存, which builds its own SaveScope only after the dialog.
    if (needsSaveAs()) {
        SaveAs1Click();
        return;
    }
    SaveScope scope(TblMei);
    // Dates are stamped before the pending edits are posted and the file is written, so the
    // written file carries the new edit date.
    stampHeaderDates(false);
    postPendingEdits();
    const QString target = filePath();
    refuseReadOnly(target);
    writeAndReplace(target, false);
    // Reached only when nothing threw, so a failed save leaves the estimate marked as changed.
    EstimateModified = false;
    showHeaderDates();
}

bool EstimateEditor::needsSaveAs() const
{
    const QString path = filePath();
    // The path is lowercased first, so "X.QI6" is saved in place.
    return path.isEmpty() || !path.toLower().endsWith(kQi6)
        || windowTitle().startsWith(QStringLiteral("~="));
}

void EstimateEditor::stampHeaderDates(bool saveAs)
{
    TblKen.edit();
    // Read from the path before adoptFileName changes it: it tells whether the estimate had been
    // saved before.
    const bool saved = !filePath().isEmpty();
    db::Field& created = TblKen.field(fld::fCrDate);
    db::Field& edited = TblKen.field(fld::fEdDate);
    // 上書き保存 stamps only the edit date; saving a never-saved estimate under a new name stamps only
    // the creation date; saving a saved one under a new name stamps both, the creation date only
    // when unset.
    if (!saveAs)
        edited.setAsDateTime(now());
    else if (!saved)
        created.setAsDateTime(now());
    else {
        // A day count of 0 counts as no creation date.
        if (created.asDateTime() == 0)
            created.setAsDateTime(now());
        edited.setAsDateTime(now());
    }
    TblKen.post();
}

// A line being inserted without a code is dropped; any other edit is posted.
void EstimateEditor::postPendingEdits()
{
    // A new line still without a code is cancelled rather than posted, so it is not written as an
    // empty line.
    if (TblMei.state() == db::DataSet::State::Insert
        && TblMei.field(fld::fHinCD).asString().isEmpty())
        TblMei.cancel();
    else if (TblMei.isEditing())
        TblMei.post();
    if (TblKbn.isEditing())
        TblKbn.post();
}

void EstimateEditor::refuseReadOnly(const QString& fileName) const
{
    const QFileInfo info(fileName);
    // Only an existing file can be refused; a new name fails isFile and passes.
    if (info.isFile() && !info.isWritable())
        stop(kReadOnlyMessage);
}

// Writes the estimate to the work file beside the target and puts it in the target's place.
// The estimate stays changed unless the target holds the new content.
void EstimateEditor::writeAndReplace(const QString& target, bool saveAs)
{
    // The message set follows the command and feeds both the empty-work-file stop and replace()'s
    // failures.
    const documents::ReplacementMessages messages = saveAs
        ? documents::ReplacementMessages::forSaveAs()
        : documents::ReplacementMessages::forSave();
    StoreGridColumns();
    const documents::EstimateFileReplacement replacement(target, messages);
    const QString reports = os::IniFile(main_.options().iniFile)
                                .readFolder(QString::fromLatin1(model::inikeys::kPathSection),
                                    QString::fromLatin1(model::inikeys::kLayoutsFolder));
    formats::WorkTableStore tables(
        documents::FrmDbm->workSession().aliasPath(QString::fromLatin1(model::schema::kWorkAlias)));
    formats::ViewState view;
    view.treeHidden = Tree1->isHidden();
    view.layoutNo = CurrentLayoutNo();
    formats::EstimateWriterV6 writer(tables, reports);
    // A failed write stops before replace(), so the target is left untouched.
    if (!writer.write(replacement.workFile(), key(), view))
        stop(messages.emptyWorkFile);
    // replace() yields a message on failure and nothing on success.
    if (std::optional<QString> failure = replacement.replace())
        stop(*failure);
}

// ---- 名前を付けて保存 ----

void EstimateEditor::SaveAs1Click()
{
    const QString chosen = chooseSaveAsName();
    // A cancelled dialog returns before SaveScope: no dates are stamped and the undo snapshot
    // stays.
    if (chosen.isEmpty())
        return;
    SaveScope scope(TblMei);
    // Stamped while filePath() still holds the old path, so stampHeaderDates can tell a first
    // save.
    stampHeaderDates(true);
    postPendingEdits();
    refuseReadOnly(chosen);
    writeAndReplace(chosen, true);
    // The path is adopted only after the file has been written and replaced.
    adoptFileName(chosen);
    EstimateModified = false;
}

QString EstimateEditor::proposedFileName() const
{
    const QString path = filePath();
    // A file that is not a .qi6 proposes its own name; withQi6Extension later swaps its extension.
    if (!path.isEmpty() && !hasQi6Extension(path))
        return QFileInfo(path).fileName();
    switch (shell::SettingsMirror.FileNameDefault) {
    case model::ProposedFileName::EstimateNumber:
        return TblKen.field(fld::fMisNo2).asString();
    case model::ProposedFileName::ConstructionName:
        return TblKen.field(fld::fKMei).asString();
    default:
        // Any other setting proposes an empty name.
        return {};
    }
}

// The save dialog with the proposal; empty when cancelled. A chosen name that cannot be an
// estimate's name, or names a file another window holds, ends the command.
QString EstimateEditor::chooseSaveAsName()
{
    QString proposal = proposedFileName();
    if (!documents::IsValidFileName(proposal)) {
        ui::Messages::warning(forbiddenCharactersMessage(proposal));
        // After the warning the dialog proposes 無題, which checkChosenName refuses if the user
        // keeps it.
        proposal = QStringLiteral("無題");
    }
    proposal = withQi6Extension(proposal);
    QString chosen = main_.ExecuteSaveDialog(QDir::current().filePath(proposal), kSaveFilter);
    if (chosen.isEmpty())
        return {};
    if (!hasQi6Extension(chosen))
        chosen += kQi6;
    checkChosenName(chosen);
    return QFileInfo(chosen).absoluteFilePath();
}

void EstimateEditor::checkChosenName(const QString& fileName) const
{
    const QString name = QFileInfo(fileName).fileName();
    // Any name starting with 無題, such as 無題1.qi6, is refused.
    if (name.startsWith(QStringLiteral("無題")))
        stop(QStringLiteral("\r\n無題 はﾌｧｲﾙ名に使用できません"), ui::MsgKind::Warning);
    static const QStringList onlyExtension{QStringLiteral(".qia"), QStringLiteral(".qi3"),
        QStringLiteral(".qi4"), QStringLiteral(".qi5"), QStringLiteral(".qi6")};
    // A name that is nothing but one of these extensions, such as ".qi6", is refused; the
    // comparison is case-sensitive.
    if (onlyExtension.contains(name))
        stop(QStringLiteral("\r\nﾌｧｲﾙ名を入力してください"), ui::MsgKind::Warning);
    if (main_.IsEstimateFileOpen(fileName, key())) {
        shell::MainWindow::WarnAlreadyOpen(fileName);
        // The warning has been shown already, so this ends the command without a further message.
        throw Abort();
    }
}

// The saved file becomes the estimate's file: path, caption and dates.
void EstimateEditor::adoptFileName(const QString& fileName)
{
    // Saving under the current path leaves the header and caption alone, but the dates are shown
    // again either way.
    if (fileName != filePath()) {
        // The table's beforePost handlers are held off while `detached` lives, around this one
        // post of the path.
        db::DetachHandlers detached(TblKen.events().beforePost);
        TblKen.edit();
        TblKen.field(fld::fPass).setAsString(fileName);
        TblKen.post();
        // Every chosen name ends in .qi6, so chopped(4) drops exactly it: "est.qi6" becomes the
        // caption "est".
        setWindowTitle(QFileInfo(fileName).fileName().chopped(4));
    }
    showHeaderDates();
}

} // namespace rova::editor
