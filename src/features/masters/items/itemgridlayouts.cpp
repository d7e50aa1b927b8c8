/*
 * Loads, saves and deletes the kept column layouts of the items grid and the item-kind grid, each
 * as a column file read by ui::LoadGridColumns and written by ui::SaveGridColumns. The items grid
 * is always saved to the items-master folder, but it is read from there only when that file
 * exists; otherwise the work folder's copy is read. The item-kind grid is read and written only in
 * the work folder. Every loaded layout passes through RestoreColumnBehaviour, so the loaded
 * columns get back the code parts of their built-in columns.
 */
#include "features/masters/items/itemgridlayouts.h"

#include "model/schema/fieldnames.h"
#include "platform/ui/gridcolumnsfile.h"

#include <QDir>
#include <QFile>

namespace rova::masters {

ItemGridLayouts::ItemGridLayouts(const QString& itemsMasterFolder, const QString& workFolder)
    : itemsMasterFolder_(itemsMasterFolder)
    , workFolder_(workFolder)
{
}

QString ItemGridLayouts::itemsMasterFile() const
{
    return QDir(itemsMasterFolder_).filePath(QString::fromLatin1(kItemsGridFile));
}

QString ItemGridLayouts::workFile(const char* name) const
{
    return QDir(workFolder_).filePath(QString::fromLatin1(name));
}

std::optional<std::vector<ui::GridColumn>> ItemGridLayouts::loadItemsGrid(
    const std::vector<ui::GridColumn>& builtIn) const
{
    // The choice covers the whole file, not single columns: once the master's file exists, the
    // work folder's file is never read, even if the master's file then fails to load.
    const QString file
        = QFile::exists(itemsMasterFile()) ? itemsMasterFile() : workFile(kItemsGridFile);
    auto columns = ui::LoadGridColumns(file);
    if (!columns)
        return std::nullopt;
    // fMei is the one field given hiragana input; every other column gets closed input.
    return RestoreColumnBehaviour(std::move(*columns), builtIn, fld::fMei);
}

std::optional<std::vector<ui::GridColumn>> ItemGridLayouts::loadItemKindsGrid(
    const std::vector<ui::GridColumn>& builtIn) const
{
    auto columns = ui::LoadGridColumns(workFile(kItemKindsGridFile));
    if (!columns)
        return std::nullopt;
    return RestoreColumnBehaviour(std::move(*columns), builtIn, fld::fMei);
}

bool ItemGridLayouts::saveItemsGrid(const std::vector<ui::GridColumn>& columns) const
{
    return ui::SaveGridColumns(itemsMasterFile(), columns);
}

bool ItemGridLayouts::saveItemKindsGrid(const std::vector<ui::GridColumn>& columns) const
{
    return ui::SaveGridColumns(workFile(kItemKindsGridFile), columns);
}

bool ItemGridLayouts::resetItemsGrid() const
{
    // Both removals run before the results are combined, so the work folder's file is deleted even
    // when the master's file was removed too. The result is true if at least one removal
    // succeeded.
    const bool inMaster = QFile::remove(itemsMasterFile());
    const bool inWork = QFile::remove(workFile(kItemsGridFile));
    return inMaster || inWork;
}

std::vector<ui::GridColumn> RestoreColumnBehaviour(std::vector<ui::GridColumn> loaded,
    const std::vector<ui::GridColumn>& builtIn, const char* nameField)
{
    // Field names match without regard to case, and the first matching built-in column wins. A
    // loaded column with no built-in match keeps what it loaded, but it still gets its input mode
    // set below.
    for (ui::GridColumn& column : loaded) {
        for (const ui::GridColumn& original : builtIn)
            if (column.fieldName.compare(original.fieldName, Qt::CaseInsensitive) == 0) {
                column.keyFilter = original.keyFilter;
                column.lookupText = original.lookupText;
                column.pickList = original.pickList;
                column.editButton = original.editButton;
                column.leastWidth = original.leastWidth;
                break;
            }
        column.imeMode = fld::sameField(column.fieldName, nameField) ? ui::ImeMode::Hiragana
                                                                     : ui::ImeMode::Closed;
    }
    return loaded;
}

} // namespace rova::masters
