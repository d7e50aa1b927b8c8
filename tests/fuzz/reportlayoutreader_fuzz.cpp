// Feeds arbitrary bytes to the report layout readers of both formats (.rp5 and .vrp records),
// and what they read to the helpers the print dialogs use on a page set-up. Besides crashes,
// hangs, leaks and out-of-bounds access it checks that every control kept is one a report can
// draw.
#include "formats/layoutdateformats.h"
#include "formats/reportlayoutreader.h"
#include "formats/reportpaper.h"

#include <QBuffer>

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
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (LayoutFormat format : {LayoutFormat::Current, LayoutFormat::Old}) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        ReportLayoutReader reader;
        if (!reader.read(buffer, format))
            std::abort(); // a buffer is always readable
        check(reader.layout());
    }
    return 0;
}
