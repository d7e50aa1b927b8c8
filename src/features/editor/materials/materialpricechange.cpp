#include "features/editor/materials/materialpricechange.h"

#include "features/editor/posting/linepricefields.h"
#include "model/engine/decimaltext.h"
#include "model/engine/linekind.h"
#include "model/schema/fieldnames.h"
#include "platform/db/controlsdisabled.h"
#include "platform/db/detachhandlers.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

namespace rova::editor {

void ChangeGatheredPrices(db::Table& lines, const QString& key,
    const std::vector<GatheredLine>& gathered, const NewItemPrices& prices,
    const model::LinePricePair& pair)
{
    lines.checkBrowseMode();
    db::Field& price = lines.field(fld::fMTan);
    db::Field& cost = lines.field(fld::fMGen);
    const db::DetachHandlers detached(lines.events().beforePost, lines.events().afterPost,
        price.events().onValidate, price.events().onChange, cost.events().onValidate,
        cost.events().onChange);
    const db::ControlsDisabled quiet(lines);
    const std::optional<double> newPrice
        = prices.price ? std::optional(model::toCurrencyValue(*prices.price)) : std::nullopt;
    const std::optional<QString> costText = prices.cost
        ? std::optional(model::decimalText(model::toCurrencyValue(*prices.cost)))
        : std::nullopt;
    lines.setIndexName({});
    lines.setRange({key}, {key});
    db::Transaction transaction;
    for (const GatheredLine& line : gathered) {
        if (line.lineKind == model::LinePriceText || !lines.findKey({key, line.kouNo, line.gyoNo}))
            continue;
        lines.edit();
        if (newPrice)
            LinePriceFields::setPrice(lines, *newPrice, pair);
        if (costText)
            cost.setAsString(*costText);
        lines.post();
    }
    transaction.commit();
}

} // namespace rova::editor
