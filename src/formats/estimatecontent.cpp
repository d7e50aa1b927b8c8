#include "formats/estimatecontent.h"

#include "model/schema/schema.h"
#include "model/schema/tablenames.h"

namespace rova::formats {

namespace schema = model::schema;

// The catalog of table definitions is fixed for the life of the program, so each definition is
// looked up once.

EstimateContent::EstimateContent()
    : header(newHeaderRow())
{
}

const db::TableDef& headerDef()
{
    static const db::TableDef& def = model::schema::tableDef(model::schema::kHeaderTable);
    return def;
}
const db::TableDef& lineDef()
{
    static const db::TableDef& def = model::schema::tableDef(model::schema::kLinesTable);
    return def;
}
const db::TableDef& workItemDef()
{
    static const db::TableDef& def = model::schema::tableDef(model::schema::kWorkItemsTable);
    return def;
}
const db::TableDef& layoutDef()
{
    static const db::TableDef& def = model::schema::tableDef(model::schema::kGridLayoutTable);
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

} // namespace rova::formats
