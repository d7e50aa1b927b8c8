#include "estimate_files/estimatecontent.h"

#include "core/schema/schema.h"
#include "core/schema/tablenames.h"

namespace rova::estimate_files {

namespace schema = core::schema;

EstimateContent::EstimateContent()
    : header(newHeaderRow())
{
}

const db::TableDef& headerDef()
{
    return schema::tableDef(schema::kHeaderTable);
}
const db::TableDef& lineDef()
{
    return schema::tableDef(schema::kLinesTable);
}
const db::TableDef& workItemDef()
{
    return schema::tableDef(schema::kWorkItemsTable);
}
const db::TableDef& layoutDef()
{
    return schema::tableDef(schema::kGridLayoutTable);
}

Row newHeaderRow()
{
    return Row(headerDef());
}
Row newLineRow()
{
    return Row(lineDef());
}
Row newWorkItemRow()
{
    return Row(workItemDef());
}
Row newLayoutRow()
{
    return Row(layoutDef());
}

} // namespace rova::estimate_files
