#include "shell/latercommands.h"

namespace rova::shell {

namespace {

using controls::Command;
using controls::CommandState;

void registerAll(controls::CommandRegistry& registry, std::initializer_list<Command> commands)
{
    for (const Command& command : commands)
        registry.addCommand(command);
}

void registerMasters(controls::CommandRegistry& registry)
{
    registerAll(registry, {{.id = "MnHsy2", .caption = "品種(&S)"}});
}

void registerGuides(controls::CommandRegistry& registry)
{
    registerAll(registry, {{.id = "MnImage", .caption = "明細の画像(&G)"}});
}

void registerTools(controls::CommandRegistry& registry)
{
    registerAll(registry,
        {{.id = "N2", .caption = "ﾚﾎﾟｰﾄ ｴﾃﾞｨﾀ(&R)"}, {.id = "K1", .caption = "ﾏｽﾀ変換(&M)"},
            {.id = "A1", .caption = "ﾏｽﾀ一括変換(&A)..."},
            {.id = "F1", .caption = "見積書一括変換(&F)..."},
            {.id = "S1", .caption = "作業ﾌｫﾙﾀﾞ修復(&S)"},
            {.id = "MnMIndex1", .caption = "ﾏｽﾀ ｲﾝﾃﾞｯｸｽﾌｧｲﾙ修復(&I)"},
            {.id = "C1", .caption = "全ﾏｽﾀﾌｧｲﾙのｺﾋﾟｰ(&C)"}});
    // Developer items the menu keeps hidden.
    registerAll(registry,
        {{.id = "KEN1", .caption = "KEN", .hidden = true},
            {.id = "KBN1", .caption = "KBN", .hidden = true},
            {.id = "MEI1", .caption = "MEI", .hidden = true},
            {.id = "WKen1", .caption = "WKen", .hidden = true},
            {.id = "GRD1", .caption = "GRD", .hidden = true},
            {.id = "N19", .caption = "材料集計ｸﾞﾘｯﾄﾞ非表示", .hidden = true},
            {.id = "N21", .caption = "材料ガイドテキスト変更", .hidden = true},
            {.id = "N22", .caption = "プリンタ表示", .hidden = true}});
}

void registerHelp(controls::CommandRegistry& registry)
{
    registerAll(registry,
        {{.id = "SearchforHelpOn1", .caption = "ﾄﾋﾟｯｸの検索(&H)"},
            {.id = "N16", .caption = "ｻﾎﾟｰﾄ　ﾎｰﾑﾍﾟｰｼﾞ(&S)"},
            {.id = "About1", .caption = "ﾊﾞｰｼﾞｮﾝ情報(&A)"}});
}

void registerButtons(controls::CommandRegistry& registry)
{
    registerAll(registry,
        {{.id = "SpMail", .caption = "ﾒｰﾙ送信", .enabledWhen = &CommandState::estimateOpen}});
}

} // namespace

void RegisterLaterCommands(controls::CommandRegistry& registry)
{
    registerMasters(registry);
    registerGuides(registry);
    registerTools(registry);
    registerHelp(registry);
    registerButtons(registry);
}

} // namespace rova::shell
