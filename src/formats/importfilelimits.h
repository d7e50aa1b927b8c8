#pragma once

#include "platform/os/readablefile.h"

/// The largest text files the imports take. The largest real ones stay far below it: an items
/// text file of a full items master (89,910 items of a few kilobytes at most), a price book's
/// data file (a few hundred bytes an article), a detail CSV (one work item's lines).
namespace rova::formats {

inline constexpr qint64 kTextImportMaxBytes = qint64(1024) * 1024 * 1024;

inline constexpr os::ReadLimit kItemTextFileLimit{"品名ﾃｷｽﾄﾌｧｲﾙ", kTextImportMaxBytes};
inline constexpr os::ReadLimit kPriceBookFileLimit{"価格ﾃﾞｰﾀﾌｧｲﾙ", kTextImportMaxBytes};
inline constexpr os::ReadLimit kDetailCsvFileLimit{"明細CSVﾌｧｲﾙ", kTextImportMaxBytes};

} // namespace rova::formats
