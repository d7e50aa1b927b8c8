/*
 * Fixture helpers that read and change the items master through the data module's item table, open
 * an estimate in a shown main window, and read back that estimate's lines. ItemCursor wraps every
 * item access, so the item table is left open or closed as it was found. lineValue and
 * itemsMasterFields instead open separate tables on the same session, so they do not move the data
 * module's own item or line cursor. Fields are returned as text, and a missing row or null field
 * becomes an invalid QVariant.
 */
#include "itemsmasterfixture.h"

#include "model/schema/fieldnames.h"

#include "documents/currentsettings.h"
#include "documents/estimatedocument.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace rova::editor::test {

namespace {

/// The data module's item table, open on item `code` (or not found) while it lives.
class ItemCursor {
public:
    // Opens the table only when it was closed and remembers that. It then seeks `code` through the
    // primary key, and found_ records whether the seek hit.
    ItemCursor(db::Table& items, int code)
        : items_(items)
        , wasOpen_(items.active())
    {
        if (!wasOpen_)
            items_.open();
        found_ = items_.findKey({code});
    }
    // Closes the table only when the constructor opened it, so a table that was already open stays
    // open and keeps serving the editor.
    ~ItemCursor()
    {
        if (!wasOpen_)
            items_.close();
    }
    bool found() const { return found_; }
    db::Table& table() { return items_; }

private:
    db::Table& items_;
    bool wasOpen_;
    bool found_ = false;
};

} // namespace

// Every added item gets unit 個, cost 0 and kind 0. Only the code, name and price vary.
void ItemsMasterTest::addItem(int code, const QString& name, double price)
{
    ItemCursor cursor(dbm->TblHin(), code);
    db::Table& items = cursor.table();
    items.append();
    items.field(fld::fCD).setAsInteger(code);
    items.field(fld::fMei).setAsString(name);
    items.field(fld::fTani).setAsString(QStringLiteral("個"));
    items.field(fld::fTanka).setAsFloat(price);
    items.field(fld::fGenka).setAsFloat(0);
    items.field(fld::fHinsyu).setAsInteger(0);
    items.post();
}

// The value is copied into a QVariant before `cursor` goes out of scope, because the destructor
// may close the table that `value` refers to.
QVariant ItemsMasterTest::itemValue(int code, const char* field) const
{
    ItemCursor cursor(dbm->TblHin(), code);
    if (!cursor.found())
        return {};
    const db::Field& value = cursor.table().field(field);
    if (value.isNull())
        return {};
    return QVariant(value.asString());
}

bool ItemsMasterTest::itemExists(int code) const
{
    // The temporary cursor is destroyed at the end of the statement, after found() has been read.
    return ItemCursor(dbm->TblHin(), code).found();
}

// A missing item fails the test, and ASSERT_TRUE returns from this void helper before any edit.
void ItemsMasterTest::setItemValue(int code, const char* field, const QVariant& value)
{
    ItemCursor cursor(dbm->TblHin(), code);
    ASSERT_TRUE(cursor.found()) << code;
    cursor.table().edit();
    // An invalid QVariant clears the field to null. Any other value is written as text.
    if (value.isValid())
        cursor.table().field(field).setAsString(value.toString());
    else
        cursor.table().field(field).clear();
    cursor.table().post();
}

// The shown main window is kept in `main`, so lineValue can later find its active editor.
EstimateEditor& ItemsMasterTest::open(const std::vector<formats::Row>& lines,
    const std::vector<formats::Row>& workItems, bool priceColumns)
{
    main = showMain();
    formats::EstimateContent content
        = formats::sampleEstimate({0, 1, 0, 0, 0, priceColumns ? 6 : 4, 0});
    content.lines = lines;
    content.workItems = workItems;
    // The content is written to an estimate file, which is then opened in the window and settled
    // before the editor is returned.
    return openSettled(*main, writeEstimate(QStringLiteral("lines.qi6"), content));
}

int ItemsMasterTest::itemsMasterInUse() const
{
    // A fresh CurrentSettings is read on each call, so a change made during the test is visible.
    return documents::CurrentSettings().integer(fld::fHikCD);
}

QVariant ItemsMasterTest::lineValue(int kouNo, int gyoNo, const char* field) const
{
    // A separate table on the work session and alias, so looking a line up does not move the
    // editor's line cursor.
    db::Table lines(dbm->workSession());
    lines.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    lines.setTableName(QString::fromLatin1(model::schema::kLinesTable));
    lines.open();
    const QString key = main->activeEditor()->key();
    // The line key is the active editor's estimate key, the work item and the line number. A
    // missing line and a null field both give an invalid value.
    if (!lines.findKey({key, kouNo, gyoNo}) || lines.field(field).isNull())
        return {};
    const db::Field& value = lines.field(field);
    if (value.dataType() == db::FieldType::Blob)
        return QVariant(value.asBytes());
    return QVariant(value.asString());
}

std::map<QString, QString> ItemsMasterTest::itemsMasterFields() const
{
    std::map<QString, QString> fields;
    // A second table on the same session, database and table as TblHin, so walking every row does
    // not move the data module's cursor.
    db::Table items(*dbm->TblHin().session());
    items.setDatabaseName(dbm->TblHin().databaseName());
    items.setTableName(dbm->TblHin().tableName());
    items.open();
    // Keys join the item code and the field name with a space, such as "5001 fMei". A field name
    // repeated across items therefore never collides.
    for (items.first(); !items.eof(); items.next())
        for (int i = 0; i < items.fieldCount(); ++i)
            fields[items.field(fld::fCD).asString() + u' ' + items.field(i).fieldName()]
                = items.field(i).asString();
    return fields;
}

void ItemsMasterTest::goToLine(EstimateEditor& window, int gyoNo) const
{
    // Seeks the document's own line cursor, which makes that line current. The expectation reports
    // the line number when the seek fails.
    db::Table& lines = window.document().lines();
    EXPECT_TRUE(lines.findKey({window.key(), window.editState().shownWorkItem, gyoNo})) << gyoNo;
}

} // namespace rova::editor::test
