#pragma once

#include "model/engine/linerowfields.h"
#include "platform/db/rowrule.h"

namespace rova::model {

struct EstimateContext;

/// The settling step (LineSettling) as the one rule every line of an estimate passes before
/// it is written: whichever cursor posts a line of estimate `context.misNo` (the editor's line
/// cursor, the engine's tables, a command's own cursor), the line is settled in its edit buffer
/// just before the write, in the estimate's context as it stands then. A line that leaves the
/// money range refuses the post (MoneyOutOfRange). Files read, undo snapshots and other bulk
/// writes keep their lines as they come.
class LineSettlingRule {
public:
    /// `lines`: an open cursor on the line table; `context`: the estimate's, kept up to date
    /// by its owner.
    LineSettlingRule(const db::Table& lines, const EstimateContext& context);

private:
    void settle(db::Table& posting) const;

    const EstimateContext& context_;
    LineRowFields fields_;
    db::RowRule rule_;
};

} // namespace rova::model
