#pragma once

#include <QtGlobal>

namespace rova::model {

/// The largest picture a line or an item may carry: 16 MiB. A picture is a JPEG of a few
/// hundred kilobytes; storing a larger one is refused, reading an estimate file refuses one
/// (naming its line) and saving never writes one, so a file's pictures are read a bounded
/// batch at a time.
inline constexpr qint64 kMaxPictureBytes = qint64(16) << 20;

} // namespace rova::model
