#pragma once

#include "platform/print/recordedpage.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// One page of the preview page file as bytes: a slice that begins with a 16-byte header (the
/// mark "RVPG", the format version and the slice's whole byte count, as an enhanced metafile
/// begins with its own size) followed by the page's metrics and operations.
namespace rova::print::previewslice {

inline constexpr qint64 kHeaderSize = 16;
/// A page's operations beyond this count are damage, not a page.
inline constexpr quint32 kMaxOperations = 10000000;

/// The bytes of `page` as one slice, header included.
QByteArray encode(const RecordedPage& page);

/// The byte count a slice header announces; empty when `header` (kHeaderSize bytes) is no
/// slice header of this format.
std::optional<qint64> sliceSize(const QByteArray& header);

/// The page of a whole slice (header included); empty with `error` set when the bytes are no
/// page.
std::optional<RecordedPage> decode(const QByteArray& slice, QString& error);

} // namespace rova::print::previewslice
