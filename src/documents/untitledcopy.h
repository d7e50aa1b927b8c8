#pragma once

#include <QString>

namespace rova::documents {

class EstimateDocument;
class OpenDocuments;

/// The rows of `rowsKey` in the work tables (a trial copy of `source`'s estimate) as a new
/// untitled estimate of `documents`: written to a file of its own in `folder`
/// (EstimateCopyFile), read back at once as a working copy under a new key, captioned 無題 and
/// the next number and marked changed. The file is removed on every path (a killed run's with
/// the next copy or start). Null when the rows could not be written or read (the message was
/// shown, naming `source`'s file, never the copy's).
EstimateDocument* OpenRowsAsUntitled(OpenDocuments& documents, EstimateDocument& source,
    const QString& rowsKey, const QString& folder);

} // namespace rova::documents
