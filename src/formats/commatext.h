#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

/// The comma text of the import and export dialogs' settings files: one rule for splitting a
/// line into items and joining items into a line, so every settings file reads back what it
/// wrote. The texts are Unicode here, so a double-byte character is always stepped over whole
/// and a full-width blank is no separator. (Data lines follow rules of their own: the items
/// text import's plain mode and the detail CSV import split them their way, the price books'
/// lines and the items text import's quoted mode by SplitCsvLine.)
namespace rova::formats {

/// Splits `line`: leading blanks and control characters (codes 1 to 32) are skipped; an item
/// that begins with a double quote runs to the closing quote, a doubled quote inside standing
/// for one; any other item ends at a comma, a blank or a control character; blanks after an
/// item are skipped; a comma at the very end adds an empty item; two commas in a row give an
/// empty item between them. A NUL character ends the text.
QStringList SplitCommaText(QStringView line);

/// Splits a data line of comma-separated values (the price books' lines, the quoted CSV of the
/// items text import) on commas only: an item that begins with a double quote runs to the
/// closing quote, a doubled quote inside standing for one, and what follows up to the next
/// comma is dropped; any other item runs to the next comma, blanks inside it kept (blanks and
/// control characters around it go). A comma at the very end adds an empty item; an empty line
/// has no items.
QStringList SplitCsvLine(QStringView line);

/// Joins `items` by commas; an item holding a blank, a control character, a comma or a double
/// quote is enclosed in double quotes with inner quotes doubled; a list of one empty item is
/// written as two double quotes.
QString JoinCommaText(const QStringList& items);

} // namespace rova::formats
