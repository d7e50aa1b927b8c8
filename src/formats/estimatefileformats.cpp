/*
 * Maps a file name's extension, compared without case, to the layout, reader or writer of its
 * format. One table lists the written formats with their layouts and whether each is read back;
 * readLayoutFor consults it, readerFor builds on readLayoutFor and then separates DOS files from
 * write-only ones, and writerFor takes the first matching entry.
 */
#include "formats/estimatefileformats.h"

#include "formats/dosreader.h"
#include "formats/generationreader.h"
#include "formats/generationwriter.h"
#include "formats/recordlayoutold.h"
#include "formats/recordlayoutv6.h"
#include "formats/siblinglayout.h"
#include "formats/writtenonlyreader.h"

namespace rova::formats {

namespace {

struct WrittenFormat {
    const char* extension;
    const GenerationLayout& (*layout)();
    bool readBack; ///< false: the sibling products' formats, written only
};

// ".qia" and ".rov" use the same generation 3 layout as ".qi3".
constexpr WrittenFormat kWrittenFormats[] = {
    {".qi6", v6::generation6, true},
    {".qi5", old::generation5, true},
    {".qi4", old::generation4, true},
    {".qi3", old::generation3, true},
    {".qia", old::generation3, true},
    {".rov", old::generation3, true},
    {".qt2", sibling::qt2, false},
    {".qt1", sibling::qt1, false},
    {".ql1", sibling::ql1, false},
};

constexpr char kDosExtension[] = ".qv4";

bool hasExtension(const QString& fileName, const char* extension)
{
    return fileName.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

} // namespace

const GenerationLayout* readLayoutFor(const QString& fileName)
{
    // Checked first because ".qv4" has no table entry and would otherwise fall through to the
    // generation 3 layout.
    if (hasExtension(fileName, kDosExtension))
        return nullptr;
    for (const WrittenFormat& format : kWrittenFormats) {
        if (hasExtension(fileName, format.extension))
            return format.readBack ? &format.layout() : nullptr;
    }
    // Any unlisted name, e.g. "est.txt", is read with the generation 3 layout.
    return &old::generation3();
}

std::unique_ptr<EstimateReader> readerFor(
    WorkTableStore& tables, const QString& fileName, const DosReadSettings& dos)
{
    if (const GenerationLayout* layout = readLayoutFor(fileName))
        return std::make_unique<GenerationReader>(tables, *layout);
    if (hasExtension(fileName, kDosExtension))
        return std::make_unique<DosReader>(tables, dos);
    // Only the sibling extensions reach here, since every other non-DOS name got a layout.
    return std::make_unique<WrittenOnlyReader>(tables);
}

std::unique_ptr<EstimateWriter> writerFor(
    WorkTableStore& tables, const QString& fileName, const EstimateWriteOptions& options)
{
    for (const WrittenFormat& format : kWrittenFormats) {
        if (hasExtension(fileName, format.extension))
            return std::make_unique<GenerationWriter>(tables, format.layout(), options);
    }
    // Unlike reading, an unlisted extension, ".qv4" included, gets no writer.
    return nullptr;
}

} // namespace rova::formats
