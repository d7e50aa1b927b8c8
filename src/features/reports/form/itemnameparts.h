#pragma once

#include <QString>

namespace rova::reports {

/// Which name items a detail row of the layout holds, and whether "_" prints as a blank.
struct ItemNameOptions {
    bool second = false; ///< item 150: the part after the first "_"
    bool third = false; ///< item 323: the part after the second "_"
    bool blankUnderscores = false; ///< `HinUBFlg`
};

/// An item name split for the name items 026, 150 and 323.
struct ItemNameParts {
    QString name;
    QString second;
    QString third;
};

/// Splits `name` at its "_": with item 323 and at least two "_", the text after the second goes
/// to the third part; then, with item 150, the text after the first "_" goes to the second part.
/// Without those items the name keeps its "_"; with `blankUnderscores` every "_" left in the
/// three parts becomes a blank.
ItemNameParts splitItemName(const QString& name, const ItemNameOptions& options);

} // namespace rova::reports
