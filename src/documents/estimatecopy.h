#pragma once

#include <QString>
#include <QStringList>

namespace rova::documents {

class EstimateDocument;
class OpenDocuments;

/// The caption of a copy: `prefix` ("コピー", "繰越"), the lowest number from 1 to 499 that
/// makes a caption not in `captionsInUse` (499 when all are taken), " ～ " and the caption
/// of the estimate copied.
QString CopyCaption(
    const QString& prefix, const QString& sourceCaption, const QStringList& captionsInUse);

/// The copy behind 見積書を複製 and 請求繰越処理: the estimate of `source`, its pending edits
/// posted, is written to a file of its own in `folder` (EstimateCopyFile, so two programs
/// never share it), read back at once into a new document of `documents` as a working copy
/// (no file path) and captioned CopyCaption(`prefix`, the source's caption, the open
/// captions). The file is removed on every path (a killed run's with the next copy or start).
/// Null when the copy could not be written or read (the message was shown, naming `folder`
/// for a refused write and the source's file for a refused read, never the copy's).
EstimateDocument* CopyEstimate(OpenDocuments& documents, EstimateDocument& source,
    const QString& folder, const QString& prefix);

} // namespace rova::documents
