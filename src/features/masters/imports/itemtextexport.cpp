/*
 * Exports the items master to a text file. kExportable lists each field that can be chosen, with
 * its title, default byte count and whether it is numeric. ExportItemsText opens the items table
 * on the code range and resolves each layout column to a field or to the master number. It then
 * writes one writer line per item through a SaveFile that is committed only after all lines are
 * written.
 */
#include "features/masters/imports/itemtextexport.h"

#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/os/savefile.h"

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// One exportable field: the table's field name, the title shown, the default byte count and
// whether it holds a number.
struct ExportableField {
    const char* field;
    const char16_t* title;
    int bytes;
    bool numeric;
};

constexpr ExportableField kExportable[] = {
    {fld::fCD, u"ｺｰﾄﾞ", 5, true},
    {fld::fMei, u"品名", 80, false},
    {fld::fTani, u"単位", 4, false},
    {fld::fTanka, u"単価", 10, true},
    {fld::fGenka, u"原価", 10, true},
    {fld::fKake1, u"歩掛１", 10, true},
    {fld::fKake2, u"歩掛２", 10, true},
    {fld::fKake3, u"歩掛３", 10, true},
    {fld::fKake4, u"歩掛４", 10, true},
    {fld::fKake5, u"歩掛５", 10, true},
    {fld::fHinsyu, u"品種", 4, true},
    {fld::fHinban, u"品番", 64, false},
    {fld::fHikCD, u"ﾏｽﾀ管理No.", 4, true},
    {fld::fURL, u"URL", 128, false},
    {fld::fTiiki, u"地域名", 20, false},
    {fld::fExpCD1, u"外部ｺｰﾄﾞ1", 32, false},
    {fld::fExpCD2, u"外部ｺｰﾄﾞ2", 18, false},
    {fld::fHokyu, u"補給率", 10, true},
    {fld::fRi1, u"率１", 10, true},
    {fld::fRi2, u"率２", 10, true},
    {fld::fTeika, u"定価", 10, true},
};

/// Where each column's text comes from: a field of the item, or the master's number.
std::vector<db::Field*> sourceFields(db::Table& items, const formats::ItemTextFormat& format)
{
    std::vector<db::Field*> fields;
    for (const formats::ItemTextColumn& column : format.columns) {
        // fHikCD is not read from the item; a null entry marks where the master number goes.
        if (column.field == QLatin1String(fld::fHikCD)) {
            fields.push_back(nullptr);
            continue;
        }
        db::Field* field = items.findField(column.field);
        // A column naming no items field throws, naming the column's title.
        if (!field)
            throw formats::ItemTextError(column.title + u" は品名ﾏｽﾀの項目ではありません"_s);
        fields.push_back(field);
    }
    return fields;
}

QStringList itemTexts(const std::vector<db::Field*>& fields, const QString& masterNo)
{
    QStringList texts;
    texts.reserve(qsizetype(fields.size()));
    // Each field is read at the table's current record, so this runs once per row as the cursor
    // moves.
    for (const db::Field* field : fields)
        texts << (field ? field->asString() : masterNo);
    return texts;
}

void openItems(db::Table& items, const model::ItemCodeRange& range)
{
    items.setDatabaseName(QString::fromLatin1(model::schema::kItemsAlias));
    items.setTableName(QString::fromLatin1(model::schema::kItemsTable));
    items.open();
    // Both range ends are included.
    items.setRange({range.first}, {range.last});
}

} // namespace

QList<formats::ItemExportRow> DefaultItemExportRows()
{
    QList<formats::ItemExportRow> rows;
    for (const ExportableField& field : kExportable)
        rows.append({QString::fromUtf16(field.title), QString::number(field.bytes),
            QString::fromLatin1(field.field)});
    return rows;
}

bool IsNumericExportField(const QString& field)
{
    for (const ExportableField& exportable : kExportable)
        if (field == QLatin1String(exportable.field))
            return exportable.numeric;
    // A field absent from the table counts as text.
    return false;
}

int ExportItemsText(db::Session& session, const ItemExportRequest& request, const QString& fileName)
{
    const formats::ItemTextWriter writer(request.format);
    db::Table items(session);
    openItems(items, request.range);
    // Columns are resolved before the output file is opened, so a layout error throws before any
    // writing starts.
    const std::vector<db::Field*> fields = sourceFields(items, request.format);
    const QString masterNo = QString::number(request.masterNo);
    const db::Field& code = items.field(fld::fCD);
    os::SaveFile file(fileName);
    if (!file.open())
        throw formats::ItemTextError(file.errorString());
    int count = 0;
    // count rises with each next(), so it ends as the number of lines written.
    for (items.first(); !items.eof(); items.next(), ++count)
        file.write(writer.line(itemTexts(fields, masterNo), code.asString()));
    if (!file.commit())
        throw formats::ItemTextError(file.errorString());
    return count;
}

} // namespace rova::masters
