/*
 * Draws layout shapes and pictures onto a print canvas. Each one turns the control's
 * tenth-millimetre rectangle into a device rectangle shifted by dy and dx. Nothing is drawn while
 * the form is cancelled.
 */
#include "features/reports/layout/layoutshapedrawing.h"

#include "features/reports/layout/layoutgeometry.h"
#include "features/reports/layout/layoutimage.h"
#include "features/reports/layout/layoutshape.h"
#include "features/reports/layout/reportcontrols.h"
#include "platform/print/canvas.h"
#include "platform/print/deviceunits.h"

namespace rova::reports {

namespace {

// Each edge helper draws one side of r with whatever pen the canvas holds.
void topEdge(print::Canvas& canvas, const print::DeviceRect& r)
{
    canvas.line(r.left, r.top, r.right, r.top);
}

void bottomEdge(print::Canvas& canvas, const print::DeviceRect& r)
{
    canvas.line(r.left, r.bottom, r.right, r.bottom);
}

void leftEdge(print::Canvas& canvas, const print::DeviceRect& r)
{
    canvas.line(r.left, r.top, r.left, r.bottom);
}

void rightEdge(print::Canvas& canvas, const print::DeviceRect& r)
{
    canvas.line(r.right, r.top, r.right, r.bottom);
}

} // namespace

void ScalePenForDevice(const ReportControls& form, print::Canvas& canvas, bool horizontalAxis)
{
    if (form.cancelled())
        return;
    const print::DeviceMetrics& m = canvas.metrics();
    print::Pen pen = canvas.pen();
    // The pen is widened by the resolution of the chosen axis, so the same width suits devices of
    // any dpi.
    pen.width = print::ScalePenWidth(pen.width, horizontalAxis ? m.dpiX : m.dpiY);
    canvas.setPen(pen);
}

void DrawLayoutShape(const ReportControls& form, print::Canvas& canvas, const LayoutShape& shape,
    double dy, double dx)
{
    if (form.cancelled())
        return;
    const print::DeviceRect r = deviceRectOf(canvas.metrics(), tenthMmRectOf(shape.size), dy, dx);
    canvas.setPen(shape.pen);
    canvas.setBrush(shape.brush);
    // This must follow setPen, because the scaling reads the canvas pen back; setting the shape's
    // pen afterwards would undo the widening. Shapes always scale by the horizontal resolution.
    ScalePenForDevice(form, canvas, true);
    switch (shape.kind) {
    case ShapeKind::Circle:
        canvas.ellipse(r);
        break;
    case ShapeKind::Rectangle:
        // The fill comes first so the four edges are drawn over it and stay visible.
        canvas.fillRect(r);
        topEdge(canvas, r);
        rightEdge(canvas, r);
        bottomEdge(canvas, r);
        leftEdge(canvas, r);
        break;
    case ShapeKind::VerticalLine:
        leftEdge(canvas, r);
        break;
    case ShapeKind::HorizontalLine:
        topEdge(canvas, r);
        break;
    case ShapeKind::TopAndBottom:
        topEdge(canvas, r);
        bottomEdge(canvas, r);
        break;
    case ShapeKind::LeftAndRight:
        leftEdge(canvas, r);
        rightEdge(canvas, r);
        break;
    }
}

void DrawLayoutImage(const ReportControls& form, print::Canvas& canvas, const LayoutImage& image,
    double dy, double dx)
{
    // A null picture draws nothing rather than an empty frame.
    if (form.cancelled() || image.picture.isNull())
        return;
    canvas.drawImage(
        deviceRectOf(canvas.metrics(), tenthMmRectOf(image.size), dy, dx), image.picture);
}

} // namespace rova::reports
