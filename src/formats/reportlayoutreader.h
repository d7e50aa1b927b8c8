#pragma once

#include "formats/reportlayout.h"
#include "platform/os/readablefile.h"

#include <QString>

class QIODevice;

namespace rova::formats {

/// Reads a report layout file (.rp5, .rp4, .rp2 or .vrp) into a ReportLayout.
class ReportLayoutReader {
public:
    /// Files beyond this size are no layouts (a layout holds a few hundred records).
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
    /// The bound as a reader of layout files refuses a larger file before reading it.
    static constexpr os::ReadLimit kFileLimit{"ﾚﾎﾟｰﾄﾌｧｲﾙ", kMaxFileSize};

    /// The format the file name selects: the extensions ".rp5", ".rp4" and ".rp2" (compared in
    /// lower case) the 225-byte records, any other the .vrp records.
    static LayoutFormat formatOf(const QString& fileName);

    /// Reads the whole file; false with errorString() when it cannot be opened or read, is
    /// larger than any layout or ends inside a record.
    bool read(const QString& fileName);
    bool read(QIODevice& device, LayoutFormat format);
    /// Reads only the first record, as the print dialogs do to list layouts: the layout then
    /// holds at most its page set-up.
    bool readPageSetup(const QString& fileName);

    const ReportLayout& layout() const { return layout_; }
    QString errorString() const { return error_; }

private:
    bool fail(const QString& error);

    ReportLayout layout_;
    QString error_;
};

} // namespace rova::formats
