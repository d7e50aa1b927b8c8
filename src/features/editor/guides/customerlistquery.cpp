/*
 * Builds the customer list's select statement from a sort order, an optional search and an
 * optional group. Each non-empty search field and the group adds one condition with a bound
 * parameter, and the conditions are joined with "and". The statement always selects the same four
 * columns and ends in an order by clause.
 */
#include "features/editor/guides/customerlistquery.h"
#include "model/schema/fieldnames.h"

#include "platform/db/query.h"

#include <QStringList>

namespace rova::editor {

namespace {

// Code order is also the fallback for any value the switch does not list.
QString orderField(CustomerListQuery::Order order)
{
    switch (order) {
    case CustomerListQuery::Order::FirstName:
        return QString::fromLatin1(fld::fTei1);
    case CustomerListQuery::Order::SecondName:
        return QString::fromLatin1(fld::fTei2);
    case CustomerListQuery::Order::Code:
        break;
    }
    return QString::fromLatin1(fld::fTeiCD);
}

// instr finds the text anywhere in the field: searching "山" matches a name containing 山 at any
// position.
QString contains(const char* field, const char* parameter)
{
    return QStringLiteral("instr(%1, %2) > 0").arg(QLatin1String(field), QLatin1String(parameter));
}

} // namespace

void CustomerListQuery::applyTo(db::Query& query, const QString& tableFile) const
{
    QStringList conditions;
    query.clearBindings();
    // Empty search strings add no condition, so a search with only a telephone number filters by
    // telephone alone.
    if (search && !search->firstName.isEmpty()) {
        conditions << contains(fld::fTei1, ":tei1");
        query.bind(QStringLiteral("tei1"), {search->firstName});
    }
    if (search && !search->secondName.isEmpty()) {
        conditions << contains(fld::fTei2, ":tei2");
        query.bind(QStringLiteral("tei2"), {search->secondName});
    }
    if (search && !search->telephone.isEmpty()) {
        // A prefix match: "03" matches "03-1234-5678" but not "0903".
        conditions << QStringLiteral("substr(%1, 1, length(:tel)) = :tel")
                          .arg(QLatin1String(fld::fTel1));
        query.bind(QStringLiteral("tel"), {search->telephone});
    }
    // A group number 0 still filters, because only an empty optional skips the condition.
    if (group) {
        conditions << QStringLiteral("%1 = :grp").arg(QLatin1String(fld::fCD2));
        query.bind(QStringLiteral("grp"), {*group});
    }
    // The group field is selected along with the code and both names.
    QString sql = QStringLiteral("select %1, %2, %3, %4 from %5")
                      .arg(QLatin1String(fld::fTeiCD), QLatin1String(fld::fTei1),
                          QLatin1String(fld::fTei2), QLatin1String(fld::fCD2), tableFile);
    // A first name plus a group gives "where instr(first name, :tei1) > 0 and group = :grp"; with
    // no conditions there is no where clause.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by ") + orderField(order);
    query.setSql(sql);
}

} // namespace rova::editor
