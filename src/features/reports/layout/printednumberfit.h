#pragma once

#include <QString>

namespace rova::print {
class Canvas;
struct Font;
} // namespace rova::print

namespace rova::reports {

/// The smallest size a number shrinks to before its box is filled with "#".
constexpr int kLegibleNumberPoints = 6;

/// Whether `text` prints a number: digits with their signs, separators and the yen sign.
bool isPrintedNumber(const QString& text);

/// A printed number is never cut: one wider than `width` is drawn at the largest smaller size
/// it fits, down to kLegibleNumberPoints, and past that the box is filled with "#". The size
/// is searched, not counted down, so a size of any magnitude is fitted at once. Sets the
/// canvas font the returned text is drawn in (`font` or a smaller size of it).
QString fitNumberToWidth(print::Canvas& canvas, print::Font font, const QString& text, int width);

} // namespace rova::reports
