#include "model/engine/uncutlinenumbers.h"
#include "model/schema/fieldnames.h"

#include "model/moneyoutofrange.h"
#include "platform/text/numberparse.h"

namespace rova::model {

namespace {

constexpr const char* LineNumberFields[]
    = {fld::fMSu, fld::fGSu, fld::fMTan, fld::fMGen, fld::fKin};

QStringList lineNumberFields()
{
    QStringList names;
    for (const char* name : LineNumberFields)
        names << QLatin1String(name);
    return names;
}

void refuseNumber(const db::Field& /*field*/, const QString& text)
{
    if (const std::optional<double> number = text::TryStrToFloat(text))
        throw MoneyOutOfRange(*number);
}

} // namespace

UncutLineNumbers::UncutLineNumbers(const db::Table& lines)
    : rule_(lines, lineNumberFields(), refuseNumber)
{
}

} // namespace rova::model
