#pragma once

#include <span>

/// In-place conversion of the DOS generation's reals (Microsoft Binary Format) to IEEE numbers.
/// The DOS estimate reader decodes its fields through rova::text::readMbf32 and friends; these
/// routines serve callers that hold a field as raw bytes and want it converted where it lies.
namespace rova::formats {

/// Converts 4 bytes holding an MBF single, low byte first, into an IEEE single, low byte first.
void MbfSingleToIeee(std::span<char, 4> field);

/// Converts 8 bytes holding an MBF double, low byte first, into an IEEE double, low byte first.
void MbfDoubleToIeee(std::span<char, 8> field);

/// Reverses the bytes of a field stored high byte first, then converts a 4-byte field as an MBF
/// single and an 8-byte field as an MBF double; a 2-byte field is left a 16-bit integer.
/// Returns 0 for the sizes 2, 4 and 8, and 1 for any other size (whose bytes are only reversed).
int MbfToIeee(std::span<char> field);

} // namespace rova::formats
