/*
 * Fills the byte fields of zero-filled records with CP932 texts and decides which detail-grid
 * columns the older and sibling formats keep. Both copy routines encode the text first. They then
 * pass the bytes through one bounds check, which throws std::out_of_range before any byte is
 * written, so a field that does not fit leaves the record unchanged.
 */
#include "formats/fixedfield.h"
#include "model/schema/fieldnames.h"

#include "platform/text/cp932.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace rova::formats {

namespace {

void copyBytes(QByteArray& record, qsizetype offset, const QByteArray& bytes)
{
    // The test is written as offset > size - length, so no sum can overflow. For example, a
    // 100-byte record takes 10 bytes at offset 90 but throws at 91. A text longer than the record
    // makes the right side negative and always throws.
    if (offset < 0 || offset > record.size() - bytes.size())
        throw std::out_of_range("a text of " + std::to_string(bytes.size()) + " bytes at offset "
            + std::to_string(offset) + " lies outside a record of " + std::to_string(record.size())
            + " bytes");
    if (!bytes.isEmpty())
        std::memcpy(record.data() + offset, bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

void CopyToFixedField(QByteArray& record, qsizetype offset, const QString& text, int width)
{
    // A negative width is taken as 0, so nothing is copied.
    copyBytes(record, offset, text::cutBytes(text::toCp932(text), std::max(width, 0)));
}

void CopyTextToField(QByteArray& record, qsizetype offset, const QString& text)
{
    copyBytes(record, offset, text::toCp932(text));
}

bool IsNewerField(const QString& fieldName)
{
    static const QStringList newerFields{fld::fBikou2, fld::fKake1, fld::fExpCD1, fld::fExpCD2,
        fld::fMasTan, fld::fMasGen, fld::fFSiki1, fld::fFSiki2, fld::fTeiTan, fld::fTeiKin,
        fld::fFTanCD};
    // Besides the listed names, any name that contains the fKaMei or fMKake name counts as newer,
    // so numbered forms such as fMKake1 and fMKake2 match too.
    return newerFields.contains(fieldName, Qt::CaseSensitive)
        || fieldName.contains(fld::fKaMei, Qt::CaseSensitive)
        || fieldName.contains(fld::fMKake, Qt::CaseSensitive);
}

bool IsColumnWritten(const QString& fieldName, std::span<const char* const> leftOutColumns)
{
    if (fieldName.isEmpty() || IsNewerField(fieldName))
        return false;
    // Each comparison is exact and case-sensitive. An empty span leaves only the empty-name and
    // newer-field tests.
    for (const char* leftOut : leftOutColumns) {
        if (fieldName == QLatin1String(leftOut))
            return false;
    }
    return true;
}

} // namespace rova::formats
