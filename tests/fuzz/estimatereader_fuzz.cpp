// Feeds arbitrary bytes to one estimate reader (chosen at build time by ROVA_FUZZ_EXTENSION:
// ".qi6", ".qi5", ".qi4", ".qi3" or ".qv4") over real work tables. Besides crashes, hangs,
// leaks and out-of-bounds access it checks that a failed or refused read leaves no row behind.
#include "formats/estimatefileformats.h"
#include "fuzzworkfolder.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kKey = QStringLiteral("FrmMis");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzWorkFolder work;
    static const QString fileName = QStringLiteral("fuzz") + QLatin1String(ROVA_FUZZ_EXTENSION);
    QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);

    const std::unique_ptr<rova::formats::EstimateReader> reader
        = rova::formats::readerFor(*work.tables, fileName);
    const bool read = reader->read(device, kKey, fileName);
    if (read && reader->result() != 1) {
        work.empty();
        return 0;
    }
    if (!work.holdsNothing(kKey))
        std::abort(); // a failed or refused read left rows behind
    return 0;
}
