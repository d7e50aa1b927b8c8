#pragma once

#include "formats/reportlayout.h"

namespace rova::formats {

/// Gathers the controls of a layout while its records are decoded: keeps a control only when a
/// report can draw it (band kind 1 to 4, pattern 1 to 7, print item code up to 999) and counts
/// the rest, and hands the column records of a detail grid to the grid whose header came last.
class LayoutCollector {
public:
    explicit LayoutCollector(LayoutFormat format);

    ReportLayout& layout() { return layout_; }
    const ReportLayout& layout() const { return layout_; }
    ReportLayout take() { return std::move(layout_); }

    /// The page set-up; a .vrp page set-up keeps the total-only option of the kind-9 record.
    void setPageSetup(const LayoutPageSetup& page);
    /// The total-only option of a .vrp kind-9 record, before or after the page set-up.
    void setTotalOnly(bool totalOnly);
    /// The texts of title record `kind` (1 to 3).
    void setTitleTexts(int kind, const LayoutTitleTexts& texts);
    void add(const LayoutShape& shape);
    void add(const LayoutPicture& picture);
    void add(const LayoutFreeLabel& label);
    void add(const LayoutItemLabel& label);
    void add(const LayoutRuledGrid& grid);
    void add(const LayoutTakeOffGrid& grid);
    /// A detail-grid header; the column records after it fill its columns. A header that is
    /// skipped leaves the following column records without a grid.
    void addDetailGrid(const LayoutDetailGrid& grid);
    /// The width in millimetres of the next column of the last detail grid; nothing without one.
    void addDetailColumn(int widthMm);

private:
    bool keeps(const LayoutPlace& place);

    ReportLayout layout_;
    bool detailGridOpen_ = false;
    bool totalOnly_ = false;
};

} // namespace rova::formats
