// Every text field an estimate file keeps as a number (a code byte, an int16 code, a double
// behind a quantity, price or labour price, the line code as int32) is declared in the schema
// as holding a number, so the rule that never cuts a number covers it: a field given a numeric
// place in any generation's records is checked here by construction.

#include "formats/dosrecordlayout.h"
#include "formats/generationlayout.h"
#include "formats/recordlayoutold.h"
#include "formats/recordlayoutv6.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace rova::formats {
namespace {

bool keptAsNumber(FieldEncoding encoding)
{
    switch (encoding) {
    case FieldEncoding::Text:
    case FieldEncoding::ZText:
    case FieldEncoding::Char:
    case FieldEncoding::Bool:
        return false;
    default:
        return true;
    }
}

/// The text fields of `tableName` among `names` that the schema does not declare as holding a
/// number, as "table.field".
std::vector<std::string> undeclared(const char* tableName, const std::vector<QString>& names)
{
    const db::TableDef& table = model::schema::tableDef(QString::fromLatin1(tableName));
    std::vector<std::string> missing;
    for (const QString& name : names) {
        const int index = table.fieldIndex(name);
        if (index < 0)
            continue; // kept by the file alone (view state, version words)
        const db::FieldDef& field = table.fields[index];
        if (field.type == db::FieldType::Text && !field.holdsNumber)
            missing.push_back(std::string(tableName) + '.' + name.toStdString());
    }
    return missing;
}

std::vector<QString> numberNames(std::span<const RecordField> fields)
{
    std::vector<QString> names;
    for (const RecordField& field : fields)
        if (keptAsNumber(field.encoding))
            names.push_back(QString::fromLatin1(field.name));
    return names;
}

std::vector<QString> numberNames(std::span<const dos::DosField> fields)
{
    std::vector<QString> names;
    for (const dos::DosField& field : fields)
        if (field.encoding != dos::DosEncoding::Text)
            names.push_back(QString::fromLatin1(field.name));
    return names;
}

void append(std::set<std::string>& to, const std::vector<std::string>& more)
{
    to.insert(more.begin(), more.end());
}

TEST(NumberFieldsDeclared, EveryTextFieldAFileKeepsAsANumberIsDeclaredAsHoldingOne)
{
    using namespace model::schema;
    std::set<std::string> missing;
    for (const GenerationLayout* layout :
        {&v6::generation6(), &old::generation5(), &old::generation4(), &old::generation3()}) {
        for (const auto& header : {layout->header1, layout->header2, layout->header3})
            append(missing, undeclared(kHeaderTable, numberNames(header)));
        append(missing, undeclared(kLinesTable, numberNames(layout->line)));
        append(missing, undeclared(kWorkItemsTable, numberNames(layout->workItem)));
        append(missing, undeclared(kGridLayoutTable, numberNames(layout->gridSlot)));
    }
    for (const auto& header : {dos::header1Fields(), dos::header2Fields(), dos::header3Fields()})
        append(missing, undeclared(kHeaderTable, numberNames(header)));
    append(missing, undeclared(kLinesTable, numberNames(dos::lineBodyFields())));
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

} // namespace
} // namespace rova::formats
