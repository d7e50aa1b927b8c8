#pragma once

#include "formats/itemworkfiles.h"

#include <map>
#include <memory>

namespace rova::db {
class Session;
class Table;
} // namespace rova::db

namespace rova::masters {

/// A move of the items of a code range to new codes.
struct CodeChangeRequest {
    int first = 0;
    int last = 0;
    int newFirst = 0;
    bool renumber = false; ///< "ｺｰﾄﾞを振り直す": new codes new, new + 1, … in item order
};

/// Why a code change cannot be made, in the order the checks run.
enum class CodeChangeRefusal {
    None,
    DifferentClassifications, ///< first and last code in different classifications
    NewCodeOutside, ///< the new code is no item code
    NoFirstItem, ///< no item has the first code
    NoNewClassification, ///< the new code's classification does not exist
    TargetOutsideClassification, ///< a new code leaves the new code's classification
    TargetTaken, ///< a new code outside the range belongs to an item already
};

/// The code change of the items manager: every item of a range moves to a new code within
/// one classification, keeping the gaps between codes or numbered consecutively. The items
/// leave their codes before any takes its new one, so new codes may overlap the range. Set
/// rows naming a moved item, as set item or as member, follow through the map of old to new
/// codes. The change starts a new undo set (items deleted and inserted, set rows re-coded)
/// and runs in one transaction: a failure loses no item and leaves the previous undo files.
class ItemCodeChange {
public:
    ItemCodeChange(db::Session& itemsSession, const formats::ItemWorkFiles& files);
    ~ItemCodeChange();

    /// Checks the request; on success its last code is cut back to the highest item code at
    /// or below it.
    CodeChangeRefusal check(CodeChangeRequest& request);
    /// Moves the items of a checked request; returns the new code of the last item moved.
    int run(const CodeChangeRequest& request);

private:
    std::map<int, int> newCodes(const CodeChangeRequest& request);
    CodeChangeRefusal checkTargets(const CodeChangeRequest& request);
    void moveItems(const std::map<int, int>& codes);
    void recodeSetRows(const std::map<int, int>& codes);

    db::Session& session_;
    formats::ItemWorkFiles files_;
    std::unique_ptr<db::Table> items_;
};

} // namespace rova::masters
