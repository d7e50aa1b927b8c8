// The items manager on a full items master (90 classifications of 999 items, 89,910 items):
// opening the window on its items page and jumping to a code (target under 100 ms), and a cut
// of 1,000 items followed by the undo that brings them back (target under 500 ms together).
// Run with ./build/bench/rova_bench --benchmark_filter=ItemsMaster.

#include "app/datamodulestartup.h"
#include "benchapplication.h"
#include "documents/datamodule.h"
#include "documents/startupoptions.h"
#include "features/masters/edits/itemclipboard.h"
#include "features/masters/edits/itemundo.h"
#include "features/masters/items/itemsmanagerwindow.h"
#include "formats/itemworkfiles.h"
#include "fullitemsmaster.h"
#include "model/itemcodes.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "ownfixture.h"
#include "platform/db/bulkappend.h"
#include "platform/db/table.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace rova;
using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

// The code typed into the jump dialog, and the count and start of the cut.
constexpr int kJumpCode = 45500;
constexpr int kCutCount = 1000;
constexpr int kCutFirst = 30001;

void BM_ItemsMasterOpenAndJump(benchmark::State& state)
{
    auto& full = bench::ownFixture<BM_ItemsMasterOpenAndJump, bench::FullItemsMaster>();
    // The hook answers the modal dialog as a QInputDialog with the jump code and accepts it; it is
    // cleared after the loop.
    ui::ModalRunner::setHook([](QDialog& dialog) {
        static_cast<QInputDialog&>(dialog).setTextValue(QString::number(kJumpCode));
        return int(QDialog::Accepted);
    });
    for (auto _ : state) {
        const auto start = Clock::now();
        // The window is built inside the timed span, so opening it counts toward the time.
        masters::ItemsManagerWindow window(*full.dataModule, full.startup.registryFile);
        window.showPage(masters::ItemsManagerPage::Items);
        // The click is expected to reach the modal dialog that the hook answers; the check below
        // confirms that the current item is the jump code.
        window.findChild<QPushButton*>(u"Button4"_s)->click();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (window.tables().TblHin().field(fld::fCD).asInteger() != kJumpCode)
            state.SkipWithError("the jump did not reach the code");
    }
    ui::ModalRunner::setHook({});
}
BENCHMARK(BM_ItemsMasterOpenAndJump)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ItemsMasterCutAndUndo1000(benchmark::State& state)
{
    auto& full = bench::ownFixture<BM_ItemsMasterCutAndUndo1000, bench::FullItemsMaster>();
    db::Session& session = full.dataModule->itemsSession();
    const formats::ItemWorkFiles files(full.dataModule->AliasPath(u"RUDUZOD6"));
    QList<int> codes;
    // Collects the first 1,000 codes from kCutFirst upward that isItemCode accepts, skipping every
    // code it rejects.
    for (int code = kCutFirst; codes.size() < kCutCount; ++code)
        if (model::isItemCode(code))
            codes << code;
    for (auto _ : state) {
        const auto start = Clock::now();
        // The undo brings the cut items back, so each iteration cuts the same 1,000 items from a
        // full master.
        masters::ItemClipboard(session, files).cut(codes);
        masters::ItemUndo(session, files).run();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_ItemsMasterCutAndUndo1000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
