/*
 * Answers the two default label flags by looking up the print item code in fixed inclusive ranges.
 * A code outside every range gets false.
 */
#include "formats/defaultitemflags.h"

#include <algorithm>
#include <iterator>

namespace rova::formats {

namespace {

struct CodeRange {
    int first;
    int last;
};

constexpr CodeRange kCommaCodes[] = {{11, 14}, {27, 27}, {29, 30}, {33, 34}, {44, 48}, {51, 65},
    {69, 69}, {71, 71}, {74, 75}, {77, 77}, {79, 97}, {103, 126}, {141, 141}};
constexpr CodeRange kYenCodes[] = {{11, 14}, {44, 44}, {53, 65}};

template <std::size_t N> bool inRanges(const CodeRange (&ranges)[N], int code)
{
    // Both ends of a range are inclusive: {27, 27} matches only 27, and 15 lies between {11, 14}
    // and {27, 27}, so it gets no comma flag.
    return std::any_of(std::begin(ranges), std::end(ranges),
        [code](const CodeRange& range) { return code >= range.first && code <= range.last; });
}

} // namespace

bool DefaultCommaFlag(int code)
{
    return inRanges(kCommaCodes, code);
}

bool DefaultYenFlag(int code)
{
    return inRanges(kYenCodes, code);
}

} // namespace rova::formats
