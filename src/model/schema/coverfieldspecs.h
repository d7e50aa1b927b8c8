#pragma once

#include "model/schema/fieldspec.h"

// What the cover page's boxes and the settings boxes that give a new estimate its values take
// alike, declared once for the header's fields and the settings record's.

namespace rova::model::schema {

/// The consumption tax rate in percent (表紙 消費税率, 初期設定 消費税率(％)).
inline constexpr double kTaxRateLeast = 1;
inline constexpr double kTaxRateMost = 100;
inline constexpr char kTaxRateTitle[] = "消費税率";

/// Characters of a labour unit price as an estimate keeps it (decimal text, fRoumu1 to
/// fRoumu5).
inline constexpr int kLabourPriceWidth = 6;

/// The five labour unit prices A to E of `base`'s kind: `base`'s name numbered 1 to 5, titled
/// 労務単価A to 労務単価E.
inline Fields labourPrices(const FieldSpec& base)
{
    static const char* const titles[]
        = {"労務単価A", "労務単価B", "労務単価C", "労務単価D", "労務単価E"};
    Fields fields;
    for (int n = 1; n <= 5; ++n)
        fields.append(base.renamed(base.name() + QString::number(n)).label(titles[n - 1]));
    return fields;
}

} // namespace rova::model::schema
