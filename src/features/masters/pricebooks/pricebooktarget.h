#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace rova::db {
class Session;
}

namespace rova::masters {

/// Where a price-book import works: the items master of `items` (alias RIZIVAD6) and the work
/// folder, which holds the unit table TaniTbl.db and the files of rejected lines.
struct PriceBookTarget {
    db::Session& items;
    QString workFolder;
};

/// What an import did, as its dialog shows it.
struct PriceBookCounts {
    int read = 0;
    int updated = 0;
    int added = 0;
    int rejected = 0;
    int overlong = 0; ///< 積算資料: names longer than the name field

    bool operator==(const PriceBookCounts&) const = default;
};

/// Told the bytes read of the file being read and its size, now and then.
using PriceBookProgress = std::function<void(qint64 done, qint64 total)>;

/// A failure that stops an import before or while it runs (a file that cannot be read or
/// written, a conversion table that cannot be used); the items master is left as it was.
class PriceBookImportError : public std::runtime_error {
public:
    explicit PriceBookImportError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace rova::masters
