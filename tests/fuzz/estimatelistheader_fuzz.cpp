// Feeds arbitrary bytes as an estimate file to the estimate list's header read. The first byte
// chooses the generation (a .qi6, .qi5, .qi4 or .qi3 name); the rest is the file. Besides
// crashes, hangs, leaks and out-of-bounds access it checks that a file of less than two
// records or of another first-record kind is never listed.
#include "formats/estimatelistheader.h"
#include "fuzzinput.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

struct Generation {
    const char* name;
    int recordSize;
};

constexpr Generation kGenerations[] = {{"e.qi6", 788}, {"e.qi5", 586}, {"e.qi4", 586}, {"e.qi3", 346}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTemporaryDir dir;
    static const rova::formats::EstimateListHeaderReader reader;
    const ModeAndFile input = splitMode(data, size);
    const Generation& generation = kGenerations[input.mode % 4];
    const QString path = dir.filePath(QString::fromLatin1(generation.name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(input.file) != input.file.size())
        std::abort(); // the fuzzing folder must take the file
    file.close();
    const std::optional<rova::formats::EstimateListHeader> header = reader.read(path);
    if (header && (input.file.size() < 2 * generation.recordSize || input.file.at(0) != 0))
        std::abort(); // a file without its two header records was listed
    return 0;
}
