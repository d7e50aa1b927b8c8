#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <stdexcept>

/// The lines of the price-book data files (建設物価, 積算資料), CP932.
namespace rova::formats {

/// A line of a price book that cannot be read; the import writes it to its rejected-lines file
/// and goes on.
class PriceBookLineError : public std::runtime_error {
public:
    explicit PriceBookLineError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};

/// One article of a price-book line.
struct PriceBookArticle {
    QString code; ///< the price-book code (建設物価) or price code (積算資料)
    QString name; ///< 品目名
    QString spec; ///< 規格
    QString unit; ///< the unit code text (建設物価) or unit text (積算資料)
    QString region; ///< 積算資料 only
    QString key; ///< 積算資料 only: 分類２ followed by 表コード
    double price = 0; ///< the unit price, rounded to four decimals
    bool named = false; ///< the layout carries a name and a specification
};

/// The text of a price-book line; throws PriceBookLineError for bytes that are no Shift_JIS
/// text, so such a line goes to the rejected lines instead of into the items master.
QString PriceBookLineText(QByteArrayView line);

/// Removes every trailing full-width space "　" of `text` (half-width blanks stay).
QString TrimFullWidthSpaces(QString text);

/// A decimal number as a unit price: `text` divided by `divisorPowerOfTen` (1, 10, 100, …)
/// exactly, rounded to four decimals (the nearest, a half to the even neighbour); nothing for a
/// text that is no decimal number or an amount out of range.
std::optional<double> PriceOf(const QString& text, int divisorPowerOfTen);

/// The line break of a line read from a price-book file taken off (CR LF, LF or CR).
QByteArrayView WithoutLineBreak(QByteArrayView line);

} // namespace rova::formats
