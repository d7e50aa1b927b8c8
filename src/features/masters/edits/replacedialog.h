#pragma once

#include "features/masters/edits/replaceintext.h"
#include "formats/itemworkfiles.h"

#include <QDialog>
#include <QList>

#include <vector>

class QCheckBox;
class QLineEdit;

namespace rova::db {
class Session;
class Table;
} // namespace rova::db

namespace rova::masters {

/// The replace dialog `TFrmRpl` ("置換"): every occurrence of the search text `eOldMoji` by
/// the replacement `eNewMoji` (ReplaceInText) in the name, part number and unit (`cHinmei`,
/// `cHinban`, `cTani`, all ticked as it opens) of every selected item, letter case matched
/// only with `cMoji`. A changed value keeps what its field holds, cut between characters.
/// Each changed item is recorded once for undo (`ItemBulkEdit`); items without a match are
/// neither changed nor recorded. No field ticked, an empty search text or an empty
/// replacement is refused and leaves it open.
class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    ReplaceDialog(db::Session& itemsSession, const formats::ItemWorkFiles& files, QList<int> codes,
        QWidget* owner = nullptr);

private:
    struct FieldBox {
        const char* field;
        QCheckBox* box;
    };

    void confirm();
    bool refused();
    /// The replaced values of the ticked fields of the item; empty when nothing matched.
    std::vector<std::pair<const char*, QString>> replaced(
        const db::Table& items, const TextReplacement& replacement) const;

    db::Session& session_;
    formats::ItemWorkFiles files_;
    QList<int> codes_;
    QLineEdit* search_;
    QLineEdit* replacement_;
    QCheckBox* matchCase_;
    std::vector<FieldBox> fields_;
};

} // namespace rova::masters
