#pragma once

#include "formats/reportlayout.h"

#include <QByteArray>

/// The readable description of a report layout (JSON) that the default layouts are kept in.
/// Lengths are tenths of a millimetre from the band's top-left corner, as in the layout records.
///
///     {
///       "kind": "1", "paper": 1, "margins": [left, top, right, bottom],
///       "heights": {"header": [p1, p2], "heading": [p1, p2], "detail": [p1, p2],
///                   "foot": [p1, p2]},
///       "rows": [first page, following pages], "numbering": [first counter, number, style],
///       "zeroSuppression": true, "trimDecimals": true, … (the page set-up flags by name),
///       "carryForwardText": "…", "totalText": "…", "broughtForwardText": "…",
///       "titleSource": "3", "followingTitle": "…", "ownPattern2": ["header", …],
///       "dateStyle": 0, "dateSeparator": "/",
///       "titles": {"1": ["…", "…", "…"]}, "repeatText": "〃",
///       "font": "ＭＳ 明朝", "size": 10,
///       "controls": [
///         {"text": "御見積書", "band": "header", "pattern": 1, "at": [x, y, w, h],
///          "size": 20, "style": "bold underline", "align": "centre"},
///         {"item": 13, "band": "header", "pattern": 1, "at": […], "comma": true, "yen": true},
///         {"shape": "hline", "band": "header", "pattern": 1, "at": […], "pen": 2},
///         {"grid": "ruled", "band": "detail", "pattern": 2, "at": […], "widths": […],
///          "rows": 1, "frame": 2, "rowStyle": "dot"},
///         {"grid": "detail", … , "widths": [mm, …], "rows": 1}
///       ]
///     }
///
/// Bands are "header" (1), "detail" (2), "foot" (3) and "heading" (4).
namespace rova::layouttool {

/// The layout a description holds; throws std::runtime_error naming the fault.
formats::ReportLayout parseLayoutDescription(const QByteArray& json);

} // namespace rova::layouttool
