#include "documents/changetracker.h"

#include "platform/db/datasource.h"

namespace rova::documents {

ChangeTracker::ChangeTracker(db::DataSource& source, bool& modified)
    : source_(source)
    , modified_(modified)
{
    connect(&source, &db::DataSource::stateChanged, this, &ChangeTracker::stateChanged);
    editing_ = source.dataSet() && source.dataSet()->isEditing();
}

void ChangeTracker::rebase()
{
    modifiedBefore_ = modified_;
}

void ChangeTracker::stateChanged()
{
    const db::DataSet::State state = source_.state();
    const bool editing = state == db::DataSet::State::Edit || state == db::DataSet::State::Insert;
    if (editing == editing_)
        return;
    editing_ = editing;
    if (editing) {
        // A row goes into edit when the user starts typing in a control, before the field
        // changes: the estimate counts as changed while the edit lasts.
        modifiedBefore_ = modified_;
        rowsWritten_ = false;
        modified_ = true;
    } else if (state == db::DataSet::State::Browse) {
        // A post inside a transaction is told of its write at the commit, after this: the
        // document counts it then.
        modified_ = modifiedBefore_ || rowsWritten_;
    }
}

void ChangeTracker::rowsChanged()
{
    if (editing_)
        rowsWritten_ = true;
}

} // namespace rova::documents
