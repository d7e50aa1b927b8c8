/*
 * Builders that let a layout write its cover as a constexpr table of CoverStep values. Each
 * builder fills only the fields its operation reads and leaves the rest at the struct's defaults;
 * writeCover then runs the table in order. The CoverWhen short names at the end let a table say
 * when a step runs.
 */
#pragma once

#include "features/export/workbook/coverstep.h"

namespace rova::exports::cover {

// Short forms for the layouts' cover tables.

constexpr CoverStep value(const char* at, CoverText text, CoverWhen when = CoverWhen::Always)
{
    return {CoverOp::Value, at, text, "", 0, 0, when};
}
constexpr CoverStep literal(const char* at, const char* text, CoverWhen when = CoverWhen::Always)
{
    return {CoverOp::Value, at, CoverText::Literal, text, 0, 0, when};
}
constexpr CoverStep font(const char* at, double size, CoverWhen when = CoverWhen::Always)
{
    return {CoverOp::FontSize, at, CoverText::Literal, "", size, 0, when};
}
constexpr CoverStep left(const char* at, CoverWhen when = CoverWhen::Always)
{
    return {CoverOp::AlignLeft, at, CoverText::Literal, "", 0, 0, when};
}
constexpr CoverStep center(const char* at, CoverWhen when = CoverWhen::Always)
{
    return {CoverOp::AlignCenter, at, CoverText::Literal, "", 0, 0, when};
}
constexpr CoverStep right(const char* at, CoverWhen when = CoverWhen::Always)
{
    return {CoverOp::AlignRight, at, CoverText::Literal, "", 0, 0, when};
}
constexpr CoverStep merge(const char* at, CoverWhen when = CoverWhen::Always)
{
    return {CoverOp::Merge, at, CoverText::Literal, "", 0, 0, when};
}
constexpr CoverStep textFormat(const char* at, CoverWhen when = CoverWhen::Always)
{
    return {CoverOp::TextFormat, at, CoverText::Literal, "", 0, 0, when};
}
// From here on the builders take no CoverWhen, so their steps run whenever writeCover reaches
// them; a border is still left out when the borders option is off.
constexpr CoverStep yen(const char* at)
{
    return {CoverOp::CurrencyFormat, at};
}
constexpr CoverStep height(const char* rows, double points)
{
    return {CoverOp::RowHeight, rows, CoverText::Literal, "", points};
}
// Line style and weight travel as doubles in number and weight, and runStep turns them back to
// int; style 2 is the one runStep treats as a dotted rule.
constexpr CoverStep border(const char* at, int lineStyle, int weight)
{
    return {CoverOp::Border, at, CoverText::Literal, "", double(lineStyle), double(weight)};
}
// The range is always "A1" and plays no part: runStep passes number and weight as the box's left
// and top in points, with a fixed 37 by 37 size.
constexpr CoverStep box(double leftPoints, double topPoints)
{
    return {CoverOp::Box, "A1", CoverText::Literal, "", leftPoints, topPoints};
}
constexpr CoverStep pageBreak(const char* at)
{
    return {CoverOp::PageBreak, at};
}
constexpr CoverStep sheetFont(double size)
{
    return {CoverOp::SheetFontSize, "A1", CoverText::Literal, "", size};
}

constexpr CoverWhen company = CoverWhen::Company;
constexpr CoverWhen pagesOnly = CoverWhen::PageBreaks;
constexpr CoverWhen keepInSpeed = CoverWhen::KeepInSpeed;
constexpr CoverWhen notInSpeed = CoverWhen::NotInSpeed;

} // namespace rova::exports::cover
