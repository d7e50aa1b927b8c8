#pragma once

#include "formats/v6encoder.h"

#include <QString>

namespace rova::formats {

class WorkTableStore;

/// Writes a current-generation file of the estimate under `key` straight from the work
/// tables: `parts` (header, memo, reports, view) with the key's lines and work items read one
/// at a time and `layoutRows` as its grid layouts. The bytes go to a temporary file as they
/// are made, which is renamed into place when everything was written and flushed, so a
/// failure leaves the previous file intact. Throws EstimateFileError when the file cannot be
/// saved, text::ConvertError for a number text that is not a number.
void saveV6File(WorkTableStore& tables, const QString& key, const EstimateContent& parts,
    RowSource& layoutRows, const V6EncodeOptions& options, const QString& fileName);

} // namespace rova::formats
