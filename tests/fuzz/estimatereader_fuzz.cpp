// Feeds arbitrary bytes to one estimate reader (chosen at build time by ROVA_FUZZ_EXTENSION:
// ".qi6", ".qi5", ".qi4", ".qi3" or ".qv4") over real work tables. The first byte chooses
// whether the grid layouts are stored (an estimate opened for editing) or skipped (a read for
// another purpose); the rest is the file. Besides crashes, hangs, leaks and out-of-bounds
// access it checks that a failed or refused read leaves no row behind.
#include "formats/estimatefileformats.h"
#include "fuzzinput.h"
#include "fuzzworkfolder.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kKey = QStringLiteral("FrmMis");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using rova::formats::GridLayoutRows;
    static FuzzWorkFolder work;
    static const QString fileName = QStringLiteral("fuzz") + QLatin1String(ROVA_FUZZ_EXTENSION);
    ModeAndFile input = splitMode(data, size);
    QBuffer device(&input.file);
    device.open(QIODevice::ReadOnly);

    const std::unique_ptr<rova::formats::EstimateReader> reader
        = rova::formats::readerFor(*work.tables, fileName);
    const GridLayoutRows layouts
        = (input.mode & 1) != 0 ? GridLayoutRows::Skipped : GridLayoutRows::Stored;
    const bool read = reader->read(device, kKey, fileName, layouts);
    if (read && reader->result() != 1) {
        work.empty();
        return 0;
    }
    if (!work.holdsNothing(kKey))
        std::abort(); // a failed or refused read left rows behind
    return 0;
}
