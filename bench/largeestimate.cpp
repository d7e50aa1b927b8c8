/*
 * Turns a generated sample estimate into one tree of work items. Each work item gets a parent from
 * kTreeFanout, and the last lines of each parent are replaced by reference lines, one per child.
 * Also checks that a benchmark's work matched the size it names.
 */
#include "largeestimate.h"

#include "formats/recordcodec.h"
#include "model/schema/fieldnames.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace rova::bench {

namespace {

using formats::Row;

int integerField(const Row& row, const char* field)
{
    return int(formats::integerOf(row.value(field)));
}

/// The line that refers to work item `child` from `line`'s place.
Row referenceIn(const Row& line, int child)
{
    // The reference keeps the line's work item and line numbers, so it takes that line's place;
    // every other field is set fresh.
    Row reference = formats::newLineRow();
    for (const char* field : {fld::fKouNo, fld::fGyoNo})
        reference.set(field, line.value(field));
    reference.set(fld::fHinCD, QString::number(child));
    reference.set(fld::fSHin, qint64(child));
    reference.set(fld::fGyoKu, qint64(0));
    reference.set(fld::fMei, QStringLiteral("工事項目 %1").arg(child));
    reference.set(fld::fMSu, QStringLiteral("1"));
    reference.set(fld::fGSu, QStringLiteral("1"));
    reference.set(fld::fTani, QStringLiteral("式"));
    reference.set(fld::fMTan, QStringLiteral("0"));
    reference.set(fld::fMGen, QStringLiteral("0"));
    reference.set(fld::fKin, QStringLiteral("0"));
    return reference;
}

/// The places of each work item's lines in `lines`, in line order.
std::map<int, std::vector<std::size_t>> linePlaces(const std::vector<Row>& lines)
{
    // Maps each work item number to the indexes of its lines, in ascending order.
    std::map<int, std::vector<std::size_t>> places;
    for (std::size_t i = 0; i < lines.size(); ++i)
        places[integerField(lines[i], fld::fKouNo)].push_back(i);
    return places;
}

} // namespace

formats::EstimateContent largeEstimateTree(const formats::SampleEstimateSize& size)
{
    formats::EstimateContent content = formats::sampleEstimate(size);
    std::map<int, std::vector<int>> children;
    for (Row& workItem : content.workItems) {
        const int kouNo = integerField(workItem, fld::fKouNo);
        // Every work item is flagged, including the root, work item 0, which gets no parent.
        workItem.set(fld::fFLG, qint64(1));
        if (kouNo == 0)
            continue;
        // With a fanout of 4, work items 1 to 4 sit below 0, items 5 to 8 below 1, and item 9
        // below 2.
        const int parent = (kouNo - 1) / kTreeFanout;
        workItem.set(fld::fOKouNo, qint64(parent));
        children[parent].push_back(kouNo);
    }
    const std::map<int, std::vector<std::size_t>> places = linePlaces(content.lines);
    for (const auto& [parent, kouNos] : children) {
        const auto found = places.find(parent);
        // A parent needs at least as many lines as it has children; otherwise building fails.
        if (found == places.end() || found->second.size() < kouNos.size())
            throw std::runtime_error("a work item of the large estimate has too few lines");
        const std::vector<std::size_t>& lines = found->second;
        const std::size_t first = lines.size() - kouNos.size();
        for (std::size_t i = 0; i < kouNos.size(); ++i) {
            Row& line = content.lines[lines[first + i]];
            line = referenceIn(line, kouNos[i]);
        }
    }
    return content;
}

bool workOfNamedSize(benchmark::State& state, long long done, long long named, const char* what)
{
    // On a mismatch the benchmark is skipped with both counts, so it reports no figures.
    if (done == named)
        return true;
    const std::string error = std::to_string(done) + " " + what + ", not the "
        + std::to_string(named) + " the benchmark names";
    state.SkipWithError(error.c_str());
    return false;
}

} // namespace rova::bench
