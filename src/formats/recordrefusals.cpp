/*
 * Turns failures met while decoding into EstimateFileError messages that name the record:
 * isBadValue tells value errors from other failures, and handOverRows passes a batch of rows to a
 * sink and maps a refusal back to the record its row came from.
 */
#include "formats/recordrefusals.h"
#include "model/schema/fieldnames.h"

#include "formats/damagedfile.h"
#include "formats/estimatecontent.h"
#include "formats/recordcodec.h"
#include "platform/db/databaseerror.h"
#include "platform/text/converterror.h"

namespace rova::formats {

bool isBadValue(const std::exception& error)
{
    return dynamic_cast<const text::ConvertError*>(&error)
        || dynamic_cast<const db::FieldRangeError*>(&error)
        || dynamic_cast<const db::ConversionError*>(&error)
        || dynamic_cast<const db::RequiredFieldError*>(&error);
}

QString badValueError(qint64 record, const std::exception& error)
{
    return badValueMessage(record, QString::fromUtf8(error.what()));
}

void handOverRows(EstimateSink& sink, void (EstimateSink::*add)(std::span<const Row>),
    std::vector<Row>& rows, std::vector<qint64>& recordsOf)
{
    try {
        (sink.*add)(rows);
    } catch (const RepeatedRowError& error) {
        // error.index() is a position in `rows`, and `recordsOf` runs parallel to it, so the same
        // index gives that row's record.
        const Row& row = rows[error.index()];
        const qint64 record = recordsOf[error.index()];
        const qint64 kouNo = integerOf(row.value(fld::fKouNo));
        throw EstimateFileError(&row.def() == &lineDef()
                ? repeatedLineMessage(record, kouNo, integerOf(row.value(fld::fGyoNo)))
                : repeatedWorkItemMessage(record, kouNo));
    } catch (const BadRowValueError& error) {
        throw EstimateFileError(badValueMessage(recordsOf[error.index()], error.cause()));
    }
    // Cleared only after the sink took every row; a throw leaves both vectors as they were.
    rows.clear();
    recordsOf.clear();
}

} // namespace rova::formats
