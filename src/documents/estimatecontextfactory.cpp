/*
 * Builds the engine's estimate context from the settings mirrors first, then the settings record's
 * row, then the estimate header's row. forHeader takes a snapshot of the header table's current
 * row and of the current settings record, so the context holds copied values, not live table
 * fields. Fields that are missing fall back to the defaults given in the header reads below.
 */
#include "documents/estimatecontextfactory.h"
#include "model/schema/fieldnames.h"

#include "documents/currentsettings.h"
#include "model/engine/decimaltext.h"
#include "model/settingsmirrors.h"
#include "model/settingsrow.h"

namespace rova::documents {

namespace {

QString numbered(const char* base, int n)
{
    // numbered("fBunS", 3) gives "fBunS3".
    return QString::fromLatin1(base) + QString::number(n);
}

std::optional<int> optionalInteger(const model::SettingsRow& row, const QString& field)
{
    // An empty field gives nullopt, so a range end that is not set stays distinct from 0.
    if (row.isEmpty(field))
        return std::nullopt;
    return row.integer(field);
}

void readSettings(model::EstimateContext& context, const model::SettingsRow& settings)
{
    for (int n = 1; n <= int(context.unitPricePositions.size()); ++n)
        context.unitPricePositions[std::size_t(n - 1)] = settings.integer(numbered(fld::fTHasu, n));
    context.formulaConstantL = settings.number(fld::fFLSu1);
    context.formulaConstantM = settings.number(fld::fFMSu1);
    for (int n = 1; n <= int(context.costRanges.size()); ++n) {
        model::CostRange& range = context.costRanges[std::size_t(n - 1)];
        range.first = optionalInteger(settings, numbered(fld::fBunS, n));
        range.last = optionalInteger(settings, numbered(fld::fBunE, n));
    }
}

void readHeader(model::EstimateContext& context, const model::SettingsRow& header)
{
    context.misNo = header.text(fld::fMisNo);
    const int taxRounding = header.integer(fld::fZHasu, 1);
    // A stored 0 becomes rounding mode 1, the same as a missing field, which defaults to 1.
    context.taxRounding = model::RoundingMode(taxRounding == 0 ? 1 : taxRounding);
    context.taxRate = header.integer(fld::fZRitsu);
    context.taxMode = model::TaxMode(header.integer(fld::fZSyori, 1));
    // When the header gives no rate, the rate defaults to 100.
    context.priceRate = header.integer(fld::fTRitsu, 100);
    context.unitPriceRounding = model::RoundingMode(header.integer(fld::fHasu, 1));
    // Labour prices are stored as text and parsed as decimal values.
    for (int n = 1; n <= int(context.labourPrices.size()); ++n)
        context.labourPrices[std::size_t(n - 1)]
            = model::decimalTextValue(header.text(numbered(fld::fRoumu, n)));
}

} // namespace

model::EstimateContext EstimateContextFactory::fromRows(const model::SettingsRow& header,
    const model::SettingsRow& settings, const model::SettingsMirrors& mirrors)
{
    model::EstimateContext context;
    context.amountRounding = mirrors.AmountRounding;
    context.costCalcMode = mirrors.CostCalcMode;
    context.unitPriceDecimals = mirrors.UnitPriceDecimals;
    readSettings(context, settings);
    readHeader(context, header);
    return context;
}

model::EstimateContext EstimateContextFactory::forHeader(
    db::Table& header, const model::SettingsMirrors& mirrors)
{
    // The header's current row is taken as it stands, while CurrentSettings moves the settings
    // table to its first row.
    return fromRows(RowValues(header), CurrentSettings(), mirrors);
}

} // namespace rova::documents
