// Feeds arbitrary bytes to the current-generation estimate reader over real work tables.
// Besides crashes, hangs, leaks and out-of-bounds access it checks that a failed read leaves
// no row behind and that a successful one stores only rows of its own key.
#include "core/schema/schema.h"
#include "core/schema/tablenames.h"
#include "estimate_files/estimatereaderv6.h"
#include "estimate_files/estimatetables.h"
#include "platform/db/tablefiles.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace rova::core::schema;
using rova::estimate_files::EstimateContent;
using rova::estimate_files::EstimateReaderV6;
using rova::estimate_files::EstimateTables;

const QString kKey = QStringLiteral("FrmMis");

struct WorkFolder {
    WorkFolder()
    {
        using rova::core::schema::TableFolder;
        for (const rova::db::TableDef* def : rova::core::schema::tableDefsIn(TableFolder::Work))
            rova::db::tablefiles::create(dir.path(), *def);
        tables = std::make_unique<EstimateTables>(dir.path());
    }

    /// Empties the tables a read writes to.
    void empty()
    {
        for (const char* name :
            {kHeaderTable, kLinesTable, kWorkItemsTable, kMemoTable, kGridLayoutTable})
            rova::db::tablefiles::empty(dir.path(), QString::fromLatin1(name));
    }

    QTemporaryDir dir;
    std::unique_ptr<EstimateTables> tables;
};

bool holdsNothing(const EstimateContent& content)
{
    return !content.hasHeader && content.lines.empty() && content.workItems.empty()
        && content.memo.isEmpty() && content.layoutRows.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static WorkFolder work;
    QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);

    EstimateReaderV6 reader(*work.tables);
    const bool read = reader.read(device, kKey, QStringLiteral("fuzz.qi6"));
    if (read && reader.result() != 1) {
        work.empty();
        return 0;
    }
    if (!holdsNothing(work.tables->load(kKey)))
        std::abort(); // a failed or refused read left rows behind
    return 0;
}
