#pragma once

#include "documents/lostestimates.h"

#include <QString>
#include <QStringList>

namespace rova::app {

/// The work tables found damaged at start, whatever damaged them (a run killed in a commit, a
/// fault of the disk, a file put in a table's place). The work tables are the program's own
/// working copies, emptied at every start, so a damaged one is made again from the schema,
/// empty, and the start goes on; the user is told which estimates the run before had open, whose
/// changes since they were saved are gone, with their files and backup copies.
class DamagedWorkTables {
public:
    /// Looks at each of the tables `tableNames` of `workFolder`: db::TableInUse while another
    /// program has one open, any failure but damage thrown on.
    DamagedWorkTables(const QString& workFolder, const QStringList& tableNames);

    /// Reads what the header table tells of the estimates then open (their backup copies in
    /// `backupFolder`), then makes the damaged tables again.
    void remake(const QString& backupFolder);

    bool any() const { return !damaged_.isEmpty(); }
    /// What the user is told once they are made again: the tables, and each estimate lost with
    /// its file and backup copy.
    QString message() const;

private:
    QString lostEstimatesText() const;

    QString folder_;
    QStringList damaged_; ///< the table names, as the schema spells them
    QString backupFolder_;
    documents::LostEstimates lost_;
};

} // namespace rova::app
