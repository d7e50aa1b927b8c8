/*
 * Builds repriced copies of the lines a material totals row gathered and writes them as one
 * undoable change. RepricedLines only prepares rows. ChangeLinePrices checks every row against the
 * money range before anything is written. Inside the undo step it then updates each line and runs
 * the recalculation, whose result it returns.
 */
#include "features/editor/materials/materialpricechange.h"

#include "model/engine/decimaltext.h"
#include "model/engine/estimatetables.h"
#include "model/engine/linekind.h"
#include "model/engine/linepricepair.h"
#include "model/engine/productbeyondrange.h"

#include <stdexcept>

namespace rova::editor {

namespace {

/// The value the user edited as the four-decimal value a line keeps.
std::optional<double> keptValue(const std::optional<double>& edited)
{
    // Only an edited value is converted; an unedited one stays nullopt, so the line keeps its own
    // value.
    return edited ? std::optional(model::toCurrencyValue(*edited)) : std::nullopt;
}

void refuseAmountsBeyondRange(const std::vector<model::LineRow>& lines)
{
    for (const model::LineRow& line : lines)
        if (const auto beyond = model::productBeyondMoneyRange(line))
            throw std::range_error(beyond->message().toStdString());
}

} // namespace

std::vector<model::LineRow> RepricedLines(model::EstimateTables& tables, const QString& key,
    const std::vector<GatheredLine>& gathered, const NewItemPrices& prices,
    const model::LinePricePair& pair)
{
    const std::optional<double> price = keptValue(prices.price);
    const std::optional<double> cost = keptValue(prices.cost);
    std::vector<model::LineRow> repriced;
    for (const GatheredLine& gatheredLine : gathered) {
        std::optional<model::LineRow> line
            = tables.line(key, gatheredLine.kouNo, gatheredLine.gyoNo);
        // Lines gone from the tables, lines not at the row's prices, and price-text lines are left
        // out of the result entirely.
        if (!line || !gatheredLine.atRowPrices || line->gyoKu == model::LinePriceText)
            continue;
        if (price)
            pair.setPrice(*line, *price);
        if (cost)
            line->mGen = model::decimalText(*cost);
        repriced.push_back(std::move(*line));
    }
    return repriced;
}

bool ChangeLinePrices(model::EstimateTables& tables, const std::vector<model::LineRow>& lines,
    const PriceChangeSteps& steps)
{
    if (lines.empty())
        return false;
    // Checked before the undo step opens, so a throw here writes nothing.
    refuseAmountsBeyondRange(lines);
    return steps.undoStep([&] {
        for (const model::LineRow& line : lines)
            tables.updateLine(line);
        return steps.recalculate();
    });
}

} // namespace rova::editor
