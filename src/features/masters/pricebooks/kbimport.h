#pragma once

#include "features/masters/pricebooks/pricebooktarget.h"
#include "formats/pricebooksettings.h"

namespace rova::masters {

inline constexpr char kKBRejectedFile[] = "建設物価未処理データ.txt";

/// The choices of a 建設物価 import, as its dialog and settings file hold them.
struct KBImportOptions {
    bool csv = true; ///< else fixed-length records
    bool updateNames = true; ///< pass 1 also writes the name of long layouts
    QString joinText = QStringLiteral("_"); ///< between the article's name and specification
    QList<QStringList> table; ///< the conversion table, eight cells a row (formats::kKBTableCells)
};

/// The options a settings file gives (the join text "_" unless the typed one is chosen).
KBImportOptions KBOptionsOf(const formats::PriceBookSettings& settings);

/// Imports the 建設物価 file `fileName` into the items master of `target` in one transaction.
/// The first line chooses the layout and is not imported. Pass 1 sets the price (and, with
/// `updateNames` and a long layout, the name) of the first item whose `fExpCD1` is a line's
/// code, clearing `fColor`; pass 2 adds each line that matched none as a new item under the
/// lowest free code of the first existing classification of the conversion table's rows that
/// cover its code. Lines that cannot be read or placed go to "建設物価未処理データ.txt" in the
/// work folder, counted as rejected. Throws PriceBookImportError, nothing changed, for a file
/// that cannot be read or written and for a conversion table that cannot be used (checked
/// before anything changes).
PriceBookCounts ImportKB(const PriceBookTarget& target, const QString& fileName,
    const KBImportOptions& options, const PriceBookProgress& progress = {});

} // namespace rova::masters
