#pragma once

#include "formats/generationlayout.h"

/// Record layouts of the older generations: 586-byte records of generations 5 (.qi5) and 4
/// (.qi4), 346-byte records of generations 1 to 3 (.qi3, .qia, .rov).
namespace rova::formats::old {

inline constexpr int kGeneration5Version = 500; ///< `fvGen5`
inline constexpr int kGeneration4Version = 400; ///< `fvGen4`
inline constexpr int kGeneration3Version = 300; ///< `fvGen3`

const GenerationLayout& generation5();
const GenerationLayout& generation4();
/// Generations 1 to 3 share one layout; generation 3 alone fills fSyaCD, fHatCD and the memo.
const GenerationLayout& generation3();

/// Fields of one column slot of the detail-grid records of generations 1 to 4 (stride per
/// slot), as Q7Grid fields.
std::span<const RecordField> detailColumnFields();

} // namespace rova::formats::old
