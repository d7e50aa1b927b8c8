/*
 * Uses the several-records question when records is more than one, else the single-record one;
 * true only when OK is pressed.
 */
#include "deleteconfirmation.h"

#include "messages.h"

namespace rova::ui {

bool confirmDelete(int records)
{
    const QString text = records > 1
        ? QStringLiteral("選択されたレコードをすべて削除してもよいですか？")
        : QStringLiteral("レコードを削除してもよいですか？");
    return Messages::confirm(text, MsgButtons::OkCancel) == MsgResult::Ok;
}

} // namespace rova::ui
