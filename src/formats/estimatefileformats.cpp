#include "formats/estimatefileformats.h"

#include "formats/dosreader.h"
#include "formats/generationreader.h"
#include "formats/generationwriter.h"
#include "formats/recordlayoutold.h"
#include "formats/recordlayoutv6.h"
#include "formats/siblinglayout.h"

namespace rova::formats {

namespace {

struct WrittenFormat {
    const char* extension;
    const GenerationLayout& (*layout)();
};

constexpr WrittenFormat kWrittenFormats[] = {
    {".qi6", v6::generation6},
    {".qi5", old::generation5},
    {".qi4", old::generation4},
    {".qi3", old::generation3},
    {".qia", old::generation3},
    {".rov", old::generation3},
    {".qt2", sibling::qt2},
    {".qt1", sibling::qt1},
    {".ql1", sibling::ql1},
};

bool hasExtension(const QString& fileName, const char* extension)
{
    return fileName.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

} // namespace

const GenerationLayout* readLayoutFor(const QString& fileName)
{
    if (hasExtension(fileName, ".qi6"))
        return &v6::generation6();
    if (hasExtension(fileName, ".qi5"))
        return &old::generation5();
    if (hasExtension(fileName, ".qi4"))
        return &old::generation4();
    if (hasExtension(fileName, ".qv4"))
        return nullptr;
    return &old::generation3();
}

std::unique_ptr<EstimateReader> readerFor(
    WorkTableStore& tables, const QString& fileName, const DosReadSettings& dos)
{
    if (const GenerationLayout* layout = readLayoutFor(fileName))
        return std::make_unique<GenerationReader>(tables, *layout);
    return std::make_unique<DosReader>(tables, dos);
}

std::unique_ptr<EstimateWriter> writerFor(
    WorkTableStore& tables, const QString& fileName, const EstimateWriteOptions& options)
{
    for (const WrittenFormat& format : kWrittenFormats) {
        if (hasExtension(fileName, format.extension))
            return std::make_unique<GenerationWriter>(tables, format.layout(), options);
    }
    return nullptr;
}

} // namespace rova::formats
