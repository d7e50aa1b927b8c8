#pragma once

#include "formats/estimatecontent.h"

namespace rova::formats {

/// Numbers the grid-layout rows of a file as a decoder reads them, position by position within
/// each layout number, and records the steps that store them (`EstimateContent::layoutSteps`).
class LayoutSteps {
public:
    /// Forgets the rows of an earlier file.
    void restart();
    /// Adds a row read from the file (fPHyo set): it gets the next position of its layout
    /// number, and a change of layout number first removes what is left of the layout before.
    void add(Row row, EstimateContent& content);
    /// Removes the rows of the current layout number from the next position upward.
    void truncate(EstimateContent& content) const;
    /// True once a row was added since the start.
    bool hasRows() const { return hasRows_; }

private:
    int layoutNo_ = 1;
    int position_ = 1;
    bool hasRows_ = false;
};

} // namespace rova::formats
