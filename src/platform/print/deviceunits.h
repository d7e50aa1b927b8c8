#pragma once

/// Lengths on paper and on devices. Report layouts measure in tenths of a millimetre from the
/// paper's top-left corner; a device draws in its own pixels. These conversions are the only
/// place the two meet.
namespace rova::print {

/// The screen resolution layouts were designed at: character spacing and ruled-grid column
/// positions of a layout are pixels at this many dots per inch.
inline constexpr int kScreenDpi = 96;

/// `x` rounded half away from zero (2.5 -> 3, -2.5 -> -3, 1.49 -> 1). Values beyond the range of
/// a 32-bit integer saturate and NaN gives 0, so a damaged length never overflows.
int RoundHalfAway(double x);

/// A length in tenths of a millimetre as device pixels on an axis of `dpi` dots per inch:
/// RoundHalfAway(tenths * dpi / 254). The two names say which axis the caller means.
int TenthMmToDeviceX(int dpi, double tenths);
int TenthMmToDeviceY(int dpi, double tenths);

/// Pixels at `dpi` as millimetres with one decimal, rounded to the nearest tenth with ties to
/// even; 0 for a resolution of 0 or less.
float PixelsToMm(double pixels, int dpi);
/// Millimetres as pixels at `dpi`, rounded to the nearest with ties to even.
int MmToPixels(int dpi, double mm);

/// The width a pen of `width` pixels takes on a device of `dpi` so that thin rules stay visible
/// on printers: from 180 dpi on, 1 becomes dpi / 90, 2 becomes dpi / 60 and 3 becomes dpi / 40
/// (at 600 dpi 6, 10 and 15). Other widths, and every width below 180 dpi, stay.
int ScalePenWidth(int width, int dpi);

} // namespace rova::print
