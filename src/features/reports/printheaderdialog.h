#pragma once

#include "controls/mastertabledialog.h"

namespace rova::reports {

/// `TFrmPrh` (明細印刷ﾍｯﾀﾞ設定): the master of detail print headers (Q8PRH): column captions,
/// page title and foot texts the estimate report prints for a work item. Headers 98 and 99 are
/// the system's automatic ones and cannot be deleted. In pick mode (明細印刷ﾍｯﾀﾞ選択) OK writes
/// the chosen header's code into the current work item's `fPNo` and posts it; 自動 writes 0.
class PrintHeaderDialog : public controls::MasterTableDialog {
    Q_OBJECT
public:
    /// The dialog over the masters alias of `masters`.
    explicit PrintHeaderDialog(db::Session& masters, QWidget* owner = nullptr);

    /// Pick mode for the work item on which `workItems` stands.
    void pickFor(db::Table& workItems);

    /// 明細ﾍｯﾀﾞ選択 of the estimate editor: positions `workItems` (the editor's work-item
    /// table) on work item `workItem` of estimate `key` and lets the user pick its header;
    /// true when OK or 自動 was pressed (the editor then shows the header). Nothing happens
    /// when the work item is not found.
    static bool choose(db::Session& masters, db::Table& workItems, const QString& key, int workItem,
        QWidget* owner);

private:
    void storeHeader(bool automatic);

    db::Table* workItems_ = nullptr;
};

} // namespace rova::reports
