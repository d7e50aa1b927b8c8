/*
 * Writes an import's report file through SaveFile. The first line is written in CP932 when the
 * file is created, each added line follows as raw bytes, and finish commits the file.
 */
#include "features/masters/pricebooks/rejectedlines.h"

#include "features/masters/pricebooks/pricebooktarget.h"
#include "formats/pricebookline.h"
#include "platform/db/conversions.h"
#include "platform/text/cp932.h"

#include <QDateTime>
#include <QDir>

namespace rova::masters {

RejectedLines::RejectedLines(
    const QString& workFolder, const QString& fileName, const QString& firstLine)
    : file_(QDir(workFolder).filePath(fileName))
{
    if (!file_.open())
        throw PriceBookImportError(file_.errorString());
    // Only the first line is converted to CP932; added lines keep the input file's own bytes.
    file_.write(text::toCp932(firstLine) + "\r\n");
}

void RejectedLines::add(QByteArrayView line)
{
    // A line break already on the line is stripped here so that every line ends with exactly one
    // CR LF.
    file_.write(formats::WithoutLineBreak(line));
    file_.write("\r\n");
}

void RejectedLines::finish()
{
    if (!file_.commit())
        throw PriceBookImportError(file_.errorString());
}

QString ImportStartLine()
{
    // The time now is taken through the database day-count form, so it is formatted the same way
    // as stored dates.
    return QStringLiteral("更新開始　")
        + db::conversions::formatDateTime(db::conversions::toDayCount(QDateTime::currentDateTime()));
}

} // namespace rova::masters
