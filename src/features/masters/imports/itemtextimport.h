#pragma once

#include "formats/itemimportsettings.h"
#include "formats/itemtextformat.h"
#include "formats/itemtextrecords.h"

#include <QList>
#include <QString>

#include <stdexcept>

namespace rova::db {
class Session;
}

namespace rova::masters {

/// One row of the mapping grid: the target field (fMei2 and fMei3 are name parts, not table
/// fields), its position in the record (0: not imported) and its byte count (fixed records).
struct ItemFieldMapping {
    QString field;
    QString title;
    int position = 0;
    int bytes = 0;
};

/// The mapping grid's rows in their order, positions 0.
QList<ItemFieldMapping> DefaultItemFieldMappings();

struct ItemTextImportOptions {
    formats::ItemTextKind kind = formats::ItemTextKind::Fixed;
    int recordLength = 0; ///< fixed records, line break included
    bool quoted = false; ///< CSV fields may be quoted (split at commas only, SplitCsvLine)
    int firstRecord = 1;
    int lastRecord = 999999;
    bool codesFromFile = false;
    int firstCode = 1001; ///< code range mode
    int lastCode = 90999;
    bool convertUnits = false;
    QString joinText = QStringLiteral("_");
    QList<ItemFieldMapping> mappings;
};

struct ItemImportCounts {
    int read = 0;
    int posted = 0;
    int skipped = 0;

    bool operator==(const ItemImportCounts&) const = default;
};

/// A choice or a record the import cannot take; nothing was changed.
class ItemImportError : public std::runtime_error {
public:
    explicit ItemImportError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};

/// The options of a settings file and a detected file, as the dialog starts with them; the
/// checks of "入力" are the dialog's (the record and code ranges are taken as they are).
ItemTextImportOptions ItemImportOptionsOf(
    const formats::ItemImportSettings& settings, const formats::ItemTextDetection& detection);

/// What the dialog shows of a chosen file: its kind from the first 1024 bytes and first lines.
/// Throws ItemImportError "ﾚｺｰﾄﾞが１件も存在しません" for an empty file.
formats::ItemTextDetection DetectItemTextFile(const QString& fileName);

/// Imports the records of `fileName` into the items master of `items` (alias RIZIVAD6) in one
/// transaction, `workFolder` holding TaniTbl.db. Each record of the range updates or adds one
/// item (codes from the range, skipping multiples of 1000, or from the file); codes from the
/// file that are no item code, end in 000 or name a classification that does not exist are
/// skipped and counted. A fixed layout reaching past its record, a byte count above 256 or a
/// record length outside 1..999 is refused before anything changes; a text a field cannot take
/// stops the import, nothing changed, with ItemImportError naming the record.
ItemImportCounts ImportItemsText(db::Session& items, const QString& workFolder,
    const QString& fileName, const ItemTextImportOptions& options);

} // namespace rova::masters
