/*
 * Holds the fixed description of the ten code guide lists. For each list it names the table
 * component, the fields shown and the caption texts. It can turn that description into a select
 * statement on the master's table file. FindCodeGuideSource looks a list up by its guide type.
 */
#include "features/editor/guides/codeguidelists.h"
#include "model/schema/fieldnames.h"

#include "documents/datamodule.h"
#include "platform/db/table.h"

namespace rova::editor {

namespace {

// One entry per CodeGuideType. Only the customer list has a second name field. The remark keyword
// keeps its brackets, so the caption "[明細備考]" does not count as the remark list being loaded.
const CodeGuideSource kLists[] = {
    {CustomerGuide, "TblTis", fld::fTeiCD, fld::fTei1, fld::fTei2, "提出", "ｺｰﾄﾞ ｶﾞｲﾄﾞ [提出先]"},
    {PersonGuide, "TblTnt", fld::fTanCD, fld::fTMei, nullptr, "担当", "ｺｰﾄﾞ ｶﾞｲﾄﾞ [担当者]"},
    {RemarkGuide, "TblBco", fld::fBikCD, fld::fBikou, nullptr, "[備考]", "ｺｰﾄﾞ ｶﾞｲﾄﾞ [備考]"},
    {ConstructionItemGuide, "TblKom", fld::fCD, fld::fMei, nullptr, "工事",
        "ｺｰﾄﾞ ｶﾞｲﾄﾞ [工事項目]"},
    {UnitGuide, "TblTan", fld::fCode, fld::fMei, nullptr, "単位", "ｺｰﾄﾞ ｶﾞｲﾄﾞ [単位]"},
    {ItemKindGuide, "TblHsy", fld::fCD, fld::fMei, nullptr, "品種", "ｺｰﾄﾞ ｶﾞｲﾄﾞ [品種]"},
    {CompanyGuide, "TblSya", fld::fCD, fld::fMei1, nullptr, "自社", "ｺｰﾄﾞ ｶﾞｲﾄﾞ [自社名]"},
    {SupplierGuide, "TblHat", fld::fCD, fld::fMei, nullptr, "発注", "ｺｰﾄﾞ ｶﾞｲﾄﾞ [発注先]"},
    {DetailRemarkGuide, "TblMbc", fld::fBikCD, fld::fBikou, nullptr, "明細備考",
        "ｺｰﾄﾞ ｶﾞｲﾄﾞ [明細備考]"},
    {GroupGuide, "TblGrp", fld::fCD, fld::fMei, nullptr, "グループ", "ｺｰﾄﾞ ｶﾞｲﾄﾞ [グループ名]"},
};

} // namespace

// The table component is looked up by name in the data module, and the table name comes from that
// component.
QString CodeGuideSource::tableFile(const documents::DataModule& dbm) const
{
    return dbm.component(component).tableName();
}

QString CodeGuideSource::selectStatement(const documents::DataModule& dbm) const
{
    // For customers this gives the code, first and second name fields; the other lists select only
    // the code and name.
    QString fields = QString::fromLatin1(code) + QStringLiteral(", ") + QString::fromLatin1(name);
    if (secondName)
        fields += QStringLiteral(", ") + QString::fromLatin1(secondName);
    return QStringLiteral("select ") + fields + QStringLiteral(" from ") + tableFile(dbm);
}

// A linear search; a type that appears in no entry gives null.
const CodeGuideSource* FindCodeGuideSource(int type)
{
    for (const CodeGuideSource& list : kLists) {
        if (list.type == type)
            return &list;
    }
    return nullptr;
}

} // namespace rova::editor
