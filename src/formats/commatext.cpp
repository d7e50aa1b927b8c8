/*
 * Splits and joins comma-separated settings text and data lines. A Cursor walks a string view and
 * treats a NUL as the end. The quoted and plain item readers advance the shared cursor and leave
 * it just after the item, so the split loops decide what a following blank or comma means. Join
 * quotes every item that holds a character the split would stop at.
 */
#include "formats/commatext.h"

namespace rova::formats {

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kComma = u',';

bool isBlank(QChar c)
{
    // Codes 1 to 32 count as blank: space and the control characters. NUL is not blank because it
    // ends the text, and a full-width blank is above the range.
    return c.unicode() >= 1 && c.unicode() <= 32;
}

/// Reads a text within `text` from `pos` up to a NUL, as the settings files' reader does.
class Cursor {
public:
    explicit Cursor(QStringView text)
        : text_(text)
    {
    }
    bool atEnd() const { return pos_ >= text_.size() || text_[pos_].unicode() == 0; }
    QChar peek() const { return atEnd() ? QChar() : text_[pos_]; }
    QChar peekAfter() const
    {
        const qsizetype next = pos_ + 1;
        // Unlike peek, this returns a NUL as it is, so callers must check for code 0 themselves.
        return next >= text_.size() ? QChar() : text_[next];
    }
    void step() { ++pos_; }
    void skipBlanks()
    {
        while (!atEnd() && isBlank(text_[pos_]))
            ++pos_;
    }
    qsizetype pos() const { return pos_; }
    QStringView from(qsizetype start) const { return text_.mid(start, pos_ - start); }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

/// A quoted item from its opening quote: a doubled quote stands for one; an item without its
/// closing quote runs to the end.
QString quotedItem(Cursor& at)
{
    QString item;
    at.step();
    while (!at.atEnd()) {
        // At a quote, step past it. A second quote is kept as one literal quote; anything else
        // closes the item and is left for the caller. The input "a""b" gives a"b.
        if (at.peek() == kQuote) {
            at.step();
            if (at.peek() != kQuote)
                break;
        }
        item += at.peek();
        at.step();
    }
    return item;
}

QString plainItem(Cursor& at)
{
    const qsizetype start = at.pos();
    // A plain item also stops at a blank, so a b splits into two items here.
    while (!at.atEnd() && !isBlank(at.peek()) && at.peek() != kComma)
        at.step();
    return at.from(start).toString();
}

/// Half-width blanks and control characters off both ends (a full-width blank stays).
QString withoutBlanksAround(QStringView item)
{
    while (!item.isEmpty() && isBlank(item.front()))
        item = item.sliced(1);
    while (!item.isEmpty() && isBlank(item.back()))
        item.chop(1);
    return item.toString();
}

bool needsQuotes(const QString& item)
{
    for (const QChar c : item)
        if (c.unicode() <= 32 || c == kQuote || c == kComma)
            return true;
    return false;
}

QString quoted(QString item)
{
    item.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + item + kQuote;
}

} // namespace

QStringList SplitCommaText(QStringView line)
{
    QStringList items;
    Cursor at(line);
    at.skipBlanks();
    while (!at.atEnd()) {
        items << (at.peek() == kQuote ? quotedItem(at) : plainItem(at));
        at.skipBlanks();
        if (at.peek() == kComma) {
            // Only a comma directly before the end or a NUL adds the trailing empty item: a, gives
            // [a, empty], but a comma followed by a blank gives just [a].
            if (at.peekAfter().isNull() || at.peekAfter().unicode() == 0)
                items << QString();
            at.step();
            at.skipBlanks();
        }
    }
    return items;
}

QStringList SplitCsvLine(QStringView line)
{
    QStringList items;
    Cursor at(line);
    at.skipBlanks();
    if (at.atEnd())
        return items;
    for (;;) {
        if (at.peek() == kQuote) {
            items << quotedItem(at);
            // Text after the closing quote up to the next comma is dropped: "a"x,b gives [a, b].
            while (!at.atEnd() && at.peek() != kComma)
                at.step();
        } else {
            const qsizetype start = at.pos();
            while (!at.atEnd() && at.peek() != kComma)
                at.step();
            items << withoutBlanksAround(at.from(start));
        }
        if (at.atEnd())
            return items;
        at.step(); // the comma
        at.skipBlanks();
        // A comma followed only by blanks still gives a trailing empty item here, unlike
        // SplitCommaText.
        if (at.atEnd()) {
            items << QString();
            return items;
        }
    }
}

QString JoinCommaText(const QStringList& items)
{
    // A lone empty item would join to an empty string, which splits into no items, so it is
    // written as two quotes, which split back into one empty item.
    if (items.size() == 1 && items.front().isEmpty())
        return QStringLiteral("\"\"");
    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items)
        parts << (needsQuotes(item) ? quoted(item) : item);
    return parts.join(kComma);
}

} // namespace rova::formats
