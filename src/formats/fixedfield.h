#pragma once

#include <QByteArray>
#include <QString>

#include <span>

/// The routines every estimate writer fills record fields with. Records are zero-filled before
/// their fields are set, so these copy bytes only: no terminator, no padding. Texts are written
/// as CP932. A field that does not lie inside the record throws std::out_of_range.
namespace rova::formats {

/// Copies the first min(CP932 length of `text`, `width`) bytes of `text` to `offset`; a longer
/// text is cut after its width-th byte, also inside a double-byte character.
void CopyToFixedField(QByteArray& record, qsizetype offset, const QString& text, int width);

/// Copies all CP932 bytes of `text` to `offset`, for texts that cannot exceed their slot (fixed
/// tags, field names of grid-layout slots).
void CopyTextToField(QByteArray& record, qsizetype offset, const QString& text);

/// True for the detail-line fields the detail grids of the older generations do not know; their
/// columns are left out of the layout records of older and sibling formats. Case-sensitive.
bool IsNewerField(const QString& fieldName);

/// True when an older or sibling format stores the detail-grid column of `fieldName`: not
/// empty, not a newer field and not one of the format's `leftOutColumns`.
bool IsColumnWritten(const QString& fieldName, std::span<const char* const> leftOutColumns);

} // namespace rova::formats
