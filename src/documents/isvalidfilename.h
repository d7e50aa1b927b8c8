#pragma once

#include <QString>

namespace rova::documents {

/// The characters a file name of an estimate may not hold, as the Save As warning lists them.
inline constexpr char16_t kForbiddenFileNameChars[] = u"\\/:,;*?\"<>|";

/// False when `name` holds one of \ / : , ; * ? " < > | (Save As refuses such a proposal).
bool IsValidFileName(const QString& name);

} // namespace rova::documents
