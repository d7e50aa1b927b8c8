// estimate-tool: developer access to estimate files.
//   estimate-tool dump FILE        reads FILE into a temporary installation and prints the
//                                  work-table rows as JSON
//   estimate-tool convert IN OUT   reads IN by its extension and writes OUT by its extension,
//                                  carrying the file's view state; no fix-ups, no recalculation
//   estimate-tool sample OUT       writes a small sample estimate (.qi6) to try the program
//   estimate-tool recalc IN OUT    opens IN as the program does, recalculates the whole
//                                  estimate as the program does when another part asks for it
//                                  (in the estimate's own tax mode, compound prices kept; at
//                                  the settings of a first start, so unit prices take one
//                                  decimal) and saves it as OUT (.qi6; where a link named OUT
//                                  leads, as every file the tool writes); exits 1 when the save had
//                                  to say something (the old version of OUT kept beside it as
//                                  "~=変更前_" + its name, or the next numbered backup name,
//                                  where no trash takes it)
//   estimate-tool check IN         the totals check the save runs: prints the first work item
//                                  whose totals disagree with its lines and exits 1, or prints
//                                  nothing and exits 0
//   estimate-tool print IN PDF [--report estimate|"cost details"|"material totals"|
//                                  "purchase order"] [--supplier CODE] [--layout FILE]
//                                  [--pages A-B]
//                                  opens IN as the program does and prints the report of the
//                                  kind (the estimate unless one is named) to the PDF file
//                                  through the print dialog's report run, with the kind's
//                                  default layout unless one is given; the material totals
//                                  and the purchase order (which needs --supplier) print the
//                                  totals the material totals page makes for the supplier
//   estimate-tool export IN OUT --format xlsx [--layout N] [--options FILE]
//                                  opens IN as the program does and writes the estimate workbook
//                                  of paper layout N through the workbook export dialog's export,
//                                  with the options of FILE (Q7expexl.dat format) or the defaults
//   estimate-tool export IN OUT --format tab|csv|html|fields [--options FILE]
//                                  the estimate text export's file of that kind (tab text, CSV,
//                                  web page, field workbook) through the text export dialog's
//                                  export, with the lists of FILE (ExpMei50.dat format) or the
//                                  dialog's start lists; an estimate whose totals disagree with
//                                  its lines is refused with the totals check's message
//   estimate-tool export IN OUT --format order-tab|order-csv|order-html --supplier CODE
//                        [--options FILE]
//   estimate-tool export IN OUT --format totals-tab|totals-csv|totals-html|totals-xlsx
//                        [--options FILE]
//                                  the purchase-order or material-totals export of the totals
//                                  the material totals page makes (for the supplier) through
//                                  the export dialog's export, with the lists of FILE
//                                  (ExpHat30.dat or ExpZai50.dat format) or the installation's
//   estimate-tool import --kind items|kb|sk FILE [--master DIR] [--settings FILE] [--out DIR]
//                                  imports FILE as the import dialog of the kind does, into the
//                                  installation's items master or a copy of DIR's, with the
//                                  settings file the dialog reads (or FILE given); prints the
//                                  counts and with --out copies the resulting master and the
//                                  report files there
//   estimate-tool import --kind lines FILE --estimate IN --work-item N --out OUT [--settings F]
//                                  the detail CSV import into work item N of IN, saved as OUT
//   estimate-tool print FOLDER PDF --report "title list"|"items master"|LIST [--layout FILE]
//                  [--codes A-B] [--columns N] [--pages A-B]
//                                  the title list of the estimates of FOLDER (as the estimate
//                                  list lists them), the items master list of the items master
//                                  FOLDER, or the master list LIST ("persons", "units", ...,
//                                  "set items" and "classifications" of an items master
//                                  FOLDER, the others of a masters FOLDER) through the list
//                                  dialogs' runs
// recalc, check, print, export and import run the program's own code without windows on a
// first-start installation in the temporary folder; a message box the program would show goes to
// stderr, and an error box ends the tool with 1, also one a closing step shows once the work is
// done (the estimate's rows that cannot be removed on a full disk). Every generation is read (.qi6, .qi5, .qi4, .qv4, others as 346-byte files) and every
// writable one written. The detail grid of generations 1 to 4 belongs to an editor window:
// without one the tool neither takes it from a file nor writes it. The embedded report files
// are taken as the program's extraction takes them: a report whose name cannot be used or
// that is cut short is left out with a warning on stderr. The tool works in a temporary
// installation in the per-user temporary folder (<temp>/rova6-<user id>/estimate-tool-<pid>-…)
// that it removes when it ends or is interrupted (SIGINT, SIGTERM, SIGHUP); every run removes
// those of runs killed outright.
// The English log lines of the libraries (SQLite's texts, Qt's warnings, the workbook library's
// own output) never reach the terminal; "--log LOGFILE" before the command appends them to
// LOGFILE.

#include "estimatejson.h"
#include "exportcommand.h"
#include "headlessprogram.h"
#include "importcommand.h"
#include "interruptcleanup.h"
#include "printcommand.h"
#include "temporaryinstallation.h"
#include "toollog.h"
#include "toolmessage.h"

#include "documents/estimatedocument.h"
#include "features/editor/posting/windowlessrecalc.h"
#include "formats/demoestimate.h"
#include "formats/embeddedreportfiles.h"
#include "formats/estimatefileerror.h"
#include "formats/estimatefileformats.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutv6.h"
#include "platform/db/abort.h"
#include "platform/os/savefile.h"
#include "platform/os/usertemporaryfolder.h"

#include <QApplication>
#include <QDir>
#include <QHashSeed>

#include <cstdio>

using namespace rova::formats;
namespace formats = rova::formats;

namespace {

/// The key of a first editor window, so grid-layout rows are read too.
const QString kKey = QStringLiteral("FrmMis");

/// Extracts the report layout files `fileName` carries into `folder` (written back when
/// converting); older generations of 346-byte records and DOS files carry none.
void extractReports(const QString& fileName, const QString& folder)
{
    const GenerationLayout* layout = readLayoutFor(fileName);
    if (!layout || !layout->longTextsAndObjects)
        return;
    EmbeddedReportFiles reports;
    if (!reports.scan(fileName) || !reports.extract([&](int, const EmbeddedObject& report) {
            return QDir(folder).filePath(report.name);
        }))
        throw EstimateFileError(reports.errorString());
    for (const QString& problem : reports.problems())
        writeToolMessage(problem);
}

/// What a read by extension found.
struct ReadResult {
    int version = 0;
    formats::ViewState view;
};

/// Reads by extension. The editor's detail grid of generations 1 to 4 belongs to a window; the
/// tool has none and leaves it out.
ReadResult readInto(TemporaryInstallation& at, const QString& fileName)
{
    const std::unique_ptr<EstimateReader> reader = readerFor(at.tables(), fileName);
    if (!reader->read(fileName, kKey))
        throw EstimateFileError(reader->errorString());
    if (reader->result() == 1)
        throw EstimateFileError(notEstimateFileMessage(fileName));
    return {reader->result(), reader->viewState()};
}

void dump(const QString& fileName)
{
    TemporaryInstallation at;
    const ReadResult result = readInto(at, fileName);
    formats::EstimateContent parts = at.tables().loadParts(kKey);
    parts.view = result.view;
    const std::unique_ptr<RowSource> workItems = at.tables().workItemRows(kKey);
    const std::unique_ptr<RowSource> lines = at.tables().lineRows(kKey);
    const std::unique_ptr<RowSource> layoutRows = at.tables().layoutRows(kKey);
    writeEstimateJson(stdout, parts, {*workItems, *lines, *layoutRows}, result.version);
}

void convert(const QString& in, const QString& out)
{
    TemporaryInstallation at;
    if (!writerFor(at.tables(), out, {})) // refused before reading
        throw formats::EstimateFileError(QStringLiteral("書き出せないﾌｧｲﾙの種類です: %1").arg(out));
    const ReadResult result = readInto(at, in);
    extractReports(in, at.reportFolder());
    const std::unique_ptr<EstimateWriter> writer
        = writerFor(at.tables(), out, {at.reportFolder(), result.view, {}});
    if (!writer->write(out, kKey))
        throw EstimateFileError(writer->errorString());
}

/// A small estimate to try the program with, its totals as the program computes them.
void sample(const QString& out)
{
    const formats::EstimateContent content = demoEstimate();
    QString error;
    if (!rova::os::SaveFile::writeFile(
            out, GenerationEncoder(v6::generation6()).encode(content), &error))
        throw formats::EstimateFileError(error);
}

/// The program's folders inside the tool's temporary installation.
QString programFolder(TemporaryInstallation& at)
{
    const QString folder = QDir(at.workFolder()).filePath(QStringLiteral("program"));
    if (!QDir().mkpath(folder))
        throw EstimateFileError(
            QStringLiteral("ﾌｫﾙﾀﾞを作れません: %1").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

/// 0 when OUT was saved without a word, 1 when the save said something (the old version of
/// OUT kept beside it, no trash taking it).
int recalc(const QString& in, const QString& out)
{
    if (!out.endsWith(QLatin1String(".qi6"), Qt::CaseInsensitive))
        throw EstimateFileError(QStringLiteral("OUT は .qi6 ﾌｧｲﾙにしてください: %1").arg(out));
    TemporaryInstallation at;
    HeadlessProgram program(programFolder(at));
    rova::documents::EstimateDocument& document = program.open(in);
    if (!rova::editor::RecalcWithoutWindow(document))
        throw EstimateFileError(QStringLiteral("再計算できません: %1").arg(in));
    const int saidBefore = program.errorsShown();
    saveEstimateAs(document, out);
    return program.errorsShown() > saidBefore ? 1 : 0;
}

/// The check's outcome: 0 when every total agrees, 1 when one does not (its message written).
int check(const QString& in)
{
    TemporaryInstallation at;
    HeadlessProgram program(programFolder(at));
    rova::documents::EstimateDocument& document = program.open(in);
    return rova::editor::CheckTotalsWithoutWindow(document) ? 1 : 0;
}

int usage()
{
    std::fputs(
        "使い方: estimate-tool [--log LOGFILE] COMMAND ...\n"
        "       estimate-tool dump FILE\n"
        "       estimate-tool convert IN OUT\n"
        "       estimate-tool sample OUT\n"
        "       estimate-tool recalc IN OUT   (見積書の消費税の扱いのまま、初回起動の設定で\n"
        "                                     再計算します: 単価は小数 1 桁)\n"
        "       estimate-tool check IN\n"
        "       estimate-tool print IN PDF [--report estimate|\"cost details\"|\"material "
        "totals\"|\n"
        "                               \"purchase order\"] [--supplier CODE] [--layout FILE]\n"
        "                               [--pages A-B]\n"
        "       estimate-tool print FOLDER PDF --report \"title list\"|\"items master\"|LIST\n"
        "                               [--layout FILE] [--codes A-B] [--columns N] [--pages A-B]\n"
        "       estimate-tool export IN OUT --format tab|csv|html|fields [--options FILE]\n"
        "       estimate-tool export IN OUT --format xlsx [--layout N] [--options FILE]\n"
        "       estimate-tool export IN OUT --format order-tab|order-csv|order-html\n"
        "                               --supplier CODE [--options FILE]\n"
        "       estimate-tool export IN OUT --format "
        "totals-tab|totals-csv|totals-html|totals-xlsx\n"
        "                               [--options FILE]\n"
        "       estimate-tool import --kind items|kb|sk FILE [--master DIR] [--settings FILE]\n"
        "                               [--out DIR]\n"
        "       estimate-tool import --kind lines FILE --estimate IN --work-item N --out OUT\n"
        "                               [--settings FILE]\n",
        stderr);
    return 2;
}

/// Runs the command `args` names; the tool's exit code.
int run(const QStringList& args)
{
    try {
        if (args.size() == 2 && args[0] == QLatin1String("dump"))
            dump(args[1]);
        else if (args.size() == 2 && args[0] == QLatin1String("sample"))
            sample(args[1]);
        else if (args.size() == 3 && args[0] == QLatin1String("convert"))
            convert(args[1], args[2]);
        else if (args.size() == 3 && args[0] == QLatin1String("recalc"))
            return recalc(args[1], args[2]);
        else if (args.size() == 2 && args[0] == QLatin1String("check"))
            return check(args[1]);
        else if (!args.isEmpty() && args[0] == QLatin1String("print"))
            printEstimate(args.mid(1), programFolder);
        else if (!args.isEmpty() && args[0] == QLatin1String("export"))
            exportEstimate(args.mid(1), programFolder);
        else if (!args.isEmpty() && args[0] == QLatin1String("import"))
            importIntoItemsMaster(args.mid(1), programFolder);
        else
            return usage();
    } catch (const std::invalid_argument& error) {
        writeToolMessage(QString::fromUtf8(error.what()));
        return usage();
    } catch (const rova::db::Abort&) {
        return 1; // the program's message was written
    } catch (const std::exception& error) {
        writeToolMessage(QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}

} // namespace

/// recalc, check, print, export and import run the program's code, which needs a GUI application
/// (offscreen unless a platform is asked for); the file commands do with a core application.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    const bool program = argc > 1
        && (qstrcmp(argv[1], "recalc") == 0 || qstrcmp(argv[1], "check") == 0
            || qstrcmp(argv[1], "print") == 0 || qstrcmp(argv[1], "export") == 0
            || qstrcmp(argv[1], "import") == 0);
    if (!program)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
}

int main(int argc, char** argv)
{
    // Qt writes the faces of a PDF in the order of a hash: the same pages give the same bytes.
    QHashSeed::setDeterministicGlobalSeed();
    InterruptCleanup::install();
    QString logError;
    if (!ToolLog::install(ToolLog::takeOption(argc, argv), &logError)) {
        writeToolMessage(QStringLiteral("ﾛｸﾞﾌｧｲﾙを開けません: ") + logError);
        return 2;
    }
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    rova::os::UserTemporaryFolder::removeDeadRuns();
    const int code = run(QCoreApplication::arguments().mid(1));
    InterruptCleanup::finish();
    // An error the program's code wrote ends the tool with 1 also where the command went on.
    return code == 0 && toolErrorWritten() ? 1 : code;
}
