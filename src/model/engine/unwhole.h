#pragma once

#include <QString>

#include <vector>

namespace rova::model {

/// One thing of an estimate that is not whole: a value of a line that differs from what the
/// line's rule gives it, or the totals of a work item or of the header that disagree with
/// their lines.
struct Unwhole {
    int kouNo = 0; ///< the work item
    int gyoNo = 0; ///< the line; 0 for the totals of work item `kouNo` (0: the header's)
    QString field; ///< the field (a line's) or "totals"
    QString held; ///< what it holds
    QString whole; ///< what it would hold whole

    /// "line 1:3 fSouKin 110, whole 220" or "work item 1 totals".
    QString text() const;
};

using UnwholeList = std::vector<Unwhole>;

} // namespace rova::model
