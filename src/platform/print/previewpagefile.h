#pragma once

#include "platform/print/recordedpage.h"

#include <QString>

#include <vector>

namespace rova::print {

/// The preview page file: the pages of one print run, recorded operation by operation, so the
/// preview draws them at any zoom and the print button can send the same run to a printer. The
/// program's own file in the per-user data folder; written safely, read with every count and
/// value checked.
class PreviewPageFile {
public:
    /// Writes `pages` to `fileName`; false with errorString() when it cannot.
    bool write(const QString& fileName, const std::vector<RecordedPage>& pages);
    /// Reads the pages of `fileName`; false with errorString() when the file cannot be read or
    /// is no preview page file (the pages read so far are then dropped).
    bool read(const QString& fileName);

    const std::vector<RecordedPage>& pages() const { return pages_; }
    QString errorString() const { return error_; }

private:
    bool fail(const QString& error);

    std::vector<RecordedPage> pages_;
    QString error_;
};

} // namespace rova::print
