/*
 * Builds the inputs that the workbook writer tests share. `set` writes one field into a
 * QVariantMap row by its Latin-1 name, and `line` makes a single line. `estimate` fills an
 * EstimateWorkbookData with a header, an own company, one top-level work item and print headers 98
 * and 99. Tests either take `estimate(0)` and swap in their own lines, or take `estimate(n)` and
 * count page rows against n lines of 100 each.
 */
#pragma once

#include "features/export/workbook/estimateworkbookdata.h"
#include "model/schema/fieldnames.h"

namespace rova::exports::test {

inline void set(QVariantMap& row, const char* field, const QVariant& value)
{
    // QVariantMap::insert replaces an existing key, so calling set again on a field overwrites the
    // value the fixture put there.
    row.insert(QString::fromLatin1(field), value);
}

/// A normal line of quantity 1 and the given amount.
inline WorkbookLine line(const QString& name, const QString& amount = QStringLiteral("100"))
{
    WorkbookLine l;
    l.code = QStringLiteral("1001");
    l.name = name;
    l.quantity = QStringLiteral("1");
    l.unit = QStringLiteral("個");
    l.unitPrice = amount;
    l.amount = amount;
    return l;
}

/// An estimate of tax mode 1 (10 %) whose top level holds `lines` normal lines of 100 each,
/// with the print headers 98 and 99 and an own company.
inline EstimateWorkbookData estimate(int lines)
{
    EstimateWorkbookData data;
    set(data.header, fld::fHyodai, QStringLiteral("御見積書"));
    set(data.header, fld::fTei1, QStringLiteral("株式会社サンプル"));
    set(data.header, fld::fTei2, QString());
    set(data.header, fld::fKeisyo, QStringLiteral("御中"));
    set(data.header, fld::fMisNo2, QStringLiteral("001"));
    set(data.header, fld::fZSyori, QStringLiteral("1"));
    set(data.header, fld::fZRitsu, 10);
    set(data.header, fld::fKin, 12345.0);
    set(data.header, fld::fTMei, QStringLiteral("山田"));
    set(data.header, fld::fJyo1, QStringLiteral("工事名"));
    set(data.header, fld::fKMei, QStringLiteral("本社改修工事"));
    QVariantMap company;
    set(company, fld::fMei1, QStringLiteral("ローヴァ建設株式会社"));
    set(company, fld::fYubin, QString());
    set(company, fld::fTel1, QStringLiteral("03-1111-2222"));
    set(company, fld::fTel2, QStringLiteral("03-1111-3333"));
    data.ownCompany = company;
    WorkbookWorkItem top;
    // With lines == 0 the loop adds nothing, but the work item is still pushed, so callers can
    // always index workItems[0] and replace its lines.
    for (int i = 1; i <= lines; ++i)
        top.lines.push_back(line(QStringLiteral("品名%1").arg(i)));
    data.workItems.push_back(top);
    // Each entry is a nine-member aggregate whose last two members stay empty; tests read the
    // title and column texts of entry 99 and may set its `total` member.
    data.printHeaders[98] = {QStringLiteral("内訳書"), QStringLiteral("名　称"),
        QStringLiteral("数量"), QStringLiteral("単位"), QStringLiteral("単価"),
        QStringLiteral("金額"), QStringLiteral("備考"), {}, {}};
    data.printHeaders[99] = {QStringLiteral("明細書"), QStringLiteral("品名"),
        QStringLiteral("数量"), QStringLiteral("単位"), QStringLiteral("単価"),
        QStringLiteral("金額"), QStringLiteral("摘要"), {}, {}};
    return data;
}

} // namespace rova::exports::test
