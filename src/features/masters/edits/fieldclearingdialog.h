#pragma once

#include "features/masters/edits/coderangedialog.h"
#include "formats/itemworkfiles.h"

#include <memory>

namespace rova::db {
class Session;
class Table;
} // namespace rova::db

namespace rova::masters {

class FieldBoxGroup;

/// The field-clearing dialog `TFrmHani4` ("ﾃﾞｰﾀ削除"): the code range and the twenty-one
/// fields of "削除項目", none ticked as it opens. OK checks the range as the range dialog
/// does, then that the first code has an item and a field is ticked, and empties the ticked
/// fields of every item of the range (texts and the picture emptied, numbers 0), recorded for
/// undo (`ItemBulkEdit`). Every refusal leaves it open with nothing changed.
class FieldClearingDialog : public CodeRangeDialog {
    Q_OBJECT
public:
    FieldClearingDialog(db::Session& itemsSession, const formats::ItemWorkFiles& files,
        int classification, QWidget* owner = nullptr);
    ~FieldClearingDialog() override;

private:
    void rangeAccepted(model::ItemCodeRange range) override;
    void clearFields(db::Table& items) const;

    db::Session& session_;
    formats::ItemWorkFiles files_;
    std::unique_ptr<FieldBoxGroup> fields_;
};

} // namespace rova::masters
