// Feeds arbitrary bytes to the report layout decoders of both formats (.rp5 and .vrp records),
// as the reader hands them a file's bytes, and what they read to the helpers the print
// dialogs use on a page set-up. Besides crashes, hangs, leaks and out-of-bounds access it
// checks that every control kept is one a report can draw.
#include "formats/layoutdateformats.h"
#include "formats/reportlayoutdecoder.h"
#include "formats/reportpaper.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace rova::formats;

template <typename Controls> void checkPlaces(const Controls& controls)
{
    for (const auto& control : controls) {
        if (!isDrawablePlace(control.place.band, control.place.pattern))
            std::abort();
    }
}

void check(const ReportLayout& layout)
{
    checkPlaces(layout.shapes);
    checkPlaces(layout.pictures);
    checkPlaces(layout.freeLabels);
    checkPlaces(layout.itemLabels);
    checkPlaces(layout.ruledGrids);
    checkPlaces(layout.detailGrids);
    checkPlaces(layout.takeOffGrids);
    for (const LayoutItemLabel& label : layout.itemLabels) {
        if (label.code > kMaxPrintItemCode)
            std::abort();
    }
    if (layout.pageSetup) {
        const LayoutPageSetup& page = *layout.pageSetup;
        (void)LayoutDateFormats().after(page);
        (void)paperText(page.paperCode, page.customWidth, page.customLength);
        (void)pageLayoutOf(page.paperCode, page.customWidth, page.customLength);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    check(decodeReportLayout(bytes));
    check(decodeOldReportLayout(bytes));
    return 0;
}
