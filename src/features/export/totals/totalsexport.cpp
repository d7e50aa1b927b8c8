/*
 * Reads what the purchase order and material totals need from the data module, then writes either
 * export to a file or into mail body lines. readTotalsExportData looks up the estimate header by
 * key, then the company it names, then the kind name table. OpenedTable opens each table only if
 * it was closed and restores that state afterwards. Each entry point reads fresh data and then
 * picks a writer by kind: Html goes to the page writer, and the material totals' Fields kind goes
 * to an .xlsx workbook. Every other kind goes to the text writer with the kind's separator.
 */
#include "features/export/totals/totalsexport.h"

#include "documents/datamodule.h"
#include "features/export/text/estimateexportreader.h"
#include "features/export/text/estimatetextwriter.h"
#include "features/export/text/exporttextlines.h"
#include "features/export/totals/headerlookupfailure.h"
#include "features/export/totals/materialtotalswriter.h"
#include "features/export/totals/purchaseorderwriter.h"
#include "model/schema/fieldnames.h"
#include "model/taxfigures.h"
#include "platform/db/table.h"
#include "platform/os/savefile.h"
#include "platform/sheet/xlsxfile.h"

#include <stdexcept>

namespace rova::exports {

namespace {

/// Opens a table for a read and leaves it open or closed as it was.
class OpenedTable {
public:
    // Records whether the table was already active, so the destructor closes only a table this
    // guard opened. Copying is deleted so that two guards can never both close it.
    explicit OpenedTable(db::Table& table)
        : table_(table)
        , wasOpen_(table.active())
    {
        if (!wasOpen_)
            table_.open();
    }
    ~OpenedTable()
    {
        if (!wasOpen_)
            table_.close();
    }
    OpenedTable(const OpenedTable&) = delete;
    OpenedTable& operator=(const OpenedTable&) = delete;
    db::Table& operator*() const { return table_; }

private:
    db::Table& table_;
    bool wasOpen_;
};

FieldTexts companyOf(db::Table& companies, const db::Field& code)
{
    // A null company code, or one findKey does not find, gives empty texts. Otherwise the record
    // findKey positioned on is read.
    if (code.isNull() || !companies.findKey({code.asInteger()}))
        return {};
    return rowTexts(companies);
}

QHash<int, QString> kindNamesOf(db::Table& kinds)
{
    QHash<int, QString> names;
    // Walks from the first record to eof and leaves the cursor there. A repeated code keeps the
    // last name, since insert replaces.
    for (kinds.first(); !kinds.eof(); kinds.next())
        names.insert(kinds.field(fld::fCD).asInteger(), kinds.field(fld::fMei).asString());
    return names;
}

/// The estimate text export's kind for a mail body: the web page stays, the workbook becomes
/// comma text.
EstimateExportChoices bodyChoices(EstimateExportChoices choices)
{
    // A workbook choice mailed as a body gives comma text, while Html and tab stay as they are.
    if (choices.kind == EstimateExportKind::Fields)
        choices.kind = EstimateExportKind::Csv;
    return choices;
}

QByteArray orderBytes(const TotalsExportData& data, const EstimateExportChoices& choices)
{
    if (choices.kind == EstimateExportKind::Html)
        return purchaseOrderHtml(data, choices);
    // The separator comes from the kind, e.g. tab for the tab kind.
    return purchaseOrderText(data, choices, separatorOf(choices.kind));
}

QByteArray totalsBytes(const TotalsExportData& data, const EstimateExportChoices& choices)
{
    if (choices.kind == EstimateExportKind::Html)
        return materialTotalsHtml(data, choices);
    return materialTotalsText(data, choices, separatorOf(choices.kind));
}

void writeFile(const QString& fileName, const QByteArray& bytes)
{
    QString error;
    // A failed save reports its message as text, which is rethrown as std::runtime_error.
    if (!os::SaveFile::writeFile(fileName, bytes, &error))
        throw std::runtime_error(error.toStdString());
}

} // namespace

TotalsExportData readTotalsExportData(
    documents::DataModule& module, const TotalsExportSource& source)
{
    // The guard lives to the end of the function, so the header stays open while its fields are
    // read below.
    const OpenedTable header(module.TblKen());
    // Nothing else is read when the key is missing.
    if (!(*header).findKey({source.key}))
        throw HeaderLookupFailure();
    TotalsExportData data;
    data.grid = model::TotalsGrid(source.rows);
    data.coverTexts = source.coverTexts;
    data.columnWidths = source.columnWidths;
    data.heading = source.heading;
    data.header = rowTexts(*header);
    data.taxFigures = model::headerTaxFieldsOf(*header);
    const OpenedTable companies(module.TblSya());
    // The company code is taken from the header record found above.
    data.company = companyOf(*companies, (*header).field(fld::fSyaCD));
    const OpenedTable kinds(module.TblHsy());
    data.kindNames = kindNamesOf(*kinds);
    return data;
}

void exportPurchaseOrder(documents::DataModule& module, const TotalsExportSource& source,
    const EstimateExportChoices& choices, const QString& fileName)
{
    writeFile(fileName, orderBytes(readTotalsExportData(module, source), choices));
}

void exportMaterialTotals(documents::DataModule& module, const TotalsExportSource& source,
    const EstimateExportChoices& choices, const QString& fileName)
{
    const TotalsExportData data = readTotalsExportData(module, source);
    // Only the material totals have a workbook output; it is saved through saveXlsx rather than
    // writeFile.
    if (choices.kind == EstimateExportKind::Fields)
        sheet::saveXlsx(materialTotalsWorkbook(data, choices), fileName);
    else
        writeFile(fileName, totalsBytes(data, choices));
}

QStringList purchaseOrderMailBody(documents::DataModule& module,
    const TotalsExportSource& source, const EstimateExportChoices& choices)
{
    // bodyChoices turns the workbook kind into comma text before the writer is chosen.
    return mailBodyLines(orderBytes(readTotalsExportData(module, source), bodyChoices(choices)));
}

QStringList materialTotalsMailBody(documents::DataModule& module,
    const TotalsExportSource& source, const EstimateExportChoices& choices)
{
    return mailBodyLines(totalsBytes(readTotalsExportData(module, source), bodyChoices(choices)));
}

} // namespace rova::exports
