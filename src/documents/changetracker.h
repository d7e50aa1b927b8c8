#pragma once

#include <QObject>

namespace rova::db {
class DataSource;
class Field;
} // namespace rova::db

namespace rova::documents {

/// Follows the edits of one data source of a document and keeps the document's modified flag:
/// while a row is edited (typing into a control puts it there) the document counts as changed,
/// so a close asks; an edit posted with a changed field keeps the mark; an edit cancelled (Esc,
/// nothing stored) or posted without any change gives back the flag from before it began, so
/// entering a row and leaving it unchanged is no change.
class ChangeTracker : public QObject {
    Q_OBJECT
public:
    ChangeTracker(db::DataSource& source, bool& modified);
    ~ChangeTracker() override;
    ChangeTracker(const ChangeTracker&) = delete;
    ChangeTracker& operator=(const ChangeTracker&) = delete;

    /// The document's flag was set from outside (a save, a new estimate): an edit cancelled
    /// later gives back this state.
    void rebase();

private:
    void listenToPosts();
    void stateChanged();
    void fieldChanged(const db::Field* field);

    db::DataSource& source_;
    bool& modified_;
    int updateHandler_ = 0;
    bool editing_ = false;
    bool modifiedBefore_ = false;
    bool fieldChanged_ = false;
    bool changedWhenPosted_ = false;
    bool posting_ = false;
};

} // namespace rova::documents
