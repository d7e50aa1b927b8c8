// Every text field of the schema that keeps a number (a line's quantities, prices and amount,
// a code, a labour price, a one-digit setting) keeps it whole, whichever cursor assigns it: a
// number wider than the field keeps the decimals the width holds, as a file read keeps them,
// and one whose whole part does not fit is refused with the field's range message while the
// field keeps its value. The table comes from the schema, so a field declared later is in it.

#include "model/schema/schema.h"
#include "platform/db/databaseerror.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablefiles.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace Qt::StringLiterals;

namespace {

struct NumberField {
    const db::TableDef* table;
    db::FieldDef field;
};

std::vector<NumberField> numberFields()
{
    std::vector<NumberField> fields;
    for (const db::TableDef& table : model::schema::allTableDefs())
        for (const db::FieldDef& field : table.fields)
            if (field.holdsNumber)
                fields.push_back({&table, field});
    return fields;
}

/// The range message of a field titled `label` holding `width` characters for `number`.
QString rangeMessage(const QString& number, const db::FieldDef& field)
{
    const auto [least, most] = db::numberTextRange(field.size);
    return db::FieldRangeError(number.toDouble(),
        field.displayLabel.isEmpty() ? field.name : field.displayLabel, least, most)
        .message();
}

TEST(SchemaNumberFields, ANumberIsKeptWholeOrRefusedWhereverTheSchemaDeclaresOne)
{
    const std::vector<NumberField> fields = numberFields();
    ASSERT_GE(fields.size(), 40u);
    rova::test::TempDir folder;
    db::Session session;
    for (const auto& [table, field] : fields) {
        SCOPED_TRACE((table->fileName + u'.' + field.name).toStdString());
        ASSERT_EQ(field.type, db::FieldType::Text);
        if (!db::tablefiles::exists(folder.path(), table->fileName))
            db::tablefiles::create(folder.path(), *table);
        db::Table cursor(session);
        cursor.setDatabaseName(folder.path());
        cursor.setTableName(table->fileName);
        cursor.open();
        cursor.append();
        db::Field& number = cursor.field(field.name);
        number.setAsString(u"7"_s);

        const QString tooWide = u'1' + QString(field.size, u'0');
        try {
            number.setAsString(tooWide);
            ADD_FAILURE() << "took " << number.asString().toStdString();
        } catch (const db::FieldRangeError& error) {
            EXPECT_EQ(error.message(), rangeMessage(tooWide, field));
        }
        EXPECT_THROW(number.setAsFloat(tooWide.toDouble()), db::FieldRangeError);
        EXPECT_THROW(number.setValue(db::Value{tooWide.toDouble()}), db::FieldRangeError);
        EXPECT_THROW(number.setValue(db::Value{tooWide.toLongLong()}), db::FieldRangeError);
        EXPECT_THROW(number.checkAssignable(tooWide), db::FieldRangeError);
        EXPECT_EQ(number.asString(), u"7"_s) << "the field keeps its value";

        if (field.size >= 3) { // "44.26" in five characters is "44.3", as a file read keeps it
            const QString whole(field.size - 2, u'4');
            number.setAsString(whole + u".26"_s);
            EXPECT_EQ(number.asString(), whole + u".3"_s);
        }
        cursor.cancel();
    }
}

} // namespace
