/*
 * Turns the material guide's search boxes into one parameterised SQL statement over the items
 * table. fromBoxes parses the two price boxes once; a bad box leaves its message in error_, the
 * upper box's message when both are bad. applyTo clears the query's bindings, adds one where-term
 * per filled box, binds each text under a named parameter, and sets the select built from
 * ItemListColumns with the chosen order.
 */
#include "features/editor/guides/itemsearch.h"
#include "model/schema/fieldnames.h"

#include "platform/db/cp932collation.h"
#include "platform/db/query.h"
#include "platform/text/numberparse.h"

#include <QStringList>

namespace rova::editor {

namespace {

// The length the prefix range's upper end is padded to.
constexpr int kItemNumberLength = 64;
/// Encodes as the byte FF, above every byte an item number holds.
constexpr char16_t kHighestByte = 0x28FF;

std::optional<double> price(const QString& text, QString& error)
{
    // An empty box is no bound and no error; a box that is not a number gives nullopt together
    // with the message.
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<double> value = text::TryStrToFloat(text.trimmed());
    if (!value)
        error = QStringLiteral("'%1' は単価として正しくありません").arg(text);
    return value;
}

QString field(const char* name)
{
    return QStringLiteral("i.") + QLatin1String(name);
}

} // namespace

bool ItemSearchBoxes::empty() const
{
    return prefix.isEmpty() && contains[0].isEmpty() && contains[1].isEmpty()
        && contains[2].isEmpty() && lowerPrice.isEmpty() && upperPrice.isEmpty()
        && name.isEmpty();
}

ItemSearch ItemSearch::fromBoxes(const ItemSearchBoxes& boxes)
{
    ItemSearch search;
    search.boxes_ = boxes;
    search.lower_ = price(boxes.lowerPrice, search.error_);
    search.upper_ = price(boxes.upperPrice, search.error_);
    return search;
}

QString ItemListColumns(const QString& classifications)
{
    const QString kind = field(fld::fHinsyu);
    // The kind column is the item's own fHinsyu when it is non-zero. Otherwise it is the fHinsyu
    // of the classification whose fCD is the item's fCD / 1000 (item 12345 looks up classification
    // 12 for integer codes), else 0.
    return QStringLiteral("%1, case when coalesce(%2, 0) <> 0 then %2 else coalesce((select "
                          "m.%3 from %4 m where m.%5 = %1 / 1000), 0) end as %3, %6, %7, %8, "
                          "%9, %10")
        .arg(field(fld::fCD), kind, QLatin1String(fld::fHinsyu), classifications,
            QLatin1String(fld::fCD), field(fld::fHinban), field(fld::fMei), field(fld::fTani),
            field(fld::fTanka), field(fld::fGenka));
}

void ItemSearch::applyTo(db::Query& query, const QString& items, const QString& classifications,
    const char* order) const
{
    QStringList where;
    // Cleared so parameters of an earlier search don't stay bound.
    query.clearBindings();
    const QString number = field(fld::fHinban);
    const QString collate = QStringLiteral(" collate ") + QLatin1String(db::cp932collation::name);
    if (!boxes_.prefix.isEmpty()) {
        // The range serves the item-number index; the test after it keeps exactly the
        // numbers that begin with the text.
        where << number + collate + QStringLiteral(" >= :prefix")
              << number + collate + QStringLiteral(" <= :prefixEnd")
              << QStringLiteral("upper(substr(%1, 1, length(:prefix))) = upper(:prefix)").arg(number);
        query.bind(QStringLiteral("prefix"), {boxes_.prefix});
        // The upper end is the prefix padded to 64 characters with the highest byte: prefix "AB"
        // gets 62 of them, and a prefix of 64 or more still gets one.
        const qsizetype fill = std::max<qsizetype>(1, kItemNumberLength - boxes_.prefix.size());
        query.bind(QStringLiteral("prefixEnd"), {boxes_.prefix + QString(fill, QChar(kHighestByte))});
    }
    for (int i = 0; i < 3; ++i) {
        if (boxes_.contains[i].isEmpty())
            continue;
        const QString parameter = QStringLiteral(":part%1").arg(i);
        where << QStringLiteral("instr(upper(%1), upper(%2)) > 0").arg(number, parameter);
        query.bind(parameter, {boxes_.contains[i]});
    }
    if (!boxes_.name.isEmpty()) {
        where << QStringLiteral("instr(%1, :name) > 0").arg(field(fld::fMei));
        query.bind(QStringLiteral("name"), {boxes_.name});
    }
    // The lower term is written whenever either bound is given. With only the upper box filled,
    // :lo is null and coalesce makes it 0, so items with a negative or null price drop out.
    if (lower_ || upper_) {
        where << field(fld::fTanka) + QStringLiteral(" >= coalesce(:lo, 0)");
        query.bind(QStringLiteral("lo"), lower_ ? db::KeyValue(*lower_) : db::KeyValue(nullptr));
    }
    if (upper_) {
        where << field(fld::fTanka) + QStringLiteral(" <= :hi");
        query.bind(QStringLiteral("hi"), {*upper_});
    }
    QString sql = QStringLiteral("select %1 from %2 i").arg(ItemListColumns(classifications), items);
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    // order is put into the SQL text as i.<order>, not bound as a parameter.
    query.setSql(sql + QStringLiteral(" order by ") + field(order));
}

} // namespace rova::editor
