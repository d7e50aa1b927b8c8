/*
 * Helpers that data-aware controls use when they edit. They tell whether a key would change text,
 * find an open data set and put a table into edit state.
 */
#include "dataediting.h"

#include "guarded.h"

#include "platform/db/table.h"

#include <QKeyEvent>

namespace rova::ui {

bool keyChangesText(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut))
        return true;
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete)
        return true;
    const QString text = event.text();
    // Any other key counts only if its first character is printable, so a control character does
    // not.
    return !text.isEmpty() && text.at(0).isPrint();
}

db::DataSet* activeDataSet(const db::DataSource* source)
{
    if (!source || !source->isEnabled())
        return nullptr;
    db::DataSet* set = source->dataSet();
    // Null unless the source is enabled and its data set is open.
    return set && set->active() ? set : nullptr;
}

bool ensureEditState(db::Table* table)
{
    if (!table)
        return false;
    if (table->isEditing())
        return true;
    // A failing edit() is caught by guarded and reported as false.
    return guarded([&] { table->edit(); }) == Outcome::Done;
}

} // namespace rova::ui
