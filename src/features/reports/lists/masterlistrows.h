#pragma once

#include <QHash>
#include <QString>

namespace rova::reports {

/// The texts of a master list row's detail labels, by label name; a label not named prints
/// nothing.
using MasterListRowTexts = QHash<QString, QString>;

/// The records a master list prints, one row each, in the order of its table and range.
class MasterListRows {
public:
    virtual ~MasterListRows() = default;
    virtual bool atEnd() const = 0;
    /// The texts of the current row.
    virtual MasterListRowTexts rowTexts() = 0;
    /// Moves to the next row.
    virtual void advance() = 0;
};

} // namespace rova::reports
