/*
 * Keeps one estimate's rows in the shared work tables under its key and drives their life from
 * opening to destruction. The constructor opens the four cursors and binds the data sources. It
 * puts change trackers on the header, line and memo sources, all sharing the modified flag, and
 * sets up the backups. Opening reads the file, runs the fix-ups and then positions the cursors.
 * Only after that does watchRows start, so that nothing written while the estimate was set up
 * counts as a change. Destruction stops the watches, backups and trackers before it closes the
 * cursors and removes the rows. Saving is handed to EstimateSaving.
 */
#include "documents/estimatedocument.h"
#include "model/schema/fieldnames.h"

#include "documents/changetracker.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/documentbackups.h"
#include "documents/documentview.h"
#include "documents/editorengineservices.h"
#include "documents/estimatecontextfactory.h"
#include "documents/estimatecopyfile.h"
#include "documents/estimaterows.h"
#include "documents/estimatesaving.h"
#include "documents/gridlayouts.h"
#include "documents/newestimaterows.h"
#include "documents/notestimatefilewarning.h"
#include "documents/opendocuments.h"
#include "documents/openingfixups.h"
#include "formats/estimatefileerror.h"
#include "formats/estimatefileformats.h"
#include "formats/worktablestore.h"
#include "model/schema/tablenames.h"
#include "model/settingsmirrors.h"
#include "platform/abort.h"
#include "platform/db/databaseerror.h"
#include "platform/db/rowwatch.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

#include <QDateTime>
#include <QFileInfo>

namespace rova::documents {

namespace {

const QString kOtherVersionMessage
    = QStringLiteral("選択したﾛｳﾞｧのﾌｧｲﾙはﾊﾞｰｼﾞｮﾝが違います。このｱﾌﾟﾘｹｰｼｮﾝでは使用できません。");

constexpr int kCurrentGeneration = 600;
constexpr int kGeneration5 = 500;
// Reader results that are outcomes, not generations: the file is no estimate, or it is of another
// version.
constexpr int kNotRead = 1;
constexpr int kOtherVersion = 2;

/// A refused read, naming the file `fileName` as `shownAs` where that is given.
void showReadError(const std::exception& error, const QString& fileName, const QString& shownAs)
{
    // Key violations, and reads with no name to show, are reported as they are. Any other error is
    // rethrown as an EstimateFileError whose text names `shownAs` in place of `fileName`.
    if (shownAs.isEmpty() || dynamic_cast<const db::KeyViolation*>(&error))
        ui::showApplicationError(error);
    else
        ui::showApplicationError(formats::EstimateFileError(
            namingFileAs(QString::fromUtf8(error.what()), fileName, shownAs)));
}

bool isDosFileName(const QString& fileName)
{
    // The comparison ignores case, so "A.QV4" counts as a DOS file.
    return QFileInfo(fileName).suffix().toLower() == QLatin1String("qv4");
}

/// Points a closed cursor at the grid-layout work table (Q7Grid).
void useLayoutTable(db::Table& table)
{
    table.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    table.setTableName(QString::fromLatin1(model::schema::kGridLayoutTable));
}

} // namespace

// Every cursor works on the data module's work session, where the rows of all open estimates are
// kept.
EstimateDocument::EstimateDocument(OpenDocuments& list, const QString& key)
    : list_(list)
    , key_(key)
    , header_(list.dataModule().workSession())
    , workItems_(list.dataModule().workSession())
    , lines_(list.dataModule().workSession())
    , memo_(list.dataModule().workSession())
{
    openTables();
    headerSource_.setDataSet(&header_);
    lineSource_.setDataSet(&lines_);
    memoSource_.setDataSet(&memo_);
    // Only the header, line and memo sources get trackers, and all of them write to the same
    // modified_ flag. The work items have no tracker.
    for (db::DataSource* source : {&headerSource_, &lineSource_, &memoSource_})
        changes_.push_back(std::make_unique<ChangeTracker>(*source, modified_));
    // A backup failure comes back as the backupFailed signal with its status text.
    backups_ = std::make_unique<DocumentBackups>(
        *this, [this](const QString& text) { emit backupFailed(text); });
}

EstimateDocument::~EstimateDocument()
{
    // The watches, backups and trackers go first, so closing the cursors and removing the rows
    // below reach none of them.
    rowWatches_.clear();
    backups_.reset();
    changes_.clear();
    closeTables();
    const auto removeRows = [this] { RemoveEstimateRows(dataModule().workSession(), key_); };
    // Unless madeInVain cleared the flag, a failed removal is reported through ui::guarded.
    // Otherwise it is swallowed.
    if (tellRowsRemovalFailure_) {
        ui::guarded(removeRows);
        return;
    }
    try {
        removeRows();
    } catch (const std::exception&) { // the rows stay under a key no later document takes
    }
}

void EstimateDocument::setModified(bool modified)
{
    // Each tracker is rebased, so the values now held count as unchanged from here on.
    modified_ = modified;
    for (const std::unique_ptr<ChangeTracker>& changes : changes_)
        changes->rebase();
}

// Reading the file and setting up the new estimate came before: they are no change. The
// grid layouts have no cursor of the document; the watch keeps their file open.
void EstimateDocument::watchRows()
{
    // Cleared first, so a second call does not double the watches.
    rowWatches_.clear();
    const QString keyField = QString::fromLatin1(fld::fMisNo);
    const auto changed = [this] { rowsChanged(); };
    for (const db::Table* table : {&header_, &workItems_, &lines_, &memo_})
        rowWatches_.push_back(std::make_unique<db::RowWatch>(*table, keyField, key_, changed));
    db::Table layouts(dataModule().workSession());
    OpenWorkTable(layouts, model::schema::kGridLayoutTable);
    rowWatches_.push_back(std::make_unique<db::RowWatch>(layouts, keyField, key_, changed));
}

void EstimateDocument::rowsChanged()
{
    // Any watched write marks the estimate changed, tells every tracker and asks for a backup.
    modified_ = true;
    for (const std::unique_ptr<ChangeTracker>& changes : changes_)
        changes->rowsChanged();
    writeAutoBackup();
}

void EstimateDocument::openTables()
{
    using namespace model::schema;
    OpenWorkTable(header_, kHeaderTable);
    OpenWorkTable(workItems_, kWorkItemsTable);
    OpenWorkTable(lines_, kLinesTable);
    OpenWorkTable(memo_, kMemoTable);
}

// The rows go with the document: a change still pending goes with them.
void EstimateDocument::closeTables()
{
    for (db::Table* table : {&header_, &workItems_, &lines_, &memo_})
        CloseDroppingEdit(*table);
}

// ---- identity and state ----

QString EstimateDocument::captionOf(const QString& fileName)
{
    // Example: "C:/a/Est.qi6" gives "Est". The last four characters are cut whatever the extension
    // is.
    return QFileInfo(fileName).fileName().chopped(4);
}

void EstimateDocument::setCaption(const QString& caption)
{
    caption_ = caption;
    emit captionChanged(caption_);
}

// The backup copy is named after the caption and the time it was given, and is this
// estimate's own (see OpenDocuments::unusedBackupName).
void EstimateDocument::captionAndBackupName(const QString& caption)
{
    setCaption(caption);
    // Example: caption "Est" given at 03-05 14:07:09 asks OpenDocuments for the title "Est
    // 0305_140709".
    autosaveName_ = list_.unusedBackupName(
        caption + u' ' + list_.now().toString(QStringLiteral("MMdd_hhmmss")), *this);
}

QString EstimateDocument::filePath() const
{
    // Read from the header cursor's current row, so it is this estimate's path only while
    // positionOnEstimate's placement holds.
    return header_.field(fld::fPass).asString();
}

DataModule& EstimateDocument::dataModule() const
{
    return list_.dataModule();
}

const model::SettingsMirrors& EstimateDocument::mirrors() const
{
    return list_.mirrors();
}

const QString& EstimateDocument::iniFile() const
{
    return list_.iniFile();
}

QString EstimateDocument::workFolder() const
{
    return dataModule().workSession().aliasPath(QString::fromLatin1(model::schema::kWorkAlias));
}

bool EstimateDocument::isFileOpenElsewhere(const QString& fileName) const
{
    return list_.isFileOpen(fileName, key_);
}

void EstimateDocument::positionOnEstimate()
{
    header_.findKey({key_});
    // The work-item cursor goes to the row keyed by this estimate and 0. The memo cursor sees
    // every row under the key.
    workItems_.findKey({key_, 0});
    memo_.setRange({key_}, {key_});
}

// ---- opening ----

bool EstimateDocument::open(const QString& fileName, OpenMode mode, const QString& realPath)
{
    // Stored first, so needsRecalculationCommand sees the mode even after a failed read.
    openMode_ = mode;
    // Only a working copy passes `realPath` on, as the name that read errors show.
    if (!readFile(fileName, mode == OpenMode::WorkingCopy ? realPath : QString()))
        return false;
    // The caption comes from the file read. Command-line mode replaces it with the real path's,
    // and a copy's is replaced by CopyEstimate.
    captionAndBackupName(captionOf(fileName));
    // Runs before the path is changed or cleared and before the watches start, so the fix-ups'
    // writes are no change.
    fixUpOlderVersion();
    if (mode == OpenMode::CommandLine)
        applyCommandLineMode(realPath);
    // A working copy keeps no path, so needsSaveAs holds for it.
    if (mode == OpenMode::WorkingCopy)
        clearFilePath();
    positionOnEstimate();
    watchRows();
    return true;
}

// Reads the file by its extension under the key. A failed read leaves no row behind; the
// message is shown here, naming the file `shownAs` where the user knows it by that.
bool EstimateDocument::readFile(const QString& fileName, const QString& shownAs)
{
    // Set before the read, so it holds even when the read fails.
    dosFile_ = isDosFileName(fileName);
    try {
        formats::WorkTableStore tables(workFolder());
        const formats::DosReadSettings dos{mirrors().AmountRounding, mirrors().CostCalcMode};
        const std::unique_ptr<formats::EstimateReader> reader
            = formats::readerFor(tables, fileName, dos);
        if (!reader->read(fileName, key_, formats::GridLayoutRows::Stored))
            throw formats::EstimateFileError(reader->errorString());
        // A DOS file carries no version: it counts as 0 once it was read.
        generation_ = dosFile_ && reader->result() != kNotRead ? 0 : reader->result();
        loadedView_ = reader->viewState();
        detailColumns_ = reader->detailColumns();
    } catch (const std::exception& error) {
        showReadError(error, fileName, shownAs);
        return false;
    }
    if (generation_ == kNotRead) {
        warnNotEstimateFile(fileName);
        return false;
    }
    if (generation_ == kOtherVersion) {
        ui::Messages::warning(kOtherVersionMessage, ui::BeepTone::Information);
        return false;
    }
    return true;
}

// Brings an estimate of an older file version up to the current one.
void EstimateDocument::fixUpOlderVersion()
{
    db::Session& session = dataModule().workSession();
    // Its own header cursor, placed on the key, gives the context the fix-ups run with.
    db::Table header(session);
    OpenWorkTable(header, model::schema::kHeaderTable);
    header.findKey({key_});
    EditorEngineServices services;
    OpeningFixups(
        session, EstimateContextFactory::forHeader(header, mirrors()), CurrentSettings(), services)
        .run(generation_);
}

// Command-line mode: the estimate takes its real path and caption and starts changed.
void EstimateDocument::applyCommandLineMode(const QString& realPath)
{
    db::Table header(dataModule().workSession());
    OpenWorkTable(header, model::schema::kHeaderTable);
    header.findKey({key_});
    header.edit();
    db::Field& path = header.field(fld::fPass);
    // The real path is kept, made absolute, only when it names an existing file. Otherwise the
    // path is cleared, so a save asks for a name.
    if (!realPath.isEmpty() && QFileInfo::exists(realPath))
        path.setAsString(QFileInfo(realPath).absoluteFilePath());
    else
        path.clear();
    header.post();
    captionAndBackupName(captionOf(realPath));
    // Set directly after the post, since the watches are not yet running and the trackers are left
    // as they are.
    modified_ = true;
}

void EstimateDocument::clearFilePath()
{
    db::Table header(dataModule().workSession());
    OpenWorkTable(header, model::schema::kHeaderTable);
    header.findKey({key_});
    header.edit();
    header.field(fld::fPass).setAsString(QString());
    header.post();
}

void EstimateDocument::create(const QString& caption)
{
    captionAndBackupName(caption);
    NewEstimateRows(dataModule(), key_).create();
    positionOnEstimate();
    // The rows NewEstimateRows wrote are the starting point, not a change.
    modified_ = false;
    watchRows();
}

bool EstimateDocument::needsRecalculationCommand() const
{
    return OpeningFixups::needsRecalculationCommand(
        header_.field(fld::fKeiKu).asString(), openMode_);
}

bool EstimateDocument::settleGridLayouts()
{
    db::Session& session = dataModule().workSession();
    // Generations below 500, DOS files (0) among them, store the current grid columns as the
    // layout and drop the invoice layout.
    if (generation_ < kGeneration5) {
        storeGridColumns();
        OpeningFixups::dropInvoiceLayout(session, key_);
        return false;
    }
    if (generation_ == kGeneration5
        && header_.field(fld::fPHyo).asString().trimmed() == QLatin1String("3"))
        OpeningFixups::moveLayout3ToLayout1(session, key_);
    return true;
}

// ---- the window ----

void EstimateDocument::setView(DocumentView* view)
{
    // The deferred backup is written before the view goes, while the view can still give its
    // state.
    if (!view)
        backups_->flushDeferred();
    view_ = view;
}

formats::ViewState EstimateDocument::viewState() const
{
    return view_ ? view_->viewState() : loadedView_;
}

std::vector<GridLayoutColumn> EstimateDocument::gridColumns() const
{
    return view_ ? view_->gridColumns() : std::vector<GridLayoutColumn>{};
}

void EstimateDocument::storeGridColumns()
{
    storeGridColumns(viewState().layoutNo);
}

void EstimateDocument::storeGridColumns(int layoutNo)
{
    // Without a view there are no columns, so nothing is stored.
    if (!view_)
        return;
    // A cursor of its own on the header's session, pointed at the layout table.
    db::Table table(*header_.session());
    useLayoutTable(table);
    GridLayouts(table, key_).SaveGridLayout(layoutNo, gridColumns());
}

void EstimateDocument::loadGridLayoutFile(const QString& file, int layoutNo)
{
    db::Table table(*header_.session());
    useLayoutTable(table);
    GridLayouts(table, key_).LoadGridLayoutFile(file, layoutNo);
}

// ---- saving ----

void EstimateDocument::commitPendingEdits()
{
    // Only the cursors that have data sources bound to controls are told to take the controls'
    // texts. Nothing is posted here.
    for (db::Table* table : {&header_, &lines_, &memo_}) {
        if (table->isEditing())
            table->notify(db::DataEvent::UpdateRecord);
    }
}

void EstimateDocument::postPendingEdits()
{
    commitPendingEdits();
    // The header is posted first, then the line, then the work items and the memo.
    if (header_.isEditing())
        header_.post();
    postPendingLine();
    for (db::Table* table : {&workItems_, &memo_}) {
        if (table->isEditing())
            table->post();
    }
}

void EstimateDocument::postPendingLine()
{
    // A new line with no fHinCD and no change is cancelled rather than posted.
    if (lines_.state() == db::DataSet::State::Insert
        && lines_.field(fld::fHinCD).asString().isEmpty() && !lines_.modified()) {
        lines_.cancel();
        return;
    }
    try {
        lines_.post();
    } catch (const Abort&) {
        if (lines_.isEditing())
            throw;
    }
}

QString EstimateDocument::saveFilter()
{
    return EstimateSaving::saveFilter();
}

bool EstimateDocument::needsSaveAs() const
{
    return EstimateSaving::needsSaveAs(*this);
}

QString EstimateDocument::saveAsProposal() const
{
    return EstimateSaving::proposal(*this);
}

void EstimateDocument::save()
{
    // saved is emitted only when the save returns without throwing.
    EstimateSaving(*this).save();
    emit saved();
}

void EstimateDocument::saveAs(const QString& chosen)
{
    EstimateSaving(*this).saveAs(chosen);
    emit saved();
}

// ---- undo and backups ----

void EstimateDocument::writeAutoBackup()
{
    backups_->requestSoon();
}

void EstimateDocument::waitForBackups()
{
    backups_->wait();
}

void EstimateDocument::wrapBackupRequests(
    std::function<void(const std::function<void()>& request)> wrapper)
{
    backups_->wrapRequests(std::move(wrapper));
}

QString EstimateDocument::backupFailedText(const QString& reason)
{
    // The reason follows the fixed text.
    return QStringLiteral("ﾊﾞｯｸｱｯﾌﾟを保存できませんでした：") + reason;
}

} // namespace rova::documents
