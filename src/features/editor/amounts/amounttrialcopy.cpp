/*
 * Makes a scratch copy of an estimate under a fixed key for the amount-setting trial and deletes
 * it again when the object is destroyed.
 */
#include "features/editor/amounts/amounttrialcopy.h"

#include "documents/estimaterows.h"
#include "formats/worktablestore.h"

namespace rova::editor {

AmountTrialCopy::AmountTrialCopy(
    db::Session& session, const QString& workFolder, const QString& sourceKey)
    : session_(session)
{
    documents::RemoveEstimateRows(session_, key());
    formats::WorkTableStore tables(workFolder);
    tables.store(tables.load(sourceKey), key(), QString(), true);
}

AmountTrialCopy::~AmountTrialCopy()
{
    // Errors are swallowed so that no exception leaves the destructor, which would end the program
    // during stack unwinding.
    try {
        documents::RemoveEstimateRows(session_, key());
    } catch (...) { // the next trial removes what stayed
    }
}

QString AmountTrialCopy::key()
{
    return QStringLiteral("FrmMis_zzz");
}

} // namespace rova::editor
