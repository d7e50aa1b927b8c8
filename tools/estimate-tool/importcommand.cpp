/*
 * Implements the import command. parse() reads the arguments. importIntoItemsMaster() validates
 * --kind, starts a HeadlessProgram in a temporary installation, finds the items and work folders
 * through the data module's aliases and dispatches on the kind. "lines" opens an estimate, imports
 * detail lines into one work item and saves it. kb, sk and items import into the items session,
 * optionally after swapping in a copy of another master, with any given settings file placed where
 * the import reads it. Counts are collected, results copied to --out, and only then printed on
 * stdout.
 */
#include "importcommand.h"

#include "commandline.h"
#include "headlessprogram.h"
#include "temporaryinstallation.h"
#include "toolmessage.h"

#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/posting/windowlessrecalc.h"
#include "features/masters/folders/itemsmasterfiles.h"
#include "features/masters/imports/detaillineimport.h"
#include "features/masters/imports/itemtextimport.h"
#include "features/masters/pricebooks/conversiontable.h"
#include "features/masters/pricebooks/kbimport.h"
#include "features/masters/pricebooks/pricebooksettingsfile.h"
#include "features/masters/pricebooks/skimport.h"
#include "formats/detailcsv.h"
#include "formats/itemimportsettings.h"
#include "model/schema/tablenames.h"
#include "platform/db/abort.h"
#include "platform/os/readablefile.h"
#include "platform/os/savefile.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <stdexcept>

namespace {

using namespace Qt::StringLiterals;
using namespace rova;

struct ImportArguments {
    QString kind;
    QString file;
    QString master;
    QString out;
    QString settings;
    QString estimate;
    // Stays 0 when --work-item is not given; a value that is not a number also parses to 0.
    int workItem = 0;
};

ImportArguments parse(const QStringList& args)
{
    ImportArguments parsed;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // An option given as the last argument has no value and falls through to the
        // unknown-option branch; for example a trailing "--kind" throws unknownOption("--kind").
        const bool hasValue = i + 1 < args.size();
        // A repeated option overwrites the earlier value.
        if (arg == u"--kind" && hasValue)
            parsed.kind = args[++i];
        else if (arg == u"--master" && hasValue)
            parsed.master = args[++i];
        else if (arg == u"--out" && hasValue)
            parsed.out = args[++i];
        else if (arg == u"--settings" && hasValue)
            parsed.settings = args[++i];
        else if (arg == u"--estimate" && hasValue)
            parsed.estimate = args[++i];
        else if (arg == u"--work-item" && hasValue)
            parsed.workItem = args[++i].toInt();
        else if (arg.startsWith(u"--"))
            throw unknownOption(arg);
        else if (parsed.file.isEmpty())
            parsed.file = arg;
        else
            throw commandLineMistake(QStringLiteral("import の FILE は1つです"));
    }
    // Whether --kind is one of the known kinds is checked by the caller, not here.
    if (parsed.file.isEmpty() || parsed.kind.isEmpty())
        throw commandLineMistake(QStringLiteral("import には --kind と FILE が要ります"));
    return parsed;
}

/// Progress on stderr, a line every tenth of the file.
masters::PriceBookProgress progressOnStderr()
{
    // Shared so every copy of the callback sees the last tenth shown. Starting at -1 makes the
    // first call always print.
    auto shown = std::make_shared<int>(-1);
    return [shown](qint64 done, qint64 total) {
        // For example, done 250 of 1000 gives tenth 2 and prints "20%", once per change. A zero
        // total counts as complete (100%).
        const int tenth = total > 0 ? int(done * 10 / total) : 10;
        if (tenth == *shown)
            return;
        *shown = tenth;
        std::fprintf(stderr, "estimate-tool: 取込 %d%%\n", tenth * 10);
    };
}

void print(const QString& text)
{
    std::printf("%s", text.toUtf8().constData());
}

QString countsText(const masters::PriceBookCounts& counts, bool overlong)
{
    // The overlong count line is appended only when `overlong` is set, which the sk import does.
    return (u"読込件数　%1\n更新件数　%2\n追加件数　%3\n未処理件数　%4\n"_s.arg(counts.read)
                .arg(counts.updated)
                .arg(counts.added)
                .arg(counts.rejected)
        + (overlong ? u"品名ｵｰﾊﾞｰ件数　%1\n"_s.arg(counts.overlong) : QString()));
}

/// A settings file given on the command line put where the dialog reads it.
void placeSettings(const QString& given, const QString& folder, const char* name)
{
    // Without --settings, whatever file the folder already holds is used.
    if (given.isEmpty())
        return;
    QString error;
    if (!os::SaveFile::writeFile(
            QDir(folder).filePath(QString::fromLatin1(name)), settingsArgumentBytes(given), &error))
        throw std::runtime_error(error.toStdString());
}

/// The items master of the installation replaced by a copy of `master`.
void useMasterCopy(documents::DataModule& module, const QString& itemsFolder, const QString& master)
{
    // The master is checked before anything in the installation is touched.
    if (!masters::ItemsMasterFiles::holdsItemsMaster(master))
        throw std::runtime_error(("品名ﾏｽﾀがありません: " + master).toStdString());
    // Session tables are closed before the copy replaces the files under them.
    module.CloseSessionTables(2);
    masters::ItemsMasterFiles::copy(master, itemsFolder);
}

void copyResults(const QString& itemsFolder, const QString& workFolder, const QString& out)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(out))
        throw std::runtime_error(("ﾌｫﾙﾀﾞを作れません: " + out).toStdString());
    masters::ItemsMasterFiles::copy(itemsFolder, out);
    for (const char* report : {masters::kKBRejectedFile, masters::kSKRejectedFile, masters::kSKOverlongFile}) {
        const QString name = QString::fromUtf8(report);
        if (!QFile::exists(QDir(workFolder).filePath(name)))
            continue;
        // QFile::copy does not overwrite, so an earlier report at `out` is removed first. Reports
        // absent from the work folder are skipped.
        QFile::remove(QDir(out).filePath(name));
        QFile::copy(QDir(workFolder).filePath(name), QDir(out).filePath(name));
    }
}

/// A settings file of the work folder; empty when there is none.
QByteArray readAll(const QString& path)
{
    // A missing file yields empty bytes, so the settings reader gets nothing to read.
    return os::readFileIfExists(path, os::kSettingsFileLimit).value_or(QByteArray());
}

/// The items text import as its dialog starts after choosing the file: hinload.dat of the work
/// folder and the file's detected kind. Its counts, as the dialog shows them.
QString importItems(
    const ImportArguments& parsed, documents::DataModule& module, const QString& workFolder)
{
    // Placed before reading, so a file given on the command line replaces the one the folder held.
    placeSettings(parsed.settings, workFolder, formats::kItemImportSettingsFile);
    formats::ItemImportSettings settings;
    formats::ReadItemImportSettings(
        readAll(QDir(workFolder).filePath(QString::fromLatin1(formats::kItemImportSettingsFile))), settings);
    const masters::ItemImportCounts counts = masters::ImportItemsText(module.itemsSession(),
        workFolder, parsed.file,
        masters::ItemImportOptionsOf(settings, masters::DetectItemTextFile(parsed.file)));
    return u"処理終了\n読込み件数＝%1件\n更新件数＝%2件\n読み飛ばし数＝%3件\n"_s.arg(counts.read)
        .arg(counts.posted)
        .arg(counts.skipped);
}

/// The detail CSV import into work item N of the estimate, saved to OUT.
void importLines(const ImportArguments& parsed, HeadlessProgram& program, const QString& workFolder)
{
    // Checked before the settings file is placed or the estimate opened.
    if (parsed.estimate.isEmpty() || parsed.out.isEmpty())
        throw commandLineMistake(
            QStringLiteral("--kind lines には --estimate IN と --out OUT.qi6 が要ります"));
    placeSettings(parsed.settings, workFolder, formats::kDetailImportSettingsFile);
    formats::DetailImportSettings settings;
    formats::ReadDetailImportSettings(
        readAll(QDir(workFolder).filePath(QString::fromLatin1(formats::kDetailImportSettingsFile))), settings);
    // open() throws when the estimate cannot be opened, so `document` is always valid below.
    documents::EstimateDocument& document = program.open(parsed.estimate);
    masters::DetailImportResult result;
    try {
        result = masters::ImportDetailLines(
            {program.dataModule().workSession(), document.key(), parsed.workItem, 0,
                document.undoStep(),
                [&document, &parsed](int first, int last) {
                    // Called with the range of lines as they arrive, so each batch is posted into
                    // the work item.
                    editor::PostArrivedLines(document, parsed.workItem, first, last);
                }},
            parsed.file, masters::DetailImportOptionsOf(settings));
    } catch (const masters::DetailImportError& error) {
        // Going through Messages sends the text to the program's hook, where it is counted and
        // written. The Abort then makes run() return 1 without writing it again.
        ui::Messages::error(error.message()); // on one line, as the program's boxes go out
        throw db::Abort();
    }
    // Saved before the count is printed, so a failed save prints no count.
    saveEstimateAs(document, parsed.out);
    print(u"追加行数　%1\n"_s.arg(result.appended));
    // Reaching the line limit adds a message but does not fail the command.
    if (result.lineLimitReached)
        writeToolMessage(u"行番号が超えました。全てのデータを変換できませんでした。"_s);
}

/// Rows of a conversion table that cannot be used, as the dialogs name them before an import.
void warnFaultyRows(const QList<QStringList>& table, bool numericKeys, const char* settingsFile)
{
    // Faults are only reported; the import still runs with the table as it is.
    for (const QString& fault :
        masters::ConversionTableFaults(table, numericKeys, QString::fromLatin1(settingsFile)))
        writeToolMessage(fault);
}

} // namespace

void importIntoItemsMaster(const QStringList& args, QString (*programFolder)(TemporaryInstallation&))
{
    const ImportArguments parsed = parse(args);
    // Validated before the temporary installation is created.
    if (parsed.kind != u"kb" && parsed.kind != u"sk" && parsed.kind != u"items" && parsed.kind != u"lines")
        throw commandLineMistake(QStringLiteral("--kind は items、kb、sk、lines のどれかです"));
    TemporaryInstallation at;
    // Declared after `at`, so the program is destroyed before the temporary installation it lives
    // in.
    HeadlessProgram program(programFolder(at));
    documents::DataModule& module = program.dataModule();
    const QString itemsFolder = module.AliasPath(QString::fromLatin1(model::schema::kItemsAlias));
    const QString workFolder = module.AliasPath(QString::fromLatin1(model::schema::kWorkAlias));
    if (parsed.kind == u"lines")
        return importLines(parsed, program, workFolder);
    if (!parsed.master.isEmpty())
        useMasterCopy(module, itemsFolder, parsed.master);
    const masters::PriceBookTarget target{module.itemsSession(), workFolder};
    // The counts follow the results: an --out that refuses them ends the command without.
    QString counts;
    if (parsed.kind == u"kb") {
        placeSettings(parsed.settings, itemsFolder, formats::kKBSettingsFile);
        masters::KBImportOptions options = masters::KBOptionsOf(masters::LoadPriceBookSettings(
            itemsFolder, formats::kKBSettingsFile, formats::kKBTableCells));
        // The kb import learns from the file name whether FILE is CSV.
        options.csv = masters::IsCsvFileName(parsed.file);
        // kb tables have numeric keys and sk tables do not, as the second argument shows.
        warnFaultyRows(options.table, true, formats::kKBSettingsFile);
        counts = countsText(
            masters::ImportKB(target, parsed.file, options, progressOnStderr()), false);
    } else if (parsed.kind == u"sk") {
        placeSettings(parsed.settings, itemsFolder, formats::kSKSettingsFile);
        const masters::SKImportOptions options = masters::SKOptionsOf(masters::LoadPriceBookSettings(
            itemsFolder, formats::kSKSettingsFile, formats::kSKTableCells));
        warnFaultyRows(options.table, false, formats::kSKSettingsFile);
        counts
            = countsText(masters::ImportSK(target, parsed.file, options, progressOnStderr()), true);
    } else {
        counts = importItems(parsed, module, workFolder);
    }
    // --out applies to every non-lines kind, including items.
    if (!parsed.out.isEmpty())
        copyResults(itemsFolder, workFolder, parsed.out);
    print(counts);
}
