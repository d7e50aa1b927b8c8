#pragma once

#include <memory>
#include <vector>

namespace rova::formats {

class RecordFileWriter;

/// The record files a change of the tables writes beside it (the items manager's undo files
/// and its clipboard) take their place only once the change is there to stay: `files` are made
/// whole on disk now (all a full disk may refuse; a failure throws RecordFileError and the
/// change is refused with it) and are put in place once the active transaction has committed
/// every table file it wrote (at once when none is active). A change refused or taken back
/// leaves the files under those names as they were.
void keepWhenCommitted(const std::vector<std::shared_ptr<RecordFileWriter>>& files);

} // namespace rova::formats
