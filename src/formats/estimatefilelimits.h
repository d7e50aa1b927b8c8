#pragma once

#include "model/picturelimit.h"
#include "platform/os/readablefile.h"

#include <QtGlobal>

namespace rova::formats {

struct GenerationLayout;

/// The largest picture of a line (see picturelimit.h).
using model::kMaxPictureBytes;

/// The largest file an estimate of `layout`'s generation can be. No reader has to read
/// further: a larger file is refused before it is read (see estimatefilelimits.cpp for how the
/// limit follows from the largest estimate and the record sizes).
qint64 maxEstimateFileSize(const GenerationLayout& layout);
/// The same for the DOS generation (.qv4).
qint64 maxDosFileSize();

/// maxEstimateFileSize as the bound of a reader that opens an estimate file of `layout`'s
/// generation to read a part of it (the estimate list's header, the embedded report files).
os::ReadLimit estimateFileLimit(const GenerationLayout& layout);

} // namespace rova::formats
