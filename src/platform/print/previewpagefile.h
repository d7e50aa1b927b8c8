#pragma once

#include "platform/print/recordedpage.h"

#include <QFile>
#include <QString>

#include <optional>
#include <vector>

namespace rova::print {

/// Reads the preview page file ("prv.dat"): the pages of one print run, back to back from
/// offset 0 with nothing before, between or after them, each a slice that announces its own
/// size (previewslice). The run that wrote the file hands the offsets of its pages to the
/// preview, which reads one page at a time; every size and count is checked, so a damaged
/// file gives an error, never a crash or a huge allocation.
class PreviewPageFile {
public:
    /// Opens `fileName` for reading; false with errorString() when it cannot.
    bool open(const QString& fileName);
    void close();
    bool isOpen() const { return file_.isOpen(); }

    /// Reads the page whose slice starts at `offset`; false with errorString() when there is
    /// none (the page read before is dropped).
    bool readPage(qint64 offset);
    /// The page read last.
    const RecordedPage& page() const { return page_; }
    /// Where the slice after the page read last starts.
    qint64 nextOffset() const { return nextOffset_; }

    /// The offsets of every page, found by walking the slices from 0; false with
    /// errorString() when a slice is damaged.
    bool scanPageOffsets(std::vector<qint64>& offsets);

    QString errorString() const { return error_; }

private:
    std::optional<qint64> sliceSizeAt(qint64 offset);
    bool fail(const QString& error);

    QFile file_;
    RecordedPage page_;
    qint64 nextOffset_ = 0;
    QString error_;
};

} // namespace rova::print
