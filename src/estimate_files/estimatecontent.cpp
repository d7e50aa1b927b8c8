#include "estimate_files/estimatecontent.h"

#include "core/schema/schema.h"
#include "core/schema/tablenames.h"

namespace rova::estimate_files {

namespace schema = core::schema;

// The catalog of table definitions is fixed for the life of the program, so each definition is
// looked up once.

EstimateContent::EstimateContent()
    : header(newHeaderRow())
{
}

const db::TableDef& headerDef()
{
    static const db::TableDef& def = schema::tableDef(schema::kHeaderTable);
    return def;
}
const db::TableDef& lineDef()
{
    static const db::TableDef& def = schema::tableDef(schema::kLinesTable);
    return def;
}
const db::TableDef& workItemDef()
{
    static const db::TableDef& def = schema::tableDef(schema::kWorkItemsTable);
    return def;
}
const db::TableDef& layoutDef()
{
    static const db::TableDef& def = schema::tableDef(schema::kGridLayoutTable);
    return def;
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
