#pragma once

namespace rova::reports {

/// Whether the print of a list holding `records` records goes on. A list without any says
/// "印刷するﾚｺｰﾄﾞがありません" and false: the caller then asks for no printer or file and prints
/// nothing.
bool holdsRecordsToPrint(int records);

} // namespace rova::reports
