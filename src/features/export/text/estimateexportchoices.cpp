/*
 * Holds the fixed item tables of the estimate export and the rules built on them. These cover
 * which header items exist, which detail fields and grid columns stay hidden, each kind's file
 * extension and the choices a first start gets. The tables hold C strings, which exportItemsOf
 * turns into ExportItem lists. headerSourceItems builds its list once and returns it by reference.
 */
#include "features/export/text/estimateexportchoices.h"

#include "model/schema/fieldnames.h"
#include "model/stripspaces.h"

#include <iterator>

namespace rova::exports {

namespace {

// clang-format off
const ExportItemName kHeaderItems[] = {
    {"見積No.", fld::fMisNo2},        {"提出日付", fld::fNengo2},
    {"提出先ｸﾞﾙｰﾌﾟNo.", fld::fGrpCD}, {"提出先ｸﾞﾙｰﾌﾟ名", fld::fGrpMei},
    {"提出先No.", fld::fTeiCD},       {"提出先上", fld::fTei1},
    {"提出先下", fld::fTei2},         {"敬称", fld::fKeisyo},
    {"単価区分", fld::fTanKu},        {"単価率", fld::fTRitsu},
    {"端数", fld::fHasu},             {"担当者No.", fld::fTanCD},
    {"担当者", fld::fTMei},           {"工事名", fld::fKMei},
    {"工事場所", fld::fKBasyo},       {"有効期限", fld::fKigen},
    {"備考", fld::fBikou},            {"概要", fld::fGaiyo},
    {"支払条件", fld::fHarai},        {"条件名1", fld::fJyo1},
    {"条件名2", fld::fJyo2},          {"条件名3", fld::fJyo3},
    {"条件名4", fld::fJyo4},          {"条件名5", fld::fJyo5},
    {"条件名6", fld::fJyo6},          {"印刷表題", fld::fHyodai},
    {"受注区分", fld::fJyuKu},        {"労務単価", fld::fRoumu1},
    {"消費税処理", fld::fZSyori},     {"消費税率", fld::fZRitsu},
    {"消費税端数", fld::fZHasu},      {"メモ", fld::fMemo},
    {"自社名", fld::fSyaCD},          {"税抜金額", fld::fKin},
    {"税込金額", fld::fGenka},        {"消費税", fld::fZei},
    {"前月請求額", fld::fZenSei},     {"当月入金額", fld::fNyukin},
    {"定価金額", fld::fTeiKin},
};
// clang-format on

const char* const kHiddenDetailFields[] = {fld::fMisNo, fld::fSHin, fld::fHikCD, fld::fKake1,
    fld::fTanStr, fld::fKinStr, fld::fImage, fld::fRouTan, fld::fRouGen, fld::fFSiki1,
    fld::fFSiki2, fld::fFTanCD};

// This list differs from the hidden detail fields: it also holds fKouNo and leaves out the fRouTan
// through fFTanCD fields.
const char* const kHiddenGridColumns[] = {fld::fMisNo, fld::fKouNo, fld::fSHin, fld::fHikCD,
    fld::fKake1, fld::fTanStr, fld::fKinStr, fld::fImage};

// N is deduced from the array, so both tables share one case-insensitive lookup.
template <std::size_t N> bool listed(const char* const (&names)[N], const QString& field)
{
    for (const char* name : names)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QList<ExportItem> exportItemsOf(const ExportItemName* names, int count)
{
    QList<ExportItem> items;
    for (int i = 0; i < count; ++i)
        items.append({QString::fromUtf8(names[i].label), QString::fromLatin1(names[i].field)});
    return items;
}

bool firstRowHasLabel(const QList<ExportItem>& items)
{
    // An empty list counts as having no label, so no header part is written for it.
    return !items.isEmpty() && !items.first().label.isEmpty();
}

const QList<ExportItem>& headerSourceItems()
{
    // Built once, on the first call.
    static const QList<ExportItem> items
        = exportItemsOf(kHeaderItems, int(std::size(kHeaderItems)));
    return items;
}

bool isHiddenDetailField(const QString& field)
{
    return listed(kHiddenDetailFields, field);
}

bool isHiddenGridColumn(const QString& field)
{
    return listed(kHiddenGridColumns, field);
}

QString extensionOf(EstimateExportKind kind)
{
    switch (kind) {
    case EstimateExportKind::Tab:
        return QStringLiteral(".txt");
    case EstimateExportKind::Csv:
        return QStringLiteral(".csv");
    case EstimateExportKind::Html:
        return QStringLiteral(".htm");
    // Fields leaves the switch and gets the workbook extension, as does any value outside the
    // enumeration.
    case EstimateExportKind::Fields:
        break;
    }
    return QStringLiteral(".xlsx");
}

EstimateExportChoices startChoices(const QList<ExportItem>& gridColumns)
{
    EstimateExportChoices choices;
    choices.headerItems = headerSourceItems();
    // Each column is taken by value, so StripSpaces changes a copy and the caller's list keeps its
    // labels.
    for (ExportItem column : gridColumns) {
        if (isHiddenGridColumn(column.field))
            continue;
        model::StripSpaces(column.label);
        choices.detailItems.append(column);
    }
    // When every column is hidden, or none is given, a single empty item is kept, because an
    // output list always holds at least one row.
    if (choices.detailItems.isEmpty())
        choices.detailItems.append(ExportItem{});
    return choices;
}

} // namespace rova::exports
