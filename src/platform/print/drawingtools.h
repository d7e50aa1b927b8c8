#pragma once

#include <QColor>
#include <QString>

/// The pen, brush and font a canvas draws with, in the terms layouts store them: styles are the
/// ordinal values of the original platform's enumerations.
namespace rova::print {

enum class PenStyle { Solid = 0, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
enum class BrushStyle {
    Solid = 0,
    Clear,
    Horizontal,
    Vertical,
    ForwardDiagonal,
    BackwardDiagonal,
    Cross,
    DiagonalCross
};
/// Horizontal alignment of texts; the values are those of layout records.
enum class TextAlignment { Left = 0, Right = 1, Centre = 2 };

/// A pen of `width` device pixels; 0 draws one pixel wide.
struct Pen {
    QColor colour = Qt::black;
    PenStyle style = PenStyle::Solid;
    int width = 1;

    bool operator==(const Pen&) const = default;
};

struct Brush {
    QColor colour = Qt::white;
    BrushStyle style = BrushStyle::Solid;

    bool operator==(const Brush&) const = default;
};

/// A font by family and size in points; the canvas turns the points into pixels of its device.
/// Windows family names ("ＭＳ Ｐゴシック") are drawn with the installed Japanese faces.
struct Font {
    QString family;
    int points = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor colour = Qt::black;

    bool operator==(const Font&) const = default;
};

/// The pen style of a stored ordinal; values beyond the enumeration draw solid.
PenStyle penStyleOf(int ordinal);
/// The brush style of a stored ordinal; values beyond the enumeration fill solid.
BrushStyle brushStyleOf(int ordinal);
/// The font of a stored style byte: bit 0 bold, 1 italic, 2 underline, 3 strike-out.
Font fontOf(const QString& family, int points, int styleBits, const QColor& colour);

} // namespace rova::print
