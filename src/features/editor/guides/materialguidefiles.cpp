// The material guide's layout files in the work folder: Q8zaicol1.dat holds the widths of the
// classification list (two-pane view) and of the kind tree (kind-tree view) as one text line
// "width,width"; Q8zaicol2.dat to Q8zaicol5.dat hold the columns of ZaiGrd1, DbGrdHin1 and
// HinGrd1 (listing classifications, listing items) as the grids keep their columns.

#include "features/editor/guides/materialguidewindow.h"

#include "documents/datamodule.h"
#include "model/schema/tablenames.h"
#include "platform/os/readablefile.h"
#include "platform/os/savefile.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridcolumnsfile.h"

#include <QDir>
#include <QSplitter>
#include <QTreeWidget>

namespace rova::editor {

namespace {

enum LayoutFile { PaneWidths = 1, TwoPaneItems = 2, KindItems = 3, TableClasses = 4, TableItems = 5 };

/// The grid's own column of `field`; null when it has none.
const ui::GridColumn* designColumnOf(
    const std::vector<ui::GridColumn>& design, const QString& field)
{
    const auto own = std::find_if(design.begin(), design.end(), [&](const ui::GridColumn& column) {
        return column.fieldName.compare(field, Qt::CaseInsensitive) == 0;
    });
    return own == design.end() ? nullptr : &*own;
}

/// The kept columns that the grid's own columns know (a file of another list keeps nothing),
/// each with the least width of its own column.
std::optional<std::vector<ui::GridColumn>> keptColumns(
    const QString& fileName, const std::vector<ui::GridColumn>& design)
{
    std::optional<std::vector<ui::GridColumn>> kept = ui::LoadGridColumns(fileName);
    if (!kept)
        return std::nullopt;
    std::erase_if(*kept, [&](const ui::GridColumn& column) {
        return !designColumnOf(design, column.fieldName);
    });
    for (ui::GridColumn& column : *kept)
        column.leastWidth = designColumnOf(design, column.fieldName)->leastWidth;
    if (kept->empty())
        return std::nullopt;
    return kept;
}

void loadColumns(ui::DataGrid& grid, const QString& fileName)
{
    if (auto columns = keptColumns(fileName, grid.columns()))
        grid.setColumns(std::move(*columns));
}

/// The two widths of the line "width,width"; nothing unless it holds exactly two numbers.
std::optional<std::pair<int, int>> paneWidths(const QString& fileName)
{
    os::ReadableFile file(fileName, os::kSettingsFileLimit);
    if (!file.open())
        return std::nullopt;
    const QList<QByteArray> items = file.file().readLine().trimmed().split(',');
    if (items.size() != 2)
        return std::nullopt;
    bool firstOk = false;
    bool secondOk = false;
    const int first = items[0].trimmed().toInt(&firstOk);
    const int second = items[1].trimmed().toInt(&secondOk);
    if (!firstOk || !secondOk || first <= 0 || second <= 0)
        return std::nullopt;
    return std::pair{first, second};
}

} // namespace

QString MaterialGuideWindow::layoutFile(int number) const
{
    const QString folder = dbm_.AliasPath(QString::fromLatin1(model::schema::kWorkAlias));
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QStringLiteral("Q8zaicol%1.dat").arg(number));
}

// What the shown view keeps: the pane widths and the pane's item columns, or the table's
// columns for what it lists.
void MaterialGuideWindow::SaveGuideLayouts()
{
    if (layoutFile(PaneWidths).isEmpty())
        return;
    if (view_ == View::TwoPane)
        classPaneWidth_ = classGrid_->width();
    if (view_ == View::KindTree)
        treePaneWidth_ = kindTree_->width();
    if (view_ == View::TwoPane || view_ == View::KindTree) {
        const QByteArray line = QByteArray::number(classPaneWidth_) + ','
            + QByteArray::number(treePaneWidth_) + "\r\n";
        os::SaveFile::writeFile(layoutFile(PaneWidths), line);
    }
    if (view_ == View::TwoPane)
        ui::SaveGridColumns(layoutFile(TwoPaneItems), paneGrid_->columns());
    else if (view_ == View::KindTree)
        ui::SaveGridColumns(layoutFile(KindItems), kindGrid_->columns());
    else if (view_ == View::Table)
        ui::SaveGridColumns(layoutFile(listsItems_ ? TableItems : TableClasses), table_->columns());
}

void MaterialGuideWindow::LoadGuideLayouts()
{
    if (layoutFile(PaneWidths).isEmpty()) {
        LoadItemGridLayout(listsItems_);
        return;
    }
    if (const auto widths = paneWidths(layoutFile(PaneWidths))) {
        classPaneWidth_ = widths->first;
        treePaneWidth_ = widths->second;
    }
    loadColumns(*paneGrid_, layoutFile(TwoPaneItems));
    loadColumns(*kindGrid_, layoutFile(KindItems));
    LoadItemGridLayout(listsItems_);
}

// HinGrd1's columns for classifications or items: as kept, else its own.
void MaterialGuideWindow::LoadItemGridLayout(bool items)
{
    const std::vector<ui::GridColumn> design = tableDesignColumns(items);
    const QString fileName = layoutFile(items ? TableItems : TableClasses);
    std::optional<std::vector<ui::GridColumn>> kept;
    if (!fileName.isEmpty())
        kept = keptColumns(fileName, design);
    table_->setColumns(kept ? std::move(*kept) : design);
}

// The shown pane view takes its kept width for the list at its left.
void MaterialGuideWindow::applyPaneWidths()
{
    const auto apply = [](QSplitter& splitter, int left) {
        const int total = std::max(splitter.width(), left + 40);
        splitter.setSizes({left, total - left - splitter.handleWidth()});
    };
    if (view_ == View::TwoPane)
        apply(*twoPane_, classPaneWidth_);
    else if (view_ == View::KindTree)
        apply(*kindPane_, treePaneWidth_);
}

} // namespace rova::editor
