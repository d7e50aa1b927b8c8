// The material guide's item search over a full items master (89,910 items): a search by the
// beginning of the item number, one by a text the number holds, and one by a price range
// (target under 50 ms each). Run with ./build/bench/rova_bench --benchmark_filter=ItemSearch.

#include "fullitemsmaster.h"
#include "ownfixture.h"

#include "features/editor/guides/itemsearch.h"
#include "platform/db/query.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rova;
using namespace Qt::StringLiterals;

void searchItems(benchmark::State& state, bench::FullItemsMaster& full,
    const editor::ItemSearchBoxes& boxes, int expected)
{
    documents::DataModule& dbm = *full.dataModule;
    const editor::ItemSearch search = editor::ItemSearch::fromBoxes(boxes);
    for (auto _ : state) {
        db::Query query(dbm.itemsSession());
        query.setDatabaseName(dbm.TblHin().databaseName());
        search.applyTo(query, dbm.TblHin().tableName(), dbm.TblHme().tableName(), fld::fCD);
        query.open();
        if (query.recordCount() != expected)
            state.SkipWithError("the search found another number of items");
    }
}

void BM_ItemSearchByPrefix(benchmark::State& state)
{
    editor::ItemSearchBoxes boxes;
    boxes.prefix = u"hb-455"_s; // HB-4550 to HB-4559 and HB-45500 to HB-45599
    auto& full = bench::ownFixture<BM_ItemSearchByPrefix, bench::FullItemsMaster>();
    searchItems(state, full, boxes, 110);
}
BENCHMARK(BM_ItemSearchByPrefix)->Unit(benchmark::kMillisecond);

void BM_ItemSearchByContainedText(benchmark::State& state)
{
    editor::ItemSearchBoxes boxes;
    boxes.contains[0] = u"8999"_s; // 8999, 18999, ... 88999 and 89990 to 89999
    auto& full = bench::ownFixture<BM_ItemSearchByContainedText, bench::FullItemsMaster>();
    searchItems(state, full, boxes, 19);
}
BENCHMARK(BM_ItemSearchByContainedText)->Unit(benchmark::kMillisecond);

void BM_ItemSearchByPriceAndName(benchmark::State& state)
{
    editor::ItemSearchBoxes boxes;
    boxes.upperPrice = u"1600"_s; // codes up to 1066 at 1.5 a code: 1001 to 1066
    boxes.name = u"鋼管"_s;
    auto& full = bench::ownFixture<BM_ItemSearchByPriceAndName, bench::FullItemsMaster>();
    searchItems(state, full, boxes, 66);
}
BENCHMARK(BM_ItemSearchByPriceAndName)->Unit(benchmark::kMillisecond);

} // namespace
