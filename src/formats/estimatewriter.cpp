/*
 * Both write calls differ only in the Output they hand to the subclass's encode. One streams the
 * producer's bytes through saveStreamed, the other writes them straight to the device. run turns
 * any std::exception into errorString() and false.
 */
#include "formats/estimatewriter.h"

#include "formats/estimatefileerror.h"
#include "formats/estimatefilesave.h"

#include <QIODevice>

namespace rova::formats {

bool EstimateWriter::write(
    const QString& fileName, const QString& key, os::SaveFile::LinkAtTarget link)
{
    return run([&] {
        encode(
            key, fileName, [&](const Producer& produce) { saveStreamed(fileName, produce, link); });
    });
}

bool EstimateWriter::write(QIODevice& device, const QString& key, const QString& fileName)
{
    return run([&] {
        encode(key, fileName, [&](const Producer& produce) {
            produce([&](QByteArrayView bytes) {
                // A short write throws and stops the producer; whatever was already written stays
                // on the device.
                if (device.write(bytes.data(), bytes.size()) != bytes.size())
                    throw EstimateFileError(device.errorString());
            });
        });
    });
}

bool EstimateWriter::run(const std::function<void()>& action)
{
    error_.clear();
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        error_ = QString::fromUtf8(error.what());
        return false;
    }
}

} // namespace rova::formats
