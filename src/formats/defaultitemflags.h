#pragma once

/// The comma and yen flags of item labels in old layouts (.vrp before format version 200),
/// whose records carry no flags: they follow the print item code.
namespace rova::formats {

/// Set for codes 11–14, 27, 29–30, 33–34, 44–48, 51–65, 69, 71, 74–75, 77, 79–97, 103–126
/// and 141.
bool DefaultCommaFlag(int code);
/// Set for codes 11–14, 44 and 53–65.
bool DefaultYenFlag(int code);

} // namespace rova::formats
