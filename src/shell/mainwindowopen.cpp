// Opening, creating and saving estimates, and the editor windows that show them.

#include "shell/mainwindow.h"

#include "features/editor/cover/coverpage.h"
#include "features/export/workbook/excelexportdialog.h"
#include "features/reports/estimate/estimateprintdialog.h"

#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/cover/coverpage.h"
#include "features/editor/posting/windowlessrecalc.h"
#include "features/editor/window/estimateeditor.h"
#include "features/masters/imports/detaillineimportdialog.h"
#include "features/reports/estimate/estimateprintdialog.h"
#include "model/schema/tablenames.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/statuspanels.h"
#include "shell/estimateexportsource.h"
#include "shell/totalsexportsource.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace rova::shell {

namespace {

const QString kOpenFilter
    = QStringLiteral("ﾛｳﾞｧ ﾌｧｲﾙ (*.qi6 *.qi5 *.qi4 *.qi3 *.qia *.rov);;ﾛｳﾞｧ 6 (*.qi6);;"
                     "ﾛｳﾞｧ 1-5 (*.qi5 *.qi4 *.qi3 *.qia *.rov);;ﾛｳﾞｧDOSﾌｧｲﾙ(*.qv4)");

} // namespace

// ---- commands ----

void MainWindow::openWithDialog()
{
    // A name typed without extension is the program's own file.
    const QString fileName = ui::CommonDialogs::openFileName(
        this, QStringLiteral("開く"), QDir::currentPath(), kOpenFilter, QStringLiteral("qi6"));
    if (!fileName.isEmpty())
        OpenEstimateFile(fileName);
}

void MainWindow::runFileCommand(FileCommand command, editor::EstimateEditor& editor)
{
    switch (command) {
    case FileCommand::New:
        NewEstimate();
        break;
    case FileCommand::Open:
        openWithDialog();
        break;
    case FileCommand::OpenList:
        triggerCommand(QStringLiteral("Open2"));
        break;
    case FileCommand::Convert:
        convertEstimate(editor);
        break;
    case FileCommand::ExtractReports:
        extractReportFiles(editor);
        break;
    case FileCommand::Duplicate:
        OpenEstimateCopy(editor, QStringLiteral("コピー"));
        break;
    case FileCommand::Save:
        saveDocument(editor);
        break;
    case FileCommand::SaveAs:
        saveDocumentAs(editor);
        break;
    case FileCommand::Print:
        printEstimate(editor);
        break;
    case FileCommand::PrinterSetup:
        printer_.resetPageRange();
        ShowPrinterDialog();
        break;
    case FileCommand::ExcelExport:
        exportWorkbook(editor);
        break;
    case FileCommand::LineImport:
        importDetailLines(editor);
        break;
    case FileCommand::TextExport:
        exportEstimateText(editor);
        break;
    case FileCommand::Mail:
        mailEstimate(editor);
        break;
    case FileCommand::PurchaseOrderExport:
        showTotalsExport(
            editor, exports::TotalsExport::PurchaseOrder, options_.writableFolder, this);
        break;
    case FileCommand::MaterialTotalsExport:
        showTotalsExport(
            editor, exports::TotalsExport::MaterialTotals, options_.writableFolder, this);
        break;
    case FileCommand::Exit:
        close();
        break;
    }
}

// 印刷(&P)...: the print dialog of the estimate the editor shows, of the material totals
// while it shows that page.
void MainWindow::printEstimate(editor::EstimateEditor& editor)
{
    printReport(editor, editor.materialTotalsShown() ? '2' : '1');
}

void MainWindow::printReport(editor::EstimateEditor& editor, char kind)
{
    documents::EstimateDocument& document = editor.document();
    reports::PrintDialogEstimate estimate{&document.header(), document.caption(),
        [&editor](const QString&) { editor.coverPage().showHeaderDates(); }, {}};
    estimate.materialTotals = [&editor] {
        reports::MaterialTotalsCopy totals;
        totals.grid = model::TotalsGrid(editor.materialTotalsRows());
        totals.figures = editor.materialTotalsFigures();
        totals.supplierCode = editor.materialTotalsSupplier();
        return totals;
    };
    reports::showEstimatePrintDialog(document.dataModule(), printer_, estimate, kind, this);
}

// 原価明細表(&G): the print dialog of the cost details, after what the user typed was posted
// and the totals check passed.
void MainWindow::printCostDetails()
{
    editor::EstimateEditor* editor = activeEditor();
    if (!editor)
        return;
    editor->postPendingInput();
    if (!editor->CheckTotalsConsistency())
        printReport(*editor, '3');
}

// ｴｸｾﾙﾌｧｲﾙ出力(&F)... (the editor has posted what the user typed): the workbook names itself
// after the editor's caption.
void MainWindow::exportWorkbook(editor::EstimateEditor& editor)
{
    documents::EstimateDocument& document = editor.document();
    exports::showExcelExportDialog(
        document.dataModule(), {document.key(), document.caption()}, this);
}

// 見積書ﾃｷｽﾄ出力(&E)...: the text export dialog over the estimate the editor shows.
void MainWindow::exportEstimateText(editor::EstimateEditor& editor)
{
    documents::EstimateDocument& document = editor.document();
    exports::showEstimateExportDialog(
        document.dataModule(), estimateExportSource(editor, savedFileOf(editor)), this);
}

// 送信(&D)...: the mail choice; an attachment is the estimate's own file, saved first.
void MainWindow::mailEstimate(editor::EstimateEditor& editor)
{
    documents::EstimateDocument& document = editor.document();
    exports::sendEstimateByMail(
        document.dataModule(), estimateExportSource(editor, savedFileOf(editor)), this);
}

// The estimate's file for a mail: a changed or never saved estimate is saved first;
// nothing when that save is cancelled or fails.
std::function<std::optional<QString>()> MainWindow::savedFileOf(editor::EstimateEditor& editor)
{
    return [this, &editor]() -> std::optional<QString> {
        documents::EstimateDocument& document = editor.document();
        if ((document.isModified() || document.needsSaveAs()) && !saveDocument(editor))
            return std::nullopt;
        return document.filePath();
    };
}

// 見積明細ﾃｷｽﾄ入力(&T)...: the file is chosen first; on OK the work item is shown again.
void MainWindow::importDetailLines(editor::EstimateEditor& editor)
{
    documents::EstimateDocument& document = editor.document();
    document.commitPendingEdits();
    documents::DataModule& data = document.dataModule();
    masters::DetailLineImportDialog dialog(
        {data.workSession(), document.key(), editor.shownWorkItem(),
            theSettingsMirrors.LabourFactorSlot, document.undoStep(),
            [&document, kouNo = editor.shownWorkItem()](
                int first, int last) { editor::PostArrivedLines(document, kouNo, first, last); }},
        data.AliasPath(QString::fromLatin1(model::schema::kWorkAlias)), this);
    dialog.chooseFile();
    if (ui::ModalRunner::run(dialog) == QDialog::Accepted)
        editor.ShowWorkItem(editor.shownWorkItem());
}

// ---- saving ----

void MainWindow::saveActiveEstimate()
{
    if (editor::EstimateEditor* editor = activeEditor())
        saveDocument(*editor);
}

// 上書き保存 of the estimate `editor` shows; Save As when it has no file of its own yet. An
// estimate whose totals disagree with its lines is not saved over its file either (the
// message says so).
bool MainWindow::saveDocument(editor::EstimateEditor& editor)
{
    saveDialogCancelled_ = false;
    documents::EstimateDocument& document = editor.document();
    document.commitPendingEdits();
    if (document.needsSaveAs())
        return saveDocumentAs(editor);
    if (editor.CheckTotalsConsistency())
        return false;
    document.save();
    return true;
}

// 名前を付けて保存: an estimate whose totals disagree with its lines is not saved (the
// message says so).
bool MainWindow::saveDocumentAs(editor::EstimateEditor& editor)
{
    documents::EstimateDocument& document = editor.document();
    document.commitPendingEdits();
    if (editor.CheckTotalsConsistency())
        return false;
    const QString proposal = document.saveAsProposal();
    const QString chosen = ExecuteSaveDialog(
        QDir::current().filePath(proposal), documents::EstimateDocument::saveFilter());
    if (chosen.isEmpty())
        return false;
    document.saveAs(chosen);
    return true;
}

QString MainWindow::ExecuteSaveDialog(const QString& proposal, const QString& filter)
{
    saveDialogCancelled_ = false;
    const QString chosen = ui::CommonDialogs::saveFileName(
        this, QStringLiteral("名前を付けて保存"), proposal, filter);
    if (chosen.isEmpty())
        saveDialogCancelled_ = true;
    return chosen;
}

// ---- opening ----

void MainWindow::OpenEstimateFile(const QString& fileName, documents::OpenMode mode)
{
    ui::BusyCursor busy;
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (documents_.isFileOpen(path)) {
        documents::OpenDocuments::warnAlreadyOpen(path);
        return;
    }
    cascadeWhenMaximized();
    documents::EstimateDocument* document
        = documents_.open(path, mode, options_.arguments.value(1));
    if (document)
        showOpenedDocument(*document);
}

editor::EstimateEditor& MainWindow::showOpenedDocument(documents::EstimateDocument& document)
{
    const bool codeGuideCreated = CreateCodeGuide();
    const bool materialGuideCreated = CreateMaterialGuide();
    editor::EstimateEditor& editor = createEditorWindow(document);
    editor.showOpened();
    EnableEstimateButtons();
    activateEditor(editor);
    showNewGuides(codeGuideCreated, materialGuideCreated);
    return editor;
}

void MainWindow::NewEstimate()
{
    ui::BusyCursor busy;
    cascadeWhenMaximized();
    documents::EstimateDocument& document = documents_.create();
    command(QStringLiteral("SpFuku"))->setChecked(false);
    command(QStringLiteral("SpFuEdit"))->setChecked(false);
    const bool codeGuideCreated = CreateCodeGuide();
    const bool materialGuideCreated = CreateMaterialGuide();
    editor::EstimateEditor& editor = createEditorWindow(document);
    editor.showNew();
    EnableEstimateButtons();
    activateEditor(editor);
    showNewGuides(codeGuideCreated, materialGuideCreated);
}

// ---- windows ----

// The window shows the document until it is destroyed; the document closes with it.
editor::EstimateEditor& MainWindow::createEditorWindow(documents::EstimateDocument& document)
{
    auto* window = new editor::EstimateEditor(*this, document, options_.registryFile);
    connect(window, &QObject::destroyed, this,
        [this, document = &document] { documents_.close(*document); });
    connect(&document, &documents::EstimateDocument::backupFailed, this,
        [this](const QString& text) { statusPanels().setText(0, text); });
    addChild(window);
    mdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    activeEditor_ = window;
    return *window;
}

// The window became the active estimate window.
// FormActivate: the undo snapshot belongs to the window that was active; another window
// cannot undo it.
void MainWindow::activateEditor(editor::EstimateEditor& editor)
{
    if (activeEditor_ != &editor)
        documents_.setUndoAvailable(false);
    activeEditor_ = &editor;
    editor.refreshInputGuide();
    EnableEstimateButtons();
    setCommandChecked(QStringLiteral("SpDEdit"), editor.tableInput());
    setCommandChecked(QStringLiteral("SpTree"), editor.treeVisible());
    setCommandChecked(QStringLiteral("SpFuEdit"), editor.compoundEditMode());
    setCommandChecked(QStringLiteral("SpFuku"), editor.compoundPrices());
    editor.setAutoMaster(isCommandChecked(QStringLiteral("SpAuto")));
}

void MainWindow::cascadeWhenMaximized()
{
    if (activeEditor_ && !editorWindows().isEmpty() && activeEditor_->parentWidget()
        && activeEditor_->parentWidget()->isMaximized())
        cascade();
}

} // namespace rova::shell
