#pragma once

#include "model/engine/unwhole.h"

namespace rova::model {

struct LineRow;

/// The values the rules of a line compute (its price pair, cost and list price, the tax base
/// of a tax line, its fourteen amounts, tax-included and list-price amounts) in which `held`
/// differs from `whole`, compared exactly; a decimal text by its value, so an empty price is
/// a price of 0.
UnwholeList differences(const LineRow& held, const LineRow& whole);

} // namespace rova::model
