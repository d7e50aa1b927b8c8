#pragma once

#include "formats/reportlayout.h"

#include <QByteArray>

namespace rova::formats {

/// The 225-byte records of a .rp5 file holding `layout`: the page set-up first, then title
/// texts, shapes, pictures, free labels, item labels, ruled grids, detail grids with their
/// column records, take-off grids and the pattern record, each kind filling its slots in order.
/// The system itself never writes layouts; the layout tool makes the default layouts with this,
/// and decodeReportLayout() reads back what it wrote.
QByteArray encodeReportLayout(const ReportLayout& layout);

} // namespace rova::formats
