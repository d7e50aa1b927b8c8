#include "estimate_files/estimatecontent.h"

#include "core/schema/schema.h"
#include "core/schema/tablenames.h"

namespace rova::estimate_files {

namespace schema = core::schema;

EstimateContent::EstimateContent()
    : header(newHeaderRow())
{
}

Row newHeaderRow()
{
    return Row(schema::tableDef(schema::kHeaderTable));
}
Row newLineRow()
{
    return Row(schema::tableDef(schema::kLinesTable));
}
Row newWorkItemRow()
{
    return Row(schema::tableDef(schema::kWorkItemsTable));
}
Row newLayoutRow()
{
    return Row(schema::tableDef(schema::kGridLayoutTable));
}

} // namespace rova::estimate_files
