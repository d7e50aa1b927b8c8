/*
 * Copies whole table rows into maps keyed by field name for the header print items. A printed
 * estimate gets the header, settings, own-company and memo rows; a report without an estimate gets
 * only the settings. The look-up tables are opened by a scope just for their read, while the
 * header table is read where it already stands. It also turns chosen work-item numbers into the
 * names of their lines.
 */
#include "documents/coveritemsourcereader.h"

#include "documents/datamodule.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/db/tableopenscope.h"

namespace rova::documents {

namespace {

/// The current row of `table`, field name -> value; null fields are invalid values.
QVariantMap rowValues(const db::Table& table)
{
    QVariantMap row;
    for (int i = 0; i < table.fieldCount(); ++i) {
        const db::Field& field = table.field(i);
        row.insert(field.fieldName(), field.isNull() ? QVariant() : model::variantOf(field));
    }
    return row;
}

std::optional<QVariantMap> ownCompanyRow(db::Table& companies, int code)
{
    const db::TableOpenScope open(companies);
    // Code 0 means no own company, so nullopt comes back without a search; a code that is not
    // found also gives nullopt.
    if (code == 0 || !companies.findKey({code}))
        return std::nullopt;
    return rowValues(companies);
}

std::optional<QString> memoOf(db::Table& memos, const QString& key)
{
    const db::TableOpenScope open(memos);
    // The memo row is keyed by the estimate number read from the header.
    if (!memos.findKey({key}))
        return std::nullopt;
    return memos.field(fld::fMemo).asString();
}

} // namespace

QStringList workItemNames(
    documents::DataModule& dataModule, const QString& key, const QStringList& selectedWorkItems)
{
    // This is a table object of its own on the work session, not the shared component, so
    // searching it moves no cursor of the shared tables.
    db::Table lines(dataModule.workSession());
    lines.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    lines.setTableName(QString::fromLatin1(model::schema::kLinesTable));
    lines.setIndexName(QStringLiteral("MeiIX2"));
    lines.open();
    QStringList names;
    for (const QString& number : selectedWorkItems) {
        // The search uses the estimate key and the trimmed number, so space-padded numbers still
        // match. The names keep the order of selectedWorkItems.
        if (lines.findKey({key, number.trimmed()}))
            names << lines.field(fld::fMei).asString();
    }
    return names;
}

model::CoverItemSources readCoverItemSources(documents::DataModule& dataModule,
    const model::MaterialTotalsFigures& materialTotals, const QDate& today)
{
    model::CoverItemSources sources;
    db::Table& header = dataModule.TblKen();
    // The header is read without an open scope, so it must already be open and on the right row.
    sources.header = rowValues(header);
    sources.settings = rowValues(dataModule.TblDrv());
    sources.ownCompany = ownCompanyRow(dataModule.TblSya(), header.field(fld::fSyaCD).asInteger());
    sources.memo = memoOf(dataModule.TblMem(), header.field(fld::fMisNo).asString());
    sources.materialTotals = materialTotals;
    sources.today = today;
    return sources;
}

model::CoverItemSources readSettingsCoverItemSources(DataModule& dataModule, const QDate& today)
{
    model::CoverItemSources sources;
    // Here the settings table is opened just for this read.
    const db::TableOpenScope open(dataModule.TblDrv());
    sources.settings = rowValues(dataModule.TblDrv());
    sources.today = today;
    return sources;
}

} // namespace rova::documents
