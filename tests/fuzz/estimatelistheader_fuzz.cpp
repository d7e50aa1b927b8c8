// Feeds arbitrary bytes as an estimate file to the estimate list's header read. The first byte
// chooses the generation (a .qi6, .qi5, .qi4 or .qi3 name); the rest is the file's beginning,
// decoded as the list decodes what it reads of a file (no file is written: the target is
// decode-only). Besides crashes, hangs, leaks and out-of-bounds access it checks that a file
// of less than two records or of another first-record kind is never listed.
#include "formats/estimatelistheader.h"
#include "fuzzinput.h"

#include <algorithm>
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
    static const rova::formats::EstimateListHeaderReader reader;
    const ModeAndFile input = splitMode(data, size);
    const Generation& generation = kGenerations[input.mode % 4];
    // The list reads no more than the two records.
    const QByteArray leading
        = input.file.first(std::min(input.file.size(), qsizetype(2 * generation.recordSize)));
    const std::optional<rova::formats::EstimateListHeader> header
        = reader.decode(QString::fromLatin1(generation.name), leading);
    if (header && (leading.size() < 2 * generation.recordSize || leading.at(0) != 0))
        std::abort(); // a file without its two header records was listed
    return 0;
}
