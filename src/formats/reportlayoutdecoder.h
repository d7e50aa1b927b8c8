#pragma once

#include "formats/reportlayout.h"

#include <QByteArrayView>

namespace rova::formats {

/// Record sizes of the two layout formats.
inline constexpr int kLayoutRecordSize = 225;
inline constexpr int kOldLayoutRecordSize = 193;

/// The layout held by the 225-byte records of a .rp5, .rp4 or .rp2 file: every whole record in
/// order, unknown record kinds skipped, bytes after the last whole record ignored. A slot whose
/// band kind is 0 ends its record; a control whose band kind, pattern or print item code a report
/// cannot ask for is skipped and counted.
ReportLayout decodeReportLayout(QByteArrayView bytes);

/// The same for the 193-byte records of a .vrp file; millimetres become tenths of a millimetre
/// by RoundHalfAway(mm * 10).
ReportLayout decodeOldReportLayout(QByteArrayView bytes);

} // namespace rova::formats
