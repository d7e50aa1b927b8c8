#pragma once

#include "model/columnlayoutentry.h"

#include <QString>

class QIODevice;

namespace rova::formats {

/// Reads a detail-column layout file (a sequence of ColumnLayoutRecord). In
/// each record the entries end at the first empty name; the next record
/// continues the list. Entries naming a field outside the column catalogue or
/// holding a width outside kMinColumnWidth … kMaxColumnWidth are skipped.
class ColumnLayoutFileReader {
public:
    /// False with errorString() when the device cannot be read or ends inside
    /// a record; the columns read so far are then discarded.
    bool read(QIODevice& device);
    bool read(const QString& fileName);

    const model::ColumnLayoutList& columns() const { return columns_; }
    /// How many entries were skipped as unknown or out of range.
    int skippedCount() const { return skipped_; }
    QString errorString() const { return error_; }

private:
    void take(const model::ColumnLayoutList& entries);
    bool fail(const QString& error);

    model::ColumnLayoutList columns_;
    int skipped_ = 0;
    QString error_;
};

} // namespace rova::formats
