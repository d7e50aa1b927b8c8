#pragma once

#include "documents/undostep.h"
#include "formats/detailcsv.h"

#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>

namespace rova::db {
class Session;
}

namespace rova::masters {

/// One row of the detail import's mapping grid: a field of the detail lines, its title and
/// the CSV field number it is read from (0: not imported).
struct DetailFieldMapping {
    QString field;
    QString title;
    int position = 0;
};

/// The grid's rows in the lines table's field order, positions 0.
QList<DetailFieldMapping> DefaultDetailFieldMappings();

struct DetailImportOptions {
    QList<DetailFieldMapping> mappings;
    int firstLine = 1;
    int lastLine = 999;
    bool quoted = true; ///< "”…”で囲まれた項目を含む"
    int defaultCode = 0; ///< for a line without a usable item code
    int defaultKind = 0; ///< for a line without a usable item kind
};

/// The estimate work item the lines go to, as the editor shows it.
struct DetailLineTarget {
    db::Session& work; ///< the work folder's session (alias RUDUZOD6)
    QString key; ///< the estimate's key (fMisNo)
    int workItem = 0; ///< the work item shown (fKouNo)
    int labourFactorSlot = 0; ///< 0: chosen per line (slot 1 is stored)
    documents::UndoStep undoStep; ///< runs the import's change as one step of 元に戻す
    /// Posts the appended lines (first and last line number) as typed lines are posted: their
    /// price pair, amounts and the roll-up. Runs inside the import's transaction.
    std::function<void(int, int)> postLines;
};

struct DetailImportResult {
    int appended = 0;
    bool lineLimitReached = false; ///< stopped at line number 999

    bool operator==(const DetailImportResult&) const = default;
};

/// A file or a line the import cannot take; nothing was changed.
class DetailImportError : public std::runtime_error {
public:
    explicit DetailImportError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};

/// The options of meiload.dat as the dialog starts with them.
DetailImportOptions DetailImportOptionsOf(const formats::DetailImportSettings& settings);

/// Appends the lines `firstLine` to `lastLine` of the CSV file `fileName` to the target work
/// item as normal detail lines numbered on from the lines it has: mapped fields (numbers
/// read whole, DetailLineNumber, dates as yyyy/mm/dd), the default
/// item code and kind where the line has none usable, every empty number 0 and the empty text
/// amounts "0"; then the target posts them (`postLines`: price pair, amounts, roll-up). Stops
/// before line number 999 would be passed. Every line is read and checked first, and the lines
/// are posted once and taken back; only when there is one to append and it posts is the undo
/// snapshot taken and are the lines appended and posted, in one transaction. Throws
/// DetailImportError, nothing changed and no snapshot taken, for a missing file or a line a
/// field cannot take (a text that is no number, a number its field cannot hold as it is),
/// naming the line and, for a field's text, its column in the file and the field; for a line
/// whose quantity times a price is beyond the money range, naming the line and the exact
/// product; for a line whose amounts only its posting computes beyond the range or its field
/// (a tax-included amount, a rounded amount), naming the line; and for a total the lines
/// would take beyond it.
DetailImportResult ImportDetailLines(
    const DetailLineTarget& target, const QString& fileName, const DetailImportOptions& options);

} // namespace rova::masters
