#pragma once

#include "platform/os/savefile.h"

#include <QByteArray>
#include <QString>

namespace rova::masters {

/// A report file of a price-book import in the work folder ("建設物価未処理データ.txt" and the
/// like): a first line, then lines as they came, each ended with CR LF; written under a
/// temporary name and put in place by `finish`.
class RejectedLines {
public:
    /// Starts `fileName` in `workFolder` with `firstLine`; throws PriceBookImportError when it
    /// cannot be created.
    RejectedLines(const QString& workFolder, const QString& fileName, const QString& firstLine);

    /// Adds a line (its line break, if any, replaced by CR LF).
    void add(QByteArrayView line);
    /// Puts the file in place; throws PriceBookImportError when it cannot be written.
    void finish();

private:
    os::SaveFile file_;
};

/// "更新開始　" followed by the date and time now: the first line of the rejected-lines files.
QString ImportStartLine();

} // namespace rova::masters
