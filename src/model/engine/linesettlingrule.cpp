/*
 * Hooks LineSettling into every post of a line of one estimate. The row rule hands over the
 * posting cursor; the line is read, settled in the context as it stands, and only its changed
 * fields are written back.
 */
#include "model/engine/linesettlingrule.h"
#include "model/schema/fieldnames.h"

#include "model/engine/estimatecontext.h"
#include "model/engine/linesettling.h"

namespace rova::model {

LineSettlingRule::LineSettlingRule(const db::Table& lines, const EstimateContext& context)
    : context_(context)
    , fields_(lines.definition())
    , rule_(lines, QLatin1String(fld::fMisNo), context.misNo,
          [this](db::Table& posting) { settle(posting); })
{
}

void LineSettlingRule::settle(db::Table& posting) const
{
    LineRow line = fields_.read(posting);
    if (LineSettling(context_).settle(line))
        fields_.write(posting, line, rowfields::Write::Changed);
}

} // namespace rova::model
