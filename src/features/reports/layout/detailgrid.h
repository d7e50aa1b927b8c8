#pragma once

#include "features/reports/layout/columngrid.h"
#include "features/reports/layout/printablesize.h"

#include <cstdint>

namespace rova::reports {

/// The inner margins of a detail grid's cells, in tenths of a millimetre.
struct CellPadding {
    int left = 5;
    int top = 5;
    int right = 10;
    int bottom = 5;
};

/// `TRVMeisaiGridEx`: the detail grid of a layout ("MPr" names): ruled columns of given widths
/// in which the report prints the detail lines. A new grid has 5 columns of 20 mm and 5 rows.
class DetailGrid : public ColumnGrid {
public:
    explicit DetailGrid(const QString& name = QString());

    const PrintableSize<std::int16_t>& size() const { return size_; }
    void setSize(const PrintableSize<std::int16_t>& size) { size_ = size; }
    const CellPadding& padding() const { return padding_; }
    void setPadding(const CellPadding& padding) { padding_ = padding; }
    const QString& linkObject() const { return linkObject_; }
    void setLinkObject(const QString& linkObject) { linkObject_ = linkObject; }
    int linkNo() const { return linkNo_; }
    void setLinkNo(int linkNo) { linkNo_ = linkNo; }

    /// 0 or less becomes 1. More than one column resizes the array, new columns being 20 mm
    /// wide with the defaults; a count of 1 keeps the array as it is.
    void setColumnCount(int count);
    /// Sets the width of column `index` in millimetres; ignored beyond the array.
    void setColumnWidth(int index, double width);

private:
    PrintableSize<std::int16_t> size_;
    CellPadding padding_;
    QString linkObject_;
    int linkNo_ = 0;
};

} // namespace rova::reports
