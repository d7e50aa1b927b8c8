#pragma once

#include <initializer_list>

namespace rova::db {
class DataSet;
}

namespace rova::documents {

/// Completes a row before it is posted: every null small-integer, integer, floating and
/// currency field becomes 0 (one whose range leaves out 0 stays null), and each null text field
/// named in `zeroTexts` becomes "0".
void setNullFieldsToZero(db::DataSet& row, std::initializer_list<const char*> zeroTexts = {});

} // namespace rova::documents
