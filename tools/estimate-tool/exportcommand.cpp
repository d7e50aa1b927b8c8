#include "exportcommand.h"

#include "headlessprogram.h"
#include "temporaryinstallation.h"

#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/export/estimateworkbookexport.h"
#include "features/export/excelexportoptions.h"
#include "model/schema/tablenames.h"

#include <QFile>

#include <stdexcept>

namespace {

struct ExportArguments {
    QString in;
    QString out;
    QString format;
    int layout = -1;
    QString options;
};

int layoutNumber(const QString& text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 0 || number >= rova::exports::kWorkbookPapers)
        throw std::invalid_argument("--layout takes a paper layout 0 to 7");
    return number;
}

ExportArguments parse(const QStringList& args)
{
    ExportArguments parsed;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == u"--format" && hasValue)
            parsed.format = args[++i];
        else if (arg == u"--layout" && hasValue)
            parsed.layout = layoutNumber(args[++i]);
        else if (arg == u"--options" && hasValue)
            parsed.options = args[++i];
        else if (arg.startsWith(u"--"))
            throw std::invalid_argument("unknown option " + arg.toStdString());
        else
            files << arg;
    }
    if (files.size() != 2 || parsed.format.isEmpty())
        throw std::invalid_argument("export takes IN, OUT and --format");
    parsed.in = files[0];
    parsed.out = files[1];
    return parsed;
}

rova::exports::ExcelExportOptions optionsOf(
    const ExportArguments& parsed, rova::documents::DataModule& module)
{
    rova::exports::ExcelExportOptions options;
    if (parsed.options.isEmpty()) {
        options = rova::exports::loadExcelExportOptions(
            module.AliasPath(QString::fromLatin1(rova::model::schema::kWorkAlias)));
    } else {
        QFile file(parsed.options);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                (parsed.options + QStringLiteral(": ") + file.errorString()).toStdString());
        rova::exports::readExcelExportOptions(file.readAll(), options);
    }
    if (parsed.layout >= 0)
        options.paper = parsed.layout;
    return options;
}

} // namespace

void exportEstimate(const QStringList& args, QString (*programFolder)(TemporaryInstallation&))
{
    const ExportArguments parsed = parse(args);
    if (parsed.format != u"xlsx")
        throw std::runtime_error(
            "the export format " + parsed.format.toStdString() + " cannot be written yet");
    TemporaryInstallation at;
    HeadlessProgram program(programFolder(at));
    rova::documents::EstimateDocument& document = program.open(parsed.in);
    rova::documents::DataModule& module = program.dataModule();
    rova::exports::exportEstimateWorkbook(
        module, document.key(), optionsOf(parsed, module), parsed.out);
}
