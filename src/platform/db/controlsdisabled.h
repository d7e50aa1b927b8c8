#pragma once

#include "platform/db/dataset.h"

namespace rova::db {

/// Disables a data set's controls for the length of a scope (bulk loops), enabling them again
/// on every way out.
class ControlsDisabled {
public:
    explicit ControlsDisabled(DataSet& dataSet)
        : dataSet_(dataSet)
    {
        dataSet_.disableControls();
    }
    ~ControlsDisabled() { dataSet_.enableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    DataSet& dataSet_;
};

} // namespace rova::db
