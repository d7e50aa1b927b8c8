// Decode-only target of one estimate generation (chosen at build time by ROVA_FUZZ_EXTENSION:
// ".qi6", ".qi5", ".qi4", ".qi3" or ".qv4"): bytes to rows, no tables, so it runs several times
// as many inputs a second as the reader targets. Each input is decoded the way
// the reader does it (streamed, rows handed over in batches), without the grid layouts, or
// held in memory with its report files, and a .qi6 input also as an undo snapshot: one of
// these ways per input (see wayOf). A damaged file must be refused with an EstimateFileError
// (a value no field can hold too), never anything else.
#include "formats/dosdecoder.h"
#include "formats/estimatefileerror.h"
#include "formats/estimatefileformats.h"
#include "formats/estimatesink.h"
#include "formats/generationdecoder.h"
#include "formats/recordlayoutv6.h"
#include "fuzzinput.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace rova::formats;

/// Drops what a decoder hands over, checking that a batch never exceeds kSinkBatch rows.
class DroppingSink : public EstimateSink {
public:
    void addLines(std::span<const Row> lines) override { checkBatch(lines.size()); }
    void setLineUrl(qint64, qint64, const QString&) override { }
    void addWorkItems(std::span<const Row> workItems) override { checkBatch(workItems.size()); }
    void addLayoutSteps(std::span<const LayoutStep>) override { }

private:
    static void checkBatch(std::size_t rows)
    {
        if (rows > kSinkBatch)
            std::abort(); // the memory a read takes would follow the file's size
    }
};

/// One way of decoding the bytes, as the program does it.
enum class Way {
    Streamed, ///< the reader's way: rows handed over in batches, grid layouts kept
    StreamedWithoutLayouts, ///< a read for another purpose
    InMemory, ///< the whole file in memory, report files included
    UndoSnapshot, ///< the undo command's restore (the current generation only)
};

/// The decoders of the target's generation, made once: the constructor costs more than a
/// small input's decoding.
struct Decoders {
    explicit Decoders(const GenerationLayout& layout)
        : estimate(layout)
        , withoutLayouts(layout, GenerationDecoder::Part::EstimateWithoutLayouts)
        , undoSnapshot(layout, GenerationDecoder::Part::UndoSnapshot)
    {
    }
    GenerationDecoder& streaming(Way way)
    {
        return way == Way::StreamedWithoutLayouts ? withoutLayouts
            : way == Way::UndoSnapshot            ? undoSnapshot
                                                  : estimate;
    }
    GenerationDecoder estimate;
    GenerationDecoder withoutLayouts;
    GenerationDecoder undoSnapshot;
};

/// Decodes `bytes` one `way`: `whole(content)` holds them in memory, `streamed(device,
/// content, sink)` reads them as a file. Only the decoders' own refusals may end it.
template <typename Whole, typename Streamed>
void decodeOnce(const QByteArray& bytes, Way way, Whole whole, Streamed streamed)
{
    QByteArray copy = bytes;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    DroppingSink sink;
    EstimateContent content;
    try {
        if (way == Way::InMemory)
            whole(content);
        else
            streamed(device, content, sink);
    } catch (const EstimateFileError&) {
    }
}

/// The way an input is decoded: each input once, chosen by its middle byte, which mutations
/// change often while the records around it stay.
Way wayOf(const std::uint8_t* data, std::size_t size, int ways)
{
    return size == 0 ? Way::Streamed : Way(data[size / 2] % ways);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString fileName = QStringLiteral("fuzz") + QLatin1String(ROVA_FUZZ_EXTENSION);
    static const GenerationLayout* const layout = readLayoutFor(fileName);
    const QByteArray bytes = fuzzBytes(data, size);
    if (!layout) {
        const Way way = wayOf(data, size, 2) == Way::Streamed ? Way::Streamed : Way::InMemory;
        decodeOnce(
            bytes, way, [&](EstimateContent& content) { DosDecoder().decode(bytes, content); },
            [](QIODevice& device, EstimateContent& content, DroppingSink& sink) {
                DosDecoder().decode(device, content, &sink);
            });
        return 0;
    }
    static Decoders decoders(*layout);
    const Way way = wayOf(data, size, layout == &v6::generation6() ? 4 : 3);
    decodeOnce(
        bytes, way, [&](EstimateContent& content) { decoders.estimate.decode(bytes, content); },
        [&](QIODevice& device, EstimateContent& content, DroppingSink& sink) {
            decoders.streaming(way).decode(device, content, &sink);
        });
    return 0;
}
