/*
 * Gives each grid-layout row its position within its layout number and logs the put and truncate
 * steps that replay the file into storage; restart must come before each file.
 */
#include "formats/layoutsteps.h"
#include "model/schema/fieldnames.h"

#include "formats/recordcodec.h"

namespace rova::formats {

void LayoutSteps::restart()
{
    layoutNo_ = 1;
    position_ = 1;
    hasRows_ = false;
}

void LayoutSteps::add(Row row, EstimateContent& content)
{
    const int layoutNo = int(integerOf(row.value(fld::fPHyo)));
    if (layoutNo != layoutNo_) {
        // After rows 1 to 3 of layout 1, this step removes layout 1 from position 4 upward.
        truncate(content);
        layoutNo_ = layoutNo;
        position_ = 1;
    }
    row.set(fld::fNo, qint64(position_++));
    hasRows_ = true;
    content.layoutRows.push_back(row);
    content.layoutSteps.push_back({std::move(row), layoutNo, 0});
}

void LayoutSteps::truncate(EstimateContent& content) const
{
    content.layoutSteps.push_back({std::nullopt, layoutNo_, position_});
}

} // namespace rova::formats
