#pragma once

#include <QStringView>

#include <optional>

namespace rova::editor {

/// What the opening rule of the editor's 見積書 menu (K1Click) looks at.
struct EstimateMenuState {
    bool detailPage = false; ///< the detail page is shown
    bool hasLines = false; ///< the shown work item has lines
    bool lineMode = false; ///< 表形式で入力 is off
    bool browsing = false; ///< no line is being edited
    int code = 0; ///< the current line's code (0 for none)
    int shownWorkItem = 0;
    bool invoice = false; ///< the print title is 請求書
};

/// Whether the 見積書 item `id` is enabled in `state` by the menu's opening rule: 上の階層へ
/// (MnUeKai), 表形式で入力 (MnDEdit), 再計算 (K11), 明細ﾌﾟﾛﾊﾟﾃｨ (MnMEdit), 品登録 (MnTou),
/// URLのﾍﾟｰｼﾞを開く (MnURL1), 明細ﾍｯﾀﾞ選択 (MnHSet), 明細ﾚｲｱｳﾄ選択 (MnLayout) and 請求繰越処理
/// (MnKuri). Empty for an item the rule leaves as it is. An item without its work stays
/// disabled whatever the rule says.
std::optional<bool> estimateMenuRule(QStringView id, const EstimateMenuState& state);

} // namespace rova::editor
