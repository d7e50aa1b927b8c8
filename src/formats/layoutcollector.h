#pragma once

#include "formats/layoutrecordview.h"
#include "formats/reportlayout.h"

#include <optional>

namespace rova::formats {

/// Gathers the controls of a layout while its records are decoded: keeps a control only when a
/// report can draw it (band kind 1 to 4, pattern 1 to 7, print item code up to 999) and counts
/// the rest, clamps the font size of a label to kMaxLayoutFontPoints, and hands the column
/// records of a detail grid to the grid whose header came last.
class LayoutCollector {
public:
    explicit LayoutCollector(LayoutFormat format);

    ReportLayout& layout() { return layout_; }
    const ReportLayout& layout() const { return layout_; }
    ReportLayout take() { return std::move(layout_); }

    /// The page set-up record read last (a later one replaces it); the decoder decodes it when
    /// every record is read. The view points into the decoded bytes.
    void setPageRecord(const LayoutRecordView& record) { pageRecord_ = record; }
    const std::optional<LayoutRecordView>& pageRecord() const { return pageRecord_; }
    /// The page set-up; a .vrp page set-up keeps the total-only option of the kind-9 record.
    void setPageSetup(LayoutPageSetup page);
    /// The total-only option of a .vrp kind-9 record, before or after the page set-up.
    void setTotalOnly(bool totalOnly);
    /// The texts of title record `kind` (1 to 3).
    void setTitleTexts(int kind, const LayoutTitleTexts& texts);
    void add(LayoutShape shape);
    void add(LayoutPicture picture);
    void add(LayoutFreeLabel label);
    void add(LayoutItemLabel label);
    void add(LayoutRuledGrid grid);
    void add(LayoutTakeOffGrid grid);
    /// A detail-grid header; the column records after it fill its columns. A header that is
    /// skipped leaves the following column records without a grid.
    void addDetailGrid(LayoutDetailGrid grid);
    /// The width in millimetres of the next column of the last detail grid; nothing without one.
    void addDetailColumn(int widthMm);

private:
    bool keeps(const LayoutPlace& place);
    static void bound(LayoutFont& font);

    ReportLayout layout_;
    std::optional<LayoutRecordView> pageRecord_;
    bool detailGridOpen_ = false;
    bool totalOnly_ = false;
};

} // namespace rova::formats
