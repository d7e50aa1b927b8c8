#pragma once

#include "model/picturelimit.h"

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

} // namespace rova::formats
