#pragma once

#include "formats/layoutcollector.h"
#include "formats/layoutrecordview.h"
#include "formats/reportlayout.h"

#include <QByteArrayView>

#include <optional>

namespace rova::formats {

/// Decodes `bytes` as whole records of `recordSize` bytes (the rest ignored), handing each
/// record to the reader of its kind. `Records` is one format's set of static readers:
/// pageSetup, titles (kinds 1 to 3), shapes, pictures, freeLabel, itemLabels, ruledGrids, and
/// other for the kinds only that format knows; each takes the record and the collector. Only
/// the last page set-up record counts, so it alone is decoded, once every record is read.
template <typename Records>
ReportLayout decodeLayoutRecords(QByteArrayView bytes, int recordSize, LayoutFormat format)
{
    LayoutCollector out(format);
    for (qsizetype at = 0; at + recordSize <= bytes.size(); at += recordSize) {
        const LayoutRecordView r(bytes.sliced(at, recordSize));
        switch (r.kind()) {
        case 0:
            out.setPageRecord(r);
            break;
        case 1:
        case 2:
        case 3:
            Records::titles(r, out);
            break;
        case 4:
            Records::shapes(r, out);
            break;
        case 5:
            Records::pictures(r, out);
            break;
        case 6:
            Records::freeLabel(r, out);
            break;
        case 7:
            Records::itemLabels(r, out);
            break;
        case 8:
            Records::ruledGrids(r, out);
            break;
        default:
            Records::other(r, out);
            break;
        }
    }
    if (const std::optional<LayoutRecordView> page = out.pageRecord())
        out.setPageSetup(Records::pageSetup(*page));
    return out.take();
}

} // namespace rova::formats
