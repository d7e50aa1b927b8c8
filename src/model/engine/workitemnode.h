#pragma once

#include <QString>

#include <vector>

namespace rova::model {

/// One node of the editor's work-item tree: a reference line and the work item it refers to.
struct WorkItemNode {
    /// Image of a work item whose breakdown is not printed.
    static constexpr int NotPrintedImage = 52;

    int kouNo = 0;
    QString text; ///< the number left-aligned in three characters, then a blank and the name
    int imageIndex = 0;
    int selectedIndex = 1;
    std::vector<WorkItemNode> children;
};

} // namespace rova::model
