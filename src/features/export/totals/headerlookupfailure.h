#pragma once

#include <stdexcept>

namespace rova::exports {

/// The estimate an export was started for has no header in the work tables: nothing is
/// written, and the message is "ファイルの出力に失敗しました。". The material-totals dialog
/// still keeps the user's choices.
class HeaderLookupFailure : public std::runtime_error {
public:
    HeaderLookupFailure()
        : std::runtime_error("ファイルの出力に失敗しました。")
    {
    }
};

} // namespace rova::exports
