/*
 * Prints one master list from a copy of a user's master folder to a PDF file. printMasterList
 * makes a temporary installation and a headless program, then runs printMasterListOfCopy inside
 * the program's folder-naming run. That function copies the folder's files into the installation's
 * work folder, points either the masters or the items master at the copy, and fills a
 * MasterListRequest from the parsed options and the PDF printer's current paper. It then runs the
 * list into a WatchedSink. The kind table maps command-line names to list types; if the sink
 * reports no start, no record was printed and an error is thrown.
 */
#include "masterlistprint.h"

#include "headlessprogram.h"
#include "temporaryinstallation.h"
#include "watchedsink.h"

#include "documents/datamodule.h"
#include "features/reports/form/printerpapers.h"
#include "features/reports/lists/masterlistprintdialog.h"
#include "formats/estimatefileerror.h"
#include "model/schema/tablenames.h"
#include "platform/os/fileerror.h"
#include "platform/os/printers.h"
#include "platform/os/readablefile.h"
#include "platform/print/printersinks.h"

#include <QDir>
#include <QFile>

using rova::formats::EstimateFileError;
using rova::reports::MasterListType;

namespace {

// masterListKindNames lists names in this order, and masterListKindOf returns the first exact
// match. The "b4" rows share a list type with their plain row and differ only in the third field.
// Only set items and classifications have the fourth field set, which makes useCopyOfMasterFolder
// move the items master rather than the masters.
constexpr MasterListKind kMasterListKinds[] = {
    {"persons", MasterListType::Persons, false, false},
    {"remarks", MasterListType::Remarks, false, false},
    {"construction items", MasterListType::ConstructionItems, false, false},
    {"units", MasterListType::Units, false, false},
    {"customers", MasterListType::Customers, false, false},
    {"customers b4", MasterListType::Customers, true, false},
    {"compound formulas", MasterListType::CompoundFormulas, false, false},
    {"calculation formulas", MasterListType::CalcFormulas, false, false},
    {"condition names", MasterListType::ConditionNames, false, false},
    {"item kinds", MasterListType::ItemKinds, false, false},
    {"item kinds b4", MasterListType::ItemKinds, true, false},
    {"print headers", MasterListType::PrintHeaders, false, false},
    {"set items", MasterListType::SetItems, false, true},
    {"suppliers", MasterListType::Suppliers, false, false},
    {"own companies", MasterListType::OwnCompanies, false, false},
    {"classifications", MasterListType::Classifications, false, true},
    {"groups", MasterListType::Groups, false, false},
};

/// Copies the files of `from` (not its sub-folders) into the new folder `to`; refuses one that
/// is no regular file (a pipe would make the copy wait for ever).
void copyFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    // The checks run in this order, so a missing folder or one with no *.db file fails before
    // anything is created under `to`.
    if (!source.exists())
        throw EstimateFileError(QStringLiteral("ﾌｫﾙﾀﾞがありません: %1").arg(from));
    // Named here, by the user's folder: the tables are opened in the copy.
    if (source.entryList({QStringLiteral("*.db")}, QDir::Files).isEmpty())
        throw EstimateFileError(QStringLiteral("ﾌｫﾙﾀﾞにﾏｽﾀのﾃｰﾌﾞﾙがありません: %1")
                                    .arg(QDir::toNativeSeparators(from)));
    // mkpath also succeeds when `to` already exists, but QFile::copy refuses an existing target,
    // so any name already present in `to` makes the copy throw.
    if (!QDir().mkpath(to))
        throw EstimateFileError(QStringLiteral("ﾌｫﾙﾀﾞを作れません: %1").arg(to));
    // QDir::System is included so that pipes, sockets and device entries are listed and rejected
    // below rather than silently skipped.
    for (const QString& name : source.entryList(QDir::Files | QDir::System)) {
        const QString file = source.filePath(name);
        // A non-zero code means the entry is not a readable regular file; readErrorText turns the
        // code into the message.
        if (const int error = rova::os::regularFileError(file); error != 0)
            throw EstimateFileError(
                QStringLiteral("ｺﾋﾟｰできません: %1").arg(rova::os::readErrorText(file, error)));
        if (!QFile::copy(file, QDir(to).filePath(name)))
            throw EstimateFileError(QStringLiteral("ｺﾋﾟｰできません: %1").arg(file));
    }
}

} // namespace

// The copy always lands in "<work folder>/master". nameCopyAs makes the program's messages show
// the user's folder instead of that path.
void useCopyOfMasterFolder(
    HeadlessProgram& program, TemporaryInstallation& at, const QString& folder, bool itemsMaster)
{
    const QString copy = QDir(at.workFolder()).filePath(QStringLiteral("master"));
    copyFolder(folder, copy);
    program.nameCopyAs(copy, folder);
    rova::documents::DataModule& module = program.dataModule();
    const QString copied = copy + u'/';
    // For the masters, RepointMasters moves them all to the copy. For the items master, the
    // masters stay in place: session tables are closed, then the items alias and the module's
    // items master folder are set to the copy.
    if (!itemsMaster) {
        module.RepointMasters(copied);
        return;
    }
    module.CloseSessionTables(2);
    module.itemsSession().setAlias(QString::fromLatin1(rova::model::schema::kItemsAlias), copied);
    module.setItemsMasterFolder(copied);
}

// `name` is taken by value so the hyphen replacement leaves the caller's string alone. "set-items"
// and "set items" both match, the match is case-sensitive, and the returned pointer is into the
// static table.
const MasterListKind* masterListKindOf(QString name)
{
    name.replace(u'-', u' ');
    for (const MasterListKind& kind : kMasterListKinds)
        if (name == QLatin1String(kind.name))
            return &kind;
    return nullptr;
}

// Gives "persons, remarks, …, groups" for the error text of reportKindOf.
QString masterListKindNames()
{
    QStringList names;
    for (const MasterListKind& kind : kMasterListKinds)
        names << QString::fromLatin1(kind.name);
    return names.join(QStringLiteral(", "));
}

namespace {

/// Prints the master list `kind` of a copy of the folder given in the installation `at`.
void printMasterListOfCopy(const MasterListKind& kind, const MasterListPrint& print,
    HeadlessProgram& program, TemporaryInstallation& at)
{
    rova::documents::DataModule& module = program.dataModule();
    // The copy must be in place before runMasterList reads the module's tables.
    useCopyOfMasterFolder(program, at, print.folder, kind.onItemsMaster);

    rova::reports::MasterListRequest request;
    request.type = kind.type;
    request.b4 = kind.b4;
    request.fromCode = print.fromCode;
    request.toCode = print.toCode;
    request.job.columns = print.columns;
    request.job.firstPage = print.firstPage;
    request.job.lastPage = print.lastPage;
    // The title comes from the dialog's own helper, so the PDF job is named as a dialog print
    // would be.
    request.job.title = rova::reports::MasterListPrintDialog::jobTitleOf(kind.type);
    // The paper the dialog proposes for the PDF printer.
    const QString printer = QString::fromLatin1(rova::os::pdfPrinterName);
    const rova::reports::PrinterPapers papers = rova::reports::papersOf(printer);
    // A negative index means the printer reports no current paper; the request then keeps its
    // default paper.
    if (papers.current >= 0)
        request.job.paper = papers.sizes[papers.current];
    // WatchedSink sets `begun` through this reference when printing starts; it stays false when
    // the list had no record to print.
    bool begun = false;
    rova::reports::runMasterList(module, request,
        std::make_unique<WatchedSink>(rova::print::openPrinterSink(printer, print.pdf), begun));
    if (!begun)
        throw EstimateFileError(QStringLiteral("印刷するﾚｺｰﾄﾞがありません (%1)").arg(print.folder));
}

} // namespace

// `at` is declared before `program`, so the program is destroyed first and the temporary folder is
// removed only after it.
void printMasterList(const MasterListKind& kind, const MasterListPrint& print,
    QString (*programFolder)(TemporaryInstallation&))
{
    TemporaryInstallation at;
    HeadlessProgram program(programFolder(at));
    program.runNamingGivenFolder([&] { printMasterListOfCopy(kind, print, program, at); });
}
