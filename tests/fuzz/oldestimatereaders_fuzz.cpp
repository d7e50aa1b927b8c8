// Feeds arbitrary bytes to one reader of the older estimate files (chosen at build time by
// ROVA_FUZZ_EXTENSION: ".qi5", ".qi4", ".qi3" or ".qv4") over real work tables. Besides
// crashes, hangs, leaks and out-of-bounds access it checks that a failed or refused read
// leaves no row behind.
#include "formats/estimatefileerror.h"
#include "formats/estimatefileformats.h"
#include "fuzzworkfolder.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kKey = QStringLiteral("FrmMis");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzWorkFolder work;
    static const QString fileName
        = work.dir.filePath(QStringLiteral("fuzz") + QLatin1String(ROVA_FUZZ_EXTENSION));
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    try {
        const auto read = rova::formats::readerFor(fileName)(*work.tables, fileName, kKey);
        if (read.result != 1) {
            work.empty();
            return 0;
        }
    } catch (const rova::formats::EstimateFileError&) {
    }
    if (!work.holdsNothing(kKey))
        std::abort(); // a failed or refused read left rows behind
    return 0;
}
