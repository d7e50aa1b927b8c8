// Installation-wide tables of the work folder: the settings record, the list
// of items-master folders and the price-book unit table.

#include "model/schema/coverfieldspecs.h"
#include "model/schema/fieldspec.h"
#include "model/schema/tabledefinitions.h"
#include "model/schema/tablenames.h"

namespace rova::model::schema {

namespace {

/// Line kinds that have their own colours in the detail grid.
constexpr std::initializer_list<int> kColouredLineKinds = {1, 2, 3, 4, 5, 6, 7, 8, 11};

/// Cost-range pairs fBunS1, fBunE1, ..., fBunS10, fBunE10 (consecutive).
Fields costRangeFields()
{
    Fields fields;
    for (int n = 1; n <= 10; ++n)
        fields += series(int32("fBunS"), {n}) + series(int32("fBunE"), {n});
    return fields;
}

/// The one row of settings. Fields are read by name, except that the dialog
/// and the new-estimate routine step through the colour, bold, cost-range,
/// labour-price and report-file families by position: each family is
/// consecutive and they follow one another in that order.
Fields settingsFields()
{
    return Fields{
               text("fNengo", 4), // current era name
               int32("fWa"),      // era offset: era year = western year - fWa
               int16("fZRitsu").range(kTaxRateLeast, kTaxRateMost).label(kTaxRateTitle),
               text("fZHasu", 1).holdsNumber(), // tax rounding "1".."3"
               text("fZSyori", 1).holdsNumber(),
               text("fJyun", 1).holdsNumber(),
               int16("fSyaCD"),
               int32("fHaHin"), // rounding-adjustment line: item kind and code
               int32("fHaHinCD"),
               text("fSuSyo", 1).holdsNumber(),  // quantity decimals "0".."3"
               text("fTanSyo", 1).holdsNumber(), // unit-price decimals "0", "1"
               text("fKouRen", 1).holdsNumber(),
               text("fTaniMd", 1).holdsNumber(),
               text("fSuHa", 1).holdsNumber(),
               text("fKinHa", 1).holdsNumber(),
               text("fGSyori", 1).holdsNumber(),
               text("fYusen", 1).holdsNumber(),
               int32("fAHinCD"), // code and kind set on a line entered without code
               int32("fAHsyCD"),
           }
        + series(int32("fTHasu"), 1, 6) // unit-price rounding by magnitude band
        + Fields{
            text("fFName", 32), // detail-grid font
            int32("fFSize"),
        }
        + series(int32("fMCol"), kColouredLineKinds)
        + series(logical("fMBold"), kColouredLineKinds)
        + series(int32("fMBCol"), kColouredLineKinds)
        + costRangeFields()
        + Fields{
            text("fBunMei1", 20), // names of the cost classes other 1 and other 2
            text("fBunMei2", 20),
        }
        // labour unit prices A to E, as many as a new estimate's fields hold
        + labourPrices(float64("fRou").rangeOfNumberText(kLabourPriceWidth))
        + series(text("fPPat", 32), 1, 10) // default report layout per slot
        + Fields{
            int32("fAColor"), // colour of automatically registered items
        }
        + series(text("fMeiPat", 32), 1, 5) // names of the user column patterns
        + Fields{
            int16("fHikCD"), // items master in use (Q6hink fCD)
            float64("fFLSu1"), // formula constants L and M
            float64("fFMSu1"),
        };
}

} // namespace

QList<db::TableDef> installationTableDefs()
{
    return {
        table(kSettingsTable, settingsFields(), {}),
        table(kItemsMasterListTable,
            {
                int16("fCD").required().range(1, 9999).label("コード"),
                text("fMei", 20).label("名  称"),
                text("fPath", 255).label("パス情報"), // folder ending in a backslash
            },
            {primaryKey("fCD")}),
        table(kPriceBookUnitsTable,
            {
                int16("fCD").required().range(1, 99).label("コード"),
                text("fTan", 4).label("単位"),
            },
            {primaryKey("fCD")}),
    };
}

} // namespace rova::model::schema
