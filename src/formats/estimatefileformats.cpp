#include "formats/estimatefileformats.h"

#include "formats/estimatewriterv6.h"
#include "formats/oldgenerationreaders.h"
#include "formats/oldgenerationwriters.h"
#include "formats/siblingwriters.h"

namespace rova::formats {

namespace {

void writeV6(WorkTableStore& tables, const QString& fileName, const QString& key,
    const EstimateWriteOptions& options)
{
    WriteEstimateV6(tables, fileName, key, options.view, options.reportFolder);
}

struct WriterEntry {
    const char* extension;
    void (*write)(WorkTableStore&, const QString&, const QString&, const EstimateWriteOptions&);
};

constexpr WriterEntry kWriters[] = {
    {".qi6", writeV6},
    {".qi5", WriteEstimateV5},
    {".qi4", WriteEstimateV4},
    {".qi3", WriteLegacyEstimate},
    {".qia", WriteLegacyEstimate},
    {".rov", WriteLegacyEstimate},
    {".qt2", WriteEstimateQt2},
    {".qt1", WriteEstimateQt1},
    {".ql1", WriteEstimateQl1},
};

bool hasExtension(const QString& fileName, const char* extension)
{
    return fileName.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

} // namespace

EstimateFileReader readerFor(
    const QString& fileName, const DosReadSettings& dos, GridLayoutRows layouts)
{
    using Read
        = ReadEstimateResult (*)(WorkTableStore&, const QString&, const QString&, GridLayoutRows);
    if (hasExtension(fileName, ".qv4"))
        return [dos, layouts](WorkTableStore& tables, const QString& name, const QString& key) {
            return ReadDosEstimate(tables, name, key, dos, layouts);
        };
    Read read = ReadLegacyEstimate;
    if (hasExtension(fileName, ".qi6"))
        read = ReadEstimateV6;
    else if (hasExtension(fileName, ".qi5"))
        read = ReadEstimateV5;
    else if (hasExtension(fileName, ".qi4"))
        read = ReadEstimateV4;
    return [read, layouts](WorkTableStore& tables, const QString& name, const QString& key) {
        return read(tables, name, key, layouts);
    };
}

EstimateFileWriter writerFor(const QString& fileName)
{
    for (const WriterEntry& entry : kWriters) {
        if (hasExtension(fileName, entry.extension))
            return entry.write;
    }
    return {};
}

} // namespace rova::formats
