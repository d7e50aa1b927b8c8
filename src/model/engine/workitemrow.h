#pragma once

#include "model/engine/totalsvector.h"

#include <QString>

namespace rova::model {

/// The fields of a work item (Q8KBN) that the estimate engine reads and writes.
struct WorkItemRow {
    QString misNo;
    int kouNo = 0;
    int flg = 1; ///< 1 attached to a line of its parent, 0 detached
    int oKouNo = 0; ///< parent; DetachedParentNo when detached
    TotalsVector
        totals; ///< fTKin ... fTEGen2, fTZei, fTKake1/2, fTSouKin, fTNyukin, fTKakeF1/2, fTTeiKin
    double rouTan = 0;
    double rouGen = 0;
    int prtCD = 0; ///< print order
    int prtFlg = 0; ///< 0 the breakdown is printed, 1 not printed
};

} // namespace rova::model
