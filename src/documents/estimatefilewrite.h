#pragma once

#include "formats/estimatewriteoptions.h"

#include <QString>

namespace rova::documents {

class EstimateDocument;

/// What a writer of `document`'s estimate takes beside the work tables: the report folder
/// (INI value RepDir), the window's view state and its grid's columns as layout rows.
formats::EstimateWriteOptions EstimateWriteOptionsOf(const EstimateDocument& document);

/// WriteEstimateV6: writes the estimate of `document` as committed in the work tables to
/// `fileName` in the current generation, its grid layouts as stored (a save stores the grid's
/// columns first; a copy leaves its source's rows alone). `fileName` is a name the program made
/// up (the work file of a save, a temporary copy): a link under it is replaced, never followed.
/// False when the writer produced nothing, with `error` the writer's reason.
bool WriteEstimateV6(
    const EstimateDocument& document, const QString& fileName, QString* error = nullptr);

} // namespace rova::documents
