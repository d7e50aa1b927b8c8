#pragma once

#include "features/masters/edits/coderangedialog.h"
#include "features/masters/edits/itemcodechange.h"

class QCheckBox;

namespace rova::db {
class Session;
}

namespace rova::masters {

/// The code-change dialog `TFrmHani3` ("品名ｺｰﾄﾞ変更"): the code range, the new first code
/// `eNewHin` and "ｺｰﾄﾞを振り直す" (`cReNum`). OK checks the range as the range dialog does,
/// then the request (`ItemCodeChange`), and moves the items; every refusal beeps, says why
/// and leaves it open with nothing changed.
class CodeChangeDialog : public CodeRangeDialog {
    Q_OBJECT
public:
    CodeChangeDialog(db::Session& itemsSession, const formats::ItemWorkFiles& files,
        int classification, QWidget* owner = nullptr);

    /// The new code of the last item moved by a dialog closed with OK.
    int lastMoved() const { return lastMoved_; }

private:
    void rangeAccepted(model::ItemCodeRange range) override;
    void refuse(CodeChangeRefusal refusal);

    db::Session& session_;
    formats::ItemWorkFiles files_;
    QLineEdit* newCode_;
    QCheckBox* renumber_;
    int lastMoved_ = 0;
};

} // namespace rova::masters
