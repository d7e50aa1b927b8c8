#pragma once

#include <QDialog>

class QComboBox;

namespace rova::db {
class Table;
}

namespace rova::editor {

/// The print-layout choice 印刷レイアウト選択 (TFrmLay) of the shown work item: 使用しない or
/// one of the layouts 3 to 7, stored in the work item's `fLayout` (0 for none) on OK.
class PrintLayoutDialog : public QDialog {
    Q_OBJECT
public:
    /// `workItem`: the editor's work-item cursor on the shown work item, named `name`.
    PrintLayoutDialog(db::Table& workItem, const QString& name, QWidget* owner = nullptr);

    /// Shows the dialog modally for work item `kouNo` of the estimate `key`, which the cursor
    /// `workItems` is put on first (wherever it stood); true when the layout was stored,
    /// false also when the estimate has no such work item.
    static bool chooseLayout(db::Table& workItems, const QString& key, int kouNo,
        const QString& name, QWidget* owner = nullptr);

private:
    void store();

    db::Table& workItem_;
    QComboBox* layouts_ = nullptr; ///< CbLayout
};

} // namespace rova::editor
