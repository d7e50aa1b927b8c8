#pragma once

#include <QHash>
#include <QString>

namespace rova::db {
class Table;
}

namespace rova::reports {

class ReportControls;

/// The titles of an estimate's work items: the name (`fMei`) of the reference line that stands
/// for a work item in its parent, whose line code (`fHinCD`) is the work item's number as
/// text; of several such lines the first in the lines' key order. Read in one pass over the
/// estimate's lines, so a report's sections find their titles without searching the lines.
class WorkItemTitles {
public:
    WorkItemTitles() = default;
    /// Reads the lines of the estimate `key` from `lines`, which is on its primary index.
    WorkItemTitles(db::Table& lines, const QString& key);

    /// The title of the work item numbered `kouNo` (as a line code holds it); empty when no
    /// line refers to it.
    QString title(const QString& kouNo) const { return titles_.value(kouNo); }

private:
    QHash<QString, QString> titles_;
};

/// Item 035 of band kinds 1 to 3, every pattern: `title`.
void fillWorkItemTitle(ReportControls& controls, const QString& title);

/// The same for work item `kouNo` of estimate `key`, found by a search of `lines` (blank when
/// no line refers to it). Moves `lines`.
void fillWorkItemTitle(
    ReportControls& controls, db::Table& lines, const QString& key, const QString& kouNo);

} // namespace rova::reports
