#pragma once

#include "formats/row.h"
#include "formats/viewstate.h"

#include <QString>

#include <vector>

namespace rova::formats {

/// What an estimate writer takes beside the work tables: the editor window's state.
struct EstimateWriteOptions {
    /// The folder of the report layout files (INI value RepDir), for the embedded reports.
    QString reportFolder;
    /// The editor's view state (current generation only).
    ViewState view;
    /// The columns of the editor's detail grid as Q7Grid rows, in column order: the grid
    /// layout of generations 1 to 4 and of the sibling formats. Empty without a window.
    std::vector<Row> detailColumns;
};

} // namespace rova::formats
