#pragma once

#include <QString>

namespace rova::documents {

/// The warning for a file that holds no estimate (empty, or no whole record): the reader's
/// text naming the file, with the information tone and the single Yes button.
void warnNotEstimateFile(const QString& filePath);

} // namespace rova::documents
