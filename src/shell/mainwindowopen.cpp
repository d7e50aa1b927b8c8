// Opening and creating estimates.

#include "model/schema/fieldnames.h"
#include "shell/mainwindow.h"

#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/editorengineservices.h"
#include "documents/estimatecontextfactory.h"
#include "documents/estimaterows.h"
#include "documents/gridlayouts.h"
#include "documents/nullfields.h"
#include "documents/openingfixups.h"
#include "features/editor/editorwiring.h"
#include "features/editor/estimateeditor.h"
#include "formats/columnlayoutfiles.h"
#include "formats/estimatefileformats.h"
#include "formats/estimatereaderv6.h"
#include "formats/worktablestore.h"
#include "model/gridlayoutno.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/db/conversions.h"
#include "platform/text/numberformat.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTreeWidget>

namespace rova::shell {

namespace {

const QString kEditorKeyBase = QStringLiteral("FrmMis");

const QString kOpenFilter
    = QStringLiteral("ﾛｳﾞｧ ﾌｧｲﾙ (*.qi6 *.qi5 *.qi4 *.qi3 *.qia *.rov);;ﾛｳﾞｧ 6 (*.qi6);;"
                     "ﾛｳﾞｧ 1-5 (*.qi5 *.qi4 *.qi3 *.qia *.rov);;ﾛｳﾞｧDOSﾌｧｲﾙ(*.qv4)");

const QString kOtherVersionMessage
    = QStringLiteral("選択したﾛｳﾞｧのﾌｧｲﾙはﾊﾞｰｼﾞｮﾝが違います。このｱﾌﾟﾘｹｰｼｮﾝでは使用できません。");

constexpr int kCurrentGeneration = 600;
constexpr int kGeneration5 = 500;
constexpr int kNotRead = 1;
constexpr int kOtherVersion = 2;

QString canonicalPath(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

/// Caption of an estimate window: the file name without folder and its last four characters.
QString captionOf(const QString& fileName)
{
    return QFileInfo(fileName).fileName().chopped(4);
}

QString autosaveNameOf(const QString& caption)
{
    return caption + u' ' + QDateTime::currentDateTime().toString(QStringLiteral("MMdd_hhmmss"));
}

/// Closes the data module's tables of an operation on every way out.
class TablesClosed {
public:
    explicit TablesClosed(std::initializer_list<db::Table*> tables)
        : tables_(tables)
    {
    }
    ~TablesClosed()
    {
        for (db::Table* table : tables_)
            table->close();
    }
    TablesClosed(const TablesClosed&) = delete;
    TablesClosed& operator=(const TablesClosed&) = delete;

private:
    std::vector<db::Table*> tables_;
};

} // namespace

// ---- commands ----

void MainWindow::Open1Click()
{
    const QString fileName = ui::CommonDialogs::openFileName(
        this, QStringLiteral("開く"), QDir::currentPath(), kOpenFilter);
    if (!fileName.isEmpty())
        OpenEstimateFile(fileName, 0);
}

void MainWindow::Exit1Click()
{
    close();
}

QString MainWindow::ExecuteSaveDialog(const QString& proposal, const QString& filter)
{
    SaveDlg1Tag = 0;
    const QString chosen = ui::CommonDialogs::saveFileName(
        this, QStringLiteral("名前を付けて保存"), proposal, filter);
    if (chosen.isEmpty())
        SaveDlg1Tag = 1;
    return chosen;
}

// ---- the open-file test ----

QString MainWindow::alreadyOpenMessage(const QString& fileName)
{
    return QStringLiteral("ﾌｧｲﾙ ") + QFileInfo(fileName).fileName()
        + QStringLiteral(" は既に開かれています");
}

void MainWindow::WarnAlreadyOpen(const QString& fileName)
{
    ui::Messages::show(ui::MsgKind::Warning, alreadyOpenMessage(fileName), ui::MsgButtons::Yes,
        ui::BeepTone::Information);
}

bool MainWindow::IsEstimateFileOpen(const QString& fileName, const QString& exceptKey) const
{
    if (!documents::FrmDbm)
        return false;
    const QString wanted = canonicalPath(fileName);
    db::Table headers(documents::FrmDbm->workSession());
    documents::OpenWorkTable(headers, model::schema::kHeaderTable);
    for (headers.first(); !headers.eof(); headers.next()) {
        const QString path = headers.field(fld::fPass).asString();
        if (path.isEmpty() || headers.field(fld::fMisNo).asString() == exceptKey)
            continue;
        if (canonicalPath(path) == wanted)
            return true;
    }
    return false;
}

// ---- opening ----

void MainWindow::OpenEstimateFile(const QString& fileName, int mode)
{
    ui::BusyCursor busy;
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (IsEstimateFileOpen(path)) {
        WarnAlreadyOpen(path);
        return;
    }
    cascadeWhenMaximized();
    editor::EstimateEditor& window = createEditorWindow();
    int result = 0;
    if (!readEstimateInto(window, path, result))
        return;
    window.setWindowTitle(captionOf(path));
    window.AutosaveName = autosaveNameOf(window.windowTitle());
    fixUpOlderVersion(window, result);
    if (mode == 1)
        applyCommandLineMode(window);
    if (mode == 2) {
        db::Table header(documents::FrmDbm->workSession());
        documents::OpenWorkTable(header, model::schema::kHeaderTable);
        header.findKey({window.key()});
        header.edit();
        header.field(fld::fPass).setAsString(QString());
        header.post();
    }
    if (QFileInfo(path).suffix().toLower() == QLatin1String("qv4")) {
        window.PgcMis->setCurrentWidget(window.Tbs2);
        window.PgcMis->setCurrentWidget(window.Tbs1);
    }
    finishOpenedWindow(window, result, mode);
}

// Reads the file by its extension into the window's key. A failed read closes the window
// again, so nothing of the half-read estimate stays in the work tables.
bool MainWindow::readEstimateInto(
    editor::EstimateEditor& window, const QString& fileName, int& result)
{
    const bool dosFile = QFileInfo(fileName).suffix().toLower() == QLatin1String("qv4");
    try {
        formats::WorkTableStore tables(workFolder());
        const formats::DosReadSettings dos{
            SettingsMirror.AmountRounding, SettingsMirror.CostCalcMode};
        const formats::ReadEstimateResult read = formats::readerFor(
            fileName, dos, formats::GridLayoutRows::Stored)(tables, fileName, window.key());
        // A DOS file carries no version: it counts as 0 once it was read.
        result = dosFile && read.result != kNotRead ? 0 : read.result;
        LoadedTreeHidden = read.view.treeHidden ? 1 : 0;
        LoadedLayoutNo = static_cast<qint16>(read.view.layoutNo);
        window.applyDetailColumns(read.detailColumns);
        if (dosFile)
            window.removeDosColumns();
    } catch (const std::exception& error) {
        AppException(error);
        discardEditorWindow(window);
        return false;
    }
    if (result == kNotRead || result == kOtherVersion) {
        ui::Messages::warning(result == kNotRead
                ? QString::fromUtf8(formats::kNotEstimateFileMessage)
                : kOtherVersionMessage,
            ui::BeepTone::Information);
        discardEditorWindow(window);
        return false;
    }
    return true;
}

void MainWindow::discardEditorWindow(editor::EstimateEditor& window)
{
    window.EstimateModified = false;
    QWidget* frame = window.parentWidget();
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(frame)) {
        subWindow->close();
        delete subWindow;
    } else {
        delete &window;
    }
    QCoreApplication::processEvents();
}

// Brings an estimate of an older file version up to the current one and applies the view
// state a current file recorded.
void MainWindow::fixUpOlderVersion(editor::EstimateEditor& window, int result)
{
    db::Table header(documents::FrmDbm->workSession());
    documents::OpenWorkTable(header, model::schema::kHeaderTable);
    header.findKey({window.key()});
    documents::EditorEngineServices services;
    documents::OpeningFixups(documents::FrmDbm->workSession(),
        documents::EstimateContextFactory::forHeader(header, SettingsMirror),
        documents::CurrentSettings(), services)
        .run(result);
    if (result < kCurrentGeneration)
        return;
    if (LoadedTreeHidden == 1)
        window.setTreeVisible(false);
    if (LoadedLayoutNo < 2)
        window.MnPat[0]->setChecked(true);
    else if (LoadedLayoutNo > 10 && LoadedLayoutNo <= 15)
        window.MnPat[LoadedLayoutNo - 10]->setChecked(true);
}

// Command-line mode: the second argument is the estimate's real path; the estimate starts
// changed.
void MainWindow::applyCommandLineMode(editor::EstimateEditor& window)
{
    const QString realPath = options_.arguments.value(1);
    db::Table header(documents::FrmDbm->workSession());
    documents::OpenWorkTable(header, model::schema::kHeaderTable);
    header.findKey({window.key()});
    header.edit();
    db::Field& path = header.field(fld::fPass);
    if (!realPath.isEmpty() && QFileInfo::exists(realPath))
        path.setAsString(QFileInfo(realPath).absoluteFilePath());
    else
        path.clear();
    header.post();
    window.setWindowTitle(captionOf(realPath));
    window.AutosaveName = autosaveNameOf(window.windowTitle());
    window.DsrKenStateChange();
    window.PgcMis->setCurrentWidget(window.Tbs2);
    window.PgcMis->setCurrentWidget(window.Tbs1);
}

void MainWindow::finishOpenedWindow(editor::EstimateEditor& window, int result, int mode)
{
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
// when the open command runs it: tax computed, compound prices kept.
void MainWindow::recalculateOpened(editor::EstimateEditor& window, int mode)
{
    const QString keiKu = window.TblKen.field(fld::fKeiKu).asString();
    if (!documents::OpeningFixups::needsRecalculationCommand(keiKu, mode))
        return;
    window.editing().RecalcWorkItem(0, model::TaxMode::Computed, 0);
    UndoAvailable = false;
    window.positionOnEstimate();
}

// Files of generation 5 and later bring their layouts; the grid of an older file (its own
// detail columns, or the initial ones) becomes the estimate's layout.
void MainWindow::applyOpenedGridLayout(editor::EstimateEditor& window, int result)
{
    db::Session& session = documents::FrmDbm->workSession();
    if (result < kGeneration5) {
        window.StoreGridColumns();
        documents::OpeningFixups::dropInvoiceLayout(session, window.key());
        return;
    }
    if (result == kGeneration5
        && window.TblKen.field(fld::fPHyo).asString().trimmed() == QLatin1String("3"))
        documents::OpeningFixups::moveLayout3ToLayout1(session, window.key());
    window.ApplyGridLayout(window.CurrentLayoutNo());
}

// ---- creating ----

void MainWindow::NewEstimate()
{
    ui::BusyCursor busy;
    cascadeWhenMaximized();
    editor::EstimateEditor& window = createEditorWindow();
    window.PgcMis->setCurrentWidget(window.Tbs1);
    window.setWindowTitle(QStringLiteral("無題%1").arg(UntitledCount + 1));
    window.AutosaveName = autosaveNameOf(window.windowTitle());
    {
        TablesClosed closed{&documents::FrmDbm->TblJMe(), &documents::FrmDbm->TblKen(),
            &documents::FrmDbm->TblKbn()};
        appendNewHeader(window.key());
        documents::OpeningFixups::ensureTopWorkItem(documents::FrmDbm->TblKbn(), window.key());
    }
    loadDefaultGridLayouts(window.key());
    command(QStringLiteral("SpFuku"))->setChecked(false);
    command(QStringLiteral("SpFuEdit"))->setChecked(false);
    window.positionOnEstimate();
    window.RefreshCoverLabels();
    window.ApplyGridLayout(model::glEstimate);
    window.FillTreeAndShowTop();
    EnableEstimateButtons();
    window.FormActivate();
    window.EstimateModified = false;
    ++UntitledCount;
}

void MainWindow::appendNewHeader(const QString& key)
{
    const model::SettingsRow settings = documents::CurrentSettings();
    const QDate today = QDate::currentDate();
    const auto text = [](const char* value) { return QString::fromUtf8(value); };
    QVariantMap row{{fld::fMisNo, key}, {fld::fNengo2, settings.text(fld::fNengo)},
        {fld::fYY2, today.year()}, {fld::fMM2, today.month()}, {fld::fDD2, today.day()},
        {fld::fWa2, settings.value(fld::fWa)}, {fld::fTRitsu, 100}, {fld::fHasu, 1},
        {fld::fKeiCD, text("1")}, {fld::fKeisyo, text("御中")},
        {fld::fZSyori, settings.value(fld::fZSyori)}, {fld::fZRitsu, settings.value(fld::fZRitsu)},
        {fld::fZHasu, settings.value(fld::fZHasu)}, {fld::fJyuKu, text("1")},
        {fld::fPHyo, text("1")}, {fld::fHyodai, text("御見積書")}, {fld::fPPatNo, text("1")},
        {fld::fTanKu, text("1")}, {fld::fSyaCD, settings.value(fld::fSyaCD)},
        {fld::fYusen, settings.value(fld::fYusen)}};

    db::Table& conditions = documents::FrmDbm->TblJMe();
    conditions.open();
    const bool named = conditions.findKey({1});
    const char* const fallback[]
        = {"工事名", "工事場所", "有効期限", "備  考", "概　要", "支払条件"};
    for (int n = 1; n <= 6; ++n) {
        const QString name = fld::numbered(fld::fMei, n);
        row.insert(fld::numbered(fld::fJyo, n),
            named ? conditions.field(name).asString() : text(fallback[n - 1]));
    }
    for (int n = 1; n <= 5; ++n) {
        const QString labour = fld::numbered(fld::fRou, n);
        row.insert(fld::numbered(fld::fRoumu, n),
            settings.isEmpty(labour) ? QStringLiteral("0")
                                     : text::FloatToStr(settings.number(labour)));
    }
    for (int n = 1; n <= 10; ++n) {
        const QString slot = fld::numbered(fld::fPPat, n);
        row.insert(slot, settings.value(slot));
    }

    db::Table& header = documents::FrmDbm->TblKen();
    header.open();
    header.append();
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        model::assignVariant(header.field(it.key()), it.value());
    documents::setNullFieldsToZero(header);
    header.post();
}

// The default column layouts of the work folder become layouts 1 and 2 of a new estimate.
void MainWindow::loadDefaultGridLayouts(const QString& key)
{
    db::Table layoutTable(documents::FrmDbm->workSession());
    layoutTable.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    layoutTable.setTableName(QString::fromLatin1(model::schema::kGridLayoutTable));
    documents::GridLayouts layouts(layoutTable, key);
    for (const model::TGridLayoutNo layout : {model::glEstimate, model::glInvoice}) {
        const QString file = formats::ColumnLayoutFiles::find(workFolder(), layout);
        if (!file.isEmpty())
            layouts.LoadGridLayoutFile(file, layout);
    }
}

// ---- windows ----

QString MainWindow::nextEditorKey() const
{
    if (!findChildWindow(kEditorKeyBase))
        return kEditorKeyBase;
    for (int n = 1;; ++n) {
        const QString key = kEditorKeyBase + QStringLiteral("_%1").arg(n);
        if (!findChildWindow(key))
            return key;
    }
}

editor::EstimateEditor& MainWindow::createEditorWindow()
{
    auto* window = new editor::EstimateEditor(*this, nextEditorKey());
    addChild(window);
    mdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    editor::FrmMis = window;
    return *window;
}

void MainWindow::cascadeWhenMaximized()
{
    if (editor::FrmMis && !editorWindows().isEmpty() && editor::FrmMis->parentWidget()
        && editor::FrmMis->parentWidget()->isMaximized())
        cascade();
}

} // namespace rova::shell
