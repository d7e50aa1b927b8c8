// Feeds arbitrary bytes as the undo snapshot file to the undo command's restore, over real
// work tables holding an estimate under the key the seed snapshots name. Besides crashes,
// hangs, leaks and out-of-bounds access it checks that a refused snapshot changes nothing:
// the estimate keeps its lines and work items.
#include "formats/estimatefileerror.h"
#include "formats/sampleestimate.h"
#include "formats/undosnapshot.h"
#include "fuzzworkfolder.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace rova::formats;

const QString kKey = QStringLiteral("FrmMis");

/// The estimate a snapshot is restored into, stored afresh after each restore that changed it.
struct RestoreTarget {
    RestoreTarget()
        : estimate(sampleEstimate({12, 4, 0, 0, 200, 0, 0}))
    {
        reset();
    }

    void reset()
    {
        work.empty();
        work.tables->store(estimate, kKey, QStringLiteral("fuzz.qi6"), true);
    }

    bool unchanged()
    {
        const EstimateContent now = work.tables->load(kKey);
        return now.lines.size() == estimate.lines.size()
            && now.workItems.size() == estimate.workItems.size();
    }

    FuzzWorkFolder work;
    EstimateContent estimate;
};

void writeSnapshot(const QString& workFolder, const std::uint8_t* data, std::size_t size)
{
    QFile file(undoSnapshotPath(workFolder, 1));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort(); // the fuzzing folder must take the file
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static RestoreTarget target;
    writeSnapshot(target.work.dir.path(), data, size);
    try {
        if (RestoreUndoSnapshot(*target.work.tables, kKey) == RestoreResult::Restored)
            target.reset();
        else if (!target.unchanged())
            std::abort(); // a snapshot of another estimate changed this one
    } catch (const EstimateFileError&) {
        if (!target.unchanged())
            std::abort(); // a refused snapshot left part of itself behind
    }
    return 0;
}
