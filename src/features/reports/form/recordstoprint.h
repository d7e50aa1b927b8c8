#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace rova::reports {

/// Whether the print of a list holding `records` records goes on. A list without any says
/// "印刷するﾚｺｰﾄﾞがありません" and false: the caller then asks for no printer or file and prints
/// nothing.
bool holdsRecordsToPrint(int records);

/// A print run that found nothing to print in the page range it was given: its output was
/// dropped, so no page and no file came of it. The message says which range and how many
/// pages the report has.
class NothingToPrint : public std::runtime_error {
public:
    /// A range from `firstPage` on of a report of `pages` pages.
    NothingToPrint(int firstPage, int pages);
};

/// What a print dialog shows for a run that ended with `error`: a NothingToPrint as
/// information, like an empty list, any other error as an error.
void showRunError(const std::exception& error);

} // namespace rova::reports
