#pragma once

#include "model/engine/totalsvector.h"

#include <QString>

namespace rova::model {

/// The totals of an estimate header (Q8KENMEI): fKin and fGenka (Currency), fZai ... fTa2Gen,
/// fZei, fBuKin, fBuGen, fSouKin, fNyukin, fBuKin2, fBuGen2, fTeiKin in TotalsVector order.
struct HeaderRow {
    QString misNo;
    TotalsVector totals;
    int nyuKu = 0; ///< 0 payments come from payment lines, 1 entered by hand
};

} // namespace rova::model
