// What the editor's menus ask of the frame beyond opening and saving: the copies of an open
// estimate (見積書を複製, 請求繰越処理), 見積書変換, ﾚﾎﾟｰﾄﾌｧｲﾙを展開 and the detail print
// header chooser.

#include "shell/mainwindow.h"

#include "documents/datamodule.h"
#include "documents/estimatecopy.h"
#include "documents/estimatedocument.h"
#include "documents/estimatefilewrite.h"
#include "documents/invoicecarryover.h"
#include "documents/untitledcopy.h"
#include "features/editor/window/estimateeditor.h"
#include "features/files/conversiondialog.h"
#include "features/files/reportextractiondialog.h"
#include "features/reports/conditionnamedialog.h"
#include "features/reports/printheaderdialog.h"
#include "formats/worktablestore.h"
#include "platform/db/conversions.h"
#include "platform/ui/modalrunner.h"

#include <QDateTime>
#include <QDir>

namespace rova::shell {

// The copy goes through a file of the user's own folder (the system's temporary folder when
// there is none).
QString MainWindow::copyFolder() const
{
    return options_.writableFolder.isEmpty() ? QDir::tempPath() : options_.writableFolder;
}

editor::EstimateEditor* MainWindow::OpenEstimateCopy(
    editor::EstimateEditor& source, const QString& prefix)
{
    cascadeWhenMaximized();
    documents::EstimateDocument* copy
        = documents::CopyEstimate(documents_, source.document(), copyFolder(), prefix);
    return copy ? &showOpenedDocument(*copy) : nullptr;
}

// The lines are checked before the copy's header changes; a refusal leaves the copy as it
// was read.
editor::EstimateEditor* MainWindow::CarryOverInvoice(editor::EstimateEditor& source, int choice)
{
    editor::EstimateEditor* copy = OpenEstimateCopy(source, QStringLiteral("繰越"));
    if (!copy)
        return nullptr;
    documents::EstimateDocument& document = copy->document();
    if (documents::CarryOverInvoiceRows(document.dataModule().workSession(), document.key(),
            documents::carryOverChoiceOf(choice),
            db::conversions::toDayCount(QDateTime::currentDateTime())))
        copy->showCarriedOver();
    return copy;
}

void MainWindow::openRowsAsNewEstimate(editor::EstimateEditor& editor, const QString& rowsKey)
{
    cascadeWhenMaximized();
    if (documents::EstimateDocument* copy
        = documents::OpenRowsAsUntitled(documents_, editor.document(), rowsKey, copyFolder()))
        showOpenedDocument(*copy).document().setModified(true);
}

void MainWindow::convertEstimate(editor::EstimateEditor& editor)
{
    documents::EstimateDocument& document = editor.document();
    document.storeGridColumns();
    formats::WorkTableStore tables(document.workFolder());
    const formats::EstimateWriteOptions options = documents::EstimateWriteOptionsOf(document);
    files::ConversionDialog dialog(tables, document.key(), document.filePath(), options, this);
    ui::ModalRunner::run(dialog);
}

void MainWindow::extractReportFiles(editor::EstimateEditor& editor)
{
    const documents::EstimateDocument& document = editor.document();
    files::ReportExtractionDialog dialog(
        document.filePath(), documents::EstimateWriteOptionsOf(document).reportFolder, this);
    ui::ModalRunner::run(dialog);
}

bool MainWindow::chooseDetailHeader(editor::EstimateEditor& editor)
{
    documents::EstimateDocument& document = editor.document();
    return reports::PrintHeaderDialog::choose(document.dataModule().mastersSession(),
        document.workItems(), document.key(), editor.shownWorkItem(), this);
}

bool MainWindow::chooseConditionNames(editor::EstimateEditor& editor)
{
    documents::EstimateDocument& document = editor.document();
    return reports::ConditionNameDialog::choose(
        document.dataModule().mastersSession(), document.header(), this);
}

} // namespace rova::shell
