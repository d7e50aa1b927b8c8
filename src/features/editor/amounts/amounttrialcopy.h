#pragma once

#include <QString>

namespace rova::db {
class Session;
}

namespace rova::editor {

/// The copy of an estimate the amount-setting trial works on: the estimate's rows (header,
/// work items, lines, memo, grid layouts) stored again under the key "FrmMis_zzz". Rows a
/// trial left under that key are removed first, and the copy's rows go with the object,
/// whichever way the trial ends.
class AmountTrialCopy {
public:
    /// Copies the estimate `sourceKey` of the work tables of `workFolder` (opened through
    /// `session`).
    AmountTrialCopy(db::Session& session, const QString& workFolder, const QString& sourceKey);
    ~AmountTrialCopy();
    AmountTrialCopy(const AmountTrialCopy&) = delete;
    AmountTrialCopy& operator=(const AmountTrialCopy&) = delete;

    static QString key();

private:
    db::Session& session_;
};

} // namespace rova::editor
