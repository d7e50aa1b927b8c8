#pragma once

#include <QString>

#include <stdexcept>

namespace rova::formats {

/// A failure of reading or writing an estimate file; its message is shown to the user.
class EstimateFileError : public std::runtime_error {
public:
    explicit EstimateFileError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromUtf8(what()); }
};

/// Runs `action`, turning any other error (database, conversion) into an EstimateFileError
/// with the same message.
template <typename Action> auto asEstimateFileError(Action action)
{
    try {
        return action();
    } catch (const EstimateFileError&) {
        throw;
    } catch (const std::exception& error) {
        throw EstimateFileError(QString::fromUtf8(error.what()));
    }
}

} // namespace rova::formats
