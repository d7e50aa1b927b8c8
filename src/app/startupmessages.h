#pragma once

#include <QString>

/// The texts of the start-up messages, each defined once.
namespace rova::app::startupmessages {

inline QString noPrinter()
{
    return QStringLiteral("プリンタが見つかりません。プリンタドライバをインストールしてください。");
}

inline QString aliasNotFound()
{
    return QStringLiteral("ロヴァのエリアスが見つかりません。\r\n"
                          "アップデートを行う場合はロヴァを管理者としで実行してください。");
}

inline QString itemsMasterPathMissing()
{
    return QStringLiteral("品名マスタパスの初期値が見つかりません。\r\n"
                          "アップデートを行う場合はロヴァを管理者として実行してください。");
}

/// The items master in use is missing; `folder` may be empty.
inline QString itemsMasterNotFound(const QString& folder)
{
    return QStringLiteral("品名マスタが見つかりません。"
                          "品名マスタ管理で品名マスタのパスを確認してください。\r\n")
        + folder;
}

/// A folder of the INI file is empty or does not exist.
inline QString iniFolderNotFound(const QString& key, const QString& folder)
{
    return QStringLiteral("ﾌｫﾙﾀﾞが見つかりません。\r\n") + key + u'=' + folder;
}

/// The work tables in `folder` are held by another copy of the program (another user's, or one
/// started in another way) on the same installation: emptying them would take its estimates.
inline QString workTablesInUse(const QString& folder)
{
    return QStringLiteral("作業ﾌｫﾙﾀﾞ '%1' のﾃｰﾌﾞﾙは、同じｲﾝｽﾄｰﾙ先で起動している"
                          "別のﾛｳﾞｧ6が使用中のため、起動できません。\r\n"
                          "先に起動しているﾛｳﾞｧ6を終了してから、もう一度起動してください。")
        .arg(folder);
}

} // namespace rova::app::startupmessages
