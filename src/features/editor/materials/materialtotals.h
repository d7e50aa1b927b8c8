#pragma once

#include "model/engine/costclasses.h"
#include "model/exactdecimal.h"
#include "model/moneysum.h"
#include "model/rounding.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <vector>

namespace rova::editor {

/// Columns of the material totals grid `StrGrd1` (19 shown, the item kind hidden).
enum MaterialTotalsColumn {
    MtCode = 0,
    MtName = 1,
    MtQuantity = 2,
    MtCostQuantity = 3,
    MtUnit = 4,
    MtUnitPrice = 5,
    MtAmount = 6,
    MtUnitCost = 7,
    MtCostAmount = 8,
    MtProfit = 9,
    MtProfitRate = 10,
    MtLabour = 11,
    MtMasterPrice = 12,
    MtMasterCost = 13,
    MtPartNumber = 14,
    MtExternalCode1 = 15,
    MtExternalCode2 = 16,
    MtListPrice = 17,
    MtListAmount = 18,
    MtItemKind = 19,
    MtColumns = 20,
    MtShownColumns = 19
};

/// The view of a run (`StrGrd1.Tag`): every item row (明細) or the kinds only (品種).
enum class MaterialTotalsView { Details = 0, Kinds = 1 };

/// A counted detail line as the material totals merge it, in the order of `MeiIX5` (kind,
/// code as text, unit price, unit cost).
struct MaterialTotalsLine {
    int kouNo = 0; ///< the line's key
    int gyoNo = 0;
    int lineKind = 0; ///< fGyoKu
    int itemKind = 0; ///< fHinsyu
    QString code; ///< fHinCD
    bool compound = false; ///< fGyoKu 1
    QString name, unit, partNumber, externalCode1, externalCode2;
    double unitPrice = 0, amount = 0, unitCost = 0, costAmount = 0; ///< fMTan, fKin, fMGen, fGen
    double masterPrice = 0, masterCost = 0; ///< fMasTan, fMasGen
    double listPrice = 0, listAmount = 0; ///< fTeiTan, fTeiKin
    double labourFactor = 0; ///< fKake
    double storedQuantity = 0, storedCostQuantity = 0; ///< fMSu, fGSu
    /// The quantities multiplied by the link quantities of the reference lines above, exactly.
    model::ExactDecimal quantity, costQuantity;
};

/// What a run depends on besides its lines.
struct MaterialTotalsSettings {
    MaterialTotalsView view = MaterialTotalsView::Details;
    bool labourFromCostQuantity = false; ///< LabourHoursBasis 1
    bool compoundAtMasterPrices = false; ///< CompoundTotalsMode 1
    model::RoundingMode amountRounding = model::RoundingMode::HalfAwayFromZero; ///< fKinHa
    bool costsUseEstimateQuantity = false; ///< fGSyori other than 1
    model::CostRanges costRanges{}; ///< fBunS1/fBunE1 to fBunS10/fBunE10
    QString otherClass1, otherClass2; ///< fBunMei1, fBunMei2
    std::map<int, QString> kindNames; ///< item kinds (fCD -> fMei)
};

/// A line an item row gathered: its work item and line number, and whether its own unit price
/// and cost are the row's (on a lump-sum row every line's are; a compound line counted at its
/// master price may hold others).
struct GatheredLine {
    int kouNo = 0;
    int gyoNo = 0;
    bool atRowPrices = true;
};

/// The result of a run: the grid's data rows (row 1 on, 20 cells each), the two lists the
/// chart reads and the lines each item row of the detail view gathered.
struct MaterialTotalsResult {
    MaterialTotalsView view = MaterialTotalsView::Details;
    std::vector<QStringList> rows;
    /// CostClassTotals: amount, cost amount and profit of class 0 (materials) to 5 as decimal
    /// text, empty for a class without a subtotal row.
    std::array<QString, 18> costClassTotals;
    /// KindGroupTotals: amount, cost amount and profit of every material kind-group subtotal.
    QStringList kindGroupTotals;
    /// Per data row (from 0), the lines the row gathered; empty for other rows.
    std::vector<std::vector<GatheredLine>> gathered;
    model::MoneySum amount; ///< grand total
    model::MoneySum costAmount;
    /// The names of the chosen work items the totals cover (their reference lines'), in the
    /// order of their numbers; empty for the whole estimate.
    QStringList workItemNames;
};

/// The cost class (1 労務費 to 5 その他) of an expense item code by the settings' ranges.
int costClassOf(int code, const MaterialTotalsSettings& settings);

/// Builds the material totals of `lines` (counted lines in `MeiIX5` order). Equal items merge
/// when adjacent: same kind and code and, for a lump-sum line, lump-sum lines only, else the
/// same unit price and cost. Without lines the result has no rows.
MaterialTotalsResult buildMaterialTotals(
    const std::vector<MaterialTotalsLine>& lines, const MaterialTotalsSettings& settings);

} // namespace rova::editor
