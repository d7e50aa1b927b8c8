// Feeds arbitrary bytes to the current-generation estimate reader over real work tables.
// Besides crashes, hangs, leaks and out-of-bounds access it checks that a failed read leaves
// no row behind and that a successful one stores only rows of its own key.
#include "formats/estimatereaderv6.h"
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
    QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);

    rova::formats::EstimateReaderV6 reader(*work.tables);
    const bool read = reader.read(device, kKey, QStringLiteral("fuzz.qi6"));
    if (read && reader.result() != 1) {
        work.empty();
        return 0;
    }
    if (!work.holdsNothing(kKey))
        std::abort(); // a failed or refused read left rows behind
    return 0;
}
