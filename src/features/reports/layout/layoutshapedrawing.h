#pragma once

namespace rova::print {
class Canvas;
}

namespace rova::reports {

class ReportControls;
struct LayoutImage;
struct LayoutShape;

/// Widens the canvas pen for high-resolution devices (print::ScalePenWidth) by the horizontal
/// resolution when `horizontalAxis` is set (vertical rules, shapes), else the vertical one
/// (horizontal rules). Nothing while `form` is cancelled.
void ScalePenForDevice(const ReportControls& form, print::Canvas& canvas, bool horizontalAxis);

/// Draws `shape` moved by (dx, dy) tenths of a millimetre: a filled ellipse for a circle, a
/// filled rectangle with its four edges, or the single edges of the other kinds (left; top; top
/// and bottom; left and right), with the shape's pen widened for the device.
void DrawLayoutShape(const ReportControls& form, print::Canvas& canvas, const LayoutShape& shape,
    double dy, double dx);

/// Draws the picture of `image` stretched into its rectangle; nothing without a picture.
void DrawLayoutImage(const ReportControls& form, print::Canvas& canvas, const LayoutImage& image,
    double dy, double dx);

} // namespace rova::reports
