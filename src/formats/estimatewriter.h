#pragma once

#include "formats/generationencoder.h"
#include "platform/os/savefile.h"

#include <QString>

#include <functional>

class QIODevice;

namespace rova::formats {

/// Writes the estimate held under a key in the work tables to a file. Every written format has
/// one writer class of this shape (`GenerationWriter` for all of them today); `writerFor`
/// picks one by the file name. A file is saved through a temporary file renamed into place, so
/// a failure leaves the previous file intact.
class EstimateWriter {
public:
    virtual ~EstimateWriter() = default;
    EstimateWriter(const EstimateWriter&) = delete;
    EstimateWriter& operator=(const EstimateWriter&) = delete;

    /// Writes the estimate of `key` to `fileName`. False on failure (errorString()). `link`:
    /// whether a link under `fileName` is followed (a name the user gave) or replaced (a name
    /// the program made up, as an estimate's work file).
    bool write(const QString& fileName, const QString& key,
        os::SaveFile::LinkAtTarget link = os::SaveFile::LinkAtTarget::Followed);
    /// Writes the same bytes to an open device; `fileName` is the name the file will have,
    /// which may choose a variant of the format (see GenerationLayout::writesReducedVariant).
    bool write(QIODevice& device, const QString& key, const QString& fileName);

    QString errorString() const { return error_; }

protected:
    EstimateWriter() = default;

    /// Hands the bytes of a file to a sink.
    using Producer = std::function<void(const ByteSink& sink)>;
    /// Puts the bytes a producer makes into the file or device being written.
    using Output = std::function<void(const Producer& produce)>;

    /// Writes the estimate of `key` as the file `fileName`: gathers what the file needs, then
    /// gives `output` the producer of its bytes. Throws on failure.
    virtual void encode(const QString& key, const QString& fileName, const Output& output) = 0;

private:
    bool run(const std::function<void()>& action);

    QString error_;
};

} // namespace rova::formats
