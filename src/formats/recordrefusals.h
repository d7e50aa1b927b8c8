#pragma once

#include "formats/estimatefileerror.h"
#include "formats/estimatesink.h"
#include "formats/row.h"

#include <exception>
#include <span>
#include <vector>

/// What the estimate-file decoders do with a record whose values the work tables cannot take:
/// the file is damaged there, and the message names the record.
namespace rova::formats {

/// True for the errors a value gives that its field cannot hold (a text too wide, a number
/// out of a field's range or of the money range); false for any other failure, such as one of
/// the disk under the work tables.
bool isBadValue(const std::exception& error);

/// The damaged-record message of `error`, met in record `record`.
QString badValueError(qint64 record, const std::exception& error);

/// Runs `action`, which decodes record `record` (from 0); a value it meets that the tables
/// cannot take ends the read with the damaged-record message naming the record.
template <typename Action> auto readingRecord(qint64 record, Action action)
{
    try {
        return action();
    } catch (const std::exception& error) {
        if (!isBadValue(error))
            throw;
        throw EstimateFileError(badValueError(record, error));
    }
}

/// Hands `rows` to `sink` through `add` and empties them and `recordsOf` (the record each row
/// came from). A row the sink refuses, its key repeated or a value it cannot take, ends the
/// read with the message naming its record.
void handOverRows(EstimateSink& sink, void (EstimateSink::*add)(std::span<const Row>),
    std::vector<Row>& rows, std::vector<qint64>& recordsOf);

} // namespace rova::formats
