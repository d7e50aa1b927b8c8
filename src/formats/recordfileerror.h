#pragma once

#include <QString>

#include <stdexcept>

namespace rova::formats {

/// A failure to create, read, write or copy one of the work folder's record files (the item
/// clipboard, undo and redo files); its message names the file and is shown to the user.
class RecordFileError : public std::runtime_error {
public:
    explicit RecordFileError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

} // namespace rova::formats
