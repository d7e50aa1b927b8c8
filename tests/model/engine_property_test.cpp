// After any sequence of edits, pastes, deletes, settings changes and recalculations through
// the engine, the totals equal those of a whole recalculation and the consistency check passes.
// (The editor's own paths are held to the same in tests/features/editor.)

#include "engine/enginefixture.h"

#include "model/engine/decimaltext.h"

#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>

namespace rova::test {
namespace {

using namespace rova::model;
using P = TotalsVector;

/// The figures the roll-up gives a line, side by side with those of `other`: what differs.
std::string figuresDiffer(const LineRow& line, const LineRow& other)
{
    const auto figures = [](const LineRow& l) {
        return std::tie(l.amounts, l.souKin, l.teiKin, l.masTan, l.masGen, l.mKake, l.mTan,
            l.mGen, l.souTan, l.teiTan, l.tanStr, l.rouTan, l.rouGen);
    };
    if (figures(line) == figures(other))
        return {};
    return "line " + std::to_string(line.kouNo) + ":" + std::to_string(line.gyoNo) + " amount "
        + std::to_string(line.amounts[0]) + " vs " + std::to_string(other.amounts[0]);
}

/// The first of a block of kSeedsPerBlock seeds.
class RollUpProperty : public EngineTest, public ::testing::WithParamInterface<unsigned> {
public:
    explicit RollUpProperty() = default;

    /// One of 0 to `count` - 1; a generator that offers no choice is at fault.
    int pick(int count)
    {
        if (count < 1) {
            ADD_FAILURE() << "the generator picks from no choices";
            return 0;
        }
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    }
    /// The deepest a tree grows: it starts at most 3 reference lines deep.
    static constexpr int kMaxDepth = 5;

    /// Halves, or quantities of three decimals.
    double quantity() { return pick(2) ? pick(40) / 2.0 + 0.5 : (1 + pick(3000)) / 1000.0; }
    /// The quantity of a reference line: small, so that the quantities multiplied down the tree
    /// keep its amounts inside the money range.
    double referenceQuantity() { return pick(2) ? pick(6) / 2.0 + 0.5 : (1 + pick(3000)) / 1000.0; }

    void chooseSettings()
    {
        context.costCalcMode = CostBasis(1 + pick(2));
        context.amountRounding = RoundingMode(1 + pick(3));
        context.taxRounding = RoundingMode(1 + pick(3));
    }

    void buildRandomEstimate()
    {
        chooseSettings();
        build.header(pick(4) == 0 ? 1 : 0);
        int nextItem = 1;
        std::function<void(int, int)> fill = [&](int kouNo, int depth) {
            const int lines = 2 + pick(5);
            for (int i = 0; i < lines; ++i) {
                const int kind = pick(12);
                if (kind < 2 && depth < 3 && nextItem < 40) {
                    const int sub = nextItem++;
                    build.subItem(kouNo, sub, referenceQuantity(), {}, referenceQuantity());
                    fill(sub, depth + 1);
                } else if (kind >= 10) {
                    if (const int shared = shareableSubItem(kouNo, nextItem))
                        build.reference(kouNo, shared, referenceQuantity(), referenceQuantity());
                } else if (kind == 2) {
                    build
                        .item(kouNo, 1001 + pick(50), quantity(), 100 + pick(900), pick(500), 100,
                            LineCompound)
                        .kake
                        = 0;
                } else if (kind == 3) {
                    build.payment(kouNo, 100 * pick(10));
                } else if (kind == 4) {
                    build.item(kouNo, 1001, quantity(), 333, 111, 100, LinePriceText);
                } else {
                    LineRow line = build.item(kouNo, 1001 + pick(50), quantity(), 10 + pick(5000),
                        pick(3000), 100 + pick(9900));
                    line.kake = pick(4) * 0.12345;
                    tables.updateLine(line);
                }
            }
            // A work item whose lines all were references to no shareable sub-item has none.
            const int count = static_cast<int>(tables.lines(context.misNo, kouNo).size());
            if (count > 0 && pick(2) == 0)
                build.tax(kouNo, 1 + pick(count), count);
            if (pick(2) == 0)
                build.subtotal(kouNo, 1, count + 1);
        };
        fill(0, 0);
        rollUpAll();
    }

    /// A sub-item made so far that fewer than three lines refer to and that does not reach
    /// `kouNo` (another line to it in `kouNo` makes no cycle); 0 when there is none.
    int shareableSubItem(int kouNo, int nextItem)
    {
        std::vector<int> candidates;
        for (int sub = 1; sub < nextItem; ++sub) {
            const auto lines = tables.referenceLines(context.misNo, sub).size();
            if (lines < 3 && !reachable(sub).count(kouNo))
                candidates.push_back(sub);
        }
        if (candidates.empty())
            return 0;
        return candidates[static_cast<std::size_t>(pick(static_cast<int>(candidates.size())))];
    }

    /// Work items reachable from `from` (itself included).
    std::set<int> reachable(int from)
    {
        std::set<int> items{from};
        std::vector<int> next{from};
        while (!next.empty()) {
            const int kouNo = next.back();
            next.pop_back();
            for (const LineRow& line : tables.lines(context.misNo, kouNo))
                if (line.isReference() && items.insert(line.code()).second)
                    next.push_back(line.code());
        }
        return items;
    }

    /// Work items reachable from the top.
    std::vector<int> reachable()
    {
        const std::set<int> items = reachable(0);
        return {items.begin(), items.end()};
    }

    /// The most lines that refer to one work item.
    std::size_t mostReferences()
    {
        std::size_t most = 0;
        for (int kouNo : reachable())
            most = std::max(most, tables.referenceLines(context.misNo, kouNo).size());
        return most;
    }

    std::vector<LineRow> allLines()
    {
        std::vector<LineRow> lines;
        for (int kouNo : reachable())
            for (LineRow& line : tables.lines(context.misNo, kouNo))
                lines.push_back(std::move(line));
        return lines;
    }

    void editQuantity()
    {
        const auto lines = allLines();
        if (lines.empty())
            return;
        const LineRow& line = lines[static_cast<std::size_t>(pick(static_cast<int>(lines.size())))];
        if (line.isItemLine() && !isRangeLine(line.gyoKu)) {
            postQuantity(line.kouNo, line.gyoNo, quantity());
        } else if (line.isReference()) {
            editor::postReferenceQuantity(scope(), line.kouNo, line.gyoNo, referenceQuantity());
        }
    }

    void deleteLine()
    {
        const auto lines = allLines();
        if (lines.size() < 3)
            return;
        const LineRow& line = lines[static_cast<std::size_t>(pick(static_cast<int>(lines.size())))];
        editor::deleteLine(scope(), line.kouNo, line.gyoNo);
    }

    void copyAndPaste()
    {
        const auto items = reachable();
        const int from = items[static_cast<std::size_t>(pick(static_cast<int>(items.size())))];
        const int count = static_cast<int>(tables.lines(context.misNo, from).size());
        if (count == 0)
            return;
        const int first = 1 + pick(count);
        const int last = std::min(count, first + pick(3));
        const int into = items[static_cast<std::size_t>(pick(static_cast<int>(items.size())))];
        if (deepest(0, into) + heightOf(from, first, last) > kMaxDepth)
            return; // pasting ever deeper would multiply the amounts past any estimate's
        editor::copyLines(scope(), from, first, last);
        const int size = static_cast<int>(tables.lines(context.misNo, into).size());
        editing().PasteLinesFromWork(into, 1 + pick(size + 1));
    }

    /// The most reference lines on a way down from lines `first` to `last` of `kouNo`.
    int heightOf(int kouNo, int first = 1, int last = std::numeric_limits<int>::max())
    {
        int most = 0;
        for (const LineRow& line : tables.lines(context.misNo, kouNo))
            if (line.isReference() && line.gyoNo >= first && line.gyoNo <= last)
                most = std::max(most, 1 + heightOf(line.code()));
        return most;
    }

    /// The most reference lines on a way down from `from` to `kouNo` (-1: none reaches it).
    int deepest(int from, int kouNo)
    {
        if (from == kouNo)
            return 0;
        int most = -1;
        for (const LineRow& line : tables.lines(context.misNo, from))
            if (line.isReference())
                if (const int below = deepest(line.code(), kouNo); below >= 0)
                    most = std::max(most, 1 + below);
        return most;
    }

    /// New rounding and cost settings; every work item is rolled up again under them, deepest
    /// first, as the editor's recalculation does.
    void changeSettings()
    {
        chooseSettings();
        rollUpAll();
    }

    struct Snapshot {
        std::map<int, TotalsVector> items;
        TotalsVector header;
    };
    Snapshot snapshot(MemoryEstimateTables& from)
    {
        Snapshot s;
        s.header = from.header(context.misNo)->totals;
        for (const WorkItemRow& row : from.workItems(context.misNo))
            s.items[row.kouNo] = row.totals;
        return s;
    }

    void expectMatchesWholeRecalculation(int step)
    {
        ASSERT_EQ(whole().FindInconsistentWorkItem(), -1) << "step " << step;
        MemoryEstimateTables recalculated = tables;
        WholeEstimate(EngineScope{recalculated, services, context}).RecalcWholeEstimate();
        const Snapshot incremental = snapshot(tables);
        const Snapshot full = snapshot(recalculated);
        const auto close
            = [](double a, double b) { return std::abs(a - b) <= 1e-6 * (1 + std::abs(b)); };
        for (int p = 0; p < P::Size; ++p) {
            ASSERT_TRUE(close(incremental.header[p], full.header[p]))
                << "step " << step << " header position " << p << ": " << incremental.header[p]
                << " vs " << full.header[p];
            for (int kouNo : reachable())
                ASSERT_TRUE(close(incremental.items.at(kouNo)[p], full.items.at(kouNo)[p]))
                    << "step " << step << " work item " << kouNo << " position " << p;
        }
        ASSERT_TRUE(services.warnings.isEmpty()) << qPrintable(services.warnings.join(u'\n'));
    }

    /// The roll-up of the change of line `before` by its difference leaves every total, subtotal,
    /// tax and reference line exactly as recomputing its work item from its lines does.
    void expectRolledUpAsSummed(const LineRow& before)
    {
        MemoryEstimateTables summed = tables;
        const EngineScope full{summed, services, context};
        TotalsRollup(full).RecalcSubtotalAndTaxLines(before.kouNo);
        TotalsRollup(full).RecalcWorkItemTotals(before.kouNo);
        ASSERT_TRUE(rollup().RollUpLineChange(before.kouNo, before));
        ASSERT_EQ(headerRow().totals.values(), summed.header(context.misNo)->totals.values());
        for (int kouNo : reachable()) {
            if (kouNo > 0) {
                ASSERT_EQ(itemAt(kouNo).totals.values(),
                    summed.workItem(context.misNo, kouNo)->totals.values())
                    << "work item " << kouNo;
            }
            const std::vector<LineRow> lines = tables.lines(context.misNo, kouNo);
            const std::vector<LineRow> recomputed = summed.lines(context.misNo, kouNo);
            for (std::size_t i = 0; i < lines.size(); ++i)
                ASSERT_EQ(figuresDiffer(lines[i], recomputed[i]), "");
        }
    }

    std::mt19937 random;
};

constexpr unsigned kSeedsPerBlock = 50;

// The estimates share sub-items: two or three lines, at any depth and with their own
// quantities, refer to one work item.
TEST_P(RollUpProperty, IncrementalTotalsEqualAWholeRecalculation)
{
    std::set<std::size_t> sharing;
    for (unsigned seed = GetParam(); seed < GetParam() + kSeedsPerBlock; ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        tables = MemoryEstimateTables();
        buildRandomEstimate();
        sharing.insert(mostReferences());
        expectMatchesWholeRecalculation(0);
        for (int step = 1; step <= 40; ++step) {
            switch (pick(8)) {
            case 0:
                deleteLine();
                break;
            case 1:
                copyAndPaste();
                break;
            case 2:
                changeSettings();
                break;
            case 3:
                whole().RecalcWholeEstimate();
                whole().ConvertLabourFactorTotals();
                break;
            default:
                editQuantity();
                break;
            }
            expectMatchesWholeRecalculation(step);
            if (HasFatalFailure())
                return;
        }
    }
    EXPECT_TRUE(sharing.count(2) && sharing.count(3)) << "estimates with shared sub-items";
}

// One line's change taken by its difference, as the editor posts a line, leaves every total,
// subtotal, tax and reference line exactly as recomputing the work item from its lines does.
TEST_P(RollUpProperty, ALinesChangeByItsDifferenceIsWhatSummingItsLinesGives)
{
    for (unsigned seed = GetParam(); seed < GetParam() + kSeedsPerBlock; ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        tables = MemoryEstimateTables();
        buildRandomEstimate();
        for (int step = 1; step <= 20; ++step) {
            std::vector<LineRow> plain;
            for (LineRow& line : allLines())
                if (line.isItemLine() && !isRangeLine(line.gyoKu))
                    plain.push_back(std::move(line));
            if (plain.empty())
                break;
            const LineRow before = plain[std::size_t(pick(int(plain.size())))];
            editor::setQuantity(scope(), before.kouNo, before.gyoNo, quantity());
            SCOPED_TRACE(step);
            expectRolledUpAsSummed(before);
            if (HasFatalFailure())
                return;
        }
    }
}

/// A work item of plain lines of every kind, negative amounts and decimals among them, and
/// several tax and subtotal lines whose ranges overlap, nest, hold the range line itself or
/// start at a line that is not there.
class RangeRollUpProperty : public RollUpProperty {
public:
    void buildCrowdedWorkItem()
    {
        chooseSettings();
        context.taxMode = TaxMode(1 + pick(3));
        build.header();
        build.item(0, 1001, 1, 1000, 500);
        build.subItem(0, 1, referenceQuantity());
        build.item(0, 1002, quantity(), 700, 300);
        const int count = 6 + pick(14);
        for (int i = 0; i < count; ++i) {
            const int choice = pick(10);
            if (choice == 0)
                build.tax(1, 1 + pick(count + 2), 1 + pick(count + 2));
            else if (choice == 1)
                build.subtotal(1, 1 + pick(count + 2), 1 + pick(count + 2));
            else
                addPlainLine();
        }
        if (pick(2))
            build.tax(0, 1, 4);
        rollUpAll();
    }

    void addPlainLine()
    {
        switch (pick(6)) {
        case 0:
            build.payment(1, 100 * pick(10));
            return;
        case 1:
            build.note(1, QStringLiteral("メモ"));
            return;
        default:
            build.item(1, 1001 + pick(50), signedQuantity(), pick(9000) - 3000, pick(3000) - 1000,
                100 + pick(9900), kindOfPlainLine());
        }
    }

    double signedQuantity() { return pick(4) ? quantity() : -quantity(); }
    int kindOfPlainLine()
    {
        static constexpr int kinds[] = {LineNormal, LineCompound, LinePriceText, LineNote};
        return kinds[pick(4)];
    }

    /// A new quantity, a new kind or a new amount with decimals on a plain line of work item 1
    /// or of the top, written without a roll-up; the line as it was before.
    std::optional<LineRow> changeOneLine()
    {
        std::vector<LineRow> plain;
        for (const LineRow& line : allLines())
            if (!line.isReference() && !isRangeLine(line.gyoKu))
                plain.push_back(line);
        if (plain.empty())
            return std::nullopt;
        const LineRow before = plain[std::size_t(pick(int(plain.size())))];
        LineRow after = before;
        switch (pick(3)) {
        case 0:
            if (!before.isItemLine())
                return std::nullopt;
            editor::setQuantity(scope(), before.kouNo, before.gyoNo, signedQuantity());
            return before;
        case 1:
            after.gyoKu = kindOfPlainLine();
            break;
        default:
            after.amounts[0] = (pick(2000000) - 1000000) / 100.0;
            after.souKin = after.amounts[0] + pick(100);
            break;
        }
        tables.updateLine(after);
        return before;
    }
};

// Every range line holding the changed line, the work item, the one above and the header take
// the change of one line exactly as summing their lines again gives them, in every tax mode.
TEST_P(RangeRollUpProperty, ALinesChangeInCrowdedRangesIsWhatSummingItsLinesGives)
{
    for (unsigned seed = GetParam(); seed < GetParam() + kSeedsPerBlock; ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        tables = MemoryEstimateTables();
        buildCrowdedWorkItem();
        for (int step = 1; step <= 20; ++step) {
            const std::optional<LineRow> before = changeOneLine();
            if (!before)
                continue;
            SCOPED_TRACE(step);
            expectRolledUpAsSummed(*before);
            if (HasFatalFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RangeRollUpProperty,
    ::testing::Range(1u, 1u + 4 * kSeedsPerBlock, kSeedsPerBlock));

INSTANTIATE_TEST_SUITE_P(Seeds, RollUpProperty,
    ::testing::Range(1u, 1u + 20 * kSeedsPerBlock, kSeedsPerBlock));

} // namespace
} // namespace rova::test
