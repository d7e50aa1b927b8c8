/*
 * Reads a price-book input file one line at a time, strips line breaks, and reports the bytes read
 * every 1024 lines and once more at the end of the file. It also opens the items table for an
 * import after trying to restore its look-up indexes.
 */
#include "features/masters/pricebooks/pricebookinput.h"

#include "formats/importfilelimits.h"
#include "formats/pricebookline.h"
#include "model/itemsmastercreation.h"
#include "model/schema/tablenames.h"
#include "platform/db/databaseerror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <cerrno>

namespace rova::masters {

namespace {

constexpr int kLinesPerReport = 1024;

} // namespace

PriceBookInput::PriceBookInput(const QString& fileName, PriceBookProgress progress)
    : readable_(fileName, formats::kPriceBookFileLimit)
    , progress_(std::move(progress))
{
    // A file that cannot be opened throws before any line is read.
    if (!readable_.open())
        throw PriceBookImportError(readable_.errorText());
    size_ = file_.size();
}

bool PriceBookInput::next(QByteArray& line)
{
    if (file_.atEnd()) {
        if (progress_)
            progress_(size_, size_);
        return false;
    }
    errno = 0;
    line = file_.readLine();
    // An empty result counts as a failure only when the device reports an error, since the end of
    // the file was checked above.
    if (line.isEmpty() && file_.error() != QFileDevice::NoError) {
        readable_.noteReadFailure();
        throw PriceBookImportError(readable_.errorText());
    }
    // Cuts the line to its length without the trailing line break.
    line.truncate(formats::WithoutLineBreak(line).size());
    if (progress_ && ++sinceReport_ == kLinesPerReport) {
        sinceReport_ = 0;
        progress_(file_.pos(), size_);
    }
    return true;
}

void OpenItemsForImport(db::Table& table)
{
    table.setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
    table.setTableName(QString::fromLatin1(model::schema::kItemsTable));
    try {
        // The indexes are restored through a separate session; a DatabaseError leaves the table
        // without them, but the table is still opened below.
        db::Session own;
        model::RestoreItemsMasterIndexes(own, table.folder());
    } catch (const db::DatabaseError&) {
        // The file is open elsewhere in the program: it gets its indexes another time.
    }
    table.open();
}

} // namespace rova::masters
