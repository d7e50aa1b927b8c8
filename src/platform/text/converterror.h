#pragma once

#include <QString>

#include <stdexcept>

namespace rova::text {

/// A text that cannot be read as the number asked for. Its message is the platform's text,
/// shown to the user by the application-wide error handler.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }

    /// The message as the program shows it.
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace rova::text
