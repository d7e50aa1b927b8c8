// The opening rule of the editor's 見積書 menu as a table: editor states against item states.

#include "features/editor/estimatemenurules.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace rova::editor::test {
namespace {

// The ids in the order enabledItems reports them, so each case's expected list follows this order.
const QStringList kItems{"MnUeKai", "MnDEdit", "K11", "MnMEdit", "MnTou", "MnURL1", "MnHSet",
    "MnLayout", "MnKuri"};

// Every id must have a rule. An id whose rule is an empty optional fails the check and counts as
// disabled.
QStringList enabledItems(const EstimateMenuState& state)
{
    QStringList enabled;
    for (const QString& id : kItems) {
        const std::optional<bool> rule = estimateMenuRule(id, state);
        EXPECT_TRUE(rule.has_value()) << id.toStdString();
        if (rule.value_or(false))
            enabled << id;
    }
    return enabled;
}

// Builds a detail-page state. Code 0 means a page without lines; any other code is the current
// line's code. lineMode false is table input, browsing false is an edit in progress, and
// shownWorkItem 0 is the top level.
EstimateMenuState detail(int code, bool lineMode = true, bool browsing = true, int workItem = 0)
{
    return {.detailPage = true,
        .hasLines = code != 0,
        .lineMode = lineMode,
        .browsing = browsing,
        .code = code,
        .shownWorkItem = workItem};
}

TEST(EstimateMenuRules, EnableTheItemsByPageModeLineAndTitle)
{
    // Each case pairs a labelled editor state with the ids it must enable, in kItems order.
    // Cover-page states leave detailPage false.
    const struct {
        const char* situation;
        EstimateMenuState state;
        QStringList enabled;
    } cases[] = {
        {"cover page, browsing", {.browsing = true}, {"MnDEdit", "K11"}},
        {"cover page, a line being edited", {}, {}},
        {"material totals page of an invoice", {.browsing = true, .invoice = true},
            {"MnDEdit", "K11", "MnKuri"}},
        {"detail page without lines", detail(0), {"MnDEdit", "K11", "MnHSet"}},
        {"an item line at the top", detail(6001),
            {"MnDEdit", "K11", "MnMEdit", "MnTou", "MnURL1", "MnHSet"}},
        {"an item line below the top", detail(6001, true, true, 12),
            {"MnUeKai", "MnDEdit", "K11", "MnMEdit", "MnTou", "MnURL1", "MnHSet", "MnLayout"}},
        {"a line being edited below the top", detail(6001, true, false, 12),
            {"MnMEdit", "MnTou", "MnURL1", "MnHSet", "MnLayout"}},
        {"table input, browsing", detail(6001, false), {"MnDEdit", "K11", "MnTou", "MnURL1", "MnHSet"}},
        {"table input, a cell being edited", detail(6001, false, false), {"MnURL1", "MnHSet"}},
        {"a work-item line", detail(12), {"MnDEdit", "K11", "MnURL1", "MnHSet"}},
        {"a subtotal line", detail(91001),
            {"MnDEdit", "K11", "MnTou", "MnURL1", "MnHSet"}},
        {"a tax line", detail(91002), {"MnDEdit", "K11", "MnTou", "MnURL1", "MnHSet"}},
        {"the first item code", detail(1000),
            {"MnDEdit", "K11", "MnMEdit", "MnTou", "MnURL1", "MnHSet"}},
        {"the last work-item code", detail(999), {"MnDEdit", "K11", "MnURL1", "MnHSet"}},
    };
    // SCOPED_TRACE tags any failure with the case's situation.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        EXPECT_EQ(enabledItems(c.state), c.enabled);
    }
    // An id outside the table gets no rule, telling the caller to leave that item alone.
    EXPECT_FALSE(estimateMenuRule(u"MnAuto", {}).has_value()) << "left as it is";
}

} // namespace
} // namespace rova::editor::test
