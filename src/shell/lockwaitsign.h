#pragma once

#include "platform/ui/busycursor.h"

#include <QPointer>
#include <QString>

#include <optional>

class QLabel;

namespace rova::shell {

/// Shows the user that the program waits for a table file another connection has locked
/// (another program's, another workstation's, or this program's own backup reader): from
/// the moment the data layer starts waiting (db::LockWait's hook) until the event loop runs
/// again (the wait is over, or its refusal is shown), the hourglass and, in the status line's
/// `panel`, "テーブル '<file>' が使えるようになるのを待っています…". One per main window; the
/// hook goes with it.
class LockWaitSign {
public:
    explicit LockWaitSign(QLabel& panel);
    ~LockWaitSign();
    LockWaitSign(const LockWaitSign&) = delete;
    LockWaitSign& operator=(const LockWaitSign&) = delete;

private:
    void show(const QString& file);
    void clear();

    QPointer<QLabel> panel_;
    std::optional<ui::BusyCursor> cursor_;
    QString textBefore_;
};

} // namespace rova::shell
