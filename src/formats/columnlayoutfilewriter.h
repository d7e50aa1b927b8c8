#pragma once

#include "model/columnlayoutentry.h"

#include <QString>

class QIODevice;

namespace rova::formats {

/// Writes a detail-column layout file: ceil(n / 20) ColumnLayoutRecord
/// records for n columns, an empty file for none.
class ColumnLayoutFileWriter {
public:
    bool write(QIODevice& device, const model::ColumnLayoutList& columns);
    /// Writes to a temporary file beside `fileName` and renames it into place,
    /// so a failure leaves the previous file intact.
    bool write(const QString& fileName, const model::ColumnLayoutList& columns);

    QString errorString() const { return error_; }

private:
    bool fail(const QString& error);

    QString error_;
};

} // namespace rova::formats
