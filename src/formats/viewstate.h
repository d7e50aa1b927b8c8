#pragma once

namespace rova::formats {

/// The editor window's view of an estimate that travels in the file: whether the work-item
/// tree was hidden and which grid layout (`GridLayoutNo`) was in use at saving.
struct ViewState {
    bool treeHidden = false;
    int layoutNo = 0;

    bool operator==(const ViewState&) const = default;
};

} // namespace rova::formats
