#pragma once

#include <QString>

namespace rova::db {
class Table;
}

namespace rova::reports {

class ReportControls;

/// Item 035 of band kinds 1 to 3, every pattern: the name of the reference line that stands
/// for work item `kouNo` in its parent (the line of estimate `key` whose code is that number),
/// blank when there is none. Moves `lines`.
void fillWorkItemTitle(
    ReportControls& controls, db::Table& lines, const QString& key, const QString& kouNo);

} // namespace rova::reports
