#pragma once

#include "formats/pricebookline.h"

#include <QStringList>

/// The CSV data of the price book 積算資料: every line, the first included, is one article,
/// split as comma text. Fields (from 1): 3 price code, 4 name, 5 specification, 6 unit, 7
/// price, 10 region, 18 分類２ and 19 表コード (the classification key).
namespace rova::formats {

class SKLine {
public:
    /// Splits `line` (its line break taken off).
    explicit SKLine(QByteArrayView line);

    /// Field `place` (from 1); throws PriceBookLineError when the line has fewer fields.
    const QString& field(int place) const;
    const QString& code() const { return field(3); }
    /// The price as it stands, to four decimals; throws PriceBookLineError for no number.
    double price() const;
    /// 分類２ followed by 表コード.
    QString key() const { return field(18) + field(19); }
    /// The article a new item is made of: every field the import uses.
    PriceBookArticle article() const;

private:
    QStringList fields_;
};

} // namespace rova::formats
