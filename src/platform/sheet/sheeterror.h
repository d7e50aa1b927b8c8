#pragma once

#include <QString>

#include <stdexcept>

namespace rova::sheet {

/// A workbook that could not be written; the message says why, in the program's words.
class SheetError : public std::runtime_error {
public:
    explicit SheetError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

} // namespace rova::sheet
