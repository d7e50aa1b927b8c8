/*
 * Builds the text entries of two selector lists from table cursors and reads the code back from a
 * chosen entry. Each entry is a code left-justified to a fixed width, a blank and a name, so the
 * first width characters parse back to the number.
 */
#include "features/masters/items/selectorentries.h"

#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

/// The number as text, padded with blanks and cut to `width` characters.
QString padded(int number, int width)
{
    // Truncation is on: at width 2, 5 gives "5 " and 123 gives "12".
    return QString::number(number).leftJustified(width, u' ', true);
}

QString classificationName(db::Table& classifications)
{
    // Tables without fMei2, or rows where it is empty, fall back to fMei.
    if (const db::Field* alternative = classifications.findField(QString::fromLatin1(fld::fMei2)))
        if (const QString name = alternative->asString(); !name.isEmpty())
            return name;
    return classifications.field(fld::fMei).asString();
}

int leadingNumber(const QString& entry, int width)
{
    // For example, "5  name" at width 2 takes "5 ", trims it to "5" and gives 5; text that is not
    // a number gives 0.
    return entry.left(width).trimmed().toInt();
}

} // namespace

QStringList SelectorEntries::classifications(db::Table& classifications)
{
    // The entry for all comes first, and its "0" parses to 0.
    QStringList entries{u"0  全分類"_s};
    // The cursor's row is saved before the scan and restored only when the bookmark is still
    // valid.
    const db::Table::Bookmark mark = classifications.bookmark();
    for (classifications.first(); !classifications.eof(); classifications.next())
        entries << padded(classifications.field(fld::fCD).asInteger(), 2) + u' '
                + classificationName(classifications);
    if (!mark.isNull() && classifications.bookmarkValid(mark))
        classifications.gotoBookmark(mark);
    return entries;
}

int SelectorEntries::classificationOf(const QString& entry)
{
    return leadingNumber(entry, 2);
}

QStringList SelectorEntries::masters(db::Table& list)
{
    QStringList entries;
    // Unlike classifications, this scan leaves the cursor at eof.
    for (list.first(); !list.eof(); list.next())
        entries << padded(list.field(fld::fCD).asInteger(), 4) + u' '
                + list.field(fld::fMei).asString();
    return entries;
}

int SelectorEntries::masterOf(const QString& entry)
{
    return leadingNumber(entry, 4);
}

} // namespace rova::masters
