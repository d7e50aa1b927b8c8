#include "documents/changetracker.h"

#include "platform/db/datasource.h"

namespace rova::documents {

ChangeTracker::ChangeTracker(db::DataSource& source, bool& modified)
    : source_(source)
    , modified_(modified)
{
    connect(&source, &db::DataSource::stateChanged, this, &ChangeTracker::stateChanged);
    connect(&source, &db::DataSource::dataChanged, this, &ChangeTracker::fieldChanged);
    listenToPosts();
    editing_ = source.dataSet() && source.dataSet()->isEditing();
}

ChangeTracker::~ChangeTracker()
{
    source_.removeUpdateHandler(updateHandler_);
}

// The handler runs when a post begins, after the controls registered before it gave their
// pending texts to the fields; the fields the post then fills in itself are no user's change.
void ChangeTracker::listenToPosts()
{
    if (updateHandler_)
        source_.removeUpdateHandler(updateHandler_);
    updateHandler_ = source_.addUpdateHandler([this] {
        posting_ = true;
        changedWhenPosted_ = fieldChanged_;
    });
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
        fieldChanged_ = false;
        changedWhenPosted_ = false;
        posting_ = false;
        modified_ = true;
        listenToPosts(); // after every control's own handler
    } else if (state == db::DataSet::State::Browse) {
        // Posted with a changed field, or nothing stored (cancelled, or posted unchanged).
        modified_ = modifiedBefore_ || (posting_ && changedWhenPosted_);
    }
}

void ChangeTracker::fieldChanged(const db::Field* field)
{
    if (field && editing_)
        fieldChanged_ = true;
}

} // namespace rova::documents
