/*
 * Registers CP932_NOCASE with SQLite, which hands the callback UTF-8 texts. When both texts are
 * pure ASCII they are compared as they are, and otherwise both are converted to CP932 first. The
 * byte comparison folds a to z only at the start of a character.
 */
#include "platform/db/cp932collation.h"

#include "platform/db/statement.h"
#include "platform/text/cp932.h"

#include <QString>

#include <sqlite3.h>

namespace rova::db::cp932collation {

namespace {

unsigned char folded(unsigned char byte)
{
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

bool isAscii(QByteArrayView text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

int collate(void*, int sizeA, const void* a, int sizeB, const void* b)
{
    return compareUtf8(QByteArrayView(static_cast<const char*>(a), sizeA),
        QByteArrayView(static_cast<const char*>(b), sizeB));
}

} // namespace

int compareCp932(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    // Marks whether byte i is the second byte of a double-byte character. It is set only after a
    // lead byte at a character start, so a second byte that looks like a lead byte does not start
    // another pair.
    bool trailByte = false;
    for (qsizetype i = 0; i < common; ++i) {
        const auto byteA = static_cast<unsigned char>(a[i]);
        const auto byteB = static_cast<unsigned char>(b[i]);
        const unsigned char left = trailByte ? byteA : folded(byteA);
        const unsigned char right = trailByte ? byteB : folded(byteB);
        if (left != right)
            return left < right ? -1 : 1;
        // Equal so far, so both texts are at the same place of the same character.
        trailByte = !trailByte && text::isCp932LeadByte(byteA);
    }
    if (a.size() == b.size())
        return 0;
    // When one text is a prefix of the other, the shorter one sorts first, so "AB" comes before
    // "ABC".
    return a.size() < b.size() ? -1 : 1;
}

int compareUtf8(QByteArrayView a, QByteArrayView b)
{
    if (isAscii(a) && isAscii(b))
        return compareCp932(a, b);
    return compareCp932(text::toCp932(QString::fromUtf8(a)), text::toCp932(QString::fromUtf8(b)));
}

void install(sqlite3* db)
{
    // The user data is null because collate ignores its first argument.
    checkSqlite(db, sqlite3_create_collation(db, name, SQLITE_UTF8, nullptr, &collate));
}

} // namespace rova::db::cp932collation
