#pragma once

#include "platform/ui/gridcolumn.h"

#include <QString>

#include <optional>
#include <vector>

namespace rova::masters {

/// The kept column layouts of the items manager's grids: the items grid's `Q8hincol.dat` in
/// the items-master folder (each master its own; the work folder's is read when the master
/// has none) and the item-kind grid's `Q7hsycol.dat` in the work folder. A layout keeps each
/// column's field, title, width, alignment and visibility in the grid's own column file; what
/// is code (key filters, look-ups, the least width of a price) comes back from the built-in column of the same field, and
/// the name column gets hiragana input, every other column closed input.
class ItemGridLayouts {
public:
    ItemGridLayouts(const QString& itemsMasterFolder, const QString& workFolder);

    static constexpr char kItemsGridFile[] = "Q8hincol.dat";
    static constexpr char kItemKindsGridFile[] = "Q7hsycol.dat";

    /// The items grid's kept layout; nothing when neither folder has one.
    std::optional<std::vector<ui::GridColumn>> loadItemsGrid(
        const std::vector<ui::GridColumn>& builtIn) const;
    /// The item-kind grid's kept layout; nothing when the work folder has none.
    std::optional<std::vector<ui::GridColumn>> loadItemKindsGrid(
        const std::vector<ui::GridColumn>& builtIn) const;
    /// Keeps the items grid's layout in the items-master folder; false when it cannot be
    /// written.
    bool saveItemsGrid(const std::vector<ui::GridColumn>& columns) const;
    bool saveItemKindsGrid(const std::vector<ui::GridColumn>& columns) const;
    /// Deletes the items grid's layout from both folders; true when one of them existed.
    bool resetItemsGrid() const;

private:
    QString itemsMasterFile() const;
    QString workFile(const char* name) const;

    QString itemsMasterFolder_;
    QString workFolder_;
};

/// The columns of a loaded layout with the code parts of the built-in column of their field
/// (key filter, look-up, the least width of a column of figures) and the input modes: hiragana in `nameField`, closed elsewhere.
std::vector<ui::GridColumn> RestoreColumnBehaviour(std::vector<ui::GridColumn> loaded,
    const std::vector<ui::GridColumn>& builtIn, const char* nameField);

} // namespace rova::masters
