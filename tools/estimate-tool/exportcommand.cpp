#include "exportcommand.h"

#include "headlessprogram.h"
#include "temporaryinstallation.h"

#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "documents/gridlayouts.h"
#include "features/editor/exportviewtexts.h"
#include "features/editor/linefieldsettings.h"
#include "features/export/estimateexportsettings.h"
#include "features/export/estimatetextexport.h"
#include "features/export/estimateworkbookexport.h"
#include "features/export/excelexportoptions.h"
#include "model/gridlayoutno.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "model/taxmode.h"
#include "shell/estimateexportsource.h"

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

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error((path + QStringLiteral(": ") + file.errorString()).toStdString());
    return file.readAll();
}

rova::exports::ExcelExportOptions optionsOf(
    const ExportArguments& parsed, rova::documents::DataModule& module)
{
    rova::exports::ExcelExportOptions options;
    if (parsed.options.isEmpty()) {
        options = rova::exports::loadExcelExportOptions(
            module.AliasPath(QString::fromLatin1(rova::model::schema::kWorkAlias)));
    } else {
        rova::exports::readExcelExportOptions(fileBytes(parsed.options), options);
    }
    if (parsed.layout >= 0)
        options.paper = parsed.layout;
    return options;
}

/// The text export's kind of a --format value; nothing for xlsx and unknown values.
std::optional<rova::exports::EstimateExportKind> textKindOf(const QString& format)
{
    using rova::exports::EstimateExportKind;
    const std::pair<const char*, EstimateExportKind> kinds[] = {{"tab", EstimateExportKind::Tab},
        {"csv", EstimateExportKind::Csv}, {"html", EstimateExportKind::Html},
        {"fields", EstimateExportKind::Fields}};
    for (const auto& [name, kind] : kinds)
        if (format == QLatin1String(name))
            return kind;
    return std::nullopt;
}

/// The grid columns the editor opens the estimate with (its estimate layout), titled as the
/// editor titles its line fields; without a stored layout every line field.
QList<rova::exports::ExportItem> gridColumnsOf(rova::documents::EstimateDocument& document)
{
    using namespace rova;
    db::Table& lines = document.lines();
    editor::LineFieldSettings::apply(lines);
    QHash<QString, QString> titles;
    QList<exports::ExportItem> columns;
    for (const editor::FieldText& field : editor::lineFieldTitles(lines)) {
        titles.insert(field.first.toLower(), field.second);
        columns.append({field.second, field.first});
    }
    const auto taxMode = model::TaxMode(document.header().field(fld::fZSyori).asString().trimmed().toInt());
    documents::GridLayouts layouts(document.dataModule().TblGrd(), document.key());
    const auto layout = layouts.ApplyGridLayout(model::glEstimate, taxMode, lines, {});
    if (!layout)
        return columns;
    columns.clear();
    for (const documents::GridLayoutColumn& column : *layout)
        columns.append({titles.value(column.fieldName.toLower()), column.fieldName});
    return columns;
}

/// The text export's choices: the ExpMei50.dat-format FILE (else the installation's) over
/// the dialog's start lists, with the kind of --format.
rova::exports::EstimateExportChoices textChoicesOf(const ExportArguments& parsed,
    rova::documents::EstimateDocument& document, rova::exports::EstimateExportKind kind)
{
    using namespace rova;
    exports::EstimateExportChoices choices = exports::startChoices(gridColumnsOf(document));
    if (parsed.options.isEmpty())
        exports::loadEstimateExportSettings(
            document.dataModule().AliasPath(QString::fromLatin1(model::schema::kWorkAlias)),
            choices);
    else
        exports::readEstimateExportSettings(fileBytes(parsed.options), choices);
    choices.kind = kind;
    return choices;
}

} // namespace

void exportEstimate(const QStringList& args, QString (*programFolder)(TemporaryInstallation&))
{
    const ExportArguments parsed = parse(args);
    const auto textKind = textKindOf(parsed.format);
    if (!textKind && parsed.format != u"xlsx")
        throw std::invalid_argument("--format takes tab, csv, html, fields or xlsx");
    if (textKind && parsed.layout >= 0)
        throw std::invalid_argument("--layout is a paper layout of --format xlsx");
    TemporaryInstallation at;
    HeadlessProgram program(programFolder(at));
    rova::documents::EstimateDocument& document = program.open(parsed.in);
    rova::documents::DataModule& module = program.dataModule();
    if (!textKind) {
        rova::exports::exportEstimateWorkbook(
            module, document.key(), optionsOf(parsed, module), parsed.out);
        return;
    }
    const rova::exports::EstimateExportChoices choices = textChoicesOf(parsed, document, *textKind);
    rova::exports::exportEstimateText(module, document.key(), choices,
        rova::shell::exportCoverTexts(document.header(), module.TblSya()), parsed.out);
}
