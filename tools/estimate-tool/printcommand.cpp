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

} // namespace

void printEstimate(const QStringList& args, QString (*programFolder)(TemporaryInstallation&))
{
    const PrintArguments parsed = parse(args);
    if (parsed.report != u"estimate")
        throw std::runtime_error(
            "the report kind " + parsed.report.toStdString() + " cannot be printed yet");
    TemporaryInstallation at;
    HeadlessProgram program(programFolder(at));
    rova::documents::EstimateDocument& document = program.open(parsed.in);
    rova::documents::DataModule& module = program.dataModule();

    rova::reports::EstimatePrintRequest request;
    request.estimateKey = document.key();
    request.layoutPath
        = parsed.layout.isEmpty() ? rova::reports::defaultEstimateLayout(module) : parsed.layout;
    request.options.firstPage = parsed.firstPage;
    request.options.lastPage = parsed.lastPage;
    request.options.title = document.caption() + QStringLiteral("：見積書");
    StderrProgress progress;
    rova::reports::runEstimateReport(module, request,
        rova::print::openPrinterSink(QString::fromLatin1(rova::os::pdfPrinterName), parsed.pdf),
        &progress);
}
