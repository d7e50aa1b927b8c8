#pragma once

#include "model/engine/setrowrecord.h"

#include <QString>

#include <vector>

namespace rova::formats {

class RecordFileWriter;

/// The set-row undo and redo files: 28-byte set-row records back to back, the first byte of
/// each its kind. The whole file is read at once (a record per row of a set an operation
/// touched); a missing file holds no records; a file cut inside a record throws
/// RecordFileError.
std::vector<model::SetRowRecord> readSetRowRecords(const QString& path);

void writeSetRowRecord(RecordFileWriter& file, const model::SetRowRecord& record);

} // namespace rova::formats
