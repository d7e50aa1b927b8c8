/*
 * Saves a generation-6 file straight from the work tables by streaming V6Encoder chunks into an
 * os::SaveFile, which the final commit puts in place.
 */
#include "formats/v6filesave.h"

#include "formats/estimatefileerror.h"
#include "formats/worktablestore.h"
#include "platform/os/savefile.h"

namespace rova::formats {

void saveV6File(WorkTableStore& tables, const QString& key, const EstimateContent& parts,
    RowSource& layoutRows, const V6EncodeOptions& options, const QString& fileName)
{
    os::SaveFile file(fileName);
    if (!file.open())
        throw EstimateFileError(file.errorString());
    const std::unique_ptr<RowSource> lines = tables.lineRows(key);
    const std::unique_ptr<RowSource> workItems = tables.workItemRows(key);
    V6Encoder(options).encode(parts, {*lines, *workItems, layoutRows}, [&](QByteArrayView bytes) {
        // A failed write throws out of the sink and so out of encode, before commit is reached.
        if (!file.write(bytes))
            throw EstimateFileError(file.errorString());
    });
    if (!file.commit())
        throw EstimateFileError(file.errorString());
}

} // namespace rova::formats
