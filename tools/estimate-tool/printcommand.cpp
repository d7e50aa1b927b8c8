/*
 * Implements the print command. The arguments are parsed into PrintArguments and dispatched by
 * report name. "title list" and "items master" go to the layout list printers, and master list
 * names go to printMasterList. Any other name must be one of four estimate reports, run on the
 * estimate opened by a headless program in a temporary installation and written through the PDF
 * printer's sink with page progress on stderr. Material totals and purchase orders first compute
 * the totals the way the totals page does and put them into the request.
 */
#include "printcommand.h"

#include "commandline.h"
#include "headlessprogram.h"
#include "headlesstotals.h"
#include "layoutlistprint.h"
#include "masterlistprint.h"
#include "temporaryinstallation.h"

#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/reports/estimate/estimateprintrun.h"
#include "features/reports/form/reportfolder.h"
#include "features/reports/form/reportprogress.h"
#include "platform/os/printers.h"
#include "platform/print/printersinks.h"

#include <QRegularExpression>

#include <cstdio>
#include <stdexcept>

namespace {

// A zero in a code or page field means the option was not given or its side was left empty. A
// `supplier` of 0 means no supplier, which the purchase order refuses.
struct PrintArguments {
    QString in;
    QString pdf;
    QString report = QStringLiteral("estimate");
    int columns = 1; ///< a master list's columns
    int fromCode = 0; ///< the code range of the lists
    int toCode = 0;
    QString layout;
    int firstPage = 0;
    int lastPage = 0;
    int supplier = 0; ///< the material totals' supplier choice (CbHat)
};

// An empty side gives 0 because an empty capture converts to 0: "12-" sets 12 and 0, and "-" sets
// 0 and 0. "12" without a hyphen is refused. Digits beyond the int range also convert to 0.
void setCodes(PrintArguments& parsed, const QString& range)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d*)-(\\d*)$"));
    const QRegularExpressionMatch match = pattern.match(range);
    if (!match.hasMatch())
        throw commandLineMistake(
            QStringLiteral("--codes はｺｰﾄﾞの範囲 A-B です (A も B も省けます)"));
    parsed.fromCode = match.captured(1).toInt();
    parsed.toCode = match.captured(2).toInt();
}

void setColumns(PrintArguments& parsed, const QString& count)
{
    // A non-number converts to 0 and is refused, just as "10" is.
    parsed.columns = count.toInt();
    if (parsed.columns < 1 || parsed.columns > 9)
        throw commandLineMistake(QStringLiteral("--columns は 1 から 9 です"));
}

// "3-7" and "3-3" are accepted, while "0-2" and "5-3" are refused. A number too large for int
// converts to 0, so it also fails the checks.
void setPages(PrintArguments& parsed, const QString& range)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)-(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(range);
    if (!match.hasMatch() || match.captured(1).toInt() < 1
        || match.captured(2).toInt() < match.captured(1).toInt())
        throw commandLineMistake(QStringLiteral("--pages はﾍﾟｰｼﾞの範囲 A-B です (1 <= A <= B)"));
    parsed.firstPage = match.captured(1).toInt();
    parsed.lastPage = match.captured(2).toInt();
}

// Options may come before, between or after the two file arguments, and a repeated option keeps
// its last value. An option given last with no value falls through to the "--" branch and is
// reported as unknown.
PrintArguments parse(const QStringList& args)
{
    PrintArguments parsed;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == u"--report" && hasValue)
            parsed.report = args[++i];
        else if (arg == u"--layout" && hasValue)
            parsed.layout = args[++i];
        else if (arg == u"--codes" && hasValue)
            setCodes(parsed, args[++i]);
        else if (arg == u"--columns" && hasValue)
            setColumns(parsed, args[++i]);
        else if (arg == u"--pages" && hasValue)
            setPages(parsed, args[++i]);
        else if (arg == u"--supplier" && hasValue)
            parsed.supplier = supplierCodeOf(args[++i]);
        else if (arg.startsWith(u"--"))
            throw unknownOption(arg);
        else
            files << arg;
    }
    // The first positional argument is always IN and the second is always PDF.
    if (files.size() != 2)
        throw commandLineMistake(QStringLiteral("print には IN と PDF が要ります"));
    parsed.in = files[0];
    parsed.pdf = files[1];
    return parsed;
}

/// Page numbers on stderr, every 50 pages.
class StderrProgress : public rova::reports::ReportProgress {
public:
    // Only multiples of 50 are shown, such as 50 and 100; a 49-page report prints nothing here.
    void showPage(int pageNumber) override
    {
        if (pageNumber % 50 == 0)
            std::fprintf(stderr, "estimate-tool: %d ﾍﾟｰｼﾞ\n", pageNumber);
    }
    void poll() override { }
    void finish() override { }
};

/// A report kind the command prints, with the run the print dialog calls for it.
struct ReportKind {
    const char* name;
    char code;
    const char* titleSuffix;
    rova::reports::RunResult (*run)(rova::documents::DataModule&,
        const rova::reports::ReportPrintRequest&, std::unique_ptr<rova::print::PageSink>,
        rova::reports::ReportProgress*);
    bool overTotals = false; ///< prints the editor's material totals
};

// Only material totals and the purchase order set `overTotals`, so only they compute totals before
// running.
constexpr ReportKind kReportKinds[] = {
    {"estimate", '1', "：見積書", &rova::reports::runEstimateReport},
    {"cost details", '3', "：原価明細書", &rova::reports::runCostDetailReport},
    {"material totals", '2', "：材料集計表", &rova::reports::runMaterialTotalsReport, true},
    {"purchase order", '5', "：発注書", &rova::reports::runPurchaseOrderReport, true},
};

/// The kind named `name` ("cost details" or "cost-details").
const ReportKind& reportKindOf(QString name)
{
    name.replace(u'-', u' ');
    for (const ReportKind& kind : kReportKinds)
        if (name == QLatin1String(kind.name))
            return kind;
    throw std::runtime_error(QStringLiteral("帳票 %1 は印刷できません (estimate、cost details、"
                                            "material totals、purchase order、title list、"
                                            "items master、%2)")
                                 .arg(name, masterListKindNames())
                                 .toStdString());
}

/// The material totals as the totals page runs them, put into the request as the print
/// dialog does.
void addMaterialTotals(rova::documents::EstimateDocument& document,
    const PrintArguments& parsed, rova::reports::ReportPrintRequest& request)
{
    // The grid is built from the totals rows and its figures are derived from it. The work item
    // names are then taken from the headless totals, so they are set after totalsFigures() and not
    // replaced by it.
    const HeadlessTotals totals = runHeadlessTotals(document, parsed.supplier);
    request.totals = rova::model::TotalsGrid(totals.rows);
    request.totalsFigures = request.totals.totalsFigures();
    request.totalsFigures.workItemNames = totals.workItemNames;
    request.supplierCode = parsed.supplier;
}

} // namespace

// `report` is normalised here only for the two layout lists. masterListKindOf and reportKindOf do
// their own hyphen replacement, so they receive the raw name. The layout lists are tried first,
// then the master lists, then the estimate reports.
void printEstimate(const QStringList& args, QString (*programFolder)(TemporaryInstallation&))
{
    const PrintArguments parsed = parse(args);
    const QString report = QString(parsed.report).replace(u'-', u' ');
    const LayoutListPrint layoutList{parsed.in, parsed.pdf, parsed.layout, parsed.fromCode,
        parsed.toCode, parsed.firstPage, parsed.lastPage};
    if (report == u"title list") {
        printTitleList(layoutList, programFolder);
        return;
    }
    if (report == u"items master") {
        printItemsMasterList(layoutList, programFolder);
        return;
    }
    if (const MasterListKind* list = masterListKindOf(parsed.report)) {
        printMasterList(*list,
            {parsed.in, parsed.pdf, parsed.columns, parsed.fromCode, parsed.toCode,
                parsed.firstPage, parsed.lastPage},
            programFolder);
        return;
    }
    const ReportKind kind = reportKindOf(parsed.report);
    // The supplier check runs before any installation is created, so this usage error costs no
    // setup.
    if (kind.code == '5' && parsed.supplier == 0)
        throw commandLineMistake(QStringLiteral("発注書には --supplier CODE が要ります"));
    // `at` outlives `program` because members declared later are destroyed first.
    TemporaryInstallation at;
    HeadlessProgram program(programFolder(at));
    rova::documents::EstimateDocument& document = program.open(parsed.in);
    rova::documents::DataModule& module = program.dataModule();

    rova::reports::ReportPrintRequest request;
    request.estimateKey = document.key();
    // Without --layout, the default layout for the kind's code is looked up in this installation's
    // module.
    request.layoutPath = parsed.layout.isEmpty()
        ? rova::reports::defaultLayoutOf(module, kind.code)
        : parsed.layout;
    request.options.firstPage = parsed.firstPage;
    request.options.lastPage = parsed.lastPage;
    request.options.title = document.caption() + QString::fromUtf8(kind.titleSuffix);
    if (kind.overTotals)
        addMaterialTotals(document, parsed, request);
    // `progress` is passed as a raw pointer and lives until the run returns.
    StderrProgress progress;
    kind.run(module, request,
        rova::print::openPrinterSink(QString::fromLatin1(rova::os::pdfPrinterName), parsed.pdf),
        &progress);
}
