#pragma once

#include "platform/ui/gridcolumn.h"

#include <QString>

#include <vector>

namespace rova::masters {

/// The columns of the items grid and what the manager says about each.
class ItemGridColumns {
public:
    /// The built-in columns, in their order: code, part number, name, unit, price, cost,
    /// labour factors 1 to 5, kind, set flag, region, rates 1 and 2, supply rate, URL, picture,
    /// external codes 1 and 2, list price.
    static std::vector<ui::GridColumn> builtIn();
    /// The guide for the column of `field` in the status bar; empty for none.
    static QString guide(const QString& field);
    /// The text columns, whose cell editor stays open while the column is current.
    static bool isTextColumn(const QString& field);
    /// The characters the set column takes as typed: Backspace, Tab, Enter, Escape, space, "1".
    static bool setColumnAccepts(QChar key);
};

} // namespace rova::masters
