/*
 * Checks that ShowInputGuide writes a prompt into the first status panel and key help into the
 * second, for a given guide code and editor state. Each call builds a fresh two-panel status bar
 * and puts "old" in the first panel, so an emptied prompt shows. It returns the text of both
 * panels.
 */
#include "controls/showinputguide.h"
#include "platform/ui/statuspanels.h"

#include <gtest/gtest.h>

#include <QStatusBar>

using rova::controls::InputGuideState;
using rova::controls::ShowInputGuide;

namespace {

struct Shown {
    QString prompt, keys;
};

Shown show(quint8 code, InputGuideState editor = {})
{
    QStatusBar bar;
    rova::ui::StatusPanels panels(bar, {300, 200});
    panels.setText(0, QStringLiteral("old"));
    ShowInputGuide(panels, code, editor);
    return {panels.text(0), panels.text(1)};
}

} // namespace

TEST(ShowInputGuide, WritesThePromptAndKeyHelpOfTheCode)
{
    // The three editor states differ only in their two flags. Code 29 shows how the key help
    // follows the state while the prompt stays the same.
    const InputGuideState lineMode{false, true};
    const InputGuideState cellsBrowsing{true, true};
    const InputGuideState cellsEditing{true, false};
    struct Case {
        quint8 code;
        InputGuideState editor;
        const char* prompt;
        const char* keys;
    };
    // Codes with no guide, such as 66 and 255, empty the prompt and show only the Esc cancel key,
    // while code 0 writes a single space.
    const Case cases[] = {
        {0, lineMode, " ", "[キャンセル：Esc]"},
        {1, lineMode, "見積番号 入力（半角１２文字以内）", "[キャンセル：Esc]"},
        {23, lineMode, "", "[キャンセル：Esc]"},
        {25, cellsBrowsing, "", "[追加：↓] [挿入：Ins] [削除：Ctrl+Del]"},
        {28, lineMode, "品名／項目名　入力（４０文字以内）／項目名...Ｆ １",
            "[登録：↑↓] [キャンセル：Esc]"},
        {29, lineMode, "数量　入力", "[登録：↑↓] [キャンセル：Esc]"},
        {29, cellsBrowsing, "数量　入力", "[追加：↓] [挿入：Ins] [削除：Ctrl+Del]"},
        {29, cellsEditing, "数量　入力", "[登録：↑↓] [キャンセル：Esc]"},
        {38, cellsBrowsing, "明細選択 ↑↓／明細入力...エンターキー／上の階層へ ←／下の階層へ →",
            "[編集：Enter] [追加：↓] [挿入：Ins] [削除：Ctrl+Del]"},
        {41, cellsBrowsing, "自社名 コード番号入力（画面選択 Ｆ １）", "[キャンセル：Esc]"},
        {47, lineMode, "画像　○：有り　　空白：無し", "[登録：↑↓] [キャンセル：Esc]"},
        {50, lineMode, "消費税率（1～１００）単位％", "[キャンセル：Esc]"},
        {56, lineMode, "ﾏｽﾀ単価 入力", "[登録：↑↓] [キャンセル：Esc]"},
        {65, lineMode, "定価　入力", "[キャンセル：Esc]"},
        {66, lineMode, "", "[キャンセル：Esc]"},
        {255, lineMode, "", "[キャンセル：Esc]"},
    };
    for (const Case& c : cases) {
        const Shown shown = show(c.code, c.editor);
        EXPECT_EQ(shown.prompt, QString::fromUtf8(c.prompt)) << int(c.code);
        EXPECT_EQ(shown.keys, QString::fromUtf8(c.keys)) << int(c.code);
    }
}
