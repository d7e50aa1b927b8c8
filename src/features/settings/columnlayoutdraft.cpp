/*
 * Holds the column layout being edited: the shown columns as catalogue positions in display order,
 * and one width for every catalogue position, starting from the catalogue defaults. appendFile
 * reads a layout file and adds its columns and widths, leaving out tax-included columns. entries
 * and writeFile turn the shown columns back into field/width pairs. showDefaultList replaces only
 * the column list, and resetWidths replaces only the widths, so either can run without touching
 * the other.
 */
#include "features/settings/columnlayoutdraft.h"

#include "formats/columnlayoutfilereader.h"
#include "formats/columnlayoutfilewriter.h"
#include "platform/ui/gridcolumn.h"

namespace rova::settings {

namespace {

// Sets the message only when the caller passed a target, then returns false so callers can return
// the call directly.
bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

ColumnLayoutDraft::ColumnLayoutDraft()
    : widths_(model::ColumnCatalogue::defaultWidths())
{
}

bool ColumnLayoutDraft::appendFile(const QString& fileName, QString* error)
{
    formats::ColumnLayoutFileReader reader;
    // A failed read returns before the loop, so neither the columns nor the widths change.
    if (!reader.read(fileName))
        return failWith(error, reader.errorString());
    for (const model::ColumnLayoutEntry& entry : reader.columns()) {
        const int index = model::ColumnCatalogue::indexOfField(entry.field);
        if (model::ColumnCatalogue::isTaxIncludedColumn(index))
            continue;
        // No duplicate check is made, so a field already shown is appended a second time.
        columns_.append(index);
        widths_[std::size_t(index)] = std::int16_t(ui::keptColumnWidth(
            entry.width, model::ColumnCatalogue::columns()[index].leastWidth()));
    }
    return true;
}

bool ColumnLayoutDraft::writeFile(const QString& fileName, QString* error) const
{
    formats::ColumnLayoutFileWriter writer;
    if (!writer.write(fileName, entries()))
        return failWith(error, writer.errorString());
    return true;
}

model::ColumnLayoutList ColumnLayoutDraft::entries() const
{
    model::ColumnLayoutList list;
    // Only shown columns are written; widths kept for hidden positions stay in the draft and never
    // reach the file.
    for (int index : columns_)
        list.append({model::ColumnCatalogue::columns()[index].field, width(index)});
    return list;
}

void ColumnLayoutDraft::showDefaultList(model::GridLayoutNo layout)
{
    columns_ = model::ColumnCatalogue::defaultList(layout);
}

void ColumnLayoutDraft::resetWidths()
{
    widths_ = model::ColumnCatalogue::defaultWidths();
}

} // namespace rova::settings
