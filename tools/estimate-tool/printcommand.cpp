#include "printcommand.h"

#include "headlessprogram.h"
#include "temporaryinstallation.h"

#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/reports/estimateprintrun.h"
#include "features/reports/reportfolder.h"
#include "features/reports/reportprogress.h"
#include "platform/os/printers.h"
#include "platform/print/printersinks.h"

#include <QRegularExpression>

#include <cstdio>
#include <stdexcept>

namespace {

struct PrintArguments {
    QString in;
    QString pdf;
    QString report = QStringLiteral("estimate");
    QString layout;
    int firstPage = 0;
    int lastPage = 0;
};

void setPages(PrintArguments& parsed, const QString& range)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)-(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(range);
    if (!match.hasMatch() || match.captured(1).toInt() < 1
        || match.captured(2).toInt() < match.captured(1).toInt())
        throw std::invalid_argument("--pages takes a range A-B of page numbers, 1 <= A <= B");
    parsed.firstPage = match.captured(1).toInt();
    parsed.lastPage = match.captured(2).toInt();
}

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
        else if (arg == u"--pages" && hasValue)
            setPages(parsed, args[++i]);
        else if (arg.startsWith(u"--"))
            throw std::invalid_argument("unknown option " + arg.toStdString());
        else
            files << arg;
    }
    if (files.size() != 2)
        throw std::invalid_argument("print takes IN and PDF");
    parsed.in = files[0];
    parsed.pdf = files[1];
    return parsed;
}

/// Page numbers on stderr, every 50 pages.
class StderrProgress : public rova::reports::ReportProgress {
public:
    void showPage(int pageNumber) override
    {
        if (pageNumber % 50 == 0)
            std::fprintf(stderr, "estimate-tool: page %d\n", pageNumber);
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
};

constexpr ReportKind kReportKinds[] = {
    {"estimate", '1', "：見積書", &rova::reports::runEstimateReport},
    {"cost details", '3', "：原価明細書", &rova::reports::runCostDetailReport},
};

/// The kind named `name` ("cost details" or "cost-details").
const ReportKind& reportKindOf(QString name)
{
    name.replace(u'-', u' ');
    for (const ReportKind& kind : kReportKinds)
        if (name == QLatin1String(kind.name))
            return kind;
    throw std::runtime_error("the report kind " + name.toStdString()
        + " cannot be printed without a window (kinds: estimate, cost details)");
}

} // namespace

void printEstimate(const QStringList& args, QString (*programFolder)(TemporaryInstallation&))
{
    const PrintArguments parsed = parse(args);
    const ReportKind kind = reportKindOf(parsed.report);
    TemporaryInstallation at;
    HeadlessProgram program(programFolder(at));
    rova::documents::EstimateDocument& document = program.open(parsed.in);
    rova::documents::DataModule& module = program.dataModule();

    rova::reports::ReportPrintRequest request;
    request.estimateKey = document.key();
    request.layoutPath = parsed.layout.isEmpty()
        ? rova::reports::defaultLayoutOf(module, kind.code)
        : parsed.layout;
    request.options.firstPage = parsed.firstPage;
    request.options.lastPage = parsed.lastPage;
    request.options.title = document.caption() + QString::fromUtf8(kind.titleSuffix);
    StderrProgress progress;
    kind.run(module, request,
        rova::print::openPrinterSink(QString::fromLatin1(rova::os::pdfPrinterName), parsed.pdf),
        &progress);
}
