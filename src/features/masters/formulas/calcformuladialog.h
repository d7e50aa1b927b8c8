#pragma once

#include "features/masters/formulas/formuladialog.h"

namespace rova::masters {

/// `TFrmKis2` (自動計算品番設定): the calculation formulas of auto-calculated items (Q6KIS).
/// Range mode and recalculation mode are shown and typed as their pick texts. A row of range
/// mode 1 ("1 ｺｰﾄﾞ") needs the first kind and item ranges and is checked before it is posted;
/// on a row of mode 2 or 3 the range columns are read-only, emptied when the mode is set, and
/// the cursor passes over them in the direction it travels.
class CalcFormulaDialog : public FormulaDialog {
    Q_OBJECT
public:
    explicit CalcFormulaDialog(db::Session& masters, QWidget* owner = nullptr);

private:
    bool codeRange();
    void rangeModeSet();
    void requireRanges(bool required);
    void checkRanges();
    [[noreturn]] void refuse(const QString& message, bool warning, const char* field);
    void skipRangeColumn();

    int lastKey_ = 0;
};

} // namespace rova::masters
