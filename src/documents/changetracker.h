#pragma once

#include <QObject>

namespace rova::db {
class DataSource;
} // namespace rova::db

namespace rova::documents {

/// Follows the edits of one data source of a document and keeps the document's modified flag:
/// while a row is edited (typing into a control puts it there) the document counts as changed,
/// so a close asks. When the edit ends, the mark stays if the estimate's rows were written
/// meanwhile (`rowsChanged`: the post stored a changed value, or anything else wrote them);
/// an edit cancelled (Esc) or posted without any change gives back the flag from before it
/// began, so entering a row and leaving it unchanged is no change.
class ChangeTracker : public QObject {
    Q_OBJECT
public:
    ChangeTracker(db::DataSource& source, bool& modified);
    ChangeTracker(const ChangeTracker&) = delete;
    ChangeTracker& operator=(const ChangeTracker&) = delete;

    /// The document's flag was set from outside (a save, a new estimate): an edit cancelled
    /// later gives back this state.
    void rebase();
    /// Rows of the document were written (the document sets its flag itself).
    void rowsChanged();

private:
    void stateChanged();

    db::DataSource& source_;
    bool& modified_;
    bool modifiedBefore_ = false;
    bool editing_ = false;
    bool rowsWritten_ = false;
};

} // namespace rova::documents
