/*
 * Keeps the column chooser's state apart from its widgets. The offered titles and their item
 * fields are two parallel 22-entry lists, so one offered index links a title, a field and a slot
 * of widths_. shown_ holds titles, not fields, so each lookup goes from title to offered index to
 * field. The move methods rebuild shown_ through moveTo and return the rows the moved entries then
 * take, which the dialog selects again. apply turns shown_ and widths_ back into grid columns,
 * taking each field from the grid or else from the built-in set.
 */
#include "features/masters/items/columnchoice.h"

#include "features/masters/items/itemgridcolumns.h"
#include "model/schema/fieldnames.h"

#include <algorithm>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// Field names match without regard to case; the first match wins, and a field found nowhere gives
// nullptr.
const ui::GridColumn* columnOf(const std::vector<ui::GridColumn>& columns, const QString& field)
{
    const auto found = std::find_if(columns.cbegin(), columns.cend(), [&](const auto& column) {
        return column.fieldName.compare(field, Qt::CaseInsensitive) == 0;
    });
    return found == columns.cend() ? nullptr : &*found;
}

} // namespace

const QStringList& ColumnChoice::offered()
{
    // Must stay in step with fieldNames: entry i of one names the column of entry i of the other.
    static const QStringList titles = {u"コード"_s, u"品番"_s, u"品名"_s, u"単位"_s, u"単価"_s,
        u"原価"_s, u"歩掛１"_s, u"歩掛２"_s, u"歩掛３"_s, u"歩掛４"_s, u"歩掛５"_s, u"品種"_s,
        u"ｾｯﾄ"_s, u"URL"_s, u"画像"_s, u"地域名"_s, u"外部ｺｰﾄﾞ1"_s, u"外部ｺｰﾄﾞ2"_s, u"補給率"_s,
        u"率１"_s, u"率２"_s, u"定価"_s};
    return titles;
}

const QStringList& ColumnChoice::fieldNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char* name : {fld::fCD, fld::fHinban, fld::fMei, fld::fTani, fld::fTanka,
                 fld::fGenka, fld::fKake1, fld::fKake2, fld::fKake3, fld::fKake4, fld::fKake5,
                 fld::fHinsyu, fld::fSetFlg, fld::fURL, fld::fImage, fld::fTiiki, fld::fExpCD1,
                 fld::fExpCD2, fld::fHokyu, fld::fRi1, fld::fRi2, fld::fTeika})
            list << QString::fromLatin1(name);
        return list;
    }();
    return names;
}

// The widths of the built-in columns, in the order of the offered titles.
std::vector<int> ColumnChoice::defaultWidths()
{
    const std::vector<ui::GridColumn> builtIn = ItemGridColumns::builtIn();
    std::vector<int> widths;
    // Each field here has a built-in column, so the result of columnOf is used unchecked; a field
    // added to fieldNames needs a row in ItemGridColumns as well.
    for (const QString& field : fieldNames())
        widths.push_back(columnOf(builtIn, field)->width);
    return widths;
}

QString ColumnChoice::stripped(const QString& title)
{
    QString text = title;
    // Removes ASCII blanks and ideographic ones, so "品  名" and "単 価" compare as "品名" and "単価".
    text.remove(u' ');
    text.remove(u'\u3000');
    return text;
}

// The captions of the item fields are the offered titles.
QString ColumnChoice::titleOf(const ui::GridColumn& column)
{
    if (!column.title.isEmpty())
        return stripped(column.title);
    // A column with no title of its own takes the offered title at its field's index; a field
    // outside the list shows its field name.
    const qsizetype index = fieldNames().indexOf(column.fieldName, Qt::CaseInsensitive);
    return index >= 0 ? offered()[index] : column.fieldName;
}

ColumnChoice::ColumnChoice(const std::vector<ui::GridColumn>& grid)
    : widths_(defaultWidths())
{
    for (const ui::GridColumn& column : grid) {
        // Hidden columns stay out of shown_, and their widths stay at the defaults.
        if (!column.visible)
            continue;
        const QString title = titleOf(column);
        shown_ << title;
        // Only an offered title carries a width; a column whose own title is not offered is still
        // shown but keeps no width here.
        if (const qsizetype index = offered().indexOf(title); index >= 0)
            widths_[std::size_t(index)] = column.width;
    }
}

bool ColumnChoice::isShown(int offeredIndex) const
{
    return shown_.contains(offered().value(offeredIndex));
}

int ColumnChoice::widthOf(int shownRow) const
{
    const qsizetype index = offered().indexOf(shown_.value(shownRow));
    // A title offered nowhere gives -1, clamped to 0, so it reads the width of "コード".
    return widths_[std::size_t(std::max<qsizetype>(index, 0))];
}

bool ColumnChoice::setWidth(int shownRow, int width)
{
    const qsizetype index = offered().indexOf(shown_.value(shownRow));
    if (index < 0)
        return false;
    widths_[std::size_t(index)] = width;
    return true;
}

bool ColumnChoice::canRemove(int shownRow) const
{
    // The first offered title, "コード", is never removable, and rows out of range are refused.
    return shownRow >= 0 && shownRow < shown_.size() && shown_[shownRow] != offered().first();
}

void ColumnChoice::add(int offeredIndex)
{
    if (offeredIndex >= 0 && offeredIndex < offered().size() && !isShown(offeredIndex))
        shown_ << offered()[offeredIndex];
}

void ColumnChoice::remove(int shownRow)
{
    if (canRemove(shownRow))
        shown_.removeAt(shownRow);
}

QList<int> ColumnChoice::moveUp(const QList<int>& rows)
{
    // Nothing moves when the top row is selected. For rows {2, 3} the block goes before row 1 and
    // {1, 2} come back.
    if (rows.isEmpty() || rows.first() == 0)
        return rows;
    return moveTo(rows, rows.first() - 1);
}

QList<int> ColumnChoice::moveDown(const QList<int>& rows)
{
    // For rows {1, 2} of five, next skips to 3 and the block goes before row 4, that is behind row
    // 3, giving {2, 3}; rows {1, 3} both end behind row 2 as {2, 3}.
    if (rows.isEmpty() || rows.contains(int(shown_.size()) - 1))
        return rows;
    int next = rows.first() + 1; // the first entry after the first selected one not moving
    while (rows.contains(next))
        ++next;
    return moveTo(rows, next + 1);
}

QList<int> ColumnChoice::dropOnto(const QList<int>& rows, int target)
{
    if (rows.isEmpty() || rows.contains(target) || target < 0 || target >= shown_.size())
        return rows;
    // Moving down, the block goes behind the target (before target + 1); moving up, in front of
    // it.
    return moveTo(rows, rows.first() < target ? target + 1 : target);
}

// The rows leave their places and go in before the entry that stood at `before` (the end
// when it is past the last).
QList<int> ColumnChoice::moveTo(const QList<int>& rows, int before)
{
    QStringList moving;
    int insertAt = before;
    // Rows are taken from the last to the first so each index still points at its entry, which
    // needs the rows ascending. Each row taken above `before` shifts that entry up by one, hence
    // the decrement. Five entries, rows {1, 2}, before 4: insertAt ends at 2, and the block lands
    // at 2 and 3.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        moving.prepend(shown_.takeAt(*row));
        if (*row < before)
            --insertAt;
    }
    QList<int> placed;
    // The moved entries go back as one block in their former order.
    for (qsizetype i = 0; i < moving.size(); ++i) {
        shown_.insert(insertAt + i, moving[i]);
        placed << int(insertAt + i);
    }
    return placed;
}

void ColumnChoice::reset()
{
    shown_ = offered();
    widths_ = defaultWidths();
}

std::vector<ui::GridColumn> ColumnChoice::apply(
    const std::vector<ui::GridColumn>& grid, const std::vector<ui::GridColumn>& builtIn) const
{
    std::vector<ui::GridColumn> columns;
    for (const QString& title : shown_) {
        const qsizetype index = offered().indexOf(title);
        if (index < 0)
            continue;
        const QString& field = fieldNames()[index];
        const ui::GridColumn* source = columnOf(grid, field);
        if (!source)
            source = columnOf(builtIn, field);
        // A field shown twice, or found in neither list, adds no column.
        if (source && !columnOf(columns, field))
            columns.push_back(*source);
    }
    // When no shown title resolves to a column, the empty result tells the caller to leave the
    // grid alone.
    if (columns.empty())
        return columns;
    for (ui::GridColumn& column : columns) {
        column.visible = true;
        // The width is looked up by the column's own stripped title, so a column whose title is
        // not offered keeps the width it came with.
        if (const qsizetype index = offered().indexOf(titleOf(column)); index >= 0)
            column.width = widths_[std::size_t(index)];
    }
    // Grid columns not shown are kept after the shown ones, hidden, so none drops out of the
    // layout.
    for (const ui::GridColumn& column : grid)
        if (!columnOf(columns, column.fieldName)) {
            columns.push_back(column);
            columns.back().visible = false;
        }
    return columns;
}

} // namespace rova::masters
