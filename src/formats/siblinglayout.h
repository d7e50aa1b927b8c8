#pragma once

#include "formats/generationlayout.h"

/// The record layouts of the sibling products' estimate formats, written never read:
/// ノルヴィ V2 (.qt2), ノルヴィ (.qt1) and ペルカ (.ql1). Kinds 0 to 6 are numbered as in every
/// generation; long texts and chunks are kinds 10 and 11, laid out as the current generation's
/// kinds 7 and 8.
namespace rova::formats::sibling {

inline constexpr unsigned char kLongTextKind = 10;
inline constexpr unsigned char kChunkKind = 11;

const GenerationLayout& qt2();
const GenerationLayout& qt1();
const GenerationLayout& ql1();

} // namespace rova::formats::sibling
