/*
 * Turns stored ordinals and style bits into drawing tools. Out-of-range ordinals become solid
 * rather than being cast into the enumeration.
 */
#include "platform/print/drawingtools.h"

namespace rova::print {

PenStyle penStyleOf(int ordinal)
{
    if (ordinal < 0 || ordinal > int(PenStyle::InsideFrame))
        return PenStyle::Solid;
    return PenStyle(ordinal);
}

BrushStyle brushStyleOf(int ordinal)
{
    if (ordinal < 0 || ordinal > int(BrushStyle::DiagonalCross))
        return BrushStyle::Solid;
    return BrushStyle(ordinal);
}

Font fontOf(const QString& family, int points, int styleBits, const QColor& colour)
{
    Font font;
    font.family = family;
    font.points = points;
    // A styleBits of 5 (binary 101) gives bold and underline; bits above 3 are ignored.
    font.bold = (styleBits & 1) != 0;
    font.italic = (styleBits & 2) != 0;
    font.underline = (styleBits & 4) != 0;
    font.strikeOut = (styleBits & 8) != 0;
    font.colour = colour;
    return font;
}

} // namespace rova::print
