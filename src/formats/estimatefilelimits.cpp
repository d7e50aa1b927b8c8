#include "formats/estimatefilelimits.h"

#include "formats/dosrecordlayout.h"
#include "formats/generationlayout.h"
#include "formats/recordlayoutv6.h"
#include "formats/reportlayoutreader.h"

namespace rova::formats {

// The largest estimate: work items 0 to 999 (`MaxWorkItemNo`), each with at most 999 lines
// (the number of lines a work item takes; the line import stops there too), so 999,000 lines.
// Every line may carry a URL text (two to a long-text record) and a picture; the grid layouts
// (1, 2, 4 and 11 to 15) show at most the 60 columns of the column catalogue each; the memo is
// a text typed on the cover page. A picture takes at most kMaxPictureBytes; all of them
// together may take a gigabyte, far more than the pictures of any estimate the editor makes. Each of the ten report slots may embed a layout file of the largest size the layout
// reader reads.

namespace {

constexpr qint64 kWorkItems = 1000;
constexpr qint64 kLinesPerWorkItem = 999;
constexpr qint64 kLines = kWorkItems * kLinesPerWorkItem;
constexpr qint64 kLayoutRows = 8 * 60;
constexpr qint64 kMemoBytes = 4 * 1024 * 1024;
constexpr qint64 kPictureBytes = qint64(1) << 30;
constexpr qint64 kReportSlots = 10;
constexpr qint64 kHeaderRecords = 3;

constexpr qint64 recordsFor(qint64 items, qint64 perRecord)
{
    return perRecord > 0 ? (items + perRecord - 1) / perRecord : 0;
}

} // namespace

qint64 maxEstimateFileSize(const GenerationLayout& layout)
{
    qint64 records = kHeaderRecords + kLines + recordsFor(kWorkItems, layout.workItemSlots)
        + recordsFor(kLayoutRows, layout.gridSlots) + recordsFor(kMemoBytes, layout.memoSliceSize);
    if (layout.longTextsAndObjects) {
        const qint64 objectBytes = kPictureBytes + kReportSlots * ReportLayoutReader::kMaxFileSize;
        // Every picture and report file takes at least one record of its own.
        records += recordsFor(kLines, v6::kLongTextEntries) + kLines + kReportSlots
            + recordsFor(objectBytes, v6::kChunkPayloadSize);
    }
    return records * layout.recordSize;
}

os::ReadLimit estimateFileLimit(const GenerationLayout& layout)
{
    return {"見積ﾌｧｲﾙ", maxEstimateFileSize(layout)};
}

qint64 maxDosFileSize()
{
    // The header records, then a record per work item and one per line.
    return (dos::kHeaderRecords + kWorkItems + kLines) * dos::kRecordSize;
}

} // namespace rova::formats
