/*
 * Prints two kinds of list to a PDF through the PDF printer's sink. The title list is built by an
 * EstimateListWindow over the given folder, as the list window would build it. The items master
 * list is printed from a copy of an items master folder. Both start a HeadlessProgram in a
 * temporary installation and share optionsOf() for pages, title and paper, and layoutOf() for the
 * layout file.
 */
#include "layoutlistprint.h"

#include "headlessprogram.h"
#include "masterlistprint.h"
#include "temporaryinstallation.h"
#include "watchedsink.h"

#include "documents/datamodule.h"
#include "features/masters/estimatelist/estimatelistwindow.h"
#include "features/reports/form/printerpapers.h"
#include "features/reports/form/reportfolder.h"
#include "features/reports/lists/itemsmasterprintrun.h"
#include "features/reports/lists/titlelistprintrun.h"
#include "formats/estimatefileerror.h"
#include "model/schema/tablenames.h"
#include "platform/os/printers.h"
#include "platform/print/printersinks.h"
#include "shell/titlelistprinting.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace {

QString pdfPrinter()
{
    return QString::fromLatin1(rova::os::pdfPrinterName);
}

/// The options the list dialogs give a print on the PDF printer.
rova::reports::ReportRunOptions optionsOf(const LayoutListPrint& print, const QString& title)
{
    rova::reports::ReportRunOptions options;
    options.firstPage = print.firstPage;
    options.lastPage = print.lastPage;
    options.title = title;
    const rova::reports::PrinterPapers papers = rova::reports::papersOf(pdfPrinter());
    // With no current paper the printer page is left at its default. Otherwise the current size is
    // used in portrait with zero margins.
    if (papers.current >= 0)
        options.printerPage = QPageLayout(
            papers.sizes[papers.current], QPageLayout::Portrait, QMarginsF());
    return options;
}

QString layoutOf(const LayoutListPrint& print, rova::documents::DataModule& module, char kind)
{
    // An empty layout argument falls back to the installation's default layout for `kind`.
    return print.layout.isEmpty() ? rova::reports::defaultLayoutOf(module, kind) : print.layout;
}

/// Prints the items master list of a copy of the folder given in the installation `at`.
void printItemsMasterListOfCopy(
    const LayoutListPrint& print, HeadlessProgram& program, TemporaryInstallation& at)
{
    rova::documents::DataModule& module = program.dataModule();
    useCopyOfMasterFolder(program, at, print.folder, true);

    rova::reports::ItemsMasterPrintRequest request;
    request.layoutPath = layoutOf(print, module, '4');
    request.firstCode = print.fromCode;
    request.lastCode = print.toCode;
    request.options = optionsOf(print, QStringLiteral("品名マスターリスト"));
    // Passed by reference to the WatchedSink. If it is still false after the run, nothing was
    // printed and the command fails, naming the folder as given.
    bool begun = false;
    rova::reports::runItemsMasterList(module, request,
        std::make_unique<WatchedSink>(
            rova::print::openPrinterSink(pdfPrinter(), print.pdf), begun));
    if (!begun)
        throw rova::formats::EstimateFileError(
            QStringLiteral("印刷するﾚｺｰﾄﾞがありません (%1)").arg(print.folder));
}

} // namespace

void printTitleList(const LayoutListPrint& print, QString (*programFolder)(TemporaryInstallation&))
{
    TemporaryInstallation at;
    HeadlessProgram program(programFolder(at));
    rova::documents::DataModule& module = program.dataModule();
    rova::masters::EstimateListSetup setup;
    setup.workFolder = module.AliasPath(QString::fromLatin1(rova::model::schema::kWorkAlias));
    // Made absolute so the list window gets a full path; the estimates folder is the same folder.
    setup.folder = QFileInfo(print.folder).absoluteFilePath();
    setup.estimatesFolder = setup.folder;
    rova::masters::EstimateListWindow list(setup);
    list.RefreshEstimateList();

    rova::reports::TitleListPrintRequest request;
    request.layoutPath = layoutOf(print, module, '6');
    request.source = rova::shell::titleListSourceOf(list);
    // Checked before the printer sink is opened on the next call, so an empty folder ends without
    // starting a print.
    if (request.source.estimates.empty())
        throw std::runtime_error(
            QStringLiteral("印刷する見積ﾌｧｲﾙがありません (%1)").arg(print.folder).toStdString());
    request.options = optionsOf(print, QStringLiteral("件名一覧表"));
    rova::reports::runTitleList(
        module, request, rova::print::openPrinterSink(pdfPrinter(), print.pdf));
}

void printItemsMasterList(
    const LayoutListPrint& print, QString (*programFolder)(TemporaryInstallation&))
{
    TemporaryInstallation at;
    HeadlessProgram program(programFolder(at));
    // Runtime errors from the copy and the print come out naming the folder the user gave rather
    // than its copy.
    program.runNamingGivenFolder([&] { printItemsMasterListOfCopy(print, program, at); });
}
