/*
 * Decides which estimate files the list shows: a file passes when its extension is in the
 * generation list and, for an active filter, when its header meets every value the filter sets.
 * The generation list is a plain run of four-character extensions, built from the dialog's two
 * choices and read back by IsListedGeneration.
 */
#include "features/masters/estimatelist/estimatelistfilter.h"

namespace rova::masters {

namespace {

bool matchesValue(int wanted, int actual)
{
    // A wanted value of zero or less means any, so the actual value is not looked at.
    return wanted <= 0 || wanted == actual;
}

} // namespace

QString generationList(bool current, bool older)
{
    QString list;
    if (current)
        list += QStringLiteral(".qi6");
    if (older)
        list += QStringLiteral(".rov.qia.qi3.qi4.qi5");
    return list;
}

bool EstimateListFilter::hasValues() const
{
    return orderState != 0 || kind != 0 || dateFrom != 0 || dateTo != 0 || customerCode != 0
        || personCode != 0 || ownCompanyCode != 0;
}

bool MatchesListFilter(const EstimateListFilter& filter, const formats::EstimateListHeader& header)
{
    if (filter.dateFrom > 0
        && (header.submissionDate() < filter.dateFrom || header.submissionDate() > filter.dateTo))
        return false;
    return matchesValue(filter.kind, header.kind)
        && matchesValue(filter.customerCode, header.customerCode)
        && matchesValue(filter.personCode, header.personCode)
        && matchesValue(filter.ownCompanyCode, header.ownCompanyCode)
        && matchesValue(filter.orderState, header.orderState);
}

bool IsListedGeneration(const QString& generations, const QString& fileName)
{
    // A point followed by a slash sits in a folder name, as in "a.b/c", so such a name has no
    // extension.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || fileName.indexOf(u'/', dot) >= 0)
        return false;
    const QString extension = fileName.mid(dot).toLower();
    // The list is a run of four-character extensions: a part of one (".q") is no match.
    for (qsizetype at = 0; at + 4 <= generations.size(); at += 4) {
        if (QStringView(generations).sliced(at, 4) == extension)
            return true;
    }
    return false;
}

} // namespace rova::masters
