#pragma once

#include "platform/os/savefile.h"
#include "platform/print/recordedpage.h"

#include <vector>

namespace rova::print {

/// Writes the preview page file one page at a time (see PreviewPageFile), so a run holds only
/// the page it draws. The file is saved safely: it replaces the previous one when commit()
/// succeeds, and cancel() (or destruction without a commit) leaves the previous one as it was.
/// Its name is the program's own, so a link under it is replaced, never followed.
class PreviewPageWriter {
public:
    explicit PreviewPageWriter(const QString& fileName);

    /// Starts the file; false with errorString() when the folder cannot take it.
    bool open();
    /// Appends `page` after the pages written so far; false with errorString() on a write
    /// error.
    bool append(const RecordedPage& page);
    bool commit();
    void cancel();

    /// The offset of every page appended, in page order ("0" for page 1).
    const std::vector<qint64>& offsets() const { return offsets_; }
    QString fileName() const { return file_.fileName(); }
    QString errorString() const { return file_.errorString(); }

private:
    os::SaveFile file_;
    std::vector<qint64> offsets_;
    qint64 size_ = 0;
};

} // namespace rova::print
