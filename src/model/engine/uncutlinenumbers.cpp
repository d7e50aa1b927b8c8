/*
 * Builds the line-table rule that refuses numbers too long for a line's decimal text fields. One
 * table of fields feeds both the names the rule watches and the figure named when a number is
 * refused.
 */
#include "model/engine/uncutlinenumbers.h"
#include "model/schema/fieldnames.h"

#include "model/moneyoutofrange.h"
#include "platform/db/field.h"
#include "platform/text/numberparse.h"

#include <utility>

namespace rova::model {

namespace {

/// The decimal text fields of a line the rule keeps whole, with the figure each holds.
constexpr std::pair<const char*, Figure> LineNumberFields[] = {
    {fld::fMSu, Figure::EstimateQuantity},
    {fld::fGSu, Figure::CostQuantity},
    {fld::fMTan, Figure::UnitPrice},
    {fld::fMGen, Figure::UnitCost},
    {fld::fKin, Figure::Amount},
};

QStringList lineNumberFields()
{
    QStringList names;
    for (const auto& [name, figure] : LineNumberFields)
        names << QLatin1String(name);
    return names;
}

Figure figureOf(const db::Field& field)
{
    for (const auto& [name, figure] : LineNumberFields)
        if (field.fieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return figure;
    // A field missing from the table is reported as an amount.
    return Figure::Amount;
}

void refuseNumber(const db::Field& field, const QString& text)
{
    // Only text that parses as a number throws; any other text returns here without a refusal.
    if (const std::optional<double> number = text::TryStrToFloat(text))
        throw MoneyOutOfRange(*number, figureOf(field));
}

} // namespace

UncutLineNumbers::UncutLineNumbers(const db::Table& lines)
    : rule_(lines, lineNumberFields(), refuseNumber)
{
}

} // namespace rova::model
