#pragma once

#include "controls/mastertabledialog.h"

namespace rova::reports {

/// `TFrmJMei` (条件名設定): the master of condition names (Q6JYOMEI), named sets of the six
/// captions an estimate's cover prints before its conditions. Sets 1 to 3 cannot be deleted. In
/// pick mode (条件名選択) OK copies the chosen set's `fMei1`–`fMei6` into the estimate header's
/// `fJyo1`–`fJyo6` and leaves the header in edit state, unposted, for the editor.
class ConditionNameDialog : public controls::MasterTableDialog {
    Q_OBJECT
public:
    /// The dialog over the masters alias of `masters`.
    explicit ConditionNameDialog(db::Session& masters, QWidget* owner = nullptr);

    /// Pick mode for the estimate header on which `header` stands.
    void pickFor(db::Table& header);

    /// 条件名変更 of the estimate editor: lets the user pick a set for the header `header`
    /// (the editor's header table); true when OK was pressed.
    static bool choose(db::Session& masters, db::Table& header, QWidget* owner);

private:
    void copyCaptions();

    db::Table* header_ = nullptr;
};

} // namespace rova::reports
