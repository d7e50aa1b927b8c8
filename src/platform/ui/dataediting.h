#pragma once

#include "platform/db/datasource.h"

class QKeyEvent;

namespace rova::db {
class Table;
} // namespace rova::db

namespace rova::ui {

/// Whether a key typed into a text box changes its text: what puts the row into edit before
/// the key is applied.
bool keyChangesText(const QKeyEvent& event);

/// Puts the table's current row into edit unless it already is; false when there is no table
/// or the edit was refused (any error already shown).
bool ensureEditState(db::Table* table);

/// The open data set behind an enabled data source, else null: what a control shows.
db::DataSet* activeDataSet(const db::DataSource* source);

/// Calls `refresh` on `receiver` whenever the data source reports anything (state, field,
/// row or rows changed) and when it is destroyed.
template <class Receiver, class Slot>
void followDataSource(db::DataSource& source, Receiver* receiver, Slot refresh)
{
    QObject::connect(&source, &db::DataSource::stateChanged, receiver, refresh);
    QObject::connect(&source, &db::DataSource::dataChanged, receiver, refresh);
    QObject::connect(&source, &db::DataSource::dataSetChanged, receiver, refresh);
    QObject::connect(&source, &QObject::destroyed, receiver, refresh);
}

/// Reads a data set without letting an exception out (paints and refreshes must not throw
/// into Qt); a failure gives the fallback.
template <class T, class F> T readSafely(F&& read, T fallback)
{
    try {
        return read();
    } catch (...) {
        return fallback;
    }
}

} // namespace rova::ui
