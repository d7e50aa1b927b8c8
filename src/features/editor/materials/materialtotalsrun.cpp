/*
 * Reads one estimate's counted lines from the work database and gathers the settings of the
 * material totals, then passes both to buildMaterialTotals. runMaterialTotals drives
 * readMaterialTotalsLines and materialTotalsSettings, then adds the names of the chosen work
 * items. The line reader and the item-kind reader each open a table cursor of their own, so the
 * data module's shared cursors keep their position. Field positions are resolved once per run into
 * LineColumns, and each row is then read by position from the range reader's values.
 */
#include "features/editor/materials/materialtotalsrun.h"

#include "documents/coveritemsourcereader.h"
#include "documents/datamodule.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginescope.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/estimatetables.h"
#include "model/engine/linekind.h"
#include "model/engine/linkquantities.h"
#include "model/rowvalues.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "model/settingsrow.h"
#include "platform/db/rangereader.h"
#include "platform/db/table.h"

#include <map>
#include <set>
#include <utility>

namespace rova::editor {

namespace {

// A string comes back as it is and an integer in decimal. Any other alternative, such as a float
// or a null, gives empty text.
QString textOf(const db::Value& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* integer = std::get_if<qint64>(&value))
        return QString::number(*integer);
    return {};
}

// A float is returned as stored, an integer is widened and a string goes through decimalTextValue.
// Any other alternative gives 0.
double numberOf(const db::Value& value)
{
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    if (const auto* integer = std::get_if<qint64>(&value))
        return double(*integer);
    if (const auto* text = std::get_if<QString>(&value))
        return model::decimalTextValue(*text);
    return 0;
}

// The cast truncates toward zero through the double, so a stored 3.7 gives 3 and -2.5 gives -2.
int integerOf(const db::Value& value)
{
    return int(numberOf(value));
}

/// Line kinds that count: 0 to 3 and 7 (price text), not tax, subtotal or note lines.
bool countedKind(int gyoKu)
{
    // Kinds above 7 and kinds 4 to 6 are dropped. The test has no lower bound, so a negative kind
    // passes.
    return gyoKu <= 7 && gyoKu != 4 && gyoKu != 5 && gyoKu != 6;
}

/// The positions of the line fields the totals read, in the table's definition.
struct LineColumns {
    // Each name in kFields is looked up once here, so every row afterwards is read by position
    // rather than by name.
    explicit LineColumns(const db::Table& lines)
    {
        for (std::size_t i = 0; i < std::size(kFields); ++i)
            index[i] = std::size_t(lines.field(QString::fromLatin1(kFields[i])).index());
    }
    // Each enumerator indexes both kFields and index, so the enum and the name list must keep the
    // same order; Count sizes both arrays.
    enum Name {
        KouNo, HinCD, GyoKu, Hinsyu, Mei, Tani, Hinban, ExpCD1, ExpCD2, MSu, GSu, Kake, MTan,
        MasTan, MGen, MasGen, Kin, Gen, TeiTan, TeiKin, HatCD, GyoNo, Count
    };
    static constexpr const char* kFields[Count] = {fld::fKouNo, fld::fHinCD, fld::fGyoKu,
        fld::fHinsyu, fld::fMei, fld::fTani, fld::fHinban, fld::fExpCD1, fld::fExpCD2,
        fld::fMSu, fld::fGSu, fld::fKake, fld::fMTan, fld::fMasTan, fld::fMGen, fld::fMasGen,
        fld::fKin, fld::fGen, fld::fTeiTan, fld::fTeiKin, fld::fHatCD, fld::fGyoNo};
    std::array<std::size_t, Count> index{};
};

// Builds one line from a raw row. The multiplied quantities are left to readMaterialTotalsLines,
// which knows the work item's link quantities.
MaterialTotalsLine lineOf(const std::vector<db::Value>& row, const LineColumns& columns)
{
    const auto at = [&](LineColumns::Name name) -> const db::Value& {
        return row[columns.index[std::size_t(name)]];
    };
    MaterialTotalsLine line;
    line.kouNo = integerOf(at(LineColumns::KouNo));
    line.gyoNo = integerOf(at(LineColumns::GyoNo));
    line.lineKind = integerOf(at(LineColumns::GyoKu));
    line.itemKind = integerOf(at(LineColumns::Hinsyu));
    line.code = textOf(at(LineColumns::HinCD));
    // A line is marked compound by its line kind alone.
    line.compound = line.lineKind == model::LineCompound;
    line.name = textOf(at(LineColumns::Mei));
    line.unit = textOf(at(LineColumns::Tani));
    line.partNumber = textOf(at(LineColumns::Hinban));
    line.externalCode1 = textOf(at(LineColumns::ExpCD1));
    line.externalCode2 = textOf(at(LineColumns::ExpCD2));
    line.unitPrice = numberOf(at(LineColumns::MTan));
    line.amount = numberOf(at(LineColumns::Kin));
    line.unitCost = numberOf(at(LineColumns::MGen));
    line.costAmount = numberOf(at(LineColumns::Gen));
    line.masterPrice = numberOf(at(LineColumns::MasTan));
    line.masterCost = numberOf(at(LineColumns::MasGen));
    line.listPrice = numberOf(at(LineColumns::TeiTan));
    line.listAmount = numberOf(at(LineColumns::TeiKin));
    line.labourFactor = numberOf(at(LineColumns::Kake));
    line.storedQuantity = numberOf(at(LineColumns::MSu));
    line.storedCostQuantity = numberOf(at(LineColumns::GSu));
    return line;
}

// The caller owns the returned cursor, and the lines come in the order of index MeiIX5.
std::unique_ptr<db::Table> linesByKind(db::Session& session)
{
    auto lines = std::make_unique<db::Table>(session);
    lines->setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    lines->setTableName(QString::fromLatin1(model::schema::kLinesTable));
    lines->setIndexName(QStringLiteral("MeiIX5"));
    lines->open();
    return lines;
}

// A private cursor on the table behind the shared TblHsy, so walking it from first to eof leaves
// the shared cursor where it is. A code met twice keeps the name of its last row.
std::map<int, QString> kindNamesOf(documents::DataModule& module)
{
    const db::Table& shared = module.TblHsy();
    db::Table kinds(*shared.session());
    kinds.setDatabaseName(shared.databaseName());
    kinds.setTableName(shared.tableName());
    kinds.open();
    std::map<int, QString> names;
    for (kinds.first(); !kinds.eof(); kinds.next())
        names[kinds.field(fld::fCD).asInteger()] = kinds.field(fld::fMei).asString();
    return names;
}

} // namespace

std::vector<MaterialTotalsLine> readMaterialTotalsLines(documents::DataModule& module,
    const model::EngineScope& scope, const MaterialTotalsRequest& request)
{
    const std::unique_ptr<db::Table> lines = linesByKind(module.workSession());
    const LineColumns columns(*lines);
    const std::vector<int>& selected = request.conditions.selectedWorkItems;
    // The selection is handed over as a set; the order of selectedWorkItems does not reach
    // LinkQuantities.
    model::LinkQuantities links(scope, {selected.begin(), selected.end()});
    std::vector<MaterialTotalsLine> counted;
    const QString& key = scope.context.misNo;
    // Both range bounds are the estimate number, so the reader yields only that estimate's lines.
    db::RangeReader reader = lines->readRange({key}, {key});
    // Reads the reader's current row, so it is valid only after next() has returned true.
    const auto at = [&](LineColumns::Name name) -> const db::Value& {
        return reader.values()[columns.index[std::size_t(name)]];
    };
    while (reader.next()) {
        // The cheap field tests run before the link lookup and before lineOf copies the whole row.
        // A line is skipped when its kind does not count, when its item kind is 0, or when a
        // supplier is asked for and the line names another one.
        if (!countedKind(integerOf(at(LineColumns::GyoKu)))
            || integerOf(at(LineColumns::Hinsyu)) == 0
            || (request.supplierCode > 0
                && integerOf(at(LineColumns::HatCD)) != request.supplierCode))
            continue;
        const int kouNo = integerOf(at(LineColumns::KouNo));
        // LinkQuantities decides whether the line's work item counts under the current selection.
        if (!links.counts(kouNo))
            continue;
        MaterialTotalsLine line = lineOf(reader.values(), columns);
        const model::ExactDecimal one = model::ExactDecimal::whole(1);
        // A work item without exact link quantities multiplies by 1 for both the estimate and the
        // cost quantity.
        const model::ExactLineQuantities link
            = links.exactOf(kouNo).value_or(model::ExactLineQuantities{one, one});
        // Example: a stored quantity of 2.5 under a link estimate quantity of 3 gives 7.5. The
        // cost quantity uses the link cost quantity the same way.
        line.quantity = model::ExactDecimal(model::moneyOf(line.storedQuantity)) * link.estimate;
        line.costQuantity
            = model::ExactDecimal(model::moneyOf(line.storedCostQuantity)) * link.cost;
        counted.push_back(std::move(line));
    }
    return counted;
}

MaterialTotalsSettings materialTotalsSettings(documents::DataModule& module,
    const model::EngineScope& scope, const model::SettingsRow& settings,
    const MaterialTotalsRequest& request)
{
    MaterialTotalsSettings run;
    run.view = request.view;
    run.labourFromCostQuantity = request.conditions.labourFromCostQuantity;
    run.compoundAtMasterPrices = request.conditions.compoundAtMasterPrices;
    run.amountRounding = scope.context.amountRounding;
    run.costsUseEstimateQuantity = scope.context.costsUseEstimateQuantity();
    run.costRanges = scope.context.costRanges;
    run.otherClass1 = settings.text(fld::fBunMei1);
    run.otherClass2 = settings.text(fld::fBunMei2);
    // Reads the item-kind table afresh on each run through its own cursor.
    run.kindNames = kindNamesOf(module);
    return run;
}

MaterialTotalsResult runMaterialTotals(documents::DataModule& module,
    const model::EngineScope& scope, const model::SettingsRow& settings,
    const MaterialTotalsRequest& request)
{
    MaterialTotalsResult result
        = buildMaterialTotals(readMaterialTotalsLines(module, scope, request),
            materialTotalsSettings(module, scope, settings, request));
    // The chosen work items go to workItemNames as decimal text in selection order. With no
    // selection the list is empty.
    QStringList chosen;
    for (int kouNo : request.conditions.selectedWorkItems)
        chosen << QString::number(kouNo);
    result.workItemNames = documents::workItemNames(module, scope.context.misNo, chosen);
    return result;
}

} // namespace rova::editor
