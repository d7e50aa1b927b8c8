/*
 * Maps each paper choice to its layout and lists the paper names in the same order. The eight
 * layouts are built once, on the first call, into a static array.
 */
#include "features/export/workbook/layouttables.h"

#include <array>
#include <stdexcept>

namespace rova::exports {

const WorkbookLayout& workbookLayout(int paper)
{
    static const std::array<WorkbookLayout, 8> layouts{a4LandscapeRemarksLayout(true),
        a4LandscapeRemarksLayout(false), a4PortraitRemarksLayout(), a4PortraitPlainLayout(),
        b5PortraitPlainLayout(), b5LandscapeRemarksLayout(false), b5LandscapeCoverLayout(),
        b5LandscapeRemarksLayout(true)};
    // at() throws std::out_of_range when paper is too large. A negative paper converts to a huge
    // size_t and throws as well.
    return layouts.at(std::size_t(paper));
}

std::span<const char* const> workbookPaperNames()
{
    static const char* const names[] = {"Ａ4横備考つき（品名及び仕様別）", "Ａ4横備考つき",
        "Ａ4縦備考つき", "Ａ4縦備考なし", "Ｂ5縦備考なし", "Ｂ5横備考つき",
        "Ｂ5横備考つき（表紙別）", "Ｂ5横備考つき（品名及び仕様別）"};
    return names;
}

} // namespace rova::exports
