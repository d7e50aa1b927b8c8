#pragma once

#include <QString>

namespace rova::model {
class EstimateTables;
}

namespace rova::editor {

/// Which item lines DeleteZeroLines deletes: those whose estimate quantity is 0, those whose
/// unit price is 0 (either condition deletes).
struct ZeroLineConditions {
    bool zeroQuantity = true;
    bool zeroPrice = false;
};

/// DeleteZeroLines: deletes the item lines of work item `kouNo` of estimate `key` that meet
/// `conditions`, and those of every sub-item its reference lines lead to (each once). Work-item
/// references, subtotal, tax, note and title lines stay. The ranges of the subtotal and tax
/// lines follow every line that goes; one left covering nothing goes too (and the ranges
/// follow it in turn). A work item that lost lines is numbered 1, 2, 3 ... again. The totals
/// are not recomputed. True when a line was deleted.
bool DeleteZeroLines(
    model::EstimateTables& tables, const QString& key, int kouNo, ZeroLineConditions conditions);

} // namespace rova::editor
