#pragma once

#include "formats/reportlayout.h"

#include <QString>

namespace rova::reports::test {

/// A layout of report kind `kind` on A4 with margins of 10 mm (top and left) and 5 mm, page
/// header 30 mm (20 mm on pattern 2), column heading 8 mm, detail rows 5 mm and page foot 10 mm,
/// `firstRows` rows on the first page and `followingRows` on the others; no controls.
formats::ReportLayout layoutOf(char kind = '1', int firstRows = 3, int followingRows = 4);

/// The most rows a layout damaged by a flipped byte asks of a page.
constexpr int kDamagedRowsAPage = 32767;
/// The detail rows of layoutOf's first page that begin on its A4 paper (297 mm): those from
/// 48 mm (margin, page header and column heading) down, 5 mm each.
constexpr int kFirstPageRowsOnA4 = (2970 - 480 + 49) / 50;

/// A place of band kind `band` and pattern `pattern`.
formats::LayoutPlace placeOf(int band, int pattern, int left = 0, int top = 0, int width = 200,
    int height = 45, int stackingOrder = 0);

/// An item label of print item `code` at `place`, in ＭＳ 明朝 10 points.
formats::LayoutItemLabel itemLabelOf(
    const formats::LayoutPlace& place, int code, int alignment = 0, int suffix = 0);
/// A free label with `caption` at `place`.
formats::LayoutFreeLabel freeLabelOf(const formats::LayoutPlace& place, const QString& caption);

} // namespace rova::reports::test
