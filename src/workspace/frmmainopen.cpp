// Opening and creating estimates.

#include "workspace/frmmain.h"

#include "core/columnlayoutfiles.h"
#include "core/frmdbm.h"
#include "core/gridlayoutno.h"
#include "core/schema/tablenames.h"
#include "core/tablerows.h"
#include "estimate_files/estimatefileformats.h"
#include "estimate_files/estimatereaderv6.h"
#include "estimate_files/estimatetables.h"
#include "platform/db/conversions.h"
#include "platform/text/numberformat.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/messages.h"
#include "workspace/currentsettings.h"
#include "workspace/editorengineservices.h"
#include "workspace/editorwiring.h"
#include "workspace/estimatecontextfactory.h"
#include "workspace/estimaterows.h"
#include "workspace/frmmis.h"
#include "workspace/gridlayouts.h"
#include "workspace/nullfields.h"
#include "workspace/openingfixups.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTreeWidget>

namespace rova::workspace {

namespace {

// Base of editor window keys; nextEditorKey appends _1, _2 and so on when the base is taken.
const QString kEditorKeyBase = QStringLiteral("FrmMis");

const QString kOpenFilter
    = QStringLiteral("ﾛｳﾞｧ ﾌｧｲﾙ (*.qi6 *.qi5 *.qi4 *.qi3 *.qia *.rov);;ﾛｳﾞｧ 6 (*.qi6);;"
                     "ﾛｳﾞｧ 1-5 (*.qi5 *.qi4 *.qi3 *.qia *.rov);;ﾛｳﾞｧDOSﾌｧｲﾙ(*.qv4)");

// Warning shown when the reader returns kOtherVersion.
const QString kOtherVersionMessage
    = QStringLiteral("選択したﾛｳﾞｧのﾌｧｲﾙはﾊﾞｰｼﾞｮﾝが違います。このｱﾌﾟﾘｹｰｼｮﾝでは使用できません。");

// Read results are compared with these: from kCurrentGeneration on the recorded view state is
// applied, below kGeneration5 the grid's columns become the stored layout.
constexpr int kCurrentGeneration = 600;
constexpr int kGeneration5 = 500;
// Read results on which readEstimateInto shows a warning and discards the window.
constexpr int kNotRead = 1;
constexpr int kOtherVersion = 2;

QString canonicalPath(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    // For a file that does not exist canonicalFilePath is empty, so the cleaned absolute path is
    // used and such paths still compare.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

/// Caption of an estimate window: the file name without folder and its last four characters.
QString captionOf(const QString& fileName)
{
    // E.g. "/work/job12.qi6" gives "job12".
    return QFileInfo(fileName).fileName().chopped(4);
}

QString autosaveNameOf(const QString& caption)
{
    // The caption, a space, then month, day, hour, minute and second in MMdd_hhmmss form.
    return caption + u' ' + QDateTime::currentDateTime().toString(QStringLiteral("MMdd_hhmmss"));
}

/// Closes the data module's tables of an operation on every way out.
class TablesClosed {
public:
    // Only pointers are kept; the tables must outlive the guard.
    explicit TablesClosed(std::initializer_list<db::Table*> tables)
        : tables_(tables)
    {
    }
    ~TablesClosed()
    {
        for (db::Table* table : tables_)
            table->close();
    }
    // Not copyable, so each table is closed once, by one guard.
    TablesClosed(const TablesClosed&) = delete;
    TablesClosed& operator=(const TablesClosed&) = delete;

private:
    std::vector<db::Table*> tables_;
};

} // namespace

// ---- commands ----

void TFrmMain::Open1Click()
{
    // The dialog starts in the process's current folder; a cancelled dialog gives an empty name
    // and nothing opens.
    const QString fileName = ui::CommonDialogs::openFileName(
        this, QStringLiteral("開く"), QDir::currentPath(), kOpenFilter);
    // Mode 0: a plain open, without command-line handling and keeping the stored path.
    if (!fileName.isEmpty())
        OpenEstimateFile(fileName, 0);
}

void TFrmMain::Exit1Click()
{
    close();
}

QString TFrmMain::ExecuteSaveDialog(const QString& proposal, const QString& filter)
{
    // Afterwards SaveDlg1Tag tells callers whether the dialog was cancelled (1) or gave a name
    // (0).
    SaveDlg1Tag = 0;
    const QString chosen = ui::CommonDialogs::saveFileName(
        this, QStringLiteral("名前を付けて保存"), proposal, filter);
    if (chosen.isEmpty())
        SaveDlg1Tag = 1;
    return chosen;
}

// ---- the open-file test ----

QString TFrmMain::alreadyOpenMessage(const QString& fileName)
{
    return QStringLiteral("ﾌｧｲﾙ ") + QFileInfo(fileName).fileName()
        + QStringLiteral(" は既に開かれています");
}

void TFrmMain::WarnAlreadyOpen(const QString& fileName)
{
    ui::Messages::show(ui::MsgKind::Warning, alreadyOpenMessage(fileName), ui::MsgButtons::Yes,
        ui::BeepTone::Information);
}

bool TFrmMain::IsEstimateFileOpen(const QString& fileName, const QString& exceptKey) const
{
    // Without the data module no estimate can be open.
    if (!core::FrmDbm)
        return false;
    // Both sides go through canonicalPath, so different spellings of one file match.
    const QString wanted = canonicalPath(fileName);
    db::Table headers(core::FrmDbm->Session0);
    OpenWorkTable(headers, core::schema::kHeaderTable);
    for (headers.first(); !headers.eof(); headers.next()) {
        const QString path = headers.field(QStringLiteral("fPass")).asString();
        // Headers without a stored path and the header whose key is exceptKey are skipped, so a
        // window can test a file against all other estimates.
        if (path.isEmpty() || headers.field(QStringLiteral("fMisNo")).asString() == exceptKey)
            continue;
        if (canonicalPath(path) == wanted)
            return true;
    }
    return false;
}

// ---- opening ----

void TFrmMain::OpenEstimateFile(const QString& fileName, int mode)
{
    // The busy cursor stays until the function returns, on every path.
    ui::BusyCursor busy;
    const QString path = QFileInfo(fileName).absoluteFilePath();
    // A file that is already open is not read a second time; the user is only warned.
    if (IsEstimateFileOpen(path)) {
        WarnAlreadyOpen(path);
        return;
    }
    cascadeWhenMaximized();
    // The window exists before the read because the reader writes into the work tables under its
    // key; readEstimateInto removes it again when the read fails.
    TFrmMis& window = createEditorWindow();
    int result = 0;
    if (!readEstimateInto(window, path, result))
        return;
    window.setWindowTitle(captionOf(path));
    window.AutosaveName = autosaveNameOf(window.windowTitle());
    // Runs for every successful read whatever its generation; DOS files come in as result 0.
    fixUpOlderVersion(window, result);
    // Mode 1 replaces the stored path and caption with those of the second command-line argument.
    if (mode == 1)
        applyCommandLineMode(window);
    // Mode 2 clears the header's stored path, so the estimate has no file of its own and
    // IsEstimateFileOpen no longer matches it.
    if (mode == 2) {
        db::Table header(core::FrmDbm->Session0);
        OpenWorkTable(header, core::schema::kHeaderTable);
        header.findKey({window.key()});
        header.edit();
        header.field(QStringLiteral("fPass")).setAsString(QString());
        header.post();
    }
    // For DOS files the page control goes to the second tab and back to the first, as
    // applyCommandLineMode also does.
    if (QFileInfo(path).suffix().toLower() == QLatin1String("qv4")) {
        window.PgcMis->setCurrentWidget(window.Tbs2);
        window.PgcMis->setCurrentWidget(window.Tbs1);
    }
    finishOpenedWindow(window, result, mode);
}

// Reads the file by its extension into the window's key. A failed read closes the window
// again, so nothing of the half-read estimate stays in the work tables.
bool TFrmMain::readEstimateInto(TFrmMis& window, const QString& fileName, int& result)
{
    // The extension decides the DOS handling here as it decides the reader in readerFor.
    const bool dosFile = QFileInfo(fileName).suffix().toLower() == QLatin1String("qv4");
    try {
        estimate_files::EstimateTables tables(workFolder());
        // The settings mirror's amount rounding and cost-calculation mode are handed to the reader
        // for DOS reads.
        const estimate_files::DosReadSettings dos{
            SettingsMirror.AmountRounding, SettingsMirror.CostCalcMode};
        const estimate_files::ReadEstimateResult read
            = estimate_files::readerFor(fileName, dos)(tables, fileName, window.key());
        // A DOS file carries no version: it counts as 0 once it was read.
        result = dosFile && read.result != kNotRead ? 0 : read.result;
        // Kept for fixUpOlderVersion, which uses them only for current-generation files.
        LoadedTreeHidden = read.view.treeHidden ? 1 : 0;
        LoadedLayoutNo = static_cast<qint16>(read.view.layoutNo);
        // Columns the file brings replace the grid's; an empty list keeps the grid as it is.
        window.applyDetailColumns(read.detailColumns);
        // DOS files then lose the columns they have no values for.
        if (dosFile)
            window.removeDosColumns();
    } catch (const std::exception& error) {
        // Any exception from the read is reported and the half-read window discarded.
        AppException(error);
        discardEditorWindow(window);
        return false;
    }
    // Result 1 gets the not-an-estimate message, result 2 the other-version one; both discard the
    // window.
    if (result == kNotRead || result == kOtherVersion) {
        ui::Messages::warning(result == kNotRead
                ? QString::fromUtf8(estimate_files::kNotEstimateFileMessage)
                : kOtherVersionMessage,
            ui::BeepTone::Information);
        discardEditorWindow(window);
        return false;
    }
    return true;
}

void TFrmMain::discardEditorWindow(TFrmMis& window)
{
    window.EstimateModified = false;
    QWidget* frame = window.parentWidget();
    // Deleting the MDI frame also deletes the window inside it, Qt's parent owning its children; a
    // window without that frame is deleted alone.
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(frame)) {
        subWindow->close();
        delete subWindow;
    } else {
        delete &window;
    }
    // Lets pending events run before the caller goes on.
    QCoreApplication::processEvents();
}

// Brings an estimate of an older file version up to the current one and applies the view
// state a current file recorded.
void TFrmMain::fixUpOlderVersion(TFrmMis& window, int result)
{
    // A local header cursor positioned on this window's row gives OpeningFixups its estimate
    // context.
    db::Table header(core::FrmDbm->Session0);
    OpenWorkTable(header, core::schema::kHeaderTable);
    header.findKey({window.key()});
    EditorEngineServices services;
    // OpeningFixups runs with the read result on every open; the view state below is applied only
    // from kCurrentGeneration on.
    OpeningFixups(core::FrmDbm->Session0, EstimateContextFactory::forHeader(header),
        CurrentSettings(), services)
        .run(result);
    if (result < kCurrentGeneration)
        return;
    if (LoadedTreeHidden == 1)
        window.setTreeVisible(false);
    // Layout numbers below 2 check pattern 0, 11 to 15 check patterns 1 to 5 (13 checks MnPat[3]),
    // and any other number changes no check.
    if (LoadedLayoutNo < 2)
        window.MnPat[0]->setChecked(true);
    else if (LoadedLayoutNo > 10 && LoadedLayoutNo <= 15)
        window.MnPat[LoadedLayoutNo - 10]->setChecked(true);
}

// Command-line mode: the second argument is the estimate's real path; the estimate starts
// changed.
void TFrmMain::applyCommandLineMode(TFrmMis& window)
{
    // value(1) is empty when there is no second argument.
    const QString realPath = options_.arguments.value(1);
    db::Table header(core::FrmDbm->Session0);
    OpenWorkTable(header, core::schema::kHeaderTable);
    header.findKey({window.key()});
    header.edit();
    db::Field& path = header.field(QStringLiteral("fPass"));
    // A path naming no existing file clears fPass instead of storing it.
    if (!realPath.isEmpty() && QFileInfo::exists(realPath))
        path.setAsString(QFileInfo(realPath).absoluteFilePath());
    else
        path.clear();
    header.post();
    // The caption comes from the real path, not from the file that was read.
    window.setWindowTitle(captionOf(realPath));
    window.AutosaveName = autosaveNameOf(window.windowTitle());
    window.DsrKenStateChange();
    window.PgcMis->setCurrentWidget(window.Tbs2);
    window.PgcMis->setCurrentWidget(window.Tbs1);
}

void TFrmMain::finishOpenedWindow(TFrmMis& window, int result, int mode)
{
    // The modified flag is saved here and restored at the end, so the opening steps between leave
    // it as the read and the command-line mode set it.
    const bool modified = window.EstimateModified;
    window.positionOnEstimate();
    window.RefreshCoverLabels();
    recalculateOpened(window, mode);
    applyOpenedGridLayout(window, result);
    window.FillTreeAndShowTop();
    EnableEstimateButtons();
    window.FormActivate();
    window.EstimateModified = modified;
}

// Estimates flagged for it (and command-line mode) are recalculated as the 再計算 command does
// when the open command runs it: tax-mode argument 1, compound prices kept.
void TFrmMain::recalculateOpened(TFrmMis& window, int mode)
{
    const QString keiKu = window.TblKen.field(QStringLiteral("fKeiKu")).asString();
    // OpeningFixups decides from the header's fKeiKu and the open mode.
    if (!OpeningFixups::needsRecalculationCommand(keiKu, mode))
        return;
    window.editing().RecalcWorkItem(0, 1, 0);
    // After the recalculation the undo command is off, so the freshly opened estimate has nothing
    // to undo.
    UndoAvailable = false;
    window.positionOnEstimate();
}

// Files of generation 5 and later bring their layouts; the grid of an older file (its own
// detail columns, or the initial ones) becomes the estimate's layout.
void TFrmMain::applyOpenedGridLayout(TFrmMis& window, int result)
{
    db::Session& session = core::FrmDbm->Session0;
    // A DOS file (result 0) or a file below generation 5 takes this path: the grid as read, or the
    // initial columns, is stored as the current layout and the invoice layout is dropped.
    if (result < kGeneration5) {
        window.StoreGridColumns();
        OpeningFixups::dropInvoiceLayout(session, window.key());
        return;
    }
    // A generation-5 file whose fPHyo is "3" has layout 3 moved to layout 1 before the current
    // layout is applied.
    if (result == kGeneration5
        && window.TblKen.field(QStringLiteral("fPHyo")).asString().trimmed() == QLatin1String("3"))
        OpeningFixups::moveLayout3ToLayout1(session, window.key());
    window.ApplyGridLayout(window.CurrentLayoutNo());
}

// ---- creating ----

void TFrmMain::NewEstimate()
{
    ui::BusyCursor busy;
    cascadeWhenMaximized();
    TFrmMis& window = createEditorWindow();
    window.PgcMis->setCurrentWidget(window.Tbs1);
    // UntitledCount rises only at the end, so with UntitledCount 2 the caption ends in 3.
    window.setWindowTitle(QStringLiteral("無題%1").arg(UntitledCount + 1));
    window.AutosaveName = autosaveNameOf(window.windowTitle());
    {
        // The three tables are closed when the block ends, also when appending the header throws.
        TablesClosed closed{&core::FrmDbm->TblJMe, &core::FrmDbm->TblKen, &core::FrmDbm->TblKbn};
        appendNewHeader(window.key());
        // A new estimate gets its top work item before the tree is filled below.
        OpeningFixups::ensureTopWorkItem(core::FrmDbm->TblKbn, window.key());
    }
    // Loaded after the tables are closed and before ApplyGridLayout below reads layout glEstimate.
    loadDefaultGridLayouts(window.key());
    command(QStringLiteral("SpFuku"))->setChecked(false);
    command(QStringLiteral("SpFuEdit"))->setChecked(false);
    window.positionOnEstimate();
    window.RefreshCoverLabels();
    window.ApplyGridLayout(core::glEstimate);
    window.FillTreeAndShowTop();
    EnableEstimateButtons();
    window.FormActivate();
    // All the set-up above leaves the new estimate marked unchanged.
    window.EstimateModified = false;
    ++UntitledCount;
}

void TFrmMain::appendNewHeader(const QString& key)
{
    const core::SettingsRow settings = CurrentSettings();
    const QDate today = QDate::currentDate();
    const auto text = [](const char* value) { return QString::fromUtf8(value); };
    // Fields from the settings row mixed with fixed starting values; today's date fills year,
    // month and day.
    QVariantMap row{{"fMisNo", key}, {"fNengo2", settings.text(QStringLiteral("fNengo"))},
        {"fYY2", today.year()}, {"fMM2", today.month()}, {"fDD2", today.day()},
        {"fWa2", settings.value(QStringLiteral("fWa"))}, {"fTRitsu", 100}, {"fHasu", 1},
        {"fKeiCD", text("1")}, {"fKeisyo", text("御中")},
        {"fZSyori", settings.value(QStringLiteral("fZSyori"))},
        {"fZRitsu", settings.value(QStringLiteral("fZRitsu"))},
        {"fZHasu", settings.value(QStringLiteral("fZHasu"))}, {"fJyuKu", text("1")},
        {"fPHyo", text("1")}, {"fHyodai", text("御見積書")}, {"fPPatNo", text("1")},
        {"fTanKu", text("1")}, {"fSyaCD", settings.value(QStringLiteral("fSyaCD"))},
        {"fYusen", settings.value(QStringLiteral("fYusen"))}};

    db::Table& conditions = core::FrmDbm->TblJMe;
    conditions.open();
    // Record 1 of TblJMe names the six conditions; without it the built-in names are used.
    const bool named = conditions.findKey({1});
    const char* const fallback[]
        = {"工事名", "工事場所", "有効期限", "備  考", "概　要", "支払条件"};
    // fJyo1 to fJyo6 take fMei1 to fMei6 of that record or fallback[n - 1].
    for (int n = 1; n <= 6; ++n) {
        const QString name = QStringLiteral("fMei%1").arg(n);
        row.insert(QStringLiteral("fJyo%1").arg(n),
            named ? conditions.field(name).asString() : text(fallback[n - 1]));
    }
    // fRoumu1 to fRoumu5 take fRou1 to fRou5 of the settings as text; an empty one becomes "0".
    for (int n = 1; n <= 5; ++n) {
        const QString labour = QStringLiteral("fRou%1").arg(n);
        row.insert(QStringLiteral("fRoumu%1").arg(n),
            settings.isEmpty(labour) ? QStringLiteral("0")
                                     : text::FloatToStr(settings.number(labour)));
    }
    // fPPat1 to fPPat10 are copied from the settings as they are.
    for (int n = 1; n <= 10; ++n) {
        const QString slot = QStringLiteral("fPPat%1").arg(n);
        row.insert(slot, settings.value(slot));
    }

    db::Table& header = core::FrmDbm->TblKen;
    header.open();
    header.append();
    // QVariantMap iterates in key order, so the fields are assigned in alphabetical order of their
    // names.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        core::assignVariant(header.field(it.key()), it.value());
    setNullFieldsToZero(header);
    header.post();
}

// The default column layouts of the work folder become layouts 1 and 2 of a new estimate.
void TFrmMain::loadDefaultGridLayouts(const QString& key)
{
    // A local cursor over the grid-layout work table, in which GridLayouts keeps the layouts under
    // this key.
    db::Table layoutTable(core::FrmDbm->Session0);
    layoutTable.setDatabaseName(QString::fromLatin1(core::schema::kWorkAlias));
    layoutTable.setTableName(QString::fromLatin1(core::schema::kGridLayoutTable));
    GridLayouts layouts(layoutTable, key);
    for (const core::TGridLayoutNo layout : {core::glEstimate, core::glInvoice}) {
        const QString file = core::ColumnLayoutFiles::find(workFolder(), layout);
        // A layout without a column-layout file in the work folder is not loaded.
        if (!file.isEmpty())
            layouts.LoadGridLayoutFile(file, layout);
    }
}

// ---- windows ----

QString TFrmMain::nextEditorKey() const
{
    // The first window gets the bare base; later ones the first free number, e.g. with FrmMis and
    // FrmMis_1 open the next key is FrmMis_2, and with only FrmMis_1 open it is FrmMis again.
    if (!findChildWindow(kEditorKeyBase))
        return kEditorKeyBase;
    for (int n = 1;; ++n) {
        const QString key = kEditorKeyBase + QStringLiteral("_%1").arg(n);
        if (!findChildWindow(key))
            return key;
    }
}

TFrmMis& TFrmMain::createEditorWindow()
{
    auto* window = new TFrmMis(*this, nextEditorKey());
    addChild(window);
    // After addChild the window's parent is taken as its MDI sub-window and made active.
    mdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    // The new window becomes the current editor, which cascadeWhenMaximized reads on the next
    // open.
    FrmMis = window;
    return *window;
}

void TFrmMain::cascadeWhenMaximized()
{
    // Cascades only when there is an editor window and the current one's frame is maximized.
    if (FrmMis && !editorWindows().isEmpty() && FrmMis->parentWidget()
        && FrmMis->parentWidget()->isMaximized())
        cascade();
}

} // namespace rova::workspace
