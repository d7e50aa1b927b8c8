/*
 * Holds an editable column layout: a list of catalogue column indexes plus a width for every
 * catalogue column, starting from the catalogue's default widths. appendFile reads a layout file
 * and adds its columns to the list. writeFile turns the list back into field-and-width entries
 * through entries() and writes them. showDefaultList and resetWidths restore the column list and
 * the widths separately, so either can be reset without touching the other.
 */
#include "core/columnlayoutdraft.h"

#include "core/columnlayoutfilereader.h"
#include "core/columnlayoutfilewriter.h"

namespace rova::core {

namespace {

// Sets the message only when the caller passed somewhere to put it, and always returns false so
// that callers can return its result directly.
bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

ColumnLayoutDraft::ColumnLayoutDraft()
    : widths(ColumnCatalogue::defaultWidths())
{
}

bool ColumnLayoutDraft::appendFile(const QString& fileName, QString* error)
{
    ColumnLayoutFileReader reader;
    if (!reader.read(fileName))
        return failWith(error, reader.errorString());
    for (const ColumnLayoutEntry& entry : reader.columns()) {
        const int index = ColumnCatalogue::indexOfField(entry.field);
        // Tax-included columns in the file are skipped, so neither their position nor their width
        // is taken.
        if (ColumnCatalogue::isTaxIncludedColumn(index))
            continue;
        // Nothing stops duplicates here: a field listed twice is appended twice, and the later
        // entry's width is the one kept.
        columns.append(index);
        widths[index] = entry.width;
    }
    return true;
}

bool ColumnLayoutDraft::writeFile(const QString& fileName, QString* error) const
{
    ColumnLayoutFileWriter writer;
    if (!writer.write(fileName, entries()))
        return failWith(error, writer.errorString());
    return true;
}

ColumnLayoutList ColumnLayoutDraft::entries() const
{
    ColumnLayoutList list;
    for (int index : columns)
        list.append({ColumnCatalogue::columns()[index].field, widths[index]});
    return list;
}

void ColumnLayoutDraft::showDefaultList(TGridLayoutNo layout)
{
    columns = ColumnCatalogue::defaultList(layout);
}

void ColumnLayoutDraft::resetWidths()
{
    widths = ColumnCatalogue::defaultWidths();
}

} // namespace rova::core
