#pragma once

#include <QString>

#include <stdexcept>

namespace rova::estimate_files {

/// A failure of reading or writing an estimate file; its message is shown to the user.
class EstimateFileError : public std::runtime_error {
public:
    explicit EstimateFileError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace rova::estimate_files
