/*
 * Finishes every writer now and queues their commits on the transaction; the lambda's copied
 * vector keeps the writers alive until then.
 */
#include "formats/recordfilesaside.h"

#include "formats/recordfilewriter.h"
#include "platform/db/transaction.h"

namespace rova::formats {

void keepWhenCommitted(const std::vector<std::shared_ptr<RecordFileWriter>>& files)
{
    for (const auto& file : files)
        file->finish();
    db::Transaction::whenCommitted([files] {
        for (const auto& file : files)
            file->commit();
    });
}

} // namespace rova::formats
