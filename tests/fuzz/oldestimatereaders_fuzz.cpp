// Feeds arbitrary bytes to one reader of the older estimate files (chosen at build time by
// ROVA_FUZZ_EXTENSION: ".qi5", ".qi4", ".qi3" or ".qv4") over real work tables. Besides
// crashes, hangs, leaks and out-of-bounds access it checks that a failed or refused read
// leaves no row behind.
#include "core/schema/schema.h"
#include "core/schema/tablenames.h"
#include "estimate_files/estimatefileerror.h"
#include "estimate_files/estimatefileformats.h"
#include "estimate_files/estimatetables.h"
#include "platform/db/tablefiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace rova::core::schema;
using rova::estimate_files::EstimateContent;
using rova::estimate_files::EstimateFileError;
using rova::estimate_files::EstimateTables;

const QString kKey = QStringLiteral("FrmMis");

struct WorkFolder {
    WorkFolder()
    {
        for (const rova::db::TableDef* def : tableDefsIn(TableFolder::Work))
            rova::db::tablefiles::create(dir.path(), *def);
        tables = std::make_unique<EstimateTables>(dir.path());
        file = dir.filePath(QStringLiteral("fuzz") + QLatin1String(ROVA_FUZZ_EXTENSION));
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
    QString file;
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
    {
        QFile file(work.file);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    try {
        const auto read = rova::estimate_files::readerFor(work.file)(*work.tables, work.file, kKey);
        if (read.result != 1) {
            work.empty();
            return 0;
        }
    } catch (const EstimateFileError&) {
    }
    if (!holdsNothing(work.tables->load(kKey)))
        std::abort(); // a failed or refused read left rows behind
    return 0;
}
