#pragma once

#include "formats/generationencoder.h"
#include "platform/os/savefile.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace rova::formats {

class WorkTableStore;

/// Encodes the estimate under `key` straight from the work tables: `parts` (header, memo,
/// reports, view, detail columns) with the key's lines and work items read one at a time and
/// `layoutRows` as its grid layouts, handing the bytes to `sink` as they are made. Throws
/// text::ConvertError for a number text that is not a number.
void encodeFromTables(WorkTableStore& tables, const QString& key, const EstimateContent& parts,
    RowSource& layoutRows, const GenerationEncoder& encoder, const ByteSink& sink);

/// Saves the bytes `produce` hands to its sink as `fileName`: they go to a temporary file as
/// they come, which is renamed into place when everything was written and flushed, so a
/// failure leaves the previous file intact. Throws EstimateFileError when the file cannot be
/// saved; what `produce` throws passes through (nothing is saved then). `link` says what a link
/// under `fileName` leads to: the file saved (a name the user gave), or nothing (a name the
/// program made up, where the link is replaced).
void saveStreamed(const QString& fileName, const std::function<void(const ByteSink& sink)>& produce,
    os::SaveFile::LinkAtTarget link = os::SaveFile::LinkAtTarget::Followed);

/// The same save in two steps: the bytes are written to the temporary file at once and put in
/// place only by `commit`; until then, and when dropped without it, the file under the name
/// stays as it was.
class StreamedSave {
public:
    StreamedSave(const QString& fileName, const std::function<void(const ByteSink& sink)>& produce,
        os::SaveFile::LinkAtTarget link = os::SaveFile::LinkAtTarget::Followed);
    /// The same bytes saved under each of `fileNames` at once, made once.
    StreamedSave(const QStringList& fileNames,
        const std::function<void(const ByteSink& sink)>& produce, os::SaveFile::LinkAtTarget link);
    StreamedSave(const StreamedSave&) = delete;
    StreamedSave& operator=(const StreamedSave&) = delete;

    /// Flushes the bytes to disk: every step a full disk may refuse, so that a commit
    /// afterwards only renames. Throws EstimateFileError when it cannot.
    void finish();
    /// Flushes the bytes where not yet done and renames them into place, file by file; throws
    /// EstimateFileError when it cannot.
    void commit();

private:
    std::vector<std::unique_ptr<os::SaveFile>> files_;
};

} // namespace rova::formats
