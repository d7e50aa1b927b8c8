#include "features/editor/estimatemenurules.h"

#include <QString>

namespace rova::editor {

namespace {

constexpr int kFirstItemCode = 1000;
/// The subtotal and tax lines have no properties of their own.
constexpr int kSubtotalCode = 91001;
constexpr int kTaxCode = 91002;

using State = EstimateMenuState;

bool hasProperties(const State& s)
{
    return s.detailPage && s.hasLines && s.lineMode && s.code >= kFirstItemCode
        && s.code != kSubtotalCode && s.code != kTaxCode;
}

/// 範囲処理 works on the lines in line mode, or in table input while no line is edited.
bool rangesEnabled(const State& s)
{
    return s.detailPage && s.hasLines && (s.lineMode || s.browsing);
}

struct Rule {
    const char16_t* id;
    bool (*enabled)(const State&);
};

constexpr Rule kRules[] = {
    {u"MnUeKai", [](const State& s) { return s.detailPage && s.browsing && s.shownWorkItem > 0; }},
    {u"MnDEdit", [](const State& s) { return s.browsing; }},
    {u"K11", [](const State& s) { return s.browsing; }},
    {u"MnMEdit", &hasProperties},
    {u"MnTou", [](const State& s) { return rangesEnabled(s) && s.code >= kFirstItemCode; }},
    {u"MnURL1", [](const State& s) { return s.detailPage && s.hasLines; }},
    {u"MnHSet", [](const State& s) { return s.detailPage; }},
    {u"MnLayout", [](const State& s) { return s.detailPage && s.shownWorkItem != 0; }},
    {u"MnKuri", [](const State& s) { return s.invoice; }},
};

} // namespace

std::optional<bool> estimateMenuRule(QStringView id, const EstimateMenuState& state)
{
    for (const Rule& rule : kRules) {
        if (id == QStringView(rule.id))
            return rule.enabled(state);
    }
    return std::nullopt;
}

} // namespace rova::editor
