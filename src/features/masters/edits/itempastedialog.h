#pragma once

#include "features/masters/edits/itempaste.h"
#include "formats/itemworkfiles.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLineEdit;

namespace rova::db {
class Session;
}

namespace rova::masters {

/// The paste dialog `TFrmHpt` ("複写設定"): the destination code `eStrHin` and the twenty
/// fields to copy, all ticked as it opens. OK checks the destination (a code of an existing
/// classification), asks before a paste that does not fit into the classification, then
/// pastes (`ItemPaste`) and closes; every refusal leaves it open.
class ItemPasteDialog : public QDialog {
    Q_OBJECT
public:
    ItemPasteDialog(
        db::Session& itemsSession, const formats::ItemWorkFiles& files, QWidget* owner = nullptr);

    void presetDestination(int code);
    /// The last code pasted by a dialog closed with OK.
    int lastPasted() const { return lastPasted_; }
    PasteChoice choice() const;

private:
    struct FieldBox {
        formats::ItemRecordField field;
        QCheckBox* box;
    };

    void confirm();
    bool destinationRefused(int destination);

    db::Session& session_;
    formats::ItemWorkFiles files_;
    QLineEdit* destination_;
    std::vector<FieldBox> boxes_;
    QCheckBox* picture_ = nullptr;
    int lastPasted_ = 0;
};

} // namespace rova::masters
