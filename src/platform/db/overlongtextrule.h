#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace rova::db {

class Field;
class Table;
class TableStore;

/// A rule for the texts some text fields of a table's file cannot hold whole, whichever cursor
/// assigns one: where the field would cut such a text to its width, `rule` gets the field and
/// the whole text first and may refuse the assignment by throwing (the field keeps its value,
/// as with a value outside its range, and its handlers do not run); when the rule returns, the
/// text is cut as always. Writes that are no assignment (BulkAppend, BulkUpdate) pass without
/// it: a file read keeps its texts as they come. The rule keeps the file's connection open
/// while it lives.
class OverlongTextRule {
public:
    OverlongTextRule(const Table& table, const QStringList& fieldNames,
        std::function<void(const Field& field, const QString& text)> rule);
    ~OverlongTextRule();
    OverlongTextRule(const OverlongTextRule&) = delete;
    OverlongTextRule& operator=(const OverlongTextRule&) = delete;

private:
    std::shared_ptr<TableStore> store_;
};

} // namespace rova::db
