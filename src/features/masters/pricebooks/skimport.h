#pragma once

#include "features/masters/pricebooks/pricebooktarget.h"
#include "formats/pricebooksettings.h"

namespace rova::masters {

inline constexpr char kSKRejectedFile[] = "積算資料未処理データ.txt";
inline constexpr char kSKOverlongFile[] = "積算資料品名オーバーデータ.txt";

/// When a name goes through the half-width mapping.
enum class NameConversion { Always = 0, WhenTooLong = 1, Never = 2 };

/// The choices of a 積算資料 import, as its dialog and settings file hold them.
struct SKImportOptions {
    NameConversion conversion = NameConversion::Always;
    bool updateNames = true;
    QString joinText = QStringLiteral("_");
    QList<QStringList> table; ///< the conversion table, nine cells a row
};

SKImportOptions SKOptionsOf(const formats::PriceBookSettings& settings);

/// `ConvertNameSK`: `name` through the half-width mapping as `conversion` says (`fieldBytes`
/// the size of the name field).
QString ConvertNameSK(const QString& name, NameConversion conversion, int fieldBytes);

/// Imports the 積算資料 CSV file `fileName` into the items master of `target` in one
/// transaction; every line is an article. Pass 1 sets the price (and with `updateNames` the
/// name) of the first item in code order whose `fExpCD2` is a line's price code, clearing
/// `fColor`; pass 2 adds each line that matched none under a free code of the conversion
/// table's rows whose key range (分類２ + 表コード, compared as bytes) covers the line's key,
/// each row resuming after the code it gave last. Names longer than the name field go to
/// "積算資料品名オーバーデータ.txt" (code, tab, line); lines that cannot be read or placed to
/// "積算資料未処理データ.txt", counted as rejected. Throws PriceBookImportError, nothing
/// changed, as ImportKB does.
PriceBookCounts ImportSK(const PriceBookTarget& target, const QString& fileName,
    const SKImportOptions& options, const PriceBookProgress& progress = {});

} // namespace rova::masters
