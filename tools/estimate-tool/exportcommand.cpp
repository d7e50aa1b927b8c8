#include "exportcommand.h"

#include "commandline.h"
#include "headlessprogram.h"
#include "headlesstotals.h"
#include "temporaryinstallation.h"

#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "documents/gridlayouts.h"
#include "features/editor/cover/exportviewtexts.h"
#include "features/editor/grid/linefieldsettings.h"
#include "features/editor/materials/materialtotalsgrid.h"
#include "features/editor/posting/windowlessrecalc.h"
#include "features/export/text/estimateexportsettings.h"
#include "features/export/text/estimatetextexport.h"
#include "features/export/totals/totalsexport.h"
#include "features/export/totals/totalsexportsettings.h"
#include "features/export/workbook/estimateworkbookexport.h"
#include "features/export/workbook/excelexportoptions.h"
#include "model/gridlayoutno.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "model/taxmode.h"
#include "platform/db/abort.h"
#include "shell/estimateexportsource.h"

#include <stdexcept>

namespace {

struct ExportArguments {
    QString in;
    QString out;
    QString format;
    int layout = -1;
    QString options;
    int supplier = 0; ///< the purchase order's supplier (the totals page's CbHat)
};

int layoutNumber(const QString& text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 0 || number >= rova::exports::kWorkbookPapers)
        throw commandLineMistake(QStringLiteral("--layout は用紙ﾚｲｱｳﾄ 0 から 7 です"));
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
        else if (arg == u"--supplier" && hasValue)
            parsed.supplier = supplierCodeOf(args[++i]);
        else if (arg.startsWith(u"--"))
            throw unknownOption(arg);
        else
            files << arg;
    }
    if (files.size() != 2 || parsed.format.isEmpty())
        throw commandLineMistake(QStringLiteral("export には IN、OUT と --format が要ります"));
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
        rova::exports::readExcelExportOptions(settingsArgumentBytes(parsed.options), options);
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
        exports::readEstimateExportSettings(settingsArgumentBytes(parsed.options), choices);
    choices.kind = kind;
    return choices;
}

/// A purchase-order or material-totals kind of --format: which export, and its file kind.
struct TotalsFormat {
    rova::exports::TotalsExport which;
    rova::exports::EstimateExportKind kind;
};

std::optional<TotalsFormat> totalsFormatOf(const QString& format)
{
    using rova::exports::EstimateExportKind;
    using rova::exports::TotalsExport;
    const std::pair<const char*, TotalsFormat> formats[] = {
        {"order-tab", {TotalsExport::PurchaseOrder, EstimateExportKind::Tab}},
        {"order-csv", {TotalsExport::PurchaseOrder, EstimateExportKind::Csv}},
        {"order-html", {TotalsExport::PurchaseOrder, EstimateExportKind::Html}},
        {"totals-tab", {TotalsExport::MaterialTotals, EstimateExportKind::Tab}},
        {"totals-csv", {TotalsExport::MaterialTotals, EstimateExportKind::Csv}},
        {"totals-html", {TotalsExport::MaterialTotals, EstimateExportKind::Html}},
        {"totals-xlsx", {TotalsExport::MaterialTotals, EstimateExportKind::Fields}}};
    for (const auto& [name, totals] : formats)
        if (format == QLatin1String(name))
            return totals;
    return std::nullopt;
}

/// The purchase-order or material-totals export of the totals the page shows after
/// 集計開始 (for --supplier), with the lists of the options FILE (else the installation's over
/// the dialog's start lists).
void exportTotals(const ExportArguments& parsed, const TotalsFormat& format,
    rova::documents::EstimateDocument& document)
{
    using namespace rova;
    const bool order = format.which == exports::TotalsExport::PurchaseOrder;
    if (order && parsed.supplier == 0)
        throw commandLineMistake(QStringLiteral("発注書には --supplier CODE が要ります"));
    documents::DataModule& module = document.dataModule();
    exports::EstimateExportChoices choices = exports::totalsExportStartChoices(format.which);
    if (parsed.options.isEmpty())
        exports::loadExportSettingsFile(
            exports::totalsExportSettingsPath(module, format.which, {}), choices);
    else
        exports::readEstimateExportSettings(settingsArgumentBytes(parsed.options), choices);
    choices.kind = format.kind;
    const HeadlessTotals totals = runHeadlessTotals(document, parsed.supplier);
    exports::TotalsExportSource source{document.key(),
        document.header().field(fld::fMisNo2).asString(),
        shell::exportCoverTexts(document.header(), module.TblSya()), totals.rows,
        editor::materialTotalsColumnWidths(), totals.heading};
    if (order)
        exports::exportPurchaseOrder(module, source, choices, parsed.out);
    else
        exports::exportMaterialTotals(module, source, choices, parsed.out);
}

} // namespace

void exportEstimate(const QStringList& args, QString (*programFolder)(TemporaryInstallation&))
{
    const ExportArguments parsed = parse(args);
    const auto textKind = textKindOf(parsed.format);
    const auto totalsFormat = totalsFormatOf(parsed.format);
    if (!textKind && !totalsFormat && parsed.format != u"xlsx")
        throw commandLineMistake(QStringLiteral("--format は tab、csv、html、fields、xlsx、"
                                                "order-tab|csv|html、totals-tab|csv|html|xlsx "
                                                "のどれかです"));
    if ((textKind || totalsFormat) && parsed.layout >= 0)
        throw commandLineMistake(QStringLiteral("--layout は --format xlsx の用紙ﾚｲｱｳﾄです"));
    if (!totalsFormat && parsed.supplier > 0)
        throw commandLineMistake(
            QStringLiteral("--supplier は発注書 (--format order-…) の発注先です"));
    TemporaryInstallation at;
    HeadlessProgram program(programFolder(at));
    rova::documents::EstimateDocument& document = program.open(parsed.in);
    rova::documents::DataModule& module = program.dataModule();
    if (totalsFormat) {
        exportTotals(parsed, *totalsFormat, document);
        return;
    }
    if (!textKind) {
        rova::exports::exportEstimateWorkbook(
            module, document.key(), optionsOf(parsed, module), parsed.out);
        return;
    }
    // As 見積書ﾃｷｽﾄ出力: nothing is written while the totals disagree with the lines.
    if (rova::editor::CheckTotalsWithoutWindow(document))
        throw rova::db::Abort();
    const rova::exports::EstimateExportChoices choices = textChoicesOf(parsed, document, *textKind);
    rova::exports::exportEstimateText(module, document.key(), choices,
        rova::shell::exportCoverTexts(document.header(), module.TblSya()), parsed.out);
}
