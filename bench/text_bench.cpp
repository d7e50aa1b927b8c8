// Conversions on the hot paths of the file readers and the grid display.
#include "platform/text/cp932.h"
#include "platform/text/numberformat.h"

#include <benchmark/benchmark.h>

namespace {

// Times the CP932 encoder on pure-ASCII and on mixed Japanese text, the decoder on the bytes of
// that Japanese text, cutting text to a byte count, and grouped float formatting. Each loop passes
// its result to DoNotOptimize so the call is not dropped.
const QString kAsciiText = QStringLiteral("ABC-123 standard item 50x100");
const QString kJapaneseText = QStringLiteral("鉄筋コンクリート造ｺｰﾄﾞ①工事 50x100");

void BM_ToCp932Ascii(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rova::text::toCp932(kAsciiText));
}
BENCHMARK(BM_ToCp932Ascii);

void BM_ToCp932Japanese(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rova::text::toCp932(kJapaneseText));
}
BENCHMARK(BM_ToCp932Japanese);

void BM_FromCp932Japanese(benchmark::State& state)
{
    // Encoded once before the loop, so only the decoding is timed.
    const QByteArray bytes = rova::text::toCp932(kJapaneseText);
    for (auto _ : state)
        benchmark::DoNotOptimize(rova::text::fromCp932(bytes));
}
BENCHMARK(BM_FromCp932Japanese);

void BM_CutToBytesJapanese(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rova::text::cutToBytes(kJapaneseText, 15));
}
BENCHMARK(BM_CutToBytesJapanese);

void BM_FormatFloatGrouped(benchmark::State& state)
{
    const QString pattern = QStringLiteral("#,##0.###");
    double value = 1234567.125;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rova::text::FormatFloat(pattern, value));
        // The value grows by one each iteration, so every call formats a different number.
        value += 1.0;
    }
}
BENCHMARK(BM_FormatFloatGrouped);

} // namespace
