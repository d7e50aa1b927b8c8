#pragma once

#include "formats/pricebooksettings.h"

namespace rova::masters {

/// The settings file `fileName` of a price-book import in the items-master folder `folder`
/// read over the defaults (CSV, names updated, underscore, an empty table of one row of
/// `cells` empty cells); the defaults when the file does not exist.
formats::PriceBookSettings LoadPriceBookSettings(
    const QString& folder, const char* fileName, int cells);

/// Writes the settings file through a temporary file; throws PriceBookImportError when it
/// cannot be written.
void SavePriceBookSettings(
    const QString& folder, const char* fileName, const formats::PriceBookSettings& settings);

/// Whether a chosen input file is read as CSV: its extension, in lower case, is ".csv".
bool IsCsvFileName(const QString& fileName);

} // namespace rova::masters
