#pragma once

#include "documents/gridlayoutcolumn.h"
#include "formats/viewstate.h"

#include <vector>

namespace rova::documents {

/// What a document asks of the window that shows it when the estimate is saved or backed up:
/// the view state that travels in the file and the detail grid's columns as they stand
/// (widths the user dragged included).
class DocumentView {
public:
    virtual ~DocumentView() = default;

    /// Whether the work-item tree is hidden and the grid layout (`GridLayoutNo`) in use.
    virtual formats::ViewState viewState() const = 0;
    /// The detail grid's columns, in column order.
    virtual std::vector<GridLayoutColumn> gridColumns() const = 0;
};

} // namespace rova::documents
